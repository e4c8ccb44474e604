/*
 * Checks the annual, monthly and daily profection tables through the engines' setters. Each engine
 * test enters a start sign and usually a Julian date and year length, calls Calculate, and only
 * then reads names, signs and start dates by row. Annual rows run from 0 to the number of years,
 * monthly rows from 1 to 12, and daily rows from 0 to Count() - 1. Signs are numbered 1 to 12 and
 * wrap back to 1. One test hands a month's sign and start to the daily engine, which has to end
 * where the next month begins.
 */
#include <gtest/gtest.h>

#include "timelords/PXProfections.h"

namespace {

constexpr double J = 2446232.0;
constexpr double Year = 365.24172;

TEST(AnnualProfection, OneSignAYearWrappingAfterPisces) {
  TPXAnnualProfection p;
  p.SetJulianDate(J);
  p.SetStartSign(12);
  // Two years give three rows, because row 0 is the starting year itself.
  p.SetTotalYears(2);
  p.SetYearLength(Year);
  p.SetShortSignNames(true);
  p.Calculate();
  const char *names[] = {"Pi", "Ar", "Ta"};
  const int signs[] = {12, 1, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.PeriodName(i), names[i]) << i;
    EXPECT_EQ(p.SignNumber(i), signs[i]) << i;
  }
  EXPECT_DOUBLE_EQ(p.PeriodStart(0), J);
  EXPECT_NEAR(p.PeriodStart(1), J + 365.24172, 1e-9);
  EXPECT_NEAR(p.PeriodStart(2), J + 730.48344, 1e-9);
  EXPECT_EQ(p.PeriodName(3), "");  // past the last year
}

TEST(AnnualProfection, YearCountsSizeTheTables) {
  TPXAnnualProfection p;
  p.SetJulianDate(J);
  p.SetStartSign(5);
  p.SetYearLength(Year);
  p.SetTotalYears(0);
  p.Calculate();
  EXPECT_EQ(p.PeriodName(0), "Leo");
  EXPECT_DOUBLE_EQ(p.PeriodStart(0), J);
  // Sign numbers start at 1, so 0 marks a row outside the table.
  EXPECT_EQ(p.SignNumber(1), 0);

  // A negative count sizes nothing and computes nothing; the engine stays usable.
  for (int years : {-1, -2, -1000000}) {
    // The same engine held a Leo row a moment ago, so an empty name also shows that the old table
    // is gone.
    p.SetTotalYears(years);
    p.Calculate();
    EXPECT_EQ(p.PeriodName(0), "") << years;
    EXPECT_EQ(p.PeriodStart(0), 0.0) << years;
  }
  p.SetTotalYears(2000);
  p.Calculate();
  // 5 - 1 + 2000 is 2004, exactly 167 rounds of twelve, so the expected sign is 1.
  EXPECT_EQ(p.SignNumber(2000), (5 - 1 + 2000) % 12 + 1);
  EXPECT_NEAR(p.PeriodStart(2000), J + 2000 * Year, 1e-6);
}

// A subclass may name the signs its own way; Calculate asks the overridden name.
TEST(AnnualProfection, NamesComeThroughTheVirtualOperation) {
  struct TNumbered : TPXAnnualProfection {
    std::string ProfectionSignName(int n) const override { return "S" + std::to_string(n); }
  } p;
  p.SetStartSign(11);
  p.SetTotalYears(2);
  p.Calculate();
  // From sign 11, two years on is 13, which wraps to 1 before the name is asked for.
  EXPECT_EQ(p.PeriodName(2), "S1");
}

TEST(MonthlyProfection, TwelveMonthsSpanTheYear) {
  TPXMonthlyProfection p;
  p.SetJulianDate(J);
  p.SetStartSign(5);
  p.SetYearLength(Year);
  p.SetShortSignNames(false);
  p.Calculate();
  const char *names[] = {"Leo",       "Virgo",    "Libra", "Scorpio", "Sagittarius", "Capricorn",
                         "Aquarius", "Pisces",   "Aries", "Taurus",  "Gemini",      "Cancer"};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(p.PeriodName(i), names[i - 1]) << i;
    // Subtracting 2 allows for both the row and the sign counting from 1: row 8 gives 11 % 12 + 1
    // = 12, and row 9 gives 12 % 12 + 1 = 1.
    EXPECT_EQ(p.SignNumber(i), (5 + i - 2) % 12 + 1) << i;
    // The step is a twelfth of the year: 365.24172 / 12 = 30.43681 days.
    EXPECT_NEAR(p.PeriodStart(i), J + (i - 1) * 30.43681, 1e-8) << i;
  }
  EXPECT_NEAR(p.PeriodStart(12) - p.PeriodStart(11), 30.43681, 1e-8);
  EXPECT_EQ(p.PeriodName(0), "");
  EXPECT_EQ(p.PeriodName(13), "");
}

TEST(DailyProfection, DaysByMethodAndScale) {
  struct TCase {
    TDayProfect type;
    TDayScale scale;
    int count;
    // Days between rows: the 30.43681-day month divided by 12 gives 2.5364008333, and divided by
    // 30 gives 1.0145603333. The last case steps by whole days whatever the year length.
    double step;
  } cases[] = {
      {dpLunar, ds365yr, 12, 2.5364008333},
      {dpLunar, ds30mn, 12, 2.5364008333},  // the scale is Valens's only
      {dpValens, ds30mn, 30, 1.0145603333},
      {dpValens, ds365yr, 31, 1.0},
  };
  for (const TCase &c : cases) {
    TPXDailyProfection p;
    p.SetYearLength(Year);
    p.SetShortSignNames(true);
    p.SetDailyProfectType(c.type);
    p.SetDailyProfectScale(c.scale);
    p.SetStartSign(11);
    p.SetJulianDate(J);
    p.Calculate();
    ASSERT_EQ(p.Count(), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_NEAR(p.PeriodStart(i), J + i * c.step, 1e-8) << c.count << " day " << i;
      EXPECT_EQ(p.PeriodName(i), ProfectionSignText((11 - 1 + i) % 12 + 1, true)) << i;
    }
    EXPECT_EQ(p.PeriodName(1), "Pi");
    EXPECT_EQ(p.PeriodName(2), "Ar");  // wraps after Pisces
    if (c.count > 12) { EXPECT_EQ(p.PeriodName(12), "Aq"); }  // the thirteenth day has the month's sign
    EXPECT_EQ(p.PeriodName(c.count), "");
  }
}

// The lunar and the scaled Valens days fill one month exactly; the one-day Valens days do not.
TEST(DailyProfection, ScaledDaysEndWithTheMonth) {
  TPXMonthlyProfection month;
  month.SetJulianDate(J);
  month.SetStartSign(1);
  month.SetYearLength(Year);
  month.Calculate();
  TPXDailyProfection day;
  day.SetYearLength(Year);
  for (TDayProfect type : {dpLunar, dpValens}) {
    day.SetDailyProfectType(type);
    day.SetDailyProfectScale(ds30mn);
    day.SetStartSign(month.SignNumber(1));
    day.SetJulianDate(month.PeriodStart(1));
    day.Calculate();
    // Row Count() is one past the last named day: its name is empty, yet its start holds the date
    // on which the last day ends.
    EXPECT_NEAR(day.PeriodStart(day.Count()), month.PeriodStart(2), 1e-7) << type;
  }
  // A second calculation with fewer days leaves nothing of the first.
  day.SetDailyProfectType(dpValens);
  // This fills 31 rows and the lunar method then only 12, so row 20 exists in the first result and
  // must be empty in the second.
  day.SetDailyProfectScale(ds365yr);
  day.Calculate();
  day.SetDailyProfectType(dpLunar);
  day.Calculate();
  EXPECT_EQ(day.PeriodName(20), "");
}

TEST(ProfectionSignText, NamesAndOutOfRange) {
  EXPECT_EQ(ProfectionSignText(9, true), "Sa");
  EXPECT_EQ(ProfectionSignText(9, false), "Sagittarius");
  for (int n : {0, 13, -1}) EXPECT_EQ(ProfectionSignText(n, false), "") << n;
}

}  // namespace
