#pragma once
// The 129-year system, level 4: the seven parts of one level-3 period (P, Q, R), in long double.
#include <string>
#include <string_view>
#include <utility>

#include "timelords/PX129YearSystemDay.h"

class TPX129YearSystemHour : public TPX129YearSystemDay {
public:
  void SetSubL3PeriodName(std::string v) { subL3PeriodName_ = std::move(v); }

  // True divides the level-3 period; a lord R that is no planet text leaves the last parts, a
  // lord P or Q that is none makes every part 0 days long.
  void SetAllEntered(bool v);
  // Divides a level-3 period as the level-3 engine gives it.
  void Divide(const TimeLords::TPeriod<long double> &day);

  const std::string &PeriodName(int j) const { return parts_.Name(j); }
  long double PeriodStart(int j) const { return parts_.Start(j); }
  long double PeriodLength(int j) const { return parts_.Length(j); }
  const TimeLords::TPeriod<long double> &Period(int j) const { return parts_.Row(j); }

  // The length of the level-3 period (P, Q, R): R's part of the level-2 period (P, Q), a year of
  // the calendar times the minor years of all three over 129 squared; 0 when any names no planet.
  long double SubL3PeriodDays(std::string_view p, std::string_view q, std::string_view r) const;

private:
  std::string subL3PeriodName_;
  TimeLords::PeriodTable<long double> parts_;
};
