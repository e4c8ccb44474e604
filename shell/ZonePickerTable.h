#pragma once
// The fixed list of the time-zone picker: named civil zones and a last row for local mean time.

struct TZonePickerRow {
  const char *ListText;  // as the list shows it
  double Hours;          // west of Greenwich positive
  const char *ZoneText;  // handed to the zone edit
};

constexpr int ZonePickerRowCount = 56;
constexpr int ZonePickerLmtRow = 55;
extern const TZonePickerRow ZonePickerTable[ZonePickerRowCount];

// The hours a row hands over; the local-mean-time row takes them from the longitude
// (arc seconds, west positive) at 15 degrees to the hour.
double ZonePickerHours(int row, int secondsLongitude);
