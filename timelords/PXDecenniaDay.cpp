/*
 * Divides one month in double; the month's share is taken in long double and narrowed afterwards.
 */
#include "timelords/PXDecenniaDay.h"

void TPXDecenniaDay::SetAllEntered(bool v) {
  if (!v || TimeLords::PlanetIndex(planetName_) < 0) return;
  // The month's own part of the general period.
  Divide({planetName_, monthPeriodStart_, static_cast<double>(TimeLords::PartLength(GeneralPeriodDays(), planetName_))});
}

void TPXDecenniaDay::Divide(const TimeLords::TPeriod<double> &month) {
  // Checked first, so that an unknown lord leaves monthLength_ unchanged too.
  if (TimeLords::PlanetIndex(month.Lord) < 0) return;
  monthLength_ = month.Length;
  TimeLords::DividePeriod(Positions(), month, parts_);
}
