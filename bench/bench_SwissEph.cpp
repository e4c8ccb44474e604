// One full inner chart (all bodies, houses, prenatal lunation) through the ephemeris driver,
// against the bare library calls the same chart needs, with the ratio of the two in one run.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <chrono>
#include <cmath>

#include "BenchRatio.h"

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"

namespace {

constexpr double kJulianDay = 2446232.0208333;  // 1985-06-15 12:30 UT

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

// The fewest library calls that give that chart's outputs to the same precision, written
// plainly: the Julian days, the obliquity and nutation, the 26 bodies twice (ecliptic with speed,
// then equatorial), the sidereal angle and the houses, and the lunation search the chart's phase
// asks for (seven calls for a new moon, eleven for a full one).
constexpr double kLatitude = 48.0 + 51.0 / 60 + 24.0 / 3600, kLongitude = 2.0 + 21.0 / 60 + 8.0 / 3600;

double Longitude(double jd, int body, double *xx, char *serr) {
  swe_calc(jd, body, SEFLG_SPEED, xx, serr);
  return xx[0];
}

double Gap(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

void BareCalls() {
  static const int bodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 17, 18, 19, 20,
                               40, 41, 42, 43, 44, 45, 46, 47, 48};
  double xx[6], nut[6], sun[6], moon[6], cusps[13], ascmc[10];
  char serr[256];
  const double jdUT = swe_julday(1985, 6, 15, 12.5, SE_GREG_CAL);
  const double jdET = jdUT + swe_deltat(jdUT);
  swe_calc(jdET, SE_ECL_NUT, SEFLG_SPEED, nut, serr);
  for (int b : bodies) {
    swe_calc(jdET, b, SEFLG_SPEED, b == 0 ? sun : b == 1 ? moon : xx, serr);
    swe_calc(jdET, b, SEFLG_EQUATORIAL, xx, serr);
  }
  const double armc = swe_degnorm(swe_sidtime0(jdUT, nut[0], nut[2]) * 15.0 + kLongitude);
  swe_houses_armc(armc, kLatitude, nut[0], 'P', cusps, ascmc);
  double e = moon[0] - sun[0];
  if (e < 0.0) e += 360.0;
  const bool full = e >= 180.0;
  double t = kJulianDay - (full ? e - 180.0 : e) / 12.0;
  for (int k = 0; k < (full ? 5 : 3); ++k) {
    const double s = Longitude(t, SE_SUN, xx, serr) + (full ? 180.0 : 0.0);
    t -= Gap(Longitude(t, SE_MOON, xx, serr), s) / 12.0;
  }
  benchmark::DoNotOptimize(Longitude(t, SE_MOON, xx, serr) + cusps[1] + ascmc[0]);
}

void BM_CalculateChart(benchmark::State &state) {
  TChartSetup s;
  for (auto _ : state) {
    s.driver.CalculateChart(0, true);
    benchmark::DoNotOptimize(s.driver.PXBirthChart1().PreLunaPos());
  }
}
BENCHMARK(BM_CalculateChart)->Unit(benchmark::kMicrosecond);

void BM_BareCalls(benchmark::State &state) {
  swe_set_ephe_path(ProgramOptions::DefaultEphPath().c_str());
  for (auto _ : state) BareCalls();
}
BENCHMARK(BM_BareCalls)->Unit(benchmark::kMicrosecond);

// Both in pairs within one benchmark, so that the ratio comes from the same run.
void BM_ChartOverBareRatio(benchmark::State &state) {
  TChartSetup s;
  TPairedRatio pairs;
  for (auto _ : state)
    pairs.Time([&s] { return TimeOf([&s] { s.driver.CalculateChart(0, true); }); }, [] { return TimeOf(BareCalls); });
  pairs.Report(state, nullptr, nullptr);
  state.SetLabel("CalculateChart / bare calls (goal <= 1.15)");
}
BENCHMARK(BM_ChartOverBareRatio)->Unit(benchmark::kMicrosecond);

// One sampled moment of the graphic ephemeris, which runs thousands of times per drawing.
void BM_CalculateGraphicEphChart(benchmark::State &state) {
  TChartSetup s;
  double jd = kJulianDay;
  for (auto _ : state) {
    s.driver.CalculateGraphicEphChart(jd);
    jd += 1.0;
  }
}
BENCHMARK(BM_CalculateGraphicEphChart)->Unit(benchmark::kMicrosecond);

}  // namespace
