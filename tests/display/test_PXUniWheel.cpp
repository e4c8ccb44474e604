/*
 * Pins down the pixel geometry of a wheel: a longitude and a fraction of the half-width become a
 * screen point, turned so that the inner Ascendant lies at the left. The first tests fix that
 * rule, the circles' squares, the angle folding and the radius checks with worked numbers; a later
 * one holds the named outputs against PolarX and PolarY and so leans on them. A wheel needs its
 * width, set directly or by a layout, and then CalcCenter before its points are meaningful. The
 * last tests compare tables with a fresh wheel's and points with the maths library's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "display/PXUniWheel.h"

namespace {

using W = TPXUniWheel;
using Getter = int (W::*)() const;
using PosGetter = double (W::*)() const;
using PosSetter = void (W::*)(double);

// The defaulted comparison also supplies the != that the last test counts with, and EXPECT_EQ
// needs it to compare both coordinates at once.
struct Pixel {
  int x, y;
  bool operator==(const Pixel &) const = default;
};
// GoogleTest finds this through the argument's namespace; without it a failure would print the raw
// bytes of the two ints.
std::ostream &operator<<(std::ostream &os, const Pixel &p) { return os << "(" << p.x << ", " << p.y << ")"; }

// The plain uni-wheel of the chart view, as its window stores it, centred.
void LoadChartViewUniWheel(W &w) {
  // The layout brings the canvas width of 546 but leaves the centre at 0, so CalcCenter has to
  // come after it.
  LoadWheelLayout(w, wlUniWheel, wwChartView);
  w.CalcCenter();
  // The cusp labels stand off their cusps by this value: the full 4 degrees at cusps 1 and 10,
  // half of it at the others.
  w.SetGlyphSeparation(4.0);
}

// With the Ascendant at 0 a longitude stands at screen angle 180 minus itself, and angle 90 raises
// y. Width 546 at radius .8 gives 273 * .8 = 218.4, rounded to 218, so longitude 0 lands at x =
// 273 - 218 = 55. Width 545 halves to 272, where 217.6 also rounds to 218 and gives 54. At 45
// degrees the offset is 154 on both axes, hence 119 and 427.
TEST(PXUniWheel, PointRuleUsesTheIntegerHalfWidth) {
  struct Case { int width; double lon; Pixel p; };
  const Case cases[] = {
      {546, 0, {55, 273}},  {546, 90, {273, 491}}, {546, 180, {491, 273}},
      {546, 270, {273, 55}}, {546, 45, {119, 427}},
      {545, 0, {54, 272}},  {545, 90, {272, 490}}, {545, 180, {490, 272}},
      {545, 270, {272, 54}}, {545, 45, {118, 426}},
  };
  for (const Case &c : cases) {
    W w;
    w.SetCanvasWidth(c.width);
    w.CalcCenter();
    w.SetAscPos(0);
    EXPECT_EQ(w.CenterX(), c.width / 2);
    EXPECT_EQ(w.CenterY(), c.width / 2);
    EXPECT_EQ((Pixel{w.PolarX(c.lon, .8), w.PolarY(c.lon, .8)}), c.p) << c.width << " at " << c.lon;
    EXPECT_EQ((Pixel{w.PointLeft(c.lon, 0, .8), w.PointTop(c.lon, 0, .8)}), c.p);
  }
}

// Width 545 at .91 tells the two half-widths apart: 272.5 * .09 = 24.525 rounds to 25, while the
// integer half 272 would give 24.48 and so 24. The far edges fit the near edge plus the rounded
// diameter: 546 * .91 = 496.86 becomes 497, and 25 + 497 = 522, one more than rounding the far
// edge itself would give.
TEST(PXUniWheel, CircleSquaresUseTheRealHalfWidth) {
  struct Case { int width; double r; TRect rect; };
  const Case cases[] = {
      {546, 1.0, {0, 0, 546, 546}},
      {546, .91, {25, 25, 522, 522}},
      {546, .5, {136, 136, 409, 409}},  // 136.5 goes to the even 136
      {545, .91, {25, 25, 521, 521}},
      {545, .5, {136, 136, 408, 408}},
  };
  for (const Case &c : cases) {
    W w;
    TRect r;
    w.RadiusRect(c.width, r, c.r);
    EXPECT_EQ(r.Left, c.rect.Left) << c.width << " " << c.r;
    EXPECT_EQ(r.Top, c.rect.Top);
    EXPECT_EQ(r.Right, c.rect.Right);
    EXPECT_EQ(r.Bottom, c.rect.Bottom);
  }

  // Each circle's square follows its own radius.
  W w;
  // No CalcCenter is needed here: the squares are compared with RadiusRect, which is given the
  // width as an argument.
  w.SetCanvasWidth(546);
  w.SetCircle1Radius(1.0);
  w.SetCircle2Radius(.91);
  w.SetCircle3Radius(.5);
  w.SetCircle4Radius(.2);
  w.SetBoundRadius(.877);
  w.SetDividerCircleRadius(.545);
  struct Circle { void (W::*get)(TRect &) const; double r; };
  const Circle circles[] = {{&W::GetCircle1Rect, 1.0},  {&W::GetCircle2Rect, .91},
                            {&W::GetCircle3Rect, .5},   {&W::GetCircle4Rect, .2},
                            {&W::GetBoundCircleRect, .877}, {&W::GetDividerCircleRect, .545}};
  // The six radii all differ, so a getter that used another circle's radius would miss its
  // expected edges.
  for (const Circle &c : circles) {
    TRect got, want;
    (w.*c.get)(got);
    w.RadiusRect(546, want, c.r);
    EXPECT_EQ(got.Left, want.Left) << c.r;
    EXPECT_EQ(got.Right, want.Right) << c.r;
  }
}

// The screen angle is 180 plus the Ascendant minus the longitude, brought back by one turn when it
// leaves the circle: for 300 and 10 that is 470, folded to 110.
TEST(PXUniWheel, AnglesFoldOnce) {
  W w;
  EXPECT_EQ(w.ScreenAngle(100, 100), 180);
  EXPECT_EQ(w.ScreenAngle(100, 190), 90);
  EXPECT_EQ(w.ScreenAngle(100, 10), 270);
  EXPECT_EQ(w.ScreenAngle(100, 280), 0);
  EXPECT_EQ(w.ScreenAngle(300, 10), 110);

  struct Case { double x, normal, opposite; };
  // One turn at most is added or taken away, so -400 becomes -40 and stays negative. Exactly 360
  // is left as it is and not turned into 0, yet the opposite of 180 is 0 and not 360.
  const Case cases[] = {{-10, 350, 170}, {370, 10, 190}, {360, 360, 180}, {-400, -40, 140}, {0, 0, 180}, {180, 180, 0}};
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(w.NormalizeDegree(c.x), c.normal) << c.x;
    // Opposites are checked only for inputs already on the circle; the opposite values listed for
    // -10, 370 and -400 are not used.
    if (c.x >= 0 && c.x <= 360) { EXPECT_DOUBLE_EQ(w.OppositeDegree(c.x), c.opposite) << c.x; }
  }
}

// The centre is stored by CalcCenter, while the radius is worked out from the current width at
// each read. Between a width change and the next CalcCenter a point therefore mixes the old centre
// with the new radius.
TEST(PXUniWheel, CentreMovesOnlyWithCalcCenter) {
  W w;
  // Nothing set: every point sits at the origin.
  EXPECT_EQ((Pixel{w.SunLeft(), w.SunTop()}), (Pixel{0, 0}));
  EXPECT_EQ((Pixel{w.House7DegX(), w.House7DegY()}), (Pixel{0, 0}));

  w.SetCanvasWidth(546);
  w.CalcCenter();
  w.SetPlanetRadius(.8);
  w.SetSunPos(0);
  EXPECT_EQ((Pixel{w.SunLeft(), w.SunTop()}), (Pixel{55, 273}));

  // A new width alone: the centre stays at 273, the radius follows 400 div 2 at once.
  w.SetCanvasWidth(400);
  EXPECT_EQ(w.CenterX(), 273);
  // Half of 400 is 200, and 200 * .8 = 160, still measured from the old centre 273; after
  // CalcCenter the same point is 200 - 160 = 40.
  EXPECT_EQ((Pixel{w.SunLeft(), w.SunTop()}), (Pixel{273 - 160, 273}));
  w.CalcCenter();
  EXPECT_EQ((Pixel{w.SunLeft(), w.SunTop()}), (Pixel{40, 200}));
}

// Twelve radii refuse anything outside 0 to 1, keep their old value and report it; the other eight
// store whatever they are given. Code that writes the unchecked ones gets no warning.
TEST(PXUniWheel, CheckedRadiiRefuseValuesOutsideTheUnitRange) {
  struct Radius { const char *name; PosGetter get; PosSetter set; bool checked; };
// The stringised name labels failures, and the same token builds the getter and the setter, so a
// row cannot pair two different radii.
#define CHECKED(n) {#n, &W::n, &W::Set##n, true},
#define FREE(n) {#n, &W::n, &W::Set##n, false},
  const Radius radii[] = {
      CHECKED(Circle1Radius) CHECKED(SignGlyphRadius) CHECKED(Circle2Radius) CHECKED(HCuspRadius)
      CHECKED(Circle3Radius) CHECKED(PlanetRadius) CHECKED(PlanetDegRadius) CHECKED(PlanetSignRadius)
      CHECKED(PlanetMinRadius) CHECKED(RetrogradeRadius) CHECKED(Circle4Radius) CHECKED(BoundRadius)
      FREE(StandardTickRadius) FREE(DecanTickRadius) FREE(DividerCircleRadius) FREE(Planet2Radius)
      FREE(Planet2DegRadius) FREE(Planet2SignRadius) FREE(Planet2MinRadius) FREE(Retrograde2Radius)};
#undef CHECKED
#undef FREE
  ASSERT_EQ(std::size(radii), 20u);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Radius &r : radii) {
    W w;
    std::vector<std::string> shown;
    w.SetMessageReporter([&](const std::string &m) { shown.push_back(m); });
    (w.*r.set)(.5);
    // NaN fails every ordered comparison, so a check that only asked for below 0 or above 1 would
    // let it through. It comes last so that an unchecked radius ends up holding it.
    for (double bad : {1.2, -0.01, nan}) (w.*r.set)(bad);
    if (r.checked) {
      EXPECT_EQ((w.*r.get)(), .5) << r.name;
      ASSERT_EQ(shown.size(), 3u) << r.name;
      EXPECT_EQ(shown[0], "Value must be between 0.0 and 1.0");
    } else {
      // NaN never equals itself, so isnan has to be asked instead of EXPECT_EQ.
      EXPECT_TRUE(std::isnan((w.*r.get)())) << r.name;
      EXPECT_TRUE(shown.empty()) << r.name;
    }
    // The three refusals above must be forgotten first, or the check that both edges pass silently
    // would fail for the checked radii.
    shown.clear();
    for (double edge : {0.0, 1.0}) {
      (w.*r.set)(edge);
      EXPECT_EQ((w.*r.get)(), edge) << r.name;
    }
    EXPECT_TRUE(shown.empty()) << r.name;
  }

  // With no reporter installed a refused value is still refused.
  W w;
  w.SetCircle2Radius(.91);
  w.SetCircle2Radius(1.2);
  EXPECT_EQ(w.Circle2Radius(), .91);
}

TEST(PXUniWheel, WorkedPositionsOfTheChartViewUniWheel) {
  W w;
  LoadChartViewUniWheel(w);
  w.SetAscPos(0);
  w.SetMCPos(270);
  w.SetSunPos(45);
  w.SetDescPos(123.4);  // never read: the Descendant line is opposite the Ascendant
  // Not read either: the interior IC below comes out at longitude 90, opposite the Midheaven at
  // 270, which is straight down at (273, 409).
  w.SetICPos(17.0);
  w.SetH1Pos(0);
  w.SetH2Pos(30);
  w.SetH7Pos(180);
  w.SetH10Pos(270);

  // Worked by hand for centre 273. Cusp 1 at 0 has its degree label at 356 and its minutes label
  // at 4; on radius .875, 238.875 * sin 4 = 16.7 rounds to 17, giving y = 256 and y = 290. Cusp 2
  // at 30 moves its labels by only 2 degrees, to 28 and 32.
  struct Case { const char *what; Getter x, y; Pixel p; };
  const Case cases[] = {
      {"Sun glyph", &W::SunLeft, &W::SunTop, {119, 427}},
      {"Sun degree", &W::SunDegLeft, &W::SunDegTop, {134, 412}},
      {"Ascendant", &W::AscLeft, &W::AscTop, {34, 273}},
      {"Midheaven", &W::MCLeft, &W::MCTop, {273, 34}},
      {"cusp 1 degree", &W::House1DegX, &W::House1DegY, {35, 256}},
      {"cusp 1 minutes", &W::House1MinX, &W::House1MinY, {35, 290}},
      {"cusp 2 degree", &W::House2DegX, &W::House2DegY, {62, 385}},
      {"cusp 2 minutes", &W::House2MinX, &W::House2MinY, {70, 400}},
      {"cusp 10 degree", &W::House10DegX, &W::House10DegY, {256, 35}},
      {"cusp 10 minutes", &W::House10MinX, &W::House10MinY, {290, 35}},
      {"cusp 7 degree", &W::House7DegX, &W::House7DegY, {512, 265}},
      {"cusp 7 minutes", &W::House7MinX, &W::House7MinY, {512, 281}},
      {"Aries", &W::ArLeft, &W::ArTop, {21, 340}},
      {"Pisces", &W::PiLeft, &W::PiTop, {21, 206}},
      {"exterior Ascendant", &W::ExteriorAscX, &W::ExteriorAscY, {42, 273}},
      {"interior Ascendant", &W::InteriorAscX, &W::InteriorAscY, {137, 273}},
      {"exterior Descendant", &W::ExteriorDescX, &W::ExteriorDescY, {504, 273}},
      {"interior Descendant", &W::InteriorDescX, &W::InteriorDescY, {409, 273}},
      {"exterior Midheaven", &W::ExteriorMcX, &W::ExteriorMcY, {273, 42}},
      {"interior IC", &W::InteriorIcX, &W::InteriorIcY, {273, 409}},
      {"cusp 1 line outer end", &W::House1XMove, &W::House1YMove, {42, 273}},
      {"cusp 1 line inner end", &W::House1XLine, &W::House1YLine, {137, 273}},
  };
  // A pair of member pointers is called for each row, so one swapped x and y getter already breaks
  // the row.
  for (const Case &c : cases) EXPECT_EQ((Pixel{(w.*c.x)(), (w.*c.y)()}), c.p) << c.what;
}

// The separation is 4, so cusp 1 at 358 puts its minutes label at 362, folded to 2, and its degree
// label at 354. Cusp 12 uses half of that on the other side: 359 + 2 = 361 folds to 1 for the
// degree and 357 is left for the minutes.
TEST(PXUniWheel, CuspLabelsFoldAcrossAries) {
  W w;
  LoadChartViewUniWheel(w);
  w.SetAscPos(0);
  w.SetH1Pos(358);
  EXPECT_DOUBLE_EQ(w.HouseMinLongitude(1), 2);  // 362 folded once
  EXPECT_DOUBLE_EQ(w.HouseDegLongitude(1), 354);
  EXPECT_EQ((Pixel{w.House1MinX(), w.House1MinY()}), (Pixel{w.PolarX(2, .875), w.PolarY(2, .875)}));
  w.SetH1Pos(2);
  EXPECT_DOUBLE_EQ(w.HouseDegLongitude(1), 358);
  w.SetH12Pos(359);
  EXPECT_DOUBLE_EQ(w.HouseDegLongitude(12), 1);
  EXPECT_DOUBLE_EQ(w.HouseMinLongitude(12), 357);
}

TEST(PXUniWheel, OuterRingTurnsWithTheInnerAscendant) {
  W w;
  LoadChartViewUniWheel(w);
  // The plain layout stores 0 for this radius, which would put the outer Sun on the centre and
  // leave it without a direction to compare.
  w.SetPlanet2Radius(.9);
  w.SetAscPos(37.5);
  w.SetSunPos(101.25);
  w.SetSun2Pos(101.25);
  const int x = w.Sun2Left(), y = w.Sun2Top();
  // The outer Ascendant is only another point of the outer ring; if it entered the rotation, the
  // two coordinates read before the loop would change.
  for (double asc2 : {0.0, 200.0, 359.0}) {
    w.SetAsc2Pos(asc2);
    EXPECT_EQ(w.Sun2Left(), x);
    EXPECT_EQ(w.Sun2Top(), y);
  }
  // Same ray as the inner Sun, further out.
  const double ax = w.SunLeft() - 273.0, ay = w.SunTop() - 273.0;
  const double bx = x - 273.0, by = y - 273.0;
  // Both points are rounded to whole pixels, which turns their rays slightly; at over 200 pixels
  // from the centre that stays well below 0.01 radian.
  EXPECT_NEAR(std::atan2(ay, ax), std::atan2(by, bx), 0.01);
  EXPECT_GT(bx * bx + by * by, ax * ax + ay * ay);
}

// Spot checks of stored values, chosen mostly where the windows or layouts differ: the standard
// tick radius is .9285 in one window and .9275 in the other. An outer-ring radius of a single
// wheel and the separation in some image viewer layouts are 0, so a caller who needs them has to
// set them.
TEST(PXUniWheel, StoredLayoutsOfTheWindows) {
  struct Case { TWheelLayout layout; TWheelWindow window; const char *what; PosGetter get; double value; };
  const Case cases[] = {
      {wlUniWheel, wwChartView, "StandardTickRadius", &W::StandardTickRadius, .9285},
      {wlUniWheel, wwImageViewer, "StandardTickRadius", &W::StandardTickRadius, .9275},
      {wlUniWheel, wwImageViewer, "PlanetDegRadius", &W::PlanetDegRadius, .73},
      {wlUniWheel, wwImageViewer, "RetrogradeRadius", &W::RetrogradeRadius, .54},
      {wlUniWheel, wwChartView, "Planet2Radius", &W::Planet2Radius, 0},
      {wlUniWheel, wwChartView, "GlyphSeparation", &W::GlyphSeparation, 4.0},
      {wlUniWheel, wwImageViewer, "GlyphSeparation", &W::GlyphSeparation, 0},
      {wlBiWheel, wwChartView, "PlanetRadius", &W::PlanetRadius, .5},
      {wlBiWheel, wwChartView, "DividerCircleRadius", &W::DividerCircleRadius, .545},
      {wlBiWheel, wwChartView, "Planet2MinRadius", &W::Planet2MinRadius, .63},
      {wlBiWheel, wwImageViewer, "Planet2DegRadius", &W::Planet2DegRadius, .74},
      {wlBiWheel, wwImageViewer, "Retrograde2Radius", &W::Retrograde2Radius, .57},
      {wlBiWheel, wwImageViewer, "GlyphSeparation", &W::GlyphSeparation, 0},
      {wlBoundUniWheel, wwImageViewer, "BoundRadius", &W::BoundRadius, .877},
      {wlBoundUniWheel, wwImageViewer, "Circle4Radius", &W::Circle4Radius, .467},
      {wlBoundBiWheel, wwChartView, "HCuspRadius", &W::HCuspRadius, .845},
      {wlBoundBiWheel, wwImageViewer, "Retrograde2Radius", &W::Retrograde2Radius, .54},
      {wlBoundBiWheel, wwChartView, "GlyphSeparation", &W::GlyphSeparation, 6.0},
  };
  for (const Case &c : cases) {
    W w;
    LoadWheelLayout(w, c.layout, c.window);
    EXPECT_DOUBLE_EQ((w.*c.get)(), c.value) << c.what << " of layout " << c.layout << " window " << c.window;
    EXPECT_EQ(w.CanvasWidth(), 546);
    EXPECT_EQ(w.BoundType(), btEgyptian);
    EXPECT_EQ(w.CenterX(), 0);  // until CalcCenter
  }
  // Rows are indexed by the numeric value of the window and columns by that of the layout, so
  // reordering either enumeration means reordering this table.
  const bool diurnal[2][4] = {{true, false, true, false}, {false, false, true, false}};
  for (int win = 0; win < 2; ++win)
    for (int l = 0; l < 4; ++l) {
      W w;
      LoadWheelLayout(w, static_cast<TWheelLayout>(l), static_cast<TWheelWindow>(win));
      EXPECT_EQ(w.IsDiurnal(), diurnal[win][l]) << l << " " << win;
    }
}

// Every named output against the point rule with the longitude and radius its name implies.
// The lists of bodies are the wheel's vocabulary, written out here on their own.
#define T_BODIES(X)                                                                                   \
  X(Sun) X(Moon) X(Mercury) X(Venus) X(Mars) X(Jupiter) X(Saturn) X(Uranus) X(Neptune) X(Pluto) X(NN) \
  X(Fortune) X(Spirit) X(Exalt) X(Basis) X(Chiron) X(Ceres) X(Pallas) X(Juno) X(Vesta) X(Cupido)      \
  X(Hades) X(Zeus) X(Kronos) X(Apollon) X(Admetos) X(Vulcanus) X(Poseidon) X(Transpluto)
// Shorter than the list above, because the Sun, the Moon and the points from Fortune to Basis have
// no retrograde output.
#define T_RETRO(X)                                                                                   \
  X(Mercury) X(Venus) X(Mars) X(Jupiter) X(Saturn) X(Uranus) X(Neptune) X(Pluto) X(NN) X(Chiron)     \
  X(Ceres) X(Pallas) X(Juno) X(Vesta) X(Cupido) X(Hades) X(Zeus) X(Kronos) X(Apollon) X(Admetos)     \
  X(Vulcanus) X(Poseidon) X(Transpluto)

// Holds one body's setter, getter and outputs. The outputs lie in x, y pairs, so family f is read
// from out[2 * f] and out[2 * f + 1], and the macros must keep that order.
struct BodyOutputs {
  const char *name;
  PosSetter set;
  PosGetter pos;
  Getter out[8];  // glyph, degree, sign, minutes; x then y
};
// Has no setter: the longitudes are those written through BodyOutputs, so these rows can be
// checked only after those loops have run.
struct RetroOutputs {
  const char *name;
  PosGetter pos;
  Getter x, y;
};

// The expectation is the general point rule itself, so this test proves that each name is wired to
// the right longitude and radius, not that the rule is right; the worked pixels above do that.
TEST(PXUniWheel, EveryNamedOutputStandsOnItsLongitudeAndRadius) {
#define INNER(b) {#b, &W::Set##b##Pos, &W::b##Pos, {&W::b##Left, &W::b##Top, &W::b##DegLeft, &W::b##DegTop, \
                  &W::b##GlyLeft, &W::b##GlyTop, &W::b##MinLeft, &W::b##MinTop}},
#define OUTER(b) {#b "2", &W::Set##b##2Pos, &W::b##2Pos, {&W::b##2Left, &W::b##2Top, &W::b##2DegLeft,      \
                  &W::b##2DegTop, &W::b##2GlyLeft, &W::b##2GlyTop, &W::b##2MinLeft, &W::b##2MinTop}},
#define IRETRO(b) {#b, &W::b##Pos, &W::b##RetroLeft, &W::b##RetroTop},
#define ORETRO(b) {#b "2", &W::b##2Pos, &W::b##2RetroLeft, &W::b##2RetroTop},
  const BodyOutputs inner[] = {T_BODIES(INNER)};
  // The outer ring adds its own Ascendant and Midheaven, which are plain points there: 31 rows
  // against 29 inside.
  const BodyOutputs outer[] = {T_BODIES(OUTER) OUTER(Asc) OUTER(MC)};
  const RetroOutputs innerRetro[] = {T_RETRO(IRETRO)};
  const RetroOutputs outerRetro[] = {T_RETRO(ORETRO)};
#undef INNER
#undef OUTER
#undef IRETRO
#undef ORETRO

  W w;
  w.SetCanvasWidth(600);
  w.CalcCenter();
  // Every radius apart from the others, so that a mixed-up radius shows.
  w.SetPlanetRadius(.80);
  w.SetPlanetDegRadius(.74);
  w.SetPlanetSignRadius(.68);
  w.SetPlanetMinRadius(.62);
  w.SetRetrogradeRadius(.56);
  w.SetHCuspRadius(.88);
  w.SetPlanet2Radius(.50);
  w.SetPlanet2DegRadius(.44);
  w.SetPlanet2SignRadius(.38);
  w.SetPlanet2MinRadius(.32);
  w.SetRetrograde2Radius(.26);
  w.SetSignGlyphRadius(.96);
  w.SetCircle3Radius(.85);
  w.SetCircle4Radius(.20);
  w.SetGlyphSeparation(5.0);
  w.SetAscPos(17.0);
  w.SetMCPos(283.0);

  int checked = 0;
  // Counts two outputs per call, x and y, so that the total at the end shows whether any row was
  // lost from the tables.
  auto expectAt = [&](const std::string &what, int x, int y, double lon, double r) {
    EXPECT_EQ((Pixel{x, y}), (Pixel{w.PolarX(lon, r), w.PolarY(lon, r)})) << what;
    checked += 2;
  };

  // Distinct longitudes per body and ring; written before any is read, so that a setter that
  // writes the wrong point shows.
  for (size_t i = 0; i < std::size(inner); ++i) (w.*inner[i].set)(3.7 + 12.3 * i);
  for (size_t i = 0; i < std::size(outer); ++i) (w.*outer[i].set)(5.1 + 11.1 * i);
  const double innerR[4] = {.80, .74, .68, .62};
  const double outerR[4] = {.50, .44, .38, .32};
  for (size_t i = 0; i < std::size(inner); ++i) {
    ASSERT_DOUBLE_EQ((w.*inner[i].pos)(), 3.7 + 12.3 * i) << inner[i].name;
    for (int f = 0; f < 4; ++f)
      expectAt(std::string(inner[i].name) + " family " + std::to_string(f), (w.*inner[i].out[2 * f])(),
               (w.*inner[i].out[2 * f + 1])(), (w.*inner[i].pos)(), innerR[f]);
  }
  for (size_t i = 0; i < std::size(outer); ++i) {
    ASSERT_DOUBLE_EQ((w.*outer[i].pos)(), 5.1 + 11.1 * i) << outer[i].name;
    for (int f = 0; f < 4; ++f)
      expectAt(std::string(outer[i].name) + " family " + std::to_string(f), (w.*outer[i].out[2 * f])(),
               (w.*outer[i].out[2 * f + 1])(), (w.*outer[i].pos)(), outerR[f]);
  }
  for (const RetroOutputs &r : innerRetro) expectAt(std::string(r.name) + "Retro", (w.*r.x)(), (w.*r.y)(), (w.*r.pos)(), .56);
  for (const RetroOutputs &r : outerRetro) expectAt(std::string(r.name) + "Retro", (w.*r.x)(), (w.*r.y)(), (w.*r.pos)(), .26);
  // The outer Ascendant was written by its setter above; the inner one turns the wheel.
  EXPECT_DOUBLE_EQ(w.AscPos(), 17.0);
  expectAt("Asc", w.AscLeft(), w.AscTop(), 17.0, .88);
  expectAt("MC", w.MCLeft(), w.MCTop(), 283.0, .88);

  struct Sign { const char *name; Getter x, y; };
  const Sign signs[] = {{"Ar", &W::ArLeft, &W::ArTop}, {"Ta", &W::TaLeft, &W::TaTop}, {"Ge", &W::GeLeft, &W::GeTop},
                        {"Cn", &W::CnLeft, &W::CnTop}, {"Le", &W::LeLeft, &W::LeTop}, {"Vi", &W::ViLeft, &W::ViTop},
                        {"Li", &W::LiLeft, &W::LiTop}, {"Sc", &W::ScLeft, &W::ScTop}, {"Sa", &W::SaLeft, &W::SaTop},
                        {"Cp", &W::CpLeft, &W::CpTop}, {"Aq", &W::AqLeft, &W::AqTop}, {"Pi", &W::PiLeft, &W::PiTop}};
  // A sign's glyph stands in the middle of its 30 degrees: 15 for the first, 45 for the second, up
  // to 345.
  for (int s = 0; s < 12; ++s) expectAt(signs[s].name, (w.*signs[s].x)(), (w.*signs[s].y)(), 15.0 + 30 * s, .96);

  struct House { PosSetter set; Getter degX, degY, minX, minY, moveX, moveY, lineX, lineY; };
#define HOUSE(n) {&W::SetH##n##Pos, &W::House##n##DegX, &W::House##n##DegY, &W::House##n##MinX, &W::House##n##MinY, \
                  &W::House##n##XMove, &W::House##n##YMove, &W::House##n##XLine, &W::House##n##YLine},
  const House houses[] = {HOUSE(1) HOUSE(2) HOUSE(3) HOUSE(4) HOUSE(5) HOUSE(6) HOUSE(7) HOUSE(8) HOUSE(9)
                          HOUSE(10) HOUSE(11) HOUSE(12)};
#undef HOUSE
  // Signed offset of the degree label from its cusp (the minutes label takes the other side).
  const double degOffset[12] = {-5, -2.5, -2.5, -2.5, -2.5, -2.5, 2.5, 2.5, 2.5, 5, 2.5, 2.5};
  // With separation 5 the labels of cusps 1 and 10 move by 5 degrees and the rest by 2.5, the
  // degree label backward for cusps 1 to 6 and forward for 7 to 12. The cusps run from 20 to 339,
  // so no label passes 0 or 360 and the expected longitudes need no folding.
  for (int h = 0; h < 12; ++h) (w.*houses[h].set)(20.0 + 29.0 * h);
  for (int h = 0; h < 12; ++h) {
    const double cusp = 20.0 + 29.0 * h;
    const std::string name = "House" + std::to_string(h + 1);
    EXPECT_DOUBLE_EQ(w.HousePos(h + 1), cusp);
    expectAt(name + "Deg", (w.*houses[h].degX)(), (w.*houses[h].degY)(), cusp + degOffset[h], .88);
    expectAt(name + "Min", (w.*houses[h].minX)(), (w.*houses[h].minY)(), cusp - degOffset[h], .88);
    expectAt(name + "Move", (w.*houses[h].moveX)(), (w.*houses[h].moveY)(), cusp, .85);
    expectAt(name + "Line", (w.*houses[h].lineX)(), (w.*houses[h].lineY)(), cusp, .20);
  }

  expectAt("ExteriorAsc", w.ExteriorAscX(), w.ExteriorAscY(), 17.0, .85);
  expectAt("InteriorAsc", w.InteriorAscX(), w.InteriorAscY(), 17.0, .20);
  expectAt("ExteriorMc", w.ExteriorMcX(), w.ExteriorMcY(), 283.0, .85);
  expectAt("InteriorMc", w.InteriorMcX(), w.InteriorMcY(), 283.0, .20);
  // The Descendant is 17 + 180 = 197 and the IC 283 - 180 = 103, taken from the Ascendant and
  // Midheaven; neither was set here.
  expectAt("ExteriorDesc", w.ExteriorDescX(), w.ExteriorDescY(), 197.0, .85);
  expectAt("InteriorDesc", w.InteriorDescX(), w.InteriorDescY(), 197.0, .20);
  expectAt("ExteriorIc", w.ExteriorIcX(), w.ExteriorIcY(), 103.0, .85);
  expectAt("InteriorIc", w.InteriorIcX(), w.InteriorIcY(), 103.0, .20);

  // In points: 29 * 4 inner, 31 * 4 outer, 2 * 23 retrograde, 2 for the Ascendant and Midheaven,
  // 12 signs, 12 * 4 for the houses and 8 axis ends make 356, each with two coordinates. Adding a
  // body or an output changes this number.
  EXPECT_EQ(checked, 712);
}

}  // namespace

// The tick and bound tables are worked out again whenever what places them changes, and stay
// as a fresh wheel gives them when nothing has: turn, size, radius, bound kind and sect.
TEST(PXUniWheel, TicksAndBoundsFollowEveryChangeOfTheirWheel) {
  // Flattens a sample of the tables into ints so that one comparison covers them. Rulers go in as
  // hashes, which are equal for equal strings within one run but must not be stored as expected
  // values.
  auto tables = [](const W &w) {
    std::vector<int> t;
    for (int d = 0; d < 360; ++d)
      for (int v : {w.DegreeTickStartX(d), w.DegreeTickEndY(d), w.DecanTickEndX(d), w.SignLineEndY(d)}) t.push_back(v);
    for (int k = 0; k < 84; ++k) t.push_back(w.BoundLineStartX(k));
    for (const std::string &r : w.BoundRulers()) t.push_back(static_cast<int>(std::hash<std::string>{}(r)));
    return t;
  };
  // Runs the same three calculations on both wheels, so any difference in the result comes from
  // what the used wheel kept from earlier setups.
  auto build = [&](W &w) {
    w.CalcTicks();
    w.LoadBounds(w.BoundType());
    w.CalcBoundLineStarts();
    return tables(w);
  };
  struct Setup {
    double asc = 100;
    int width = 525;
    double circle2 = 0.91;
    TBoundType bounds = btEgyptian;
    bool diurnal = true;
  };
  // CalcCenter has to follow the width, or the used wheel would keep the centre of its previous
  // size and differ for that reason alone.
  auto apply = [](W &w, const Setup &s) {
    w.SetCanvasWidth(s.width);
    w.CalcCenter();
    w.SetAscPos(s.asc);
    w.SetCircle2Radius(s.circle2);
    w.SetBoundType(s.bounds);
    w.SetIsDiurnal(s.diurnal);
  };
  // This wheel lives through the whole sequence, while each step gets a fresh one to compare with.
  W used;
  LoadWheelLayout(used, wlBoundUniWheel, wwChartView);
  Setup turned, sized, radius, kind, sect;
  turned.asc = 101.5;
  sized.width = 639;
  radius.circle2 = 0.9;
  kind.bounds = btValens;
  // Starts from the other bound kind, so that the step from kind to sect changes the sect alone.
  sect = kind;
  sect.diurnal = false;
  // The first setup comes twice to cover a rebuild with nothing changed, and again at the end to
  // show that going back does not bring up values left from the steps between.
  for (const Setup &s : {Setup{}, Setup{}, turned, sized, radius, kind, sect, Setup{}}) {
    W fresh;
    LoadWheelLayout(fresh, wlBoundUniWheel, wwChartView);
    apply(fresh, s);
    apply(used, s);
    EXPECT_EQ(build(used), build(fresh));
  }
}

// Points, ticks and rings are placed without the maths library where their pixels are certain:
// they must stand exactly where the library's cosine and sine put them, also for offsets that
// come within a hair of a half, where only the library can tell.
TEST(PXUniWheel, PointsStandWhereTheLibrarysCosineAndSinePutThem) {
  std::mt19937_64 random(29);
  // The top 53 bits scaled by 2 to the power -53 give a fraction from 0 up to but not including 1.
  // Unlike the standard distributions, this yields the same numbers with every standard library.
  auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * double(random() >> 11) * 0x1p-53; };
  // The plain form of the point rule: integer half-width, library cosine and sine, and each offset
  // rounded before the centre is added.
  auto reference = [](const W &w, double lon, double r) {
    const double theta = w.ScreenAngle(w.AscPos(), lon) * std::numbers::pi / 180.0;
    const double radius = (w.CanvasWidth() / 2) * r;
    return Pixel{w.CenterX() + Round(std::cos(theta) * radius), w.CenterY() + Round(std::sin(theta) * radius)};
  };
  int wrong = 0, nearHalves = 0;
  for (int round = 0; round < 400; ++round) {
    W w;
    w.SetCanvasWidth(100 + int(random() % 3000));
    w.CalcCenter();
    w.SetAscPos(round % 4 == 0 ? double(random() % 360) : uniform(0, 360));
    for (int i = 0; i < 100; ++i) {
      const double lon = i % 3 == 0 ? double(random() % 720) / 2.0 : uniform(0, 360);
      double r = uniform(0, 1);
      if (i % 2 == 0) {
        // A radius that puts the x offset (or the y one) within about 1e-12 of a half.
        const double theta = w.ScreenAngle(w.AscPos(), lon) * std::numbers::pi / 180.0;
        // Alternates between the cosine, which governs x, and the sine, which governs y; the
        // half-width is still an integer division before it becomes a double.
        const double c = i % 4 == 0 ? std::cos(theta) : std::sin(theta), half = w.CanvasWidth() / 2;
        const double m = std::floor(uniform(0, half * std::fabs(c))) + 0.5;
        // Solves half * |c| * r = m for r, then nudges it by a few units in the last place to fall
        // on either side of the half. Where c is almost or exactly 0 the quotient is huge or
        // infinite, and the clamp brings it to 1.
        r = std::clamp(m / std::fabs(c) / half * (1 + uniform(-1e-15, 1e-15)), 0.0, 1.0);
        ++nearHalves;
      }
      const Pixel want = reference(w, lon, r);
      Pixel xy;
      w.PolarXY(lon, r, xy.x, xy.y);
      // Both ways of asking, the pair at once and one coordinate at a time, must agree with the
      // reference. Mismatches are summed, so a failure reports their number and not the points.
      wrong += xy != want;
      wrong += Pixel{w.PolarX(lon, r), w.PolarY(lon, r)} != want;
    }
    // The tick table, whole degrees on the wheel's circles.
    w.SetCircle1Radius(uniform(0.5, 1));
    // Drawn from 0.5 to 1, inside the range the checked setters accept; a refused value would
    // leave the previous radius in place. CalcTicks comes after all of them because it fills the
    // table read below.
    w.SetCircle2Radius(uniform(0.5, 1));
    w.SetStandardTickRadius(uniform(0.5, 1));
    w.SetDecanTickRadius(uniform(0.5, 1));
    w.CalcTicks();
    for (int d = 0; d < 360; ++d) {
      wrong += Pixel{w.DegreeTickStartX(d), w.DegreeTickStartY(d)} != reference(w, d, w.Circle2Radius());
      wrong += Pixel{w.DegreeTickEndX(d), w.DegreeTickEndY(d)} != reference(w, d, w.StandardTickRadius());
      // Sign lines are compared only at multiples of 30, the twelve sign boundaries.
      if (d % 30 == 0) wrong += Pixel{w.SignLineEndX(d), w.SignLineEndY(d)} != reference(w, d, w.Circle1Radius());
    }
  }
  EXPECT_EQ(wrong, 0);
  // Half of the 40000 points take the near-half branch, clamped ones included, so the count is
  // 20000; the bound catches loops cut so short that the hard cases hardly occur.
  EXPECT_GT(nearHalves, 10000);
}
