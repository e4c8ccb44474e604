#pragma once
// Decennials, levels 3 and 4 by Valens's method: a month cut into spans of 129 days that go in turn
// to the planets in zodiacal order from the month's lord, and a span cut into seven parts of as
// many days as each planet's minor years.
#include <string>
#include <utility>

#include "timelords/PXDecenniaDay.h"

// The planet of a Valens month, in planet order.
enum TPlanetName : unsigned char { pnSun, pnMoon, pnMercury, pnVenus, pnMars, pnJupiter, pnSaturn };

class TPXValensDecenniaDay : public TPXDecenniaDay {
public:
  // The number of spans of each month lord, in planet order: the 129-day spans that begin within
  // the lord's month of 30-day months. Fixed, whatever the calendar: in a longer month the last
  // days stay uncovered, in a shorter one the last span runs past its end.
  static constexpr int ValensSpanCounts[TimeLords::PlanetCount] = {5, 6, 5, 2, 4, 3, 7};

  void SetPlanetName(TPlanetName v) { planetName_ = v; }
  double StartJD() const { return startJD_; }
  void SetStartJD(double v) { startJD_ = v; }
  void SetSubName(std::string v) { subName_ = std::move(v); }
  void SetSubJD(double v) { subJD_ = v; }

  // True computes the spans of the month; the span tables are sized anew.
  void SetAllEntered(bool v);
  // True computes the seven parts of the span; a lord that is no planet text leaves the last parts.
  void SetSubEntered(bool v);

  // A month is cut into spans by the counts, not divided by the minor years.
  void Divide(const TimeLords::TPeriod<double> &) = delete;

  int SpanCount() const { return spanCount_; }
  const std::string &PeriodName(int i) const { return spans_.Name(i); }
  double PeriodStart(int i) const { return spans_.Start(i); }
  const TimeLords::TPeriod<double> &Period(int i) const { return spans_.Row(i); }
  const std::string &PartName(int i) const { return parts_.Name(i); }
  double PartStart(int i) const { return parts_.Start(i); }

private:
  TPlanetName planetName_ = pnSun;
  double startJD_ = 0;
  int spanCount_ = 0;
  double subJD_ = 0;
  std::string subName_;
  TimeLords::PeriodTable<double> spans_;
  TimeLords::PeriodTable<double> parts_;
};
