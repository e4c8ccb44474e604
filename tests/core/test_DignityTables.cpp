// The dignity tables checked by the tradition's own invariants and by the boundaries where a
// single wrong comparison would give a wrong lord.
#include "core/DignityTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace Dignity;

namespace {

const std::set<std::string> kFivePlanets = {Mercury, Venus, Mars, Jupiter, Saturn};
const std::set<std::string> kSevenPlanets = {Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn};

// Degrees each lord holds over the whole zodiac, from the flattened list.
std::map<std::string, double> DegreesByLord(TBoundType kind, bool diurnal) {
  const auto list = BoundList(kind, diurnal);
  std::map<std::string, double> sums;
  for (size_t i = 0; i < list.size(); ++i) {
    const double end = i + 1 < list.size() ? list[i + 1].startLongitude : 360.0;
    sums[list[i].lord] += end - list[i].startLongitude;
  }
  return sums;
}

}  // namespace

TEST(DignityTables, BoundsAddUpToTheGreaterYears) {
  // Ptolemy rearranged the Egyptian bounds but kept each planet's total.
  const std::map<std::string, double> greaterYears = {
      {Saturn, 57}, {Jupiter, 79}, {Mars, 66}, {Venus, 82}, {Mercury, 76}};
  EXPECT_EQ(DegreesByLord(btEgyptian, true), greaterYears);
  EXPECT_EQ(DegreesByLord(btPtolemy, true), greaterYears);
}

TEST(DignityTables, EverySignIsCoveredWithoutGapOrOverlap) {
  struct Case {
    TBoundType kind;
    bool diurnal;
    size_t entries;
    const std::set<std::string> *lords;
  };
  for (const Case &c : {Case{btEgyptian, true, 60, &kFivePlanets}, Case{btPtolemy, true, 60, &kFivePlanets},
                        Case{btValens, true, 84, &kSevenPlanets}, Case{btValens, false, 84, &kSevenPlanets}}) {
    SCOPED_TRACE(testing::Message() << "table " << c.kind << " diurnal " << c.diurnal);
    const auto list = BoundList(c.kind, c.diurnal);
    ASSERT_EQ(list.size(), c.entries);
    const int n = BoundsPerSign(c.kind);
    for (int sign = 0; sign < 12; ++sign) {
      // A sign's bounds start at its cusp, rise strictly, stay inside it, and give each lord once.
      std::set<std::string> seen;
      for (int k = 0; k < n; ++k) {
        const TBoundSpan &b = list[sign * n + k];
        const double within = b.startLongitude - 30.0 * sign;
        if (k == 0) EXPECT_EQ(within, 0.0) << "sign " << sign + 1;
        else EXPECT_GT(b.startLongitude, list[sign * n + k - 1].startLongitude) << "sign " << sign + 1;
        EXPECT_LT(within, 30.0);
        EXPECT_TRUE(c.lords->count(b.lord)) << b.lord;
        seen.insert(b.lord);
      }
      EXPECT_EQ(seen.size(), static_cast<size_t>(n)) << "sign " << sign + 1;
    }
  }
}

TEST(DignityTables, ValensRowsAreSharedByTheSignsOfATrigon) {
  for (bool diurnal : {true, false})
    for (int sign = 1; sign <= 12; ++sign)
      EXPECT_EQ(BoundRow(btValens, sign, diurnal), BoundRow(btValens, (sign + 3) % 12 + 1, diurnal));
}

TEST(DignityTables, DorotheanTrigonLordsBySect) {
  // Classical list: day lord, night lord (the participating lord is not used for lordship).
  struct Case {
    double longitude;
    const char *day, *night;
  };
  const Case cases[] = {
      {0, Sun, Jupiter},     {120, Sun, Jupiter},   {240, Sun, Jupiter},    // fire
      {30, Venus, Moon},     {150, Venus, Moon},    {270, Venus, Moon},     // earth
      {60, Saturn, Mercury}, {180, Saturn, Mercury}, {300, Saturn, Mercury},  // air
      {90, Venus, Mars},     {210, Venus, Mars},    {330, Venus, Mars},     // water
  };
  for (const Case &c : cases) {
    EXPECT_EQ(DorotheanTrigonLord(c.longitude + 15, true), c.day) << c.longitude;
    EXPECT_EQ(DorotheanTrigonLord(c.longitude + 15, false), c.night) << c.longitude;
  }
  // Ptolemy gives the water trigon to Mars by day and by night.
  EXPECT_EQ(PtolemaicTrigonLord(95, true), "Mars");
  EXPECT_EQ(PtolemaicTrigonLord(95, false), "Mars");
  EXPECT_EQ(PtolemaicTrigonLord(5, false), "Jupiter");
}

TEST(DignityTables, DomicilesMirrorAcrossTheLuminaries) {
  // The thema mundi: the Moon holds Cancer, the Sun Leo, and each planet the pair of signs
  // at equal distance on either side of them.
  EXPECT_EQ(DomicileLordOfSign(4), "Moon");
  EXPECT_EQ(DomicileLordOfSign(5), "Sun");
  for (int s = 0; s < 12; ++s) {
    if (s == 3 || s == 4) continue;
    EXPECT_EQ(DomicileLordOfSign(s + 1), DomicileLordOfSign((7 - s + 12) % 12 + 1)) << "sign " << s + 1;
  }
  EXPECT_EQ(DomicileLordOfSign(1), "Mars");
  EXPECT_EQ(DomicileLordOfSign(2), "Venus");
  EXPECT_EQ(DomicileLordOfSign(3), "Mercury");
  EXPECT_EQ(DomicileLordOfSign(9), "Jupiter");
  EXPECT_EQ(DomicileLordOfSign(10), "Saturn");
  EXPECT_EQ(DomicileLordOfSign(0), "");
  EXPECT_EQ(DomicileLordOfSign(13), "");
}

TEST(DignityTables, ExaltationsAndTheNodes) {
  // Sun in Aries, Moon Taurus, Jupiter Cancer, Mercury Virgo, Saturn Libra, Mars Capricorn,
  // Venus Pisces; the nodes only when the north node is exalted in Gemini.
  const char *plain[12] = {"Sun", "Moon", "-", "Jupiter", "-", "Mercury", "Saturn", "-", "-", "Mars", "-", "Venus"};
  for (int s = 0; s < 12; ++s) {
    const double x = 30.0 * s + 10;
    const std::string withNodes = s == 2 ? "NN" : s == 8 ? "SN" : plain[s];
    EXPECT_EQ(ExaltationLordOf(x, false), plain[s]) << "sign " << s + 1;
    EXPECT_EQ(ExaltationLordOf(x, true), withNodes) << "sign " << s + 1;
  }
}

TEST(DignityTables, HalfOpenBoundaries) {
  struct Case {
    double x;
    std::string egyptian, ptolemaic, valensDay, valensNight;
  };
  const Case cases[] = {
      {0.0, "Jupiter", "Jupiter", "Sun", "Jupiter"},
      {5.9999, "Jupiter", "Jupiter", "Jupiter", "Sun"},
      {6.0, "Venus", "Venus", "Jupiter", "Sun"},
      {29.9999, "Saturn", "Saturn", "Mars", "Mars"},
      {30.0, "Venus", "Venus", "Venus", "Moon"},
      {94.9, "Mars", "Mars", "Mars", "Mars"},
      {95.0, "Mars", "Mars", "Sun", "Jupiter"},
      {96.0, "Mars", "Jupiter", "Sun", "Jupiter"},
      {359.9999, "Saturn", "Saturn", "Mercury", "Saturn"},
      {std::nextafter(360.0, 0.0), "Saturn", "Saturn", "Mercury", "Saturn"},
      {360.0, "undefined egyptian bound", "undefined ptolemaic bound", "undefined valens bound",
       "undefined valens bound"},
      {-0.0001, "undefined egyptian bound", "undefined ptolemaic bound", "undefined valens bound",
       "undefined valens bound"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(EgyptianBoundLord(c.x), c.egyptian);
    EXPECT_EQ(PtolemaicBoundLord(c.x), c.ptolemaic);
    EXPECT_EQ(ValensBoundLord(c.x, true), c.valensDay);
    EXPECT_EQ(ValensBoundLord(c.x, false), c.valensNight);
    EXPECT_EQ(BoundLordOf(c.x, 0, true), c.egyptian);
    EXPECT_EQ(BoundLordOf(c.x, 1, true), c.ptolemaic);
    EXPECT_EQ(BoundLordOf(c.x, 2, false), c.valensNight);
  }
  // A value a hair below a cusp belongs to the sign before it.
  EXPECT_EQ(SignOfLongitude(std::nextafter(60.0, 0.0)), 2);
  EXPECT_EQ(EgyptianBoundLord(std::nextafter(60.0, 0.0)), "Mars");
  EXPECT_EQ(BoundLordOf(10, 3, true), "");
}

TEST(DignityTables, FiveCancerHasAllItsLords) {
  EXPECT_EQ(DomicileLordOf(95), "Moon");
  EXPECT_EQ(ExaltationLordOf(95, false), "Jupiter");
  EXPECT_EQ(TrigonLordOf(95, 0, true), "Venus");
  EXPECT_EQ(TrigonLordOf(95, 0, false), "Mars");
  EXPECT_EQ(TrigonLordOf(95, 1, true), "Mars");
  EXPECT_EQ(TrigonLordOf(95, 2, true), "");
}

TEST(DignityTables, OutsideTheZodiacEveryLookupIsUndefined) {
  for (double x : {360.0, -1.0, 720.5, std::nan("")}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(SignOfLongitude(x), 0);
    EXPECT_EQ(DomicileLordOf(x), "undefined domicile lord");
    EXPECT_EQ(ExaltationLordOf(x, true), "undefined exaltation lord");
    EXPECT_EQ(DorotheanTrigonLord(x, true), "undefined dorothean trigon");
    EXPECT_EQ(PtolemaicTrigonLord(x, false), "undefined ptolemaic trigon");
    EXPECT_EQ(EgyptianBoundLord(x), "undefined egyptian bound");
  }
}
