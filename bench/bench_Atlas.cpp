// The atlas's place list: building its index from GeoNames' cities500, opening the index against
// the bare reading of the text file, and one search by name against one chart calculation, each
// pair timed in alternation in one run so that the ratio comes from the same conditions.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <chrono>
#include <fstream>
#include <string>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "platform/Atlas.h"
#include "platform/AtlasIndex.h"

namespace {

using Clock = std::chrono::steady_clock;

// The text file read and cut into lines, with nothing done to them.
size_t BareRead(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  size_t lines = 0;
  while (std::getline(in, line)) lines += line.empty() ? 0 : 1;
  return lines;
}

// Resident memory of the process in MB, from the kernel's own count.
double ResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

bool HaveSource(benchmark::State &state, std::string &source) {
  source = DefaultAtlasSourcePath();
  if (AtlasSourceStampOf(source).Size > 0) return true;
  state.SkipWithError("cities500 is not installed");
  return false;
}

void BM_AtlasBuildIndex(benchmark::State &state) {
  std::string source;
  if (!HaveSource(state, source)) return;
  for (auto _ : state) {
    std::vector<TGeoNamesPlace> raw = ReadGeoNamesFile(source);
    TAtlasNameTables names;  // the name tables are libgeonames' share, not the index's
    std::vector<TAtlasBuildPlace> places;
    places.reserve(raw.size());
    for (TGeoNamesPlace &g : raw) places.push_back(ResolveGeoNamesPlace(std::move(g), names));
    benchmark::DoNotOptimize(BuildAtlasImage(std::move(places), AtlasSourceStampOf(source)).size());
  }
}
BENCHMARK(BM_AtlasBuildIndex)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AtlasOpenOverBareRead(benchmark::State &state) {
  std::string source;
  if (!HaveSource(state, source)) return;
  { TAtlas warm(TAtlasTzDatabase::DefaultPath, source); }  // builds the index if it is missing
  const std::string index = AtlasIndexPathFor(source);
  TPairedRatio pairs;
  for (auto _ : state)
    pairs.Time(
        [&index] {
          return TimeOf([&index] {
            TAtlasImage image;
            image.OpenFile(index);
            benchmark::DoNotOptimize(image.Country(0).CityCount + image.CityCount());
          });
        },
        [&source] { return TimeOf([&source] { benchmark::DoNotOptimize(BareRead(source)); }); });
  pairs.Report(state, "open_ms", "bare_ms");
  state.SetLabel("open index / read text");
}
BENCHMARK(BM_AtlasOpenOverBareRead)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AtlasSearchOverChart(benchmark::State &state) {
  std::string source;
  if (!HaveSource(state, source)) return;
  { TAtlas warm(TAtlasTzDatabase::DefaultPath, source); }  // builds the index if it is missing
  const double before = ResidentMB();
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source);
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver(&charts, &options, &design);
  charts.BirthChartSet()->AddChart("Bench", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST", "48N51 24",
                                   "2E21 8", false, "American");
  const char *queries[] = {"München, Germany", "Springfield", "Moskva, Russia", "Oberammergau, Germany"};
  char city[AtlasNameSize], county[AtlasNameSize], country[AtlasNameSize];
  AtlasCityRecord record;
  TPairedRatio pairs;
  size_t q = 0;
  for (auto _ : state)
    pairs.Time(
        [&] { return TimeOf([&] { benchmark::DoNotOptimize(atlas.FindCityA(queries[q++ % 4], city, county, country, &record)); }); },
        [&driver] { return TimeOf([&driver] { driver.CalculateChart(0, true); }); });
  pairs.Report(state, nullptr, nullptr);
  // The atlas open and searched, with the chart's share: an upper bound on the atlas's own.
  state.counters["residentMB"] = ResidentMB() - before;
  state.SetLabel("one search / one chart");
}
BENCHMARK(BM_AtlasSearchOverChart)->Unit(benchmark::kMicrosecond);

}  // namespace
