// The zodiac band's tick tables and the bound ring of the wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "display/PXUniWheel.h"

namespace {

using W = TPXUniWheel;

// The bound wheel of the chart view, as its window stores it, turned so that 0 Aries is at
// nine o'clock.
void LoadBoundUniWheel(W &w) {
  // The width goes in before CalcCenter. The worked pixels below rest on a centre of 273, half of
  // 546, and on radii that are fractions of those same 273 pixels.
  w.SetCanvasWidth(546);
  w.CalcCenter();
  w.SetAscPos(0);
  w.SetCircle1Radius(1.0);
  w.SetCircle2Radius(.91);
  w.SetStandardTickRadius(.9285);
  w.SetDecanTickRadius(.94);
  w.SetBoundRadius(.877);
}

// Fills all six tick tables from the radii and the Ascendant set at that moment, so the wheel must
// be fully set up first; a later change of either does not reach the tables until they are
// calculated again.
void BuildTicks(W &w) {
  w.CalcDegreeTickStarts();
  w.CalcDegreeTickEnds();
  w.CalcDecanTickStarts();
  w.CalcDecanTickEnds();
  w.CalcSignLineStarts();
  w.CalcSignLineEnds();
}

TEST(PXUniWheelTicks, WorkedTickEnds) {
  W w;
  LoadBoundUniWheel(w);
  BuildTicks(w);
  // .91 x 273 is 248.43, and 273 - 248.43 = 24.57 gives 25. The end uses .9285: 273 - 253.48 =
  // 19.52 gives 20.
  EXPECT_EQ(w.DegreeTickStartX(0), 25);
  EXPECT_EQ(w.DegreeTickStartY(0), 273);
  EXPECT_EQ(w.DegreeTickEndX(0), 20);
  EXPECT_EQ(w.DegreeTickEndY(0), 273);
  // Degrees run counterclockwise and y grows downwards, so 90 stands at the bottom: 273 + 248.43 =
  // 521.43 gives 521.
  EXPECT_EQ(w.DegreeTickStartX(90), 273);
  EXPECT_EQ(w.DegreeTickStartY(90), 521);
  EXPECT_EQ(w.DegreeTickEndX(90), 273);
  EXPECT_EQ(w.DegreeTickEndY(90), 526);
  // Decan ticks start on the second circle too; the rows are only written at their multiples.
  EXPECT_EQ(w.DecanTickStartX(10), 28);
  // The sine of 10 degrees times 248.43 is 43.14, which puts the tick at 316.14, below the centre.
  EXPECT_EQ(w.DecanTickStartY(10), 316);
  EXPECT_EQ(w.DecanTickStartX(5), 0);
  EXPECT_EQ(w.SignLineEndX(10), 0);
  EXPECT_EQ(w.SignLineEndX(30), w.PolarX(30, 1.0));
  // Keeps the comparison above from passing with zeros on both sides.
  EXPECT_NE(w.SignLineEndX(30), 0);
}

TEST(PXUniWheelTicks, EveryRowStandsOnItsRadius) {
  using TickGetter = int (W::*)(int) const;
  // One table to check: it is filled at multiples of step, r is the radius its points stand on,
  // and isX chooses between PolarX and PolarY.
  struct Row { const char *name; TickGetter get; int step; double r; bool isX; };
  const Row rows[] = {
      {"DegreeTickStartX", &W::DegreeTickStartX, 1, .91, true},   {"DegreeTickStartY", &W::DegreeTickStartY, 1, .91, false},
      {"DegreeTickEndX", &W::DegreeTickEndX, 1, .9285, true},     {"DegreeTickEndY", &W::DegreeTickEndY, 1, .9285, false},
      {"DecanTickStartX", &W::DecanTickStartX, 10, .91, true},    {"DecanTickStartY", &W::DecanTickStartY, 10, .91, false},
      {"DecanTickEndX", &W::DecanTickEndX, 10, .94, true},        {"DecanTickEndY", &W::DecanTickEndY, 10, .94, false},
      {"SignLineStartX", &W::SignLineStartX, 30, .91, true},      {"SignLineStartY", &W::SignLineStartY, 30, .91, false},
      {"SignLineEndX", &W::SignLineEndX, 30, 1.0, true},          {"SignLineEndY", &W::SignLineEndY, 30, 1.0, false},
  };
  W w;
  LoadBoundUniWheel(w);
  w.SetAscPos(123.25);  // a turned wheel, so that x and y rows all differ
  BuildTicks(w);
  for (const Row &row : rows) {
    for (int d = 0; d < 360; ++d) {
      // A degree off the step must still hold 0. The others are compared with the wheel's own
      // PolarX and PolarY, so this loop proves radius, step and axis, while the pixel values
      // themselves rest on the worked test above.
      const int want = d % row.step ? 0 : (row.isX ? w.PolarX(d, row.r) : w.PolarY(d, row.r));
      // A fatal check, so a wrong row reports its first bad degree and not hundreds of them.
      ASSERT_EQ((w.*row.get)(d), want) << row.name << " at " << d;
    }
  }

  // Outside the table nothing is read beyond it.
  EXPECT_EQ(w.DegreeTickStartX(360), 0);
  EXPECT_EQ(w.SignLineEndY(-1), 0);

  // The table keeps its values until it is rebuilt.
  const int before = w.DegreeTickStartX(45);
  w.SetAscPos(0);
  EXPECT_EQ(w.DegreeTickStartX(45), before);
  w.CalcDegreeTickStarts();
  EXPECT_EQ(w.DegreeTickStartX(45), w.PolarX(45, .91));
}

// One expected bound: its first degree counted from 0 Aries, its ruler, and the fill point halfway
// to the next bound. Mars from 20 to 25 fills at 22.5; the last bound runs to 360, so 358 gives
// 359.
struct BoundRow {
  double start;
  const char *ruler;
  double fill;
};

struct BoundTableCase {
  const char *name;
  TBoundType kind;
  bool diurnal;
  // Twelve signs of five bounds make 60; Valens has seven to a sign, which makes 84.
  size_t count;
  std::vector<BoundRow> first;  // Aries, from 0
  // The final entry of Pisces, which would show a table that slipped somewhere after Aries.
  BoundRow last;
};

const std::vector<BoundTableCase> &BoundCases() {
  // The Egyptian and Ptolemaic rows are the same by day and by night. In Valens the rulers change
  // places and take their widths along: the Sun has 3 degrees and Jupiter 5 in both, but their
  // order turns round.
  static const std::vector<BoundTableCase> cases = {
      {"Egyptian by day", btEgyptian, true, 60,
       {{0, "Jupiter", 3}, {6, "Venus", 9}, {12, "Mercury", 16}, {20, "Mars", 22.5}, {25, "Saturn", 27.5}},
       {358, "Saturn", 359}},
      {"Egyptian by night", btEgyptian, false, 60, {{0, "Jupiter", 3}, {6, "Venus", 9}}, {358, "Saturn", 359}},
      {"Ptolemaic by day", btPtolemy, true, 60,
       {{0, "Jupiter", 3}, {6, "Venus", 10}, {14, "Mercury", 17.5}, {21, "Mars", 23.5}, {26, "Saturn", 28}},
       {356, "Saturn", 358}},
      {"Ptolemaic by night", btPtolemy, false, 60, {{0, "Jupiter", 3}, {6, "Venus", 10}}, {356, "Saturn", 358}},
      {"Valens by day", btValens, true, 84,
       {{0, "Sun", 1.5}, {3, "Jupiter", 5.5}, {8, "Venus", 10.5}, {13, "Moon", 15}, {17, "Saturn", 19},
        {21, "Mercury", 23}, {25, "Mars", 27.5}},
       {356, "Mercury", 358}},
      {"Valens by night", btValens, false, 84,
       {{0, "Jupiter", 2.5}, {5, "Sun", 6.5}, {8, "Moon", 10}, {12, "Venus", 14.5}, {17, "Mercury", 19},
        {21, "Saturn", 23}, {25, "Mars", 27.5}},
       {356, "Saturn", 358}},
  };
  return cases;
}

TEST(PXUniWheelBounds, TablesGiveTheirEntriesInZodiacalOrder) {
  for (const BoundTableCase &c : BoundCases()) {
    W w;
    LoadBoundUniWheel(w);
    // Day or night must be set before LoadBounds, since Valens' table depends on it and loaded
    // arrays do not follow a later change.
    w.SetIsDiurnal(c.diurnal);
    w.SetBoundType(c.kind);
    w.LoadBounds(w.BoundType());
    const TBoundDeg &starts = w.BoundStartDegrees();
    const TBoundName &rulers = w.BoundRulers();
    const TBoundDeg &fills = w.BoundGlyphDegrees();
    // The sizes are fatal checks because the loops below index all three arrays up to count.
    ASSERT_EQ(starts.size(), c.count) << c.name;
    ASSERT_EQ(rulers.size(), c.count) << c.name;
    ASSERT_EQ(fills.size(), c.count) << c.name;
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_DOUBLE_EQ(starts[i], c.first[i].start) << c.name << " entry " << i;
      EXPECT_EQ(rulers[i], c.first[i].ruler) << c.name << " entry " << i;
      EXPECT_DOUBLE_EQ(fills[i], c.first[i].fill) << c.name << " entry " << i;
    }
    EXPECT_DOUBLE_EQ(starts.back(), c.last.start) << c.name;
    EXPECT_EQ(rulers.back(), c.last.ruler) << c.name;
    EXPECT_DOUBLE_EQ(fills.back(), c.last.fill) << c.name;

    const size_t perSign = c.count / 12;
    for (size_t i = 0; i < c.count; ++i) {
      // The last bound has no successor and ends at the full circle. With the two checks below,
      // this also proves that the starts strictly ascend.
      const double end = i + 1 < c.count ? starts[i + 1] : 360.0;
      EXPECT_LT(starts[i], fills[i]) << c.name << " entry " << i;
      EXPECT_LT(fills[i], end) << c.name << " entry " << i;
      // Each sign must open with a bound of its own, so none crosses a sign's edge: entry 5 of 60
      // and entry 7 of 84 both start at 30.
      if (i % perSign == 0) { EXPECT_DOUBLE_EQ(starts[i], 30.0 * (i / perSign)) << c.name << " entry " << i; }
      std::string name;
      w.BoundRuler(static_cast<int>(i), name);
      EXPECT_EQ(name, rulers[i]);
    }
  }
}

// The tradition's check on the Egyptian bounds: each planet's degrees over the twelve signs
// add up to its greater years.
TEST(PXUniWheelBounds, EgyptianBoundsAddUpToTheGreaterYears) {
  // No canvas or radii are set, because only the loaded degrees and rulers are read here.
  W w;
  w.LoadBounds(btEgyptian);
  std::map<std::string, double> total;
  const TBoundDeg &starts = w.BoundStartDegrees();
  for (size_t i = 0; i < starts.size(); ++i)
    total[w.BoundRulers()[i]] += (i + 1 < starts.size() ? starts[i + 1] : 360.0) - starts[i];
  // The five totals add up to 360, the whole circle.
  const std::map<std::string, double> greaterYears = {
      {"Saturn", 57}, {"Jupiter", 79}, {"Mars", 66}, {"Venus", 82}, {"Mercury", 76}};
  // Whole degrees add exactly in a double, so the maps can be compared directly; a sixth ruler
  // would fail as well.
  EXPECT_EQ(total, greaterYears);
}

TEST(PXUniWheelBounds, RingPointsStandBetweenTheBoundCircleAndTheSecondCircle) {
  for (const BoundTableCase &c : BoundCases()) {
    W w;
    LoadBoundUniWheel(w);
    w.SetAscPos(77.7);
    w.SetIsDiurnal(c.diurnal);
    w.SetBoundType(c.kind);
    w.LoadBounds(w.BoundType());
    // The ring's points are calculated from the loaded degrees, so this follows LoadBounds.
    w.CalcBoundGlyphs();
    w.CalcBoundLineStarts();
    w.CalcBoundLineEnds();
    // Halfway across the ring: .877 + .0165 = .8935.
    const double mid = .877 + (.91 - .877) / 2;
    for (int i = 0; i < static_cast<int>(c.count); ++i) {
      const double start = w.BoundStartDegrees()[i], fill = w.BoundGlyphDegrees()[i];
      ASSERT_EQ(w.BoundGlyphX(i), w.PolarX(fill, mid)) << c.name << " " << i;
      ASSERT_EQ(w.BoundGlyphY(i), w.PolarY(fill, mid)) << c.name << " " << i;
      ASSERT_EQ(w.BoundLineStartX(i), w.PolarX(start, .877)) << c.name << " " << i;
      ASSERT_EQ(w.BoundLineStartY(i), w.PolarY(start, .877)) << c.name << " " << i;
      ASSERT_EQ(w.BoundLineEndX(i), w.PolarX(start, .91)) << c.name << " " << i;
      ASSERT_EQ(w.BoundLineEndY(i), w.PolarY(start, .91)) << c.name << " " << i;
    }
  }

  // Worked pixels with 0 Aries at nine o'clock: the first Egyptian divider and fill point.
  W w;
  LoadBoundUniWheel(w);
  w.LoadBounds(btEgyptian);
  w.CalcBoundGlyphs();
  w.CalcBoundLineStarts();
  w.CalcBoundLineEnds();
  // .877 x 273 is 239.42, and 273 - 239.42 = 33.58 gives 34.
  EXPECT_EQ(w.BoundLineStartX(0), 34);
  EXPECT_EQ(w.BoundLineStartY(0), 273);
  EXPECT_EQ(w.BoundLineEndX(0), 25);
  EXPECT_EQ(w.BoundLineEndY(0), 273);
  EXPECT_EQ(w.BoundGlyphX(0), 29);  // 3 Aries, below the Ascendant
  // .8935 x 273 is 243.93; times the sine of 3 degrees it is 12.77, so y is 285.77.
  EXPECT_EQ(w.BoundGlyphY(0), 286);
  EXPECT_EQ(w.BoundGlyphX(59), 29);  // 359 Pisces, just above it
  EXPECT_EQ(w.BoundGlyphY(59), 269);
}

TEST(PXUniWheelBounds, ArraysKeepTheLastTableUntilReloaded) {
  W w;
  LoadBoundUniWheel(w);
  EXPECT_TRUE(w.BoundRulers().empty());
  EXPECT_EQ(w.BoundGlyphX(0), 0);  // read before the ring is built
  std::string name = "x";
  // The name starts as "x" to show that a missing entry clears the caller's string.
  w.BoundRuler(0, name);
  EXPECT_EQ(name, "");
  w.SetIsDiurnal(true);
  w.SetBoundType(btValens);
  w.LoadBounds(w.BoundType());
  w.SetBoundType(btEgyptian);
  w.SetIsDiurnal(false);
  // Neither setter touches the loaded arrays; they still hold Valens by day.
  EXPECT_EQ(w.BoundRulers().size(), 84u);
  EXPECT_EQ(w.BoundRulers()[0], "Sun");
  w.LoadBounds(w.BoundType());
  EXPECT_EQ(w.BoundRulers().size(), 60u);
  EXPECT_EQ(w.BoundRulers()[0], "Jupiter");

  // The ring's points are sized by the wheel's own table, whatever was loaded last.
  w.CalcBoundGlyphs();
  EXPECT_NE(w.BoundGlyphX(59), 0);
  // The wheel's type is Egyptian here, so index 60 is one past its last point and reads as 0.
  EXPECT_EQ(w.BoundGlyphX(60), 0);
  w.SetBoundType(btValens);
  w.CalcBoundGlyphs();  // 84 points from 60 loaded entries: a caller's error that stays harmless
  EXPECT_EQ(w.BoundGlyphX(59), w.PolarX(w.BoundGlyphDegrees()[59], .877 + (.91 - .877) / 2));
  // Index 70 belongs to Valens' 84 points but has no loaded degree behind it, so it reads as 0.
  EXPECT_EQ(w.BoundGlyphX(70), 0);
}

}  // namespace
