/*
 * Calculate builds a period row from the inputs and leaves the cutting to Divide.
 */
#include "timelords/PXSubLunarQuarters.h"

void TPXSubLunarQuarters::Calculate() { Divide({majPeriodName_, majPeriodStartJD_, GeneralPeriodDays()}); }

void TPXSubLunarQuarters::Divide(const TimeLords::TPeriod<double> &general) {
  TimeLords::DividePeriod(pos_, general, parts_);
}
