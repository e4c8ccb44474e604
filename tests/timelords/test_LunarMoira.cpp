/*
 * Tests an engine that runs through the seven planets in cycles of 28 years, each cycle starting
 * one lord later than the one before. Positions, first lord, year length, start and number of
 * cycles are set first, and Calculate then fills the tables. The engine also keeps its current
 * order between calculations, which matters when the first lord is not recognised.
 */
#include <gtest/gtest.h>

#include "PeriodFixture.h"
#include "timelords/PXLunarMoira.h"

namespace {

using PeriodFixture::ExpectPeriods;
using PeriodFixture::J;

// The expected starts are whole multiples of this, because the lords' periods are whole years: Sun
// 4, Moon 1, Mercury 2, Venus 3, Mars 5, Jupiter 6, Saturn 7.
constexpr double Y = 365.2425;

TPXLunarMoira Moira(const char *first, int cycles) {
  TPXLunarMoira m;
  PeriodFixture::SetPositions(m);
  m.SetLunarMoira(first);
  m.SetYearLength(Y);
  m.SetStartJD(J);
  m.SetTotalCycles(cycles);
  m.Calculate();
  return m;
}

TEST(LunarMoira, FromTheSun) {
  const TPXLunarMoira m = Moira("Sun", 2);
  ExpectPeriods(m, J,
             {{"Sun", 0}, {"Mercury", 4 * Y}, {"Saturn", 6 * Y}, {"Moon", 13 * Y}, {"Mars", 14 * Y},
              {"Jupiter", 19 * Y}, {"Venus", 25 * Y}, {"Mercury", 28 * Y}});
  EXPECT_EQ(m.PeriodName(14), "Sun");  // cycle 2 is cycle 1 turned by one place
}

TEST(LunarMoira, FromMarsThreeCycles) {
  const TPXLunarMoira m = Moira("Mars", 3);
  // Each turn moves the opening lord to the end: cycle 1 opens with Mars, cycle 2 with Jupiter at
  // 28 years and cycle 3 with Venus at 56.
  ExpectPeriods(m, J,
             {{"Mars", 0}, {"Jupiter", 5 * Y}, {"Venus", 11 * Y}, {"Sun", 14 * Y},
              {"Mercury", 18 * Y}, {"Saturn", 20 * Y}, {"Moon", 27 * Y}, {"Jupiter", 28 * Y},
              {"Venus", 34 * Y}, {"Sun", 37 * Y}, {"Mercury", 41 * Y}, {"Saturn", 43 * Y},
              {"Moon", 50 * Y}, {"Mars", 51 * Y}, {"Venus", 56 * Y}});
  // Cycle 8 repeats cycle 1.
  const TPXLunarMoira eight = Moira("Mars", 8);
  // Seven turns bring the order back, and seven cycles of seven periods put cycle 8 at entries 50
  // to 56.
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(eight.PeriodName(49 + j), eight.PeriodName(j)) << j;
  EXPECT_NEAR(eight.PeriodStart(50), J + 7 * 28 * Y, 1e-6);
}

TEST(LunarMoira, CountsAndTables) {
  TPXLunarMoira m = Moira("Sun", 250);
  EXPECT_NEAR(m.PeriodStart(7 * 249 + 1), J + 249 * 28 * Y, 1e-5);
  EXPECT_EQ(m.PeriodName(7 * 250 + 1), "");

  m.SetTotalCycles(1);
  m.Calculate();
  EXPECT_EQ(m.PeriodName(7), "Venus");
  EXPECT_EQ(m.PeriodName(8), "");  // the tables are sized anew

  for (const int cycles : {0, -3}) {
    m.SetTotalCycles(cycles);
    m.Calculate();
    // Entry 0 is read as well, since periods count from 1 and an empty table must still answer
    // with an empty name and a zero start.
    EXPECT_EQ(m.PeriodName(0), "") << cycles;
    EXPECT_EQ(m.PeriodStart(0), 0) << cycles;
    EXPECT_EQ(m.PeriodName(1), "") << cycles;
  }
}

TEST(LunarMoira, AFirstLordThatIsNoPlanet) {
  // A new engine has no order yet: planet order.
  TPXLunarMoira fresh = Moira("Node", 1);
  ExpectPeriods(fresh, J,
             {{"Sun", 0}, {"Moon", 4 * Y}, {"Mercury", 5 * Y}, {"Venus", 7 * Y}, {"Mars", 10 * Y},
              {"Jupiter", 15 * Y}, {"Saturn", 21 * Y}});
  // Afterwards the order left by the last calculation: the one its next cycle would have had.
  TPXLunarMoira m = Moira("Sun", 1);
  // The one-cycle run from the Sun has already turned the order for a cycle 2, so a calculation
  // with no usable first lord opens with Mercury. Repeated calls are therefore not independent of
  // each other.
  m.SetLunarMoira("");
  m.Calculate();
  EXPECT_EQ(m.PeriodName(1), "Mercury");
  EXPECT_EQ(m.NextCycleLord("Pluto"), "");
}

}  // namespace
