/*
 * Passes one day-period, stored or handed in, to the shared division in long double.
 */
#include "timelords/PXDecenniaHour.h"

void TPXDecenniaHour::SetAllEntered(bool v) {
  if (v) Divide({planetName_, dayPeriodStart_, dayPeriodLength_});
}

void TPXDecenniaHour::Divide(const TimeLords::TPeriod<long double> &day) {
  TimeLords::DividePeriod(Positions(), day, parts_);
}
