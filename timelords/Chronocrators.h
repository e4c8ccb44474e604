#pragma once
// The period arithmetic of zodiacal aphesis: each sign rules as many years as the minor years
// of its domicile lord (Capricorn 27 in the Valens calendar, core/YearCalendars.h), a twelfth of that as a
// sub-period, and a further twelfth twice for the third and fourth levels; loosing of the
// bond jumps to the opposite sign.
//
// Sign indices run from 0 (Aries) and are taken modulo 12 wherever a sign's years or name are
// looked up, so that a count may run past Pisces without being reduced.
#include <string>

#include "core/YearCalendars.h"

class TChronocrator {
public:
  // Ticks are 1/24 day of the 360-day reckoning: every length of every level is a whole
  // number of them (a level-4 period is years x 5), so sums of periods compare exactly.
  static constexpr long long TicksPerYear = 360 * 24;

  // The years of a sign in a calendar.
  static int SignYears(TCalendar calendar, int sign);
  // The length of a period of a sign at level 1 .. 4 in ticks.
  static long long PeriodTicks(int level, TCalendar calendar, int sign);
  // Ticks as days of the calendar's year.
  static double TicksToDays(long long ticks, TCalendar calendar);
  // Days of one year of the calendar.
  static double YearLength(TCalendar calendar);

  // Level 1 is a general period, level 2 a sub-period; any other positive level divides the
  // general period by itself.
  void CalcPeriodLength(int level, TCalendar calendar, int sign);
  double PeriodLengthValue() const { return periodLength_; }

  // A general period divided by 12 twice in the 360-day year, in days of the calendar.
  double Level3PeriodDays(TCalendar calendar, int sign) const;
  double Level4PeriodDays(TCalendar calendar, int sign) const;

  // CurrentSign := the opposite sign, sign + 6, not reduced.
  void LooseBond(int sign) { currentSign_ = sign + 6; }
  int CurrentSign() const { return currentSign_; }

  static std::string SignName(int sign);
  static std::string ShortSignName(int sign);

private:
  int currentSign_ = 0;
  double yearLength_ = 0.0;
  double periodLength_ = 0.0;
};
