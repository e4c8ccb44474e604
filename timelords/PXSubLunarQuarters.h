#pragma once
// Quarters of the Moon, level 2: the seven parts of one general period.
#include <string>
#include <utility>

#include "timelords/PXLunarQuarters.h"

class TPXSubLunarQuarters : public TPXLunarQuarters {
public:
  void SetMajPeriodStartJD(double v) { majPeriodStartJD_ = v; }
  void SetMajPeriodName(std::string v) { majPeriodName_ = std::move(v); }

  // Divides the general period; a lord that is no planet text leaves the last parts.
  void Calculate();

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  double PeriodStart(int i) const { return parts_.Start(i); }

private:
  double majPeriodStartJD_ = 0;
  std::string majPeriodName_;
  TimeLords::PeriodTable<double> parts_;
};
