/*
 * Loads and saves the program options through one table that ties each stored name to a member.
 * Load lets the table fill the members, then, if the caller wants notes, reads the stored texts
 * again to report those that name no item of their list. Both forms of Save go through the same
 * table, so an option added there is loaded and saved alike.
 */
#include "core/ProgramOptions.h"

#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

#ifndef HORION_EPHE_DIR
// Used only when the build defines no folder of its own.
#define HORION_EPHE_DIR "/usr/share/libswe/ephe"
#endif

// The settings store an item's position, so reordering any of these lists would change the meaning
// of settings already saved.
const char *const ProgramOptions::DateStyleItems[] = {"European", "American", "Scientific"};
const char *const ProgramOptions::TrigonTypeItems[] = {"Dorotheus", "Ptolemy"};
const char *const ProgramOptions::ExaltNNItems[] = {"In Gemini", "None"};
const char *const ProgramOptions::NodeTypeItems[] = {"True Node", "Mean Node"};
const char *const ProgramOptions::CoordItems[] = {"Geocentric", "Topocentric"};
const char *const ProgramOptions::SatCombItems[] = {"Greek formula for the lot of the father",
                                                    "Arabic formula for the lot of the father"};

std::string ProgramOptions::DefaultEphPath() { return HORION_EPHE_DIR; }

bool ProgramOptions::DateStyleOfItem(int item, TDateStyle &style) {
  // Translates by position in the list, so the enumerators' own numeric values do not matter here.
  static const TDateStyle styles[DateStyleCount] = {dsEuropean, dsAmerican, dsScientific};
  if (item < 0 || item >= DateStyleCount) return false;
  style = styles[item];
  return true;
}

bool ProgramOptions::DateStyleOfName(const std::string &name, TDateStyle &style) {
  for (int item = 0; item < DateStyleCount; ++item)
    if (SameText(Trim(name), DateStyleItems[item])) return DateStyleOfItem(item, style);
  return false;
}

const TSettingsTable<ProgramOptions> &ProgramOptions::Table() {
  using T = TSettingsTable<ProgramOptions>;
  // Built once, on the first call, and shared afterwards. Only the date order is given limits; the
  // other integers are kept even when they lie outside their lists.
  static const T table = T()
                             .Int(Section, DateStyleName, &ProgramOptions::DateStyle, T::RejectOutside, 0,
                                  DateStyleCount - 1)
                             .Int(Section, TrigonTypeName, &ProgramOptions::TrigonType)
                             .Int(Section, BoundTypeName, &ProgramOptions::BoundType)
                             .Int(Section, ZodiacName, &ProgramOptions::Zodiac)
                             .Int(Section, HouseSysName, &ProgramOptions::HouseSys)
                             .Int(Section, NodeTypeName, &ProgramOptions::NodeType)
                             .Int(Section, ExaltNNName, &ProgramOptions::ExaltNN)
                             .Int(Section, CoordName, &ProgramOptions::Coord)
                             .Text(Section, EphPathName, &ProgramOptions::EphPath)
                             .Bool(Section, HideSENotifyName, &ProgramOptions::HideSENotify)
                             .Bool(Section, UseHalbrechtName, &ProgramOptions::UseHalbrecht)
                             .Int(Section, SatCombName, &ProgramOptions::SatComb)
                             .Bool(Section, UseOcxName, &ProgramOptions::UseOcx);
  return table;
}

void ProgramOptions::Load(const TSettingsStore &store, std::vector<std::string> *notes) {
  // The defaults come from a fresh ProgramOptions, not from what this instance held before.
  Table().Load(store, *this, ProgramOptions());
  std::string stored;
  int item = 0;
  // A missing value gets no note. A stored "3" or "abc" does, and DateStyle has by then fallen
  // back to 1, so the note ends in "1 (American)" and the lookup stays inside the list.
  if (notes && store.TryReadString(Section, DateStyleName, stored) &&
      !(TryStrToInt(stored, item) && item >= 0 && item < DateStyleCount))
    notes->push_back(store.SettingName(Section, DateStyleName) + " holds \"" + MessageField(stored) + "\", which is no date order; it was reset to " +
                     IntToStr(DateStyle) + " (" + DateStyleItems[DateStyle] + ").");
  // What follows only writes notes and changes no option.
  if (!notes) return;
  // The other lists keep a stored item outside them (the options window then shows none), and
  // the charts are cast with the item their readers take in its place: the user is told which.
  struct TList {
    const char *Name;
    int Count;
    // The index the charts really use, already brought inside the list so that it can look up
    // Item.
    int Used;
    const char *Item;
  };
  const int bound = ValidBoundType(), zodiac = ValidZodiac(), house = ValidHouseSys(), coord = ValidCoord();
  // The fallbacks differ: a stored 7 counts as 1 (None) for ExaltNN, where anything but 0 does,
  // but as 0 (True Node) for NodeType, where only 1 selects the mean node.
  const int exalt = ExaltNN == 0 ? 0 : 1, node = NodeType == 1 ? 1 : 0;
  const int trigon = TrigonType == 1 ? 1 : 0, father = SatComb == 1 ? 1 : 0;
  const TList lists[] = {
      {TrigonTypeName, TrigonTypeCount, trigon, TrigonTypeItems[trigon]},
      {BoundTypeName, BoundTypeCount, bound, BoundTypeItems[bound]},
      {ZodiacName, ZodiacCount, zodiac, Zodiacs[zodiac].Item},
      {HouseSysName, HouseSysCount, house, HouseSystems[house].Item},
      {NodeTypeName, NodeTypeCount, node, NodeTypeItems[node]},
      {ExaltNNName, ExaltNNCount, exalt, ExaltNNItems[exalt]},
      {CoordName, CoordCount, coord, CoordItems[coord]},
      {SatCombName, SatCombCount, father, SatCombItems[father]},
  };
  for (const TList &list : lists) {
    if (!store.TryReadString(Section, list.Name, stored)) continue;
    // Text that is no number fails here too; the table has then loaded the default, and Used was
    // worked out from that.
    if (TryStrToInt(Trim(stored), item) && item >= 0 && item < list.Count) continue;
    notes->push_back(store.SettingName(Section, list.Name) + " holds \"" + MessageField(stored) +
                     "\", which is no item of its list; the charts are cast with " + IntToStr(list.Used) + " (" +
                     list.Item + ").");
  }
}

void ProgramOptions::Save(TSettingsStore &store) const { Table().Save(store, *this); }

// If only the zodiac changed since `loaded` was taken, only fZodiac is written.
void ProgramOptions::Save(TSettingsStore &store, const ProgramOptions &loaded) const {
  Table().Save(store, *this, loaded);
}
