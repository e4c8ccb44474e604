/*
 * Checks how the program options travel to and from a settings store, and what becomes of stored
 * values that make no sense. Load fills every field checked here, from the store or from its
 * default, and Save writes them under fixed names. A number outside its list stays in the field as
 * stored; the Valid functions turn it into a usable index, and Load can report it in a list of
 * notes. The date order helpers at the end need no store.
 */
#include <gtest/gtest.h>

#include "core/ProgramOptions.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

namespace {

// The order of the members matters: the store takes its path from env, so env must be built first,
// and it is destroyed last.
struct OptionsStore {
  TTestEnv env;
  TSettingsStore store{env.IniFile().toStdString()};
};

}  // namespace

TEST(ProgramOptions, EmptyStoreGivesTheDefaults) {
  OptionsStore s;
  ProgramOptions o;
  // These three start away from their defaults, so the test fails if Load merely skips items the
  // store lacks.
  o.DateStyle = 2;
  o.HideSENotify = false;
  o.EphPath = "elsewhere";
  o.Load(s.store);
  EXPECT_EQ(o.DateStyle, 1);  // American
  EXPECT_EQ(o.TrigonType, 0);
  EXPECT_EQ(o.BoundType, 0);
  EXPECT_EQ(o.ExaltNN, 0);
  EXPECT_EQ(o.Zodiac, 0);
  EXPECT_EQ(o.HouseSys, 0);
  EXPECT_EQ(o.NodeType, 0);
  EXPECT_EQ(o.Coord, 0);
  EXPECT_EQ(o.EphPath, "/usr/share/libswe/ephe");
  EXPECT_TRUE(o.HideSENotify);
  EXPECT_TRUE(o.UseHalbrecht);
  EXPECT_EQ(o.SatComb, 0);
  EXPECT_FALSE(o.UseOcx);
  EXPECT_STREQ(ProgramOptions::Zodiacs[1].Item, "Fagan Bradley");
  EXPECT_STREQ(ProgramOptions::HouseSystems[9].Item, "Polich/Page (topocentric)");
}

TEST(ProgramOptions, SavesUnderTheStoredNamesAndReadsThemBack) {
  OptionsStore s;
  ProgramOptions o;
  // Each value set here differs from its default, so an item that Save or Load forgot cannot pass
  // by chance.
  o.DateStyle = 0;
  o.TrigonType = 1;
  o.BoundType = 2;
  o.ExaltNN = 1;
  o.Zodiac = 21;
  o.HouseSys = 11;
  o.NodeType = 1;
  o.Coord = 1;
  o.EphPath = "/opt/ephe";
  o.HideSENotify = false;
  o.UseHalbrecht = false;
  o.SatComb = 1;
  o.UseOcx = true;
  o.Save(s.store);

  const std::pair<const char *, const char *> stored[] = {
      {"DateStyle", "0"}, {"TrigonType", "1"}, {"BoundType", "2"},     {"fExaltNN", "1"},
      {"fZodiac", "21"},  {"fHsys", "11"},     {"fNodeType", "1"},      {"fCoord", "1"},
      {"fSwEph", "/opt/ephe"}, {"fHideSENotify", "0"}, {"fUseHalbrecht", "0"}, {"fSatComb", "1"},
      {"fUseOcx", "1"}};
  // The section is asked for as "options" here and written as "Options" in other tests; both
  // spellings must reach the same items. The fallback "?" shows up a name that was never stored.
  for (const auto &[name, text] : stored) EXPECT_EQ(s.store.ReadString("options", name, "?"), text) << name;

  ProgramOptions back;
  back.Load(s.store);
  EXPECT_EQ(back.DateStyle, 0);
  EXPECT_EQ(back.BoundType, 2);
  EXPECT_EQ(back.Zodiac, 21);
  EXPECT_EQ(back.HouseSys, 11);
  EXPECT_EQ(back.EphPath, "/opt/ephe");
  EXPECT_FALSE(back.HideSENotify);
  EXPECT_TRUE(back.UseOcx);
}

TEST(ProgramOptions, DamagedValuesFallBackToDefaultsAndIndexesStayInTheirLists) {
  OptionsStore s;
  // Text that is no number gives the default, while a number outside the list, such as zodiac 25,
  // is kept and dealt with only when it is used.
  s.store.WriteString("Options", "fHsys", "three");
  s.store.WriteString("Options", "fHideSENotify", "yes");
  s.store.WriteString("Options", "fZodiac", "25");
  s.store.WriteString("Options", "BoundType", "-1");
  ProgramOptions o;
  o.Load(s.store);
  EXPECT_EQ(o.HouseSys, 0);
  EXPECT_TRUE(o.HideSENotify);
  // Kept as stored (the list then shows no selection), but never used as an index.
  EXPECT_EQ(o.Zodiac, 25);
  EXPECT_EQ(o.ValidZodiac(), 0);
  // 25 is not 0, yet the zodiac counts as tropical, since the valid index is what decides.
  EXPECT_FALSE(o.IsSidereal());
  // The count is one past the last index, the smallest value that is too large.
  o.HouseSys = ProgramOptions::HouseSysCount;
  EXPECT_EQ(o.ValidHouseSys(), 0);
  o.HouseSys = -3;
  EXPECT_EQ(o.ValidHouseSys(), 0);
  o.Zodiac = 21;
  EXPECT_EQ(o.ValidZodiac(), 21);
}

// A stored item outside its list left the settings summary blank, with no word, while the charts
// were cast with another item: each is named in a note with the item the charts are cast with.
TEST(ProgramOptions, AnItemOutsideItsListIsNamedWithTheItemUsed) {
  OptionsStore s;
  const std::pair<const char *, const char *> stored[] = {
      {"fZodiac", "30"},    {"fHsys", "three"}, {"BoundType", "-1"}, {"fExaltNN", "7"}, {"fNodeType", "2"},
      {"TrigonType", "9"},  {"fCoord", "5"},    {"fSatComb", "2"},   {"DateStyle", "1"}};
  for (const auto &[name, text] : stored) s.store.WriteString("Options", name, text);
  ProgramOptions o;
  std::vector<std::string> notes;
  o.Load(s.store, &notes);
  // Builds the expected sentence, with the setting's full name taken from the store because it
  // depends on the store.
  const auto note = [&](const char *name, const char *text, const char *used) {
    return s.store.SettingName("Options", name) + " holds \"" + text + "\", which is no item of its list; the charts " +
           "are cast with " + used + ".";
  };
  // The comparison includes the order, which is that of Load and not that of the writes above.
  // DateStyle holds a valid 1 and so has no note. The item used is not always 0: an fExaltNN of 7
  // counts as 1 (None).
  EXPECT_EQ(notes, (std::vector<std::string>{note("TrigonType", "9", "0 (Dorotheus)"),
                                             note("BoundType", "-1", "0 (Egyptians)"),
                                             note("fZodiac", "30", "0 (Tropical)"),
                                             note("fHsys", "three", "0 (Placidus)"),
                                             note("fNodeType", "2", "0 (True Node)"),
                                             note("fExaltNN", "7", "1 (None)"),
                                             note("fCoord", "5", "0 (Geocentric)"),
                                             note("fSatComb", "2", "0 (Greek formula for the lot of the father)")}));
  // What the charts are cast with is what the notes say.
  EXPECT_EQ(o.ValidZodiac(), 0);
  EXPECT_EQ(o.ValidHouseSys(), 0);
  EXPECT_EQ(o.ValidBoundType(), btEgyptian);
  // These two fields keep the stored number, and one value decides: 7 is not 0, so it means None,
  // and 2 is not 1, so it means the true node.
  EXPECT_NE(o.ExaltNN, 0);
  EXPECT_NE(o.NodeType, 1);
  EXPECT_EQ(o.ValidCoord(), 0);
  notes.clear();
  // Saving a fresh set of defaults replaces every damaged item, so the second Load has nothing to
  // report.
  ProgramOptions().Save(s.store);
  o.Load(s.store, &notes);
  EXPECT_TRUE(notes.empty());
}

// Both lookups return false for an unknown item or name and leave style as it was, so a caller can
// set its fallback beforehand. Style starts as Scientific so that item 0 has to change it.
TEST(ProgramOptions, DateOrdersOfItemsAndStoredNames) {
  TDateStyle style = dsScientific;
  EXPECT_TRUE(ProgramOptions::DateStyleOfItem(0, style));
  EXPECT_EQ(style, dsEuropean);
  EXPECT_TRUE(ProgramOptions::DateStyleOfItem(1, style));
  EXPECT_EQ(style, dsAmerican);
  EXPECT_FALSE(ProgramOptions::DateStyleOfItem(3, style));
  EXPECT_EQ(style, dsAmerican);
  EXPECT_TRUE(ProgramOptions::DateStyleOfName("Scientific", style));
  EXPECT_EQ(style, dsScientific);
  EXPECT_FALSE(ProgramOptions::DateStyleOfName("", style));
  EXPECT_FALSE(ProgramOptions::DateStyleOfName("Julian", style));
  EXPECT_EQ(style, dsScientific);
}
