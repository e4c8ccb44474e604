// The heliacal phenomena report of one chart (121 half-day samples through the ephemeris driver,
// the phases, events and lines) against the bare library calls of the bodies it reads at the same
// samples (the Sun to Saturn with speeds), with the ratio of the two in one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include <swephexp.h>

#include <chrono>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "reports/HeliacalScan.h"
#include "reports/Reports.h"

namespace {

struct TSetup {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  THeliacalScan scan;
  TReportSource src;
  TSetup() {
    charts.BirthChartSet()->AddChart("Greenwich", "Greenwich, England", "4/1/2024", "12:00:00", 0.0, "GMT",
                                     "51N28 38", "0W0 5", true, "American");
    driver.CalculateChart(0, true);
    src = ReportSourceOf(driver);
  }
};

void BareCalls(double birth) {
  double x[6], sum = 0;
  char serr[AS_MAXCH];
  for (int i = 0; i < THeliacalScan::SampleCount; ++i) {
    const double jd = birth - THeliacalScan::Span + THeliacalScan::Step * i;
    const double et = jd + swe_deltat(jd);
    for (int body = SE_SUN; body <= SE_SATURN; ++body) {
      swe_calc(et, body, SEFLG_SPEED, x, serr);
      sum += x[0] + x[3];
    }
  }
  benchmark::DoNotOptimize(sum);
}

void BM_HeliacalReport(benchmark::State &state) {
  TSetup s;
  for (auto _ : state) benchmark::DoNotOptimize(HeliacalReport(s.src, s.scan).Lines.size());
}
BENCHMARK(BM_HeliacalReport)->Unit(benchmark::kMillisecond);

void BM_HeliacalBareCalls(benchmark::State &state) {
  TSetup s;
  swe_set_ephe_path(HORION_EPHE_DIR);
  for (auto _ : state) BareCalls(s.src.BirthJulianDate);
}
BENCHMARK(BM_HeliacalBareCalls)->Unit(benchmark::kMillisecond);

// Both in pairs within one benchmark, so that the ratio comes from the same run.
void BM_HeliacalOverBareRatio(benchmark::State &state) {
  TSetup s;
  TPairedRatio pairs;
  for (auto _ : state)
    pairs.Time([&s] { return TimeOf([&s] { benchmark::DoNotOptimize(HeliacalReport(s.src, s.scan).Lines.size()); }); },
               [&s] {
                 return TimeOf([&s] {
                   swe_set_ephe_path(HORION_EPHE_DIR);
                   BareCalls(s.src.BirthJulianDate);
                 });
               });
  pairs.Report(state, "report_ms", "bare_ms");
  state.SetLabel("heliacal report / bare calls");
}
BENCHMARK(BM_HeliacalOverBareRatio)->Unit(benchmark::kMillisecond);

}  // namespace
