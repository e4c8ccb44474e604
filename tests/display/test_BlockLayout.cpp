// The points' blocks: a block's parts stacked on their ray inside the ring without meeting, a
// ring's crowd spread so that no part of one block meets a part of another, and a block moved off
// a fixed box that stands where it would be.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GlyphCodes.h"
#include "display/BlockLayout.h"
#include "support/LayoutRig.h"

namespace {

struct BlockLayout : TLayoutTest {
  struct TPart {
    int point;
    QRect ink;
  };
  // The ink of every part of every shown point's block of a ring of the image, as placed.
  std::vector<TPart> Parts(const TWheelLayoutInput &in, const TWheelPlaces &out, int ring) {
    std::vector<TPart> parts;
    const int t = in.style.textOffset;
    for (int i = 0; i < ViewPointCount; ++i) {
      const TLayoutPoint &pt = in.rings[ring].points[i];
      if (!pt.shown || (ring == 0 && i >= WheelBodyCount)) continue;
      const QPoint *at = out.blocks[ring][i];
      const TImageGlyph g = ImageGlyph(in.metrics, i == wpAsc || i == wpMC, out.glyphScales[ring], texts);
      const char32_t c = GlyphChar(pt.glyphCode);
      parts.push_back({i, texts.InkRect(g.font, QString::fromUcs4(&c, 1)).translated(at[wfGlyph] - QPoint(g.halfWidth, g.halfHeight))});
      const QFont font = out.BlockFont(ring, i);
      auto text = [&](TWheelFamily f, const QString &s, int dx) {
        parts.push_back({i, texts.InkRect(font, s).translated(at[f] - QPoint(dx, t))});
      };
      text(wfSign, QString::fromStdString(pt.sign), t);
      text(wfDegree, QString::number(pt.degree) + in.style.degreeMark, t);
      text(wfMinutes, QString::number(pt.minutes) + in.style.minuteMark, t);
      if (pt.retrograde) text(wfRetrograde, in.style.retrogradeMark, in.style.retroOffset);
    }
    return parts;
  }
  static double Gap(double a, double b) { return std::abs(LongitudeOffset(a, b)); }
};

}  // namespace

// Hand-made blocks on the ray of a wheel's inner ring, at radii in pixels from the centre.
TEST_F(BlockLayout, APartsStackKeepsInsideItsRingWithoutMeeting) {
  TCrowdRandom next{5301};
  const TWheelLayoutInput in = ImageInput(next, false, 800);
  const TWheelRings rings(in);
  const TBlockLayout layout(rings, in, texts);
  const TBlockLayout::TBand band = layout.BandOf(false);
  const double half = rings.Half();
  const TPXUniWheel::TRay ray = rings.Wheel().RayAt(100);
  const double mid = (band.outer + band.inner) / 2 / half, top = band.outer / half;
  struct Case {
    const char *what;
    TBlock block;
    bool fits;
  };
  const Case cases[] = {
      {"one part with room", {{mid, -5, -5, 10, 10, wfGlyph}}, true},
      {"two at one radius", {{mid, -5, -5, 10, 10, wfGlyph}, {mid, -5, -5, 10, 10, wfDegree}}, true},
      {"one above the ring", {{top + 0.05, -5, -5, 10, 10, wfGlyph}}, true},
      {"five too large for the ring", {{top, -20, -20, 40, 40, wfGlyph}, {top, -20, -20, 40, 40, wfDegree},
                                       {top, -20, -20, 40, 40, wfSign}, {top, -20, -20, 40, 40, wfMinutes},
                                       {top, -20, -20, 40, 40, wfRetrograde}}, false},
  };
  for (const Case &c : cases) {
    const TBlockLayout::TStack st = layout.StackOn(c.block, ray, band);
    EXPECT_EQ(TBlockLayout::Fits(st, band), c.fits) << c.what;
    ASSERT_EQ(st.count, c.block.size()) << c.what;
    if (!c.fits) continue;
    for (size_t k = 0; k < st.count; ++k) {
      const TBoxEdges &e = st.box[k];
      const QRect box(QPoint(e.left, e.top), QPoint(e.right, e.bottom));
      EXPECT_TRUE(band.Inside(box) && band.Outside(box)) << c.what << " part " << k;
      for (size_t j = k + 1; j < st.count; ++j) EXPECT_FALSE(Meet(e, st.box[j])) << c.what << " parts " << k << ", " << j;
    }
  }
  // A lone part with room stands on its own anchor.
  const TBlockLayout::TStack alone = layout.StackOn(cases[0].block, ray, band);
  QPoint anchor;
  rings.Wheel().RayXY(ray, mid, anchor.rx(), anchor.ry());
  EXPECT_EQ(alone.at[wfGlyph], anchor);
}

// Random crowded pairs of the image's bi-wheel, both rings spread as the layout spreads them.
TEST_F(BlockLayout, ACrowdSpreadsUntilNoPartMeetsAnotherBlocksPart) {
  TCrowdRandom next{5302};
  for (int k = 0; k < 6; ++k) {
    const TWheelLayoutInput in = ImageInput(next, k % 2 == 0);
    const TWheelRings rings(in);
    TBlockLayout layout(rings, in, texts);
    TWheelPlaces out;
    for (int ring = 0; ring < 2; ++ring) {
      layout.Spread(out, ring == 1, {});
      const std::vector<TPart> parts = Parts(in, out, ring);
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
          if (parts[i].point != parts[j].point) {
            EXPECT_FALSE(parts[i].ink.intersects(parts[j].ink))
                << "chart " << k << " ring " << ring << ": points " << parts[i].point << " / " << parts[j].point;
          }
    }
  }
}

// A box where a lone point's block stands sends the block on along the ring until it is clear.
TEST_F(BlockLayout, ABlockMovesOffAFixedBoxInItsWay) {
  TCrowdRandom next{5303};
  const TWheelLayoutInput in = ImageInput(next, false, 800);
  const TWheelRings rings(in);
  TBlockLayout layout(rings, in, texts);
  TWheelPlaces free;
  layout.Spread(free, false, {});
  const TLayoutRing &ring = in.rings[0];
  int lone = -1;
  for (int p = 0; p < WheelBodyCount && lone < 0; ++p) {
    bool alone = ring.points[p].spread;
    for (int q = 0; q < WheelBodyCount; ++q)
      if (q != p && Gap(ring.points[q].position, ring.points[p].position) < 30) alone = false;
    if (alone) lone = p;
  }
  ASSERT_GE(lone, 0);
  const QPoint glyph = free.blocks[0][lone][wfGlyph];
  const TBoxEdges fixed[] = {EdgesOf(QRect(glyph - QPoint(6, 6), QSize(12, 12)))};
  TWheelPlaces moved;
  layout.Spread(moved, false, fixed);
  const auto g = static_cast<TGlyphPoint>(gpSun + lone);
  EXPECT_GT(Gap(moved.rings[0].GlyPos(g), free.rings[0].GlyPos(g)), 0.5);
  for (const TPart &part : Parts(in, moved, 0))
    if (part.point == lone) {
      EXPECT_FALSE(Meet(EdgesOf(part.ink), fixed[0]));
    }
}
