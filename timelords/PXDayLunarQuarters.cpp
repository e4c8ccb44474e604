/*
 * Rebuilds the level-2 part's length from the general period, then divides it among the planets.
 */
#include "timelords/PXDayLunarQuarters.h"

void TPXDayLunarQuarters::Calculate() {
  Divide({l2PeriodName_, l2PeriodStart_, TimeLords::PartLength(GeneralPeriodDays(), l2PeriodName_)});
}

void TPXDayLunarQuarters::Divide(const TimeLords::TPeriod<double> &part) { TimeLords::DividePeriod(pos_, part, parts_); }
