#pragma once
// The ratio of two times measured in one run, as every benchmark pair reports it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

using TBenchClock = std::chrono::steady_clock;

// The median of passes timed one by one, since a loaded machine makes single passes stray.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The q-quantile (0 .. 1) of passes, between the two nearest by their distance.
inline double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const double at = q * double(v.size() - 1);
  const std::size_t below = std::size_t(std::floor(at));
  const std::size_t above = std::min(below + 1, v.size() - 1);
  return v[below] + (v[above] - v[below]) * (at - double(below));
}

// Two works timed in pairs, each pair's two passes one after the other under the same load,
// the first of the pair taking turns (unless told to keep b first) so that neither always meets
// what the other left behind. The figure is the median of the pairs' ratios: a stray pass moves
// one pair, not the figure.
class TPairedRatio {
public:
  explicit TPairedRatio(bool alternate = true) : alternate_(alternate) {}
  // Each work returns the time it spent on what it measures.
  template <class A, class B>
  void Time(A &&a, B &&b) {
    TBenchClock::duration ta{}, tb{};
    if (alternate_ && a_.size() % 2 == 0) {
      ta = a();
      tb = b();
    } else {
      tb = b();
      ta = a();
    }
    a_.push_back(Ms(ta));
    b_.push_back(Ms(tb));
    if (tb.count() > 0) ratios_.push_back(double(ta.count()) / double(tb.count()));
  }
  double Ratio() const { return Median(ratios_); }
  // The spread of the pairs' ratios: their first and third quartiles.
  double LowRatio() const { return Quantile(ratios_, 0.25); }
  double HighRatio() const { return Quantile(ratios_, 0.75); }
  double MedianAMs() const { return Median(a_); }
  double MedianBMs() const { return Median(b_); }
  int Pairs() const { return int(ratios_.size()); }
  // The ratio and its spread as the run's table shows them (bench_main.cpp), and each side's
  // median in milliseconds under the names given.
  void Report(benchmark::State &state, const char *aMs, const char *bMs) const {
    state.counters["ratio"] = Ratio();
    state.counters["ratio_p25"] = LowRatio();
    state.counters["ratio_p75"] = HighRatio();
    if (aMs) state.counters[aMs] = MedianAMs();
    if (bMs) state.counters[bMs] = MedianBMs();
  }

private:
  static double Ms(TBenchClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
  bool alternate_;
  std::vector<double> a_, b_, ratios_;
};

// The time a work takes, for works that have nothing to leave out.
template <class F>
TBenchClock::duration TimeOf(F &&f) {
  const auto t0 = TBenchClock::now();
  f();
  return TBenchClock::now() - t0;
}
