#pragma once
// Quarters of the Moon, level 1: general periods of equal length, the first ruled by the first
// planet after the prenatal lunation, each later one by the fourth planet in zodiacal order from
// the one before.
#include <string>
#include <string_view>

#include "timelords/PeriodSequence.h"

class TPXLunarQuarters : public TimeLords::TPlanetPositions<double> {
public:
  // The traditional length of a general period in years.
  static constexpr double QuarterMajorYears = 32.25;

  void SetStartJD(double v) { startJD_ = v; }
  double YearLength() const { return yearLength_; }
  void SetYearLength(double v) { yearLength_ = v; }
  void SetTotalMajorPeriods(int v) { totalMajorPeriods_ = v; }
  void SetPrenatalLunaPos(double v) { prenatalLunaPos_ = v; }
  // The length of a general period in years: the same value the levels below divide, so that
  // their parts fill the general period whatever the user chose.
  double MajPeriodLength() const { return majPeriodLength_; }
  void SetMajPeriodLength(double v) { majPeriodLength_ = v; }

  // Computes the general periods; the tables are sized anew (entries 0 to count + 1).
  void Calculate();
  // The fourth planet in zodiacal order from the lord, the lord counted first; empty for a text
  // that names no planet.
  std::string NextQuarterLord(std::string_view lord) const;

  const std::string &PeriodName(int i) const { return periods_.Name(i); }
  double PeriodStart(int i) const { return periods_.Start(i); }
  double PeriodLength(int i) const { return periods_.Length(i); }
  const TimeLords::TPeriod<double> &Period(int i) const { return periods_.Row(i); }

  // The length of a general period in days: the one length of the system that is not a part of
  // another.
  double GeneralPeriodDays() const { return majPeriodLength_ * yearLength_; }

protected:
  double yearLength_ = 0;
  double majPeriodLength_ = QuarterMajorYears;

private:
  double startJD_ = 0;
  double prenatalLunaPos_ = 0;
  int totalMajorPeriods_ = 0;
  TimeLords::PeriodTable<double> periods_;
};
