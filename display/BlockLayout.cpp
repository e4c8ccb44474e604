#include "display/BlockLayout.h"

#include <algorithm>
#include <cmath>

#include "core/GlyphCodes.h"
#include "platform/Rounding.h"

namespace {

TGlyphPoint SeparatorPoint(TWheelPoint p) { return static_cast<TGlyphPoint>(gpSun + (p - wpSun)); }

double SpreadLongitude(const TPXGlyphSeparation &s, TWheelPoint p) {
  return p == wpAsc ? s.AscGlyPos() : p == wpMC ? s.MCGlyPos() : s.GlyPos(SeparatorPoint(p));
}

// A null box meets nothing.
bool IsNull(const TBlockBox &b) { return b.width + 2 == 0 && b.height + 2 == 0; }

QRect BoxOf(const TBoxEdges &e) { return QRect(QPoint(e.left, e.top), QPoint(e.right, e.bottom)); }

}  // namespace

bool TBlockLayout::TBand::Inside(const QRect &box) const {
  return FarthestOf(box, outerCircle.cx, outerCircle.cy).AtMost(outerCircle.radius);
}
bool TBlockLayout::TBand::Outside(const QRect &box) const {
  return NearestOf(box, innerCircle.cx, innerCircle.cy).AtLeast(innerCircle.radius);
}
// A millionth of a pixel short of the circle counts as on it, where Inside and Outside measure again.
double TBlockLayout::TBand::PastOuter(const QRect &box) const {
  return std::sqrt(FarthestOf(box, outerCircle.cx, outerCircle.cy).squared) - outerCircle.radius - 1e-6;
}
double TBlockLayout::TBand::PastInner(const QRect &box) const {
  return innerCircle.radius - std::sqrt(NearestOf(box, innerCircle.cx, innerCircle.cy).squared) - 1e-6;
}

TBlockLayout::TBand TBlockLayout::BandOf(bool outer) const {
  const TPXUniWheel &w = rings_.Wheel();
  const double half = rings_.Half();
  const bool bi = in_.rings[1].laid;
  auto drawn = [&](double r, double away) {
    TDrawnCircle c = rings_.DrawnCircle(r);
    c.radius += away * (rings_.HalfPen() + 1.5);
    return c;
  };
  const double from = outer ? w.Circle3Radius() : bi ? w.DividerCircleRadius() : w.Circle3Radius();
  const double to = outer ? w.DividerCircleRadius() : w.Circle4Radius();
  return {from * half, to * half, drawn(from, -1), drawn(to, 1)};
}

// A block's part as a reader sees it: on the image the ink of a text written on a clear brush,
// on the view the cell a text is written on or a label stands in.
QRect TBlockLayout::PartExtent(const QFont &font, const QString &text, bool label) {
  const QSize cell = texts_.CellSize(font, text);
  const QRect ink = texts_.SeenInkRect(font, text);
  // The view's labels are transparent; its canvas texts cover their cells, and their ink may
  // reach past them.
  if (!in_.style.paintsGlyphs && !label) return QRect(QPoint(0, 0), cell) | ink;
  return ink;
}

// Where the painter puts each part of a point's block, and how big it is.
TBlock TBlockLayout::BlockBoxes(TWheelPoint p, bool outer, const QFont &text) {
  const TPXUniWheel &w = rings_.Wheel();
  TBlock boxes;
  const TLayoutPoint &pt = in_.rings[outer ? 1 : 0].points[p];
  auto radius = [&](TWheelFamily f) { return outer ? w.OuterRadius(f) : w.InnerRadius(p, f); };
  auto add = [&](TWheelFamily f, const QRect &size, int dx, int dy) {
    boxes.push_back({radius(f), dx + size.x(), dy + size.y(), size.width(), size.height(), f});
  };
  const int t = in_.style.textOffset;
  const QString sign = QString::fromStdString(pt.sign);
  // The view's glyphs are labels of their text's cell, centred on their anchors.
  auto addLabel = [&](TWheelFamily f, const QFont &font, const QString &caption) {
    const QSize cell = texts_.CellSize(font, caption);
    add(f, PartExtent(font, caption, true), -cell.width() / 2, -cell.height() / 2);
  };
  if (!in_.style.paintsGlyphs) {
    addLabel(wfGlyph, GlyphCanvasFont(GlyphScaled(pt.glyphSize, glyphScale_)), GlyphOf(pt.glyphCode));
    addLabel(wfSign, GlyphLabelFont(GlyphLabelPixels(glyphScale_)), sign);
  } else {
    // The outer ring's angles in the angles' size.
    const TImageGlyph g = ImageGlyph(in_.metrics, p == wpAsc || p == wpMC, glyphScale_, texts_);
    add(wfGlyph, PartExtent(g.font, GlyphOf(pt.glyphCode)), -g.halfWidth, -g.halfHeight);
    add(wfSign, PartExtent(text, sign), -t, -t);
  }
  add(wfDegree, PartExtent(text, in_.style.Degrees(pt.degree)), -t, -t);
  add(wfMinutes, PartExtent(text, in_.style.Minutes(pt.minutes)), -t, -t);
  if (pt.retrograde) add(wfRetrograde, PartExtent(text, in_.style.retrogradeMark), -in_.style.retroOffset, -t);
  return boxes;
}

// The blocks of a ring's shown points, by wheel point, in the ring's text font or their own smaller one.
std::vector<TBlock> TBlockLayout::RingBlocks(const TLayoutRing &ring, bool outer,
                                             const std::array<int, ViewPointCount> &own) {
  std::vector<TBlock> blocks(ViewPointCount);
  QFont smaller = blockFont_;
  auto boxes = [&](TWheelPoint p) {
    if (own[p] <= 0 || own[p] >= blockFont_.pixelSize()) return BlockBoxes(p, outer, blockFont_);
    smaller.setPixelSize(own[p]);
    return BlockBoxes(p, outer, smaller);
  };
  for (int i = 0; i < WheelBodyCount; ++i)
    if (ring.points[i].shown) blocks[i] = boxes(static_cast<TWheelPoint>(i));
  if (outer)
    for (TWheelPoint p : {wpAsc, wpMC})
      if (ring.points[p].shown) blocks[p] = boxes(p);
  return blocks;
}

namespace {

// The parts of one block on one ray as they are stacked: outermost first, each at its radius
// with the edges of its box (and a pixel of room) there.
class TStacking {
public:
  using TBand = TBlockLayout::TBand;
  static constexpr size_t kMostParts = TBlockLayout::kMostParts;

  TStacking(const TBlock &block, const TPXUniWheel::TRay &ray, int cx, int cy, TBlockLayout::TStack &st)
      : block_(block), ray_(ray), cx_(cx), cy_(cy), edges_(st.box) {
    for (size_t i = 0; i < block.size() && n_ < kMostParts; ++i)
      if (!IsNull(block[i])) order_[n_++] = int(i);
    // Outermost first, parts at one radius in the block's order: a stable insertion sort of at
    // most five, which asks for no buffer as std::stable_sort does at every stack.
    for (size_t i = 1; i < n_; ++i)
      for (size_t j = i; j > 0 && block[order_[j]].radius > block[order_[j - 1]].radius; --j)
        std::swap(order_[j], order_[j - 1]);
    st.count = n_;
    // A pixel's move along the ray moves each coordinate of a part by a pixel of rounding (two on
    // the axes), and its distances from a centre by less than one and a half (three). A part that
    // reaches that many pixels into another, or past a circle, is still there as many steps on:
    // those steps are passed over without placing the part at each, as the same tests would fail
    // there.
    shift_ = std::max(std::abs(ray.Cos), std::abs(ray.Sin)) < 0.999 ? 1 : 2;
    reach_ = 1.5 * shift_;
  }

  // Down from the outer circle, each part below the ones above it ...
  void DownFromOuter(const TBand &band, double half) {
    for (size_t k = 0; k < n_; ++k) {
      r_[k] = std::min(block_[order_[k]].radius * half, k ? r_[k - 1] : block_[order_[k]].radius * half);
      for (Place(k); r_[k] > band.inner; Place(k)) {
        const bool inside = band.Inside(Box(k));
        const int on = StillOn(k, 0, k);
        if (inside && on == 0 && !Meets(k, 0, k)) break;
        int skip = std::max(on, inside ? 0 : StillPast(band.PastOuter(Box(k))));
        for (r_[k] -= 1.0; skip-- > 0 && r_[k] > band.inner;) r_[k] -= 1.0;
      }
    }
  }

  // ... then up from the inner circle, where the lowest parts reach it.
  void UpFromInner(const TBand &band) {
    for (size_t k = n_; k-- > 0;) {
      for (; r_[k] < band.outer; Place(k)) {
        const bool outside = band.Outside(Box(k));
        const int on = StillOn(k, k + 1, n_);
        if (outside && on == 0 && !Meets(k, k + 1, n_)) break;
        int skip = std::max(on, outside ? 0 : StillPast(band.PastInner(Box(k))));
        for (r_[k] += 1.0; skip-- > 0 && r_[k] < band.outer;) r_[k] += 1.0;
      }
    }
  }

  // Where each family's part is anchored.
  void Anchor(TBlockLayout::TStack &st) const {
    for (size_t k = 0; k < n_; ++k)
      st.at[block_[order_[k]].family] = QPoint(cx_ + Round(ray_.Cos * r_[k]), cy_ + Round(ray_.Sin * r_[k]));
  }

private:
  void Place(size_t k) {
    const TBlockBox &b = block_[order_[k]];
    const int x = cx_ + Round(ray_.Cos * r_[k]), y = cy_ + Round(ray_.Sin * r_[k]);
    edges_[k] = EdgesOf(QRect(x + b.dx - 1, y + b.dy - 1, b.width + 2, b.height + 2));
  }
  QRect Box(size_t k) const { return BoxOf(edges_[k]); }
  bool Meets(size_t k, size_t from, size_t to) const {
    for (size_t j = from; j < to; ++j)
      if (j != k && Meet(edges_[k], edges_[j])) return true;
    return false;
  }
  int StillPast(double past) const { return past > reach_ ? static_cast<int>(past / reach_) - 1 : 0; }
  int StillOn(size_t k, size_t from, size_t to) const {
    int steps = 0;
    for (size_t j = from; j < to; ++j) {
      const TBoxEdges &a = edges_[k], &b = edges_[j];
      if (j == k || !Meet(a, b)) continue;
      const int across = std::min(std::min(a.right, b.right) - std::max(a.left, b.left),
                                  std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
      steps = std::max(steps, across / shift_);
    }
    return steps;
  }

  const TBlock &block_;
  const TPXUniWheel::TRay &ray_;
  const int cx_, cy_;
  std::array<TBoxEdges, kMostParts> &edges_;
  std::array<int, kMostParts> order_{};
  size_t n_ = 0;
  std::array<double, kMostParts> r_{};
  int shift_ = 1;
  double reach_ = 1.5;
};

}  // namespace

// Each part, from the outermost in, at its own radius, or moved in a pixel at a time as far as it
// must to keep clear of the ring's outer circle and of the parts above it. The texts stand beside
// their anchors, not centred on them, so how far depends on the ray.
TBlockLayout::TStack TBlockLayout::StackOn(const TBlock &block, const TPXUniWheel::TRay &ray, const TBand &band) const {
  const TPXUniWheel &w = rings_.Wheel();
  TStack st;
  TStacking parts(block, ray, w.CenterX(), w.CenterY(), st);
  parts.DownFromOuter(band, rings_.Half());
  parts.UpFromInner(band);
  parts.Anchor(st);
  return st;
}

bool TBlockLayout::Fits(const TStack &st, const TBand &band) {
  for (size_t k = 0; k < st.count; ++k) {
    const QRect box = BoxOf(st.box[k]);
    if (!band.Inside(box) || !band.Outside(box)) return false;
    for (size_t j = k + 1; j < st.count; ++j)
      if (Meet(st.box[k], st.box[j])) return false;
  }
  return true;
}

// Whether none of the stack's boxes meets a fixed box, nor, when asked, a line.
bool TBlockLayout::ClearOf(const TStack &st, std::span<const TBoxEdges> fixed, int across, bool lines) const {
  if (st.count == 0) return true;
  // Most fixed boxes and lines keep off the whole stack's bounds, and so off each of its boxes:
  // only those that reach the bounds are asked about the boxes one by one.
  TBoxEdges all = st.box[0];
  for (const TBoxEdges &e : st.Edges())
    all = {std::min(all.left, e.left), std::max(all.right, e.right), std::min(all.top, e.top), std::max(all.bottom, e.bottom)};
  for (const TBoxEdges &f : fixed)
    if (MeetAcross(all, f, across))
      for (const TBoxEdges &e : st.Edges())
        if (MeetAcross(e, f, across)) return false;
  if (lines)
    for (const TWheelLine &l : rings_.Lines())
      if (TouchesLine(BoxOf(all), l))
        for (const TBoxEdges &e : st.Edges())
          if (TouchesLine(BoxOf(e), l)) return false;
  return true;
}

bool TBlockLayout::BlockClearOn(const TBlock &block, std::span<const TBoxEdges> fixed, int across, bool lines,
                                const TPXUniWheel::TRay &ray, const TBand &band) const {
  return ClearOf(StackOn(block, ray, band), fixed, across, lines);
}

// How far (less than most) a block at lon must move on, a quarter degree at a time, to keep
// clear of the fixed boxes (and the lines); none when no such move is clear.
double TBlockLayout::BlockClearance(const TBlock &block, std::span<const TBoxEdges> fixed, int across, bool lines,
                                    double lon, double most, double none, const TBand &band) const {
  constexpr double step = 0.25;
  // k * step is exactly the sum of k steps.
  for (int k = 0; k * step < most; ++k)
    if (BlockClearOn(block, fixed, across, lines, rings_.Wheel().RayAt(lon + k * step), band)) return k * step;
  return none;
}

// The least spacing after a, a quarter degree at a time, that keeps block b clear of a's block.
// Only a spacing beyond within moves b: when b is clear of a at the last step within it (where
// b stands now), that step is given in place of the least one, and the steps before it are not
// tried.
double TBlockLayout::Spacing(const TStanding &a, const TBlock &b, double within, const TBand &band) const {
  constexpr double step = 0.25, most = 90.0;
  if (within >= most) return most;
  if (within >= 0) {
    const double k = std::floor(within / step);
    if (BlockClearOn(b, a.edges, AcrossBlocks(), false, rings_.Wheel().RayAt(a.lon + k * step), band)) return k * step;
  }
  return BlockClearance(b, a.edges, AcrossBlocks(), false, a.lon, most, most, band);
}

TBlockLayout::TStanding TBlockLayout::Stand(const TBlock &block, double lon, const TBand &band) const {
  const TStack st = StackOn(block, rings_.Wheel().RayAt(lon), band);
  return {lon, {st.Edges().begin(), st.Edges().end()}};
}

// Whether the spread blocks fit their ring and keep clear of each other, of the lines and of the
// fixed boxes: a block may be too long for its ring where it points, the spreading gives up
// where nothing near is clear, and a ring too full to go round once closes on its first blocks.
bool TBlockLayout::Clear(const TPXGlyphSeparation &s, const std::vector<TBlock> &blocks,
                         std::span<const TBoxEdges> fixed, const TBand &band, std::vector<int> *misfits) const {
  // Each block stacked once where it points, for the misfits and for the clearances.
  std::vector<TStack> stacks(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i)
    if (!blocks[i].empty())
      stacks[i] = StackOn(blocks[i], rings_.Wheel().RayAt(SpreadLongitude(s, static_cast<TWheelPoint>(i))), band);
  if (misfits) {
    misfits->clear();
    for (size_t i = 0; i < blocks.size(); ++i)
      if (!blocks[i].empty() && !Fits(stacks[i], band)) misfits->push_back(int(i));
    if (!misfits->empty()) return false;
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].empty()) continue;
    const TStack &st = stacks[i];
    if (!ClearOf(st, fixed, AcrossFixed(), true) || !Fits(st, band)) return false;
    for (size_t j = 0; j < i; ++j)
      for (const TBoxEdges &a : st.Edges())
        for (const TBoxEdges &b : stacks[j].Edges())
          if (MeetAcross(a, b, AcrossBlocks())) return false;
  }
  return true;
}

// The texts keep their size where the spread blocks fit and keep clear; where not, they are set
// smaller, down to what still reads: a block too long for its ring where it points on its own,
// so that one block on a slanting ray does not set a whole ring small; a ring whose blocks meet,
// all of them.
void TBlockLayout::Spread(TWheelPlaces &out, bool outer, std::span<const TBoxEdges> fixed, int fixedGap) {
  fixedGap_ = fixedGap;
  const TPXUniWheel &w = rings_.Wheel();
  const int index = outer ? 1 : 0;
  TPXGlyphSeparation &s = out.rings[index];
  const TLayoutRing &ring = in_.rings[index];
  const TBand band = BandOf(outer);
  // The points that take part in no spreading keep what the separator held.
  const TPXGlyphSeparation handed = s;
  std::vector<TBlock> blocks;
  blockFont_ = in_.style.textFont;
  const int size = blockFont_.pixelSize() > 0 ? blockFont_.pixelSize() : PointsToPixels(blockFont_.pointSize());
  // The texts first, then the glyphs with them, down to what still reads. Only a ring whose crowd
  // the spreading still carries round onto its first blocks, or a block too long for its ring
  // where it points even then, goes on down to the few pixels the smallest wheels need, since a
  // text set small still beats one on another.
  const int legible = in_.legibleInk > 0 ? LegiblePixels(blockFont_, in_.legibleInk, texts_) : SmallestWheelText;
  const int least = std::min(size, std::max({7, size * 6 / 10, legible}));
  const int leastScale = LeastLegibleScale(ring, outer);
  const int lastPx = std::min(least, SmallestWheelText), lastScale = std::min(leastScale, 40);
  std::array<int, ViewPointCount> own{};
  std::vector<int> misfits;
  for (int px = size, scale = 100;;) {
    blockFont_.setPixelSize(px);
    gap_ = TextGap(blockFont_);
    glyphScale_ = scale;
    blocks = RingBlocks(ring, outer, own);
    s = handed;
    SpreadBlocks(s, ring, blocks, fixed, band);
    if (Clear(s, blocks, fixed, band, &misfits)) break;
    // A block too long for its ring is set smaller on its own, so that one block on a slanting ray
    // does not set a whole ring small: down to what reads, then with the ring's glyphs, then on.
    bool alone = false;
    for (int floor : {least, lastPx}) {
      for (int i : misfits) {
        const int at = own[i] > 0 ? std::min(own[i], px) : px;
        if (at > floor) own[i] = at - 1, alone = true;
      }
      if (alone || misfits.empty()) break;
      if (floor == least && scale > leastScale) {
        scale -= 10;
        alone = true;
        break;
      }
    }
    if (alone) continue;
    if (px > least) --px;
    else if (scale > leastScale) scale -= 10;
    else if (px > lastPx) --px;
    else if (scale > lastScale) scale -= 10;
    else break;
  }
  out.blockFonts[index] = blockFont_;
  for (int i = 0; i < ViewPointCount; ++i)
    out.blockPixels[index][i] = own[i] > 0 && own[i] < blockFont_.pixelSize() ? own[i] : 0;
  out.glyphScales[index] = glyphScale_;
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    if (!outer && i >= WheelBodyCount) continue;
    const TPXUniWheel::TRay ray = w.RayAt(SpreadLongitude(s, p));
    QPoint *at = out.blocks[index][i];
    if (blocks[i].empty()) {
      // A hidden point's controls still go where the wheel puts them.
      for (int f = wfGlyph; f <= wfRetrograde; ++f) {
        const auto family = static_cast<TWheelFamily>(f);
        w.RayXY(ray, outer ? w.OuterRadius(family) : w.InnerRadius(p, family), at[f].rx(), at[f].ry());
      }
      continue;
    }
    const TStack st = StackOn(blocks[i], ray, band);
    std::copy(std::begin(st.at), std::end(st.at), at);
  }
}

// The least scale, from 100 % down to 40 % by tens, at which the ring's point glyphs (and the view's
// sign labels) still read.
int TBlockLayout::LeastLegibleScale(const TLayoutRing &ring, bool outer) {
  auto high = [&](const QFont &font, int code) {
    const char32_t c = GlyphChar(code);
    return texts_.InkRect(font, QString::fromUcs4(&c, 1)).height();
  };
  auto reads = [&](int scale) {
    if (in_.legibleInk <= 0) return true;
    if (in_.style.paintsGlyphs) {
      for (bool angle : {false, true})
        if ((!angle || outer) &&
            high(ImageGlyph(in_.metrics, angle, scale, texts_).font, GlyphCode::Sun) < in_.legibleInk)
          return false;
      return true;
    }
    if (high(GlyphLabelFont(GlyphLabelPixels(scale)), GlyphCode::Sun) < in_.legibleInk) return false;
    for (const TLayoutPoint &p : ring.points)
      if (p.shown && p.glyphSize > 0 &&
          high(GlyphCanvasFont(GlyphScaled(p.glyphSize, scale)), GlyphCode::Sun) < in_.legibleInk)
        return false;
    return true;
  };
  int scale = 100;
  while (scale > 40 && reads(scale - 10)) scale -= 10;
  return scale;
}

// Each block keeps clear of the blocks placed before it, of the lines across the rings, and of the
// fixed boxes where it stands among them.
void TBlockLayout::SpreadBlocks(TPXGlyphSeparation &s, const TLayoutRing &ring, const std::vector<TBlock> &blocks,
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
  const auto spacing = [&](TGlyphPoint before, TGlyphPoint after, double lon) {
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
  };
  const auto clearance = [&](TGlyphPoint point, double lon) {
    const int a = blockOf(point);
    if (a < 0 || a >= ViewPointCount) return 0.0;
    // Where nothing near is clear the point keeps its place.
    return BlockClearance(blocks[a], fixed, AcrossFixed(), true, lon, 60.0, 0.0, band);
  };
  s.Separate(spacing, clearance);
}
