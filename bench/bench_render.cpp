// Publishing a computed chart into the chart points and drawing it as a 639-pixel report
// uni-wheel with the bound ring, against computing that chart, with their ratio from one run.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "BenchGui.h"
#include "core/ChartDesignSettings.h"
#include "support/RenderRig.h"

namespace {

// The drawing tests' rig, with the report image drawn as the HTML report draws it.
struct TRenderSetup : TGuiFirst, TRenderRig {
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
};

void BM_PublishAndDrawUniWheel(benchmark::State &state) {
  TRenderSetup s;
  for (auto _ : state) {
    s.PublishAndDraw();
    benchmark::DoNotOptimize(s.image.Image().constBits());
  }
}
BENCHMARK(BM_PublishAndDrawUniWheel)->Unit(benchmark::kMillisecond);

// Both in alternation within one benchmark, so that the ratio comes from the same run.
void BM_DrawOverCalculateRatio(benchmark::State &state) {
  TRenderSetup s;
  using clock = std::chrono::steady_clock;
  clock::duration draw{}, calc{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    s.driver.CalculateChart(0, true);
    const auto t1 = clock::now();
    s.PublishAndDraw();
    const auto t2 = clock::now();
    calc += t1 - t0;
    draw += t2 - t1;
  }
  state.counters["ratio"] = calc.count() > 0 ? double(draw.count()) / double(calc.count()) : 0.0;
  state.SetLabel("publish + draw 639 px uni-wheel with bounds / CalculateChart");
}
BENCHMARK(BM_DrawOverCalculateRatio)->Unit(benchmark::kMillisecond);

}  // namespace
