#pragma once
// Quarters of the Moon, level 3: the seven parts of one level-2 part.
#include <string>
#include <utility>

#include "timelords/PXLunarQuarters.h"

class TPXDayLunarQuarters : public TPXLunarQuarters {
public:
  void SetL2PeriodName(std::string v) { l2PeriodName_ = std::move(v); }
  void SetL2PeriodStart(double v) { l2PeriodStart_ = v; }

  // Divides the level-2 part of L2PeriodName from L2PeriodStart, as long as the level-2 engine
  // makes it; a lord that is no planet text leaves the last parts.
  void Calculate();
  // Divides a level-2 part as the level-2 engine gives it.
  void Divide(const TimeLords::TPeriod<double> &part);

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  double PeriodStart(int i) const { return parts_.Start(i); }
  double PeriodLength(int i) const { return parts_.Length(i); }
  const TimeLords::TPeriod<double> &Period(int i) const { return parts_.Row(i); }

private:
  std::string l2PeriodName_;
  double l2PeriodStart_ = 0;
  TimeLords::PeriodTable<double> parts_;
};
