/*
 * Hands a typed place query to the atlas and gathers the outcome in one TAtlasSearch: an answer
 * with a code below 1000 is taken at once, while a shared name takes its place and county from the
 * selected lines of the city list.
 */
#include "platform/AtlasSearch.h"

#include <cstring>

std::string StripCityMarker(const std::string &line) {
  const size_t marker = line.find(" *");
  return marker == std::string::npos ? line : line.substr(0, marker);
}

std::string AtlasOwnQuery(const std::string &city, const std::string &country) { return city + ", " + country; }

TAtlasSearch AtlasCitySearch(TAtlas &atlas, const std::string &query, const std::vector<int> &selectedCityLines,
                             int year, int month, int day, int hour, int minute) {
  TAtlasSearch s;
  char buffer[AtlasQuerySize];
  // The cut steps back over continuation bytes (10xxxxxx), so that a query longer than the buffer
  // does not end inside a UTF-8 character.
  size_t n = std::min(query.size(), static_cast<size_t>(AtlasQuerySize - 1));
  while (n > 0 && n < query.size() && (static_cast<unsigned char>(query[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, query.data(), n);
  buffer[n] = 0;

  char city[AtlasNameSize] = {}, county[AtlasNameSize] = {}, country[AtlasNameSize] = {};
  AtlasCityRecord record;
  s.Result = atlas.FindCityA(buffer, city, county, country, &record);
  s.PlaceText = std::string(city) + ", " + country;
  s.Answered = s.Result != AtlasDataMissing;
  if (s.Result < 0) return s;

  if (record.Code < 1000) {
    s.ChoiceNeeded = false;
    s.County = std::string(county);
    s.Place = TakeAtlasPlace(atlas, record, year, month, day, hour, minute);
    s.PlaceTaken = true;
    return s;
  }
  // With no line selected, ChoiceNeeded stays true and PlaceTaken false. A county error only adds
  // its message: the place of that line is still taken.
  for (int line : selectedCityLines) {
    AtlasCityRecord chosen;
    if (atlas.GetDataFields(line, &chosen) != 0) continue;
    char name[AtlasNameSize] = {};
    switch (const int r = atlas.GetCountyNameFromNumberA(name, chosen.Code % 1000)) {
    case -3:
      s.County = std::string();
      break;
    case -2:
      s.Messages.push_back("County not found");
      break;
    case -1:
      s.Messages.push_back("Country not set");
      break;
    default:
      if (r >= 1) s.County = std::string(name);
    }
    s.Place = TakeAtlasPlace(atlas, chosen, year, month, day, hour, minute);
    s.PlaceTaken = true;
  }
  return s;
}
