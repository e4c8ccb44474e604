#include "timelords/PXDecenniaDay.h"

void TPXDecenniaDay::SetAllEntered(bool v) {
  if (!v || TimeLords::PlanetIndex(planetName_) < 0) return;
  monthLength_ = TimeLords::PartLength(TimeLords::MajorPeriodDays<double>(calendar_), planetName_);
  TimeLords::DividePeriod(Positions(), planetName_, monthPeriodStart_, monthLength_, parts_);
}
