#pragma once
// The captions written beside and inside the wheel's circles, kept to the room the circle leaves:
// wrapped onto further rows where a line is too long for its row, cut only where no row has room.
#include <QFont>
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "display/ChartCanvas.h"

// The room, in pixels from x, that a cell of the font's height at row y has inside the circle drawn
// in that square, clear of its line; none where the row is not inside it.
double RoomInCircle(const QFont &font, int x, int y, const TRect &circle);
// The room from x to a pixel clear of the left side of the circle drawn in that square with a pen
// of that width; unbounded for a row above or below the circle.
double RoomLeftOfCircle(const QFont &font, int x, int y, const TRect &circle, int penWidth);

// The text, cut with an ellipsis where it must be, whose cell written at (x, y) in font stays inside
// the circle drawn in that square, clear of its line; nothing where no part of it fits.
QString FitInCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle);
// The same for a cell that ends a pixel clear of the left side of the circle drawn in that square
// with a pen of that width. A caption in a corner of the picture stays off the wheel so.
QString FitLeftOfCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle, int penWidth);

// One row of a wrapped caption: its text, the caption's line it belongs to, and its top.
struct TCaptionRow {
  QString text;
  int line = 0;
  int y = 0;
};
// The room of a row of the given font at the given top.
using TRowRoom = std::function<double(const QFont &font, int y)>;
// The caption's lines in rows from top, one every step pixels, each in its line's font: a line
// too long for its row's room goes on in the next row, broken after a blank, a comma or a hyphen,
// or within a word that no row could hold whole. An empty line keeps its row. Where a row has no
// room at all, the rest of the caption is left out, and the row before it ends with an ellipsis.
// How well a caption's rows hold it.
enum TCaptionHold { chCut, chWordsBroken, chWhole };
// hold: set to how well the rows hold the lines.
std::vector<TCaptionRow> WrapCaption(std::span<const QString> lines, std::span<const QFont> fonts, int top, int step,
                                     const TRowRoom &room, TCaptionHold *hold = nullptr);
// The rows of a caption that ends at bottom (the last row's top is bottom - step): laid out from
// the top the rows need, which is found again as they come to need more.
std::vector<TCaptionRow> WrapCaptionUp(std::span<const QString> lines, std::span<const QFont> fonts, int bottom,
                                       int step, const TRowRoom &room, TCaptionHold *hold = nullptr);

// A caption wrapped at its designed size, or smaller down to a least size where a line would
// otherwise be cut or a word broken, and the size it takes: the largest that holds it whole, else
// the largest that holds it with words broken, else the designed size. at(size) lays the rows out
// in fonts of that point size and says how well they hold it; the last call is the one given.
struct TFittedCaption {
  std::vector<TCaptionRow> rows;
  int size = 0;
};
TFittedCaption FitCaption(int designed, int least,
                          const std::function<std::vector<TCaptionRow>(int size, TCaptionHold &hold)> &at);
// A font at a point size, in pixels as the canvas sets them.
QFont FontAtPoints(QFont font, int points);
