/*
 * Steps a sign and a start date forward together, one sign per period, for the years, months or
 * days of a profection. Each Calculate begins at the start sign and Julian date and adds the step
 * to the previous start. The annual and daily tables count from 0, the monthly one from 1. The
 * annual table must be sized by SetTotalYears before Calculate, which fills just the rows it
 * finds.
 */
#include "timelords/PXProfections.h"

#include <cstddef>

#include "timelords/SignNames.h"

namespace {

// Signs are numbered 1 to 12, so 12 is followed by 1.
int NextSign(int n) { return n + 1 == 13 ? 1 : n + 1; }

// One step added to a start: the step is divided in extended precision and the sum rounded
// back to double, so that twelve months (or days) of a year add up to the year.
double AddStep(double start, long double step) { return static_cast<double>(start + step); }

// An index outside the table gives T{}: 0 for numbers, empty for text.
template <typename T>
T At(const std::vector<T> &table, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)] : T{};
}

}  // namespace

std::string ProfectionSignText(int n, bool shortNames) {
  if (n < 1 || n > 12) return {};
  return shortNames ? SignShortNames[n - 1] : SignLongNames[n - 1];
}

// --- annual ------------------------------------------------------------------------------------

void TPXAnnualProfection::SetTotalYears(int v) {
  totalYears_ = v;
  // Row 0 is the starting year, so 3 years take 4 rows; a negative total empties the tables.
  const std::size_t n = v < 0 ? 0 : static_cast<std::size_t>(v) + 1;
  starts_.resize(n);
  names_.resize(n);
  signs_.resize(n);
}

void TPXAnnualProfection::Calculate() {
  if (totalYears_ < 0) return;
  int s = startSign_;
  double d = julianDate_;
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    if (i > 0) {
      s = NextSign(s);
      d += yearLength_;
    }
    signs_[i] = s;
    names_[i] = ProfectionSignName(s);
    starts_[i] = d;
  }
}

double TPXAnnualProfection::PeriodStart(int i) const { return At(starts_, i); }
std::string TPXAnnualProfection::PeriodName(int i) const { return At(names_, i); }
int TPXAnnualProfection::SignNumber(int i) const { return At(signs_, i); }

// --- monthly -----------------------------------------------------------------------------------

void TPXMonthlyProfection::Calculate() {
  const long double step = static_cast<long double>(yearLength_) / 12;
  int s = startSign_;
  double d = julianDate_;
  // Row 0 is not filled, and the getters reject it.
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) {
      s = NextSign(s);
      d = AddStep(d, step);
    }
    signs_[i] = s;
    names_[i] = ProfectionSignName(s);
    starts_[i] = d;
  }
}

double TPXMonthlyProfection::PeriodStart(int i) const { return i >= 1 && i <= 12 ? starts_[i] : 0.0; }
std::string TPXMonthlyProfection::PeriodName(int i) const { return i >= 1 && i <= 12 ? names_[i] : std::string(); }
int TPXMonthlyProfection::SignNumber(int i) const { return i >= 1 && i <= 12 ? signs_[i] : 0; }

// --- daily -------------------------------------------------------------------------------------

void TPXDailyProfection::Calculate() {
  long double step;
  if (type_ == dpLunar) {
    count_ = 12;
    // A twelfth of a twelfth of the year: 360 days give 2.5 days per sign.
    step = static_cast<long double>(yearLength_) / 144;
  } else if (scale_ == ds30mn) {
    count_ = 30;
    step = static_cast<long double>(yearLength_) / 12 / 30;
  } else {
    // One day per sign here, whatever the year length.
    count_ = 31;
    step = 1;
  }
  starts_.assign(static_cast<std::size_t>(count_) + 1, 0.0);
  names_.assign(static_cast<std::size_t>(count_) + 1, std::string());
  int s = startSign_;
  double d = julianDate_;
  for (int i = 0; i < count_; ++i) {
    if (i > 0) {
      s = NextSign(s);
      d = AddStep(d, step);
    }
    names_[static_cast<std::size_t>(i)] = ProfectionSignName(s);
    starts_[static_cast<std::size_t>(i)] = d;
  }
  // The extra row closes the last period: it holds that period's end, and its name stays empty.
  starts_[static_cast<std::size_t>(count_)] = AddStep(d, step);
}

double TPXDailyProfection::PeriodStart(int i) const { return At(starts_, i); }
std::string TPXDailyProfection::PeriodName(int i) const { return At(names_, i); }
