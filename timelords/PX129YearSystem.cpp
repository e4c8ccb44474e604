/*
 * Lays out the level-1 periods from the start date, each as long as its lord's minor years in the
 * chosen calendar. The inputs must be set before SetAllEntered(true).
 */
#include "timelords/PX129YearSystem.h"

namespace {
constexpr int FixedPeriods = 200;
}

double TPX129YearSystem::LordPeriodDays(std::string_view lord) const {
  return TimeLords::MinorYears(lord) * TimeLords::YearDays<double>(calendar_);
}

void TPX129YearSystem::SetAllEntered(bool v) {
  if (!v) return;
  const TimeLords::ZodiacalOrder<double> order = StartOrder(useChrema_);
  // With no period asked for, the table keeps its former rows.
  if (numOfPeriods_ < 1) return;
  periods_.Grow(FixedPeriods + 1);
  TimeLords::LayOutCycles(order, startJD_, numOfPeriods_, periods_,
                          [this](const char *lord) { return LordPeriodDays(lord); });
}
