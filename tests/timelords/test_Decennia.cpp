#include <gtest/gtest.h>

#include "PeriodFixture.h"
#include "timelords/PXDecennia.h"
#include "timelords/PXDecenniaDay.h"
#include "timelords/PXDecenniaHour.h"
#include "timelords/PXDecenniaMonth.h"
#include "timelords/PXValensDecenniaDay.h"

namespace {

using PeriodFixture::ExpectPeriods;
using PeriodFixture::ExpectRows;
using PeriodFixture::J;

TPXDecennia Decennia(bool useValens, int count) {
  TPXDecennia d;
  PeriodFixture::SetChart(d);
  d.SetUseValens(useValens);
  d.SetStartJD(J);
  d.SetNumOfPeriods(count);
  d.SetAllEntered(true);
  return d;
}

TEST(Decennia, StartPointAndGeneralPeriods) {
  // With the Valens switch neither light's house counts, so the first planet after the Ascendant.
  const TPXDecennia valens = Decennia(true, 8);
  ExpectPeriods(valens, J,
             {{"Venus", 0}, {"Sun", 3870}, {"Mercury", 7740}, {"Saturn", 11610}, {"Moon", 15480},
              {"Mars", 19350}, {"Jupiter", 23220}, {"Venus", 27090}});
  // By sect alone a night chart starts with the Moon, whatever the houses hold.
  const TPXDecennia sect = Decennia(false, 11);
  ExpectPeriods(sect, J,
             {{"Moon", 0}, {"Mars", 3870}, {"Jupiter", 7740}, {"Venus", 11610}, {"Sun", 15480},
              {"Mercury", 19350}, {"Saturn", 23220}, {"Moon", 27090}, {"Mars", 30960},
              {"Jupiter", 34830}, {"Venus", 38700}});

  TPXDecennia modern = Decennia(false, 2);
  modern.SetCalendar(ctModern);
  modern.SetAllEntered(true);
  EXPECT_EQ(modern.PeriodStart(2), J + 3926.4375L);
}

TEST(Decennia, CountsAndWhatAShorterRunLeaves) {
  TPXDecennia d = Decennia(false, 250);  // beyond the 200 the view offers
  EXPECT_EQ(d.PeriodName(250), d.PeriodName(250 - 7 * 35));
  EXPECT_EQ(d.PeriodStart(250), J + 249 * 3870.0L);

  d = Decennia(false, 10);
  d.SetUseValens(true);
  d.SetNumOfPeriods(5);
  d.SetAllEntered(true);
  EXPECT_EQ(d.PeriodName(5), "Moon");      // the new run
  EXPECT_EQ(d.PeriodName(6), "Mercury");   // the old one
  EXPECT_EQ(d.PeriodName(10), "Jupiter");

  for (const int count : {0, -1, -2147483647 - 1}) {
    d.SetNumOfPeriods(count);
    d.SetUseValens(false);
    d.SetAllEntered(true);
    EXPECT_EQ(d.PeriodName(1), "Venus") << count;  // nothing written
  }
  d.SetUseValens(false);
  d.SetNumOfPeriods(3);
  d.SetAllEntered(false);
  EXPECT_EQ(d.PeriodName(1), "Venus");
}

TEST(DecenniaMonth, MonthsLastTheMinorYearsInMonths) {
  TPXDecenniaMonth m;
  PeriodFixture::SetPositions(m);
  m.SetPlanetName("Venus");
  m.SetMajorPeriodStart(J);
  m.SetAllEntered(true);
  ExpectPeriods(m, J,
             {{"Venus", 0}, {"Sun", 240}, {"Mercury", 810}, {"Saturn", 1410}, {"Moon", 2310},
              {"Mars", 3060}, {"Jupiter", 3510}});
  EXPECT_EQ(m.PeriodStart(7) + 360, J + 3870);  // Jupiter's 12 months end the general period

  m.SetCalendar(ctModern);
  m.SetPlanetName("Sun");
  m.SetAllEntered(true);
  EXPECT_EQ(m.PeriodStart(2), J + 578.3125L);

  for (const char *text : {"Pluto", "", "sun"}) {
    m.SetPlanetName(text);
    m.SetMajorPeriodStart(0);
    m.SetAllEntered(true);
    EXPECT_EQ(m.PeriodName(1), "Sun") << text;
    EXPECT_EQ(m.PeriodStart(1), J);
  }
}

TEST(DecenniaDay, DayPeriodsAndTheirLengths) {
  TPXDecenniaDay d;
  PeriodFixture::SetPositions(d);
  d.SetPlanetName("Saturn");
  d.SetMonthPeriodStart(J);
  d.SetAllEntered(true);
  EXPECT_EQ(d.PeriodName(1), "Saturn");
  EXPECT_NEAR(d.PeriodLength(1), 209.302325581395, 1e-9);
  double sum = 0;
  for (int i = 1; i <= 7; ++i) sum += d.PeriodLength(i);
  EXPECT_NEAR(sum, 900, 1e-9);
  EXPECT_NEAR(d.PeriodStart(7) + d.PeriodLength(7), J + 900, 1e-8);

  d.SetPlanetName("Pluto");
  d.SetMonthPeriodStart(0);
  d.SetAllEntered(true);
  EXPECT_EQ(d.PeriodName(1), "Saturn");
  EXPECT_EQ(d.PeriodStart(1), J);
}

TEST(DecenniaHour, ADayPeriodOf129DaysGivesTheMinorYearsInDays) {
  TPXDecenniaHour h;
  PeriodFixture::SetPositions(h);
  h.SetPlanetName("Mars");
  h.SetDayPeriodStart(J);
  h.SetDayPeriodLength(129);
  h.SetAllEntered(true);
  ExpectPeriods(h, J,
             {{"Mars", 0}, {"Jupiter", 15}, {"Venus", 27}, {"Sun", 35}, {"Mercury", 54},
              {"Saturn", 74}, {"Moon", 104}});
  h.SetPlanetName("");
  h.SetAllEntered(true);
  EXPECT_EQ(h.PeriodName(1), "Mars");
}

TEST(ValensDecenniaDay, SpansOf129DaysAndTheirParts) {
  TPXValensDecenniaDay v;
  PeriodFixture::SetPositions(v);
  v.SetStartJD(J);
  v.SetPlanetName(pnSaturn);
  v.SetAllEntered(true);
  ASSERT_EQ(v.SpanCount(), 7);
  ExpectPeriods(v, J,
             {{"Saturn", 0}, {"Moon", 129}, {"Mars", 258}, {"Jupiter", 387}, {"Venus", 516},
              {"Sun", 645}, {"Mercury", 774}});  // the last runs 3 days past the 900-day month

  // The counts are fixed: a Saturn month of the 365.25-day year still has seven spans.
  v.SetCalendar(ctModern);
  v.SetAllEntered(true);
  EXPECT_EQ(v.SpanCount(), 7);
  EXPECT_EQ(v.PeriodStart(7), J + 774);

  v.SetPlanetName(pnMars);
  v.SetAllEntered(true);
  EXPECT_EQ(v.SpanCount(), 4);
  EXPECT_EQ(v.PeriodStart(4), J + 387);

  // The Venus month: two spans, and the longer calculation's spans are gone.
  v.SetPlanetName(pnVenus);
  v.SetAllEntered(true);
  ASSERT_EQ(v.SpanCount(), 2);
  ExpectPeriods(v, J, {{"Venus", 0}, {"Sun", 129}});
  EXPECT_EQ(v.PeriodName(3), "");

  v.SetSubName(v.PeriodName(1));
  v.SetSubJD(v.PeriodStart(1));
  v.SetSubEntered(true);
  ExpectRows([&v](int i) { return v.PartName(i); }, [&v](int i) { return v.PartStart(i); }, J,
             {{"Venus", 0}, {"Sun", 8}, {"Mercury", 27}, {"Saturn", 47}, {"Moon", 77},
              {"Mars", 102}, {"Jupiter", 117}});
  // The parts leave the spans alone, and a lord that is no planet leaves the parts.
  EXPECT_EQ(v.SpanCount(), 2);
  v.SetSubName("Node");
  v.SetSubJD(0);
  v.SetSubEntered(true);
  EXPECT_EQ(v.PartName(2), "Sun");
  EXPECT_EQ(v.PartStart(2), J + 8);

  // A month lord outside the enumeration computes nothing.
  v.SetPlanetName(static_cast<TPlanetName>(9));
  v.SetAllEntered(true);
  EXPECT_EQ(v.SpanCount(), 2);
}

}  // namespace
