#pragma once
// The 129-year system, level 1: each planet rules as many years as its minor years, in zodiacal
// order from the start point that sect (and with the switch the chrematistic houses) chooses.
#include <string>
#include <string_view>

#include "timelords/PeriodSequence.h"

class TPX129YearSystem : public TimeLords::TStartPointInputs<double> {
public:
  TCalendar Calendar() const { return calendar_; }
  void SetCalendar(TCalendar v) { calendar_ = v; }
  void SetUseChrema(bool v) { useChrema_ = v; }
  void SetStartJD(double v) { startJD_ = v; }
  void SetNumOfPeriods(int v) { numOfPeriods_ = v; }

  // True runs the calculation; false does nothing.
  void SetAllEntered(bool v);

  const std::string &PeriodName(int i) const { return periods_.Name(i); }
  double PeriodStart(int i) const { return periods_.Start(i); }
  double PeriodLength(int i) const { return periods_.Length(i); }
  const TimeLords::TPeriod<double> &Period(int i) const { return periods_.Row(i); }

  // The length of a level-1 period of the lord: its minor years in years of the calendar; 0 for
  // a text that names no planet. The one length of the system that is not a part of another.
  double LordPeriodDays(std::string_view lord) const;

protected:
  TCalendar calendar_ = ctEgypt;

private:
  bool useChrema_ = false;
  double startJD_ = 0;
  int numOfPeriods_ = 0;
  // 200 entries, as many as the view offers; a longer run makes room for itself.
  TimeLords::PeriodTable<double> periods_;
};
