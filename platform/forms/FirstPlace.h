#pragma once
// Where a window opens when the settings store holds no place for it.
//
// A window's default place is the screen's top-left corner, where the window it was opened from
// keeps its menu and tool bars: opened there it would cover them, and every tool window would
// stand on the others. A window with no stored place opens instead under the bands of the window
// it was opened from (the active one), beside it where there is no room below, stepped down
// from any window that already stands there, at a size that shows its title and content whole,
// and wholly on the available screen. A stored place and size are taken as they are.
#include <QRect>
#include <QSize>
#include <string>

class QWidget;
class TSettingsStore;

// The outer bounds for a window opening with no stored place, from its default outer size,
// beside the window it is opened from (none: the active window, when that is another one).
QRect FirstBounds(const QWidget *window, const QSize &size, const QWidget *opener = nullptr);

// The bottom of the opener's menu and tool bars in screen coordinates; the top of its client
// area when it has none showing.
int BandsBottom(const QWidget *opener);

// The width of a printed page (A4) on the window's screen, as word processors show a page.
int PageWidth(const QWidget *window);

// The stored outer bounds (section, prefix + "Left", "Top", "Width", "Height") made usable on the
// screen; when neither "Left" nor "Top" is stored, the FirstBounds of the size stored or deflt.
QRect StoredOrFirstBounds(const QWidget *window, const TSettingsStore &store, const char *section,
                          const std::string &prefix, const QSize &deflt);
