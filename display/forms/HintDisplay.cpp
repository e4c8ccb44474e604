/*
 * Splits a hint at its bar, stores the parts on a control, and answers tooltip events for the
 * whole application. SetControlHint writes the tooltip that the event filter later reads back from
 * the widget, so the filter serves tips set by other means too.
 */
#include "display/forms/HintDisplay.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace HintText {
QString ShortHint(const QString &hint) {
  // Only the first bar splits: "A|b|c" gives "A" here and "b|c" from LongHint.
  const int bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString &hint) {
  const int bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.mid(bar + 1);
}

static QString Lines(QString text, const QString &breakText) {
  // CR LF goes first, or the next line would make two breaks of it.
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  text.replace("\n", breakText);
  return text;
}

QString ToolTipText(const QString &hint) { return Lines(ShortHint(hint), "\n"); }

QString StatusText(const QString &hint) { return Lines(LongHint(hint), "  "); }
}  // namespace HintText

void SetControlHint(QWidget *control, const QString &hint) {
  control->setProperty("hint", hint);
  control->setToolTip(HintText::ToolTipText(hint));
  control->setStatusTip(HintText::StatusText(hint));
}

QString ControlHint(const QWidget *control) { return control->property("hint").toString(); }

THintHidePause *THintHidePause::instance_ = nullptr;

void THintHidePause::Install(int milliseconds) {
  // Before the application object exists nothing is installed, and the pause given is dropped.
  if (!instance_ && qApp) {
    instance_ = new THintHidePause(qApp);
    qApp->installEventFilter(instance_);
  }
  if (instance_) instance_->pause_ = milliseconds;
}

int THintHidePause::Pause() { return instance_ ? instance_->pause_ : -1; }

bool THintHidePause::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
    auto *w = static_cast<QWidget *>(watched);
    if (!w->toolTip().isEmpty()) {
      auto *help = static_cast<QHelpEvent *>(event);
      // Tied to the control: the tip goes when the mouse leaves it, not before.
      QToolTip::showText(help->globalPos(), w->toolTip(), w, QRect(), pause_);
      // Consumed here, or the widget would show its tip again with Qt's own duration.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
