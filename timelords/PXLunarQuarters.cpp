/*
 * Walks through the general periods, carrying the lord and the end of one into the next.
 */
#include "timelords/PXLunarQuarters.h"

#include <algorithm>

void TPXLunarQuarters::Calculate() {
  const int count = std::max(totalMajorPeriods_, 0);
  periods_.Renew(static_cast<std::size_t>(count) + 2);
  const double step = GeneralPeriodDays();
  std::string lord = TimeLords::ZodiacalOrderFrom<double>(pos_, prenatalLunaPos_).Name(1);
  double start = startJD_;
  for (int i = 1; i <= count; ++i) {
    periods_.Set(i, lord, start, step);
    lord = NextQuarterLord(lord);
    start += step;
  }
}

std::string TPXLunarQuarters::NextQuarterLord(std::string_view lord) const {
  const int planet = TimeLords::PlanetIndex(lord);
  if (planet < 0) return {};
  // Name(1) is the lord itself, so this moves three places: in the order A B C D E F G, A leads to
  // D.
  return TimeLords::ZodiacalOrderFromPlanet<double>(pos_, planet).Name(4);
}
