#pragma once
// Lunar monomoiria: from the monomoiria lord of the Moon's degree the seven planets rule in
// zodiacal order, each for a fixed number of years (28 for a cycle); each new cycle opens with the
// second lord of the cycle before.
#include <string>
#include <string_view>
#include <utility>

#include "timelords/PeriodSequence.h"

class TPXLunarMoira : public TimeLords::TPlanetPositions<double> {
public:
  double StartJD() const { return startJD_; }
  void SetStartJD(double v) { startJD_ = v; }
  const std::string &LunarMoira() const { return lunarMoira_; }
  void SetLunarMoira(std::string v) { lunarMoira_ = std::move(v); }
  double YearLength() const { return yearLength_; }
  void SetYearLength(double v) { yearLength_ = v; }
  void SetTotalCycles(int v) { totalCycles_ = v; }

  // Computes every period; the tables are sized anew (entries 0 to 7 x cycles, entry 0 empty).
  void Calculate();
  // The first lord of the cycle after the one that `last` closes; leaves the current order set
  // from the lord it returns. Empty for a text that names no planet.
  std::string NextCycleLord(std::string_view last);

  // The years of a period of the lord, in days; 0 for a text that names no planet.
  double MonomoiriaYears(std::string_view lord) const;

  const std::string &PeriodName(int i) const { return periods_.Name(i); }
  double PeriodStart(int i) const { return periods_.Start(i); }
  double PeriodLength(int i) const { return periods_.Length(i); }

private:
  double startJD_ = 0;
  std::string lunarMoira_;
  int totalCycles_ = 0;
  double yearLength_ = 0;
  // The order from the last reference; a first lord that names no planet reuses it.
  TimeLords::ZodiacalOrder<double> order_;
  TimeLords::PeriodTable<double> periods_;
};
