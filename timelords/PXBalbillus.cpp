/*
 * Works out the corrections from the longitudes, then lays the periods out from the start planet;
 * the length callback reads those corrections, so they are renewed before the layout.
 */
#include "timelords/PXBalbillus.h"

#include <algorithm>
#include <cmath>

void TPXBalbillus::BalbillusCorrections() {
  for (int p = 0; p < TimeLords::PlanetCount; ++p) {
    double c = std::fabs(BalbillusReferenceDegrees[p] - std::trunc(pos_[p]));
    // Takes the shorter way round: the Sun at 350.6 is cut to 350, |18 - 350| = 332, hence 28
    // degrees.
    if (c > 180) c = 360 - c;
    corrections_[p] = c * TimeLords::MinorYearsTable[p];
  }
}

double TPXBalbillus::BalbillusPeriodDays(std::string_view lord) const {
  const int planet = TimeLords::PlanetIndex(lord);
  if (planet < 0) return 0;
  const double year = CalendarYear(calendar_).BalbillusDays;
  return TimeLords::MinorYearsTable[planet] * year - corrections_[planet];
}

void TPXBalbillus::SetAllEntered(bool v) {
  if (!v) return;
  const int count = std::max(numOfPeriods_, 0);
  periods_.Resize(static_cast<std::size_t>(count) + 1);
  BalbillusCorrections();
  const int first = TimeLords::PlanetIndex(startPlanet_);
  // An unknown start planet leaves the resized table with the periods it already held.
  if (first < 0) return;
  const auto order = TimeLords::ZodiacalOrderFromPlanet<double>(pos_, first);
  TimeLords::LayOutCycles(order, startJD_, count, periods_,
                          [this](const char *lord) { return BalbillusPeriodDays(lord); });
}
