/*
 * Builds the time-lord lists as rows of text, with tables of start dates beside them that lead
 * from a row back to its period. GeneralList stores the chart and inputs in the list and hands it
 * to the system's builder, which feeds an engine and writes header, rows and table. SubPeriodList
 * does the same for the list below a row, whose table entry it finds (the circumambulations aside)
 * by taking a fixed offset from the row number. RowStart counts the same way, so rows and entries
 * must be added in step. An exception in a builder leaves a message and no rows.
 */
#include "timelords/TimeLordLists.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>

#include "core/DignityTables.h"
#include "core/PXBirthChart.h"
#include "core/PXChartPoint.h"
#include "core/PXLongConverter.h"
#include "core/ProgramOptions.h"
#include "core/TimeText.h"
#include "core/YearCalendars.h"
#include "platform/Convert.h"
#include "timelords/Chronocrators.h"
#include "timelords/DateTime.h"
#include "timelords/PX129YearSystemHour.h"
#include "timelords/PX129YearSystemMonth.h"
#include "timelords/PXAscensions.h"
#include "timelords/PXBalbillusMonth.h"
#include "timelords/PXDayLunarQuarters.h"
#include "timelords/PXDecenniaHour.h"
#include "timelords/PXDecenniaMonth.h"
#include "timelords/PXHourLunarQuarters.h"
#include "timelords/PXLunarMoira.h"
#include "timelords/PXProfections.h"
#include "timelords/PXSubLunarQuarters.h"
#include "timelords/PXValensDecenniaDay.h"
#include "timelords/SignNames.h"
#include "timelords/ZodiacalAphesis.h"

namespace {

// The leading blanks are more than layout: PeriodsInForce takes a row that starts with a blank as
// belonging to the nearest flush row above it.
const char *const Indent = "        ";
// The index of the "--" entry in CircumambulationPlaces; the two must move together.
constexpr int SeparatorOfCircumambulation = 7;
// Lies past the last starting place, 12, so it cannot be mistaken for a releaser; it asks for the
// table of the signs' ascensional times instead.
constexpr int AscensionalTimesPoint = 14;

// The index of a name is the StartPoint that ProfectionStartSign switches on, so a name put in or
// moved here needs its case changed there. The "--" entries, 8 and 15, have no case and give no
// list.
const std::vector<std::string> &ProfectionPlaces() {
  static const std::vector<std::string> places = {
      "Ascendant", "Descendant", "Midheaven", "Culminating Pivot", "Imum Coeli", "Subterran Pivot", "Sun",
      "Moon",      "--",         "Fortune",   "Spirit",            "Exaltation", "Basis",           "Necessity",
      "Eros",      "--",         "Mercury",   "Venus",             "Mars",       "Jupiter",         "Saturn",
      "Uranus",    "Neptune",    "Pluto",     "N. Node"};
  return places;
}
// The index of a name is the place that ReleaserOf switches on, with the separator at 7.
const std::vector<std::string> &CircumambulationPlaces() {
  static const std::vector<std::string> places = {"Sun",    "Moon",  "Ascendant", "Midheaven", "Fortune",
                                                  "Spirit", "Prenatal Lunation", "--", "Mercury", "Venus",
                                                  "Mars",   "Jupiter", "Saturn"};
  return places;
}

// Brings any whole number into 1 to 12. The remainder of a negative number is negative in C++,
// hence the added 12: 0 gives (-1 + 12) % 12 + 1 = 12, and 13 gives 1.
int Wrap12(int sign) { return ((sign - 1) % 12 + 12) % 12 + 1; }
// Signs count from 1 here, while the aphesis counts from 0. A result of 0 is treated as no sign:
// BoundLordIn then names no lord and AnnualProfections lists nothing.
int SignOf(double longitude) { return Dignity::SignOfLongitude(longitude); }
// Whole-sign house of a longitude from the Ascendant's sign.
int HouseFromAsc(const TNatalChart &c, double longitude) { return Wrap12(SignOf(longitude) - SignOf(c.Asc) + 1); }

// Day, month and year in the options' order, joined by "/".
std::string Ordered(TDateStyle style, int day, int month, int year) {
  // The numbers are not padded: 2 January 2000 reads 2/1/2000, 2000/1/2 or 1/2/2000.
  const std::string d = std::to_string(day), m = std::to_string(month), y = std::to_string(year);
  switch (style) {
    case dsEuropean: return d + "/" + m + "/" + y;
    case dsScientific: return y + "/" + m + "/" + d;
    default: return m + "/" + d + "/" + y;
  }
}

// Taking the floor keeps the result in [0, 1) for negative numbers too. Julian days begin at noon,
// so callers add 0.5 to count from midnight: 2451545.0 + 0.5 gives 0.5, which is 12:00.
double DayFraction(double x) { return x - std::floor(x); }

// The date texts of the lists: every date a UT date.
class TDates {
public:
  // The style is needed twice: Ordered takes it from style_, and the date model uses its own
  // setting for the text that Local returns.
  explicit TDates(TDateStyle style) : style_(style) { date_.SetDateStyle(style); }
  // Day, month and year of a moment.
  std::string Date(double jd) {
    // The model keeps the moment it was last given, so each method sets its own before reading and
    // none relies on an earlier call.
    date_.SetJulianDate(jd);
    return Ordered(style_, date_.LocalDay(), date_.LocalMonth(), date_.LocalYear());
  }
  // The same with the time as "hh:mm am/pm".
  std::string DateTime(double jd) { return Date(jd) + "  " + FormatTimeText("hh:mm am/pm", DayFraction(jd + 0.5)); }
  // The date model's own date text.
  std::string Local(double jd) {
    date_.SetJulianDate(jd);
    return date_.LocalDate();
  }
  std::string TimeGMT(double jd) {
    date_.SetJulianDate(jd);
    return date_.TimeGMT();
  }
  // The calendar date of aphesis periods: the day truncated.
  std::string Period(double jd) {
    // Leaves period_ on this moment, which PeriodTime then reads.
    period_.SetJulianDay(jd);
    return Ordered(style_, period_.WholeDay(), period_.Month(), period_.Year());
  }
  // Takes no moment of its own: it gives the time of the last Period call, from the fraction that
  // Day carries. Call Period first, in a separate statement.
  std::string PeriodTime() const { return FormatTimeText("hh:mm am/pm", DayFraction(period_.Day())); }
  // The birth moment as the aphesis reckons it: its calendar date with the clock time to the second.
  double AphesisStart(double jd) {
    // The birth's clock time on its second as the date model reads it: the day fraction of a
    // Julian day near 2.45 million lies up to some 40 microseconds either side of the second.
    const double birth = TPXDateTime::ToTheSecond(jd);
    // The calendar date is read from one model and put into the other, so that the aphesis starts
    // on the same date that the other lists show for the birth.
    date_.SetJulianDate(birth);
    // Rounds to whole seconds since midnight: a birth at noon gives 43200, and the day number then
    // gets 43200 / 86400 = 0.5 added.
    const double seconds = std::floor(DayFraction(birth + 0.5) * 86400.0 + 0.5);
    period_.SetCalendarDate(date_.LocalYear(), date_.LocalMonth(), date_.LocalDay() + seconds / 86400.0);
    return period_.JulianDay();
  }

private:
  TDateStyle style_;
  // Serves the civil dates and times of the lists; period_ serves the aphesis, whose day number
  // has a fraction. AphesisStart changes both.
  TPXDateTime date_;
  TDate period_;
};

// Works for any engine that has the seven setters. Planets must be in planet order, Sun to Saturn,
// as NatalChartOf fills it.
template <class Engine>
void SetPositions(Engine &e, const TNatalChart &c) {
  e.SetSunPos(c.Planets[0]);
  e.SetMoonPos(c.Planets[1]);
  e.SetMercuryPos(c.Planets[2]);
  e.SetVenusPos(c.Planets[3]);
  e.SetMarsPos(c.Planets[4]);
  e.SetJupiterPos(c.Planets[5]);
  e.SetSaturnPos(c.Planets[6]);
}

// Gives an engine what it needs to choose its first lord. The houses of Sun and Moon are counted
// by whole signs from the Ascendant's sign, to be looked up in the set of houses passed in.
// Callers do this before SetAllEntered(true).
template <class Engine>
void SetStartInputs(Engine &e, const TNatalChart &c, std::uint16_t houses) {
  e.SetIsDiurnal(c.IsDiurnal);
  e.SetChremaHouses(houses);
  e.SetAscPos(c.Asc);
  SetPositions(e, c);
  e.SetSunHouse(HouseFromAsc(c, c.Planets[0]));
  e.SetMoonHouse(HouseFromAsc(c, c.Planets[1]));
}

// Replaces all rows with exactly three, numbers 0 to 2. RowStart gives these no date and the table
// offsets count from row 3, so a header of another size would shift every row against its entry.
void Header(TTimeLordList &l, const std::string &title, const std::string &second) {
  l.Rows = {title, second, " "};
}

// The count asked for, held between 0 and the given maximum; a negative count gives an empty list
// of periods, not an error.
int Periods(const TTimeLordList &l, int most) { return std::clamp(l.Inputs.Count, 0, most); }

// A list of periods and their seven parts: each period's line (major(k) also readies its parts),
// then the lines of its parts but the first, which begins with the period itself. The table keeps
// all seven parts, part j of period k at (k - 1) x 7 + j.
template <class Row, class Major, class PartRow, class PartLine>
void TwoLevelList(TTimeLordList &l, int periods, std::vector<Row> &table, Major major, PartRow partRow,
                  PartLine partLine, const char *indent = Indent) {
  // One entry more than the parts, since entry 0 stays unused: two periods take 15 entries, 1 to
  // 14.
  table.assign(static_cast<std::size_t>(periods) * 7 + 1, Row{});
  for (int k = 1; k <= periods; ++k) {
    // Must come before the inner loop: partRow and partLine read the parts that major(k) has just
    // worked out.
    l.Rows.push_back(major(k));
    for (int j = 1; j <= 7; ++j) {
      // Part 1 is stored though it gets no line of its own, because it starts with its period and
      // the period's line stands for it. Each period thus has seven rows and seven entries: rows 3
      // to 9 match entries 1 to 7, row 10 matches entry 8.
      table[static_cast<std::size_t>(k - 1) * 7 + j] = partRow(j);
      if (j >= 2) l.Rows.push_back(indent + partLine(j));
    }
  }
}

// A part as its engine gave it.
template <class R>
TPeriodRow RowOf(const TimeLords::TPeriod<R> &part) {
  // The lists keep double whatever the engine computes in; a long double start or length is
  // rounded here.
  return {part.Lord, static_cast<double>(part.Start), static_cast<double>(part.Length)};
}
// The way back from a list row to an engine's row. Digits that RowOf rounded away do not return;
// the wider type helps the sums made from here on.
template <class R>
TimeLords::TPeriod<R> PeriodOf(const TPeriodRow &row) {
  return {row.Lord, static_cast<R>(row.Start), static_cast<R>(row.Length)};
}

// A setting of 1 gives full names and any other value the short ones.
std::string SignNameText(const TTimeLordList &l, int sign) {
  return l.Inputs.Settings.SignNames == 1 ? TChronocrator::SignName(sign) : TChronocrator::ShortSignName(sign);
}

// --- the planetary systems ---------------------------------------------------------------------

void Decennials(TTimeLordList &l) {
  // Level 1 comes from yr and level 2 from mn, which divides one general period at a time. The
  // parts are kept with lord, start and length, which is what the levels below are built from.
  const TNatalChart &c = l.Chart;
  const TimeLordSettings &s = l.Inputs.Settings;
  const int n = Periods(l, MaxGeneralPeriods);
  TPXDecennia yr;
  TPXDecenniaMonth mn;
  yr.SetCalendar(CalendarOf(PlanetaryCalendarItems, s.DateType));
  // A setting of 0 turns on the engine's switch for choosing the first lord; any other value
  // leaves it off.
  yr.SetUseValens(s.DecStart == 0);
  yr.SetStartJD(c.JulianDate);
  yr.SetNumOfPeriods(n);
  SetStartInputs(yr, c, l.Inputs.ChremaHouses);
  SetPositions(mn, c);
  // The step that computes, so all inputs of yr have to be in place above it.
  yr.SetAllEntered(true);
  Header(l, "Decennial General / Specific Start Periods:", c.Name + " - Dates are UT format");
  TDates dates(l.Inputs.DateStyle);
  // Row 3, the first after the header, stands for entry 1 of the table.
  l.Offset = 2;
  TwoLevelList(
      l, n, l.PlanetaryRows,
      [&](int i) {
        std::string line = yr.PeriodName(i) + " yearly / monthly -  " + dates.Date(static_cast<double>(yr.PeriodStart(i)));
        // Refills mn with the seven parts of period i, overwriting those of the period before; the
        // two functions below read them.
        mn.Divide(yr.Period(i));
        return line;
      },
      [&](int j) { return RowOf(mn.Period(j)); },
      [&](int j) { return mn.PeriodName(j) + " monthly -  " + dates.Date(static_cast<double>(mn.PeriodStart(j))); });
}

// Both methods for levels 3 and 4 share this title, so the list itself does not tell which one was
// used.
void DecennialSubHeader(TTimeLordList &l) {
  Header(l, "Decennial Sub / Sub Start Periods:", l.Chart.Name + " - Times are UT format");
}

// Cuts a level-2 period into seven parts and each of those into seven more, both by the minor
// years. The row's own length is what gets divided, unlike in DecennialsValens.
void DecennialsHephaistio(const TTimeLordList &g, const TPeriodRow &row, TTimeLordList &l) {
  TPXDecenniaDay dy;
  TPXDecenniaHour hr;
  SetPositions(dy, g.Chart);
  dy.Divide(PeriodOf<double>(row));
  SetPositions(hr, g.Chart);
  DecennialSubHeader(l);
  TDates dates(g.Inputs.DateStyle);
  TwoLevelList(
      l, 7, l.SubPeriodRows,
      [&](int k) {
        std::string line = dy.PeriodName(k) + " daily / hourly -  " + dates.DateTime(dy.PeriodStart(k));
        const TimeLords::TPeriod<double> &day = dy.Period(k);
        hr.Divide({day.Lord, day.Start, day.Length});
        return line;
      },
      [&](int j) { return static_cast<double>(hr.PeriodStart(j)); },
      [&](int j) { return hr.PeriodName(j) + " hourly -  " + dates.DateTime(static_cast<double>(hr.PeriodStart(j))); });
}

// Cuts the level-2 period into spans of 129 days, as many as the lord's fixed count. For the Sun
// that is 5 spans, starting 0, 129, 258, 387 and 516 days after the row's start. The row's length
// plays no part.
void DecennialsValens(const TTimeLordList &g, const TPeriodRow &row, TTimeLordList &l) {
  TPXValensDecenniaDay dy;
  SetPositions(dy, g.Chart);
  dy.SetStartJD(row.Start);
  const int planet = TimeLords::PlanetIndex(row.Lord);
  // The cast relies on TPlanetName and PlanetIndex both following planet order. A negative index
  // is not passed on, and the engine keeps the planet it already has.
  if (planet >= 0) dy.SetPlanetName(static_cast<TPlanetName>(planet));
  dy.SetAllEntered(true);
  DecennialSubHeader(l);
  TDates dates(g.Inputs.DateStyle);
  // The number of periods is the lord's span count, from 2 for Venus to 7 for Saturn, so the
  // table's size differs from lord to lord.
  TwoLevelList(
      l, dy.SpanCount(), l.SubPeriodRows,
      [&](int k) {
        std::string line = dy.PeriodName(k) + " daily / hourly -  " + dates.DateTime(dy.PeriodStart(k));
        // Start and lord of the span have to be set before SetSubEntered(true), which divides at
        // once with what it finds.
        dy.SetSubJD(dy.PeriodStart(k));
        dy.SetSubName(dy.PeriodName(k));
        dy.SetSubEntered(true);
        return line;
      },
      [&](int j) { return dy.PartStart(j); },
      [&](int j) { return dy.PartName(j) + " hourly -  " + dates.DateTime(dy.PartStart(j)); });
}

// Follows the same path as Decennials, with its own calendar setting and engines: yr gives the
// general periods and mn the seven parts of each.
void System129(TTimeLordList &l) {
  const TNatalChart &c = l.Chart;
  const TimeLordSettings &s = l.Inputs.Settings;
  const int n = Periods(l, MaxGeneralPeriods);
  TPX129YearSystem yr;
  TPX129YearSystemMonth mn;
  yr.SetCalendar(CalendarOf(PlanetaryCalendarItems, s.DateType129));
  // A setting of 0 lets the houses of Sun and Moon decide the first lord; SetStartInputs supplies
  // those houses.
  yr.SetUseChrema(s.Start129 == 0);
  yr.SetStartJD(c.JulianDate);
  yr.SetNumOfPeriods(n);
  SetStartInputs(yr, c, l.Inputs.ChremaHouses);
  SetPositions(mn, c);
  yr.SetAllEntered(true);
  Header(l, "129 Year System - (General / Sub) Start Periods", c.Name + " - Dates are UT format");
  TDates dates(l.Inputs.DateStyle);
  l.Offset = 2;
  TwoLevelList(
      l, n, l.PlanetaryRows,
      [&](int i) {
        std::string line = yr.PeriodName(i) + " gen / sub -  " + dates.Date(yr.PeriodStart(i));
        mn.Divide(yr.Period(i));
        return line;
      },
      [&](int j) { return RowOf(mn.Period(j)); },
      [&](int j) { return mn.PeriodName(j) + " sub - " + dates.Date(mn.PeriodStart(j)); });
}

// Starts from one level-2 row: dy makes its seven parts, and hr divides each of these in turn
// while the list is written.
void System129Sub(const TTimeLordList &g, const TPeriodRow &row, TTimeLordList &l) {
  TPX129YearSystemDay dy;
  TPX129YearSystemHour hr;
  SetPositions(dy, g.Chart);
  SetPositions(hr, g.Chart);
  // Levels 3 and 4 sum their parts in extended precision from the row as the list holds it.
  dy.Divide(PeriodOf<long double>(row));
  Header(l, "129 Year System - (L3 / L4 Sub) Start Periods", g.Chart.Name + " - Times are UT format");
  TDates dates(g.Inputs.DateStyle);
  TwoLevelList(
      l, 7, l.SubPeriodRows,
      [&](int k) {
        std::string line = dy.PeriodName(k) + " L3 / L4:  " + dates.DateTime(static_cast<double>(dy.PeriodStart(k)));
        // Passes on the engine's own row, not a copy rounded to double, so level 4 starts from
        // level 3 in full precision.
        hr.Divide(dy.Period(k));
        return line;
      },
      [&](int j) { return static_cast<double>(hr.PeriodStart(j)); },
      [&](int j) { return hr.PeriodName(j) + " L4 -  " + dates.DateTime(static_cast<double>(hr.PeriodStart(j))); });
}

void Quarters(TTimeLordList &l) {
  const TNatalChart &c = l.Chart;
  const TimeLordSettings &s = l.Inputs.Settings;
  // Both lengths are texts from the settings. SettingsLength throws on one it cannot read, and
  // Guarded then turns the whole list into a message.
  const double yearLength = SettingsLength(s.QtrYrLength);
  const double majorLength = SettingsLength(s.QtrMajPeriod);
  const int n = Periods(l, MaxGeneralPeriods);
  TPXLunarQuarters yr;
  TPXSubLunarQuarters mn;
  yr.SetPrenatalLunaPos(c.PreLuna);
  TPXLongConverter lunation;
  lunation.SetLongitude(c.PreLuna);
  // The position in the title: degree, sign and minutes rounded to a whole number.
  const std::string lunationText =
      std::to_string(lunation.Degree()) + " " + lunation.Sign() + " " + std::to_string(lunation.RoundedMin());
  SetPositions(yr, c);
  yr.SetYearLength(yearLength);
  // The general periods last as long as their seven parts add up to.
  yr.SetMajPeriodLength(majorLength);
  yr.SetTotalMajorPeriods(n);
  yr.SetStartJD(c.JulianDate);
  // Comes after all inputs of yr; the periods read below are those of this call.
  yr.Calculate();
  SetPositions(mn, c);
  // Written without Header, but it must also be three rows, or the table offsets no longer fit.
  l.Rows = {"Quarters of the Moon - Prenatal Lunation (" + lunationText + ")",
            "Start Dates for: " + c.Name + " - Date is UT format", " "};
  // A setting of 0 shows the parts indented under their period. Otherwise no row begins with a
  // blank, and PeriodsInForce then takes every row as a group of its own and reports one row where
  // it would give two.
  const bool cycles = s.QtrDisplayCycle == 0;
  TDates dates(l.Inputs.DateStyle);
  l.Offset = 2;
  TwoLevelList(
      l, n, l.PlanetaryRows,
      [&](int i) {
        std::string line = yr.PeriodName(i) + (cycles ? " cycle / general " : " general ") + " - " +
                           dates.Date(yr.PeriodStart(i));
        // Divide gets lord, start and length in one row, so mn needs neither the setters for its
        // general period nor Calculate.
        mn.Divide(yr.Period(i));
        return line;
      },
      [&](int j) { return RowOf(mn.Period(j)); },
      [&](int j) { return mn.PeriodName(j) + " general" + " - " + dates.Date(mn.PeriodStart(j)); },
      // Without the cycles the parts stand flush with their periods.
      cycles ? Indent : "");
}

// Divides a level-2 row into seven parts and each part into seven again. Both engines take their
// positions from the chart stored in the general list.
void QuartersSub(const TTimeLordList &g, const TPeriodRow &row, TTimeLordList &l) {
  TPXDayLunarQuarters dy;
  TPXHourLunarQuarters hr;
  SetPositions(dy, g.Chart);
  dy.Divide(PeriodOf<double>(row));
  SetPositions(hr, g.Chart);
  Header(l, "Quarters of the Moon L2/L3 sub Start Times:", g.Chart.Name + " - Time is UT format");
  TDates dates(g.Inputs.DateStyle);
  TwoLevelList(
      l, 7, l.SubPeriodRows,
      [&](int k) {
        std::string line = dy.PeriodName(k) + " L2 / L3 -  " + dates.DateTime(dy.PeriodStart(k));
        hr.Divide(dy.Period(k));
        return line;
      },
      [&](int j) { return hr.PeriodStart(j); },
      [&](int j) { return hr.PeriodName(j) + " L3 - " + dates.DateTime(hr.PeriodStart(j)); });
}

void Balbillus(TTimeLordList &l) {
  const TNatalChart &c = l.Chart;
  const int n = Periods(l, MaxGeneralPeriods);
  TPXBalbillus yr;
  TPXBalbillusMonth mn;
  yr.SetNumOfPeriods(n);
  yr.SetCalendar(CalendarOf(BalbillusCalendarItems, l.Inputs.Settings.BalbillusYear));
  yr.SetStartJD(c.JulianDate);
  // The clamp keeps the index inside the seven planet names whatever StartPoint holds.
  yr.SetStartPlanet(TimeLords::PlanetOrder[std::clamp(l.Inputs.StartPoint, 0, 6)]);
  SetPositions(yr, c);
  yr.SetAllEntered(true);
  SetPositions(mn, c);
  Header(l, "Balbillus Procedure - start dates", c.Name + " - Date is UT format");
  TDates dates(l.Inputs.DateStyle);
  l.Offset = 2;
  TwoLevelList(
      l, n, l.PlanetaryRows,
      [&](int i) {
        std::string line = yr.PeriodName(i) + " gen / sub -  " + dates.Local(yr.PeriodStart(i));
        // This engine takes start, lord and length one by one. All three must belong to period i
        // before SetAllEntered(true) works out its parts.
        mn.SetStartJD(yr.PeriodStart(i));
        mn.SetStartPlanet(yr.PeriodName(i));
        mn.SetMajPeriodLength(yr.PeriodLength(i));
        mn.SetAllEntered(true);
        return line;
      },
      [&](int j) {
        // The length is stored as well as the start, because BalbillusSub hands it to the engine
        // as the length to divide.
        return TPeriodRow{mn.MonthPeriodName(j), mn.MonthPeriodStart(j), mn.MonthPeriodLength(j)};
      },
      [&](int j) { return mn.MonthPeriodName(j) + " sub -  " + dates.Local(mn.MonthPeriodStart(j)); });
}

// One engine does both levels: its day fields hold the seven level-3 parts, and its hour fields
// are refilled for each of these.
void BalbillusSub(const TTimeLordList &g, const TPeriodRow &row, TTimeLordList &l) {
  TPXBalbillusMonth mn;
  SetPositions(mn, g.Chart);
  mn.SetStartDayPL(row.Lord);
  mn.SetStartDayJD(row.Start);
  mn.SetDivLength(row.Length);
  mn.SetDailySubEntered(true);
  Header(l, "Balbillus Procedure - L3 / L4 start dates", g.Chart.Name + " - Date is UT format");
  TDates dates(g.Inputs.DateStyle);
  // Date and time both come from the moment passed in, so the order of the two calls does not
  // matter.
  const auto when = [&](double jd) { return dates.Local(jd) + ",  " + dates.TimeGMT(jd); };
  TwoLevelList(
      l, 7, l.SubPeriodRows,
      [&](int k) {
        std::string line = mn.DayPeriodName(k) + " L3 / L4 -  " + when(mn.DayPeriodStart(k));
        // Length, start and lord of part k are set first; SetHourlySubEntered(true) then computes
        // the seven level-4 parts from them.
        mn.SetDyDivLength(mn.DayPeriodLength(k));
        mn.SetStartHrJD(mn.DayPeriodStart(k));
        mn.SetStartHrPL(mn.DayPeriodName(k));
        mn.SetHourlySubEntered(true);
        return line;
      },
      [&](int j) { return mn.HourPeriodStart(j); },
      [&](int j) { return mn.HourPeriodName(j) + " L4 -  " + when(mn.HourPeriodStart(j)); });
}

// --- zodiacal aphesis --------------------------------------------------------------------------

std::string AphesisLabel(int system) {
  // The label covers the three aphesis systems, the user's own being the default.
  switch (system) {
    case tsAphesisFortune: return "Fortune";
    case tsAphesisSpirit: return "Spirit";
    default: return "User Defined";
  }
}

TCalendar AphesisCalendarOf(const TimeLordSettings &s) {
  // A stored item outside the list reads as the default, as the settings load it.
  return CalendarOf(AphesisCalendarItems, s.AphesisType, TimeLordSettings().AphesisType);
}

int AphesisStartSign(const TTimeLordList &l) {
  // SignOf counts from 1 and the aphesis from 0, hence the subtraction of 1.
  const int fortune = SignOf(l.Chart.Fortune), spirit = SignOf(l.Chart.Spirit);
  switch (l.System) {
    case tsAphesisFortune: return fortune - 1;
    case tsAphesisSpirit:
      // Where Spirit shares Fortune's sign and the setting is 0, the subtraction is left out,
      // which moves the start on by one sign. With both in Aries (1), Fortune starts from 0,
      // Aries, and Spirit from 1, Taurus.
      return l.Inputs.Settings.FortSpirConj == 0 && spirit == fortune ? spirit : spirit - 1;
    default: return std::clamp(l.Inputs.StartPoint, 0, 11);
  }
}

void Aphesis(TTimeLordList &l) {
  Header(l, "Zodiacal Aphesis - " + AphesisLabel(l.System) + ":", l.Chart.Name + " - Dates are UT format");
  TDates dates(l.Inputs.DateStyle);
  // The periods are reckoned from this moment, not from the raw Julian day, so that they start on
  // the second of the birth time.
  const double start = dates.AphesisStart(l.Chart.JulianDate);
  const auto rows = ZodiacalAphesisRows(AphesisStartSign(l), start, AphesisCalendarOf(l.Inputs.Settings),
                                        Periods(l, MaxGeneralPeriods), l.Inputs.Settings.LooseBondType == 1);
  l.AphesisRows.reserve(rows.size());
  for (const TAphesisRow &row : rows) {
    const std::string date = dates.Period(row.Start);
    // Level 1 stands flush and level 2 is indented, which is how the group of a row is found
    // later.
    if (row.Level == 1) l.Rows.push_back(SignNameText(l, row.Sign) + " gen / sub - " + date);
    else l.Rows.push_back(Indent + SignNameText(l, row.Sign) + " sub - " + date);
    // One entry for each row, counted from 0, so row 3 matches entry 0. The length is kept because
    // AphesisSub needs to know where the period ends.
    l.AphesisRows.push_back({row.Sign, row.Start, row.Length});
  }
}

// Builds levels 3 and 4 from the sign, start and length of one row, in the calendar that the
// general list used.
void AphesisSub(const TTimeLordList &g, const TAphesisRowEntry &entry, TTimeLordList &l) {
  Header(l, "Zodiacal Aphesis sub periods - " + AphesisLabel(g.System) + ":", g.Chart.Name + " - Times are UT format");
  TDates dates(g.Inputs.DateStyle);
  for (const TAphesisRow &row : AphesisSubPeriodRows(entry.Sign, entry.Start, AphesisCalendarOf(g.Inputs.Settings), entry.Length)) {
    // Kept as a statement of its own: PeriodTime reads the moment that Period sets, and within one
    // sum the order of the two calls would not be certain.
    const std::string date = dates.Period(row.Start);
    const std::string when = date + ", " + dates.PeriodTime();
    if (row.Level == 3) l.Rows.push_back(SignNameText(g, row.Sign) + " L3/L4 - " + when);
    else l.Rows.push_back("     " + SignNameText(g, row.Sign) + " L4 - " + when);
    // One start for each row, counted from 0, which is why SubPeriodList sets an offset of 3 for
    // this list.
    l.SubPeriodRows.push_back(row.Start);
  }
}

// --- profections -------------------------------------------------------------------------------

int ProfectionStartSign(const TNatalChart &c, int place) {
  // Places 1, 3 and 5 are whole signs counted from the Ascendant's sign, while 2 and 4 go by the
  // Midheaven's. With the Ascendant in Leo (5), place 1 is sign 11, place 3 is 14 and so wraps to
  // 2, and place 5 is sign 8.
  const int asc = SignOf(c.Asc), mc = SignOf(c.MC);
  switch (place) {
    case 0: return asc;
    case 1: return Wrap12(asc + 6);
    case 2: return mc;
    case 3: return Wrap12(asc + 9);
    case 4: return Wrap12(mc + 6);
    case 5: return Wrap12(asc + 3);
    case 6: return SignOf(c.Planets[0]);
    case 7: return SignOf(c.Planets[1]);
    case 9: return SignOf(c.Fortune);
    case 10: return SignOf(c.Spirit);
    case 11: return SignOf(c.Exaltation);
    case 12: return SignOf(c.Basis);
    case 13: return SignOf(c.Necessity);
    case 14: return SignOf(c.Eros);
    // The five planets follow one another in the menu as in Planets: 16 - 14 = 2 is Mercury and 20
    // - 14 = 6 is Saturn.
    case 16: case 17: case 18: case 19: case 20: return SignOf(c.Planets[place - 14]);
    case 21: return SignOf(c.Uranus);
    case 22: return SignOf(c.Neptune);
    case 23: return SignOf(c.Pluto);
    case 24: return SignOf(c.NNode);
    default: return 0;  // a separator
  }
}

void AnnualProfections(TTimeLordList &l) {
  const int sign = ProfectionStartSign(l.Chart, l.Inputs.StartPoint);
  // A separator or a point without a sign ends here, with no rows and no message; such a list
  // offers no sub-periods either.
  if (sign == 0) return;
  const TimeLordSettings &s = l.Inputs.Settings;
  const int n = Periods(l, MaxProfectionYears);
  TPXAnnualProfection yr;
  yr.SetJulianDate(l.Chart.JulianDate);
  yr.SetStartSign(sign);
  // Sizes the engine's tables too, so it has to come before Calculate.
  yr.SetTotalYears(n);
  yr.SetYearLength(SettingsLength(s.ProfYrLength));
  // Here 0 means short names and any other value full ones.
  yr.SetShortSignNames(s.ProfSignNames == 0);
  yr.Calculate();
  Header(l, "Annual Profections - Start Periods", l.Chart.Name + " - Dates are UT format");
  TDates dates(l.Inputs.DateStyle);
  // Years run from 0 to n, so a count of 0 still lists the birth year. Year i stands in row i + 3.
  l.ProfectionJDs.resize(static_cast<std::size_t>(n) + 1);
  l.ProfectionSigns.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    l.Rows.push_back(yr.PeriodName(i) + " - " + dates.Date(yr.PeriodStart(i)));
    l.ProfectionJDs[i] = yr.PeriodStart(i);
    // The sign is kept next to the date because the months of a year start from that year's sign.
    l.ProfectionSigns[i] = yr.SignNumber(i);
  }
}

// Lists the twelve months of one profected year, each followed by its days. The entry must exist
// in both profection tables, which SubPeriodList checks beforehand, as they are indexed here
// without a test.
void MonthlyDailyProfections(const TTimeLordList &g, int entry, TTimeLordList &l) {
  const TimeLordSettings &s = g.Inputs.Settings;
  TPXMonthlyProfection mn;
  TPXDailyProfection dy;
  mn.SetJulianDate(g.ProfectionJDs[entry]);
  mn.SetStartSign(g.ProfectionSigns[entry]);
  mn.SetYearLength(SettingsLength(s.ProfYrLength));
  mn.SetShortSignNames(s.ProfSignNames == 0);
  dy.SetShortSignNames(s.ProfSignNames == 0);
  mn.Calculate();
  dy.SetYearLength(mn.YearLength());
  dy.SetDailyProfectType(s.DayProfType == 1 ? dpLunar : dpValens);
  // The rows each month takes in the list, its own line included: 12 by the lunar method, 30 by
  // Valens's.
  const int b = s.DayProfType == 1 ? 12 : 30;
  dy.SetDailyProfectScale(s.DyProfScale == 1 ? ds365yr : ds30mn);
  Header(l, "Monthly/Daily Profections - Start Dates:", g.Chart.Name + " - Date/Time is UT format");
  TDates dates(g.Inputs.DateStyle);
  // Counted from 0, with day j of month i at (i - 1) x b + j. With b = 30, day 1 of month 2 is
  // entry 31 and stands in row 34.
  l.SubPeriodRows.assign(static_cast<std::size_t>(12 * b), 0.0);
  for (int i = 1; i <= 12; ++i) {
    l.Rows.push_back(mn.PeriodName(i) + " Monthly/Daily" + " - " + dates.DateTime(mn.PeriodStart(i)));
    // One day engine serves all months, so sign and start are set anew and Calculate is called
    // again each time.
    dy.SetStartSign(mn.SignNumber(i));
    dy.SetJulianDate(mn.PeriodStart(i));
    dy.Calculate();
    l.SubPeriodRows[(i - 1) * b] = mn.PeriodStart(i);
    // Begins at 1 because day 0 starts with the month, whose line and entry already stand for it.
    for (int j = 1; j < b; ++j) {
      l.Rows.push_back(Indent + dy.PeriodName(j) + " Daily" + " - " + dates.DateTime(dy.PeriodStart(j)));
      l.SubPeriodRows[(i - 1) * b + j] = dy.PeriodStart(j);
    }
  }
}

// --- circumambulations -------------------------------------------------------------------------

struct TReleaser {
  // Tells the engine which point is released; the longitude beside it serves to find the bound
  // that the point starts in.
  TPredominator Predominator;
  double Longitude;
};

// The cases follow the order of CircumambulationPlaces. The separator, 7, does not get here:
// Circumambulations returns on it, and its list, having no rows, has no sub-periods. Saturn, place
// 12, is the default.
TReleaser ReleaserOf(const TNatalChart &c, int place) {
  switch (place) {
    case 0: return {prSun, c.Planets[0]};
    case 1: return {prMoon, c.Planets[1]};
    case 2: return {prAsc, c.Asc};
    case 3: return {prMc, c.MC};
    case 4: return {prFortune, c.Fortune};
    case 5: return {prSpirit, c.Spirit};
    case 6: return {prPreLuna, c.PreLuna};
    case 8: return {prMercury, c.Planets[2]};
    case 9: return {prVenus, c.Planets[3]};
    case 10: return {prMars, c.Planets[4]};
    case 11: return {prJupiter, c.Planets[5]};
    default: return {prSaturn, c.Planets[6]};
  }
}

// The lord of the bound a longitude falls in; none for a point off the zodiac.
std::string BoundLordIn(TBoundType kind, double longitude, bool diurnal) {
  return SignOf(longitude) == 0 ? std::string() : Dignity::BoundLordOf(longitude, kind, diurnal);
}

const char *const NoRisingMessage =
    "At this latitude some points of the circumambulation never rise: it cannot be worked out.";
const char *const NoAscensionsMessage =
    "At this latitude some signs never rise: their ascensional times cannot be worked out.";

// The sign's name and its ascensional time stand apart by a tab: the list's tab stop lines the
// times up in any font, where blanks did so only in a font of one width.
const char *const AscensionLabels[12] = {"Aries -",     "Taurus -",  "Gemini -", "Cancer -",  "Leo -",      "Virgo -",
                                         "Libra -",     "Scorpio -", "Sagittarius -", "Capricorn -", "Aquarius -",
                                         "Pisces -"};

// The circumambulation takes the zodiac as a TSidMode, whose values are the library's sidereal modes
// up to smNone, the tropical zodiac: a zodiac row beyond them would be worked out as tropical.
static_assert(ProgramOptions::ZodiacModesAre(0, smNone),
              "a zodiac row's sidereal mode has no TSidMode: the circumambulation cannot take it");
// The tropical zodiac needs a branch of its own, as its number is not the one that smNone has;
// other modes keep their number, which the check above makes sure of.
TSidMode SidModeOf(int zodiacItem) {
  const int mode = ProgramOptions::SiderealModeOf(zodiacItem);
  return mode == TZodiac::Tropical ? smNone : static_cast<TSidMode>(mode);
}

// Hands the whole chart to the engine and calculates. It depends on the list's chart and inputs
// alone, so a sub-list can repeat the run of its general list and get the same result.
void RunAscensions(const TTimeLordList &l, int place, TPXAscensions &a) {
  const TNatalChart &c = l.Chart;
  const TimeLordSettings &s = l.Inputs.Settings;
  a.SetStartJD(c.JulianDate);
  a.SetIsDiurnal(c.IsDiurnal);
  a.SetGeoLatitude(c.GeoLatitude);
  a.SetUseEclipticLat(s.UseEclLat);
  a.SetSiderealMode(SidModeOf(l.Inputs.Zodiac));
  const TBoundType bounds = BoundTypeOf(s.BoundType);
  a.SetBoundType(bounds);
  // The table of ascensional times releases no point, so the engine gets neither a predominator
  // nor a starting bound.
  if (place != AscensionalTimesPoint) {
    const TReleaser releaser = ReleaserOf(c, place);
    a.SetPredominator(releaser.Predominator);
    // The bound is looked up with the same bound type that the engine was given; two different
    // types could name a lord that does not fit its bounds.
    a.SetStartBound(BoundLordIn(bounds, releaser.Longitude, c.IsDiurnal));
  }
  // The angles, lots and lunation go in by longitude alone, the seven planets with their latitudes
  // as well.
  a.SetAscLong(c.Asc);
  a.SetMcLong(c.MC);
  a.SetFortuneLong(c.Fortune);
  a.SetSpiritLong(c.Spirit);
  a.SetPrenatalLunationLong(c.PreLuna);
  a.SetSunLong(c.Planets[0]);
  a.SetSunLat(c.Latitudes[0]);
  a.SetMoonLong(c.Planets[1]);
  a.SetMoonLat(c.Latitudes[1]);
  a.SetMercuryLong(c.Planets[2]);
  a.SetMercuryLat(c.Latitudes[2]);
  a.SetVenusLong(c.Planets[3]);
  a.SetVenusLat(c.Latitudes[3]);
  a.SetMarsLong(c.Planets[4]);
  a.SetMarsLat(c.Latitudes[4]);
  a.SetJupiterLong(c.Planets[5]);
  a.SetJupiterLat(c.Latitudes[5]);
  a.SetSaturnLong(c.Planets[6]);
  a.SetSaturnLat(c.Latitudes[6]);
  // Calculates, so it has to stay the last step.
  a.SetAllEntered(true);
}

// Through the limits (limits true) or to the rays, into l; false with a message where the
// releaser or a bound never rises.
void CircumambulationRows(const TTimeLordList &g, const TPXAscensions &a, bool limits, bool sub, TTimeLordList &l,
                          std::vector<double> &table) {
  // For the general list, g and l are the same object and table is one of its members. That works
  // because g is read only for its inputs and chart, while rows, message and table are what gets
  // written.
  const std::string place = StartPlaces(tsCircumambulations)[std::clamp(g.Inputs.StartPoint, 0, 12)];
  TDates dates(g.Inputs.DateStyle);
  if (limits) {
    // Either sign of failure ends the list before a header is written, so the message stands
    // without rows.
    if (!a.BoundsDefined() || a.BoundCount() == 0) {
      l.Message = NoRisingMessage;
      return;
    }
    Header(l, "Circumambulation through the Limits - " + place, "Ingress dates for: " + g.Chart.Name + " - Date is UT format");
    for (int i = 0; i < a.BoundCount(); ++i) {
      l.Rows.push_back(a.BoundLord(i) + " limits - " + dates.Local(a.BoundStart(i)));
      // Added together with its row, which keeps row r at entry r - 3.
      table.push_back(a.BoundStart(i));
    }
  } else {
    if (a.AspectPointCount() == 0) {
      l.Message = NoRisingMessage;
      return;
    }
    // The rays can be the general list or the one below it, and the title tells which.
    Header(l, (sub ? "Circumambulation to Rays and Bodily Encounters - " : "Ascensional Times to Rays and Bodily Encounters - ") + place,
           "Dates of contact for: " + g.Chart.Name + " - Date is UT format");
    for (int i = 0; i < a.AspectPointCount(); ++i) {
      l.Rows.push_back(a.AspectPointName(i) + " - " + dates.Local(a.AspectPointDate(i)));
      table.push_back(a.AspectPointDate(i));
    }
  }
}

void Circumambulations(TTimeLordList &l, int place) {
  // The separator is no place to release from: the list stays empty, without a message.
  if (place == SeparatorOfCircumambulation) return;
  TPXAscensions a;
  RunAscensions(l, place, a);
  if (place == AscensionalTimesPoint) {
    if (!a.AscensionsDefined()) {
      l.Message = NoAscensionsMessage;
      return;
    }
    Header(l, "Ascensional Times of the Zodiac Signs for:", l.Chart.Name + " - Degree = 1 year");
    // The parentheses join the tab and the time first; the label and the tab alone are plain
    // character pointers, which cannot be added.
    for (int k = 0; k < 12; ++k) l.Rows.push_back(AscensionLabels[k] + ("\t" + a.SignAscensionText(k)) + "  yrs");
    // No table is filled: these rows are lengths in years, not dates, and RowStart gives none for
    // them.
    return;
  }
  // A setting of 0 makes the limits the general list and the rays the one below it; with 1 they
  // change places, as CircumambulationContacts tests for the opposite value.
  CircumambulationRows(l, a, l.Inputs.Settings.AscensionType == 0, false, l, l.CircumambulationJDs);
}

void CircumambulationContacts(const TTimeLordList &g, TTimeLordList &l) {
  TPXAscensions a;
  // The engine is not kept with the general list, so it is run once more from the stored chart and
  // inputs.
  RunAscensions(g, g.Inputs.StartPoint, a);
  CircumambulationRows(g, a, g.Inputs.Settings.AscensionType == 1, true, l, l.SubPeriodRows);
}

// --- lunar monomoiria --------------------------------------------------------------------------

void Monomoiria(TTimeLordList &l) {
  // At least one cycle is listed even for a count of 0, unlike in the lists that use Periods.
  const int n = std::clamp(l.Inputs.Count, 1, MaxGeneralPeriods);
  TPXLunarMoira lm;
  lm.SetStartJD(l.Chart.JulianDate);
  lm.SetYearLength(SettingsLength(l.Inputs.Settings.LunarMonoYear));
  lm.SetTotalCycles(n);
  lm.SetLunarMoira(l.Chart.MoonMoiraLord);
  SetPositions(lm, l.Chart);
  lm.Calculate();
  Header(l, "Lunar Monomoiria of Critodemus - start dates", l.Chart.Name + " - Date is UT format");
  TDates dates(l.Inputs.DateStyle);
  // Period i, counted from 1, goes to entry i - 1 and stands in row i + 2. The last entry stays 0
  // and has no row.
  l.MonomoiriaJDs.assign(static_cast<std::size_t>(7 * n) + 1, 0.0);
  for (int i = 1; i <= 7 * n; ++i) {
    l.MonomoiriaJDs[i - 1] = lm.PeriodStart(i);
    l.Rows.push_back(lm.PeriodName(i) + " - " + dates.Local(lm.PeriodStart(i)));
  }
}

// Runs a builder so that no std::exception leaves it. Tables may be partly filled when one is
// thrown, but with the rows gone RowStart finds no date and HasSubPeriods answers false.
template <class Body>
void Guarded(TTimeLordList &l, Body body) {
  try {
    body();
  } catch (const std::exception &e) {
    // A length that is no number, or a date the model cannot hold: no rows, only the reason.
    l.Rows.clear();
    l.Message = e.what();
  }
}

// Null when the entry is outside the table. The test for a negative number comes before the cast,
// which would turn it into a huge one. The pointer leads into the vector and lasts until that is
// resized.
template <class T>
const T *EntryAt(const std::vector<T> &table, int entry) {
  return entry >= 0 && static_cast<std::size_t>(entry) < table.size() ? &table[entry] : nullptr;
}

}  // namespace

// The position of a name is the StartPoint to pass in TListSettings. A system that offers no
// choice gives an empty list, which PeriodsInForce uses to leave the place out of its title.
std::vector<std::string> StartPlaces(int system) {
  switch (system) {
    case tsAphesisUser: return std::vector<std::string>(SignLongNames, SignLongNames + 12);
    case tsProfections: return ProfectionPlaces();
    case tsCircumambulations: return CircumambulationPlaces();
    case tsBalbillus: return std::vector<std::string>(TimeLords::PlanetOrder, TimeLords::PlanetOrder + 7);
    default: return {};
  }
}

// Gathers all that the lists need from a calculated chart, so that they can be built, and built
// again for sub-periods, without it.
TNatalChart NatalChartOf(const TPXBirthChart &chart, double geoLatitude, const std::string &name) {
  TNatalChart c;
  c.Name = name;
  c.JulianDate = chart.JulianDate();
  c.IsDiurnal = chart.IsDiurnal();
  c.GeoLatitude = geoLatitude;
  c.Asc = chart.AscPos();
  c.MC = chart.MCPos();
  // Planet order, Sun to Saturn; Latitudes has to match it entry for entry, and the place numbers
  // used above count on it.
  c.Planets = {chart.SunPos(), chart.MoonPos(), chart.MercuryPos(), chart.VenusPos(),
               chart.MarsPos(), chart.JupiterPos(), chart.SaturnPos()};
  c.Latitudes = {chart.SunLat(), chart.MoonLat(), chart.MercuryLat(), chart.VenusLat(),
                 chart.MarsLat(), chart.JupiterLat(), chart.SaturnLat()};
  c.Uranus = chart.UranusPos();
  c.Neptune = chart.NeptunePos();
  c.Pluto = chart.PlutoPos();
  c.NNode = chart.NNodePos();
  c.PreLuna = chart.PreLunaPos();
  c.Fortune = chart.FortunePos();
  c.Spirit = chart.SpiritPos();
  c.Exaltation = chart.ExaltPos();
  c.Basis = chart.BasisPos();
  c.Necessity = chart.NecessityPos();
  c.Eros = chart.ErosPos();
  // Worked out from the Moon's longitude here, since the monomoiria takes the lord and not the
  // degree.
  c.MoonMoiraLord = MoiraLordOf(chart.MoonPos());
  return c;
}

// Turns a text that cannot be read as a length into an exception that carries the reason. The
// builders here run inside Guarded, which catches it; another caller has to do so itself.
double SettingsLength(const std::string &text) {
  double value = 0;
  std::string message;
  if (!ReadSettingsLength(text, value, message)) throw EConvertError(message);
  return value;
}

TTimeLordList GeneralList(int system, const TNatalChart &chart, const TListSettings &inputs) {
  TTimeLordList l;
  // System, chart and inputs are stored before the builder runs, because it reads them from the
  // list. They are kept after a failure too.
  l.System = system;
  l.Chart = chart;
  l.Inputs = inputs;
  Guarded(l, [&] {
    switch (system) {
      case tsDecennials: Decennials(l); break;
      case tsQuarters: Quarters(l); break;
      case ts129Years: System129(l); break;
      case tsAphesisFortune: case tsAphesisSpirit: case tsAphesisUser: Aphesis(l); break;
      case tsProfections: AnnualProfections(l); break;
      // A StartPoint outside 0 to 12 is brought to the nearest place; 7 passes through and gives
      // the empty list of the separator.
      case tsCircumambulations: Circumambulations(l, std::clamp(inputs.StartPoint, 0, 12)); break;
      case tsAscensionalTimes: Circumambulations(l, AscensionalTimesPoint); break;
      case tsMonomoiria: Monomoiria(l); break;
      case tsBalbillus: Balbillus(l); break;
      default: break;
    }
  });
  return l;
}

// Lists what lies below row r of a general list. A sub-list, a header row or a system without
// sub-periods gives an empty list with no message.
TTimeLordList SubPeriodList(const TTimeLordList &g, int r) {
  TTimeLordList l;
  l.System = g.System;
  l.Sub = true;
  l.Chart = g.Chart;
  l.Inputs = g.Inputs;
  if (g.Sub || !g.HasSubPeriods(r)) return l;
  // Tables filled by TwoLevelList start at entry 1 and the others at 0, while the first row is 3
  // in both: 3 - 2 = 1 and 3 - 3 = 0.
  l.Offset = g.System == tsDecennials || g.System == tsQuarters || g.System == ts129Years || g.System == tsBalbillus ? 2 : 3;
  Guarded(l, [&] {
    switch (g.System) {
      case tsDecennials:
        // Row 4, the second part of the first general period, gives entry 2. A row without an
        // entry leaves the list empty.
        if (const TPeriodRow *row = EntryAt(g.PlanetaryRows, r - 2)) {
          if (g.Inputs.Settings.Level34Dec == 1) DecennialsHephaistio(g, *row, l);
          else DecennialsValens(g, *row, l);
        }
        break;
      case tsQuarters:
        if (const TPeriodRow *row = EntryAt(g.PlanetaryRows, r - 2)) QuartersSub(g, *row, l);
        break;
      case ts129Years:
        if (const TPeriodRow *row = EntryAt(g.PlanetaryRows, r - 2)) System129Sub(g, *row, l);
        break;
      case tsBalbillus:
        if (const TPeriodRow *row = EntryAt(g.PlanetaryRows, r - 2)) BalbillusSub(g, *row, l);
        break;
      case tsAphesisFortune: case tsAphesisSpirit: case tsAphesisUser:
        if (const TAphesisRowEntry *row = EntryAt(g.AphesisRows, r - 3)) AphesisSub(g, *row, l);
        break;
      case tsProfections:
        // Both tables are tested since MonthlyDailyProfections reads date and sign at the same
        // index.
        if (EntryAt(g.ProfectionJDs, r - 3) && EntryAt(g.ProfectionSigns, r - 3)) MonthlyDailyProfections(g, r - 3, l);
        break;
      // The row is not used: this is the other reading of the whole circumambulation.
      case tsCircumambulations: CircumambulationContacts(g, l); break;
      default: break;
    }
  });
  return l;
}

// The start of the period in row r, or nothing for a header row, a row past the end or a list
// without dates. PeriodsInForce relies on this to find the last row begun by a given moment.
std::optional<double> TTimeLordList::RowStart(int r) const {
  if (r <= 2 || static_cast<std::size_t>(r) >= Rows.size()) return std::nullopt;
  const auto at = [](const auto &table, int entry) -> std::optional<double> {
    if (const auto *e = EntryAt(table, entry)) {
      // The tables hold either plain dates or structures with a Start. The choice is made at
      // compile time, as a double has no Start to compile against.
      if constexpr (std::is_same_v<std::decay_t<decltype(*e)>, double>) return *e;
      else return e->Start;
    }
    return std::nullopt;
  };
  // Sub-lists keep their dates in one table whatever the system, so this comes before the switch,
  // and Offset tells where that table begins.
  if (Sub) return at(SubPeriodRows, r - Offset);
  switch (System) {
    // The offsets here must equal those in SubPeriodList, or a row would show one period and open
    // another.
    case tsDecennials: case tsQuarters: case ts129Years: case tsBalbillus: return at(PlanetaryRows, r - 2);
    case tsAphesisFortune: case tsAphesisSpirit: case tsAphesisUser: return at(AphesisRows, r - 3);
    case tsProfections: return at(ProfectionJDs, r - 3);
    case tsCircumambulations: return at(CircumambulationJDs, r - 3);
    case tsMonomoiria: return at(MonomoiriaJDs, r - 3);
    default: return std::nullopt;  // the ascensional times carry no dates
  }
}

bool TTimeLordList::HasSubPeriods(int r) const {
  // No list goes deeper than a sub-list, and one that failed or came out empty has nothing to
  // open.
  if (Sub || Rows.empty()) return false;
  switch (System) {
    case tsCircumambulations: return true;  // the other reading of the same list, whatever the row
    case tsAscensionalTimes: case tsMonomoiria: return false;
    // Any row after the three header rows qualifies, a part as well as the period above it.
    default: return r > 2 && static_cast<std::size_t>(r) < Rows.size();
  }
}
