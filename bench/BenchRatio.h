#pragma once
// The ratio of two times measured in one run, as every benchmark pair reports it.
#include <algorithm>
#include <chrono>
#include <vector>

using TBenchClock = std::chrono::steady_clock;

inline double Ratio(TBenchClock::duration a, TBenchClock::duration b) {
  return b.count() > 0 ? double(a.count()) / double(b.count()) : 0.0;
}

// The median of passes timed one by one, since a loaded machine makes single passes stray.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}
