#include "timelords/PXDecenniaHour.h"

void TPXDecenniaHour::SetAllEntered(bool v) {
  if (!v) return;
  TimeLords::DividePeriod(Positions(), planetName_, dayPeriodStart_, dayPeriodLength_, parts_);
}
