#pragma once
// The time-lord lists as rows of text: the natal values of one chart and the settings go in,
// the period engines run, and out come the rows of a general list (or of the sub-periods of
// one of its rows) with the table that says what each row stands for. The windows only show
// the rows; every date, lord and count is worked out here.
//
// Every list has three header rows: its title, the chart's name with a note that dates are UT,
// and a single blank. A list keeps the chart and settings it was built from, so that its
// sub-periods and the start of a row never depend on what the controls say by then.
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/PXDateTime.h"
#include "core/TimeLordSettings.h"

class TPXBirthChart;

// The eleven systems, by their index in the view's list of systems.
enum TTimeLordSystem {
  tsDecennials, tsQuarters, ts129Years, tsAphesisFortune, tsAphesisSpirit, tsAphesisUser,
  tsProfections, tsCircumambulations, tsAscensionalTimes, tsMonomoiria, tsBalbillus, tsCount
};
inline constexpr int TimeLordSystemCount = tsCount;
inline constexpr const char *TimeLordSystemNames[] = {
    "Decennials",           "Quarters of the Moon", "129 Year System",   "Zodiacal Aphesis Fortune",
    "Zodiacal Aphesis Spirit", "Zodiacal Aphesis User Def", "Annual Profections", "Circumambulations",
    "Ascensional Times",    "Lunar Monomoiria",     "Balbillus Procedure"};
static_assert(std::size(TimeLordSystemNames) == tsCount, "every system has its name and its place in the lists");

// The starting places each system offers ("--" items list nothing); empty for none.
std::vector<std::string> StartPlaces(int system);

// What the lists read of a chart: positions in degrees of the chart's zodiac, UT Julian day.
struct TNatalChart {
  std::string Name;
  double JulianDate = 0;
  bool IsDiurnal = false;
  double GeoLatitude = 0;  // degrees, north positive
  double Asc = 0, MC = 0;
  std::array<double, 7> Planets{};    // Sun .. Saturn
  std::array<double, 7> Latitudes{};  // ecliptic latitudes, Sun .. Saturn
  double Uranus = 0, Neptune = 0, Pluto = 0, NNode = 0;
  double PreLuna = 0;  // the Moon's longitude at the lunation before birth
  double Fortune = 0, Spirit = 0, Exaltation = 0, Basis = 0, Necessity = 0, Eros = 0;
  std::string MoonMoiraLord;  // the degree lord of the Moon
};

// A computed chart with its lots (the caller computes them) as the lists read it.
TNatalChart NatalChartOf(const TPXBirthChart &chart, double geoLatitude, const std::string &name);

// The settings of one listing.
struct TListSettings {
  TimeLordSettings Settings;
  std::uint16_t ChremaHouses = 0;
  TDateStyle DateStyle = dsAmerican;
  int Zodiac = 0;      // the options' zodiac item (ProgramOptions::Zodiacs)
  int Count = 10;      // general periods, cycles or years
  int StartPoint = 0;  // index into StartPlaces(system)
};

// The most general periods a planetary or aphesis list holds, and years of the profections.
inline constexpr int MaxGeneralPeriods = 200;
inline constexpr int MaxProfectionYears = 2000;

// What a row of a planetary list stands for: one period as its engine gave it. Its sub-periods
// are worked out from it alone.
struct TPeriodRow {
  std::string Lord;
  double Start = 0;
  double Length = 0;  // days
};
struct TAphesisRowEntry {
  int Sign = 0;  // as counted, 0 = Aries
  double Start = 0;
  long long Length = 0;  // of the sub-period the row stands for, as the list has it (TAphesisRow)
};

struct TTimeLordList {
  int System = -1;
  bool Sub = false;  // the sub-periods of a row of a general list
  TNatalChart Chart;
  TListSettings Inputs;
  std::vector<std::string> Rows;
  // Why the list holds no rows (a length that is no number, a latitude where signs never rise).
  std::string Message;

  // The row tables: the entry of row r is r - Offset; only the table of the list's kind is filled.
  int Offset = 3;
  std::vector<TPeriodRow> PlanetaryRows;  // entry 0 unused: sub-period j of period i at (i-1) x 7 + j
  std::vector<TAphesisRowEntry> AphesisRows;
  std::vector<double> ProfectionJDs;
  std::vector<int> ProfectionSigns;
  std::vector<double> CircumambulationJDs;
  std::vector<double> MonomoiriaJDs;
  std::vector<double> SubPeriodRows;

  // The start (UT Julian day) of row r; none for a header row or a list whose rows have none.
  std::optional<double> RowStart(int r) const;
  // Whether SubPeriodList can list the sub-periods of row r.
  bool HasSubPeriods(int r) const;
};

// A general list of a system.
TTimeLordList GeneralList(int system, const TNatalChart &chart, const TListSettings &inputs);
// The sub-periods of row r of a general list (the circumambulation's other reading ignores r).
// A header row or a system without sub-periods gives an empty list.
TTimeLordList SubPeriodList(const TTimeLordList &general, int r);

// A length text of the settings as a number, "." the decimal separator; a text that is no finite
// number above 0 raises EConvertError with the message of ReadSettingsLength.
double SettingsLength(const std::string &text);
