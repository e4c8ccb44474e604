#include "display/CaptionFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFontMetrics>

#include "display/WheelRings.h"

namespace {
// The text whole, or cut with an ellipsis to the room; nothing where no part of it fits.
QString CutTo(const QString &text, const QFontMetrics &fm, double room) {
  if (fm.horizontalAdvance(text) <= room) return text;
  if (room < 1.0) return QString();
  return fm.elidedText(text, Qt::ElideRight, static_cast<int>(room));
}

// A hyphen joins words and may end a row; a minus sign before a zone's offset ("CET -1:00") may
// not, or the offset would read as a positive one in the next row.
bool BreaksAfter(const QString &text, qsizetype i) {
  const QChar c = text[i];
  if (c == QLatin1Char(' ') || c == QLatin1Char(',')) return true;
  return c == QLatin1Char('-') && i > 0 && !text[i - 1].isSpace() && !(i + 1 < text.size() && text[i + 1].isDigit());
}

// How many characters of the text start a row of the room: up to the last break that fits, or, where
// none does, as many letters as fit (a word broken); 0 when not one does.
qsizetype RowLength(const QString &text, const QFontMetrics &fm, double room, bool &broken) {
  qsizetype fits = 0, atBreak = 0;
  for (qsizetype n = 1; n <= text.size(); ++n) {
    // A blank at the row's end takes no room: the row is measured without it.
    if (fm.horizontalAdvance(text.left(n).trimmed()) > room) break;
    fits = n;
    if (BreaksAfter(text, n - 1)) atBreak = n;
  }
  broken = atBreak == 0 && fits > 0;
  return atBreak > 0 ? atBreak : fits;
}
}  // namespace

double RoomInCircle(const QFont &font, int x, int y, const TRect &circle) {
  const QFontMetrics fm(font);
  // Two pixels of room inside the circle's pixels.
  const TDrawnCircle c = CircleDrawnIn(circle);
  const double r = c.radius - 2.0;
  const double dy = std::max(std::abs(y - c.cy), std::abs(y + fm.height() - 1 - c.cy));
  if (!(dy < r)) return 0.0;
  // A row whose start lies outside the circle has no room.
  const double across = std::sqrt(r * r - dy * dy);
  return x >= c.cx - across ? c.cx + across - x : 0.0;
}

double RoomLeftOfCircle(const QFont &font, int x, int y, const TRect &circle, int penWidth) {
  const QFontMetrics fm(font);
  // The circle's ink reaches half the pen beyond the middle of the line, and half a pixel more
  // where a row's end is rounded out.
  const TDrawnCircle c = CircleDrawnIn(circle);
  const double r = c.radius + penWidth / 2.0 + 0.5;
  // The cell's row nearest the centre is where the circle comes farthest left.
  const int bottom = y + fm.height() - 1;
  const double dy = y <= c.cy && c.cy <= bottom ? 0.0 : std::min(std::abs(y - c.cy), std::abs(bottom - c.cy));
  if (dy >= r) return std::numeric_limits<double>::infinity();
  // One clear pixel between the last of the text and the first of the circle.
  return std::floor(c.cx - std::sqrt(r * r - dy * dy)) - 1 - x;
}

QString FitInCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle) {
  return CutTo(text, QFontMetrics(font), RoomInCircle(font, x, y, circle));
}

QString FitLeftOfCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle, int penWidth) {
  const double room = RoomLeftOfCircle(font, x, y, circle, penWidth);
  if (std::isinf(room)) return text;
  // An ellipsis alone tells the reader nothing.
  const QString cut = CutTo(text, QFontMetrics(font), room);
  return cut != text && cut.size() <= 1 ? QString() : cut;
}

std::vector<TCaptionRow> WrapCaption(std::span<const QString> lines, std::span<const QFont> fonts, int top, int step,
                                     const TRowRoom &room, TCaptionHold *hold) {
  std::vector<TCaptionRow> rows;
  if (hold) *hold = chCut;
  bool wordsBroken = false;
  int y = top;
  for (size_t i = 0; i < lines.size(); ++i) {
    const QFont &font = fonts[std::min(i, fonts.size() - 1)];
    const QFontMetrics fm(font);
    QString rest = lines[i];
    if (rest.isEmpty()) {
      rows.push_back({QString(), int(i), y});
      y += step;
      continue;
    }
    while (!rest.isEmpty()) {
      const double r = room(font, y);
      bool broken = false;
      const qsizetype n = fm.horizontalAdvance(rest) <= r ? rest.size() : RowLength(rest, fm, r, broken);
      wordsBroken |= broken;
      if (n == 0) {
        // The rows have run out of room: what is left is told by an ellipsis where there is a row
        // to end with one.
        for (auto last = rows.rbegin(); last != rows.rend(); ++last)
          if (!last->text.isEmpty()) {
            const QFontMetrics lastFm(fonts[std::min(size_t(last->line), fonts.size() - 1)]);
            const double lastRoom = room(fonts[std::min(size_t(last->line), fonts.size() - 1)], last->y);
            last->text = lastFm.elidedText(last->text + QChar(0x2026), Qt::ElideRight,
                                           static_cast<int>(std::min(lastRoom, 1e6)));
            break;
          }
        return rows;
      }
      rows.push_back({rest.left(n).trimmed(), int(i), y});
      rest = rest.mid(n).trimmed();
      y += step;
    }
  }
  if (hold) *hold = wordsBroken ? chWordsBroken : chWhole;
  return rows;
}

std::vector<TCaptionRow> WrapCaptionUp(std::span<const QString> lines, std::span<const QFont> fonts, int bottom,
                                       int step, const TRowRoom &room, TCaptionHold *hold) {
  // Rows higher up may have less room and take more rows again: a few rounds settle it.
  size_t count = lines.size();
  std::vector<TCaptionRow> rows;
  for (int round = 0; round < 8; ++round) {
    TCaptionHold held = chCut;
    rows = WrapCaption(lines, fonts, bottom - int(count) * step, step, room, &held);
    if (hold) *hold = held;
    if (rows.size() == count) break;
    if (rows.size() < count) {
      // Fewer rows than room was made for: lowered to the bottom where they still take as many
      // and hold the caption as well.
      TCaptionHold lowerHeld = chCut;
      std::vector<TCaptionRow> lower = WrapCaption(lines, fonts, bottom - int(rows.size()) * step, step, room, &lowerHeld);
      if (lower.size() == rows.size() && lowerHeld >= held) {
        rows = std::move(lower);
        if (hold) *hold = lowerHeld;
      }
      break;
    }
    count = rows.size();
  }
  return rows;
}

TFittedCaption FitCaption(int designed, int least,
                          const std::function<std::vector<TCaptionRow>(int size, TCaptionHold &hold)> &at) {
  int firstBroken = 0;
  for (int size = designed; size >= least; --size) {
    TCaptionHold hold = chCut;
    TFittedCaption fitted{at(size, hold), size};
    if (hold == chWhole) return fitted;
    if (hold == chWordsBroken && firstBroken == 0) firstBroken = size;
  }
  // Cut at any size, it is cut at the size that reads best.
  const int size = firstBroken ? firstBroken : designed;
  TCaptionHold hold = chCut;
  return {at(size, hold), size};
}

QFont FontAtPoints(QFont font, int points) {
  font.setPixelSize(PointsToPixels(points));
  return font;
}
