// Calendar dates and Julian days against the worked examples of Meeus, Astronomical
// Algorithms, 2nd ed., ch. 7 (its examples and its table of Julian days).
#include <gtest/gtest.h>

#include <cmath>

#include "timelords/DateTime.h"

namespace {

struct TMeeusDate {
  int year, month;
  double day, jd;
};

const TMeeusDate MeeusDates[] = {
    {1957, 10, 4.81, 2436116.31},  // Sputnik 1
    {333, 1, 27.5, 1842713.0},     // Julian rule
    {-584, 5, 28.63, 1507900.13},
    {1600, 1, 1.0, 2305447.5},
    {2000, 1, 1.5, 2451545.0},
    {1988, 6, 19.5, 2447332.0},
    {-1000, 7, 12.5, 1356001.0},
    {-4712, 1, 1.5, 0.0},
    {1582, 10, 4.0, 2299159.5},   // the last Julian day of the switch
    {1582, 10, 15.0, 2299160.5},  // the first Gregorian one
};

TEST(TDate, CalendarDateToJulianDay) {
  TDate d;
  for (const TMeeusDate &m : MeeusDates) {
    d.SetCalendarDate(m.year, m.month, m.day);
    EXPECT_NEAR(d.JulianDay(), m.jd, 1e-6) << m.year << "-" << m.month << "-" << m.day;
  }
}

TEST(TDate, JulianDayToCalendarDate) {
  TDate d;
  for (const TMeeusDate &m : MeeusDates) {
    d.SetJulianDay(m.jd);
    EXPECT_EQ(d.Year(), m.year) << m.jd;
    EXPECT_EQ(d.Month(), m.month) << m.jd;
    EXPECT_NEAR(d.Day(), m.day, 1e-6) << m.jd;
    EXPECT_EQ(d.WholeDay(), static_cast<int>(m.day)) << m.jd;
  }
}

TEST(TDate, SwitchDaysAreConsecutive) {
  TDate d;
  d.SetCalendarDate(1582, 10, 4.0);
  const double julian = d.JulianDay();
  d.SetCalendarDate(1582, 10, 15.0);
  EXPECT_DOUBLE_EQ(d.JulianDay() - julian, 1.0);
}

TEST(TDate, DecimalYearAndMonthLengths) {
  TDate d;
  EXPECT_DOUBLE_EQ(d.CalcDecimalYear(2001, 1, 0.0), 2001.0);
  EXPECT_DOUBLE_EQ(d.CalcDecimalYear(2000, 3, 1.0), 2000.0 + 61.0 / 366.0);
  EXPECT_DOUBLE_EQ(d.CalcDecimalYear(1582, 10, 5.0), 1582.0 + 278.0 / 355.0);
  EXPECT_TRUE(TDate::IsLeapYear(2000));
  EXPECT_TRUE(TDate::IsLeapYear(1996));
  EXPECT_FALSE(TDate::IsLeapYear(1900));
  EXPECT_FALSE(TDate::IsLeapYear(2001));
  const struct {
    double jd;
    int days;
  } months[] = {{2451545.0, 31}, {2451576.0, 29}, {2451942.0, 28}, {2451636.0, 30}};  // 2000 Jan, Feb; 2001 Feb; 2000 Apr
  for (const auto &m : months) {
    d.SetJulianDay(m.jd);
    EXPECT_EQ(d.DaysInMonth(), m.days) << m.jd;
  }
}

// A day no integer year can hold gives no date rather than an undefined conversion.
TEST(TDate, UnrepresentableDaysGiveNoDate) {
  TDate d;
  for (double jd : {double(NAN), double(INFINITY), 1e300, -1e300}) {
    d.SetJulianDay(jd);
    EXPECT_EQ(d.Year(), 0);
    EXPECT_EQ(d.Month(), 1);
  }
}

}  // namespace
