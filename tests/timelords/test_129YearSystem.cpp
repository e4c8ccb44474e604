/*
 * Tests the period engines that divide time in proportion to the planets' minor years, which add
 * up to 129. Inputs go in through setters, and SetAllEntered(true) then runs the calculation, so a
 * changed input shows only after another call. The top level gives a lord its minor years times
 * the year length, and each lower level splits its parent by minor years over 129, starting from
 * the parent's own lord. The tests pin exact day offsets from J and also what a rejected input
 * leaves in the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PeriodFixture.h"
#include "timelords/PX129YearSystem.h"
#include "timelords/PX129YearSystemDay.h"
#include "timelords/PX129YearSystemHour.h"
#include "timelords/PX129YearSystemMonth.h"

namespace {

using PeriodFixture::ExpectPeriods;
using PeriodFixture::J;

// SetAllEntered comes last because it computes from whatever has been set by then. No calendar is
// chosen here, so the expected offsets in these tests rest on the default year of 360 days.
TPX129YearSystem System(bool useChrema, bool day, int count) {
  TPX129YearSystem s;
  PeriodFixture::SetChart(s);
  s.SetIsDiurnal(day);
  s.SetUseChrema(useChrema);
  s.SetStartJD(J);
  s.SetNumOfPeriods(count);
  s.SetAllEntered(true);
  return s;
}

// The chrema run starts from Venus, the day run from the Sun and the night run from the Moon, all
// going round the same order. Each start is the sum of the lengths before it: Venus has 8 x 360 =
// 2880 days, the Sun 19 x 360 = 6840, so Mercury begins at 9720. An eighth period returns to the
// first lord after 129 years.
TEST(System129, LordsRuleTheirMinorYears) {
  const TPX129YearSystem chrema = System(true, false, 8);
  ExpectPeriods(chrema, J,
             {{"Venus", 0}, {"Sun", 2880}, {"Mercury", 9720}, {"Saturn", 16920}, {"Moon", 27720},
              {"Mars", 36720}, {"Jupiter", 42120}, {"Venus", 129 * 360}});
  const TPX129YearSystem day = System(false, true, 8);
  ExpectPeriods(day, J,
             {{"Sun", 0}, {"Mercury", 6840}, {"Saturn", 14040}, {"Moon", 24840}, {"Mars", 33840},
              {"Jupiter", 39240}, {"Venus", 43560}, {"Sun", 129 * 360}});
  const TPX129YearSystem night = System(false, false, 7);
  ExpectPeriods(night, J,
             {{"Moon", 0}, {"Mars", 9000}, {"Jupiter", 14400}, {"Venus", 18720}, {"Sun", 21600},
              {"Mercury", 28440}, {"Saturn", 35640}});

  TPX129YearSystem modern = System(false, true, 8);
  modern.SetCalendar(ctModern);
  // The calendar takes effect only through this second run. Saturn's 30 years then last 30 x
  // 365.25 = 10957.5 days.
  modern.SetAllEntered(true);
  EXPECT_EQ(modern.PeriodName(8), "Sun");
  EXPECT_EQ(modern.PeriodStart(8), J + 129 * 365.25);
  EXPECT_EQ(modern.LordPeriodDays("Saturn"), 10957.5);
  EXPECT_EQ(modern.LordPeriodDays("Node"), 0);
}

TEST(System129, CountsAndWhatARunLeaves) {
  TPX129YearSystem s = System(false, true, 250);  // beyond the 200 the view offers
  // Lords repeat every seven periods, so 250 has the lord of 5. Its start is 35 full rounds plus
  // the Sun, Mercury, Saturn and Moon periods, numbers 246 to 249.
  EXPECT_EQ(s.PeriodName(250), s.PeriodName(250 - 7 * 35));
  EXPECT_EQ(s.PeriodStart(250), J + 35 * 129 * 360 + 6840 + 7200 + 10800 + 9000);

  s.SetIsDiurnal(false);
  s.SetNumOfPeriods(1);
  s.SetAllEntered(true);
  EXPECT_EQ(s.PeriodName(1), "Moon");
  // A shorter run overwrites just the entries it computes. Callers must therefore stop at their
  // own count, since later entries still answer with old lords.
  EXPECT_EQ(s.PeriodName(2), "Mercury");  // from the longer run

  s.SetIsDiurnal(true);
  // A day chart would put the Sun first, so finding the Moon still there shows that a count of
  // zero or less writes nothing.
  for (const int count : {0, -7}) {
    s.SetNumOfPeriods(count);
    s.SetAllEntered(true);
    EXPECT_EQ(s.PeriodName(1), "Moon") << count;
  }
  s.SetNumOfPeriods(3);
  // Passing false stores the flag without calculating, so even a valid count changes nothing.
  s.SetAllEntered(false);
  EXPECT_EQ(s.PeriodName(1), "Moon");
}

TEST(System129Month, TheSunsPeriodInSevenParts) {
  TPX129YearSystemMonth m;
  PeriodFixture::SetPositions(m);
  m.SetMajPerPlanetName("Sun");
  m.SetMajorPeriodStart(J);
  m.SetAllEntered(true);
  ExpectPeriods(m, J,
             {{"Sun", 0}, {"Mercury", 1007.441860}, {"Saturn", 2067.906977},
              {"Moon", 3658.604651}, {"Mars", 4984.186047}, {"Jupiter", 5779.534884},
              {"Venus", 6415.813953}});
  // The last part, Venus with 8/129 of 6840 days, must end where the Sun's period ends; this
  // guards against parts that drift or leave a gap.
  EXPECT_NEAR(m.PeriodStart(7) + 6840 * 8 / 129.0, J + 6840, 1e-8);

  m.SetCalendar(ctModern);
  m.SetAllEntered(true);
  EXPECT_NEAR(m.PeriodStart(2) - J, 1007.441860465116 * 365.25 / 360, 1e-9);

  // A lord that is not recognised stops the calculation before the new start is used: the start
  // stays J although 0 was set.
  m.SetMajPerPlanetName("");
  m.SetMajorPeriodStart(0);
  m.SetAllEntered(true);
  EXPECT_EQ(m.PeriodName(1), "Sun");
  EXPECT_EQ(m.PeriodStart(1), J);
}

TEST(System129Day, LengthsOfTheLevel2And3Periods) {
  TPX129YearSystemHour e;
  EXPECT_EQ(e.SubPeriodDays("Sun", "Sun"), 1007.44186046511627907L);  // 360 x 19 x 19 / 129
  // Level 3 multiplies three minor years and divides by 129 twice: 360 x 19 x 19 x 19 / 16641 =
  // 148.38 days. A name that is no planet, at either level, gives a length of 0.
  EXPECT_NEAR(static_cast<double>(e.SubL3PeriodDays("Sun", "Sun", "Sun")), 148.38290968, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.SubPeriodDays("Sun", "Mercury")), 1060.465116, 1e-6);
  EXPECT_EQ(e.SubPeriodDays("Sun", "Pluto"), 0);
  EXPECT_EQ(e.SubL3PeriodDays("Sun", "Moon", ""), 0);
  e.SetCalendar(ctModern);
  EXPECT_EQ(e.SubPeriodDays("Saturn", "Saturn"), 2548.25581395348837209L);  // 365.25 x 900 / 129
  // Every entry follows the rule, to within 3e-16 of its size.
  for (const TCalendar calendar : {ctEgypt, ctModern}) {
    e.SetCalendar(calendar);
    const long double year = calendar == ctEgypt ? 360 : 365.25L;
    for (const char *p : TimeLords::PlanetOrder)
      for (const char *q : TimeLords::PlanetOrder)
        for (const char *r : TimeLords::PlanetOrder) {
          // Kept in long double throughout, so that rounding in the expected value does not use up
          // the very small tolerance. The tolerance is relative because the lengths differ widely
          // between lords.
          const long double exact = year * TimeLords::MinorYears(p) * TimeLords::MinorYears(q) *
                                    TimeLords::MinorYears(r) / (129.0L * 129.0L);
          EXPECT_LE(std::fabs(e.SubL3PeriodDays(p, q, r) - exact), 3e-16L * exact);
        }
  }
}

TEST(System129Day, PartsRunFromTheLevel2Lord) {
  TPX129YearSystemDay d;
  PeriodFixture::SetPositions(d);
  d.SetMajPeriodName("Sun");
  d.SetSubPeriodName("Mercury");
  d.SetPeriodStart(J);
  d.SetAllEntered(true);
  EXPECT_EQ(d.PeriodName(1), "Mercury");
  // Mercury's part of the Mercury part of the Sun's period: 360 x 19 x 20 x 20 / 16641 = 164.41
  // days.
  EXPECT_NEAR(static_cast<double>(d.PeriodStart(2) - J), 164.413196, 1e-6);
  EXPECT_EQ(d.PeriodName(2), "Saturn");

  // A level-1 lord that is no planet gives every part no length.
  d.SetMajPeriodName("Node");
  d.SetAllEntered(true);
  // The calculation still runs here, but with zero lengths no start moves on from J.
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(d.PeriodStart(j), J) << j;
}

TEST(System129Hour, PartsRunFromTheLevel3Lord) {
  TPX129YearSystemHour h;
  PeriodFixture::SetPositions(h);
  h.SetMajPeriodName("Saturn");
  h.SetSubPeriodName("Moon");
  h.SetSubL3PeriodName("Jupiter");
  h.SetPeriodStart(J);
  h.SetAllEntered(true);
  // The hour engine gets no parent length; it derives it from the three lords, here about 194.7
  // days. Jupiter takes 12/129 of that, and Venus's 8 more put the Sun at 20/129.
  const long double parent = 360.0L * 30 * 25 * 12 / (129.0L * 129.0L);
  ExpectPeriods(h, J,
             {{"Jupiter", 0}, {"Venus", static_cast<double>(parent * 12 / 129)},
              {"Sun", static_cast<double>(parent * 20 / 129)}},
             1e-9);

  // Unlike the unknown level-1 lord in the day test, an unknown level-3 lord leaves the earlier
  // list standing, because the list has to start from that lord.
  h.SetSubL3PeriodName("Pluto");
  h.SetAllEntered(true);
  EXPECT_EQ(h.PeriodName(1), "Jupiter");
}

}  // namespace
