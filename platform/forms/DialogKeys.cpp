/*
 * Turns Enter and Escape into button clicks, a window's closing or a callback through event
 * filters, and settles where the focus starts and how Tab moves. Each filter is made as a child of
 * the widget it watches, so the two go together, and it returns true for a key it has used, which
 * stops the key there. A filter on a window sees the keys its controls ignored, since Qt passes an
 * ignored key press up to the parent; the filter on a list sees the key before the list does.
 */
#include "platform/forms/DialogKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

class TDialogKeyFilter : public QObject {
public:
  TDialogKeyFilter(QWidget *dialog, QPushButton *main, QPushButton *cancel)
      : QObject(dialog), dialog_(dialog), main_(main), cancel_(cancel) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // The keys that no control of the dialog took come up to the dialog.
    if (watched != dialog_ || event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter always carries KeypadModifier, so it counts as plain; Ctrl+Enter or
    // Shift+Escape pass through untouched.
    const bool plain = key->modifiers() == Qt::NoModifier ||
                       (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
    if (!plain) return false;
    // Without a cancel button Escape is left alone, and a QDialog then rejects itself as usual.
    if (key->key() == Qt::Key_Escape && cancel_) {
      // A disabled cancel button still uses up the key: passed on, it would let a QDialog close
      // although cancelling is barred.
      if (cancel_->isEnabled()) cancel_->click();
      return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && main_ && !qobject_cast<QDialog *>(dialog_)) {
      // A dialog does this itself for its default button.
      auto *focused = qobject_cast<QAbstractButton *>(dialog_->focusWidget());
      // Only a focused push button takes Enter for itself; with the focus on a check box or a tool
      // button the main button is pressed.
      QAbstractButton *pressed = focused && qobject_cast<QPushButton *>(focused) ? focused : main_.data();
      if (pressed->isEnabled()) pressed->click();
      return true;
    }
    return false;
  }

private:
  QWidget *dialog_;
  // These become null when a button is deleted before its dialog, and the filter then treats the
  // key as if no such button had been given.
  QPointer<QPushButton> main_, cancel_;
};

class TCloseKeyFilter : public QObject {
public:
  explicit TCloseKeyFilter(QWidget *window) : QObject(window), window_(window) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    window_->close();
    return true;
  }

private:
  QWidget *window_;
};

class TEnterKeyFilter : public QObject {
public:
  TEnterKeyFilter(QAbstractItemView *list, std::function<void()> run) : QObject(list), list_(list), run_(std::move(run)) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != list_ || event->type() != QEvent::KeyPress) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Masking the keypad flag lets both Enter keys through the test below, while Shift+Enter still
    // goes to the list.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!enter || mods != Qt::NoModifier) return false;
    // With no current row nothing runs, yet the key is used up, so it can't reach a default button
    // by way of an empty list.
    if (list_->currentIndex().isValid()) run_();
    return true;
  }

private:
  QAbstractItemView *list_;
  std::function<void()> run_;
};

// Containers that take Tab focus are passed over, and so are buttons that merely act; a checkable
// button holds a value and counts as a field.
bool IsField(const QWidget *w) {
  if (qobject_cast<const QTabBar *>(w) || qobject_cast<const QTabWidget *>(w) || qobject_cast<const QScrollArea *>(w))
    return false;
  const auto *button = qobject_cast<const QAbstractButton *>(w);
  return !button || button->isCheckable();
}

// Swaps a radio button for the checked one of its set: if the focus chain meets the first of three
// and the third is checked, the third is returned. A QButtonGroup decides where there is one,
// otherwise the auto-exclusive siblings under the same parent; with none checked the button itself
// stands.
QWidget *CheckedChoice(QAbstractButton *button) {
  if (!qobject_cast<QRadioButton *>(button)) return button;
  if (QButtonGroup *group = button->group()) return group->checkedButton() ? group->checkedButton() : button;
  if (button->autoExclusive() && button->parentWidget())
    for (QRadioButton *other : button->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
      if (other->autoExclusive() && other->isChecked()) return other;
  return button;
}

}  // namespace

void SetDialogButtons(QWidget *dialog, QPushButton *main, QPushButton *cancel) {
  if (auto *d = qobject_cast<QDialog *>(dialog); d && main) main->setDefault(true);
  dialog->installEventFilter(new TDialogKeyFilter(dialog, main, cancel));
}

void FocusFirstField(QWidget *window) {
  // The focus ring shows from the start, as after a Tab, not only after the first key.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  QWidget *mainButton = nullptr;
  // The focus chain is a ring, so coming back to the window means every widget has been seen.
  // isVisibleTo asks whether a control would show once the window does, which works before the
  // window is shown and leaves out the pages behind the current tab.
  for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
      continue;
    // Remembered only as a fallback: the walk goes on, since a field may come after the default
    // button.
    if (auto *b = qobject_cast<QPushButton *>(w); b && b->isDefault() && !mainButton) mainButton = b;
    if (!IsField(w)) continue;
    auto *button = qobject_cast<QAbstractButton *>(w);
    (button ? CheckedChoice(button) : w)->setFocus(Qt::TabFocusReason);
    return;
  }
  if (mainButton) mainButton->setFocus(Qt::TabFocusReason);
}

void CloseByKeys(QWidget *window) {
  window->installEventFilter(new TCloseKeyFilter(window));
  const QKeySequence close(QKeySequence::Close);
  // Two actions with the same shortcut in a window make it ambiguous and neither would trigger, so
  // an existing one is left to do the work. The Escape filter is already installed by then.
  for (const QAction *a : window->findChildren<QAction *>())
    if (a->shortcuts().contains(close)) return;
  auto *action = new QAction(window);
  action->setObjectName("actCloseWindow");
  action->setShortcuts(QKeySequence::Close);
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, window, &QWidget::close);
  window->addAction(action);
}

void OnEnterKey(QAbstractItemView *list, std::function<void()> run) {
  list->installEventFilter(new TEnterKeyFilter(list, std::move(run)));
}

void SetTabChain(std::initializer_list<QWidget *> controls) {
  QWidget *before = nullptr;
  for (QWidget *w : controls) {
    // Each call places w right after before, so the pairs must run from first to last: A, B, C
    // gives A to B, then B to C.
    if (before) QWidget::setTabOrder(before, w);
    before = w;
  }
}
