// Publishing a computed chart into the chart points and drawing it as a 639-pixel report
// uni-wheel with the bound ring, against that chart's computation by the Swiss Ephemeris called
// directly; and the chart view's drawing at 2400 against 1200 pixels. Each ratio comes from one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <array>
#include <chrono>
#include <vector>

#include <swephexp.h>

#include "BareFloors.h"
#include "core/ChartDesignSettings.h"
#include "platform/GlyphFont.h"
#include "support/RenderRig.h"

namespace {

// The drawing tests' rig, with the report image drawn as the HTML report draws it.
struct TRenderSetup : TRenderRig {
  TRenderSetup() {
    design.UnWhStyle = true;
    points.ApplyDesignColors(design);
    points.ApplyDesignFontSizes(design);
    const int i = AddParis();
    image.Sources().BaseChart = charts.BirthChartSet()->Items(i);
    driver.CalculateChart(i, true);
  }
  void PublishAndDraw() {
    for (int n = 1; n <= 12; ++n) cusps[n - 1] = driver.HouseCusps(n);
    points.PublishChartPoints(driver.PXBirthChart1(), cusps.data());
    image.DrawChart();
  }
  // The floor of a chart's drawing: the chart's own computation by the Swiss Ephemeris called
  // directly, every body the drawing shows, worked out from the chart list's item i once here.
  TBareChartInput BareInputOf(int i) {
    driver.CalculateChart(i, true);
    const TPXDateTime &moment = driver.PXDateTime1();
    TBareChartInput in;
    in.ephePath = options.EphPath;
    in.jdUT = moment.JulianDate();
    in.latitude = moment.DecimalLatitude();
    in.longitude = moment.LongDir() == "W" ? -moment.DecimalLongitude() : moment.DecimalLongitude();
    for (int body = SE_SUN; body <= SE_TRUE_NODE; ++body) in.bodies.push_back(body);
    const std::pair<TVisiblePoint, int> minor[] = {
        {vpChiron, SE_CHIRON}, {vpCeres, SE_CERES},       {vpPallas, SE_PALLAS},       {vpJuno, SE_JUNO},
        {vpVesta, SE_VESTA},   {vpCupido, SE_CUPIDO},     {vpHades, SE_HADES},         {vpZeus, SE_ZEUS},
        {vpKronos, SE_KRONOS}, {vpApollon, SE_APOLLON},   {vpAdmetos, SE_ADMETOS},     {vpVulcanus, SE_VULKANUS},
        {vpPoseidon, SE_POSEIDON}, {vpTranspluto, SE_ISIS}};
    for (const auto &[box, body] : minor)
      if (design.IsVisible(box, false)) in.bodies.push_back(body);
    return in;
  }
};

void BM_PublishAndDrawUniWheel(benchmark::State &state) {
  TRenderSetup s;
  for (auto _ : state) {
    s.PublishAndDraw();
    benchmark::DoNotOptimize(s.image.Image().constBits());
  }
}
BENCHMARK(BM_PublishAndDrawUniWheel)->Unit(benchmark::kMillisecond);

// Both in alternation within one benchmark, so that the ratio comes from the same run, taken
// as the median of rounds of passes.
void BM_DrawOverCalculateRatio(benchmark::State &state) {
  TRenderSetup s;
  using clock = std::chrono::steady_clock;
  TRoundRatios rounds(16);
  const TBareChartInput bare = s.BareInputOf(0);
  for (auto _ : state) {
    s.driver.CalculateChart(0, true);
    const auto t0 = clock::now();
    benchmark::DoNotOptimize(BareChart(bare).cusps[1]);
    const auto t1 = clock::now();
    s.PublishAndDraw();
    const auto t2 = clock::now();
    rounds.Add(t2 - t1, t1 - t0);
  }
  state.counters["ratio"] = rounds.Ratio();
  state.SetLabel("publish + draw 639 px uni-wheel with bounds / its chart by the Swiss Ephemeris alone (goal <= 1)");
}
BENCHMARK(BM_DrawOverCalculateRatio)->Unit(benchmark::kMillisecond);

// The same, with another chart at every drawing: four charts in turn, so that nothing kept
// from the drawing before fits and the ratio is a new chart's.
void BM_DrawNewChartOverCalculateRatio(benchmark::State &state) {
  TRenderSetup s;
  s.AddLondon();
  s.charts.BirthChartSet()->AddChart("Cy", "Sydney, Australia", "11/3/1962", "4:05:00 AM", -10.0, "AEST -10:00",
                                     "33S52 0", "151E13 0", true, "American");
  s.charts.BirthChartSet()->AddChart("Di", "New York, USA", "8/20/1975", "9:40:00 PM", 4.0, "EDT +4:00", "40N43 0",
                                     "74W0 0", true, "American");
  const int count = s.charts.BirthChartSet()->Count();
  using clock = std::chrono::steady_clock;
  // Each round draws every chart the same number of times.
  TRoundRatios rounds(4 * count);
  std::vector<TBareChartInput> bare;
  for (int k = 0; k < count; ++k) bare.push_back(s.BareInputOf(k));
  int i = 0;
  for (auto _ : state) {
    s.driver.CalculateChart(i, true);
    const auto t0 = clock::now();
    benchmark::DoNotOptimize(BareChart(bare[i]).cusps[1]);
    const auto t1 = clock::now();
    s.image.Sources().BaseChart = s.charts.BirthChartSet()->Items(i);
    s.PublishAndDraw();
    const auto t2 = clock::now();
    rounds.Add(t2 - t1, t1 - t0);
    i = (i + 1) % count;
  }
  state.counters["ratio"] = rounds.Ratio();
  state.SetLabel("publish + draw 639 px uni-wheel with bounds of another chart each time / its chart by the Swiss "
                 "Ephemeris alone (goal <= 1.2)");
}
BENCHMARK(BM_DrawNewChartOverCalculateRatio)->Unit(benchmark::kMillisecond);

// The chart view's uni-wheel with the bound ring at two sides, in alternation: four times the
// pixels should cost no more than about four times the time.
struct TViewSetup : TRenderSetup {
  TViewSetup() {
    design.UnWhStyle = true;
    design.PrintBoundOnly = false;
    Calculate(0);
  }
  // A square chart image of the given side (odd sides as the view makes them).
  void DrawAt(int side) {
    view.PrepareUniWheel();
    view.SizeChartImage(side + 12, side + 20, 0);
    view.PrepareUniWheel();
    view.DrawChart();
  }
};

void BM_DrawViewAt(benchmark::State &state) {
  TViewSetup s;
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    s.DrawAt(side);
    benchmark::DoNotOptimize(s.view.Image().constBits());
  }
  state.counters["side"] = s.view.Image().width();
}
BENCHMARK(BM_DrawViewAt)->Arg(1201)->Arg(2401)->Unit(benchmark::kMillisecond);

void BM_Draw2400Over1200Ratio(benchmark::State &state) {
  TViewSetup s;
  // The first drawings at a size record the shapes they keep, and the allocator maps the large
  // image afresh until it has freed one; the ratio is of the drawings after.
  for (int k = 0; k < 2; ++k) {
    s.DrawAt(1201);
    s.DrawAt(2401);
  }
  const auto large = [&s] { return TimeOf([&s] { s.DrawAt(2401); }); };
  const auto small = [&s] { return TimeOf([&s] { s.DrawAt(1201); }); };
  // Always the smaller first: the same side twice in a row would hold two images of it at once,
  // and the second large one would again come on fresh pages.
  TPairedRatio pairs(false);
  for (auto _ : state) pairs.Time(large, small);
  state.counters["ratio"] = pairs.Ratio();
  state.counters["ms_2401"] = pairs.MedianAMs();
  state.counters["ms_1201"] = pairs.MedianBMs();
  state.SetLabel("view uni-wheel with bounds, 2401 px / 1201 px (goal <= 4)");
}
BENCHMARK(BM_Draw2400Over1200Ratio)->Unit(benchmark::kMillisecond)->Iterations(401);

}  // namespace
