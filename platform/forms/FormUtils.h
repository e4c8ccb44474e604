#pragma once
// Small helpers that the windows share.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "platform/forms/FirstPlace.h"
#include "platform/forms/WindowFrame.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;
#include <exception>
#include <string>
#include <vector>

class TSettingsStore;

// A window's stored number (bounds, page, band places): the default when the value is missing
// or is not a whole number.
int ReadStoredInt(const TSettingsStore &store, const char *section, const char *name, int deflt);

// Writes a window's bounds as the values prefix + "Top", "Left", "Width" and "Height".
void WriteStoredBounds(TSettingsStore &store, const char *section, const std::string &prefix, const QRect &r);

// The message of a failed action in the error box (the one path of MessageHook).
void ShowError(QWidget *parent, const std::exception &error);

// The object of the list with that objectName, or null.
template <class T>
T *FindNamed(const QList<T *> &list, const QString &name) {
  for (T *o : list)
    if (o->objectName() == name) return o;
  return nullptr;
}

// A window's frame moved, not resized, so that it lies wholly within the area; a side longer
// than the area's keeps the frame's left or top edge on the area, where the title bar is.
QRect FrameWithin(const QRect &frame, const QRect &area);
// Moves a window so that its frame lies wholly on the available area of the screen it is on,
// and makes one larger than the area as large as the area: every window opened at its design
// place or its stored place goes through it.
void KeepOnScreen(QWidget *window);

// A fixed white ground whose texts are black, whatever the desktop's theme: a text drawn on it in
// the palette's own colour would be light on white under a dark theme.
void SetWhiteGround(QWidget *widget);
// A document shown as a page, as word processors show one: a white page with black text whatever
// the desktop's theme; the document's own colours stand on it.
void SetPageGround(QWidget *editor);

// The width of a line edit that shows sample whole in its font, frame and margins included.
int EditWidthFor(const QLineEdit *edit, const QString &sample);

// A page that scrolls when the screen has no room for all of it (a tool window on a small
// screen), and asks for its whole size where there is room: tab pages are made with it, so a
// window's least height is not its tallest page's.
QWidget *ScrollingPage(QWidget *page);

// The room a window's contents have on its screen: the screen's free area less a title bar with
// its borders and a desktop panel (one that hides or overlaps is not taken off the free area).
QSize ClientRoomOnScreen(const QWidget *window);

// Places a window centred over another one, under its menu and tool bars where the screen has
// room, and on the screen; over the active window when the other one is hidden, over the screen
// when there is neither.
void CenterOn(QWidget *window, const QWidget *over);

// Window bounds read from the settings, made usable on the window's screen: a width or height
// below the window's minimum or beyond the screen's available area takes its default, a position
// whose top-left corner lies beyond that area takes the default position, and the bounds are then
// moved to lie wholly within the area. Any int is accepted (a billion, INT_MIN).
QRect UsableBounds(const QWidget *window, int left, int top, int width, int height, const QRect &deflt);
// Reads the bounds written by WriteStoredBounds (the default: at 0, 0 with the given outer size),
// makes them usable and gives them to the window as its outer bounds (SetWindowFrame).
void RestoreStoredBounds(QWidget *window, const TSettingsStore &store, const char *section, const std::string &prefix,
                         const QSize &deflt);

// Puts the lines in a memo as one line each appended to the cleared memo would, in one change
// of its document (appending lays the document out line by line).
void SetMemoLines(QPlainTextEdit *memo, const std::vector<std::string> &lines);

// Bands placed freely on a strip (menu bars, tool bars): each takes the width its items need,
// but no more than the room up to the next band on its row or the strip's right edge, so that
// none covers another; a tool bar cut short offers the rest of its items on its overflow button.
void FitBands(const QWidget *strip, const QList<QWidget *> &bands);
// Brings every band onto its strip, wherever a stored place, a drag or a narrower window put it:
// none lies further down than the bands could stack, and on a row the bands keep their order.
// Wrap: each band is whole, where it was given if the row has room for it there, else as far
// left as the bands before it allow; the bands a row cannot hold go, in their order, to a row of
// their own under the others; only a band wider than the strip is cut short. Cut: a band with
// room for its smallest width before the strip's right edge or the next band keeps its place, one
// beyond comes back whole where the row has room (at least at its smallest), and bands cut short
// offer the rest on their overflow buttons. Each band starts again from its given place
// (PlaceBand), so a window narrowed and widened again gets its layout back; the bands are then
// fitted as FitBands does. Before the strip is shown it is taken as wide as its window.
enum class TBandFit { Wrap, Cut };
void KeepBandsOnStrip(const QWidget *strip, const QList<QWidget *> &bands, TBandFit fit = TBandFit::Wrap);
// Gives a band its place on the strip (a stored one, or where a drag leaves it); KeepBandsOnStrip
// starts from it, whatever it did with the band since.
void PlaceBand(QWidget *band, const QPoint &place);
// Keeps the bands on the strip (wrapping) at every change of its size, then says so (the strip's
// height follows its rows). It is the strip's and goes with it.
class TStripFollower : public QObject {
  Q_OBJECT
public:
  TStripFollower(QWidget *strip, const QList<QWidget *> &bands);

signals:
  void LaidOut();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *strip_;
  QList<QPointer<QWidget>> bands_;
};
TStripFollower *KeepBandsOnStripWhenResized(QWidget *strip, const QList<QWidget *> &bands);

// An icon made at its first showing, by make: a window built hidden at the start then loads no
// fonts for the glyphs of buttons that nobody has seen yet.
QIcon LazyIcon(std::function<QIcon()> make);
// The application's style, its bars' overflow arrows made lazily as above: a start then reads none
// of their images for the bars of windows it has not shown. Once a run; later calls do nothing.
void MakeBarArrowsWhenShown();

// A window's outer bounds in the settings section "Forms", under the value names prefix + "Top",
// "Left", "Width", "Height" ("EphTop" ...). Missing values give 0 for the place and the current
// size; a stored value that is no number, or a size beyond the screen or below the window's
// minimum, is not taken.
void SaveFormBounds(const QWidget *window, const char *prefix);
void RestoreFormBounds(QWidget *window, const char *prefix);
