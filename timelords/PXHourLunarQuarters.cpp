#include "timelords/PXHourLunarQuarters.h"

void TPXHourLunarQuarters::Calculate() {
  TimeLords::DividePeriod(pos_, l3PeriodName_, l3PeriodStart_, l3PeriodLength_, parts_);
}
