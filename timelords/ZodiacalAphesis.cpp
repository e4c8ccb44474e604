#include "timelords/ZodiacalAphesis.h"

#include <algorithm>

#include "timelords/Chronocrators.h"

std::vector<TAphesisRow> ZodiacalAphesisRows(int startSign, double startJD, TCalendar calendar, int generalPeriods,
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
    const long long f = TChronocrator::PeriodTicks(1, calendar, a);
    rows.push_back({1, a, at(0)});
    int h = a, g = 1, j = 1;
    long long sum = 0, last = 0;  // last: where the row pushed last starts
    while (sum < f) {
      ++h;
      // The sub-period of sign h starts when its predecessor ends; right after the bond is
      // loosed that predecessor is the twelfth sign, seven back.
      sum += TChronocrator::PeriodTicks(2, calendar, h - g);
      if (sum > f) break;
      rows.back().Length = sum - last;
      last = sum;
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
    // The last sub-period ends with its general period, however long its sign's period is.
    rows.back().Length = f - last;
    general += f;
    ++a;
    if (looseBondAlways && period % 12 == 0) a += 6;
  }
  return rows;
}

std::vector<TAphesisRow> AphesisSubPeriodRows(int sign, double start, TCalendar calendar, long long length) {
  std::vector<TAphesisRow> rows;
  TChronocrator chronocrator;
  const auto at = [&](long long offset) { return start + TChronocrator::TicksToDays(offset, calendar); };
  int q = sign;
  const long long parent = length >= 0 ? length : TChronocrator::PeriodTicks(2, calendar, q);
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
    // The last level-3 period may outrun the sub-period: its level-4 rows end with it too.
    for (int i = 0; u < b && t + u < parent; ++i) {
      if (i > 0) rows.push_back({4, s, at(t + u)});
      u += TChronocrator::PeriodTicks(4, calendar, s);
      ++s;
      if (i == 11) s += 6;  // the thirteenth is the sign opposite the level-3 sign
    }
    t += b;
  }
  return rows;
}
