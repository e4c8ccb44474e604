/*
 * Binds the names in the settings store to the members of two settings models, so that loading and
 * saving go through the same list of entries. Each model has one table, built at its first use and
 * shared by all objects of that model. Loading hands the table the object to fill and a second
 * object holding the fallback values, and the choice of that second object decides what a missing
 * entry becomes. Texts that stand for lengths pass through the number check here before they are
 * accepted.
 */
#include "core/TimeLordSettings.h"

#include <cmath>

#include "core/DignityTables.h"
#include "core/YearCalendars.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

// A refused text can still change value: "-3" converts, so value is -3 when the result is false.
// Callers must look at the result first.
bool ReadSettingsLength(const std::string &text, double &value, std::string &message) {
  // The finite test has to come here, because a NaN would pass the comparison with 0 below.
  if (!TryStrToFloat(text, value) || !std::isfinite(value)) {
    message = FloatConvertMessage(text);
    return false;
  }
  if (value <= 0) {
    message = "'" + MessageField(text) + "' is not a valid length: a length must be more than 0";
    return false;
  }
  return true;
}

// The position in this list is the index into Report, and Name is the key in the store. Moving a
// row therefore moves the meaning of Report[i], and a new row needs ReportCount raised with it.
const std::array<TimeLordSettings::ReportSwitch, TimeLordSettings::ReportCount> &TimeLordSettings::ReportSwitches() {
  static const std::array<ReportSwitch, ReportCount> table = {{
      {"ShowRpt", true},
      {"ShowDecennials", true}, {"ShowQuarters", true}, {"Show129", true}, {"ShowLunarMono", true},
      {"ShowBalSun", true}, {"ShowBalMoon", true}, {"ShowBalMercury", false}, {"ShowBalVenus", false},
      {"ShowBalMars", false}, {"ShowBalJupiter", false}, {"ShowBalSaturn", false},
      {"ShowCircaSun", true}, {"ShowCircaMoon", true}, {"ShowCircaMercury", false}, {"ShowCircaVenus", false},
      {"ShowCircaMars", false}, {"ShowCircaJupiter", false}, {"ShowCircaSaturn", false},
      {"ShowCircaAsc", true}, {"ShowCircaMc", false}, {"ShowCircaFortune", false}, {"ShowCircaSpirit", false},
      {"ShowPreLuna", false},
      {"ProfSun", true}, {"ProfMoon", true}, {"ProfMercury", false}, {"ProfVenus", false}, {"ProfMars", false},
      {"ProfJupiter", false}, {"ProfSaturn", false}, {"ProfUranus", false}, {"ProfNeptune", false},
      {"ProfPluto", false}, {"ProfNN", false}, {"ProfAsc", true}, {"ProfMc", false}, {"ProfDesc", false},
      {"ProfIc", false}, {"ProfTenth", false}, {"ProfFourth", false}, {"ProfFortune", false},
      {"ProfSpirit", false}, {"ProfExalt", false}, {"ProfBasis", false}, {"ProfEros", false}, {"ProfNec", false},
      {"AphFortune", true}, {"AphSpirit", true},
  }};
  return table;
}

std::array<bool, TimeLordSettings::ReportCount> TimeLordSettings::DesignReport() {
  std::array<bool, ReportCount> states{};
  for (int i = 0; i < ReportCount; ++i) states[i] = ReportSwitches()[i].Design;
  return states;
}

const TSettingsTable<TimeLordSettings> &TimeLordSettings::Table() {
  using M = TimeLordSettings;
  using T = TSettingsTable<M>;
  static const T table = [] {
    const char *s = Section;
    // A choice among count items.
    const auto choice = [s](T &t, const char *name, int M::*field, int count) {
      // The highest accepted index is count - 1: PgIndex with 9 items takes 0 to 8.
      t.Int(s, name, field, T::RejectOutside, 0, count - 1);
    };
    // Every list would be built from a length of 0 or below.
    const auto length = [s](T &t, const char *name, std::string M::*field) {
      // The member keeps the text as written; the number parsed here serves the check only and is
      // dropped.
      t.CheckedText(s, name, field, [](const std::string &text, std::string &reason) {
        double value = 0;
        return ReadSettingsLength(text, value, reason);
      });
    };
    T t;
    choice(t, "PgIndex", &M::PgIndex, 9);
    // The index is captured by value because the accessor outlives the loop. Its generic parameter
    // lets one accessor serve a const model as well as a changeable one.
    for (int i = 0; i < ReportCount; ++i)
      t.Bool(s, ReportSwitches()[i].Name, [i](auto &m) -> auto & { return m.Report[i]; });
    choice(t, "AscensionType", &M::AscensionType, 2);
    t.Bool(s, "UseEclLat", &M::UseEclLat);
    choice(t, "BoundType", &M::BoundType, BoundTypeCount);
    choice(t, "DecStart", &M::DecStart, 2);
    // The limit comes from the calendar list itself, so it follows when that list grows or
    // shrinks.
    choice(t, "DateType", &M::DateType, CalendarItemCount(PlanetaryCalendarItems));
    choice(t, "Level34Dec", &M::Level34Dec, 2);
    length(t, "QtrYrLength", &M::QtrYrLength);
    length(t, "QtrMajPeriod", &M::QtrMajPeriod);
    choice(t, "QtrDisplayCycle", &M::QtrDisplayCycle, 2);
    choice(t, "129Start", &M::Start129, 2);
    choice(t, "129DateType", &M::DateType129, CalendarItemCount(PlanetaryCalendarItems));
    choice(t, "BalbillusYear", &M::BalbillusYear, CalendarItemCount(BalbillusCalendarItems));
    choice(t, "DayProfType", &M::DayProfType, 2);
    length(t, "ProfYrLength", &M::ProfYrLength);
    choice(t, "ProfSignNames", &M::ProfSignNames, 2);
    choice(t, "DyProfScale", &M::DyProfScale, 2);
    choice(t, "AphesisType", &M::AphesisType, CalendarItemCount(AphesisCalendarItems));
    choice(t, "LooseBondType", &M::LooseBondType, 2);
    choice(t, "FortSpirConj", &M::FortSpirConj, 2);
    choice(t, "SignNames", &M::SignNames, 2);
    length(t, "LunarMonoYear", &M::LunarMonoYear);
    return t;
  }();
  return table;
}

void TimeLordSettings::Load(const TSettingsStore &store, std::vector<std::string> *refused) {
  TimeLordSettings defaults;
  // These two take their fallback from the object being loaded, not from the built-in values: a
  // switch turned off now stays off when the store lacks its name, even if its design state is on.
  defaults.UseEclLat = UseEclLat;
  defaults.Report = Report;
  Table().Load(store, *this, defaults, refused);
}

void TimeLordSettings::Save(TSettingsStore &store) const { Table().Save(store, *this); }

std::array<bool, 12> ChremaHouses::Defaults() {
  return {true, true, false, true, true, false, true, false, true, true, true, false};
}

// Differs from Defaults() in house 2 alone, which is off here, so the two lists cannot stand in
// for each other.
std::array<bool, 12> ChremaHouses::RestoreDefaults() {
  return {true, false, false, true, true, false, true, false, true, true, true, false};
}

// The restored houses 1, 4, 5, 7, 9, 10 and 11 give 2 + 16 + 32 + 128 + 512 + 1024 + 2048 = 3762.
std::uint16_t ChremaHouses::HouseSet() const {
  std::uint16_t set = 0;
  for (int house = 1; house <= 12; ++house)
    if (Houses[house - 1]) set |= static_cast<std::uint16_t>(1u << house);
  return set;
}

const TSettingsTable<ChremaHouses> &ChremaHouses::Table() {
  static const TSettingsTable<ChremaHouses> table = [] {
    TSettingsTable<ChremaHouses> t;
    // Stored names count from 1 and the array from 0: "House1" is Houses[0], "House12" is
    // Houses[11].
    for (int house = 1; house <= 12; ++house)
      t.Bool(Section, "House" + std::to_string(house), [house](auto &m) -> auto & { return m.Houses[house - 1]; });
    return t;
  }();
  return table;
}

// The fallback is a fresh object, so a missing house returns to Defaults() whatever the current
// state, unlike the reporting switches above.
void ChremaHouses::Load(const TSettingsStore &store) { Table().Load(store, *this, ChremaHouses()); }

void ChremaHouses::Save(TSettingsStore &store) const { Table().Save(store, *this); }
