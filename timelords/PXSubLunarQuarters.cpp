#include "timelords/PXSubLunarQuarters.h"

void TPXSubLunarQuarters::Calculate() {
  TimeLords::DividePeriod(pos_, majPeriodName_, majPeriodStartJD_, majPeriodLength_ * yearLength_, parts_);
}
