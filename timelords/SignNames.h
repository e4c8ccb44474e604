#pragma once
// The sign names of the time-lord lists, index 0 Aries .. 11 Pisces: in full, and the
// two-letter abbreviations of the chart's longitude texts.
inline constexpr const char *SignLongNames[12] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                                                  "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
inline constexpr const char *SignShortNames[12] = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                                                   "Li", "Sc", "Sa", "Cp", "Aq", "Pi"};
