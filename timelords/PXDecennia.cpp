/*
 * Lays out general periods of one equal length in the order that the start point gives.
 */
#include "timelords/PXDecennia.h"

namespace {
constexpr int FixedPeriods = 200;
}

void TPXDecennia::SetAllEntered(bool v) {
  if (!v) return;
  const TimeLords::ZodiacalOrder<long double> order = StartOrder(useValens_);
  // A count below 1 leaves the earlier periods in place.
  if (numOfPeriods_ < 1) return;
  periods_.Grow(FixedPeriods + 1);
  const long double length = GeneralPeriodDays();
  TimeLords::LayOutCycles(order, startJD_, numOfPeriods_, periods_,
                          [length](const char *) { return length; });
}
