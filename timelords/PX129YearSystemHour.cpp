#include "timelords/PX129YearSystemHour.h"

long double TPX129YearSystemHour::SubL3PeriodDays(std::string_view p, std::string_view q,
                                                  std::string_view r) const {
  return SubPeriodDays(p, q) * TimeLords::MinorYears(r) / 129.0L;
}

void TPX129YearSystemHour::SetAllEntered(bool v) {
  if (!v) return;
  TimeLords::DividePeriod(Positions(), subL3PeriodName_, periodStart_,
                          SubL3PeriodDays(majPeriodName_, subPeriodName_, subL3PeriodName_), parts_);
}
