/*
 * Passes three separate parent periods through one division, each into its own table.
 */
#include "timelords/PXBalbillusMonth.h"

void TPXBalbillusMonth::Divide(bool v, const TimeLords::TPeriod<double> &parent,
                               TimeLords::PeriodTable<double> &parts) const {
  if (v) TimeLords::DividePeriod(pos_, parent, parts);
}

// The inherited StartPlanet and StartJD serve here as the lord and start of the parent.
void TPXBalbillusMonth::SetAllEntered(bool v) { Divide(v, {StartPlanet(), StartJD(), majPeriodLength_}, month_); }

void TPXBalbillusMonth::SetDailySubEntered(bool v) { Divide(v, {startDayPL_, startDayJD_, divLength_}, day_); }

void TPXBalbillusMonth::SetHourlySubEntered(bool v) { Divide(v, {startHrPL_, startHrJD_, dyDivLength_}, hour_); }
