#include "display/CuspTextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/GlyphCodes.h"
#include "platform/Rounding.h"

namespace {
QString AngleGlyphText(int i) { return GlyphOf(i == 0 ? GlyphCode::Ascendant : GlyphCode::Midheaven); }
}  // namespace

// The glyph's ink centred on the point of its ray nearest its anchor where it keeps off the rings,
// the third circle and the lines; nothing where no point between the circles is clear.
std::optional<QPoint> TCuspTextLayout::FindAngleGlyphAt(TWheelPoint p, const QFont &font) {
  const TPXUniWheel &w = rings_.Wheel();
  const QRect ink = texts_.InkRect(font, AngleGlyphText(p == wpAsc ? 0 : 1));
  const TPXUniWheel::TRay ray = w.RayAt(p == wpAsc ? w.AscPos() : w.MCPos());
  const double half = rings_.Half();
  const double r = w.InnerRadius(p, wfGlyph) * half;
  const double cx = (ink.left() + ink.right()) / 2.0, cy = (ink.top() + ink.bottom()) / 2.0;
  const double inner = w.Circle3Radius() * half, outer = (w.BoundRadius() > 0 ? w.BoundRadius() : w.Circle2Radius()) * half;
  const int band = static_cast<int>(std::ceil(outer - inner));
  for (int k = 0; k <= 2 * band; ++k) {
    // Nearest first: 0, -1, +1, -2, ..., between the third circle and the ring outside it.
    const int d = k % 2 == 0 ? k / 2 : -(k + 1) / 2;
    if (r + d <= inner || r + d >= outer) continue;
    const QPoint at(w.CenterX() + Round(ray.Cos * (r + d) - cx), w.CenterY() + Round(ray.Sin * (r + d) - cy));
    if (!rings_.TouchesFrame(ink.translated(at))) return at;
  }
  return std::nullopt;
}

// The image writes a glyph's cell from its top left; the view centres its control on the anchor.
TAngleGlyphFit TCuspTextLayout::AngleGlyphs() {
  const TPXUniWheel &w = rings_.Wheel();
  const bool image = in_.style.paintsGlyphs;
  // As small as still reads, where the room between the circles asks for it.
  const int wanted = std::max(image ? in_.metrics.AngleGlyphFontSize : in_.angleGlyphSize, SmallestWheelText);
  const int smallest = in_.legibleInk > 0
                           ? std::max(SmallestWheelText, LegibleGlyphPoints(in_.legibleInk, wanted, texts_))
                           : SmallestWheelText;
  const int largest = std::max(wanted, smallest);
  TAngleGlyphFit fit;
  for (int size = largest; size >= smallest; --size) {
    fit.font = GlyphCanvasFont(size);
    fit.size = size;
    const std::optional<QPoint> found[2] = {FindAngleGlyphAt(wpAsc, fit.font), FindAngleGlyphAt(wpMC, fit.font)};
    if ((found[0] && found[1]) || size == smallest) {
      const TWheelPoint points[2] = {wpAsc, wpMC};
      for (int i = 0; i < 2; ++i) {
        const QSize cell = texts_.CellSize(fit.font, AngleGlyphText(i));
        const QPoint anchor(w.InnerLeft(points[i], wfGlyph), w.InnerTop(points[i], wfGlyph));
        fit.cells[i] = found[i].value_or(anchor - QPoint(cell.width() / 2, cell.height() / 2));
        fit.given[i] = image ? fit.cells[i] : fit.cells[i] + QPoint(cell.width() / 2, cell.height() / 2);
      }
      break;
    }
  }
  return fit;
}

// Each sign centred in the room the ticks leave, or failing that at the pixel of the ring nearest
// it that is clear.
TSignGlyphs TCuspTextLayout::SignGlyphs() {
  const TPXUniWheel &w = rings_.Wheel();
  const bool image = in_.style.paintsGlyphs;
  const double half = rings_.Half();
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
  const int wanted = std::max(image ? in_.metrics.SignGlyphFontSize : in_.signGlyphSize, 6);
  const int smallest = in_.legibleInk > 0 ? std::max(6, LegibleGlyphPoints(in_.legibleInk, wanted, texts_)) : 6;
  const int largest = std::max(wanted, smallest);
  for (int size = largest; size >= smallest; --size) {
    fit.font = GlyphCanvasFont(size);
    fit.size = size;
    bool all = true;
    for (int s = 0; s < 12; ++s) {
      QSize cell;
      const QRect ink = texts_.InkRect(fit.font, GlyphOf(SignCode(s + 1, in_.euroCapricorn)), cell);
      const TPXUniWheel::TRay &ray = rings_.DegreeRay(30 * s + 15);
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
      if (!image && !rings_.TouchesRings(ink.translated(fit.at[s] - centre))) continue;
      const auto clear = std::find_if(radii.begin(), radii.end(),
                                      [&](double r) { return !rings_.TouchesRings(ink.translated(at(r))); });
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

// A text that finds no place is set smaller, down to what still reads, and at that size takes the
// least move off the other texts where nothing is clear of the rings.
TCuspTexts TCuspTextLayout::CuspTexts(const TAngleGlyphFit &angles) {
  const TPXUniWheel &w = rings_.Wheel();
  TCuspTexts placed;
  std::vector<TTaken> taken = AngleGlyphBoxes(angles);
  const int full = in_.style.textFont.pixelSize();
  const int smallest =
      in_.legibleInk > 0 ? LegiblePixels(in_.style.textFont, in_.legibleInk, texts_) : SmallestWheelText;
  // One font a size for every text: the measures find a copy of a font they hold at once, where
  // a font made again is compared by its whole description.
  std::vector<std::pair<int, QFont>> sized;
  auto fontOf = [&](int size) -> const QFont & {
    for (const auto &[s, f] : sized)
      if (s == size) return f;
    QFont font = in_.style.textFont;
    font.setPixelSize(size);
    return sized.emplace_back(size, std::move(font)).second;
  };
  for (int n = 1; n <= 12; ++n)
    for (int k = 0; k < 2; ++k) {
      placed.text[n - 1][k] = k == 0 ? in_.style.Degrees(in_.cuspTexts[n - 1][0]) : in_.style.Minutes(in_.cuspTexts[n - 1][1]);
      // Every size tries the same rays, turned away from the cusp on the side the text stands.
      const double lon = k == 0 ? w.HouseDegLongitude(n) : w.HouseMinLongitude(n);
      const double away = LongitudeOffset(lon, w.HousePos(n)) < 0 || (k == 0 && lon == w.HousePos(n)) ? -1.0 : 1.0;
      TCuspRays rays;
      for (int step = 0; step <= kCuspSteps; ++step) rays[step] = w.RayAt(lon + away * 0.25 * step);
      for (int size = full;; --size) {
        placed.font[n - 1][k] = fontOf(size);
        const bool last = size <= std::min(smallest, full);
        if (PlaceCuspText(n, k, placed, taken, rays, last) || last) break;
      }
    }
  return placed;
}

// The boxes the cusp texts keep off: the inner angles' glyphs as drawn.
std::vector<TCuspTextLayout::TTaken> TCuspTextLayout::AngleGlyphBoxes(const TAngleGlyphFit &angles) {
  std::vector<TTaken> boxes;
  for (int i = 0; i < 2; ++i) {
    const QSize cell = texts_.CellSize(angles.font, AngleGlyphText(i));
    QRect r = texts_.InkRect(angles.font, AngleGlyphText(i));
    // The view's control is opaque over its cell.
    if (!in_.style.paintsGlyphs) r |= QRect(QPoint(0, 0), cell);
    if (!r.isNull()) boxes.push_back({EdgesOf(r.translated(angles.cells[i])), false});
  }
  return boxes;
}

TCuspTextLayout::TCuspRoom TCuspTextLayout::RoomOf(const TWheelRings &rings, const TWheelLayoutInput &in, bool deep) {
  const TPXUniWheel &w = rings.Wheel();
  const double half = rings.Half();
  TCuspRoom c{};
  c.R = w.HCuspRadius() * half;
  // The room between the third circle and the bound ring or the zodiac ring; the deep room down
  // to the circle inside the ring next inward, the bi-wheel's divider or the uni-wheel's fourth.
  const bool bi = in.rings[1].laid;
  const double inner = deep ? (bi ? w.DividerCircleRadius() : w.Circle4Radius()) : w.Circle3Radius();
  // The view fills the third circle white after it writes the cusp texts: only the image's texts
  // stand inside it.
  c.open = !deep || (in.style.paintsGlyphs && in.rings[bi ? 1 : 0].amongFixed);
  c.inner = inner * half;
  c.outer = (w.BoundRadius() > 0 ? w.BoundRadius() : w.Circle2Radius()) * half;
  // On a ray where the text reaches across more than the room between the circles, less their
  // pens and a pixel each, no radius is clear: the rounding moves it by a pixel at most.
  const double innerDrawn = deep ? rings.DrawnCircle(inner).radius : rings.Circle3().radius;
  c.across = rings.RoomCircle().radius - innerDrawn - 2 * (rings.HalfPen() + 2.0) + 2.0;
  // The radii as far as the band reaches; the rings' glyphs reach up to the third circle. The
  // radii inside the room run on without a gap either way, the same on every ray.
  const int band = static_cast<int>(std::ceil(c.outer - c.inner));
  auto within = [&](int d) { return c.R + d > c.inner && c.R + d < c.outer; };
  c.outFrom = 0, c.outTo = band;
  while (c.outFrom <= c.outTo && !within(c.outFrom)) ++c.outFrom;
  while (c.outTo >= c.outFrom && !within(c.outTo)) --c.outTo;
  c.inFrom = 1, c.inTo = band;
  while (c.inFrom <= c.inTo && !within(-c.inFrom)) ++c.inFrom;
  while (c.inTo >= c.inFrom && !within(-c.inTo)) --c.inTo;
  return c;
}

// One cusp text's search for a place: its shapes, the region every place it tries lies in, and
// what stands in the way there (the boxes taken and the frame).
class TCuspTextLayout::TCuspSearch {
public:
  // framed: the rings and the lines stand in the way too; deep: in the deep room.
  TCuspSearch(const TCuspTextLayout &layout, const QFont &font, const QString &text, const QPoint &anchor,
              const TCuspRays &rays, const std::vector<TTaken> &taken, bool framed = true, bool deep = false)
      : w_(layout.rings_.Wheel()), c_(deep ? layout.deepRoom_ : layout.room_),
        paintsGlyphs_(layout.in_.style.paintsGlyphs), framed_(framed) {
    QSize cell;
    const QRect centred = layout.texts_.InkRect(font, text, cell);
    // What it keeps off the lines and the texts is all it shows: a minutes mark too faint for the
    // ink's box in a small size merges with a circle it touches.
    ink_ = layout.texts_.SeenInkRect(font, text);
    // The view writes on an opaque cell, which covers what it meets.
    drawn_ = paintsGlyphs_ ? ink_ : QRect(QPoint(0, 0), cell) | ink_;
    // The view's opaque cell may come up to a line, not over it.
    inside_ = QRect(QPoint(0, 0), cell).adjusted(1, 1, -1, -1);
    // Room about it keeps its ink off the boxes taken, which are kept without: a pixel above and
    // below, and beside it the gap that keeps two numbers apart, or a pixel beside a glyph.
    const int gap = TextGap(font);
    e_[1] = EdgesOf(drawn_.adjusted(-gap, -1, gap, 1));
    e_[0] = EdgesOf(drawn_.adjusted(-1, -1, 1, 1));
    // The ink's centre on the ray, where the texts stand off their anchors.
    const QRect middle = paintsGlyphs_ ? centred : QRect(QPoint(0, 0), cell) | centred;
    cx_ = (middle.left() + middle.right()) / 2.0, cy_ = (middle.top() + middle.bottom()) / 2.0;
    const QRect region = Region(anchor, rays);
    const QRect shape = paintsGlyphs_ ? ink_ : ink_ | inside_;
    frame_.emplace(layout.rings_, QRect(QPoint(shape.left() + region.left(), shape.top() + region.top()),
                                        QPoint(shape.right() + region.right(), shape.bottom() + region.bottom())));
    if (!drawn_.isEmpty()) {
      const TBoxEdges &e = e_[1];
      const TBoxEdges reach{e.left + region.left(), e.right + region.right(), e.top + region.top(),
                            e.bottom + region.bottom()};
      for (const TTaken &f : taken)
        if (Meet(reach, f.box)) others_.push_back(f);
    }
  }

  const QRect &Drawn() const { return drawn_; }

  bool Clear(const QPoint &at) const {
    if (!drawn_.isEmpty())
      for (const TTaken &f : others_)
        if (Meet(Moved(e_[f.text], at), f.box)) return false;
    if (!framed_) return true;
    if (frame_->Touches(ink_.translated(at))) return false;
    return paintsGlyphs_ || !frame_->Touches(inside_.translated(at));
  }

  // The place on the ray nearest the anchors' radius that is clear, outward first: R, R + 1,
  // R - 1, R + 2, ...; none where the ink reaches across more than the room or nothing is clear.
  std::optional<QPoint> AlongRay(const TPXUniWheel::TRay &ray) const {
    const double R = c_.R;
    const QRect probe = ink_.translated(w_.CenterX() + Round(ray.Cos * R - cx_), w_.CenterY() + Round(ray.Sin * R - cy_));
    const TDistance nearest = NearestOf(probe, w_.CenterX(), w_.CenterY());
    const TDistance farthest = FarthestOf(probe, w_.CenterX(), w_.CenterY());
    if (framed_ && !ink_.isEmpty() && std::sqrt(farthest.squared) - std::sqrt(nearest.squared) > c_.across)
      return std::nullopt;
    const std::optional<int> up = Search(ray, c_.outFrom, 1, c_.outTo - c_.outFrom + 1);
    // R + d outward comes 2d - 1 th (R itself first), R - d inward 2d th: inward only a place
    // nearer than the one found outward comes before it.
    const int downTo = up ? std::min(c_.inTo, *up - 1) : c_.inTo;
    const std::optional<int> down = Search(ray, -c_.inFrom, -1, downTo - c_.inFrom + 1);
    if (!up && !down) return std::nullopt;
    return OnRay(ray, R + (down ? *down : *up));
  }

private:
  QPoint OnRay(const TPXUniWheel::TRay &ray, double r) const {
    return QPoint(w_.CenterX() + Round(ray.Cos * r - cx_), w_.CenterY() + Round(ray.Sin * r - cy_));
  }

  // Every box the search asks about lies inside one region: along a ray the places move one way in
  // each coordinate, so the ends of the radii bound a ray's places, and with the anchor all of
  // them. Only the boxes taken and the parts of the frame that reach that region can stand in the
  // way, and a text tries many places at each size. The region is of the cell's offsets.
  QRect Region(const QPoint &anchor, const TCuspRays &rays) const {
    int loX = anchor.x(), hiX = anchor.x(), loY = anchor.y(), hiY = anchor.y();
    const bool outward = c_.outFrom <= c_.outTo, inward = c_.inFrom <= c_.inTo;
    if (outward || inward) {
      // The radii are positive, so a coordinate before its rounding lies between the products
      // of the rays' least and greatest cosine (or sine) with the least and greatest radius;
      // rounding keeps it within their floor and ceiling. Rounding each place instead would
      // cost about as much as the search saves.
      const double near = c_.R + (inward ? -c_.inTo : c_.outFrom), far = c_.R + (outward ? c_.outTo : -c_.inFrom);
      double loCos = rays[0].Cos, hiCos = loCos, loSin = rays[0].Sin, hiSin = loSin;
      for (const TPXUniWheel::TRay &ray : rays) {
        loCos = std::min(loCos, ray.Cos), hiCos = std::max(hiCos, ray.Cos);
        loSin = std::min(loSin, ray.Sin), hiSin = std::max(hiSin, ray.Sin);
      }
      auto span = [&](double lo, double hi, double mid, int centre, int &from, int &to) {
        const double ends[4] = {lo * near, lo * far, hi * near, hi * far};
        from = std::min(from, centre + static_cast<int>(std::floor(*std::min_element(ends, ends + 4) - mid)));
        to = std::max(to, centre + static_cast<int>(std::ceil(*std::max_element(ends, ends + 4) - mid)));
      };
      span(loCos, hiCos, cx_, w_.CenterX(), loX, hiX);
      span(loSin, hiSin, cy_, w_.CenterY(), loY, hiY);
    }
    return QRect(QPoint(loX, loY), QPoint(hiX, hiY));
  }

  // Whether no place between two radii of a ray is clear: the boxes there all hold the part they
  // have in common, and what that part touches each of them touches. Along a ray the places move
  // one way in each coordinate, so the two ends give that part.
  bool NoneClear(const QPoint &a, const QPoint &b) const {
    const int loX = std::min(a.x(), b.x()), hiX = std::max(a.x(), b.x());
    const int loY = std::min(a.y(), b.y()), hiY = std::max(a.y(), b.y());
    auto common = [&](const QRect &r) { return QRect(QPoint(r.left() + hiX, r.top() + hiY), QPoint(r.right() + loX, r.bottom() + loY)); };
    if (!drawn_.isEmpty())
      for (const TTaken &f : others_) {
        const TBoxEdges &m = e_[f.text];
        const TBoxEdges e{m.left + hiX, m.right + loX, m.top + hiY, m.bottom + loY};
        if (e.left <= e.right && e.top <= e.bottom && Meet(e, f.box)) return true;
      }
    if (!framed_) return false;
    if (frame_->Touches(common(ink_))) return true;
    return !paintsGlyphs_ && frame_->Touches(common(inside_));
  }

  // The first clear place of the radii R + from, R + from + by, ... (count of them, the first
  // at a, the last at b), the runs that hold none passed over whole.
  std::optional<int> FirstClear(const TPXUniWheel::TRay &ray, int from, int by, int count, const QPoint &a,
                                const QPoint &b) const {
    if (count == 1) return Clear(a) ? std::optional<int>(from) : std::nullopt;
    if (NoneClear(a, b)) return std::nullopt;
    const int half = count / 2;
    if (const std::optional<int> first =
            FirstClear(ray, from, by, half, a, half == 1 ? a : OnRay(ray, c_.R + (from + by * (half - 1)))))
      return first;
    const int next = from + by * half;
    return FirstClear(ray, next, by, count - half, count - half == 1 ? b : OnRay(ray, c_.R + next), b);
  }

  std::optional<int> Search(const TPXUniWheel::TRay &ray, int from, int by, int count) const {
    if (count <= 0) return std::nullopt;
    return FirstClear(ray, from, by, count, OnRay(ray, c_.R + from), OnRay(ray, c_.R + (from + by * (count - 1))));
  }

  const TPXUniWheel &w_;
  const TCuspRoom &c_;
  const bool paintsGlyphs_, framed_;
  QRect ink_, drawn_, inside_;
  TBoxEdges e_[2]{};  // the room kept beside a glyph, and beside a text
  double cx_ = 0, cy_ = 0;
  std::optional<TFrameNear> frame_;
  std::vector<TTaken> others_;
};

// Cusp n's degree (k 0) or minutes text (k 1) in its font at the first clear place found; false
// when nothing was clear. The last size, where nothing is clear, takes the first place clear of
// the other texts and the glyphs, or its anchor. The box is taken where it stays: when clear or last.
bool TCuspTextLayout::PlaceCuspText(int n, int k, TCuspTexts &placed, std::vector<TTaken> &taken,
                                    const TCuspRays &rays, bool last) {
  const TPXUniWheel &w = rings_.Wheel();
  const int t = in_.style.textOffset;
  const double lon = k == 0 ? w.HouseDegLongitude(n) : w.HouseMinLongitude(n);
  // The text's cell from its anchor, and from the nearest radii first.
  QPoint best;
  w.PolarXY(lon, w.HCuspRadius(), best.rx(), best.ry());
  best -= QPoint(t, t);
  const TCuspSearch search(*this, placed.font[n - 1][k], placed.text[n - 1][k], best, rays, taken);
  auto find = [&](const TCuspSearch &s, QPoint &at) {
    if (s.Clear(at)) return true;
    for (int step = 0; step <= kCuspSteps; ++step)
      if (const std::optional<QPoint> on = s.AlongRay(rays[step])) {
        at = *on;
        return true;
      }
    return false;
  };
  const QPoint anchor = best;
  const bool found = find(search, best);
  // At the last size: on in past the third circle where the ring there keeps off the texts, and
  // failing that the first place clear of the other texts alone.
  if (!found && last) {
    const QFont &font = placed.font[n - 1][k];
    const QString &text = placed.text[n - 1][k];
    best = anchor;
    if (!deepRoom_.open || !find(TCuspSearch(*this, font, text, anchor, rays, taken, true, true), best)) {
      best = anchor;
      find(TCuspSearch(*this, font, text, anchor, rays, taken, false), best);
      placed.onFrame[n - 1][k] = true;
    }
  }
  placed.at[n - 1][k] = best;
  if ((found || last) && !search.Drawn().isEmpty()) taken.push_back({EdgesOf(search.Drawn().translated(best)), true});
  return found;
}

QRect TCuspTextLayout::Extent(const QFont &font, const QString &text) {
  if (!in_.style.paintsGlyphs) return QRect(QPoint(0, 0), texts_.CellSize(font, text));
  QSize cell;
  const QRect r = texts_.InkRect(font, text, cell);
  return QRect(QPoint(0, 0), cell) | r;
}

int TCuspTextLayout::WidestGap(const TCuspTexts &cusps) {
  int widest = 0;
  for (const auto &fonts : cusps.font)
    for (const QFont &font : fonts) widest = std::max(widest, TextGap(font));
  return widest;
}

// The cusp texts and the angles' glyphs stand where the cusps put them.
std::vector<TBoxEdges> TCuspTextLayout::FixedBoxes(const TCuspTexts &cusps, const TAngleGlyphFit &angles) {
  const TPXUniWheel &w = rings_.Wheel();
  std::vector<QRect> boxes;
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 2; ++k) {
      const QString &s = cusps.text[n][k];
      // The image writes them on a clear brush: only their ink stands in the way.
      const QFont &font = cusps.font[n][k];
      boxes.push_back((in_.style.paintsGlyphs ? texts_.SeenInkRect(font, s) : Extent(font, s)).translated(cusps.at[n][k]));
    }
  if (in_.style.paintsGlyphs) {
    for (int i = 0; i < 2; ++i) boxes.push_back(texts_.InkRect(angles.font, AngleGlyphText(i)).translated(angles.given[i]));
  } else {
    // The view's controls at the designer's size on their anchors.
    const QFont font = GlyphCanvasFont(in_.angleGlyphSize);
    const TWheelPoint points[2] = {wpAsc, wpMC};
    for (int i = 0; i < 2; ++i) {
      const QRect cell = Extent(font, AngleGlyphText(i));
      QPoint a;
      w.PolarXY(i == 0 ? w.AscPos() : w.MCPos(), w.InnerRadius(points[i], wfGlyph), a.rx(), a.ry());
      boxes.emplace_back(a.x() - cell.width() / 2, a.y() - cell.height() / 2, cell.width(), cell.height());
    }
  }
  std::vector<TBoxEdges> edges;
  for (const QRect &r : boxes)
    if (!r.isNull()) edges.push_back(EdgesOf(r));
  return edges;
}
