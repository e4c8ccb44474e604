// Publishing a chart into the displayed chart points: speed words, hints, lords, the lots as
// the chart was cast with, the cusps, and the Capricorn style of the converters.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "display/ViewChartPoints.h"
#include "support/TestEnv.h"
#include "support/RenderRig.h"

namespace {
std::vector<std::string> Lines(const std::string &hint) {
  std::vector<std::string> out;
  std::stringstream in(hint);
  std::string line;
  while (std::getline(in, line, '\r')) out.push_back(line);
  return out;
}
}  // namespace

TEST(ViewChartPoints, SpeedWordAgainstMeanMotion) {
  struct Case {
    TWheelPoint p;
    double speed;
    const char *word;
  } cases[] = {
      {wpSun, 0.9856465, "Fast"},  {wpSun, 0.9856464, "Slow"},   {wpMercury, 1.2, "Fast"},
      {wpVenus, -0.5, "Slow"},     {wpMoon, 13.1506849, "Fast"}, {wpMoon, 12.0, "Slow"},
      {wpMars, 0.5057845, "Fast"}, {wpPluto, -0.0001, "Slow"},   {wpSaturn, 0.04, "Fast"},
  };
  for (const Case &c : cases) EXPECT_EQ(SpeedWord(c.p, c.speed), c.word) << c.p << " " << c.speed;
}

// What a screen reader says for a point: the wheel's degree, sign and minutes (its rounding
// carries too), the retrograde mark where the wheel shows one, the outer ring.
TEST(ViewChartPoints, SpokenPositionInWords) {
  struct Case {
    TWheelPoint p;
    double longitude;
    bool retrograde, outer;
    const char *spoken;
  } cases[] = {
      {wpSun, 351 + 37 / 60.0, false, false, "Sun, 21\u00B0 Pisces 37\u2032"},
      {wpSaturn, 40.4, true, false, "Saturn, 10\u00B0 Taurus 24\u2032, retrograde"},
      {wpFortune, 59.9999, false, true, "Lot of Fortune, 0\u00B0 Gemini 0\u2032, outer wheel"},
      {wpAsc, 0.0, false, false, "Ascendant, 0\u00B0 Aries 0\u2032"},
      {wpMC, 275.5, false, true, "Midheaven, 5\u00B0 Capricorn 30\u2032, outer wheel"},
      {wpNN, 123.0, true, false, "North Node, 3\u00B0 Leo 0\u2032, retrograde"},
      {wpCupido, 200.25, false, false, "Cupido, 20\u00B0 Libra 15\u2032"},
  };
  for (const Case &c : cases) EXPECT_EQ(SpokenPosition(c.p, c.longitude, c.retrograde, c.outer), c.spoken);
}

TEST(ViewChartPoints, NamesOfLabelsAndConverters) {
  TViewChartPoints pts;
  EXPECT_EQ(pts.FindPoint("CPNn"), &pts.Inner(wpNN));
  EXPECT_EQ(pts.FindPoint("CPExalt2"), &pts.Outer(wpExalt));
  EXPECT_EQ(pts.FindPoint("CPMc"), &pts.Inner(wpMC));
  EXPECT_EQ(pts.FindPoint("CPPisces"), &pts.SignPoint(12));
  EXPECT_EQ(pts.FindPoint("CPSun3"), nullptr);
  EXPECT_EQ(pts.FindConverter("NN1"), pts.InnerConverter(wpNN));
  EXPECT_EQ(pts.FindConverter("Asc2"), &pts.OuterConverter(wpAsc));
  EXPECT_EQ(pts.FindConverter("H12"), &pts.Cusp(12));
  // The inner Ascendant and Midheaven have no converter.
  EXPECT_EQ(pts.FindConverter("Asc1"), nullptr);
  EXPECT_EQ(pts.InnerConverter(wpMC), nullptr);
  EXPECT_EQ(pts.InnerGlyphLabel(wpPluto).Name, "PlutoGLy1");
  EXPECT_EQ(pts.InnerGlyphLabel(wpExalt).Name, "ExaltGly1");
  EXPECT_EQ(pts.SignPoint(1).Hint, "Aries| Single click for sign info, double click for house info");
  EXPECT_EQ(pts.SignPoint(9).Hint, "Sagittarius| Single click for sign info, double click for house info");
  EXPECT_TRUE(pts.Inner(wpSun).Hint.empty());
}

class PublishedChart : public ::testing::Test {
protected:
  TTestEnv env;
  TRenderRig rig;
  void SetUp() override { rig.Calculate(rig.AddParis()); }
  TPXBirthChart &Chart() { return rig.driver.PXBirthChart1(); }
};

TEST_F(PublishedChart, HintsCarryPositionLordsAndSpeed) {
  const TViewChartPoint &mars = rig.points.Inner(wpMars);
  const auto lines = Lines(mars.Hint);
  ASSERT_EQ(lines.size(), 6u) << mars.Hint;
  EXPECT_EQ(lines[0], "Mars: " + Chart().FormatPosition(false, Chart().MarsPos()));
  EXPECT_EQ(lines[1], "Domicile: " + Chart().MarsDomicile());
  EXPECT_EQ(lines[2], "Exaltation: " + Chart().MarsExalt());
  EXPECT_EQ(lines[3], "Limit: " + Chart().MarsBound());
  EXPECT_EQ(lines[4], "Trigon: " + Chart().MarsTrigon());
  // swetest -b15.6.1985 -ut12:30: Mars at 4 Cancer moving 0.664 degrees a day, above its mean.
  EXPECT_EQ(lines[5], "Speed: Fast");
  EXPECT_EQ(mars.Speed(), "Fast");
  EXPECT_EQ(mars.Sign(), 4);
  // The node, the lots and the angles have five lines, without the speed.
  for (TWheelPoint p : {wpNN, wpFortune, wpBasis, wpAsc, wpMC, wpChiron})
    EXPECT_EQ(Lines(rig.points.Inner(p).Hint).size(), 5u) << p;
  EXPECT_EQ(Lines(rig.points.Inner(wpNN).Hint)[0].rfind("North Node: ", 0), 0u);
  EXPECT_EQ(Lines(rig.points.Inner(wpExalt).Hint)[0].rfind("Exalt: ", 0), 0u);
  // The same run: the Sun at 0.955 (below its mean), Mercury at 2.075, Jupiter retrograde.
  EXPECT_EQ(rig.points.Inner(wpSun).Speed(), "Slow");
  EXPECT_EQ(rig.points.Inner(wpMercury).Speed(), "Fast");
  EXPECT_EQ(rig.points.Inner(wpJupiter).Speed(), "Slow");
  EXPECT_EQ(rig.points.Inner(wpNN).Speed(), "");
}

TEST_F(PublishedChart, FortuneIsTheLotOfThisChart) {
  // A day chart: Fortune = Ascendant + Moon - Sun.
  ASSERT_TRUE(Chart().IsDiurnal());
  const double expected = std::fmod(Chart().AscPos() + Chart().MoonPos() - Chart().SunPos() + 720.0, 360.0);
  EXPECT_NEAR(rig.points.Inner(wpFortune).Position(), expected, 1e-9);
  EXPECT_NEAR(rig.points.InnerConverter(wpFortune)->Longitude(), expected, 1e-9);
  EXPECT_EQ(rig.points.Inner(wpFortune).Sign(), static_cast<int>(expected / 30) + 1);
}

TEST_F(PublishedChart, PointsAndConvertersFollowTheChart) {
  const TPXBirthChart &c = Chart();
  EXPECT_DOUBLE_EQ(rig.points.Inner(wpAsc).Position(), c.AscPos());
  EXPECT_EQ(rig.points.Inner(wpAsc).House(), 0);  // the Ascendant gets no house
  EXPECT_EQ(rig.points.Inner(wpMC).House(), c.MCHouse());
  EXPECT_DOUBLE_EQ(rig.points.InnerConverter(wpSun)->Longitude(), c.SunPos());
  EXPECT_EQ(rig.points.Inner(wpSun).BoundLord(), c.SunBound());
  EXPECT_EQ(rig.points.Inner(wpSpirit).House(), c.SpiritHouse());
  for (int n = 1; n <= 12; ++n) EXPECT_DOUBLE_EQ(rig.points.Cusp(n).Longitude(), rig.driver.HouseCusps(n));
}

TEST_F(PublishedChart, TransitLeavesInnerRingAndCuspsAlone) {
  const double sun = rig.points.Inner(wpSun).Position();
  const double h1 = rig.points.Cusp(1).Longitude();
  rig.driver.LoadTransitChart(0, 2460000.5);
  rig.driver.CalculateTransitChart(2460000.5);
  EXPECT_DOUBLE_EQ(rig.points.Inner(wpSun).Position(), sun);
  EXPECT_DOUBLE_EQ(rig.points.Cusp(1).Longitude(), h1);
  EXPECT_DOUBLE_EQ(rig.points.OuterConverter(wpSun).Longitude(), rig.driver.PXBirthChart2().SunPos());
  EXPECT_DOUBLE_EQ(rig.points.OuterConverter(wpAsc).Longitude(), rig.driver.PXBirthChart2().AscPos());
  EXPECT_FALSE(rig.points.Outer(wpSun).Hint.empty());
}

TEST_F(PublishedChart, PointsAndGlyphLabelsAreSpokenInWords) {
  // Mars at 4 Cancer, Jupiter retrograde (see above).
  EXPECT_EQ(rig.points.Inner(wpMars).Spoken.rfind("Mars, 4\u00B0 Cancer ", 0), 0u) << rig.points.Inner(wpMars).Spoken;
  EXPECT_EQ(rig.points.InnerGlyphLabel(wpMars).Spoken, "Mars in Cancer");
  // The place, then the lords and the speed, which a screen reader's review of the window reads
  // only in the name.
  const std::string &jupiter = rig.points.Inner(wpJupiter).Spoken;
  const std::string place = jupiter.substr(0, jupiter.find(';'));
  EXPECT_EQ(place.substr(place.size() - 12), ", retrograde") << jupiter;
  // Its sign exalts no planet: that lord is left out.
  EXPECT_EQ(rig.points.Inner(wpJupiter).ExaltationLord(), "-");
  EXPECT_EQ(jupiter.substr(place.size()), "; domicile Saturn, limit Jupiter, trigon Saturn, slow");
  EXPECT_EQ(rig.points.Inner(wpSun).Spoken.find("retrograde"), std::string::npos);
  EXPECT_EQ(rig.points.SignPoint(4).Spoken, "Cancer");
  rig.driver.LoadTransitChart(0, 2460000.5);
  rig.driver.CalculateTransitChart(2460000.5);
  const std::string &outer = rig.points.Outer(wpSun).Spoken;
  EXPECT_EQ(outer.rfind("Sun, ", 0), 0u) << outer;
  const std::string outerPlace = outer.substr(0, outer.find(';'));
  EXPECT_EQ(outerPlace.substr(outerPlace.size() - 13), ", outer wheel") << outer;
  EXPECT_EQ(rig.points.OuterGlyphLabel(wpSun).Spoken.substr(0, 7), "Sun in ");
}

TEST(ViewChartPointsStyle, CapricornCaptionAtOnceConvertersAtNextPublishing) {
  TViewChartPoints pts;
  TPXBirthChart chart;
  chart.SetAscPos(0.0);
  chart.SetSunPos(280.0);  // Capricorn
  const double cusps[12] = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
  pts.PublishChartPoints(chart, cusps);
  EXPECT_EQ(pts.SignPoint(10).GlyphCode, GlyphCode::CapricornOther);
  EXPECT_EQ(pts.InnerConverter(wpSun)->GlyphCode(), GlyphCode::CapricornOther);
  pts.ApplyEuroCapricorn(true);
  EXPECT_EQ(pts.SignPoint(10).GlyphCode, GlyphCode::CapricornEuro);
  EXPECT_EQ(pts.InnerConverter(wpSun)->GlyphCode(), GlyphCode::CapricornOther);
  pts.PublishChartPoints(chart, cusps);
  EXPECT_EQ(pts.InnerConverter(wpSun)->GlyphCode(), GlyphCode::CapricornEuro);
  // The cusp converters keep their own style.
  EXPECT_EQ(pts.Cusp(10).GlyphCode(), GlyphCode::CapricornOther);
}
