/*
 * Turns the atlas's raw integers into what a dialog shows and selects. TakeAtlasPlace is the path
 * through most of it: it formats a record's coordinates, asks the atlas for the zone at the local
 * moment, then passes offset and type through AtlasZoneHours and AtlasZoneInfo. TAtlasZoneTable
 * stands apart: it must be filled before Select can match a looked-up offset to a list entry.
 */
#include "platform/AtlasFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/Rounding.h"

namespace {

std::string FormatArc(int arcSeconds, char positive, char negative) {
  const char letter = arcSeconds < 0 ? negative : positive;
  const double x = std::abs(static_cast<double>(arcSeconds)) / 3600.0;
  int degrees = Trunc(x);
  const double m = Frac(x) * 60.0;
  int minutes = Trunc(m);
  // the rounding and its carries only absorb the error of the division
  int seconds = Round(Frac(m) * 60.0);
  // A quotient just under a whole minute truncates one minute too low and rounds to 60 seconds, so
  // the carry restores it, and may run on into the degrees.
  if (seconds == 60) {
    seconds = 0;
    ++minutes;
  }
  if (minutes == 60) {
    minutes = 0;
    ++degrees;
  }
  return std::to_string(degrees) + letter + std::to_string(minutes) + " " + std::to_string(seconds);
}

} // namespace

std::string FormatAtlasLatitude(int arcSeconds) { return FormatArc(arcSeconds, 'N', 'S'); }

std::string FormatAtlasLongitude(int arcSeconds) { return FormatArc(arcSeconds, 'W', 'E'); }

// The offset is the standard one, so saving is taken off here: 4500 with daylight type gives 5 - 1
// = 4 hours west.
double AtlasZoneHours(int offset, int zoneType, int longitudeArcSeconds) {
  const double hours = offset / 900.0;
  switch (zoneType) {
  case aztDaylight:
  case aztWarTime:
    return hours - 1;
  case aztDoubleSummer:
    return hours - 2;
  case aztLocalMeanTime:
    // 15 degrees an hour times 3600 arc seconds.
    return longitudeArcSeconds / 54000.0;
  case aztHalfHourDaylight:
    return hours - 0.5;
  default:
    return hours;
  }
}

std::string AtlasZoneInfo(const std::string &abbreviation, double zoneHours) {
  // two decimals and at least three characters, with "." whatever the locale
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, zoneHours, std::chars_format::fixed, 2);
  std::string number(buf, r.ptr);
  // A place just east of Greenwich, at -180 arc seconds, gives -0.0033 hours, which prints with a
  // stray minus.
  if (number == "-0.00") number = "0.00";
  while (number.size() < 3) number.insert(number.begin(), ' ');
  return abbreviation + number;
}

std::vector<std::string> TAtlasZoneTable::Fill(const TAtlas &atlas) {
  return Fill(atlas.GetZoneCount(), [&atlas](char *name, int index) { return atlas.GetZoneNameAtIndexA(name, index); });
}

std::vector<std::string> TAtlasZoneTable::Fill(int zoneCount, const std::function<int(char *, int)> &zoneAt) {
  // Offsets of an earlier fill stay in the array, but Offset and Select read only below Filled.
  Filled = 0;
  std::vector<std::string> names;
  for (int i = 0; i < zoneCount && i < Capacity; ++i) {
    char name[AtlasZoneNameSize] = {};
    Offsets[i] = zoneAt(name, i);
    name[AtlasZoneNameSize - 1] = 0;
    names.emplace_back(name);
    Filled = i + 1;
  }
  return names;
}

int TAtlasZoneTable::Select(int offset, int selected) const {
  for (int i = Filled - 1; i >= 0; --i)
    if (Offsets[i] == offset) return i;
  return selected;
}

TAtlasPlace TakeAtlasPlace(const TAtlas &atlas, const AtlasCityRecord &record, int year, int month, int day,
                           int hour, int minute) {
  TAtlasPlace place;
  place.LatitudeArcSeconds = record.Latitude;
  place.LongitudeArcSeconds = record.Longitude;
  place.LatitudeText = FormatAtlasLatitude(record.Latitude);
  place.LongitudeText = FormatAtlasLongitude(record.Longitude);
  int16_t offset = 0, type = 0, third = 0;
  char abbrev[AtlasZoneAbbrevSize] = {};
  // Masking and narrowing keep the sign: -60 becomes 65476, then -60 again.
  const int16_t r = atlas.ACStimechangelookupA(
      static_cast<int16_t>(month), static_cast<int16_t>(day), static_cast<int16_t>(year), static_cast<int16_t>(hour),
      static_cast<int16_t>(minute), static_cast<int16_t>(record.ZoneCode & 0xFFFF),
      static_cast<int16_t>(record.TimeChangeCode & 0xFFFF), &offset, &type, &third, abbrev);
  // The coordinates are already set, so the caller still gets them with ZoneKnown false.
  if (r == -1 || r == AtlasDataMissing) return place;
  place.ZoneKnown = true;
  place.Offset = offset;
  place.ZoneType = type;
  place.Abbreviation = abbrev;
  place.ZoneHours = AtlasZoneHours(offset, type, record.Longitude);
  place.ZoneInfo = AtlasZoneInfo(place.Abbreviation, place.ZoneHours);
  return place;
}
