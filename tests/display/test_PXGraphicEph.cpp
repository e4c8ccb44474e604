// The graphic ephemeris's scaler and drawing rules, with the window's own margins.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "display/PXGraphicEph.h"
#include "display/PXHints.h"

using namespace GraphEph;

namespace {

TPXGraphicEph WindowScaler(int width, int height, int dial) {
  TPXGraphicEph g;
  g.SetTopMargin(75);
  g.SetBottomMargin(40);
  g.SetLeftMargin(70);
  g.SetRightMargin(45);
  g.SetLowDegree(0);
  g.SetHighDegree(dial);
  g.SetCanvasWidth(width);
  g.SetCanvasHeight(height);
  g.SetBeginDate(2451545.0);
  g.SetEndDate(2451545.0 + 365.2425);
  g.CalcScales();
  return g;
}

}  // namespace

TEST(GraphicEphScaler, MapsTheWindowsPlotArea) {
  TPXGraphicEph g = WindowScaler(784, 493, 360);
  EXPECT_EQ(g.TimeScale(), 669);
  EXPECT_EQ(g.DateToX(g.BeginDate()), 70);
  EXPECT_EQ(g.DateToX(g.EndDate()), 739);
  EXPECT_EQ(g.DegreeScale(), 378);
  EXPECT_EQ(g.DegreeToY(0), 75);
  EXPECT_EQ(g.DegreeToY(180), 264);
  EXPECT_EQ(g.DegreeToY(360), 453);
  g.SetHighDegree(90);
  EXPECT_EQ(g.DegreeToY(45), 264);
  // Above and below the plot area the degrees leave the scale, which the window shows as "-".
  EXPECT_LT(g.YToDegree(74), 0.0);
  EXPECT_GT(g.YToDegree(454), 90.0);
}

TEST(GraphicEphScaler, PixelAndValueRoundTripWithinHalfAPixel) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> deg(0.0, 360.0), day(0.0, 365.2425);
  for (int dial : {360, 180, 90}) {
    TPXGraphicEph g = WindowScaler(1000, 700, dial);
    const double degPerPixel = static_cast<double>(dial) / g.DegreeScale();
    const double dayPerPixel = 365.2425 / g.TimeScale();
    for (int i = 0; i < 500; ++i) {
      const double d = deg(rng) * dial / 360.0;
      EXPECT_NEAR(g.YToDegree(g.DegreeToY(d)), d, 0.5 * degPerPixel + 1e-9);
      const double jd = g.BeginDate() + day(rng);
      EXPECT_NEAR(g.XToDate(g.DateToX(jd)), jd, 0.5 * dayPerPixel + 1e-9);
    }
  }
}

TEST(GraphicEphScaler, DegenerateSpansAnswerTheMargin) {
  TPXGraphicEph g = WindowScaler(784, 493, 360);
  g.SetEndDate(g.BeginDate());
  EXPECT_EQ(g.DateToX(g.BeginDate() + 10), 70);
  g.SetHighDegree(0);
  EXPECT_EQ(g.DegreeToY(100), 75);
  TPXGraphicEph h = WindowScaler(784, 493, 360);
  EXPECT_EQ(h.DateToX(std::numeric_limits<double>::quiet_NaN()), 70);
  EXPECT_EQ(h.DateToX(1e300), 70);
  EXPECT_EQ(h.DegreeToY(-std::numeric_limits<double>::infinity()), 75);
  TPXGraphicEph empty;  // nothing set: every value 0
  EXPECT_EQ(empty.DateToX(5), 0);
  EXPECT_TRUE(std::isfinite(empty.XToDate(5)));
  EXPECT_TRUE(std::isfinite(empty.YToDegree(5)));
}

TEST(GraphicEphRules, FoldIntervalAndInterpolation) {
  struct Fold {
    double longitude;
    int dial;
    double folded;
  };
  for (const Fold &f : {Fold{200, 180, 20}, Fold{180, 180, 180}, Fold{359.5, 180, 179.5}, Fold{270, 90, 90},
                        Fold{91, 90, 1}, Fold{200, 360, 200}, Fold{360, 180, 180}})
    EXPECT_DOUBLE_EQ(FoldToDial(f.longitude, f.dial), f.folded) << f.longitude << " on " << f.dial;
  EXPECT_EQ(IntervalDays(0), 0.25);
  EXPECT_EQ(IntervalDays(1), 1.0);
  EXPECT_EQ(IntervalDays(2), 7.0);
  EXPECT_EQ(IntervalDays(3), 30.0);
  EXPECT_EQ(IntervalDays(7), 1.0);
  EXPECT_EQ(IntervalDays(-1), 1.0);
  // (yB - yPrev)(x - xPrev)/(y + yB - yPrev) + xPrev: the Sun from 450 to 78 with yB 453.
  EXPECT_DOUBLE_EQ(InterpolateOnAxis(102, 100, 450, 78, 453), 3.0 * 2.0 / 81.0 + 100.0);
  EXPECT_TRUE(std::isfinite(InterpolateOnAxis(5, 4, 453, 0, 453)));
}

TEST(GraphicEphRules, WrapsGapsAndHiddenTracks) {
  const int scale = 378;
  // The Sun crossing 0 Aries moves from the bottom to the top: a wrap. Moving back up the
  // scale a little is ordinary for every body.
  EXPECT_TRUE(TrackWraps(tbSun, 452, 76, scale));
  EXPECT_FALSE(TrackWraps(tbSun, 300, 302, scale));
  // Only the lights test the sign of the jump: a retrograde planet across 0 Aries jumps up.
  EXPECT_FALSE(TrackWraps(tbSun, 76, 452, scale));
  EXPECT_TRUE(TrackWraps(tbSaturn, 76, 452, scale));
  EXPECT_EQ(WrapDrawing(tbSaturn, false, true), wdNothing);   // the gap of a retrograde crossing
  EXPECT_EQ(WrapDrawing(tbSaturn, false, false), wdFull);
  EXPECT_EQ(WrapDrawing(tbSun, false, true), wdFull);          // the lights never test it
  EXPECT_EQ(WrapDrawing(tbMoon, false, true), wdFull);
  EXPECT_EQ(WrapDrawing(tbMoon, true, false), wdMoveOnly);
  EXPECT_EQ(WrapDrawing(tbNode, false, true), wdNothing);
  EXPECT_EQ(WrapDrawing(tbMercury, true, true), wdMoveOnly);

  EXPECT_TRUE(TrackHidden(tbVenus, true, "Under Beams"));
  EXPECT_FALSE(TrackHidden(tbVenus, true, "Curtailed Passage"));
  EXPECT_TRUE(TrackHidden(tbJupiter, true, "Curtailed Passage"));
  EXPECT_FALSE(TrackHidden(tbJupiter, false, "Under Beams"));  // phases not shown: all drawn
  EXPECT_FALSE(TrackHidden(tbSun, true, "Under Beams"));
  EXPECT_FALSE(TrackHidden(tbPluto, true, "Under Beams"));
}

TEST(GraphicEphHints, FirstRegionWinsAndTheSetIsCopied) {
  TPXHints hints;
  hints.HintSet().AddHint("first", 10, 10, 30, 30);
  hints.HintSet().AddHint("second", 20, 20, 40, 40);
  ASSERT_EQ(hints.HintSet().Count(), 2);
  EXPECT_EQ(hints.HintSet().Items(1).LowX, 20);
  EXPECT_EQ(hints.HintSet().Items(1).HighY, 40);
  EXPECT_EQ(hints.HintSet().HintAt(25, 25)->Hint, "first");
  EXPECT_EQ(hints.HintSet().HintAt(30, 30)->Hint, "first");  // edges are inside
  EXPECT_EQ(hints.HintSet().HintAt(35, 35)->Hint, "second");
  EXPECT_EQ(hints.HintSet().HintAt(41, 35), nullptr);

  THintCollection other;
  other.AddHint("copied", 0, 0, 5, 5);
  const THintCollection *own = &hints.HintSet();
  hints.SetHintSet(other);
  EXPECT_EQ(&hints.HintSet(), own);
  ASSERT_EQ(hints.HintSet().Count(), 1);
  EXPECT_EQ(hints.HintSet().Items(0).Hint, "copied");
  other.AddHint("later", 0, 0, 1, 1);
  EXPECT_EQ(hints.HintSet().Count(), 1);
  hints.HintSet().Clear();
  EXPECT_EQ(hints.HintSet().Count(), 0);
}
