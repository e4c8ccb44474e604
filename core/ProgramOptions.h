#pragma once
// The program options: date order, dignity systems, zodiac, house division, node,
// coordinates, ephemeris folder and three switches. The options window edits one instance;
// every other part reads it. Kept in the settings store's section "Options".
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "core/DignityTables.h"
#include "core/PXDateTime.h"

class TSettingsStore;
template <class Model>
class TSettingsTable;

// One house division of the "House Division:" list: the library's letter for it and the item
// text, which the settings summary shows too.
struct THouseSystem {
  char Letter;
  const char *Item;
};

// One zodiac of the "Zodiac:" list: the item text, the settings summary's text for it (written
// its own way), and the library's sidereal mode number, or TZodiac::Tropical.
struct TZodiac {
  static constexpr int Tropical = -1;
  const char *Item;
  const char *Summary;
  int SiderealMode;
};

struct ProgramOptions {
  static constexpr const char *Section = "Options";

  // Stored value names.
  static constexpr const char *DateStyleName = "DateStyle";
  static constexpr const char *TrigonTypeName = "TrigonType";
  static constexpr const char *BoundTypeName = "BoundType";
  static constexpr const char *ZodiacName = "fZodiac";
  static constexpr const char *HouseSysName = "fHsys";
  static constexpr const char *NodeTypeName = "fNodeType";
  static constexpr const char *ExaltNNName = "fExaltNN";
  static constexpr const char *CoordName = "fCoord";
  static constexpr const char *EphPathName = "fSwEph";
  static constexpr const char *HideSENotifyName = "fHideSENotify";
  static constexpr const char *UseOcxName = "fUseOcx";
  static constexpr const char *UseHalbrechtName = "fUseHalbrecht";
  static constexpr const char *SatCombName = "fSatComb";

  // The items of each list, in index order.
  static constexpr int DateStyleCount = 3;
  static const char *const DateStyleItems[DateStyleCount];  // "European", "American", "Scientific"
  static constexpr int TrigonTypeCount = 2;
  static const char *const TrigonTypeItems[TrigonTypeCount];
  static constexpr int BoundTypeCount = ::BoundTypeCount;
  static constexpr std::array<const char *, BoundTypeCount> BoundTypeItemTexts = [] {
    std::array<const char *, BoundTypeCount> items{};
    for (int i = 0; i < BoundTypeCount; ++i) items[i] = BoundSystems[i].OptionsItem;
    return items;
  }();
  static constexpr const char *const *BoundTypeItems = BoundTypeItemTexts.data();
  static constexpr int ExaltNNCount = 2;
  static const char *const ExaltNNItems[ExaltNNCount];
  // A zodiac or a house division is one row here; the lists, the summary and the ephemeris
  // driver all read these rows.
  static constexpr TZodiac Zodiacs[] = {
      {"Tropical", "None", TZodiac::Tropical},
      {"Fagan Bradley", "Fagan-Bradley", 0},
      {"Lahiri", "Lahiri", 1},
      {"Deluce", "Deluce", 2},
      {"Raman", "Raman", 3},
      {"Ushashashi", "Ushashashi", 4},
      {"Krishnamurti", "Krishnamurti", 5},
      {"Djwhal Khul", "Djwhal Khul", 6},
      {"Yukteshwar", "Yukteshwar", 7},
      {"Jn Bhasin", "Jn Bhasin", 8},
      {"Babylon Kugler1", "Babylon-Kugler 1", 9},
      {"Babylon Kugler2", "Babylon-Kugler 2", 10},
      {"Babylon Kugler3", "Babylon-Kugler 3", 11},
      {"Babylon Huber", "Babylon-Huber", 12},
      {"Babylon Etpsc", "Babylon-ETPSC", 13},
      {"Aldebaran 15Tau", "Aldebaran 15 Tau", 14},
      {"Hipparchos", "Hipparchos", 15},
      {"Sassanian", "Sassanian", 16},
      {"Galcent 0sag", "Galcent Osag", 17},
      {"J2000", "J2000", 18},
      {"J1900", "J1900", 19},
      {"B1950", "B1950", 20}};
  static constexpr int ZodiacCount = static_cast<int>(std::size(Zodiacs));
  // The readers check the rows against what they take: the ephemeris driver against the library's
  // modes (core/SwissEph.cpp), the circumambulation against its own (timelords/TimeLordLists.cpp).
  static constexpr bool ZodiacModesAre(int least, int beyond) {
    for (const TZodiac &z : Zodiacs)
      if (z.SiderealMode != TZodiac::Tropical && (z.SiderealMode < least || z.SiderealMode >= beyond)) return false;
    return true;
  }
  static constexpr THouseSystem HouseSystems[] = {
      {'P', "Placidus"},       {'K', "Koch"},
      {'O', "Porphry"},        {'R', "Regiomontanus"},
      {'C', "Campanus"},       {'E', "Equal"},
      {'V', "Vehlow (equal)"}, {'X', "Axial Rotation"},
      {'H', "Azimuth"},        {'T', "Polich/Page (topocentric)"},
      {'B', "Alcabitus"},      {'M', "Morinus"}};
  static constexpr int HouseSysCount = static_cast<int>(std::size(HouseSystems));
  // Whether the first zodiac alone is the tropical one, no two name one sidereal mode, and no two
  // house divisions one letter: a stored item names one zodiac and one division.
  static constexpr bool RowsAreDistinct() {
    if (Zodiacs[0].SiderealMode != TZodiac::Tropical) return false;
    for (int i = 1; i < ZodiacCount; ++i) {
      if (Zodiacs[i].SiderealMode == TZodiac::Tropical) return false;
      for (int j = 1; j < i; ++j)
        if (Zodiacs[i].SiderealMode == Zodiacs[j].SiderealMode) return false;
    }
    for (int i = 0; i < HouseSysCount; ++i)
      for (int j = 0; j < i; ++j)
        if (HouseSystems[i].Letter == HouseSystems[j].Letter) return false;
    return true;
  }
  static constexpr int NodeTypeCount = 2;
  static const char *const NodeTypeItems[NodeTypeCount];
  static constexpr int CoordCount = 2;
  static const char *const CoordItems[CoordCount];
  static constexpr int SatCombCount = 2;
  static const char *const SatCombItems[SatCombCount];

  // The ephemeris folder hands the library at most this many characters.
  static constexpr int MaxEphPathLength = 83;

  // Item indexes as stored. A stored index outside its list is kept as it is (the list then
  // shows no selection); readers that need a valid item use the Valid* helpers below.
  int DateStyle = 1;   // American
  int TrigonType = 0;  // Dorotheus
  int BoundType = 0;   // Egyptians
  int ExaltNN = 0;     // In Gemini
  int Zodiac = 0;      // Tropical
  int HouseSys = 0;    // Placidus
  int NodeType = 0;    // True Node
  int Coord = 0;       // Geocentric
  std::string EphPath = DefaultEphPath();
  bool HideSENotify = true;
  bool UseHalbrecht = true;
  int SatComb = 0;  // Greek formula for the lot of the father
  bool UseOcx = false;

  // The folder where the system's ephemeris files are installed.
  static std::string DefaultEphPath();

  // The zodiac and house-system indexes, or their defaults when the stored index lies outside
  // its list, so that a damaged setting neither reads past a table nor turns the zodiac sidereal.
  int ValidZodiac() const { return Zodiac >= 0 && Zodiac < ZodiacCount ? Zodiac : 0; }
  int ValidHouseSys() const { return HouseSys >= 0 && HouseSys < HouseSysCount ? HouseSys : 0; }
  TBoundType ValidBoundType() const { return BoundTypeOf(BoundType); }
  // The date order item, the default for one outside the list (set in the model by hand).
  int ValidDateStyle() const { return DateStyle >= 0 && DateStyle < DateStyleCount ? DateStyle : ProgramOptions().DateStyle; }
  bool IsSidereal() const { return SiderealModeOf(Zodiac) != TZodiac::Tropical; }
  // The library's sidereal mode of zodiac item i, or TZodiac::Tropical (also for an item outside
  // the list).
  static int SiderealModeOf(int item) {
    return Zodiacs[item >= 0 && item < ZodiacCount ? item : 0].SiderealMode;
  }
  // The library's letter of house division item i; Placidus for an item outside the list.
  static char HouseSystemLetterOf(int item) {
    return HouseSystems[item >= 0 && item < HouseSysCount ? item : 0].Letter;
  }
  // Likewise the coordinates, which would otherwise keep the flags of the chart before.
  int ValidCoord() const { return Coord == 1 ? 1 : 0; }

  // Whether a chart computed under these options comes out as under o: the same zodiac, houses,
  // dignity systems, node, coordinates, ephemeris files, lot rules and date order.
  bool ComputesAs(const ProgramOptions &o) const {
    return ValidDateStyle() == o.ValidDateStyle() && TrigonType == o.TrigonType && BoundType == o.BoundType &&
           ExaltNN == o.ExaltNN && ValidZodiac() == o.ValidZodiac() && ValidHouseSys() == o.ValidHouseSys() &&
           NodeType == o.NodeType && ValidCoord() == o.ValidCoord() && EphPath == o.EphPath &&
           UseHalbrecht == o.UseHalbrecht && SatComb == o.SatComb;
  }

  // The date order of a "Date Output:" item (0 European, 1 American, 2 Scientific); false for
  // any other item, which changes nothing.
  static bool DateStyleOfItem(int item, TDateStyle &style);
  // The date order named by a chart's stored style ("European", "American", "Scientific").
  static bool DateStyleOfName(const std::string &name, TDateStyle &style);

  // The thirteen stored values, in the order the options window saves them.
  static const TSettingsTable<ProgramOptions> &Table();
  // Reads the thirteen values; a missing value or one that is not a whole number gives its default.
  // A stored date order outside the list is read as the default too, since the chart files and
  // the chart entry read dates by it; `notes`, where given, then gets a line naming the setting
  // and the file.
  void Load(const TSettingsStore &store, std::vector<std::string> *notes = nullptr);
  void Save(TSettingsStore &store) const;
  // Only the values that differ from `loaded`, the options as they were last loaded.
  void Save(TSettingsStore &store, const ProgramOptions &loaded) const;
};
static_assert(ProgramOptions::RowsAreDistinct(), "a zodiac or house division row repeats another's mode or letter");
