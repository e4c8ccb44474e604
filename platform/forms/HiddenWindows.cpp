#include "platform/forms/HiddenWindows.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

constexpr const char *ReleaserName = "HiddenWindowImages";

// A widget of static contents is painted only where it grows: the image it was painted in must
// stay.
bool HasStaticContents(const QWidget *window) {
  if (window->testAttribute(Qt::WA_StaticContents)) return true;
  const QList<QWidget *> inside = window->findChildren<QWidget *>();
  return std::any_of(inside.begin(), inside.end(), [](const QWidget *w) { return w->testAttribute(Qt::WA_StaticContents); });
}

class THiddenWindowImages : public QObject {
public:
  explicit THiddenWindowImages(QObject *parent) : QObject(parent) { setObjectName(ReleaserName); }

  bool eventFilter(QObject *watched, QEvent *event) override {
    // A window minimised by the window system stays shown as far as the program is concerned.
    if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType()) return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!w->isWindow() || w->isVisible() || !w->windowHandle() || HasStaticContents(w)) return false;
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
