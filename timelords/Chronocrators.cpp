/*
 * Turns a sign and a calendar into period lengths and finds the names of signs. SignYears feeds
 * two separate paths: PeriodTicks counts in whole ticks, which TicksToDays converts to days as the
 * last step, while CalcPeriodLength works directly in days and keeps its result for
 * PeriodLengthValue. SpokenSignNames stands apart and replaces sign abbreviations in a line of
 * text with the long names.
 */
#include "timelords/Chronocrators.h"

#include "core/DignityTables.h"
#include "timelords/MinorYears.h"
#include "timelords/SignNames.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// The added 12 handles negative input, because % keeps the sign: -1 gives -1, then 11.
int SignIndex(int sign) { return ((sign % 12) + 12) % 12; }

}  // namespace

int TChronocrator::SignYears(TCalendar calendar, int sign) {
  const int k = SignIndex(sign);
  // Index 9 takes its years from the calendar, the other signs from the minor years of their
  // domicile lord.
  if (k == 9) return CalendarYear(calendar).CapricornYears;
  return TimeLords::MinorYears(Dignity::DomicileTable[k]);
}

long long TChronocrator::PeriodTicks(int level, TCalendar calendar, int sign) {
  const long long years = SignYears(calendar, sign);
  // Multiplying before dividing keeps every level whole: one year is 8640, 720, 60 or 5 ticks. A
  // level outside 1 .. 3 gets the level-4 length.
  switch (level) {
    case 1: return years * TicksPerYear;
    case 2: return years * TicksPerYear / 12;
    case 3: return years * TicksPerYear / 144;
    default: return years * TicksPerYear / 1728;
  }
}

double TChronocrator::YearLength(TCalendar calendar) { return static_cast<double>(CalendarYear(calendar).Days); }

double TChronocrator::TicksToDays(long long ticks, TCalendar calendar) {
  // The product is exact (365.25 is a binary fraction), so one rounding is all a date takes.
  return static_cast<double>(ticks) * YearLength(calendar) / static_cast<double>(TicksPerYear);
}

void TChronocrator::CalcPeriodLength(int level, TCalendar calendar, int sign) {
  yearLength_ = YearLength(calendar);
  // A level below 1 would divide by zero or turn the length negative.
  const int divisor = level == 2 ? 12 : level >= 1 ? level : 1;
  // Level 3 divides by 3 here, whereas PeriodTicks divides it by 144.
  periodLength_ = yearLength_ * SignYears(calendar, sign) / divisor;
}

double TChronocrator::Level3PeriodDays(TCalendar calendar, int sign) const {
  return TicksToDays(PeriodTicks(3, calendar, sign), calendar);
}

double TChronocrator::Level4PeriodDays(TCalendar calendar, int sign) const {
  return TicksToDays(PeriodTicks(4, calendar, sign), calendar);
}

std::string TChronocrator::SignName(int sign) { return SignLongNames[SignIndex(sign)]; }
std::string TChronocrator::ShortSignName(int sign) { return SignShortNames[SignIndex(sign)]; }

std::string SpokenSignNames(const std::string &row) {
  const auto letter = [&row](size_t i) {
    // A position past the end counts as no letter, so the look-ahead by two needs no check of its
    // own.
    return i < row.size() && ((row[i] >= 'A' && row[i] <= 'Z') || (row[i] >= 'a' && row[i] <= 'z'));
  };
  std::string out;
  out.reserve(row.size() + 16);
  for (size_t i = 0; i < row.size();) {
    // Only a pair standing alone is looked up; two letters inside a longer word are copied
    // unchanged.
    if (letter(i) && letter(i + 1) && !letter(i + 2) && (i == 0 || !letter(i - 1))) {
      const std::string_view pair(row.data() + i, 2);
      const auto *sign = std::find(std::begin(SignShortNames), std::end(SignShortNames), pair);
      if (sign != std::end(SignShortNames)) {
        out += SignLongNames[sign - std::begin(SignShortNames)];
        i += 2;
        continue;
      }
    }
    out += row[i++];
  }
  return out;
}
