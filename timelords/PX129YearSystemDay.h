#pragma once
// The 129-year system, level 3: the seven parts of one level-2 period (P, Q), in long double.
#include <string>
#include <string_view>
#include <utility>

#include "timelords/PX129YearSystem.h"

class TPX129YearSystemDay : public TPX129YearSystem {
public:
  void SetPeriodStart(long double v) { periodStart_ = v; }
  void SetMajPeriodName(std::string v) { majPeriodName_ = std::move(v); }
  void SetSubPeriodName(std::string v) { subPeriodName_ = std::move(v); }

  // True divides the level-2 period; a lord Q that is no planet text leaves the last parts, a
  // lord P that is none makes every part 0 days long.
  void SetAllEntered(bool v);
  // Divides a level-2 period of the given lord, start and length.
  void Divide(const TimeLords::TPeriod<long double> &sub);

  const std::string &PeriodName(int j) const { return parts_.Name(j); }
  long double PeriodStart(int j) const { return parts_.Start(j); }
  long double PeriodLength(int j) const { return parts_.Length(j); }
  const TimeLords::TPeriod<long double> &Period(int j) const { return parts_.Row(j); }

  // The length of the level-2 period (P, Q): Q's part of P's level-1 period, here in extended
  // precision (a year of the calendar times the minor years of both over 129); 0 when either
  // names no planet.
  long double SubPeriodDays(std::string_view p, std::string_view q) const;

protected:
  std::string majPeriodName_;
  std::string subPeriodName_;
  long double periodStart_ = 0;

private:
  TimeLords::PeriodTable<long double> parts_;
};
