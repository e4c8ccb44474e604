#pragma once
// The year models of the planetary time-lord systems, one row each: the decennials and the
// 129-year system count a modern year of 365.25 days, Balbillus the mean Gregorian year. The
// engines, the settings, their window and the settings summary all read these rows, so a
// calendar is added here alone (and its value to TCalendar).
#include <iterator>

// The year model of the decennial, 129-year and Balbillus engines, held in one byte.
enum TCalendar : unsigned char { ctEgypt, ctModern };

struct TCalendarYear {
  TCalendar Calendar;
  long double Days;        // a year, in days: twelve months of a twelfth each
  double BalbillusDays;    // the same year as Balbillus counts it
  const char *Item;        // the item of the decennials' and the 129-year system's lists
  const char *BalbillusItem;
  const char *Summary;     // the settings summary's text
};

inline constexpr TCalendarYear CalendarYears[] = {
    {ctEgypt, 360.0L, 360.0, "360 day \"ideal\" year (Egyptians)", "Egyptian - (ideal 360 day year)", "360 day year"},
    {ctModern, 365.25L, 365.2425, "365.25 day \"real\" year (modern)", "Modern - (solar year of 365.2425 days)",
     "365.25 day year"}};
inline constexpr int CalendarCount = static_cast<int>(std::size(CalendarYears));

namespace YearCalendarsDetail {
constexpr bool RowsInOrder() {
  for (int i = 0; i < CalendarCount; ++i)
    if (CalendarYears[i].Calendar != i) return false;
  return true;
}
}  // namespace YearCalendarsDetail
// A settings item is a calendar's value: a row out of place would give its neighbour's year.
static_assert(YearCalendarsDetail::RowsInOrder(), "CalendarYears holds one row per TCalendar, in its order");
static_assert(CalendarCount == ctModern + 1, "every TCalendar has its row in CalendarYears");

// The calendar of a settings item; the Egyptian one for an item outside the rows.
constexpr TCalendar CalendarOf(int item) {
  return item >= 0 && item < CalendarCount ? static_cast<TCalendar>(item) : ctEgypt;
}
constexpr const TCalendarYear &CalendarYear(TCalendar calendar) { return CalendarYears[CalendarOf(calendar)]; }
