#pragma once
// Quarters of the Moon, level 4: the seven parts of one level-3 part of given length.
#include <string>
#include <utility>

#include "timelords/PXLunarQuarters.h"

class TPXHourLunarQuarters : public TPXLunarQuarters {
public:
  void SetL3PeriodName(std::string v) { l3PeriodName_ = std::move(v); }
  void SetL3PeriodStart(double v) { l3PeriodStart_ = v; }
  void SetL3PeriodLength(double v) { l3PeriodLength_ = v; }

  // Divides the level-3 part; a lord that is no planet text leaves the last parts.
  void Calculate();
  // Divides a level-3 part as the level-3 engine gives it.
  void Divide(const TimeLords::TPeriod<double> &part);

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  double PeriodStart(int i) const { return parts_.Start(i); }
  double PeriodLength(int i) const { return parts_.Length(i); }
  const TimeLords::TPeriod<double> &Period(int i) const { return parts_.Row(i); }

private:
  std::string l3PeriodName_;
  double l3PeriodStart_ = 0;
  double l3PeriodLength_ = 0;
  TimeLords::PeriodTable<double> parts_;
};
