#include "display/CaptionFit.h"

#include <cmath>

#include <QFontMetrics>

#include "display/WheelRings.h"

namespace {
// The text whole, or cut with an ellipsis to the room; nothing where no part of it fits.
QString CutTo(const QString &text, const QFontMetrics &fm, double room) {
  if (fm.horizontalAdvance(text) <= room) return text;
  if (room < 1.0) return QString();
  return fm.elidedText(text, Qt::ElideRight, static_cast<int>(room));
}
}  // namespace

QString FitLeftOfCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle, int penWidth) {
  const QFontMetrics fm(font);
  // The circle's ink reaches half the pen beyond the middle of the line, and half a pixel more
  // where a row's end is rounded out.
  const TDrawnCircle c = CircleDrawnIn(circle);
  const double r = c.radius + penWidth / 2.0 + 0.5;
  // The cell's row nearest the centre is where the circle comes farthest left.
  const int bottom = y + fm.height() - 1;
  const double dy = y <= c.cy && c.cy <= bottom ? 0.0 : std::min(std::abs(y - c.cy), std::abs(bottom - c.cy));
  if (dy >= r) return text;
  // One clear pixel between the last of the text and the first of the circle; an ellipsis alone
  // tells the reader nothing.
  const QString cut = CutTo(text, fm, std::floor(c.cx - std::sqrt(r * r - dy * dy)) - 1 - x);
  return cut != text && cut.size() <= 1 ? QString() : cut;
}

QString FitToWidth(const QString &text, const QFont &font, int room) {
  return CutTo(text, QFontMetrics(font), room);
}
