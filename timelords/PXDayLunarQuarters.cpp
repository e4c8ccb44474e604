#include "timelords/PXDayLunarQuarters.h"

void TPXDayLunarQuarters::Calculate() {
  // The level-2 part's length, as the level-2 engine forms it.
  const double parent = TimeLords::PartLength(majPeriodLength_ * yearLength_, l2PeriodName_);
  TimeLords::DividePeriod(pos_, l2PeriodName_, l2PeriodStart_, parent, parts_);
}
