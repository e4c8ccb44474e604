#include "timelords/PX129YearSystemDay.h"

long double TPX129YearSystemDay::SubPeriodDays(std::string_view p, std::string_view q) const {
  return TimeLords::YearDays<long double>(calendar_) * TimeLords::MinorYears(p) *
         TimeLords::MinorYears(q) / 129.0L;
}

void TPX129YearSystemDay::SetAllEntered(bool v) {
  if (!v) return;
  TimeLords::DividePeriod(Positions(), subPeriodName_, periodStart_,
                          SubPeriodDays(majPeriodName_, subPeriodName_), parts_);
}
