/*
 * Tests periods whose lengths are the minor years in days less a correction, and the engine that
 * divides such a period on three lower levels. The correction is a planet's distance in whole
 * degrees from its reference degree, times its minor years. Setters store the inputs and an
 * entered flag starts each calculation; the month engine has a separate flag, inputs and results
 * for each level. The caller carries a part's lord, start and length down to the next level.
 */
#include <gtest/gtest.h>

#include "PeriodFixture.h"
#include "timelords/PXBalbillus.h"
#include "timelords/PXBalbillusMonth.h"

namespace {

using PeriodFixture::ExpectPeriods;
using PeriodFixture::ExpectRows;
using PeriodFixture::J;

TPXBalbillus Balbillus(const char *start, int count, TCalendar calendar = ctEgypt) {
  TPXBalbillus b;
  PeriodFixture::SetPositions(b);
  b.SetCalendar(calendar);
  b.SetStartPlanet(start);
  b.SetStartJD(J);
  b.SetNumOfPeriods(count);
  b.SetAllEntered(true);
  return b;
}

TEST(Balbillus, CorrectionsShortenTheMinorYears) {
  const TPXBalbillus b = Balbillus("Sun", 8);
  // Indexed in planet order, Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, whereas the lengths
  // below follow the order of the periods. The Sun's 6840 days less 1558 give 5282, and the Moon's
  // 9000 less 4200 give 4800.
  const double corrections[] = {1558, 4200, 1080, 752, 405, 1128, 1500};
  for (int p = 0; p < 7; ++p) EXPECT_EQ(b.Correction(p), corrections[p]) << p;
  ExpectPeriods(b, J,
             {{"Sun", 0}, {"Mercury", 5282}, {"Saturn", 11402}, {"Moon", 20702}, {"Mars", 25502},
              {"Jupiter", 30497}, {"Venus", 33689}, {"Sun", 35817}});
  const double lengths[] = {5282, 6120, 9300, 4800, 4995, 3192, 2128, 5282};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(b.PeriodLength(i), lengths[i - 1]) << i;

  // Another starting lord turns the sequence but not the lengths, so a full round again takes
  // 35817 days.
  const TPXBalbillus moon = Balbillus("Moon", 8);
  ExpectPeriods(moon, J,
             {{"Moon", 0}, {"Mars", 4800}, {"Jupiter", 9795}, {"Venus", 12987}, {"Sun", 15115},
              {"Mercury", 20397}, {"Saturn", 26517}, {"Moon", 35817}});

  const TPXBalbillus modern = Balbillus("Sun", 2, ctModern);
  // The modern year counts 365.2425 days here, and the correction stays in plain days: 19 x
  // 365.2425 - 1558 = 5381.6075.
  EXPECT_NEAR(modern.PeriodLength(1), 5381.6075, 1e-9);
  EXPECT_NEAR(modern.PeriodStart(2), J + 5381.6075, 1e-9);
}

TEST(Balbillus, TheDistanceToTheReferenceDegree) {
  struct Case {
    double venus, mars;
    double venusCorrection, marsCorrection;
  };
  // Venus from 356, Mars from 327; whole degrees count, the distance folds at 180.
  for (const Case c : {Case{10.2, 327.9, 14 * 8, 0}, Case{176, 147, 180 * 8, 180 * 15},
                       Case{355.99, 326.5, 1 * 8, 1 * 15}, Case{0, 146.9, 4 * 8, 179 * 15}}) {
    TPXBalbillus b;
    b.SetVenusPos(c.venus);
    b.SetMarsPos(c.mars);
    // The corrections can be computed alone, without a start planet, start date or count.
    b.BalbillusCorrections();
    EXPECT_EQ(b.Correction(3), c.venusCorrection) << c.venus;
    EXPECT_EQ(b.Correction(4), c.marsCorrection) << c.mars;
  }
}

TEST(Balbillus, CountsAndLordsThatAreNoPlanet) {
  TPXBalbillus b = Balbillus("Sun", 250);
  EXPECT_EQ(b.PeriodName(250), b.PeriodName(250 - 7 * 35));
  // Period 246 opens the 36th round, so exactly 35 rounds of 35817 days lie before it.
  EXPECT_EQ(b.PeriodStart(246), J + 35 * 35817.0);

  b.SetNumOfPeriods(3);
  b.SetAllEntered(true);
  EXPECT_EQ(b.PeriodName(3), "Saturn");
  EXPECT_EQ(b.PeriodName(4), "");  // sized to the count

  // An unknown start planet leaves the previous run in place, its start date included.
  b.SetStartPlanet("Node");
  b.SetStartJD(0);
  b.SetAllEntered(true);
  EXPECT_EQ(b.PeriodName(1), "Sun");
  EXPECT_EQ(b.PeriodStart(1), J);
  EXPECT_EQ(b.BalbillusPeriodDays("Node"), 0);

  for (const int count : {0, -4}) {
    b.SetStartPlanet("Sun");
    // The start planet is valid again, so the empty name comes from the count alone: zero or less
    // clears the table instead of keeping the old run.
    b.SetNumOfPeriods(count);
    b.SetAllEntered(true);
    EXPECT_EQ(b.PeriodName(1), "") << count;
  }
}

TEST(BalbillusMonth, ThreeLevelsOfDivision) {
  TPXBalbillusMonth m;
  PeriodFixture::SetPositions(m);
  m.SetStartPlanet("Sun");
  m.SetStartJD(J);
  m.SetMajPeriodLength(5282);
  m.SetAllEntered(true);
  const char *lords[] = {"Sun", "Mercury", "Saturn", "Moon", "Mars", "Jupiter", "Venus"};
  // Each length is the parent's 5282 days times the lord's minor years over 129, such as 5282 x 19
  // / 129 = 777.97 for the Sun.
  const double lengths[] = {777.968992, 818.914729, 1228.372093, 1023.643411,
                            614.186047, 491.348837, 327.565891};
  double start = J;
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(m.MonthPeriodName(i), lords[i - 1]);
    EXPECT_NEAR(m.MonthPeriodLength(i), lengths[i - 1], 1e-6);
    EXPECT_NEAR(m.MonthPeriodStart(i), start, 1e-6);
    start += lengths[i - 1];
  }
  EXPECT_NEAR(m.MonthPeriodStart(7) + m.MonthPeriodLength(7), J + 5282, 1e-8);

  // Level 3 of the Mercury part, level 4 of 129 days from Mars: each level keeps its own results.
  m.SetStartDayPL(m.MonthPeriodName(2));
  // Start and length must come from the same part as the lord, since the engine takes all three as
  // given and does not look them up in its level-2 results.
  m.SetStartDayJD(m.MonthPeriodStart(2));
  m.SetDivLength(m.MonthPeriodLength(2));
  m.SetDailySubEntered(true);
  EXPECT_EQ(m.DayPeriodName(1), "Mercury");
  EXPECT_EQ(m.DayPeriodName(2), "Saturn");
  EXPECT_NEAR(m.DayPeriodLength(1), 818.914729 * 20 / 129, 1e-6);
  m.SetStartHrPL("Mars");
  m.SetStartHrJD(J);
  // With 129 days to divide, each part lasts its lord's minor years in days: Mars 15, Jupiter 12,
  // Venus 8.
  m.SetDyDivLength(129);
  m.SetHourlySubEntered(true);
  ExpectRows([&m](int i) { return m.HourPeriodName(i); },
             [&m](int i) { return m.HourPeriodStart(i); }, J,
             {{"Mars", 0}, {"Jupiter", 15}, {"Venus", 27}, {"Sun", 35}});
  EXPECT_EQ(m.MonthPeriodName(1), "Sun");
  EXPECT_EQ(m.DayPeriodName(1), "Mercury");

  // Each level checks its own lord, and an unknown or empty one keeps that level's last results.
  for (const char *text : {"Node", ""}) {
    m.SetStartPlanet(text);
    m.SetStartDayPL(text);
    m.SetStartHrPL(text);
    m.SetAllEntered(true);
    m.SetDailySubEntered(true);
    m.SetHourlySubEntered(true);
    EXPECT_EQ(m.MonthPeriodName(1), "Sun");
    EXPECT_EQ(m.DayPeriodName(1), "Mercury");
    EXPECT_EQ(m.HourPeriodName(1), "Mars");
  }
}

}  // namespace
