#pragma once
// The rings of a wheel as one layout sees them: the wheel set to the layout's input, its circles
// as the canvas draws them, the rays of the ticks and the lines across the rings, worked out once
// when a layout starts; and whether ink at some pixels would touch any of them. The blocks, the
// cusp texts and the glyphs that stand among the rings all search for their places against it.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "display/PXUniWheel.h"

struct TWheelLayoutInput;

// A box's edges, inclusive and in order, as QRect::intersects compares them.
struct TBoxEdges {
  int left, right, top, bottom;
  bool operator==(const TBoxEdges &) const = default;
};
// A rectangle of negative width or height is turned round as QRect::intersects turns it.
inline TBoxEdges EdgesOf(const QRect &r) {
  TBoxEdges e{r.left(), r.right(), r.top(), r.bottom()};
  if (e.right < e.left - 1) e = {r.right() + 1, r.left() - 1, e.top, e.bottom};
  if (e.bottom < e.top - 1) e = {e.left, e.right, r.bottom() + 1, r.top() - 1};
  return e;
}
inline bool Meet(const TBoxEdges &a, const TBoxEdges &b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
// Whether two boxes meet, or stand side by side with fewer than `across` more columns between
// them; boxes one above the other meet only when they overlap.
inline bool MeetAcross(const TBoxEdges &a, const TBoxEdges &b, int across) {
  return a.left <= b.right + across && b.left <= a.right + across && a.top <= b.bottom && b.top <= a.bottom;
}
inline TBoxEdges Moved(const TBoxEdges &e, const QPoint &by) {
  return {e.left + by.x(), e.right + by.x(), e.top + by.y(), e.bottom + by.y()};
}

// A circle as the canvas draws it in its square: about the square's own centre, its outline's
// pixels within half a pixel of this radius.
struct TDrawnCircle {
  double cx, cy, radius;
};
TDrawnCircle CircleDrawnIn(const TRect &sq);

// A distance compared as its square, with the root taken only for a comparison too close to call.
// The searches ask these again and again: they are inline.
struct TDistance {
  double dx, dy, squared;
  TDistance(double x, double y) : dx(x), dy(y), squared(x * x + y * y) {}
  bool AtMost(double t) const {
    if (t > 0 && squared < t * t * (1 - 1e-9)) return true;
    if (t >= 0 && squared > t * t * (1 + 1e-9)) return false;
    return std::hypot(dx, dy) <= t;
  }
  bool AtLeast(double t) const {
    if (t >= 0 && squared > t * t * (1 + 1e-9)) return true;
    if (t > 0 && squared < t * t * (1 - 1e-9)) return false;
    return std::hypot(dx, dy) >= t;
  }
  // Whether AtMost or AtLeast is false by the squares alone: then it is false as well for every
  // distance farther, or nearer, which no root taken near a tie could make otherwise.
  bool ClearlyBeyond(double t) const { return t < 0 || squared > t * t * (1 + 1e-9); }
  bool ClearlyShort(double t) const { return t > 0 && squared < t * t * (1 - 1e-9); }
};
// The nearest and farthest pixel centre of a box from a point.
inline TDistance NearestOf(const QRect &box, double cx, double cy) {
  return {std::max({box.left() - cx, 0.0, cx - box.right()}), std::max({box.top() - cy, 0.0, cy - box.bottom()})};
}
inline TDistance FarthestOf(const QRect &box, double cx, double cy) {
  return {std::max(std::abs(box.left() - cx), std::abs(box.right() - cx)),
          std::max(std::abs(box.top() - cy), std::abs(box.bottom() - cy))};
}

// A longitude's difference from another, in (-180, 180].
double LongitudeOffset(double lon, double from);

// A glyph code's character as a text.
QString GlyphOf(int code);

// A straight line of the wheel, with the width of its pen.
struct TWheelLine {
  QPoint from, to;
  int width = 1;
};
// The lines drawn across the rings where the points and the cusp texts stand: the house
// division lines when they are drawn, and the four angle lines.
std::vector<TWheelLine> WheelLines(const TPXUniWheel &w, bool drawLines, int penWidth, int angleWidth);
// Whether ink in the box would touch the line: come within a pixel of its pixels.
bool TouchesLine(const QRect &ink, const TWheelLine &line);

// The parts of the rings a box may touch.
enum TRingPart : unsigned {
  rpCircle1 = 1,
  rpCircle2 = 2,
  rpCircle3 = 4,
  rpBoundCircle = 8,
  rpDividers = 16,
  rpTicks = 32,
  rpAllRings = 63,
};

class TWheelRings {
public:
  explicit TWheelRings(const TWheelLayoutInput &in);
  TWheelRings(const TWheelRings &) = delete;
  TWheelRings &operator=(const TWheelRings &) = delete;

  const TPXUniWheel &Wheel() const { return w_; }
  // Half the canvas: the wheel's radii are fractions of it.
  double Half() const { return half_; }
  // Half the pen of the circles and lines: the view draws them one pixel wide.
  double HalfPen() const { return halfPen_; }
  // A circle of the wheel at a fraction of the half canvas, as drawn: its square's centre stands
  // up to half a pixel from the wheel's.
  TDrawnCircle DrawnCircle(double fraction) const;
  const TDrawnCircle &Circle1() const { return circle1_; }
  const TDrawnCircle &Circle2() const { return circle2_; }
  const TDrawnCircle &Circle3() const { return circle3_; }
  // The circle inside the zodiac ring the texts between the rings keep off: the bound ring's
  // when the wheel has one, else the zodiac ring's own.
  const TDrawnCircle &RoomCircle() const { return w_.BoundRadius() > 0 ? boundCircle_ : circle2_; }
  // The ray of a whole degree, on which its tick and the sign glyphs stand.
  const TPXUniWheel::TRay &DegreeRay(int d) const { return rays_[d]; }
  const std::vector<TWheelLine> &Lines() const { return lines_; }

  // Whether ink at these pixels would touch a circle of the zodiac ring or the third circle, a
  // tick or a sign line, or the bound ring when the wheel has one; only the parts asked for.
  bool TouchesRings(const QRect &ink, unsigned parts = rpAllRings) const;
  // The parts that a box inside the region may touch: a box nearer or farther from the centres
  // than the whole region keeps clear of the others.
  unsigned PartsNear(const QRect &region) const;
  bool TouchesLines(const QRect &ink) const;
  // A text's ink, or on the view its opaque cell with any ink beyond it, kept off the rings, the
  // third circle and the lines.
  bool TouchesFrame(const QRect &ink) const { return TouchesRings(ink) || TouchesLines(ink); }

private:
  bool TouchesTicks(const QRect &ink, const TDistance &nearest) const;

  TPXUniWheel w_;
  double half_ = 0, halfPen_ = 0.5;
  int tickOffset_ = 0;
  TDrawnCircle circle1_{}, circle2_{}, circle3_{}, boundCircle_{};
  std::array<TPXUniWheel::TRay, 360> rays_{};
  // The squared distances from the ticks' centre within which a box may touch the zodiac ring's
  // circles, the third circle, and the bound ring: its nearest pixel no farther, its farthest no
  // nearer.
  struct TSpan {
    double nearest, farthest;
  };
  std::array<TSpan, 4> spans_{};
  // The distances within which a box may touch the bound ring's dividers, from the wheel's
  // centre, and the ticks, from theirs: its nearest pixel no farther, its farthest no nearer.
  double dividersNearest_ = 0, dividersFarthest_ = 0, ticksNearest_ = 0, ticksFarthest_ = 0;
  // The dividers' distances as a span from the ticks' centre, as the circles' are: most boxes are
  // settled by the distances already taken.
  TSpan dividersSpan_{};
  std::vector<TWheelLine> lines_;
};

// The frame about a region, for a search that tries many boxes inside it: the lines that come
// near the region and the parts of the rings it reaches, found once. What the rest of the frame
// would be asked about each box is settled for the whole region.
class TFrameNear {
public:
  TFrameNear(const TWheelRings &rings, const QRect &region);
  // As TWheelRings::TouchesFrame, for a box inside the region.
  bool Touches(const QRect &ink) const;

private:
  const TWheelRings &rings_;
  unsigned parts_;
  std::vector<TWheelLine> lines_;
};
