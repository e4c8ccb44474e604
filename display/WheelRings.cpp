#include "display/WheelRings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/WheelLayout.h"
#include "core/GlyphCodes.h"
#include "platform/Rounding.h"

TDrawnCircle CircleDrawnIn(const TRect &sq) {
  return {(sq.Left + sq.Right - 1) / 2.0, (sq.Top + sq.Bottom - 1) / 2.0, (sq.Right - 1 - sq.Left) / 2.0};
}

double LongitudeOffset(double lon, double from) {
  double d = std::fmod(lon - from, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

QString GlyphOf(int code) {
  const char32_t c = GlyphChar(code);
  return QString::fromUcs4(&c, 1);
}

std::vector<TWheelLine> WheelLines(const TPXUniWheel &w, bool drawLines, int penWidth, int angleWidth) {
  std::vector<TWheelLine> lines;
  if (drawLines)
    for (int n = 1; n <= 12; ++n)
      lines.push_back({{w.HouseXMove(n), w.HouseYMove(n)}, {w.HouseXLine(n), w.HouseYLine(n)}, std::max(1, penWidth)});
  const int width = std::max(1, angleWidth);
  lines.push_back({{w.InteriorAscX(), w.InteriorAscY()}, {w.ExteriorAscX(), w.ExteriorAscY()}, width});
  lines.push_back({{w.InteriorMcX(), w.InteriorMcY()}, {w.ExteriorMcX(), w.ExteriorMcY()}, width});
  lines.push_back({{w.InteriorDescX(), w.InteriorDescY()}, {w.ExteriorDescX(), w.ExteriorDescY()}, width});
  lines.push_back({{w.InteriorIcX(), w.InteriorIcY()}, {w.ExteriorIcX(), w.ExteriorIcY()}, width});
  return lines;
}

bool TouchesLine(const QRect &ink, const TWheelLine &line) {
  if (ink.isEmpty()) return false;
  // A pen wider than one pixel reaches half its width about the line, rounded out; one more
  // pixel keeps the ink from touching it.
  const double reach = line.width / 2.0 + 1.5;
  const double left = ink.left() - reach, right = ink.right() + reach;
  const double top = ink.top() - reach, bottom = ink.bottom() + reach;
  // Most boxes lie off a line's own box, which settles it without clipping.
  if (std::max(line.from.x(), line.to.x()) < left || std::min(line.from.x(), line.to.x()) > right ||
      std::max(line.from.y(), line.to.y()) < top || std::min(line.from.y(), line.to.y()) > bottom)
    return false;
  // The segment clipped to the widened box (Liang and Barsky): any part left inside touches.
  double t0 = 0, t1 = 1;
  const double dx = line.to.x() - line.from.x(), dy = line.to.y() - line.from.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {line.from.x() - left, right - line.from.x(), line.from.y() - top, bottom - line.from.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

TWheelRings::TWheelRings(const TWheelLayoutInput &in) {
  SetUpWheel(w_, in);
  half_ = w_.CanvasWidth() / 2;
  halfPen_ = (in.style.paintsGlyphs ? std::max(1, in.metrics.PenWidth) : 1) / 2.0;
  tickOffset_ = in.style.tickOffset;
  circle1_ = DrawnCircle(w_.Circle1Radius());
  circle2_ = DrawnCircle(w_.Circle2Radius());
  circle3_ = DrawnCircle(w_.Circle3Radius());
  boundCircle_ = DrawnCircle(w_.BoundRadius());
  for (int d = 0; d < 360; ++d) rays_[d] = w_.RayAt(d);
  // A box's distances from a circle's own centre differ from those from the ticks' centre by no
  // more than the centres stand apart; a hundredth of a pixel more keeps clear of the ties.
  const double px = w_.CenterX() + tickOffset_, py = w_.CenterY() + tickOffset_;
  auto span = [&](const TDrawnCircle &inner, const TDrawnCircle &outer) {
    const double reach = halfPen_ + 2.0 + std::hypot(outer.cx - px, outer.cy - py) + 0.01;
    const double near = outer.radius + reach, far = std::max(0.0, inner.radius - reach);
    return TSpan{near * near, far * far};
  };
  spans_ = {span(circle1_, circle1_), span(circle2_, circle2_), span(circle3_, circle3_), span(boundCircle_, circle2_)};
  // The dividers' ends are rounded to whole pixels as well.
  const double dividerReach = halfPen_ + 3.0;
  dividersNearest_ = w_.Circle2Radius() * half_ + dividerReach;
  dividersFarthest_ = w_.BoundRadius() * half_ - dividerReach;
  const double apart = std::hypot(w_.CenterX() - px, w_.CenterY() - py) + 0.01;
  const double dividersNear = dividersNearest_ + apart, dividersFar = std::max(0.0, dividersFarthest_ - apart);
  dividersSpan_ = {dividersNear * dividersNear, dividersFar * dividersFar};
  ticksNearest_ = w_.Circle1Radius() * half_ + 1.5;
  ticksFarthest_ = w_.Circle2Radius() * half_ - 1.5;
  lines_ = WheelLines(w_, in.drawLines, in.penWidth, in.angleWidth);
}

TDrawnCircle TWheelRings::DrawnCircle(double fraction) const {
  TRect sq;
  w_.RadiusRect(w_.CanvasWidth(), sq, fraction);
  return CircleDrawnIn(sq);
}

bool TWheelRings::TouchesLines(const QRect &ink) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const TWheelLine &l) { return TouchesLine(ink, l); });
}

bool TWheelRings::TouchesRings(const QRect &ink, unsigned parts) const {
  const TPXUniWheel &w = w_;
  if (ink.isEmpty()) return false;
  const int o = tickOffset_;
  const TDistance nearest = NearestOf(ink, w.CenterX() + o, w.CenterY() + o);
  const TDistance farthest = FarthestOf(ink, w.CenterX() + o, w.CenterY() + o);
  // A circle's outline runs through the corners of its square less its right and bottom
  // pixels, with half its pen about it; a pixel of ink touches those of its eight neighbours,
  // and the outline's pixels stand within half a pixel of the true circle.
  auto spansCircles = [&](const TDrawnCircle &a, const TDrawnCircle &b) {
    const double reach = halfPen_ + 2.0;
    return NearestOf(ink, b.cx, b.cy).AtMost(b.radius + reach) && FarthestOf(ink, b.cx, b.cy).AtLeast(a.radius - reach);
  };
  // Only a box the ticks' centre finds near a circle is measured from the circle's own.
  auto near = [&](const TSpan &s) { return nearest.squared <= s.nearest && farthest.squared >= s.farthest; };
  constexpr unsigned circles[3] = {rpCircle1, rpCircle2, rpCircle3};
  for (int i = 0; i < 3; ++i) {
    const TDrawnCircle &c = i == 0 ? circle1_ : i == 1 ? circle2_ : circle3_;
    if ((parts & circles[i]) && near(spans_[i]) && spansCircles(c, c)) return true;
  }
  if (w.BoundRadius() > 0) {
    if ((parts & rpBoundCircle) && near(spans_[3]) && spansCircles(boundCircle_, circle2_)) return true;
    // The bound ring's dividers end at points of the wheel's own centre, which on an odd width
    // stands half a pixel from the circles'.
    if ((parts & rpDividers) && near(dividersSpan_) && NearestOf(ink, w.CenterX(), w.CenterY()).AtMost(dividersNearest_) &&
        FarthestOf(ink, w.CenterX(), w.CenterY()).AtLeast(dividersFarthest_))
      return true;
  }
  // The ticks and sign lines stand between the two circles.
  if (!(parts & rpTicks) || !nearest.AtMost(ticksNearest_) || !farthest.AtLeast(ticksFarthest_)) return false;
  return TouchesTicks(ink, nearest);
}

// Each test of TouchesRings turned round: a part the region's own distances settle as clear by
// their squares alone is clear of every box inside the region.
unsigned TWheelRings::PartsNear(const QRect &region) const {
  const TPXUniWheel &w = w_;
  if (region.isEmpty()) return 0;
  const int o = tickOffset_;
  const TDistance nearest = NearestOf(region, w.CenterX() + o, w.CenterY() + o);
  const TDistance farthest = FarthestOf(region, w.CenterX() + o, w.CenterY() + o);
  auto near = [&](const TSpan &s) { return nearest.squared <= s.nearest && farthest.squared >= s.farthest; };
  unsigned parts = 0;
  if (near(spans_[0])) parts |= rpCircle1;
  if (near(spans_[1])) parts |= rpCircle2;
  if (near(spans_[2])) parts |= rpCircle3;
  if (w.BoundRadius() > 0) {
    if (near(spans_[3])) parts |= rpBoundCircle;
    if (!NearestOf(region, w.CenterX(), w.CenterY()).ClearlyBeyond(dividersNearest_) &&
        !FarthestOf(region, w.CenterX(), w.CenterY()).ClearlyShort(dividersFarthest_))
      parts |= rpDividers;
  }
  if (!nearest.ClearlyBeyond(ticksNearest_) && !farthest.ClearlyShort(ticksFarthest_)) parts |= rpTicks;
  return parts;
}

// A line whose pen keeps off the region keeps off every box inside it: the test widens the box
// and clips the line to it, and a wider box only keeps more of the line.
TFrameNear::TFrameNear(const TWheelRings &rings, const QRect &region)
    : rings_(rings), parts_(rings.PartsNear(region)) {
  for (const TWheelLine &l : rings.Lines())
    if (TouchesLine(region, l)) lines_.push_back(l);
}

bool TFrameNear::Touches(const QRect &ink) const {
  return rings_.TouchesRings(ink, parts_) ||
         std::any_of(lines_.begin(), lines_.end(), [&](const TWheelLine &l) { return TouchesLine(ink, l); });
}

// Each tick's pixels are rounded from its ray at every half pixel between the zodiac ring's inner
// circle and its end; only the degrees whose rays cross the box are walked.
bool TWheelRings::TouchesTicks(const QRect &ink, const TDistance &nearest) const {
  const TPXUniWheel &w = w_;
  const int o = tickOffset_;
  const QRect room = ink.adjusted(-1, -1, 1, 1);
  // The room's edges as offsets from the point the ticks' pixels are rounded from.
  const double left = double(room.left()) - w.CenterX() - o, right = double(room.right()) - w.CenterX() - o;
  const double top = double(room.top()) - w.CenterY() - o, bottom = double(room.bottom()) - w.CenterY() - o;
  auto lonOf = [&](double x, double y) {
    const double s = std::atan2(y - w.CenterY(), x - w.CenterX()) * 180.0 / std::numbers::pi;
    return std::fmod(w.AscPos() - 180.0 - s + 720.0, 360.0);
  };
  // The degrees between the corners' longitudes, with one more on each side.
  const double cx = (ink.left() + ink.right()) / 2.0, cy = (ink.top() + ink.bottom()) / 2.0;
  const double mid = lonOf(cx, cy);
  double low = 0, high = 0;
  for (const QPoint &c : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()}) {
    const double d = LongitudeOffset(lonOf(c.x(), c.y()), mid);
    low = std::min(low, d);
    high = std::max(high, d);
  }
  const int first = static_cast<int>(std::floor(mid + low)) - 1;
  const int count = std::min(360, static_cast<int>(std::ceil(mid + high)) + 1 - first + 1);
  for (int d = first; d < first + count; ++d) {
    const int deg = ((d % 360) + 360) % 360;
    const double end =
        deg % 30 == 0 ? w.Circle1Radius() : deg % 10 == 0 ? w.DecanTickRadius() : w.StandardTickRadius();
    // A tick that ends short of the room keeps out of it.
    if (!nearest.AtMost(end * half_ + 0.5 + 2.2)) continue;
    const TPXUniWheel::TRay &ray = rays_[deg];
    const double from = w.Circle2Radius() * half_, to = end * half_;
    for (double r = from; r <= to + 0.5; r += 0.5) {
      // Rounding moves a coordinate by half a pixel at most.
      const double x = ray.Cos * r, y = ray.Sin * r;
      if (x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1) continue;
      if (room.contains(QPoint(w.CenterX() + Round(x) + o, w.CenterY() + Round(y) + o))) return true;
    }
  }
  return false;
}
