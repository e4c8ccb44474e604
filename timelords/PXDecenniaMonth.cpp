/*
 * Divides a general period; from stored inputs its length comes from the calendar, not a setter.
 */
#include "timelords/PXDecenniaMonth.h"

void TPXDecenniaMonth::SetAllEntered(bool v) {
  if (v) Divide({planetName_, majorPeriodStart_, GeneralPeriodDays()});
}

void TPXDecenniaMonth::Divide(const TimeLords::TPeriod<long double> &general) {
  TimeLords::DividePeriod(Positions(), general, parts_);
}
