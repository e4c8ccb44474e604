/*
 * Converts a calendar date to a Julian day and back. SetCalendarDate stores the Julian day and the
 * decimal years but leaves year_, month_ and day_ alone; SetJulianDay fills those three, and
 * DaysInMonth and WholeDay read them.
 */
#include "timelords/DateTime.h"

#include <cmath>

#include "platform/Rounding.h"

namespace {

int MonthLength(int month, bool leap) {
  switch (month) {
    case 2: return leap ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

}  // namespace

bool TDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int TDate::DaysInMonth() const { return MonthLength(month_, IsLeapYear(year_)); }

int TDate::WholeDay() const { return Trunc(day_); }

double TDate::CalcDecimalYear(int year, int month, double day) {
  const bool leap = IsLeapYear(year);
  double dayOfYear = day;
  for (int m = 1; m < month && m <= 12; ++m) dayOfYear += MonthLength(m, leap);
  // The year of the switch lost ten days.
  const double daysInYear = year == 1582 ? 355.0 : leap ? 366.0 : 365.0;
  decimalYear_ = year + dayOfYear / daysInYear;
  return decimalYear_;
}

void TDate::SetCalendarDate(int year, int month, double day) {
  // CalcDecimalYear overwrites decimalYear_, so the date of the switch goes first and the caller's
  // date is what remains there.
  switchDecimalYear_ = CalcDecimalYear(1582, 10, 5);
  lastDecimalYear_ = CalcDecimalYear(year, month, day);
  const bool gregorian = lastDecimalYear_ >= switchDecimalYear_;
  int y = year, m = month;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (m == 1 || m == 2) {
    y -= 1;
    m += 12;
  }
  int b = 0;
  if (gregorian) {
    const int a = Trunc(y / 100.0);
    b = 2 - a + Trunc(a / 4.0);
  }
  // For 2000 January 1.5, y is 1999, m 13 and b -13: 2452653 + 428 + 1.5 - 13 - 1524.5 =
  // 2451545.0.
  julianDay_ = std::trunc(365.25 * (y + 4716)) + Trunc(30.6001 * (m + 1)) + day + b - 1524.5;
}

void TDate::SetJulianDay(double jd) {
  julianDay_ = jd;
  // Beyond a few hundred million years the year no longer fits its integer: such a day (or a
  // NaN) converts to no date rather than to an undefined one.
  if (!(std::fabs(jd) < 1e11)) {
    year_ = 0;
    month_ = 1;
    day_ = 0.0;
    return;
  }
  // Julian days begin at noon; the half day moves the break to midnight, so z is the day and f the
  // time of day.
  const double z = std::trunc(jd + 0.5);
  const double f = jd + 0.5 - z;
  double a = z;
  // Day 2299160 is 4 October 1582, the last under the Julian rule.
  if (z > 2299160) {
    const double alpha = std::trunc((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - std::trunc(alpha / 4);
  }
  const double b = a + 1524;
  const double c = std::trunc((b - 122.1) / 365.25);
  const double d = std::trunc(365.25 * c);
  const double e = std::trunc((b - d) / 30.6001);
  day_ = b - d - std::trunc(30.6001 * e) + f;
  // An e of 14 or 15 is January or February, whose year the next line counts one higher.
  month_ = static_cast<int>(e < 14 ? e - 1 : e - 13);
  year_ = static_cast<int>(month_ > 2 ? c - 4716 : c - 4715);
}
