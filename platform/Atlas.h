#pragma once
// The atlas: countries (US states stand as countries of their own), their cities with
// coordinates, and the time zone in force at a place and local moment. Places come from
// GeoNames' cities500 (about 200,000 places with their alternate names, AtlasIndex.h), or from
// Debian's libgeonames when that file is not installed; zone histories from the system's tz
// database (AtlasTz.h).
//
// The operations keep the calling pattern of the atlas library that the program was written
// against: caller-owned zero-terminated buffers of fixed sizes (the text is UTF-8, cut only
// between characters), integer return codes, and a 24-byte city record.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AtlasIndex.h"
#include "platform/AtlasTz.h"

// Buffer sizes, terminating zero included.
constexpr int AtlasAbbrevSize = 8;      // country abbreviation
constexpr int AtlasNameSize = 62;       // city, county and country names
constexpr int AtlasQuerySize = 184;     // "city, country" or "city, county, country"
constexpr int AtlasZoneAbbrevSize = 9;  // abbreviation of the time-change lookup
constexpr int AtlasZoneNameSize = 41;   // name of a zone of the zone list
// Room of the atlas dialog's zone list; the atlas names no more zones than that.
constexpr int AtlasZoneRoom = 101;

// Filled by FindCityA and GetDataFields; laid out as the library's callers read it.
struct AtlasCityRecord {
  // Code mod 1000 is the county number (0: the place has no county); 1000 or more means that
  // several places share the name.
  int32_t Code = 0;
  int32_t Latitude = 0;  // arc seconds, north positive
  int32_t Longitude = 0; // arc seconds, west positive
  // The time-change code is the place's own mean time in 1/900 hour west of Greenwich (its
  // longitude in arc minutes): the lookup needs it for moments before the zone's first rule.
  int32_t TimeChangeCode = 0;
  int32_t ZoneCode = 0; // the place's zone in the tz database
  int32_t CountryIndex = 0;
};
static_assert(sizeof(AtlasCityRecord) == 24, "the city record is 24 bytes");

// Zone types of the time-change lookup.
enum : int16_t {
  aztStandard = 0,
  aztDaylight = 1,
  aztWarTime = 2,
  aztDoubleSummer = 3,
  aztLocalMeanTime = 4,
  aztHalfHourDaylight = 5,
};

// Return codes shared by several operations.
constexpr int AtlasDataMissing = -5;

class TAtlas {
public:
  // Reads the places and the tz database source (TAtlasTzDatabase::DefaultPath unless given).
  // The places come from the GeoNames file at sourcePath (DefaultAtlasSourcePath unless given)
  // through its index, which is built beside it when missing or older than the file; an empty
  // path or a missing file gives libgeonames' list. Without places or zones, every search
  // answers AtlasDataMissing and VersionNumber fails.
  //
  // A source is checked against `sourceSha256` (lower-case hexadecimal; none when empty) before
  // it is indexed: one that does not match is not used, and the shorter list takes its place.
  // The default source must match the pinned package's checksum.
  TAtlas();
  explicit TAtlas(const std::string &tzdataPath);
  TAtlas(const std::string &tzdataPath, const std::string &sourcePath, const std::string &sourceSha256 = {});

  bool DataPresent() const { return Image.CityCount() > 0 && Tz.Loaded(); }

  // Version times 100; AtlasDataMissing when the atlas data could not be read.
  int VersionNumber() const;

  int GetCountryCount() const;
  // Writes the name (62) and the abbreviation (8); returns the length of the name written,
  // -1 for an index out of range (both buffers then empty).
  int GetCountryAtIndexA(char *name, char *abbrev, int index) const;
  // By name or abbreviation, without regard to case or accents; makes it current and returns
  // its index, or -1 (the current country stays).
  int SetCountryByNameA(const char *nameOrAbbrev);

  // Cities of the current country, in name order.
  int GetCityCount() const;
  // 0: name written; 1: the name is shared in the country and the suffix was appended;
  // -1: no current country; -2: index out of range.
  int GetCityAtIndexA(char *city, int index, const char *suffix) const;
  // The current country's index; -1 before any is set.
  int CurrentCountry() const { return Current; }
  // The same for a country given by its index, which stays as it is; -1 for a country out of
  // range. A list shown for one country reads again after a search made another current.
  int GetCityCountOf(int country) const;
  int GetCityOfCountryAtIndexA(char *city, int country, int index, const char *suffix) const;

  // "city, country", "city, county, country" or a bare "city", matched without regard to case
  // or accents; "USA" (and "United States") stands for every state, and a state's two letters
  // ("Springfield, IL") for the state as well as for a country of that code. Of several places the most
  // populous is given, with 1000 added to its code. Returns the city's index in its country,
  // which becomes current; AtlasDataMissing; -1 no such city; -2 no such country. The buffers
  // (62 each) always receive a place text: on failure the city and country as asked.
  int FindCityA(const char *query, char *city, char *county, char *country, AtlasCityRecord *record);
  // 0: record of city `index` of the current country filled; -1 otherwise.
  int GetDataFields(int index, AtlasCityRecord *record) const;
  // Name of county `number` of the current country: its length (1 or more); -3: number 0, the
  // place has no county; -2: no such county; -1: no current country.
  int GetCountyNameFromNumberA(char *county, int number) const;

  // The zone in force at a local wall time at a place given by its zone and time-change codes:
  // zoneOffset is the standard offset in 1/900 hour, west positive (for local mean time the
  // place's own, for an unusual saving such as 20 minutes the whole offset with type standard),
  // zoneType one of the types above, saveMinutes the daylight saving in minutes, abbrev the
  // abbreviation followed by one blank (9). Returns 0; -1 for an unknown zone code;
  // AtlasDataMissing without the tz database. A wall time in a gap or an overlap belongs to
  // the time before the change.
  int16_t ACStimechangelookupA(int16_t month, int16_t day, int16_t year, int16_t hour, int16_t minute,
                               int16_t zoneCode, int16_t timeChangeCode, int16_t *zoneOffset, int16_t *zoneType,
                               int16_t *saveMinutes, char *abbrev) const;

  // The named standard zones offered for a choice by hand.
  int GetZoneCount() const;
  // Writes the name (41); returns the zone's offset in 1/900 hour, west positive (0 for an
  // index out of range, with an empty name).
  int GetZoneNameAtIndexA(char *name, int index) const;

  // The tz database the lookup reads.
  const TAtlasTzDatabase &TzDatabase() const { return Tz; }

  // Where the places came from: GeoNames' cities500 (true) or libgeonames' shorter list.
  bool FullPlaceList() const { return fullList_; }
  // Without it because the list itself is missing, damaged or cut short, which fetching it
  // again mends; not where only its index could not be written.
  bool PlaceListWanted() const { return listWanted_; }
  // Empty with the full list read whole; else one line that says why the shorter list is in
  // use, or how many lines of the full list could not be read.
  const std::string &PlaceListNote() const { return note_; }
  int SkippedLines() const { return skipped_; }
  int PlaceCount() const { return static_cast<int>(Image.CityCount()); }
  // Lets the index's pages go once a list or a search has read what it needs: the index is
  // mapped, and what it read would otherwise stay in the program's memory for the run.
  void ReleasePages() const { Image.ReleasePages(); }
  // Another program changed or cut the index of places since it was read: the answers may be
  // empty or wrong (never more) until ReadPlacesAgain. Costs a look at the file's size and time.
  bool PlacesChanged() const { return Image.Changed(); }
  // Reads the places again as at the start: the index where it serves, else built anew or the
  // shorter list. No country is current after.
  void ReadPlacesAgain();
  // The index of the places' source (an empty text for none).
  std::string IndexPath() const { return sourcePath_.empty() ? std::string() : AtlasIndexPathFor(sourcePath_); }

private:
  void LoadPlaces(const std::string &sourcePath, const std::string &sourceSha256);
  void LoadFallbackPlaces();
  void MapZones();
  void FillRecord(uint32_t city, bool shared, AtlasCityRecord *record) const;

  TAtlasTzDatabase Tz;
  TAtlasImage Image;
  std::vector<int> ZoneOfImage;  // the image's zone names as zones of the tz database
  int Current = -1;
  std::string sourcePath_, sourceSha256_;
  bool fullList_ = false;
  bool listWanted_ = false;
  std::string note_;
  int skipped_ = 0;
};

// Text folded for matching: lower case, accents dropped, blanks trimmed and single.
std::string AtlasFold(const std::string &text);
