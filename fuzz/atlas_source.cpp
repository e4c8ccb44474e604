// The place list the atlas is built from (GeoNames' layout), as a download, a copy or an edit may
// leave it: read, resolved and built into an index as the first start builds one, then read back
// through the index. Every place the list gave must be found by its name.
#include "AtlasWalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const TAtlasNameTables names{{{"DE", "Germany"}, {"FR", "France"}, {"GE", "Georgia"}},
                                      {{"DE.02", "Bavaria"}, {"FR.11", "Ile-de-France"}}};
  int skipped = 0;
  std::vector<TGeoNamesPlace> read = ParseGeoNamesText(InputText(data, size), &skipped);
  std::vector<TAtlasBuildPlace> places;
  for (TGeoNamesPlace &g : read) places.push_back(ResolveGeoNamesPlace(std::move(g), names));
  const size_t count = places.size();
  TAtlasImage image;
  FUZZ_CHECK(image.OpenBytes(BuildAtlasImage(std::move(places), {size, 1}, static_cast<uint32_t>(skipped))),
             "the image built does not open");
  FUZZ_CHECK(image.CityCount() == count, std::to_string(count) + " places, " + std::to_string(image.CityCount()) +
                                             " in the image");
  FUZZ_CHECK(image.SkippedLines() == static_cast<uint32_t>(skipped), "skipped lines");
  WalkAtlasImage(image, true);
  return 0;
}
