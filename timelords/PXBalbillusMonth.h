#pragma once
// The procedure of Balbillus, levels 2 to 4: each level divides a parent period of given lord,
// start and length among the seven planets, in zodiacal order from the lord and in proportion to
// the minor years. The three levels keep their own inputs and results.
#include <string>
#include <utility>

#include "timelords/PXBalbillus.h"

class TPXBalbillusMonth : public TPXBalbillus {
public:
  double MajPeriodLength() const { return majPeriodLength_; }
  void SetMajPeriodLength(double v) { majPeriodLength_ = v; }
  void SetStartDayJD(double v) { startDayJD_ = v; }
  void SetStartDayPL(std::string v) { startDayPL_ = std::move(v); }
  void SetDivLength(double v) { divLength_ = v; }
  void SetStartHrJD(double v) { startHrJD_ = v; }
  void SetStartHrPL(std::string v) { startHrPL_ = std::move(v); }
  void SetDyDivLength(double v) { dyDivLength_ = v; }

  // Level 2 of the period StartPlanet, StartJD, MajPeriodLength.
  void SetAllEntered(bool v);
  // Level 3 of the period StartDayPL, StartDayJD, DivLength.
  void SetDailySubEntered(bool v);
  // Level 4 of the period StartHrPL, StartHrJD, DyDivLength.
  void SetHourlySubEntered(bool v);
  // In each, a lord that is no planet text leaves that level's last parts.

  const std::string &MonthPeriodName(int i) const { return month_.Name(i); }
  double MonthPeriodStart(int i) const { return month_.Start(i); }
  double MonthPeriodLength(int i) const { return month_.Length(i); }
  const std::string &DayPeriodName(int i) const { return day_.Name(i); }
  double DayPeriodStart(int i) const { return day_.Start(i); }
  double DayPeriodLength(int i) const { return day_.Length(i); }
  const std::string &HourPeriodName(int i) const { return hour_.Name(i); }
  double HourPeriodStart(int i) const { return hour_.Start(i); }

private:
  void Divide(bool v, const TimeLords::TPeriod<double> &parent, TimeLords::PeriodTable<double> &parts) const;

  double majPeriodLength_ = 0;
  double startDayJD_ = 0;
  double divLength_ = 0;
  std::string startDayPL_;
  double startHrJD_ = 0;
  std::string startHrPL_;
  double dyDivLength_ = 0;
  TimeLords::PeriodTable<double> month_, day_, hour_;
};
