/*
 * Takes the level-3 length as given instead of deriving it from the general period.
 */
#include "timelords/PXHourLunarQuarters.h"

void TPXHourLunarQuarters::Calculate() { Divide({l3PeriodName_, l3PeriodStart_, l3PeriodLength_}); }

void TPXHourLunarQuarters::Divide(const TimeLords::TPeriod<double> &part) { TimeLords::DividePeriod(pos_, part, parts_); }
