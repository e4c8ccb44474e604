#pragma once
// Decennials, level 3 by Hephaistio's method: the seven day-periods of one month, in proportion to
// the minor years. Works in double throughout.
#include <string>
#include <utility>

#include "timelords/PXDecennia.h"

class TPXDecenniaDay : public TPXDecennia {
public:
  void SetPlanetName(std::string v) { planetName_ = std::move(v); }
  void SetMonthPeriodStart(double v) { monthPeriodStart_ = v; }

  // True divides the month of PlanetName from MonthPeriodStart, as long as the month engine makes
  // it; a lord that is no planet text leaves the last parts.
  void SetAllEntered(bool v);
  // Divides a month as the month engine gives it.
  void Divide(const TimeLords::TPeriod<double> &month);

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  double PeriodStart(int i) const { return parts_.Start(i); }
  double PeriodLength(int i) const { return parts_.Length(i); }
  const TimeLords::TPeriod<double> &Period(int i) const { return parts_.Row(i); }

private:
  std::string planetName_;
  double monthPeriodStart_ = 0;
  double monthLength_ = 0;
  TimeLords::PeriodTable<double> parts_;
};
