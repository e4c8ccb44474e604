#include "display/WheelLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetrics>

#include "core/GlyphCodes.h"
#include "platform/GlyphFont.h"
#include "platform/Rounding.h"

namespace {

using TBlockBox = TWheelLayouter::TBlockBox;
using TBlock = TWheelLayouter::TBlock;
using TBoxEdges = TWheelLayouter::TBoxEdges;

QString GlyphText(int code) {
  const char32_t c = GlyphChar(code);
  return QString::fromUcs4(&c, 1);
}

TGlyphPoint SeparatorPoint(TWheelPoint p) { return static_cast<TGlyphPoint>(gpSun + (p - wpSun)); }

// A circle as the canvas draws it in its square: about the square's own centre, its outline's
// pixels within half a pixel of this radius.
struct TDrawnCircle {
  double cx, cy, radius;
};
TDrawnCircle CircleDrawnIn(const TRect &sq) {
  return {(sq.Left + sq.Right - 1) / 2.0, (sq.Top + sq.Bottom - 1) / 2.0, (sq.Right - 1 - sq.Left) / 2.0};
}
// The text whole, or cut with an ellipsis to the room; nothing where no part of it fits.
QString CutTo(const QString &text, const QFontMetrics &fm, double room) {
  if (fm.horizontalAdvance(text) <= room) return text;
  if (room < 1.0) return QString();
  return fm.elidedText(text, Qt::ElideRight, static_cast<int>(room));
}
bool Meet(const TBoxEdges &a, const TBoxEdges &b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A null box meets nothing.
bool IsNull(const TBlockBox &b) { return b.width + 2 == 0 && b.height + 2 == 0; }

// A distance compared as its square, with the root taken only for a comparison too close to call.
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
};

// The nearest and farthest pixel centre of a box from a point.
TDistance NearestOf(const QRect &box, double cx, double cy) {
  return {std::max({box.left() - cx, 0.0, cx - box.right()}), std::max({box.top() - cy, 0.0, cy - box.bottom()})};
}
TDistance FarthestOf(const QRect &box, double cx, double cy) {
  return {std::max(std::abs(box.left() - cx), std::abs(box.right() - cx)),
          std::max(std::abs(box.top() - cy), std::abs(box.bottom() - cy))};
}

// A longitude's difference from another, in (-180, 180].
double LongitudeOffset(double lon, double from) {
  double d = std::fmod(lon - from, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

// One layout's work: the wheel it measures on, what it reads and the texts it measures with.
class TLayoutRun {
public:
  TLayoutRun(const TWheelLayoutInput &in, TTextMeasures &texts, bool shortcuts)
      : in_(in), texts_(texts), shortcuts_(shortcuts) {
    SetUpWheel(w_, in);
    circle1_ = DrawnCircle(w_.Circle1Radius());
    circle2_ = DrawnCircle(w_.Circle2Radius());
    circle3_ = DrawnCircle(w_.Circle3Radius());
    boundCircle_ = DrawnCircle(w_.BoundRadius());
  }
  void Run(TWheelPlaces &out) {
    lines_ = WheelLines(w_, in_.drawLines, in_.penWidth, in_.angleWidth);
    FitAngleGlyphs(out);
    out.signs = FitSignGlyphs();
    angles_[0] = out.angleGlyphs[0];
    angles_[1] = out.angleGlyphs[1];
    PlaceCuspTexts(out.cusps);
    for (int ring = 0; ring < 2; ++ring)
      if (in_.rings[ring].laid) Spread(out, ring == 1);
  }

private:
  const TWheelLayoutInput &in_;
  TTextMeasures &texts_;
  const bool shortcuts_;
  TPXUniWheel w_;
  // The rays of the whole degrees that the ticks and the sign glyphs stand on, each worked out
  // when first asked for in this layout.
  TPXUniWheel::TRay rays_[360];
  bool rayKnown_[360] = {};
  const TPXUniWheel::TRay &DegreeRay(int d) {
    if (!rayKnown_[d]) {
      rays_[d] = w_.RayAt(d);
      rayKnown_[d] = true;
    }
    return rays_[d];
  }
  QPoint angles_[2];
  // The inner angles' glyphs as drawn, on both targets: their font and their cells' top left.
  QFont angleFont_;
  QPoint angleCells_[2];
  const TCuspTexts *cusps_ = nullptr;
  std::vector<TWheelLine> lines_;
  // A circle of the wheel as drawn: its square's centre stands up to half a pixel from the wheel's.
  using TCircle = TDrawnCircle;
  TCircle DrawnCircle(double fraction) const {
    TRect sq;
    w_.RadiusRect(w_.CanvasWidth(), sq, fraction);
    return CircleDrawnIn(sq);
  }
  // Half the pen of the circles and lines: the view draws them one pixel wide.
  double HalfPen() const { return (in_.style.paintsGlyphs ? std::max(1, in_.metrics.PenWidth) : 1) / 2.0; }
  // The circles the search for places asks about again and again.
  TCircle circle1_, circle2_, circle3_, boundCircle_;
  QFont blockFont_;  // the points' texts in the ring being laid out
  int glyphScale_ = 100;  // and its glyphs' scale

  bool TouchesLines(const QRect &ink) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const TWheelLine &l) { return TouchesLine(ink, l); });
  }
  // A text's ink, or on the view its opaque cell with any ink beyond it, kept off the rings, the
  // third circle and the lines.
  bool TouchesFrame(const QRect &ink) { return TouchesRings(ink) || TouchesLines(ink); }

  // The extent of a text: its cell, and on the image also its ink, which may reach past the cell.
  QRect Extent(const QFont &font, const QString &text, QRect *inkRect = nullptr) {
    QSize cell;
    if (!in_.style.paintsGlyphs) return QRect(QPoint(0, 0), texts_.CellSize(font, text));
    const QRect r = texts_.InkRect(font, text, cell);
    if (inkRect) *inkRect = r;
    return QRect(QPoint(0, 0), cell) | r;
  }
  // A block's part as a reader sees it: on the image the ink of a text written on a clear brush,
  // on the view the cell a text is written on or a label stands in.
  QRect PartExtent(const QFont &font, const QString &text, bool label = false) {
    QSize cell;
    const QRect ink = texts_.InkRect(font, text, cell);
    // The view's labels are transparent; its canvas texts cover their cells, and their ink may
    // reach past them.
    if (!in_.style.paintsGlyphs && !label) return QRect(QPoint(0, 0), cell) | ink;
    return ink;
  }
  QString DegreeText(int n) const { return QString::number(n) + in_.style.degreeMark; }
  QString MinutesText(int n) const { return QString::number(n) + in_.style.minuteMark; }

  // Where the painter puts each part of a point's block, and how big it is.
  TBlock BlockBoxes(TWheelPoint p, bool outer) {
    TBlock boxes;
    const TLayoutPoint &pt = in_.rings[outer ? 1 : 0].points[p];
    const TChartImageMetrics &m = in_.metrics;
    auto radius = [&](TWheelFamily f) { return outer ? w_.OuterRadius(f) : w_.InnerRadius(p, f); };
    auto add = [&](TWheelFamily f, const QRect &size, int dx, int dy) {
      boxes.push_back({radius(f), dx + size.x(), dy + size.y(), size.width(), size.height(), f});
    };
    const int t = in_.style.textOffset;
    const QFont &text = blockFont_;
    const QString sign = QString::fromStdString(pt.sign);
    // The view's glyphs are labels of their text's cell, centred on their anchors.
    auto addLabel = [&](TWheelFamily f, const QFont &font, const QString &caption) {
      const QSize cell = texts_.CellSize(font, caption);
      add(f, PartExtent(font, caption, true), -cell.width() / 2, -cell.height() / 2);
    };
    if (!in_.style.paintsGlyphs) {
      addLabel(wfGlyph, GlyphCanvasFont(GlyphScaled(pt.glyphSize, glyphScale_)), GlyphText(pt.glyphCode));
      addLabel(wfSign, GlyphLabelFont(GlyphLabelPixels(glyphScale_)), sign);
    } else {
      // The outer ring's angles in the angles' size.
      const TImageGlyph g = ImageGlyph(m, p == wpAsc || p == wpMC, glyphScale_, texts_);
      add(wfGlyph, PartExtent(g.font, GlyphText(pt.glyphCode)), -g.halfWidth, -g.halfHeight);
      add(wfSign, PartExtent(text, sign), -t, -t);
    }
    add(wfDegree, PartExtent(text, DegreeText(pt.degree)), -t, -t);
    add(wfMinutes, PartExtent(text, MinutesText(pt.minutes)), -t, -t);
    if (pt.retrograde) add(wfRetrograde, PartExtent(text, in_.style.retrogradeMark), -in_.style.retroOffset, -t);
    return boxes;
  }

  // Whether ink at these pixels would touch a circle of the zodiac ring or the third circle, a
  // tick or a sign line, or the bound ring when the wheel has one.
  bool TouchesRings(const QRect &ink) {
    const TPXUniWheel &w = w_;
    if (ink.isEmpty()) return false;
    const double half = w.CanvasWidth() / 2;
    const int o = in_.style.tickOffset;
    const TDistance nearest = NearestOf(ink, w.CenterX() + o, w.CenterY() + o);
    const TDistance farthest = FarthestOf(ink, w.CenterX() + o, w.CenterY() + o);
    auto spans = [&](double inner, double outer) {
      return nearest.AtMost(outer * half + 1.5) && farthest.AtLeast(inner * half - 1.5);
    };
    // A circle's outline runs through the corners of its square less its right and bottom
    // pixels, with half its pen about it; a pixel of ink touches those of its eight neighbours,
    // and the outline's pixels stand within half a pixel of the true circle.
    const double pen = HalfPen();
    auto spansCircles = [&](const TCircle &a, const TCircle &b) {
      const double reach = pen + 2.0;
      return NearestOf(ink, b.cx, b.cy).AtMost(b.radius + reach) && FarthestOf(ink, b.cx, b.cy).AtLeast(a.radius - reach);
    };
    for (const TCircle *c : {&circle1_, &circle2_, &circle3_})
      if (spansCircles(*c, *c)) return true;
    // The bound ring's dividers end at points of the wheel's own centre, which on an odd width
    // stands half a pixel from the circles'.
    auto spansDividers = [&] {
      // Their ends are rounded to whole pixels as well.
      const double reach = pen + 3.0;
      return NearestOf(ink, w.CenterX(), w.CenterY()).AtMost(w.Circle2Radius() * half + reach) &&
             FarthestOf(ink, w.CenterX(), w.CenterY()).AtLeast(w.BoundRadius() * half - reach);
    };
    if (w.BoundRadius() > 0 && (spansCircles(boundCircle_, circle2_) || spansDividers())) return true;
    // The ticks and sign lines stand between the two circles.
    if (!spans(w.Circle2Radius(), w.Circle1Radius())) return false;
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
      if (!nearest.AtMost(end * half + 0.5 + 2.2)) continue;
      const TPXUniWheel::TRay &ray = DegreeRay(deg);
      const double from = w.Circle2Radius() * half, to = end * half;
      for (double r = from; r <= to + 0.5; r += 0.5) {
        // Rounding moves a coordinate by half a pixel at most.
        const double x = ray.Cos * r, y = ray.Sin * r;
        if (x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1) continue;
        if (room.contains(QPoint(w.CenterX() + Round(x) + o, w.CenterY() + Round(y) + o))) return true;
      }
    }
    return false;
  }

  // The inner Ascendant's or Midheaven's glyph in a font: its ink centred on the point of its ray
  // nearest its anchor where it keeps off the rings, the third circle and the lines; nothing
  // where no point between the circles is clear.
  std::optional<QPoint> FindAngleGlyphAt(TWheelPoint p, const QFont &font) {
    const TPXUniWheel &w = w_;
    const QRect ink = texts_.InkRect(font, GlyphText(p == wpAsc ? GlyphCode::Ascendant : GlyphCode::Midheaven));
    const TPXUniWheel::TRay ray = w.RayAt(p == wpAsc ? w.AscPos() : w.MCPos());
    const double half = w.CanvasWidth() / 2;
    const double r = w.InnerRadius(p, wfGlyph) * half;
    const double cx = (ink.left() + ink.right()) / 2.0, cy = (ink.top() + ink.bottom()) / 2.0;
    const double inner = w.Circle3Radius() * half, outer = (w.BoundRadius() > 0 ? w.BoundRadius() : w.Circle2Radius()) * half;
    const int band = static_cast<int>(std::ceil(outer - inner));
    for (int k = 0; k <= 2 * band; ++k) {
      // Nearest first: 0, -1, +1, -2, ..., between the third circle and the ring outside it.
      const int d = k % 2 == 0 ? k / 2 : -(k + 1) / 2;
      if (r + d <= inner || r + d >= outer) continue;
      const QPoint at(w.CenterX() + Round(ray.Cos * (r + d) - cx), w.CenterY() + Round(ray.Sin * (r + d) - cy));
      if (!TouchesFrame(ink.translated(at))) return at;
    }
    return std::nullopt;
  }

  // Both inner angles' glyphs at the largest size up to the options' (on the view the controls')
  // at which both keep clear. The image writes a glyph's cell from its top left; the view centres
  // its control on the anchor.
  void FitAngleGlyphs(TWheelPlaces &out) {
    const TChartImageMetrics &m = in_.metrics;
    const bool image = in_.style.paintsGlyphs;
    // As small as the cusp texts may go, on the smallest bi-wheels with the bound ring.
    constexpr int smallest = SmallestWheelText;
    const int largest = std::max(image ? m.AngleGlyphFontSize : in_.angleGlyphSize, smallest);
    for (int size = largest; size >= smallest; --size) {
      out.angleFont = GlyphCanvasFont(size);
      out.angleSize = size;
      const auto asc = FindAngleGlyphAt(wpAsc, out.angleFont), mc = FindAngleGlyphAt(wpMC, out.angleFont);
      if ((asc && mc) || size == smallest) {
        const TWheelPoint points[2] = {wpAsc, wpMC};
        const std::optional<QPoint> found[2] = {asc, mc};
        for (int i = 0; i < 2; ++i) {
          const QSize cell = texts_.CellSize(out.angleFont, GlyphText(i == 0 ? GlyphCode::Ascendant : GlyphCode::Midheaven));
          const QPoint anchor(w_.InnerLeft(points[i], wfGlyph), w_.InnerTop(points[i], wfGlyph));
          angleCells_[i] = found[i].value_or(anchor - QPoint(cell.width() / 2, cell.height() / 2));
          out.angleGlyphs[i] = image ? angleCells_[i] : angleCells_[i] + QPoint(cell.width() / 2, cell.height() / 2);
        }
        break;
      }
    }
    angleFont_ = out.angleFont;
  }

  // The largest size up to the options' at which every sign's ink fits its sector of the zodiac
  // ring, clear of the ticks and the circles, each centred in the room the ticks leave, or failing
  // that at the pixel of the ring nearest it that is clear.
  TSignGlyphs FitSignGlyphs() {
    const TPXUniWheel &w = w_;
    const bool image = in_.style.paintsGlyphs;
    const double half = w.CanvasWidth() / 2;
    // The room between the one-degree ticks and the outer circle, and the anchor's own radius,
    // then every pixel across the ring from the first of them.
    std::vector<double> radii = {(w.StandardTickRadius() + w.Circle1Radius()) / 2, w.SignGlyphRadius(),
                                 (w.DecanTickRadius() + w.Circle1Radius()) / 2};
    const int band = static_cast<int>(std::ceil((w.Circle1Radius() - w.Circle2Radius()) * half));
    for (int k = 1; k <= 2 * band; ++k)
      if (const double r = radii[0] + (k % 2 ? -(k + 1) / 2 : k / 2) / half; r > w.Circle2Radius() && r < w.Circle1Radius())
        radii.push_back(r);
    TSignGlyphs fit;
    // Below this a glyph no longer reads: the smallest is drawn where its ink comes closest to fitting.
    constexpr int smallest = 6;
    const int largest = std::max(image ? in_.metrics.SignGlyphFontSize : in_.signGlyphSize, smallest);
    for (int size = largest; size >= smallest; --size) {
      fit.font = GlyphCanvasFont(size);
      fit.size = size;
      bool all = true;
      for (int s = 0; s < 12; ++s) {
        QSize cell;
        const QRect ink = texts_.InkRect(fit.font, GlyphText(SignCode(s + 1, in_.euroCapricorn)), cell);
        const TPXUniWheel::TRay &ray = DegreeRay(30 * s + 15);
        const double cx = (ink.left() + ink.right()) / 2.0, cy = (ink.top() + ink.bottom()) / 2.0;
        // The image writes the glyph's cell from its top left; the view centres its control on
        // the anchor.
        const QPoint centre(cell.width() / 2, cell.height() / 2);
        auto at = [&](double r) {
          return QPoint(w.CenterX() + Round(ray.Cos * r * half - cx), w.CenterY() + Round(ray.Sin * r * half - cy));
        };
        auto given = [&](const QPoint &topLeft) { return image ? topLeft : topLeft + centre; };
        fit.at[s] = image ? at(radii[0]) : QPoint(w.SignGlyphLeft(s), w.SignGlyphTop(s));
        // A control stays centred on its anchor where it is clear there.
        if (!image && !TouchesRings(ink.translated(fit.at[s] - centre))) continue;
        const auto clear = std::find_if(radii.begin(), radii.end(),
                                        [&](double r) { return !TouchesRings(ink.translated(at(r))); });
        if (clear != radii.end()) {
          fit.at[s] = given(at(*clear));
          continue;
        }
        all = false;
        // Only the last size's places are drawn, and every sign is placed at it.
        if (size > smallest) break;
      }
      if (all) break;
    }
    return fit;
  }

  // The cusp texts from their anchors, moved in or out and away from their cusp until they are
  // clear of the rings, the third circle, the lines, the angles' glyphs and the cusp texts placed
  // before them; a text that finds no such place is set smaller, down to a few pixels on the
  // smallest pictures with the bound ring, and at that size keeps its anchor where nothing is clear.
  void PlaceCuspTexts(TCuspTexts &placed) {
    cusps_ = &placed;
    std::vector<TBoxEdges> taken = AngleGlyphBoxes();
    const int full = in_.style.textFont.pixelSize();
    constexpr int smallest = SmallestWheelText;
    for (int n = 1; n <= 12; ++n)
      for (int k = 0; k < 2; ++k) {
        placed.text[n - 1][k] = k == 0 ? DegreeText(in_.cuspTexts[n - 1][0]) : MinutesText(in_.cuspTexts[n - 1][1]);
        // Every size tries the same rays, turned away from the cusp on the side the text stands.
        const double lon = k == 0 ? w_.HouseDegLongitude(n) : w_.HouseMinLongitude(n);
        const double away = LongitudeOffset(lon, w_.HousePos(n)) < 0 || (k == 0 && lon == w_.HousePos(n)) ? -1.0 : 1.0;
        std::array<TPXUniWheel::TRay, kCuspSteps + 1> rays;
        for (int step = 0; step <= kCuspSteps; ++step) rays[step] = w_.RayAt(lon + away * 0.25 * step);
        for (int size = full;; --size) {
          QFont &font = placed.font[n - 1][k];
          font = in_.style.textFont;
          font.setPixelSize(size);
          const bool last = size <= std::min(smallest, full);
          if (PlaceCuspText(n, k, placed, taken, rays, last) || last) break;
        }
      }
  }

  // The boxes the cusp texts keep off: the inner angles' glyphs as drawn.
  std::vector<TBoxEdges> AngleGlyphBoxes() {
    std::vector<TBoxEdges> boxes;
    for (int i = 0; i < 2; ++i) {
      const QSize cell = texts_.CellSize(angleFont_, GlyphText(i == 0 ? GlyphCode::Ascendant : GlyphCode::Midheaven));
      QRect r = texts_.InkRect(angleFont_, GlyphText(i == 0 ? GlyphCode::Ascendant : GlyphCode::Midheaven));
      // The view's control is opaque over its cell.
      if (!in_.style.paintsGlyphs) r |= QRect(QPoint(0, 0), cell);
      if (!r.isNull()) boxes.push_back(TWheelLayouter::EdgesOf(r.translated(angleCells_[i])));
    }
    return boxes;
  }

  // Cusp n's degree (k 0) or minutes text (k 1) in its font at the first clear place found, or at
  // its anchor; false when nothing was clear. The box is taken where it stays: when clear or last.
  static constexpr int kCuspSteps = 60;  // quarter degrees
  bool PlaceCuspText(int n, int k, TCuspTexts &placed, std::vector<TBoxEdges> &taken,
                     const std::array<TPXUniWheel::TRay, kCuspSteps + 1> &rays, bool last) {
    const TPXUniWheel &w = w_;
    const int t = in_.style.textOffset;
    const double half = w.CanvasWidth() / 2;
    const double R = w.HCuspRadius() * half;
    // The room between the third circle and the bound ring or the zodiac ring.
    const double inner = w.Circle3Radius() * half, outer = (w.BoundRadius() > 0 ? w.BoundRadius() : w.Circle2Radius()) * half;
    const int band = static_cast<int>(std::ceil(outer - inner));
    QSize cell;
    const QRect ink = texts_.InkRect(placed.font[n - 1][k], placed.text[n - 1][k], cell);
    // The view writes on an opaque cell, which covers what it meets.
    const QRect drawn = in_.style.paintsGlyphs ? ink : QRect(QPoint(0, 0), cell) | ink;
    // A pixel of room about it keeps its ink off the boxes taken, which are kept without.
    const TBoxEdges e = TWheelLayouter::EdgesOf(drawn.adjusted(-1, -1, 1, 1));
    const double lon = k == 0 ? w.HouseDegLongitude(n) : w.HouseMinLongitude(n);
    auto clear = [&](const QPoint &at) {
      if (!drawn.isEmpty()) {
        const TBoxEdges b{e.left + at.x(), e.right + at.x(), e.top + at.y(), e.bottom + at.y()};
        for (const TBoxEdges &f : taken)
          if (Meet(b, f)) return false;
      }
      if (TouchesFrame(ink.translated(at))) return false;
      // The view's opaque cell may come up to a line, not over it.
      return in_.style.paintsGlyphs || !TouchesFrame(QRect(QPoint(0, 0), cell).adjusted(1, 1, -1, -1).translated(at));
    };
    // The text's cell from its anchor, and from the nearest radii first.
    QPoint best;
    w.PolarXY(lon, w.HCuspRadius(), best.rx(), best.ry());
    best -= QPoint(t, t);
    bool found = clear(best);
    // The ink's centre on the ray, where the texts stand off their anchors.
    const double cx = (drawn.left() + drawn.right()) / 2.0, cy = (drawn.top() + drawn.bottom()) / 2.0;
    // On a ray where the text reaches across more than the room between the circles, less their
    // pens and a pixel each, no radius is clear: the rounding moves it by a pixel at most.
    const double pen = HalfPen();
    const double room = (w.BoundRadius() > 0 ? boundCircle_ : circle2_).radius - circle3_.radius - 2 * (pen + 2.0) + 2.0;
    for (int step = 0; step <= kCuspSteps && !found; ++step) {
      const TPXUniWheel::TRay &ray = rays[step];
      const QRect probe = ink.translated(w.CenterX() + Round(ray.Cos * R - cx), w.CenterY() + Round(ray.Sin * R - cy));
      const TDistance nearest = NearestOf(probe, w.CenterX(), w.CenterY());
      const TDistance farthest = FarthestOf(probe, w.CenterX(), w.CenterY());
      if (!ink.isEmpty() && std::sqrt(farthest.squared) - std::sqrt(nearest.squared) > room) continue;
      for (int m = 0; m <= 2 * band && !found; ++m) {
        // Outward first: the rings' glyphs reach up to the third circle.
        const double r = R + (m % 2 ? (m + 1) / 2 : -m / 2);
        if (r <= inner || r >= outer) continue;
        const QPoint at(w.CenterX() + Round(ray.Cos * r - cx), w.CenterY() + Round(ray.Sin * r - cy));
        if (clear(at)) {
          best = at;
          found = true;
        }
      }
    }
    placed.at[n - 1][k] = best;
    if ((found || last) && !drawn.isEmpty()) taken.push_back(TWheelLayouter::EdgesOf(drawn.translated(best)));
    return found;
  }

  // The cusp texts and the angles' glyphs, which stand where the cusps put them.
  std::vector<QRect> FixedBoxes() {
    const TPXUniWheel &w = w_;
    std::vector<QRect> boxes;
    for (int n = 0; n < 12; ++n)
      for (int k = 0; k < 2; ++k) {
        const QString &s = cusps_->text[n][k];
        // The image writes them on a clear brush: only their ink stands in the way.
        const QFont &font = cusps_->font[n][k];
        boxes.push_back((in_.style.paintsGlyphs ? texts_.InkRect(font, s) : Extent(font, s)).translated(cusps_->at[n][k]));
      }
    if (in_.style.paintsGlyphs) {
      const QFont &angle = angleFont_;
      boxes.push_back(texts_.InkRect(angle, GlyphText(GlyphCode::Ascendant)).translated(angles_[0]));
      boxes.push_back(texts_.InkRect(angle, GlyphText(GlyphCode::Midheaven)).translated(angles_[1]));
      return boxes;
    }
    const QFont angle = GlyphCanvasFont(in_.angleGlyphSize);
    const QRect asc = Extent(angle, GlyphText(GlyphCode::Ascendant));
    const QRect mc = Extent(angle, GlyphText(GlyphCode::Midheaven));
    QPoint a, c;
    w.PolarXY(w.AscPos(), w.InnerRadius(wpAsc, wfGlyph), a.rx(), a.ry());
    w.PolarXY(w.MCPos(), w.InnerRadius(wpMC, wfGlyph), c.rx(), c.ry());
    boxes.emplace_back(a.x() - asc.width() / 2, a.y() - asc.height() / 2, asc.width(), asc.height());
    boxes.emplace_back(c.x() - mc.width() / 2, c.y() - mc.height() / 2, mc.width(), mc.height());
    return boxes;
  }

  // The ring a ring's blocks stand in, in pixels from the centre: its outer and inner circle.
  // The radii are the wheel's, in pixels from its centre, where the parts start; the circles are
  // the ones drawn, widened by their pen and a pixel, which a part's ink must stay clear of.
  struct TBand {
    double outer, inner;
    TCircle outerCircle, innerCircle;
    // Whether a box (with its pixel of room) stays inside the outer circle, or outside the inner.
    bool Inside(const QRect &box) const {
      return FarthestOf(box, outerCircle.cx, outerCircle.cy).AtMost(outerCircle.radius);
    }
    bool Outside(const QRect &box) const {
      return NearestOf(box, innerCircle.cx, innerCircle.cy).AtLeast(innerCircle.radius);
    }
  };
  TBand BandOf(bool outer) const {
    const double half = w_.CanvasWidth() / 2;
    const bool bi = in_.rings[1].laid;
    const double pen = HalfPen();
    auto drawn = [&](double r, double away) {
      TCircle c = DrawnCircle(r);
      c.radius += away * (pen + 1.5);
      return c;
    };
    const double from = outer ? w_.Circle3Radius() : bi ? w_.DividerCircleRadius() : w_.Circle3Radius();
    const double to = outer ? w_.DividerCircleRadius() : w_.Circle4Radius();
    return {from * half, to * half, drawn(from, -1), drawn(to, 1)};
  }

  // A block on a ray: each part, from the outermost in, at its own radius, or moved in a pixel at
  // a time as far as it must to keep clear of the ring's outer circle and of the parts above it.
  // The texts stand beside their anchors, not centred on them, so how far depends on the ray.
  static constexpr size_t kMostParts = 5;  // glyph, degree, sign, minutes, retrograde mark
  struct TStack {
    std::array<TBoxEdges, kMostParts> box{};
    size_t count = 0;
    QPoint at[kMostParts];
    bool fits = true;  // every part inside the ring and clear of the others
    std::span<const TBoxEdges> Edges() const { return {box.data(), count}; }
  };
  TStack StackOn(const TBlock &block, const TPXUniWheel::TRay &ray, const TBand &band) const {
    const double half = w_.CanvasWidth() / 2;
    const int cx = w_.CenterX(), cy = w_.CenterY();
    TStack st;
    std::array<int, kMostParts> order{};
    size_t n = 0;
    for (size_t i = 0; i < block.size() && n < kMostParts; ++i)
      if (!IsNull(block[i])) order[n++] = int(i);
    std::stable_sort(order.begin(), order.begin() + n, [&](int a, int b) { return block[a].radius > block[b].radius; });
    std::array<double, kMostParts> r{};
    std::array<TBoxEdges, kMostParts> &edges = st.box;
    st.count = n;
    auto place = [&](size_t k) {
      const TBlockBox &b = block[order[k]];
      const int x = cx + Round(ray.Cos * r[k]), y = cy + Round(ray.Sin * r[k]);
      edges[k] = TWheelLayouter::EdgesOf(QRect(x + b.dx - 1, y + b.dy - 1, b.width + 2, b.height + 2));
    };
    auto box = [&](size_t k) { return QRect(QPoint(edges[k].left, edges[k].top), QPoint(edges[k].right, edges[k].bottom)); };
    auto meets = [&](size_t k, size_t from, size_t to) {
      for (size_t j = from; j < to; ++j)
        if (j != k && Meet(edges[k], edges[j])) return true;
      return false;
    };
    // Down from the outer circle, each part below the ones above it ...
    for (size_t k = 0; k < n; ++k) {
      r[k] = std::min(block[order[k]].radius * half, k ? r[k - 1] : block[order[k]].radius * half);
      for (place(k); r[k] > band.inner; place(k)) {
        if (band.Inside(box(k)) && !meets(k, 0, k)) break;
        r[k] -= 1.0;
      }
    }
    // ... then up from the inner circle, where the lowest parts reach it.
    for (size_t k = n; k-- > 0;) {
      for (; r[k] < band.outer; place(k)) {
        if (band.Outside(box(k)) && !meets(k, k + 1, n)) break;
        r[k] += 1.0;
      }
    }
    for (size_t k = 0; k < n && st.fits; ++k)
      st.fits = band.Inside(box(k)) && band.Outside(box(k)) &&
                !meets(k, k + 1, n);
    for (size_t k = 0; k < n; ++k) st.at[block[order[k]].family] = QPoint(cx + Round(ray.Cos * r[k]), cy + Round(ray.Sin * r[k]));
    return st;
  }

  // Whether none of the block's boxes on this ray meets a fixed box, nor, when asked, a line.
  bool BlockClearOn(const TBlock &block, std::span<const TBoxEdges> fixed, bool lines, const TPXUniWheel::TRay &ray,
                    const TBand &band) const {
    const TStack st = StackOn(block, ray, band);
    for (const TBoxEdges &e : st.Edges()) {
      for (const TBoxEdges &f : fixed)
        if (Meet(e, f)) return false;
      if (lines)
        for (const TWheelLine &l : lines_)
          if (TouchesLine(QRect(QPoint(e.left, e.top), QPoint(e.right, e.bottom)), l)) return false;
    }
    return true;
  }

  // How far (less than most) a block at lon must move on, a quarter degree at a time, to keep
  // clear of the fixed boxes (and the lines); none when no such move is clear.
  double BlockClearance(const TBlock &block, std::span<const TBoxEdges> fixed, bool lines, double lon, double most,
                        double none, const TBand &band) const {
    constexpr double step = 0.25;
    // k * step is exactly the sum of k steps.
    for (int k = 0; k * step < most; ++k)
      if (BlockClearOn(block, fixed, lines, w_.RayAt(lon + k * step), band)) return k * step;
    return none;
  }

  // A block placed at a longitude, with the edges of its boxes there.
  struct TStanding {
    double lon;
    const TBlock *block;
    std::vector<TBoxEdges> edges;
  };
  // The least spacing after a, a quarter degree at a time, that keeps block b clear of a's block.
  // Only a spacing beyond within moves b: when b is clear of a at the last step within it (where
  // b stands now), that step is given in place of the least one.
  double Spacing(const TStanding &a, const TBlock &b, double within, const TBand &band) const {
    constexpr double step = 0.25, most = 90.0;
    if (shortcuts_ && within >= most) return most;
    if (shortcuts_ && within >= 0) {
      const double k = std::floor(within / step);
      if (BlockClearOn(b, a.edges, false, w_.RayAt(a.lon + k * step), band)) return k * step;
    }
    return BlockClearance(b, a.edges, false, a.lon, most, most, band);
  }

  TStanding Stand(const TBlock &block, double lon, const TBand &band) const {
    const TStack st = StackOn(block, w_.RayAt(lon), band);
    return {lon, &block, {st.Edges().begin(), st.Edges().end()}};
  }

  // One ring's points into its separator and spread, each block keeping clear of the blocks placed
  // before it, of the lines across the rings, and of the fixed boxes where it stands among them;
  // then where each part of each block goes.
  // The blocks of a ring's shown points, by wheel point, in the ring's text font.
  std::vector<TBlock> RingBlocks(const TLayoutRing &ring, bool outer) {
    std::vector<TBlock> blocks(ViewPointCount);
    for (int i = 0; i < WheelBodyCount; ++i)
      if (ring.points[i].shown) blocks[i] = BlockBoxes(static_cast<TWheelPoint>(i), outer);
    if (outer)
      for (TWheelPoint p : {wpAsc, wpMC})
        if (ring.points[p].shown) blocks[p] = BlockBoxes(p, true);
    return blocks;
  }

  static double SpreadLongitude(const TPXGlyphSeparation &s, TWheelPoint p) {
    return p == wpAsc ? s.AscGlyPos() : p == wpMC ? s.MCGlyPos() : s.GlyPos(SeparatorPoint(p));
  }

  // Whether the spread blocks fit their ring and keep clear of each other, of the lines and of the
  // fixed boxes: a block may be too long for its ring where it points, the spreading gives up
  // where nothing near is clear, and a ring too full to go round once closes on its first blocks.
  bool Clear(const TPXGlyphSeparation &s, const std::vector<TBlock> &blocks, std::span<const TBoxEdges> fixed,
             const TBand &band) const {
    std::vector<std::vector<TBoxEdges>> standing(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i].empty()) continue;
      const TPXUniWheel::TRay ray = w_.RayAt(SpreadLongitude(s, static_cast<TWheelPoint>(i)));
      if (!BlockClearOn(blocks[i], fixed, true, ray, band)) return false;
      const TStack st = StackOn(blocks[i], ray, band);
      if (!st.fits) return false;
      standing[i].assign(st.Edges().begin(), st.Edges().end());
      for (size_t j = 0; j < i; ++j)
        for (const TBoxEdges &a : standing[i])
          for (const TBoxEdges &b : standing[j])
            if (Meet(a, b)) return false;
    }
    return true;
  }

  // One ring's points into its separator and spread, each block keeping clear of the blocks placed
  // before it, of the lines across the rings, and of the fixed boxes where it stands among them;
  // then where each part of each block goes. The texts keep their size where the spread blocks fit
  // and keep clear; where not, they are set smaller, down to what still reads.
  void Spread(TWheelPlaces &out, bool outer) {
    TPXGlyphSeparation &s = out.rings[outer ? 1 : 0];
    const TLayoutRing &ring = in_.rings[outer ? 1 : 0];
    const TBand band = BandOf(outer);
    std::vector<TBoxEdges> fixed;
    if (ring.amongFixed)
      for (const QRect &r : FixedBoxes())
        if (!r.isNull()) fixed.push_back(TWheelLayouter::EdgesOf(r));
    // The points that take part in no spreading keep what the separator held.
    const TPXGlyphSeparation handed = s;
    std::vector<TBlock> blocks;
    blockFont_ = in_.style.textFont;
    const int size = blockFont_.pixelSize() > 0 ? blockFont_.pixelSize() : PointsToPixels(blockFont_.pointSize());
    const int least = std::max(7, size * 6 / 10);
    // The texts first, then the glyphs with them, down to what still reads; then, for the rings
    // whose crowd the forward spreading still carries round onto its first blocks, on down to
    // the few pixels the cusp texts also go to, since a text set small still beats one on another.
    constexpr int lastPx = SmallestWheelText, lastScale = 40;
    for (int px = size, scale = 100;;) {
      blockFont_.setPixelSize(px);
      glyphScale_ = scale;
      blocks = RingBlocks(ring, outer);
      s = handed;
      SpreadBlocks(s, ring, blocks, fixed, band);
      if (Clear(s, blocks, fixed, band)) break;
      if (px > least) --px;
      else if (scale > 60) scale -= 10;
      else if (px > lastPx) --px;
      else if (scale > lastScale) scale -= 10;
      else break;
    }
    out.blockFonts[outer ? 1 : 0] = blockFont_;
    out.glyphScales[outer ? 1 : 0] = glyphScale_;
    for (int i = 0; i < ViewPointCount; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      if (!outer && i >= WheelBodyCount) continue;
      const TPXUniWheel::TRay ray = w_.RayAt(SpreadLongitude(s, p));
      QPoint *at = out.blocks[outer ? 1 : 0][i];
      if (blocks[i].empty()) {
        // A hidden point's controls still go where the wheel puts them.
        for (int f = wfGlyph; f <= wfRetrograde; ++f) {
          const auto family = static_cast<TWheelFamily>(f);
          w_.RayXY(ray, outer ? w_.OuterRadius(family) : w_.InnerRadius(p, family), at[f].rx(), at[f].ry());
        }
        continue;
      }
      const TStack st = StackOn(blocks[i], ray, band);
      std::copy(std::begin(st.at), std::end(st.at), at);
    }
  }

  void SpreadBlocks(TPXGlyphSeparation &s, const TLayoutRing &ring, const std::vector<TBlock> &blocks,
                    std::span<const TBoxEdges> fixed, const TBand &band) {
    s.SetGlyphSeparation(ring.separation);
    // The inner angles take part in no spreading: their glyphs stand at the true angles.
    s.SetAscVisible(ring.points[wpAsc].spread);
    s.SetMcVisible(ring.points[wpMC].spread);
    for (int i = 0; i < WheelBodyCount; ++i) s.SetVisible(SeparatorPoint(static_cast<TWheelPoint>(i)), ring.points[i].spread);
    s.SetAscPos(ring.points[wpAsc].position);
    s.SetMCPos(ring.points[wpMC].position);
    for (int i = 0; i < WheelBodyCount; ++i)
      s.SetPosition(SeparatorPoint(static_cast<TWheelPoint>(i)), ring.points[i].position);
    auto blockOf = [](TGlyphPoint g) { return g == gpAsc ? int(wpAsc) : g == gpMC ? int(wpMC) : int(g) - int(gpSun); };
    // The blocks are placed one after another: a block's inner texts, at smaller radii, reach on
    // past the next block, so a new block keeps clear of the last few placed, not of the last alone.
    std::vector<TStanding> placed;
    s.SetSpacing([&](TGlyphPoint before, TGlyphPoint after, double lon) {
      const int a = blockOf(before), b = blockOf(after);
      if (a < 0 || b < 0 || a >= ViewPointCount || b >= ViewPointCount) return 0.0;
      placed.push_back(Stand(blocks[a], lon, band));
      const double room = s.SpacingRoom();
      double spacing = Spacing(placed.back(), blocks[b], room, band);
      constexpr size_t reach = 4;
      for (size_t i = placed.size() >= reach ? placed.size() - reach : 0; i + 1 < placed.size(); ++i) {
        const TStanding &z = placed[i];
        const double behind = std::fmod(lon - z.lon + 720.0, 360.0);
        // A margin for the subtraction's rounding keeps a term given within the room below it.
        spacing = std::max(spacing, Spacing(z, blocks[b], room + behind - 1e-6, band) - behind);
      }
      return spacing;
    });
    s.SetClearance([&](TGlyphPoint point, double lon) {
      const int a = blockOf(point);
      if (a < 0 || a >= ViewPointCount) return 0.0;
      // Where nothing near is clear the point keeps its place.
      return BlockClearance(blocks[a], fixed, true, lon, 60.0, 0.0, band);
    });
    s.Separate();
    s.SetSpacing(nullptr);
    s.SetClearance(nullptr);
  }
};

}  // namespace

QString FitInCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle) {
  const QFontMetrics fm(font);
  // Two pixels of room inside the circle's pixels.
  const TDrawnCircle c = CircleDrawnIn(circle);
  const double r = c.radius - 2.0;
  const double dy = std::max(std::abs(y - c.cy), std::abs(y + fm.height() - 1 - c.cy));
  return CutTo(text, fm, dy < r ? c.cx + std::sqrt(r * r - dy * dy) - x : 0.0);
}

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

TImageGlyph ImageGlyph(const TChartImageMetrics &m, bool angle, int scale, TTextMeasures &texts) {
  const int size = angle ? m.AngleGlyphFontSize : m.PlanetGlyphFontSize;
  if (scale >= 100)
    return {GlyphCanvasFont(size), angle ? m.AngleHalfWidth : m.PlanetHalfWidth,
            angle ? m.AngleHalfHeight : m.PlanetHalfHeight};
  // The samples the metrics measure: the Sun's glyph, and the Ascendant's for the angles.
  TImageGlyph g{GlyphCanvasFont(GlyphScaled(size, scale)), 0, 0};
  const char32_t sample = GlyphChar(angle ? GlyphCode::Ascendant : GlyphCode::Sun);
  const QSize cell = texts.CellSize(g.font, QString::fromUcs4(&sample, 1));
  g.halfWidth = cell.width() / 2;
  g.halfHeight = cell.height() / 2;
  return g;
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

std::array<double, 20> WheelRadii(const TPXUniWheel &w) {
  return {
#define PXWHEEL_READ(name) w.name(),
      PXWHEEL_CHECKED_RADII(PXWHEEL_READ) PXWHEEL_FREE_RADII(PXWHEEL_READ)
#undef PXWHEEL_READ
  };
}

void SetUpWheel(TPXUniWheel &w, const TWheelLayoutInput &in) {
  int i = 0;
#define PXWHEEL_WRITE(name) w.Set##name(in.radii[i++]);
  PXWHEEL_CHECKED_RADII(PXWHEEL_WRITE)
  PXWHEEL_FREE_RADII(PXWHEEL_WRITE)
#undef PXWHEEL_WRITE
  w.SetCanvasWidth(in.canvasWidth);
  w.CalcCenter();
  w.SetAscPos(in.asc);
  w.SetMCPos(in.mc);
  for (int n = 1; n <= 12; ++n) w.SetHousePos(n, in.cusps[n - 1]);
  w.SetGlyphSeparation(in.cuspSeparation);
}

// A rectangle of negative width or height is turned round as QRect::intersects turns it.
TBoxEdges TWheelLayouter::EdgesOf(const QRect &r) {
  TBoxEdges e{r.left(), r.right(), r.top(), r.bottom()};
  if (e.right < e.left - 1) e = {r.right() + 1, r.left() - 1, e.top, e.bottom};
  if (e.bottom < e.top - 1) e = {e.left, e.right, r.bottom() + 1, r.top() - 1};
  return e;
}

const TWheelPlaces &TWheelLayouter::Layout(const TWheelLayoutInput &in, const TPXGlyphSeparation (&separators)[2],
                                           TTextMeasures &texts) {
  if (last_ && *last_ == in) return places_;
  last_.reset();
  places_.rings[0] = separators[0];
  places_.rings[1] = separators[1];
  TLayoutRun(in, texts, shortcuts_).Run(places_);
  last_ = in;
  ++worked_;
  return places_;
}
