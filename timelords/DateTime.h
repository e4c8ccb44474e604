#pragma once
// Calendar date and Julian day, both ways (Meeus, Astronomical Algorithms, ch. 7): the Gregorian
// rule from 15 October 1582 on, the Julian rule before, so that 4 and 15 October 1582 are
// consecutive days. The day of the month carries the time of day as its fraction.
class TDate {
public:
  // Sets JulianDay from a calendar date; the rule is chosen by comparing the date's decimal
  // year with that of 5 October 1582.
  void SetCalendarDate(int year, int month, double day);
  // Sets Year, Month and Day from a Julian day.
  void SetJulianDay(double jd);

  // year + (day of the year) / (days in that year); 1582 counts 355 days.
  double CalcDecimalYear(int year, int month, double day);
  static bool IsLeapYear(int year);
  bool IsLeapYear() const { return IsLeapYear(year_); }
  // Days of the object's month: 31, 30 for April, June, September and November, 28 or 29 for
  // February (31 for a month outside 1 .. 12).
  int DaysInMonth() const;

  double JulianDay() const { return julianDay_; }
  int Year() const { return year_; }
  int Month() const { return month_; }
  double Day() const { return day_; }
  int WholeDay() const;

private:
  int year_ = 0;
  int month_ = 1;
  double day_ = 0.0;
  double julianDay_ = 0.0;
  double decimalYear_ = 0.0;
  double switchDecimalYear_ = 0.0;  // of 5 October 1582
  double lastDecimalYear_ = 0.0;    // of the last date converted
};
