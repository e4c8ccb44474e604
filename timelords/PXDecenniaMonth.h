#pragma once
// Decennials, level 2: the seven months of one general period, each planet's lasting its minor
// years in months of the calendar.
#include <string>
#include <utility>

#include "timelords/PXDecennia.h"

class TPXDecenniaMonth : public TPXDecennia {
public:
  void SetPlanetName(std::string v) { planetName_ = std::move(v); }
  void SetMajorPeriodStart(long double v) { majorPeriodStart_ = v; }

  // True divides the general period of PlanetName from MajorPeriodStart; a lord that is no
  // planet text leaves the last parts.
  void SetAllEntered(bool v);
  // Divides a general period as the level-1 engine gives it.
  void Divide(const TimeLords::TPeriod<long double> &general);

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  long double PeriodStart(int i) const { return parts_.Start(i); }
  long double PeriodLength(int i) const { return parts_.Length(i); }
  const TimeLords::TPeriod<long double> &Period(int i) const { return parts_.Row(i); }

private:
  std::string planetName_;
  long double majorPeriodStart_ = 0;
  TimeLords::PeriodTable<long double> parts_;
};
