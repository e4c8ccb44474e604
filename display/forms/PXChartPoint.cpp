#include "display/forms/PXChartPoint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "core/GlyphCodes.h"
#include "display/forms/HintDisplay.h"
#include "platform/GlyphFont.h"

namespace {

// A label whose click opens something is a button to a screen reader, which then says "push
// button" and the keys that press it (its description) and can press it itself; a reader says a
// label's role and name alone, so its keys went unheard. A label nobody clicks stays a label.
class TChartPointAccessible : public QAccessibleWidget {
public:
  explicit TChartPointAccessible(TPXChartPoint *label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QAccessible::Role role() const override {
    return Label()->ClickHeard() ? QAccessible::Button : QAccessible::StaticText;
  }
  QStringList actionNames() const override {
    if (!Label()->ClickHeard()) return QAccessibleWidget::actionNames();
    QStringList names{pressAction()};
    if (Label()->PopupMenu()) names << showMenuAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString &name) override {
    if (Label()->ClickHeard() && name == pressAction()) {
      emit Label()->Click();
      return;
    }
    if (Label()->ClickHeard() && name == showMenuAction() && Label()->PopupMenu()) {
      const QPoint at = Label()->rect().center();
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, Label()->mapToGlobal(at));
      QCoreApplication::sendEvent(Label(), &menu);
      return;
    }
    QAccessibleWidget::doAction(name);
  }
  QStringList keyBindingsForAction(const QString &name) const override {
    if (Label()->ClickHeard() && name == pressAction()) return {QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

private:
  TPXChartPoint *Label() const { return static_cast<TPXChartPoint *>(widget()); }
};

QAccessibleInterface *ChartPointFactory(const QString &className, QObject *object) {
  if (className == QLatin1String(TPXChartPoint::staticMetaObject.className()))
    if (auto *label = qobject_cast<TPXChartPoint *>(object)) return new TChartPointAccessible(label);
  return nullptr;
}

}  // namespace

TPXChartPoint::TPXChartPoint(QWidget *parent) : QLabel(parent) {
  static const bool factory = (QAccessible::installFactory(ChartPointFactory), true);
  Q_UNUSED(factory);
  QFont f(GlyphFontFamily());
  f.setStyleStrategy(QFont::NoFontMerging);
  setFont(f);
}

void TPXChartPoint::SetHint(const QString &hint) {
  hint_ = hint;
  SetControlHint(this, hint);
  // A screen reader says the label's name, then this: where the hint has a long part ("Aries|
  // Single click for sign info, ..."), that part, as the name says the short one; else the
  // tooltip's lines after its first, which gives the place the name says in words ("Sun: 10 Cp
  // 22" before "Domicile: Saturn", ...), one after the other.
  if (hint.contains('|')) {
    setAccessibleDescription(HintText::StatusText(hint).trimmed());
    return;
  }
  QStringList lines = HintText::ToolTipText(hint).split('\n');
  if (lines.size() > 1) lines.removeFirst();
  setAccessibleDescription(lines.join(", "));
}

void TPXChartPoint::SetGlyphCode(int code) {
  glyphCode_ = code;
  setText(QString::fromStdString(GlyphText(code)));
}

QColor TPXChartPoint::FontColor() const { return palette().color(QPalette::WindowText); }

void TPXChartPoint::SetFontColor(const QColor &c) {
  // A palette set is resolved against the parent's and the style's again, even when it changes
  // nothing; the view sets the colour of every control at every drawing, and most keep theirs.
  if (testAttribute(Qt::WA_SetPalette) && palette().color(QPalette::WindowText) == c) return;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, c);
  setPalette(p);
}

void TPXChartPoint::SetFontSize(int points) {
  QFont f = font();
  f.setPointSize(points);
  setFont(f);
}

void TPXChartPoint::mousePressEvent(QMouseEvent *event) {
  clickPending_ = event->button() == Qt::LeftButton;
  emit MouseDown(event->button(), event->modifiers(), event->position().toPoint());
  QLabel::mousePressEvent(event);
}

void TPXChartPoint::mouseReleaseEvent(QMouseEvent *event) {
  const bool click = clickPending_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  clickPending_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit Click();
}

void TPXChartPoint::mouseDoubleClickEvent(QMouseEvent *event) {
  clickPending_ = false;
  emit MouseDown(event->button(), event->modifiers(), event->position().toPoint());
  if (event->button() == Qt::LeftButton) emit DblClick();
}

void TPXChartPoint::contextMenuEvent(QContextMenuEvent *event) {
  if (!popup_) {
    QLabel::contextMenuEvent(event);
    return;
  }
  if (event->reason() == QContextMenuEvent::Keyboard) {
    const QPoint centre = rect().center();
    emit MouseDown(Qt::RightButton, event->modifiers(), centre);
    popup_->popup(mapToGlobal(centre));
  } else {
    popup_->popup(event->globalPos());
  }
  event->accept();
}

bool TPXChartPoint::ClickHeard() const { return isSignalConnected(QMetaMethod::fromSignal(&TPXChartPoint::Click)); }

void TPXChartPoint::keyPressEvent(QKeyEvent *event) {
  const Qt::KeyboardModifiers shift = event->modifiers() & ~Qt::KeypadModifier;
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool space = event->key() == Qt::Key_Space && shift == Qt::NoModifier;
  if (!ClickHeard() || !(space || enter) ||
      (shift != Qt::NoModifier && shift != Qt::ShiftModifier)) {
    QLabel::keyPressEvent(event);
    return;
  }
  event->accept();
  if (enter && shift == Qt::ShiftModifier) emit DblClick();
  else emit Click();
}

void TPXChartPoint::paintEvent(QPaintEvent *event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = rect().adjusted(1, 1, -1, -1);
  option.backgroundColor = palette().color(backgroundRole());
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
