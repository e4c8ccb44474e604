#include "platform/forms/HiddenWindows.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr const char *ReleaserName = "HiddenWindowImages";

class THiddenWindowImages : public QObject {
public:
  explicit THiddenWindowImages(QObject *parent) : QObject(parent) { setObjectName(ReleaserName); }

  bool eventFilter(QObject *watched, QEvent *event) override {
    // A window minimised by the window system stays shown as far as the program is concerned.
    if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType()) return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!w->isWindow() || w->isVisible() || !w->windowHandle()) return false;
    // The smallest image the window system accepts; the window's next painting finds it of the
    // wrong size and makes it anew.
    if (QBackingStore *store = w->backingStore(); store && store->size().width() * store->size().height() > 1)
      store->resize(QSize(1, 1));
    return false;
  }
};

}  // namespace

void LetHiddenWindowsReleaseTheirImages() {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app || app->findChild<QObject *>(ReleaserName, Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new THiddenWindowImages(app));
}
