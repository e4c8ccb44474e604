#pragma once
// Decimal degrees, as mapping programs show them, to the latitude and longitude texts of the
// chart entry: degrees, direction letter, minutes, blank, seconds, each step cut, never rounded.
#include <string>

// Latitude -43.0932 gives "43S5 35"; 0 gives "0N0 0".
std::string DecimalLatitudeText(double value);
// Longitude 12.5 gives "12E30 0"; negative values are west.
std::string DecimalLongitudeText(double value);
