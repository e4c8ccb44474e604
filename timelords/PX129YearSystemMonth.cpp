#include "timelords/PX129YearSystemMonth.h"

void TPX129YearSystemMonth::SetAllEntered(bool v) {
  if (!v) return;
  TimeLords::DividePeriod(Positions(), majPerPlanetName_, majorPeriodStart_,
                          LordPeriodDays(majPerPlanetName_), parts_);
}
