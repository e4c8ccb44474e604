#pragma once
// The settings of the time-lord systems (section "Settings") and the chrematistic houses
// (section "Chrema"), with their stored names and defaults. The settings windows own one
// each and keep it equal to their controls; the list builders and the main window's
// summary read it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TSettingsStore;
template <class Model>
class TSettingsTable;

struct TimeLordSettings {
  static constexpr const char *Section = "Settings";

  int AscensionType = 0;   // 0 order of the bounds (Dorotheus), 1 order of the rays (Ptolemy)
  bool UseEclLat = false;
  int BoundType = 0;       // 0 Egyptian, 1 Ptolemy, 2 Valens
  int DecStart = 0;        // 0 by chrematistikos (Valens), 1 by sect
  int DateType = 0;        // a TCalendar (core/YearCalendars.h), as are DateType129 and BalbillusYear
  int Level34Dec = 0;      // 0 Valens, 1 Hephastio
  std::string QtrYrLength = "365.25";
  std::string QtrMajPeriod = "32.25";
  int QtrDisplayCycle = 1;
  int Start129 = 0;        // stored as "129Start"
  int DateType129 = 0;     // stored as "129DateType"
  int BalbillusYear = 1;
  int DayProfType = 0;     // 0 Valens, 1 lunar
  std::string ProfYrLength = "365.24172";
  int ProfSignNames = 0;
  int DyProfScale = 0;     // 0 30 per month, 1 365 per year
  int AphesisType = 2;     // 0 Modern, 1 Egyptian, 2 Valens
  int LooseBondType = 1;   // 0 never, 1 always
  int FortSpirConj = 0;
  int SignNames = 0;
  std::string LunarMonoYear = "365.2425";
  int PgIndex = 0;         // the tab the window opens on, 0 to 8

  // The switches of the reporting tab: stored and read back, read by nobody else.
  static constexpr int ReportCount = 49;
  struct ReportSwitch {
    const char *Name;
    bool Design;  // state at design time
  };
  static const std::array<ReportSwitch, ReportCount> &ReportSwitches();
  std::array<bool, ReportCount> Report = DesignReport();
  static std::array<bool, ReportCount> DesignReport();

  // PgIndex, the reporting switches and every value of the systems, in the order they are saved.
  // A number outside its items gives its default.
  static const TSettingsTable<TimeLordSettings> &Table();
  // Reads every value; switches missing from the store keep their current state. A stored
  // length that is no number above 0 keeps the value held before, and its message is added to
  // `refused` when given.
  void Load(const TSettingsStore &store, std::vector<std::string> *refused = nullptr);
  void Save(TSettingsStore &store) const;
};

// A length of the settings (days or years, "." the decimal separator): true with its value when
// the text is a finite number above 0, else false with the message that refuses it, the
// platform's conversion message for a text that is no number ("2,5" too: the key filter lets ","
// through, the conversion does not).
bool ReadSettingsLength(const std::string &text, double &value, std::string &message);

struct ChremaHouses {
  static constexpr const char *Section = "Chrema";
  // Houses 1 to 12 at indexes 0 to 11.
  std::array<bool, 12> Houses = Defaults();

  static std::array<bool, 12> Defaults();          // missing values: 1, 2, 4, 5, 7, 9, 10, 11
  static std::array<bool, 12> RestoreDefaults();   // the button: 1, 4, 5, 7, 9, 10, 11

  // Bit n stands for house n; bit 0 and bits 13 to 15 stay clear.
  std::uint16_t HouseSet() const;

  static const TSettingsTable<ChremaHouses> &Table();
  void Load(const TSettingsStore &store);
  void Save(TSettingsStore &store) const;
};
