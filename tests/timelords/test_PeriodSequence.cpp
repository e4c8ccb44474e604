/*
 * Checks how the seven planets are ranked by their distance forward from a point of the zodiac,
 * which point a count begins from, and how a period is shared out in that ranking. The arc between
 * two positions underlies the ranking, and DividePeriod brings the ranking and the shares
 * together: it lists the planets from the period's lord onward and gives each a part in proportion
 * to its minor years. The tests share no state, so they can run in any order. Entries are counted
 * from 1 in the getters but from 0 in the arrays, and planets are numbered from 0 for the Sun to 6
 * for Saturn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "timelords/PeriodSequence.h"

namespace {

using namespace TimeLords;

std::vector<std::string> Names(const ZodiacalOrder<double> &order) {
  std::vector<std::string> names;
  for (int k = 1; k <= PlanetCount; ++k) names.push_back(order.Name(k));
  return names;
}

// The result is a minus b, brought into 0 up to but not including 360: 10 from 350 is -340, plus
// 360 gives 20. Equal positions must give 0, not a full circle, or a planet on the reference would
// come last.
TEST(PeriodSequence, ArcFromCountsForwardFromTheSecondPoint) {
  struct Case { double a, b, arc; };
  for (const Case c : {Case{10, 350, 20}, Case{350, 10, 340}, Case{123.25, 123.25, 0},
                       Case{0, 359.5, 0.5}, Case{359.5, 0, 359.5}}) {
    SCOPED_TRACE(std::to_string(c.a) + " from " + std::to_string(c.b));
    EXPECT_DOUBLE_EQ(ArcFrom(c.a, c.b), c.arc);
  }
}

TEST(PeriodSequence, ZodiacalOrderCases) {
  // Positions in planet order, Sun to Saturn.
  using P = std::array<double, PlanetCount>;
  struct Case {
    const char *what;
    P positions;
    double reference;
    // Index of the planet the count starts from, which wins a tie at arc 0; -1 when the reference
    // is no planet, so ties fall back to planet order.
    int referencePlanet;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"through Aries: 0.2 (arc 0.7) before 5 (arc 5.5), 359 last (arc 359.5)",
       {359, 0.2, 5, 90, 180, 270, 300}, 359.5, -1,
       {"Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Sun"}},
      {"a division opens with its own lord though Venus shares Mars's degree",
       {100, 200, 110, 40, 40, 10, 150}, 40, 4,
       {"Mars", "Venus", "Sun", "Mercury", "Saturn", "Moon", "Jupiter"}},
      {"the same degree from the Ascendant keeps planet order",
       {100, 200, 110, 40, 40, 10, 150}, 40, -1,
       {"Venus", "Mars", "Sun", "Mercury", "Saturn", "Moon", "Jupiter"}},
      {"a planet exactly on the reference is met first", {100, 50, 110, 90, 300, 10, 150}, 50, -1,
       {"Moon", "Venus", "Sun", "Mercury", "Saturn", "Mars", "Jupiter"}},
      {"all on one degree: planet order", {7, 7, 7, 7, 7, 7, 7}, 7, -1,
       {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"}},
      {"all on one degree, from Saturn: Saturn then planet order", {7, 7, 7, 7, 7, 7, 7}, 7, 6,
       {"Saturn", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto order = ZodiacalOrderFrom<double>(c.positions, c.reference, c.referencePlanet);
    EXPECT_EQ(Names(order), c.order);
    // Sorted[k - 1] belongs to entry k, while Arcs is indexed by planet. Checking both catches
    // names and arcs that were reordered separately.
    for (int k = 1; k < PlanetCount; ++k) EXPECT_LE(order.Sorted[k - 1], order.Sorted[k]);
    for (int k = 1; k <= PlanetCount; ++k)
      EXPECT_EQ(order.Sorted[k - 1], order.Arcs[order.Planet(k)]);
  }
  // From a planet's own position: that planet is entry 1 with arc 0.
  const P chart{100, 200, 110, 90, 300, 10, 150};
  // Mars stands at 300, so Jupiter at 10 has arc 70, Venus at 90 has 150, and the Moon at 200
  // comes last with 260.
  const auto fromMars = ZodiacalOrderFromPlanet<double>(chart, 4);
  EXPECT_EQ(Names(fromMars),
            (std::vector<std::string>{"Mars", "Jupiter", "Venus", "Sun", "Mercury", "Saturn", "Moon"}));
  EXPECT_EQ(fromMars.Sorted[0], 0);
}

TEST(PeriodSequence, ZodiacalOrderKeepsEveryPlanetOnceWhateverThePositions) {
  // NaN compares false with everything, so arcs alone cannot rank it. The order is left open here,
  // but each planet must still appear once, since later code gives every entry a part.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::array<double, PlanetCount> positions{nan, 1e9, -720.5, nan, 3, 3, -0.0};
  for (const double reference : {0.0, nan, 1e300}) {
    const auto order = ZodiacalOrderFrom<double>(positions, reference);
    std::array<int, PlanetCount> seen{};
    for (int k = 1; k <= PlanetCount; ++k) ++seen[order.Planet(k)];
    EXPECT_EQ(seen, (std::array<int, PlanetCount>{1, 1, 1, 1, 1, 1, 1}));
  }
}

TEST(PeriodSequence, StartLordRule) {
  // Sun in house 2, Moon in house 3; the set says which of them count.
  constexpr std::uint16_t none = 0, sun = 1u << 2, moon = 1u << 3, both = sun | moon;
  struct Case {
    bool useSwitch, day;
    std::uint16_t houses;
    TStartPoint start;
  };
  const Case cases[] = {
      // Without the switch the sect decides, whatever the set holds.
      {false, true, none, spSun},   {false, true, moon, spSun},   {false, true, both, spSun},
      {false, false, none, spMoon}, {false, false, sun, spMoon},  {false, false, both, spMoon},
      // The eight rows with the switch.
      {true, true, sun, spSun},     {true, true, both, spSun},    {true, true, none, spAscendant},
      {true, true, moon, spMoon},   {true, false, moon, spMoon},  {true, false, both, spMoon},
      {true, false, sun, spSun},    {true, false, none, spAscendant},
  };
  // With the switch, the light of the sect is tried first, then the other light, then the
  // Ascendant: by day with the Moon's house alone in the set, the Moon starts.
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.useSwitch ? "switch" : "no switch") + (c.day ? ", day" : ", night") +
                 ", houses " + std::to_string(c.houses));
    EXPECT_EQ(StartLordRule(c.day, c.useSwitch, 2, 3, c.houses), c.start);
  }
  // A house outside 1 to 12 is never a member, even with every bit set.
  EXPECT_EQ(StartLordRule(true, true, 0, 13, 0xFFFF), spAscendant);
  // The range must be tested before the shift: 16 lies past the set's top bit, and a shift by -3
  // is undefined.
  EXPECT_EQ(StartLordRule(false, true, -3, 16, 0xFFFF), spAscendant);
}

TEST(PeriodSequence, CyclingSharesAndDivision) {
  EXPECT_EQ(CycleEntry(1), 1);
  EXPECT_EQ(CycleEntry(7), 7);
  EXPECT_EQ(CycleEntry(8), 1);
  EXPECT_EQ(CycleEntry(14), 7);
  EXPECT_EQ(CycleEntry(15), 1);

  // The minor years add up to 129, so Saturn's 30 is 30/129 of the whole. Names must match
  // exactly, including case and spaces; others get a share of 0.
  EXPECT_EQ(Share("Saturn"), 30 / 129.0L);
  for (const char *text : {"sun", "Sun ", "", "Node", "SATURN"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Share(text), 0);
    EXPECT_EQ(PartLength(1000.0, text), 0);
  }

  // A division of 129 days gives each planet its minor years as days, from the lord onward.
  const std::array<double, PlanetCount> chart{100, 200, 110, 90, 300, 10, 150};
  PeriodTable<double> parts;
  // With a length of 129, each share comes out as whole days, so the starts can be compared
  // exactly: 1000, then 1019 after the Sun's 19, then 1039 after Mercury's 20.
  ASSERT_TRUE(DividePeriod(chart, TPeriod<double>{"Sun", 1000.0, 129.0}, parts));
  const char *lords[] = {"Sun", "Mercury", "Saturn", "Moon", "Mars", "Jupiter", "Venus"};
  const double days[] = {19, 20, 30, 25, 15, 12, 8};
  double start = 1000;
  for (int k = 1; k <= PlanetCount; ++k) {
    EXPECT_EQ(parts.Name(k), lords[k - 1]);
    EXPECT_EQ(parts.Start(k), start);
    EXPECT_EQ(parts.Length(k), days[k - 1]);
    start += days[k - 1];
  }
  // A lord that is no planet leaves the parts as they were.
  EXPECT_FALSE(DividePeriod(chart, TPeriod<double>{"sun", 0.0, 50.0}, parts));
  // 1019 is still Mercury's start from the successful division above.
  EXPECT_EQ(parts.Start(2), 1019);
  // Outside the table the getters give nothing rather than reading past it.
  EXPECT_EQ(parts.Name(0), "");
  EXPECT_EQ(parts.Name(8), "");
  EXPECT_EQ(parts.Start(-1), 0);
  EXPECT_EQ(parts.Length(1 << 30), 0);
}

}  // namespace
