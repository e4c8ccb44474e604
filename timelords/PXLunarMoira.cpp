#include "timelords/PXLunarMoira.h"

#include <algorithm>

namespace {
// Years of a period, in planet order: Sun 4, Moon 1, Mercury 2, Venus 3, Mars 5, Jupiter 6,
// Saturn 7.
constexpr int PeriodYears[TimeLords::PlanetCount] = {4, 1, 2, 3, 5, 6, 7};
}  // namespace

double TPXLunarMoira::MonomoiriaYears(std::string_view lord) const {
  const int planet = TimeLords::PlanetIndex(lord);
  return planet < 0 ? 0 : PeriodYears[planet] * yearLength_;
}

std::string TPXLunarMoira::NextCycleLord(std::string_view last) {
  const int planet = TimeLords::PlanetIndex(last);
  if (planet < 0) return {};
  // Past the last lord come the cycle's first lord and then its second.
  const int third = TimeLords::ZodiacalOrderFromPlanet<double>(pos_, planet).Planet(3);
  order_ = TimeLords::ZodiacalOrderFromPlanet<double>(pos_, third);
  return order_.Name(1);
}

void TPXLunarMoira::Calculate() {
  const std::size_t cycles = static_cast<std::size_t>(std::max(totalCycles_, 0));
  periods_.Renew(TimeLords::PlanetCount * cycles + 1);
  const int first = TimeLords::PlanetIndex(lunarMoira_);
  if (first >= 0) order_ = TimeLords::ZodiacalOrderFromPlanet<double>(pos_, first);
  double start = startJD_;
  int n = 0;
  for (std::size_t c = 1; c <= cycles; ++c) {
    for (int j = 1; j <= TimeLords::PlanetCount; ++j) {
      const char *lord = order_.Name(j);
      const double years = MonomoiriaYears(lord);
      periods_.Set(++n, lord, start, years);
      start += years;
    }
    NextCycleLord(order_.Name(TimeLords::PlanetCount));
  }
}
