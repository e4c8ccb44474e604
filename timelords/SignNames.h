#pragma once
// The sign names of the time-lord lists, index 0 Aries .. 11 Pisces: in full, and the
// two-letter abbreviations of the chart's longitude texts.
inline constexpr const char *SignLongNames[12] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                                                  "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
inline constexpr const char *SignShortNames[12] = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                                                   "Li", "Sc", "Sa", "Cp", "Aq", "Pi"};

#include <string>

// A list row as a screen reader is given it: each two-letter sign that stands as a word of its
// own ("Ar gen / sub - 1/2/2000") in full, since speech spells the letters out; the rest as it is.
std::string SpokenSignNames(const std::string &row);
