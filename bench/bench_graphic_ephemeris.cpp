// A year of the graphic ephemeris at 6-hour steps (1461 samples) drawn offscreen in slices back
// to back, as the window draws it, against the bare library calls for the same samples: the
// folder set once, then per sample swe_deltat and swe_calc with the speed flag for the Sun to
// Pluto and the node. Both run in alternation within one benchmark, so the ratio comes from one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <chrono>
#include <vector>
#include <swephexp.h>

#include "BenchGui.h"
#include "core/ProgramOptions.h"
#include "support/GraphEphRig.h"

namespace {

constexpr double kYear = 365.2425;
constexpr int kSteps = 1461;
constexpr int kStepsPerSlice = 50;  // about what one 15 ms slice of the window holds

struct TGraphSetup : TGuiFirst, TGraphEphRig {
  TGraphSetup() {
    logTexts = false;
    in.IntervalIndex = 0;  // 1/4 day
  }
  int DrawYear() {
    image.fill(Qt::white);
    for (TPXHeliacal &h : helio) h.HeliacalPhaseSet()->Clear();
    hints.Clear();
    auto d = Start("1/1/2005", kYear);
    while (!d->Done()) {
      for (int i = 0; i < kStepsPerSlice && !d->Done(); ++i) d->Step();
      d->Flush();
    }
    End(*d);
    return d->StepCount();
  }
};

// What the library must do for the same samples, and nothing else.
double BareLibraryCalls(double start) {
  const std::string folder = ProgramOptions::DefaultEphPath();
  swe_set_ephe_path(const_cast<char *>(folder.c_str()));
  double xx[6], sum = 0.0;
  char serr[256];
  for (int n = 0; n < kSteps; ++n) {
    const double jd = start + 0.25 * n;
    const double et = jd + swe_deltat(jd);
    for (int body = SE_SUN; body <= SE_PLUTO; ++body) {
      swe_calc(et, body, SEFLG_SPEED, xx, serr);
      sum += xx[0];
    }
    swe_calc(et, SE_TRUE_NODE, SEFLG_SPEED, xx, serr);
    sum += xx[0];
  }
  swe_close();
  return sum;
}

void BM_GraphicEphemerisYearOverLibraryCalls(benchmark::State &state) {
  TGraphSetup s;
  using clock = std::chrono::steady_clock;
  std::vector<double> draw, bare;
  const double start = 2453371.5;  // 1 January 2005
  const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  // Which side goes first alternates, so that neither always finds the other's traces in the caches.
  bool drawFirst = true;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const auto t0 = clock::now();
      if (drawFirst == (side == 0)) {
        if (s.DrawYear() != kSteps) state.SkipWithError("the year did not take 1461 samples");
        draw.push_back(ms(clock::now() - t0));
      } else {
        benchmark::DoNotOptimize(BareLibraryCalls(start));
        bare.push_back(ms(clock::now() - t0));
      }
    }
    drawFirst = !drawFirst;
  }
  const double d = Median(draw), b = Median(bare);
  state.counters["ratio"] = b > 0 ? d / b : 0.0;
  state.counters["draw_ms"] = d;
  state.counters["bare_ms"] = b;
  state.SetLabel("a year at 6 hours drawn in slices / bare swe_deltat + swe_calc of its samples (goal <= 1.1)");
}
BENCHMARK(BM_GraphicEphemerisYearOverLibraryCalls)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace
