#pragma once
// The ratio of two times measured in one run, as every benchmark pair reports it.
#include <chrono>

using TBenchClock = std::chrono::steady_clock;

inline double Ratio(TBenchClock::duration a, TBenchClock::duration b) {
  return b.count() > 0 ? double(a.count()) / double(b.count()) : 0.0;
}
