#pragma once
// Every record of an atlas image read as the atlas reads it, and every place looked up by its
// own name: whatever the image holds, a read stays inside it, and a place of a sound image is
// found by its name.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "platform/Atlas.h"
#include "platform/AtlasIndex.h"

inline void WalkAtlasImage(const TAtlasImage &image, bool sound) {
  size_t bytes = 0;  // so that no read is left out as unused
  for (uint32_t i = 0; i < image.CountryCount(); ++i) {
    const TAtlasImage::TCountry c = image.Country(i);
    bytes += c.Name.size() + c.Abbrev.size() + c.Folded.size() + c.FoldedAbbrev.size() + c.FoldedBare.size() +
             c.FoldedPostal.size();
    for (uint32_t n = 0; n <= c.CountyCount + 1; ++n) bytes += image.CountyName(i, n).size() + image.CountyFolded(i, n).size();
  }
  for (uint32_t z = 0; z <= image.ZoneCount(); ++z) bytes += image.ZoneName(z).size();
  // A damaged image may give every city every key: the lookups of a few show what a search does.
  const uint32_t looked = sound ? image.CityCount() : std::min<uint32_t>(image.CityCount(), 256);
  for (uint32_t i = 0; i <= image.CityCount(); ++i) {
    const TAtlasImage::TCity c = image.City(i);
    bytes += c.Name.size();
    if (i >= looked && i < image.CityCount()) continue;
    bool found = false;
    for (const TAtlasImage::TNamed &n : image.CitiesNamed(c.Folded)) {
      FUZZ_CHECK(n.City < image.CityCount(), "a key names city " + std::to_string(n.City));
      found = found || n.City == i;
    }
    if (sound && i < image.CityCount() && !c.Folded.empty())
      FUZZ_CHECK(found, "city " + std::to_string(i) + " \"" + std::string(c.Name) + "\" is not found by its name");
  }
  FUZZ_CHECK(bytes < (size_t(1) << 40), "");
}
