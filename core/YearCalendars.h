#pragma once
// The year models of the time-lord systems, one row each, and the lists that offer them, each in
// the order its settings item stores them. The decennials and the 129-year system offer the
// 360-day and the modern year, Balbillus the same two (the modern one as the mean Gregorian
// year), zodiacal aphesis the modern year, the 360-day year and Valens' 360-day year with
// Capricorn at 27 years. Every engine speaks TCalendar; a settings item becomes one through its
// list alone, so a calendar is added as a row here (and its value to TCalendar) and a list grows
// by a row of its own.
#include <cstddef>
#include <iterator>

// The year model of the period engines, held in one byte.
enum TCalendar : unsigned char { ctEgypt, ctModern, ctValens, ctCount };

struct TCalendarYear {
  TCalendar Calendar;
  long double Days;      // a year, in days: twelve months of a twelfth each
  double BalbillusDays;  // the same year as Balbillus counts it
  int CapricornYears;    // zodiacal aphesis: the years of Capricorn, Saturn's minor years but in Valens
};

inline constexpr TCalendarYear CalendarYears[] = {
    {ctEgypt, 360.0L, 360.0, 30}, {ctModern, 365.25L, 365.2425, 30}, {ctValens, 360.0L, 360.0, 27}};

// One item of a settings list of calendars: the calendar it stands for, the item's text and the
// settings summary's text.
struct TCalendarItem {
  TCalendar Calendar;
  const char *Item;
  const char *Summary;
};

// "DateType" and "129DateType": the decennials' and the 129-year system's calendars.
inline constexpr TCalendarItem PlanetaryCalendarItems[] = {
    {ctEgypt, "360 day \"ideal\" year (Egyptians)", "360 day year"},
    {ctModern, "365.25 day \"real\" year (modern)", "365.25 day year"}};
// "BalbillusYear"; the summary does not show it.
inline constexpr TCalendarItem BalbillusCalendarItems[] = {
    {ctEgypt, "Egyptian - (ideal 360 day year)", ""},
    {ctModern, "Modern - (solar year of 365.2425 days)", ""}};
// "AphesisType".
inline constexpr TCalendarItem AphesisCalendarItems[] = {{ctModern, "Modern (365.25 days / year)", "Modern"},
                                                         {ctEgypt, "Egyptian (360 day year)", "Egyptian"},
                                                         {ctValens, "Valens (27 for Capricorn)", "Valens"}};

namespace YearCalendarsDetail {
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(CalendarYears); ++i)
    if (CalendarYears[i].Calendar != i) return false;
  return true;
}
}  // namespace YearCalendarsDetail
// A calendar's value is its row: a row out of place would give its neighbour's year.
static_assert(std::size(CalendarYears) == ctCount, "every TCalendar has its row in CalendarYears");
static_assert(YearCalendarsDetail::RowsInOrder(), "CalendarYears holds one row per TCalendar, in its order");

constexpr const TCalendarYear &CalendarYear(TCalendar calendar) {
  return CalendarYears[calendar < ctCount ? calendar : ctEgypt];
}

// The item of a settings list, or the list's item `fallback` for one outside the list.
template <std::size_t N>
constexpr const TCalendarItem &CalendarItem(const TCalendarItem (&list)[N], int item, int fallback = 0) {
  return list[item >= 0 && item < static_cast<int>(N) ? item : fallback];
}
template <std::size_t N>
constexpr TCalendar CalendarOf(const TCalendarItem (&list)[N], int item, int fallback = 0) {
  return CalendarItem(list, item, fallback).Calendar;
}
template <std::size_t N>
constexpr int CalendarItemCount(const TCalendarItem (&)[N]) {
  return static_cast<int>(N);
}
