/*
 * Divides one level-3 period, either built from the three stored lords and the start or handed to
 * Divide.
 */
#include "timelords/PX129YearSystemHour.h"

long double TPX129YearSystemHour::SubL3PeriodDays(std::string_view p, std::string_view q,
                                                  std::string_view r) const {
  // The parts nest: for Sun, Moon, Mercury it is 19 x 25 x 20 / 16641, about 0.571 years.
  return TimeLords::PartLength(SubPeriodDays(p, q), r);
}

void TPX129YearSystemHour::SetAllEntered(bool v) {
  if (v) Divide({subL3PeriodName_, periodStart_, SubL3PeriodDays(majPeriodName_, subPeriodName_, subL3PeriodName_)});
}

void TPX129YearSystemHour::Divide(const TimeLords::TPeriod<long double> &day) {
  TimeLords::DividePeriod(Positions(), day, parts_);
}
