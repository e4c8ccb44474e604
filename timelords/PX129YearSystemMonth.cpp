/*
 * Divides one level-1 period, either built from the stored lord and start or handed to Divide.
 */
#include "timelords/PX129YearSystemMonth.h"

void TPX129YearSystemMonth::SetAllEntered(bool v) {
  if (v) Divide({majPerPlanetName_, majorPeriodStart_, LordPeriodDays(majPerPlanetName_)});
}

void TPX129YearSystemMonth::Divide(const TimeLords::TPeriod<double> &general) {
  TimeLords::DividePeriod(Positions(), general, parts_);
}
