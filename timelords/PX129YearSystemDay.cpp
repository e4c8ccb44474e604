/*
 * Divides one level-2 period into its parts. SetAllEntered builds that period from the stored
 * lords and start, while Divide accepts one ready made.
 */
#include "timelords/PX129YearSystemDay.h"

long double TPX129YearSystemDay::SubPeriodDays(std::string_view p, std::string_view q) const {
  // Widening before the division keeps the part from being rounded to double.
  return TimeLords::PartLength(static_cast<long double>(LordPeriodDays(p)), q);
}

void TPX129YearSystemDay::SetAllEntered(bool v) {
  if (v) Divide({subPeriodName_, periodStart_, SubPeriodDays(majPeriodName_, subPeriodName_)});
}

void TPX129YearSystemDay::Divide(const TimeLords::TPeriod<long double> &sub) {
  TimeLords::DividePeriod(Positions(), sub, parts_);
}
