#include "timelords/ZodiacalAphesis.h"

#include <algorithm>

#include "timelords/Chronocrators.h"

std::vector<TAphesisRow> ZodiacalAphesisRows(int startSign, double startJD, int calendar, int generalPeriods,
                                             bool looseBondAlways) {
  std::vector<TAphesisRow> rows;
  const int n = std::min(generalPeriods, AphesisMaxGeneralPeriods);
  if (n < 1) return rows;
  rows.reserve(static_cast<std::size_t>(n) * 21);
  TChronocrator chronocrator;
  // Starts are kept as ticks from startJD: the general period's and, within it, the sub-period's.
  long long general = 0;
  int a = startSign;
  for (int period = 1; period <= n; ++period) {
    const auto at = [&](long long offset) {
      return startJD + TChronocrator::TicksToDays(general + offset, calendar);
    };
    rows.push_back({1, a, at(0)});
    const long long f = TChronocrator::PeriodTicks(1, calendar, a);
    int h = a, g = 1, j = 1;
    long long sum = 0;
    while (sum < f) {
      ++h;
      // The sub-period of sign h starts when its predecessor ends; right after the bond is
      // loosed that predecessor is the twelfth sign, seven back.
      sum += TChronocrator::PeriodTicks(2, calendar, h - g);
      if (sum > f) break;
      rows.push_back({2, h, at(sum)});
      ++j;
      if (j == 12) {
        chronocrator.LooseBond(h);
        h = chronocrator.CurrentSign();
        g = 7;
      } else {
        g = 1;
      }
    }
    general += f;
    ++a;
    if (looseBondAlways && period % 12 == 0) a += 6;
  }
  return rows;
}

std::vector<TAphesisRow> AphesisSubPeriodRows(int sign, double start, int calendar) {
  std::vector<TAphesisRow> rows;
  TChronocrator chronocrator;
  const auto at = [&](long long offset) { return start + TChronocrator::TicksToDays(offset, calendar); };
  int q = sign;
  const long long parent = TChronocrator::PeriodTicks(2, calendar, q);
  long long t = 0;
  int j = 0;
  while (t < parent) {
    rows.push_back({3, q, at(t)});
    const long long b = TChronocrator::PeriodTicks(3, calendar, q);
    int s = q;
    ++q;
    if (++j == 12) {
      chronocrator.LooseBond(q);  // the thirteenth is the sign opposite the row's
      q = chronocrator.CurrentSign();
    }
    long long u = 0;
    for (int i = 0; u < b; ++i) {
      if (i > 0) rows.push_back({4, s, at(t + u)});
      u += TChronocrator::PeriodTicks(4, calendar, s);
      ++s;
      if (i == 11) s += 6;  // the thirteenth is the sign opposite the level-3 sign
    }
    t += b;
  }
  return rows;
}
