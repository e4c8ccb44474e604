/*
 * Triggers the given actions by their shortcuts whichever widget has the focus, through an event
 * filter on the application that sees a key press before the widget does.
 */
#include "platform/forms/SharedKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace {
class TSharedKeyFilter : public QObject {
public:
  TSharedKeyFilter(QObject *parent, const QList<QAction *> &actions) : QObject(parent) {
    for (QAction *a : actions) actions_ << a;
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // The key passes every widget on its way up to the window; it is answered once, where it
    // was sent.
    QWidget *focus = QApplication::focusWidget();
    if (watched != (focus ? static_cast<QObject *>(focus) : QApplication::activeWindow())) return false;
    if (QApplication::activeModalWidget()) return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (const QPointer<QAction> &a : actions_) {
      if (!a || a->shortcut() != pressed) continue;
      // A disabled action still uses up its key: neither the focused widget nor a later action
      // with the same shortcut gets it.
      if (a->isEnabled()) a->trigger();
      return true;
    }
    return false;
  }

private:
  // Each pointer turns null when its action is deleted, and the filter then skips it.
  QList<QPointer<QAction>> actions_;
};
}  // namespace

void ShareActionKeys(QObject *owner, const QList<QAction *> &actions) {
  // As the filter's parent, the owner deletes it on its own destruction, which also ends the
  // filtering.
  if (qApp && owner) qApp->installEventFilter(new TSharedKeyFilter(owner, actions));
}
