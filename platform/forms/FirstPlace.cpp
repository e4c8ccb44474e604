#include "platform/forms/FirstPlace.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

#include "platform/Rounding.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/WindowFrame.h"

namespace {

// What the frame adds to the client area, as far as it is known.
QSize FrameExtra(const QWidget *window) { return (WindowFrame(window).size() - window->size()).expandedTo(QSize(0, 0)); }

// The width a title bar needs for the title, the window's icon and its buttons; the window
// manager's font is not known, so the title is measured in the bold application font with room
// to spare.
int TitleBarWidth(const QWidget *window) {
  const QString title = window->windowTitle();
  if (title.isEmpty()) return 0;
  QFont font = QApplication::font();
  font.setBold(true);
  const int text = QFontMetrics(font).horizontalAdvance(title);
  const int bar = std::max(24, window->geometry().top() - WindowFrame(window).top());
  return text + text / 4 + 6 * bar;
}

QSize Grown(const QWidget *window, const QSize &size) {
  const QSize extra = FrameExtra(window);
  QSize want = size.expandedTo(window->sizeHint() + extra);
  want.setWidth(std::max(want.width(), TitleBarWidth(window)));
  return want;
}

const QWidget *OpenerOf(const QWidget *window, const QWidget *opener) {
  if (opener) return opener;
  const QWidget *active = QApplication::activeWindow();
  return active && active != window && active->isVisible() ? active : nullptr;
}

QRect Placed(const QWidget *window, QSize size, const QWidget *opener) {
  QScreen *screen = opener && opener->screen() ? opener->screen() : window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  size = size.boundedTo(area.size());
  if (!opener) return FrameWithin(QRect(QPoint(0, 0), size), area);

  const QRect openerFrame = WindowFrame(opener);
  QRect frame(QPoint(openerFrame.left(), BandsBottom(opener) + 1), size);
  // A window that an earlier one took the place of opens a step further down and right.
  for (int step = 0; step < 12; ++step) {
    bool taken = false;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
      if (other == window || other == opener || !other->isVisible()) continue;
      const QPoint d = WindowFrame(other).topLeft() - frame.topLeft();
      if (std::abs(d.x()) < 8 && std::abs(d.y()) < 8) taken = true;
    }
    if (!taken) break;
    frame.translate(24, 24);
  }
  if (frame.bottom() > area.bottom()) {
    // No room under the bands: beside the opener where the screen has room for it there, else
    // as tall as the room under the bands allows.
    if (openerFrame.right() + 1 + size.width() <= area.right() + 1) {
      frame.moveTopLeft(QPoint(openerFrame.right() + 1, std::max(area.top(), openerFrame.top())));
    } else {
      const int least = std::max(window->minimumSizeHint().height(), window->minimumHeight()) + FrameExtra(window).height();
      frame.setHeight(std::max(least, area.bottom() + 1 - frame.top()));
    }
  }
  return FrameWithin(frame, area);
}

}  // namespace

int BandsBottom(const QWidget *opener) {
  int bottom = opener->geometry().top();
  const auto consider = [&](const QWidget *bar) {
    if (bar->window() != opener || !bar->isVisible()) return;
    // A bar on a strip of bands (with the panels that stand among them) counts as the whole strip.
    const QWidget *strip = bar->parentWidget();
    const auto *main = qobject_cast<const QMainWindow *>(opener);
    if (strip && strip != opener && (!main || strip != main->centralWidget()) && strip->height() < opener->height() / 2)
      bar = strip;
    bottom = std::max(bottom, bar->mapToGlobal(QPoint(0, bar->height())).y());
  };
  for (const QMenuBar *bar : opener->findChildren<QMenuBar *>()) consider(bar);
  for (const QToolBar *bar : opener->findChildren<QToolBar *>()) consider(bar);
  return bottom;
}

int PageWidth(const QWidget *window) {
  // 210 mm.
  return Round(210.0 / 25.4 * window->logicalDpiX());
}

QRect FirstBounds(const QWidget *window, const QSize &size, const QWidget *opener) {
  return Placed(window, Grown(window, size), OpenerOf(window, opener));
}

QRect StoredOrFirstBounds(const QWidget *window, const TSettingsStore &store, const char *section,
                          const std::string &prefix, const QSize &deflt) {
  const int width = ReadStoredInt(store, section, (prefix + "Width").c_str(), deflt.width());
  const int height = ReadStoredInt(store, section, (prefix + "Height").c_str(), deflt.height());
  const QRect fallback(QPoint(0, 0), deflt);
  if (store.ValueExists(section, prefix + "Left") || store.ValueExists(section, prefix + "Top")) {
    const int top = ReadStoredInt(store, section, (prefix + "Top").c_str(), 0);
    const int left = ReadStoredInt(store, section, (prefix + "Left").c_str(), 0);
    return UsableBounds(window, left, top, width, height, fallback);
  }
  const bool sized = store.ValueExists(section, prefix + "Width") || store.ValueExists(section, prefix + "Height");
  if (!sized) return FirstBounds(window, deflt);
  return Placed(window, UsableBounds(window, 0, 0, width, height, fallback).size(), OpenerOf(window, nullptr));
}
