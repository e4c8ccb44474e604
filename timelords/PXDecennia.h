#pragma once
// Decennials, level 1: the life given to the seven planets in turn, a general period of 129
// months each, from the start point that sect (and with the Valens switch the chrematistic
// houses) chooses.
#include <string>

#include "timelords/PeriodSequence.h"

class TPXDecennia : public TimeLords::TStartPointInputs<long double> {
public:
  TCalendar Calendar() const { return calendar_; }
  void SetCalendar(TCalendar v) { calendar_ = v; }
  void SetUseValens(bool v) { useValens_ = v; }
  void SetStartJD(long double v) { startJD_ = v; }
  void SetNumOfPeriods(int v) { numOfPeriods_ = v; }

  // True runs the calculation; false does nothing.
  void SetAllEntered(bool v);

  const std::string &PeriodName(int i) const { return periods_.Name(i); }
  long double PeriodStart(int i) const { return periods_.Start(i); }
  long double PeriodLength(int i) const { return periods_.Length(i); }
  const TimeLords::TPeriod<long double> &Period(int i) const { return periods_.Row(i); }

  // The length of every general period, 129 months of the calendar: the one length of the
  // decennials that is not a part of another.
  long double GeneralPeriodDays() const { return TimeLords::MajorPeriodDays<long double>(calendar_); }

protected:
  TCalendar calendar_ = ctEgypt;

private:
  bool useValens_ = false;
  long double startJD_ = 0;
  int numOfPeriods_ = 0;
  // 200 entries, as many as the view offers; a longer run makes room for itself.
  TimeLords::PeriodTable<long double> periods_;
};
