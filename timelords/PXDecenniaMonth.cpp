#include "timelords/PXDecenniaMonth.h"

void TPXDecenniaMonth::SetAllEntered(bool v) {
  if (!v) return;
  TimeLords::DividePeriod(Positions(), planetName_, majorPeriodStart_,
                          TimeLords::MajorPeriodDays<long double>(calendar_), parts_);
}
