#pragma once
// What the atlas dialog makes of the atlas's answers: coordinate texts, the zone hours of a
// zone type, the zone info text, the table of zone offsets behind its zone list, and the
// place taken from a city record. Plain code, so that it is tested without windows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Atlas.h"

// "43N19 59" from arc seconds, north positive; "1S0 0" for -3600.
std::string FormatAtlasLatitude(int arcSeconds);
// "0W59 59" from arc seconds, west positive; "1E0 0" for -3600.
std::string FormatAtlasLongitude(int arcSeconds);

// Zone hours, west positive, from the lookup's offset (1/900 hour) and zone type; local mean
// time is the place's longitude (arc seconds, west positive) / 54000 whatever the offset.
double AtlasZoneHours(int offset, int zoneType, int longitudeArcSeconds);
// The abbreviation as the atlas wrote it followed by the hours with two decimals:
// "EST 5.00" from "EST ", "-9.50".
std::string AtlasZoneInfo(const std::string &abbreviation, double zoneHours);

// The offsets of the zone list, one per name, with room for the dialog's 101 entries: a longer
// list is cut there instead of running past the table.
class TAtlasZoneTable {
public:
  static constexpr int Capacity = AtlasZoneRoom;

  // Empties the table and fills it again; returns the names, one per entry.
  std::vector<std::string> Fill(const TAtlas &atlas);
  // zoneAt(nameBuffer of AtlasZoneNameSize, index) gives the offset and writes the name.
  std::vector<std::string> Fill(int zoneCount, const std::function<int(char *, int)> &zoneAt);

  int Count() const { return Filled; }
  int32_t Offset(int index) const { return index >= 0 && index < Filled ? Offsets[index] : 0; }
  // The entry to select for a looked-up offset: the last filled one with that offset, or
  // `selected` when none has it.
  int Select(int offset, int selected) const;

private:
  int32_t Offsets[Capacity] = {};
  int Filled = 0;
};

// The place taken from a city record at the caller's local date and time.
struct TAtlasPlace {
  int LatitudeArcSeconds = 0;  // north positive
  int LongitudeArcSeconds = 0; // west positive
  std::string LatitudeText, LongitudeText;
  // False when the atlas knows no zone for the place and moment: the zone fields below are
  // then not to be used.
  bool ZoneKnown = false;
  int16_t Offset = 0; // as the lookup returned it, 1/900 hour west
  int16_t ZoneType = aztStandard;
  std::string Abbreviation; // as the lookup wrote it, trailing blank included
  double ZoneHours = 0;     // west positive
  std::string ZoneInfo;
};
TAtlasPlace TakeAtlasPlace(const TAtlas &atlas, const AtlasCityRecord &record, int year, int month, int day,
                           int hour, int minute);
