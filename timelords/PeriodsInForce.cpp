#include "timelords/PeriodsInForce.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "timelords/SignNames.h"

namespace {

std::string Trimmed(const std::string &row) {
  const size_t first = row.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// The last row of the list that starts at or before the moment; none when the list has not begun.
std::optional<int> RowInForce(const TTimeLordList &list, double jd) {
  std::optional<int> at;
  for (int r = 0; r < static_cast<int>(list.Rows.size()); ++r)
    if (const std::optional<double> start = list.RowStart(r); start && *start <= jd) at = r;
  return at;
}

// The row that opens the group of row r: a list indents the rows of a group under the row that
// names both levels ("Mercury yearly / monthly", "Ge gen / sub", "Ar Monthly/Daily"), so the
// nearest row at or before it that is not indented; r itself where it is not indented.
std::optional<int> GroupHead(const TTimeLordList &list, int r) {
  for (int k = r; k >= 0 && list.RowStart(k); --k)
    if (!list.Rows[k].empty() && list.Rows[k][0] != ' ') return k;
  return std::nullopt;
}

// The rows in force of one list: its group's head where the group began before the row, then the row.
void AddRows(const TTimeLordList &list, int r, std::vector<std::string> &rows) {
  if (const std::optional<int> head = GroupHead(list, r); head && *head != r) rows.push_back(Trimmed(list.Rows[*head]));
  rows.push_back(Trimmed(list.Rows[r]));
}

}  // namespace

std::vector<TPeriodsInForce> PeriodsInForce(const TNatalChart &chart, const TListSettings &inputs, double jd) {
  std::vector<TPeriodsInForce> out;
  for (int system = 0; system < tsCount; ++system) {
    if (system == tsAscensionalTimes || system == tsAphesisUser) continue;
    TListSettings in = inputs;
    in.StartPoint = 0;
    const double years = (jd - chart.JulianDate) / 365.2425;
    switch (system) {
      case tsProfections:
        in.Count = std::clamp(static_cast<int>(std::floor(std::max(0.0, years))) + 2, 1, MaxProfectionYears);
        break;
      case tsCircumambulations: in.Count = 1; break;
      default: in.Count = MaxGeneralPeriods; break;
    }
    const TTimeLordList general = GeneralList(system, chart, in);
    const std::optional<int> r = RowInForce(general, jd);
    if (!r) continue;
    TPeriodsInForce p;
    p.System = system;
    p.Title = TimeLordSystemNames[system];
    if (const std::vector<std::string> places = StartPlaces(system); !places.empty()) p.Title += " (" + places[0] + ")";
    AddRows(general, *r, p.Rows);
    // The circumambulation's other list is another reading of the whole, not a part of the row.
    if (system != tsCircumambulations && general.HasSubPeriods(*r)) {
      const TTimeLordList sub = SubPeriodList(general, *r);
      if (const std::optional<int> s = RowInForce(sub, jd)) AddRows(sub, *s, p.Rows);
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<std::string> PeriodsInForceLines(const TNatalChart &chart, const TListSettings &inputs, double jd,
                                             const std::string &dateText) {
  std::vector<std::string> lines = {"Time lords in force on " + dateText + " for " + chart.Name,
                                    "Dates are UT format", ""};
  const std::vector<TPeriodsInForce> systems = PeriodsInForce(chart, inputs, jd);
  if (systems.empty()) lines.push_back("No time-lord period has begun by this date.");
  for (const TPeriodsInForce &p : systems) {
    lines.push_back(p.Title);
    for (const std::string &row : p.Rows) lines.push_back("    " + SpokenSignNames(row));
    lines.push_back("");
  }
  return lines;
}
