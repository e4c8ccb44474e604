#include "platform/forms/FilteredEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

TFilteredEdit::TFilteredEdit(QWidget *parent) : QLineEdit(parent) {
  setAcceptDrops(false);
  // Every way text comes in by the user (a paste by key, menu or middle button, a drop) ends
  // here; only the unfiltered field has more to do, the filter refusing such text whole.
  connect(this, &QLineEdit::textEdited, this, &TFilteredEdit::DropControls);
}

namespace {
bool LineBreak(QChar c) {
  return c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == QChar(0x85) || c == QChar(0x2028) ||
         c == QChar(0x2029);
}
}  // namespace

QString TFilteredEdit::WithoutControls(const QString &text) {
  QString out;
  out.reserve(text.size());
  bool pendingBlank = false;
  for (QChar c : text) {
    if (LineBreak(c) || c == '\t') {
      pendingBlank = true;
      continue;
    }
    if (c.category() == QChar::Other_Control) continue;
    if (pendingBlank && !out.isEmpty() && out.back() != ' ' && c != ' ') out += ' ';
    pendingBlank = false;
    out += c;
  }
  return out;
}

void TFilteredEdit::DropControls() {
  if (!accepted_.isEmpty()) return;
  const QString now = text();
  const bool any = std::any_of(now.begin(), now.end(), [](QChar c) {
    return c.category() == QChar::Other_Control || LineBreak(c);
  });
  if (!any) return;
  // The cursor stays after what came before it.
  const int before = static_cast<int>(WithoutControls(now.left(cursorPosition())).size());
  setText(WithoutControls(now));
  setCursorPosition(std::min(before, static_cast<int>(text().size())));
}

bool TFilteredEdit::Accepts(QChar c) const { return accepted_.isEmpty() || accepted_.contains(c); }

void TFilteredEdit::Reject() {
  QApplication::beep();
  emit Rejected();
}

void TFilteredEdit::FilteredPaste() { PasteText(QApplication::clipboard()->text()); }

void TFilteredEdit::FilteredPasteSelection() { PasteText(QApplication::clipboard()->text(QClipboard::Selection)); }

void TFilteredEdit::mouseReleaseEvent(QMouseEvent *event) {
  if (!accepted_.isEmpty() && event->button() == Qt::MiddleButton) {
    if (!isReadOnly() && QApplication::clipboard()->supportsSelection()) FilteredPasteSelection();
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TFilteredEdit::PasteText(const QString &text) {
  for (QChar c : text)
    if (!Accepts(c)) {
      Reject();
      return;
    }
  insert(text);
}

void TFilteredEdit::keyPressEvent(QKeyEvent *event) {
  if (accepted_.isEmpty()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) FilteredPaste();
    event->accept();
    return;
  }
  // The editing commands carry no character of the text either: selecting all, copying,
  // cutting, undoing and redoing work as in any field.
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
      event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Undo) ||
      event->matches(QKeySequence::Redo)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    // Editing and navigation keys carry no character of the text.
    case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape:
      QLineEdit::keyPressEvent(event);
      return;
    // Enter is a control character that no filter accepts: it goes no further, to no button.
    case Qt::Key_Return: case Qt::Key_Enter:
      Reject();
      event->accept();
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.isEmpty()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  for (QChar c : text)
    if (c.unicode() < 32 || !Accepts(c)) {
      Reject();
      event->accept();
      return;
    }
  QLineEdit::keyPressEvent(event);
}

void TFilteredEdit::inputMethodEvent(QInputMethodEvent *event) {
  if (!accepted_.isEmpty())
    for (QChar c : event->commitString())
      if (!Accepts(c)) {
        Reject();
        // The composition in progress goes on; only the committed text is dropped.
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&kept);
        return;
      }
  QLineEdit::inputMethodEvent(event);
}

QAction *TFilteredEdit::PasteActionOf(QMenu *menu) {
  // The standard menu names its paste entry by text only; the shortcut after the tab is the
  // part that no translation changes.
  const QString suffix = "\t" + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction *a : menu->actions())
    if (a->text().endsWith(suffix)) return a;
  return nullptr;
}

void TFilteredEdit::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = createStandardContextMenu();
  if (!accepted_.isEmpty())
    if (QAction *paste = PasteActionOf(menu)) {
      disconnect(paste, &QAction::triggered, nullptr, nullptr);
      connect(paste, &QAction::triggered, this, &TFilteredEdit::FilteredPaste);
    }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

namespace KeySets {
namespace {
QString Digits() { return "0123456789"; }
}  // namespace
QString ChartName() {
  QString s = " -" + Digits();
  for (char c = 'A'; c <= 'Z'; ++c) s += QChar(c);
  for (char c = 'a'; c <= 'z'; ++c) s += QChar(c);
  return s;
}
QString Date() { return "-./" + Digits(); }
QString Latitude() { return " NSns" + Digits(); }
QString Longitude() { return " EWew" + Digits(); }
}  // namespace KeySets
