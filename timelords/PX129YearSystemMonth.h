#pragma once
// The 129-year system, level 2: the seven parts of one level-1 period.
#include <string>
#include <utility>

#include "timelords/PX129YearSystem.h"

class TPX129YearSystemMonth : public TPX129YearSystem {
public:
  void SetMajPerPlanetName(std::string v) { majPerPlanetName_ = std::move(v); }
  void SetMajorPeriodStart(double v) { majorPeriodStart_ = v; }

  // True divides the level-1 period; a lord that is no planet text leaves the last parts.
  void SetAllEntered(bool v);
  // Divides a level-1 period as the level-1 engine gives it.
  void Divide(const TimeLords::TPeriod<double> &general);

  const std::string &PeriodName(int j) const { return parts_.Name(j); }
  double PeriodStart(int j) const { return parts_.Start(j); }
  double PeriodLength(int j) const { return parts_.Length(j); }
  const TimeLords::TPeriod<double> &Period(int j) const { return parts_.Row(j); }

private:
  std::string majPerPlanetName_;
  double majorPeriodStart_ = 0;
  TimeLords::PeriodTable<double> parts_;
};
