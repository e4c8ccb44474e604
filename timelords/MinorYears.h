#pragma once
// The minor years that the planetary time-lord systems share: the decennials, the 129-year system,
// the quarters of the Moon, Balbillus and zodiacal aphesis all divide their periods by these
// numbers, so they live in one place (the year models beside them in core/YearCalendars.h).
#include <string_view>

#include "core/DignityTables.h"
#include "core/YearCalendars.h"

namespace TimeLords {

// The seven planets in their traditional order, Sun first, and their minor years (sum 129).
inline constexpr const char *PlanetOrder[7] = {Dignity::Sun,  Dignity::Moon,    Dignity::Mercury,
                                               Dignity::Venus, Dignity::Mars, Dignity::Jupiter,
                                               Dignity::Saturn};
inline constexpr int MinorYearsTable[7] = {19, 25, 20, 8, 15, 12, 30};

// Index 0 (Sun) .. 6 (Saturn) of a planet text, -1 for any other text.
constexpr int PlanetIndex(std::string_view planet) {
  for (int i = 0; i < 7; ++i)
    if (planet == PlanetOrder[i]) return i;
  return -1;
}

// The minor years of a planet text; 0 for a text that names no planet.
constexpr int MinorYears(std::string_view planet) {
  const int i = PlanetIndex(planet);
  return i < 0 ? 0 : MinorYearsTable[i];
}

}  // namespace TimeLords
