#pragma once
// The procedure of Balbillus, level 1: the seven planets rule in turn from a chosen start planet,
// each for its minor years less as many days per whole degree of its distance from a reference
// degree of its own as it has minor years.
#include <string>
#include <string_view>
#include <utility>

#include "timelords/PeriodSequence.h"

class TPXBalbillus : public TimeLords::TPlanetPositions<double> {
public:
  // The reference degree of each planet, in planet order.
  static constexpr double BalbillusReferenceDegrees[TimeLords::PlanetCount] = {18,  32,  164, 356,
                                                                              327, 104, 200};

  TCalendar Calendar() const { return calendar_; }
  void SetCalendar(TCalendar v) { calendar_ = v; }
  double StartJD() const { return startJD_; }
  void SetStartJD(double v) { startJD_ = v; }
  const std::string &StartPlanet() const { return startPlanet_; }
  void SetStartPlanet(std::string v) { startPlanet_ = std::move(v); }
  void SetNumOfPeriods(int v) { numOfPeriods_ = v; }

  // True runs level 1; the tables are sized to the count (entries that stay keep their values).
  void SetAllEntered(bool v);

  const std::string &PeriodName(int i) const { return periods_.Name(i); }
  double PeriodStart(int i) const { return periods_.Start(i); }
  double PeriodLength(int i) const { return periods_.Length(i); }

  // The lord's minor years in years of the calendar, less its correction; 0 for a text that
  // names no planet. Reads the corrections of the last BalbillusCorrections.
  double BalbillusPeriodDays(std::string_view lord) const;
  // Works out the seven corrections, in days, from the longitudes.
  void BalbillusCorrections();
  double Correction(int planet) const { return corrections_[planet]; }

private:
  TCalendar calendar_ = ctEgypt;
  double startJD_ = 0;
  std::string startPlanet_;
  std::array<double, TimeLords::PlanetCount> corrections_{};
  int numOfPeriods_ = 0;
  TimeLords::PeriodTable<double> periods_;
};
