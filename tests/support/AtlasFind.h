#pragma once
// One city search with its buffers, as the atlas tests read it.
#include <string>

#include "platform/Atlas.h"

struct TFound {
  int Result = 0;
  std::string City, County, Country;
  AtlasCityRecord Record;
};

inline TFound Find(TAtlas &atlas, const std::string &query) {
  TFound f;
  char city[AtlasNameSize], county[AtlasNameSize], country[AtlasNameSize];
  f.Result = atlas.FindCityA(query.c_str(), city, county, country, &f.Record);
  f.City = city;
  f.County = county;
  f.Country = country;
  return f;
}
