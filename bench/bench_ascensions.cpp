// One sidereal circumambulation through the Valens bounds against the bare library calls it
// needs (the mode, one ayanamsa, one obliquity, 153 coordinate turns: 12 sign starts, 84 bound
// starts, the releaser and 56 rays), with the ratio of the two in one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include <swephexp.h>

#include <chrono>

#include "timelords/PXAscensions.h"

namespace {

constexpr double kJulianDay = 2446232.0208333;  // 1985-06-15 12:30 UT
constexpr double kLatitude = 48.85;

struct TSetup {
  TPXAscensions engine;
  TSetup() {
    swe_set_ephe_path(HORION_EPHE_DIR);
    engine.SetSiderealMode(smLahiri);
    engine.SetBoundType(btValens);
    engine.SetIsDiurnal(true);
    engine.SetUseEclipticLat(true);
    engine.SetGeoLatitude(kLatitude);
    engine.SetStartJD(kJulianDay);
    engine.SetPredominator(prSun);
    engine.SetStartBound("Mars");
    const double planets[7][2] = {{60.2, 0}, {95, 4.5}, {48, -2}, {82, 1.5}, {100, 1.2}, {40, -1}, {210, 2}};
    engine.SetSunLong(planets[0][0]);
    engine.SetMoonLong(planets[1][0]), engine.SetMoonLat(planets[1][1]);
    engine.SetMercuryLong(planets[2][0]), engine.SetMercuryLat(planets[2][1]);
    engine.SetVenusLong(planets[3][0]), engine.SetVenusLat(planets[3][1]);
    engine.SetMarsLong(planets[4][0]), engine.SetMarsLat(planets[4][1]);
    engine.SetJupiterLong(planets[5][0]), engine.SetJupiterLat(planets[5][1]);
    engine.SetSaturnLong(planets[6][0]), engine.SetSaturnLat(planets[6][1]);
  }
};

void BareCalls() {
  double x[6], in[3] = {0, 0, 1}, out[3], ayanamsa = 0, sum = 0;
  char serr[AS_MAXCH];
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  swe_get_ayanamsa_ex_ut(kJulianDay, SEFLG_SWIEPH, &ayanamsa, serr);
  swe_calc(kJulianDay, SE_ECL_NUT, 0, x, serr);
  for (int i = 0; i < 153; ++i) {
    in[0] = i * 2.35 + ayanamsa;
    swe_cotrans(in, out, -x[0]);
    sum += out[0] + out[1];
  }
  benchmark::DoNotOptimize(sum);
}

void BM_Circumambulation(benchmark::State &state) {
  TSetup s;
  for (auto _ : state) {
    s.engine.SetAllEntered(true);
    benchmark::DoNotOptimize(s.engine.AspectPointDate(55));
  }
}
BENCHMARK(BM_Circumambulation)->Unit(benchmark::kMicrosecond);

void BM_CircumambulationBareCalls(benchmark::State &state) {
  swe_set_ephe_path(HORION_EPHE_DIR);
  for (auto _ : state) BareCalls();
}
BENCHMARK(BM_CircumambulationBareCalls)->Unit(benchmark::kMicrosecond);

// Both in pairs within one benchmark, so that the ratio comes from the same run.
void BM_CircumambulationOverBareRatio(benchmark::State &state) {
  TSetup s;
  TPairedRatio pairs;
  for (auto _ : state) {
    pairs.Time([&s] { return TimeOf([&s] { s.engine.SetAllEntered(true); }); }, [] { return TimeOf(BareCalls); });
    benchmark::DoNotOptimize(s.engine.AspectPointDate(55));
  }
  pairs.Report(state, nullptr, nullptr);
  state.SetLabel("circumambulation / bare calls");
}
BENCHMARK(BM_CircumambulationOverBareRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
