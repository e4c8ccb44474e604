#pragma once
// Decennials, level 4: the seven hour-periods of one day-period of given length.
#include <string>
#include <utility>

#include "timelords/PXDecennia.h"

class TPXDecenniaHour : public TPXDecennia {
public:
  void SetPlanetName(std::string v) { planetName_ = std::move(v); }
  void SetDayPeriodStart(long double v) { dayPeriodStart_ = v; }
  void SetDayPeriodLength(long double v) { dayPeriodLength_ = v; }

  // True divides the day-period; a lord that is no planet text leaves the last parts.
  void SetAllEntered(bool v);
  // Divides a day-period as the day engine gives it.
  void Divide(const TimeLords::TPeriod<long double> &day);

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  long double PeriodStart(int i) const { return parts_.Start(i); }
  long double PeriodLength(int i) const { return parts_.Length(i); }
  const TimeLords::TPeriod<long double> &Period(int i) const { return parts_.Row(i); }

private:
  std::string planetName_;
  long double dayPeriodStart_ = 0;
  long double dayPeriodLength_ = 0;
  TimeLords::PeriodTable<long double> parts_;
};
