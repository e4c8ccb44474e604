#include "core/TimeLordSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"

namespace {

// A stored text that does not read as a number, or an index outside the items, gives the
// default of that value: one bad entry must not stop the rest from loading.
int ReadChoice(const TSettingsStore &store, const std::string &section, const std::string &name, int deflt,
               int count) {
  int value = deflt;
  try {
    value = store.ReadInteger(section, name, deflt);
  } catch (const EConvertError &) {
    return deflt;
  }
  if (value < 0 || value >= count) return deflt;
  return value;
}

std::string ReadText(const TSettingsStore &store, const std::string &name, const std::string &deflt) {
  return store.ReadString(TimeLordSettings::Section, name, deflt);
}

// Every list would be built from a length of 0 or below: such a stored text leaves the value held.
void ReadLength(const TSettingsStore &store, const std::string &name, const std::string &deflt, std::string &field,
                std::vector<std::string> *refused) {
  const std::string text = ReadText(store, name, deflt);
  double value = 0;
  std::string message;
  if (ReadSettingsLength(text, value, message)) field = text;
  else if (refused) refused->push_back(message);
}

}  // namespace

bool ReadSettingsLength(const std::string &text, double &value, std::string &message) {
  std::string dotted = text;
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  if (!TryStrToFloat(dotted, value) || !std::isfinite(value)) {
    message = "'" + MessageField(text) + "' is not a valid floating point value";
    return false;
  }
  if (value <= 0) {
    message = "'" + MessageField(text) + "' is not a valid length: a length must be more than 0";
    return false;
  }
  return true;
}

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

void TimeLordSettings::Load(const TSettingsStore &store, std::vector<std::string> *refused) {
  const std::string s = Section;
  AscensionType = ReadChoice(store, s, "AscensionType", 0, 2);
  UseEclLat = store.ReadBool(s, "UseEclLat", UseEclLat);
  BoundType = ReadChoice(store, s, "BoundType", 0, 3);
  DecStart = ReadChoice(store, s, "DecStart", 0, 2);
  DateType = ReadChoice(store, s, "DateType", 0, 2);
  Level34Dec = ReadChoice(store, s, "Level34Dec", 0, 2);
  ReadLength(store, "QtrYrLength", "365.25", QtrYrLength, refused);
  ReadLength(store, "QtrMajPeriod", "32.25", QtrMajPeriod, refused);
  QtrDisplayCycle = ReadChoice(store, s, "QtrDisplayCycle", 1, 2);
  Start129 = ReadChoice(store, s, "129Start", 0, 2);
  DateType129 = ReadChoice(store, s, "129DateType", 0, 2);
  BalbillusYear = ReadChoice(store, s, "BalbillusYear", 1, 2);
  DayProfType = ReadChoice(store, s, "DayProfType", 0, 2);
  ReadLength(store, "ProfYrLength", "365.24172", ProfYrLength, refused);
  ProfSignNames = ReadChoice(store, s, "ProfSignNames", 0, 2);
  DyProfScale = ReadChoice(store, s, "DyProfScale", 0, 2);
  AphesisType = ReadChoice(store, s, "AphesisType", 2, 3);
  LooseBondType = ReadChoice(store, s, "LooseBondType", 1, 2);
  FortSpirConj = ReadChoice(store, s, "FortSpirConj", 0, 2);
  SignNames = ReadChoice(store, s, "SignNames", 0, 2);
  ReadLength(store, "LunarMonoYear", "365.2425", LunarMonoYear, refused);
  PgIndex = ReadChoice(store, s, "PgIndex", 0, 9);
  for (int i = 0; i < ReportCount; ++i) Report[i] = store.ReadBool(s, ReportSwitches()[i].Name, Report[i]);
}

void TimeLordSettings::Save(TSettingsStore &store) const {
  TSettingsBatch batch(store);
  const std::string s = Section;
  store.WriteInteger(s, "PgIndex", PgIndex);
  for (int i = 0; i < ReportCount; ++i) store.WriteBool(s, ReportSwitches()[i].Name, Report[i]);
  store.WriteInteger(s, "AscensionType", AscensionType);
  store.WriteBool(s, "UseEclLat", UseEclLat);
  store.WriteInteger(s, "BoundType", BoundType);
  store.WriteInteger(s, "DecStart", DecStart);
  store.WriteInteger(s, "DateType", DateType);
  store.WriteInteger(s, "Level34Dec", Level34Dec);
  store.WriteString(s, "QtrYrLength", QtrYrLength);
  store.WriteString(s, "QtrMajPeriod", QtrMajPeriod);
  store.WriteInteger(s, "QtrDisplayCycle", QtrDisplayCycle);
  store.WriteInteger(s, "129Start", Start129);
  store.WriteInteger(s, "129DateType", DateType129);
  store.WriteInteger(s, "BalbillusYear", BalbillusYear);
  store.WriteInteger(s, "DayProfType", DayProfType);
  store.WriteString(s, "ProfYrLength", ProfYrLength);
  store.WriteInteger(s, "ProfSignNames", ProfSignNames);
  store.WriteInteger(s, "DyProfScale", DyProfScale);
  store.WriteInteger(s, "AphesisType", AphesisType);
  store.WriteInteger(s, "LooseBondType", LooseBondType);
  store.WriteInteger(s, "FortSpirConj", FortSpirConj);
  store.WriteInteger(s, "SignNames", SignNames);
  store.WriteString(s, "LunarMonoYear", LunarMonoYear);
  batch.Commit();
}

std::array<bool, 12> ChremaHouses::Defaults() {
  return {true, true, false, true, true, false, true, false, true, true, true, false};
}

std::array<bool, 12> ChremaHouses::RestoreDefaults() {
  return {true, false, false, true, true, false, true, false, true, true, true, false};
}

std::uint16_t ChremaHouses::HouseSet() const {
  std::uint16_t set = 0;
  for (int house = 1; house <= 12; ++house)
    if (Houses[house - 1]) set |= static_cast<std::uint16_t>(1u << house);
  return set;
}

void ChremaHouses::Load(const TSettingsStore &store) {
  const std::array<bool, 12> defaults = Defaults();
  for (int house = 1; house <= 12; ++house)
    Houses[house - 1] = store.ReadBool(Section, "House" + std::to_string(house), defaults[house - 1]);
}

void ChremaHouses::Save(TSettingsStore &store) const {
  TSettingsBatch batch(store);
  for (int house = 1; house <= 12; ++house)
    store.WriteBool(Section, "House" + std::to_string(house), Houses[house - 1]);
  batch.Commit();
}
