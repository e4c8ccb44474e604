#pragma once
// Quarters of the Moon, level 3: the seven parts of one level-2 part.
#include <string>
#include <utility>

#include "timelords/PXLunarQuarters.h"

class TPXDayLunarQuarters : public TPXLunarQuarters {
public:
  void SetL2PeriodName(std::string v) { l2PeriodName_ = std::move(v); }
  void SetL2PeriodStart(double v) { l2PeriodStart_ = v; }

  // Divides the level-2 part; a lord that is no planet text leaves the last parts.
  void Calculate();

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  double PeriodStart(int i) const { return parts_.Start(i); }
  double PeriodLength(int i) const { return parts_.Length(i); }

private:
  std::string l2PeriodName_;
  double l2PeriodStart_ = 0;
  TimeLords::PeriodTable<double> parts_;
};
