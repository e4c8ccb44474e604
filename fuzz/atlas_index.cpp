// The atlas index as a damaged disk, another build or another program may leave it beside its
// list. The input's checksum and source stamp are set to those the atlas expects, so that the
// fuzzer reaches what lies behind them; the atlas then opens it as at a start and every country,
// city, county and zone is listed, looked up and given a zone as the atlas dialog does.
#include <cstring>
#include <zlib.h>

#include "AtlasWalk.h"
#include "platform/AtlasFormat.h"

namespace {
std::string source, tzdata;

constexpr size_t HeaderSize = 88, StampAt = 16, ChecksumAt = 84;

void Patch(std::string &bytes) {
  if (bytes.size() < HeaderSize) return;
  const TAtlasSourceStamp stamp = AtlasSourceStampOf(source);
  std::memcpy(bytes.data() + StampAt, &stamp.Size, 8);
  std::memcpy(bytes.data() + StampAt + 8, &stamp.Mtime, 8);
  std::memset(bytes.data() + ChecksumAt, 0, 4);
  const uint32_t crc = static_cast<uint32_t>(
      ::crc32_z(::crc32(0L, Z_NULL, 0), reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()));
  std::memcpy(bytes.data() + ChecksumAt, &crc, 4);
}

void Walk(TAtlas &atlas) {
  char name[AtlasNameSize], abbrev[AtlasAbbrevSize], county[AtlasNameSize], country[AtlasNameSize];
  char city[AtlasNameSize];
  // The dialog looks up the places the user picks: a few of each country, not every pairing of a
  // damaged index's countries and cities.
  int lookups = 256;
  for (int i = 0; i < atlas.GetCountryCount(); ++i) {
    FUZZ_CHECK(atlas.GetCountryAtIndexA(name, abbrev, i) >= 0, "country " + std::to_string(i));
    atlas.SetCountryByNameA(name);
    atlas.SetCountryByNameA(abbrev);
    const int cities = atlas.GetCityCountOf(i);
    for (int c = 0; c < cities; ++c) {
      atlas.GetCityOfCountryAtIndexA(city, i, c, " (2)");
      if (c >= 8 || --lookups < 0) continue;
      const std::string query = std::string(city) + ", " + name;
      AtlasCityRecord record;
      if (atlas.FindCityA(query.c_str(), city, county, country, &record) >= 0) {
        atlas.GetDataFields(0, &record);
        atlas.GetCountyNameFromNumberA(county, record.Code % 1000);
        TakeAtlasPlace(atlas, record, 1950, 7, 1, 12, 0);
      }
    }
  }
  AtlasCityRecord record;
  atlas.FindCityA("x", city, county, country, &record);
  TAtlasZoneTable zones;
  zones.Fill(atlas);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  source = FuzzFolder() + "/cities500.txt";
  tzdata = FuzzFolder() + "/tzdata.zi";
  PutInput(source, "2950159\tBerlin\tBerlin\tBerlino\t52.52437\t13.41053\tP\tPPLC\tDE\t\t16\t00\t11000\t11000000\t3426354"
                   "\t74\t43\tEurope/Berlin\t2021-10-26\n");
  PutInput(tzdata, "R E 1981 ma - Mar lastSu 1u 1 S\nR E 1996 ma - O lastSu 1u 0 -\n"
                   "Z Europe/Berlin 0:53:28 - LMT 1893 Ap\n1 E CE%sT\nZ Etc/UTC 0 - UTC\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(InputText(data, size));
  Patch(bytes);
  TAtlasImage image;
  if (!image.OpenBytes(bytes)) return 0;
  WalkAtlasImage(image, false);
  // An index the atlas would not serve makes it build one from the list instead: no reading of
  // this index is left to test.
  if (!AtlasIndexHoldsItsList(image.CityCount(), image.SkippedLines())) return 0;
  PutInput(AtlasIndexPathFor(source), bytes);
  TAtlas atlas(tzdata, source);
  FUZZ_CHECK(atlas.FullPlaceList(), "the index was not served: " + atlas.PlaceListNote());
  Walk(atlas);
  return 0;
}
