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
  // Divides a general period as the level-1 engine gives it.
  void Divide(const TimeLords::TPeriod<double> &general);

  const std::string &PeriodName(int i) const { return parts_.Name(i); }
  double PeriodStart(int i) const { return parts_.Start(i); }
  double PeriodLength(int i) const { return parts_.Length(i); }
  const TimeLords::TPeriod<double> &Period(int i) const { return parts_.Row(i); }

private:
  double majPeriodStartJD_ = 0;
  std::string majPeriodName_;
  TimeLords::PeriodTable<double> parts_;
};
