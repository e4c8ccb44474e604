#include "timelords/PXValensDecenniaDay.h"

namespace {
constexpr double SpanDays = 129;
}

void TPXValensDecenniaDay::SetAllEntered(bool v) {
  const int lord = planetName_;
  if (!v || lord < 0 || lord >= TimeLords::PlanetCount) return;
  const int count = ValensSpanCounts[lord];
  const auto order = TimeLords::ZodiacalOrderFromPlanet<double>(Positions(), lord);
  spans_.Renew(count + 1);
  for (int i = 1; i <= count; ++i) spans_.Set(i, order.Name(i), startJD_ + (i - 1) * SpanDays, SpanDays);
  spanCount_ = count;
}

void TPXValensDecenniaDay::SetSubEntered(bool v) {
  if (!v) return;
  // A span of 129 days divided by the minor years gives each planet its minor years in days.
  TimeLords::DividePeriod(Positions(), TimeLords::TPeriod<double>{subName_, subJD_, SpanDays}, parts_);
}
