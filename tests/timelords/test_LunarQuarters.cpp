/*
 * Tests four levels of periods in which every general period has the same length, by default a
 * quarter of 129 years. The top engine orders the planets from the prenatal lunation and picks
 * each next lord by counting four places, the current lord being the first. The lower engines
 * divide a parent by minor years over 129, starting from the parent's lord. Each needs its inputs
 * set before Calculate, and the caller passes lords and starts down.
 */
#include <gtest/gtest.h>

#include "PeriodFixture.h"
#include "timelords/PXDayLunarQuarters.h"
#include "timelords/PXHourLunarQuarters.h"
#include "timelords/PXLunarQuarters.h"
#include "timelords/PXSubLunarQuarters.h"

namespace {

using PeriodFixture::ExpectPeriods;
using PeriodFixture::J;

// The lunation at 95 puts the planets in the order Sun, Mercury, Saturn, Moon, Mars, Jupiter, Venus.
TPXLunarQuarters Quarters(int count, double yearLength = 365.25) {
  TPXLunarQuarters q;
  PeriodFixture::SetPositions(q);
  q.SetPrenatalLunaPos(95);
  q.SetYearLength(yearLength);
  q.SetStartJD(J);
  q.SetTotalMajorPeriods(count);
  // Calculate must follow the setters, because the order of the lords and the table size both come
  // from the values held at this point.
  q.Calculate();
  return q;
}

TEST(LunarQuarters, EachLordIsTheFourthFromTheOneBefore) {
  const TPXLunarQuarters q = Quarters(8);
  const double step = 11779.3125;  // 32.25 years of 365.25 days
  // Counting four with the current lord included means moving three places on. From the Sun that
  // gives the Moon, then Venus, then past the end of the order to Saturn. Three and seven share no
  // factor, so all seven lords appear before the Sun returns.
  ExpectPeriods(q, J,
             {{"Sun", 0}, {"Moon", step}, {"Venus", 2 * step}, {"Saturn", 3 * step},
              {"Jupiter", 4 * step}, {"Mercury", 5 * step}, {"Mars", 6 * step}, {"Sun", 7 * step}});
  EXPECT_EQ(q.NextQuarterLord("Mars"), "Sun");
  // A name outside the order has no successor and gives an empty name.
  EXPECT_EQ(q.NextQuarterLord("Node"), "");
  EXPECT_EQ(Quarters(2, 360).PeriodStart(2), J + 11610);

  // Mars, Jupiter, Saturn, Sun, Moon, Mercury, Venus from the lunation.
  TPXLunarQuarters other;
  other.SetSunPos(40), other.SetMoonPos(50), other.SetMercuryPos(60), other.SetVenusPos(70);
  other.SetMarsPos(10), other.SetJupiterPos(20), other.SetSaturnPos(30);
  // A planet standing on the lunation itself counts as the first after it, not the last, so Mars
  // opens the sequence. No start date is set on this engine, and the starts count from 0.
  other.SetPrenatalLunaPos(10);  // exactly on Mars
  other.SetYearLength(365.25);
  other.SetTotalMajorPeriods(8);
  other.Calculate();
  ExpectPeriods(other, 0,
             {{"Mars", 0}, {"Sun", 1 * 11779.3125}, {"Venus", 2 * 11779.3125},
              {"Saturn", 3 * 11779.3125}, {"Mercury", 4 * 11779.3125}, {"Jupiter", 5 * 11779.3125},
              {"Moon", 6 * 11779.3125}, {"Mars", 7 * 11779.3125}});
}

TEST(LunarQuarters, CountsSizeTheTablesAnew) {
  TPXLunarQuarters q = Quarters(250);
  // The lords have a cycle of seven, so 250 matches 5, while every start is simply 249 equal steps
  // from J.
  EXPECT_EQ(q.PeriodName(250), q.PeriodName(250 - 7 * 35));
  EXPECT_NEAR(q.PeriodStart(250), J + 249 * 11779.3125, 1e-6);
  EXPECT_EQ(q.PeriodName(251), "");

  q.SetTotalMajorPeriods(1);
  q.Calculate();
  EXPECT_EQ(q.PeriodName(1), "Sun");
  EXPECT_EQ(q.PeriodStart(1), J);
  EXPECT_EQ(q.PeriodName(2), "");  // nothing of the longer run is left
  EXPECT_EQ(q.PeriodStart(2), 0);

  for (const int count : {0, -5}) {
    q.SetTotalMajorPeriods(count);
    q.Calculate();
    EXPECT_EQ(q.PeriodName(1), "") << count;
    EXPECT_EQ(q.PeriodName(0), "") << count;
  }
}

TEST(LunarQuarters, TheGeneralPeriodTakesTheLengthItsPartsFill) {
  TPXLunarQuarters q = Quarters(2);
  // The length is given in years and multiplied by the year length: 30 x 365.25 = 10957.5 days.
  q.SetMajPeriodLength(30);
  q.Calculate();
  EXPECT_EQ(q.PeriodStart(2), J + 10957.5);

  TPXSubLunarQuarters s;
  PeriodFixture::SetPositions(s);
  s.SetYearLength(365.25);
  // Both engines must be given the same general length. Left at different values, the seven parts
  // would not end where the next general period begins.
  s.SetMajPeriodLength(30);
  s.SetMajPeriodName(q.PeriodName(1));
  s.SetMajPeriodStartJD(q.PeriodStart(1));
  s.Calculate();
  EXPECT_EQ(s.PeriodStart(7) + 30 * 365.25 * 8 / 129, q.PeriodStart(2));  // Venus's part ends it
}

TEST(SubLunarQuarters, TheSunsGeneralPeriod) {
  TPXSubLunarQuarters s;
  PeriodFixture::SetPositions(s);
  s.SetYearLength(365.25);
  s.SetMajPeriodLength(32.25);
  s.SetMajPeriodName("Sun");
  s.SetMajPeriodStartJD(J);
  s.Calculate();
  ExpectPeriods(s, J,
             {{"Sun", 0}, {"Mercury", 1734.9375}, {"Saturn", 1734.9375 + 1826.25},
              {"Moon", 1734.9375 + 1826.25 + 2739.375},
              {"Mars", 1734.9375 + 1826.25 + 2739.375 + 2282.8125},
              {"Jupiter", 11779.3125 - 730.5 - 1095.75}, {"Venus", 11779.3125 - 730.5}});

  // An unknown general lord leaves the earlier parts and their start, even though a start of 0 was
  // set.
  s.SetMajPeriodName("Node");
  s.SetMajPeriodStartJD(0);
  s.Calculate();
  EXPECT_EQ(s.PeriodName(1), "Sun");
  EXPECT_EQ(s.PeriodStart(1), J);
}

TEST(DayLunarQuarters, ThePartsOfALevel2Part) {
  TPXDayLunarQuarters d;
  PeriodFixture::SetPositions(d);
  d.SetYearLength(365.25);
  // This engine takes the length of the general period, not of the level-2 part, and works out the
  // latter from its lord: Venus has 8/129 of 11779.3125 = 730.5 days. Her own first part is again
  // 8/129 of that, about 45.3 days.
  d.SetMajPeriodLength(32.25);
  d.SetL2PeriodName("Venus");
  d.SetL2PeriodStart(J);
  d.Calculate();
  EXPECT_EQ(d.PeriodName(1), "Venus");
  EXPECT_NEAR(d.PeriodLength(1), 730.5 * 8 / 129, 1e-12);
  double sum = 0;
  for (int i = 1; i <= 7; ++i) sum += d.PeriodLength(i);
  EXPECT_NEAR(sum, 730.5, 1e-9);

  d.SetL2PeriodName("");
  d.Calculate();
  EXPECT_EQ(d.PeriodName(1), "Venus");
}

TEST(HourLunarQuarters, ALevel3PartOf129DaysGivesTheMinorYearsInDays) {
  TPXHourLunarQuarters h;
  PeriodFixture::SetPositions(h);
  h.SetL3PeriodName("Moon");
  h.SetL3PeriodStart(J);
  // Here the parent's length is passed in directly. With 129 days a part lasts its lord's minor
  // years in days, so the Moon's 25 put Mars at 25, and Mars's 15 put Jupiter at 40.
  h.SetL3PeriodLength(129);
  h.Calculate();
  ExpectPeriods(h, J,
             {{"Moon", 0}, {"Mars", 25}, {"Jupiter", 40}, {"Venus", 52}, {"Sun", 60},
              {"Mercury", 79}, {"Saturn", 99}});
}

}  // namespace
