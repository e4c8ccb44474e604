#pragma once
// Profections: a chosen place of the chart moves on one sign a year, one sign a month within
// the year, and one sign a "day" within the month. Signs are numbers 1 (Aries) .. 12 (Pisces).
//
// Each engine only stores its inputs; Calculate fills the results, which stay until the next
// Calculate. Getters answer an index outside their range with 0 or the empty text.
#include <string>
#include <vector>

// Name of sign 1..12 as a two-letter abbreviation or in full; the empty text for any other n.
std::string ProfectionSignText(int n, bool shortNames);

// The inputs every profection engine takes: the start and sign of its first period, the
// profected year's length in days and the style of the sign names.
class TPXProfectionInputs {
public:
  virtual ~TPXProfectionInputs() = default;

  double JulianDate() const { return julianDate_; }
  void SetJulianDate(double v) { julianDate_ = v; }
  void SetStartSign(int v) { startSign_ = v; }
  double YearLength() const { return yearLength_; }
  void SetYearLength(double v) { yearLength_ = v; }
  void SetShortSignNames(bool v) { shortSignNames_ = v; }

  // The name of sign n in the current style; Calculate asks for every name through this.
  virtual std::string ProfectionSignName(int n) const { return ProfectionSignText(n, shortSignNames_); }

protected:
  double julianDate_ = 0.0;
  int startSign_ = 0;
  double yearLength_ = 0.0;
  bool shortSignNames_ = false;
};

// One sign a year from StartSign, years 0 .. TotalYears.
class TPXAnnualProfection : public TPXProfectionInputs {
public:
  // Also sizes the result tables to TotalYears + 1 entries (none while it is negative).
  void SetTotalYears(int v);

  void Calculate();

  double PeriodStart(int i) const;
  std::string PeriodName(int i) const;
  int SignNumber(int i) const;

private:
  int totalYears_ = 0;
  std::vector<double> starts_;
  std::vector<std::string> names_;
  std::vector<int> signs_;
};

// The twelve monthly signs of one profected year, months 1 .. 12.
class TPXMonthlyProfection : public TPXProfectionInputs {
public:
  void Calculate();

  double PeriodStart(int i) const;
  std::string PeriodName(int i) const;
  int SignNumber(int i) const;

private:
  double starts_[13] = {};
  std::string names_[13];
  int signs_[13] = {};
};

// Valens's method, or one that mimics the Moon.
enum TDayProfect { dpValens, dpLunar };
// Valens's method only: one day per sign, or thirty signs to the month.
enum TDayScale { ds365yr, ds30mn };

// The daily signs of one month: 12 lunar "days", 30 Valens "days" scaled to the month, or 31
// Valens days of one day each; entries 0 .. Count() - 1.
class TPXDailyProfection : public TPXProfectionInputs {
public:
  void SetDailyProfectType(TDayProfect v) { type_ = v; }
  void SetDailyProfectScale(TDayScale v) { scale_ = v; }

  void Calculate();

  // The number of days of the last calculation: 12, 30 or 31.
  int Count() const { return count_; }
  // Index Count() holds the end of the last day (the month's end for the lunar and scaled
  // methods) with no name.
  double PeriodStart(int i) const;
  std::string PeriodName(int i) const;

private:
  TDayProfect type_ = dpValens;
  TDayScale scale_ = ds365yr;
  int count_ = 0;
  std::vector<double> starts_;
  std::vector<std::string> names_;
};
