// One full inner chart (all bodies, houses, prenatal lunation) through the ephemeris driver,
// against the bare library calls the same chart needs, with the ratio of the two in one run.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <chrono>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"

namespace {

struct TChartSetup {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  TChartSetup() {
    for (int p = vpChiron; p <= vpTranspluto; ++p) design.Visible[p] = true;
    charts.BirthChartSet()->AddChart("Bench", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST", "48N51 24",
                                     "2E21 8", false, "American");
  }
};

// The library calls of that chart with nothing around them: 27 bodies twice (ecliptic and
// equatorial), the obliquity, the houses and the seven calls of a new-moon search.
void BareCalls(double jdUT) {
  static const int bodies[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 17, 18, 19, 20,
                               40, 41, 42, 43, 44, 45, 46, 47, 48};
  double xx[6], cusps[13], ascmc[10];
  char serr[256];
  const double jdET = jdUT + swe_deltat(jdUT);
  for (int b : bodies) {
    swe_calc(jdET, b, SEFLG_SPEED, xx, serr);
    swe_calc(jdET, b, SEFLG_EQUATORIAL, xx, serr);
  }
  swe_calc(jdET, SE_ECL_NUT, 0, xx, serr);
  swe_houses_armc(200.0, 48.85, xx[0], 'P', cusps, ascmc);
  for (int k = 0; k < 7; ++k) swe_calc(jdUT - k, k % 2, SEFLG_SPEED, xx, serr);
  benchmark::DoNotOptimize(xx[0] + cusps[1] + ascmc[0]);
}

constexpr double kJulianDay = 2446232.0208333;  // 1985-06-15 12:30 UT

void BM_CalculateChart(benchmark::State &state) {
  TChartSetup s;
  s.driver.SetCloseAfterCalculation(state.range(0) != 0);
  for (auto _ : state) {
    s.driver.CalculateChart(0, true);
    benchmark::DoNotOptimize(s.driver.PXBirthChart1().PreLunaPos());
  }
}
BENCHMARK(BM_CalculateChart)->ArgName("close")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BareCalls(benchmark::State &state) {
  swe_set_ephe_path(ProgramOptions::DefaultEphPath().c_str());
  for (auto _ : state) BareCalls(kJulianDay);
}
BENCHMARK(BM_BareCalls)->Unit(benchmark::kMicrosecond);

// Both in alternation within one benchmark, so that the ratio comes from the same run.
void BM_ChartOverBareRatio(benchmark::State &state) {
  TChartSetup s;
  s.driver.SetCloseAfterCalculation(state.range(0) != 0);
  using clock = std::chrono::steady_clock;
  clock::duration chart{}, bare{};
  for (auto _ : state) {
    auto t0 = clock::now();
    s.driver.CalculateChart(0, true);
    auto t1 = clock::now();
    BareCalls(kJulianDay);  // untimed: opens again what the chart's swe_close let go
    auto t2 = clock::now();
    BareCalls(kJulianDay);
    auto t3 = clock::now();
    chart += t1 - t0;
    bare += t3 - t2;
  }
  const double ratio = bare.count() > 0 ? double(chart.count()) / double(bare.count()) : 0.0;
  state.counters["ratio"] = ratio;
  state.SetLabel("CalculateChart / bare calls");
}
BENCHMARK(BM_ChartOverBareRatio)->ArgName("close")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One sampled moment of the graphic ephemeris, which runs thousands of times per drawing.
void BM_CalculateGraphicEphChart(benchmark::State &state) {
  TChartSetup s;
  s.driver.SetCloseAfterCalculation(state.range(0) != 0);
  double jd = kJulianDay;
  for (auto _ : state) {
    s.driver.CalculateGraphicEphChart(jd);
    jd += 1.0;
  }
}
BENCHMARK(BM_CalculateGraphicEphChart)->ArgName("close")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
