/*
 * Checks how the chart design settings become texts in a settings store and return from them. Save
 * and Load run against a store on its own ini file. The tests compare fields of the settings
 * object and also read or write raw texts by section and key, so a wrong key name shows even where
 * Save and Load agree with each other. Values that are absent, unreadable or out of range are
 * written straight into the store, since Load is where they are put right.
 */
#include <gtest/gtest.h>

#include "core/ChartDesignSettings.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

namespace {

// The order of the two members matters: the store is opened on the path that env gives, and
// members are initialised in the order they are declared. On the way out the store is destroyed
// first, while env still exists.
struct DesignStore {
  TTestEnv env;
  TSettingsStore store{env.IniFile().toStdString()};
};

}  // namespace

TEST(ChartDesignSettings, ColourTextsUseStandardNamesOrBlueGreenRedHex) {
  struct Case { TColor color; const char *text; };
  // Blue is the high byte and red the low one, so 0xF0CAA6 is blue F0, green CA, red A6. A colour
  // with a standard name must be written by that name, and the others as "$" with eight hex
  // digits.
  const Case cases[] = {{0x008080, "clOlive"},   {0x000000, "clBlack"},     {0xFFFFFF, "clWhite"},
                        {0xF0CAA6, "clSkyBlue"}, {0xA4A0A0, "clMedGray"},   {0x00FF8000, "$00FF8000"},
                        {0x000080FF, "$000080FF"}, {0x00123456, "$00123456"}};
  for (const Case &c : cases) {
    EXPECT_EQ(ColorToSettingsText(c.color), c.text);
    // None of the cases is 1, so a conversion that reports success without writing its result is
    // caught.
    TColor back = 1;
    ASSERT_TRUE(SettingsTextToColor(c.text, back)) << c.text;
    EXPECT_EQ(back, c.color) << c.text;
  }
  TColor c = 0;
  // Names are matched without regard to case.
  EXPECT_TRUE(SettingsTextToColor("CLRED", c));
  EXPECT_EQ(c, 0x0000FFu);
  EXPECT_TRUE(SettingsTextToColor("$ff", c));  // the short hex form of the class library
  EXPECT_EQ(c, 0xFFu);
  // Refused are a "$" without digits, a name without its "cl", a digit that is not hex, ten digits
  // where a colour has at most eight, and the C prefix. The 7 set before each call must survive: a
  // failed conversion leaves the caller's colour alone.
  for (const char *bad : {"", "$", "red", "$00GG0000", "$0123456789", "0x00FF00"}) {
    c = 7;
    EXPECT_FALSE(SettingsTextToColor(bad, c)) << bad;
    EXPECT_EQ(c, 7u) << bad;
  }
}

TEST(ChartDesignSettings, FreshStoreGivesTheDesignerDefaults) {
  DesignStore s;
  ChartDesignSettings d;
  // The second argument chooses between two sets of default sizes: 20, 18, 18 for true and 16, 14,
  // 14 for false.
  d.Load(s.store, true);
  EXPECT_EQ(d.FontSize, 20);
  EXPECT_EQ(d.AsMcFontSize, 18);
  EXPECT_EQ(d.GlyphFontSize, 18);
  ChartDesignSettings other;
  other.Load(s.store, false);
  EXPECT_EQ(other.FontSize, 16);
  EXPECT_EQ(other.AsMcFontSize, 14);
  EXPECT_EQ(other.GlyphFontSize, 14);

  EXPECT_FALSE(d.EuroCapricorn);
  EXPECT_EQ(d.GlyphSep, "3.5");
  EXPECT_EQ(d.GlyphSepInner, "5.5");
  EXPECT_EQ(d.GlyphSepOuter, "3.5");
  EXPECT_TRUE(d.BiWhStyle);
  EXPECT_TRUE(d.UnWhStyle);
  EXPECT_FALSE(d.PrintBoundOnly);
  EXPECT_EQ(d.AngleWidth, 1);
  EXPECT_TRUE(d.DrawLines);
  for (int p = 0; p < vpCount; ++p) {
    // The order of the enumeration carries the default: points up to and including vpNn are shown,
    // those after it are hidden, in both arrays. A point inserted before vpNn would be shown by
    // default.
    EXPECT_EQ(d.Visible[p], p <= vpNn) << ChartDesignSettings::VisibleStems[p];
    EXPECT_EQ(d.Visible2[p], p <= vpNn) << ChartDesignSettings::VisibleStems[p];
  }
  EXPECT_EQ(d.Colors[dcSun], StdColor::clOlive);
  EXPECT_EQ(d.Colors[dcSagittarius], StdColor::clFuchsia);
  EXPECT_EQ(d.Colors[dcPallas], 0x00FF8000u);
  EXPECT_EQ(d.Colors[dcPoseidon], 0x00404000u);
  EXPECT_EQ(d.Colors[dcJupiterLim], StdColor::clFuchsia);
  EXPECT_EQ(d.Colors[dcSaturnLim], StdColor::clBlack);
}

TEST(ChartDesignSettings, SavedValuesCarryTheirStoredNames) {
  DesignStore s;
  ChartDesignSettings d;
  d.Colors[dcVesta] = 0x00808040;
  d.Colors[dcMars] = 0x00010203;
  d.Visible2[vpTranspluto] = true;
  d.Visible[vpAsc] = false;
  d.EuroCapricorn = true;
  d.GlyphSepOuter = "4.50";
  d.Save(s.store);

  // A point has two keys, one for each array, the second with a 2 at its end (viTranspluto,
  // viTranspluto2).
  EXPECT_EQ(s.store.ReadSection("Colors").size(), 50u);
  EXPECT_EQ(s.store.ReadSection("Visible").size(), 62u);
  // The Sun's colour was not touched and nothing was loaded, so the defaults come from
  // construction, and Save writes unchanged values too.
  EXPECT_EQ(s.store.ReadString("Colors", "clSun", ""), "clOlive");
  EXPECT_EQ(s.store.ReadString("Colors", "clVesta", ""), "$00808040");
  EXPECT_EQ(s.store.ReadString("Colors", "clMars", ""), "$00010203");
  EXPECT_EQ(s.store.ReadString("Colors", "clSunLim", ""), "clOlive");
  EXPECT_EQ(s.store.ReadString("Visible", "viTranspluto2", ""), "1");
  EXPECT_EQ(s.store.ReadString("Visible", "viTranspluto", ""), "0");
  EXPECT_EQ(s.store.ReadString("Visible", "viAsc", ""), "0");
  EXPECT_EQ(s.store.ReadString("Options", "EuroCapricorn", ""), "1");
  EXPECT_EQ(s.store.ReadString("Options", "GlyphSepOuter", ""), "4.50");

  ChartDesignSettings back;
  back.Load(s.store);
  EXPECT_EQ(back.Colors[dcMars], 0x00010203u);
  EXPECT_TRUE(back.Visible2[vpTranspluto]);
  EXPECT_FALSE(back.Visible[vpAsc]);
  EXPECT_TRUE(back.EuroCapricorn);
  EXPECT_EQ(back.GlyphSepOuter, "4.50");  // the text as stored, not the number
}

TEST(ChartDesignSettings, OutOfRangeAndUnreadableValues) {
  DesignStore s;
  // Numbers beyond a limit go to the nearest one: 50 becomes 40, 3 becomes 10 and 7 becomes 3. A
  // text that is no number, such as "big", gives the default instead, here 18 because Load is
  // called with true.
  s.store.WriteString("Options", "FontSize", "50");
  s.store.WriteString("Options", "GlyphFontSize", "3");
  s.store.WriteString("Options", "AngleWidth", "7");
  s.store.WriteString("Options", "AsMcFontSize", "big");
  s.store.WriteString("Options", "UnWhStyle", "2");  // any whole number but 0 is on
  s.store.WriteString("Options", "BiWhStyle", "x");
  s.store.WriteString("Colors", "clMoon", "greyish");
  ChartDesignSettings d;
  d.Load(s.store, true);
  EXPECT_EQ(d.FontSize, 40);
  EXPECT_EQ(d.GlyphFontSize, 10);
  EXPECT_EQ(d.AngleWidth, 3);
  EXPECT_EQ(d.AsMcFontSize, 18);
  EXPECT_TRUE(d.UnWhStyle);
  EXPECT_TRUE(d.BiWhStyle);
  EXPECT_EQ(d.Colors[dcMoon], StdColor::clGray);

  // Missing "AngleWidth" and "DrawLines" give the designer's own states, not an unsaved change
  // that Cancel would then keep.
  DesignStore empty;
  d.AngleWidth = 2;
  d.DrawLines = false;
  // The object used above is loaded again on purpose: Load has to overwrite the 2 and the false,
  // whereas a new object could pass without being written at all.
  d.Load(empty.store);
  EXPECT_EQ(d.AngleWidth, 1);
  EXPECT_TRUE(d.DrawLines);
}

TEST(ChartDesignSettings, EveryValueRoundTripsThroughTheStore) {
  DesignStore s;
  // Each value away from its default, so that a value saved or read under a wrong name shows.
  ChartDesignSettings d;
  d.EuroCapricorn = true;
  d.FontSize = 31;
  d.AsMcFontSize = 12;
  d.GlyphFontSize = 27;
  d.GlyphSep = "0";
  d.GlyphSepInner = "6";
  d.GlyphSepOuter = "2.25";
  d.BiWhStyle = false;
  d.UnWhStyle = false;
  d.PrintBoundOnly = true;
  d.AngleWidth = 3;
  d.DrawLines = false;
  // Each index gets its own blue byte, so two colours with swapped keys differ: index 0 gives
  // 0x00010305, index 9 gives 0x000A0305.
  for (int c = 0; c < dcCount; ++c) d.Colors[c] = 0x00010000u * static_cast<TColor>(c + 1) + 0x0305;
  // The two patterns part at p = 2 (off, on) and p = 3 (on, off), so exchanging the arrays or
  // their keys cannot go unseen.
  for (int p = 0; p < vpCount; ++p) {
    d.Visible[p] = p % 3 == 0;
    d.Visible2[p] = p % 2 == 0;
  }
  d.Save(s.store);
  // 50 colours, 62 visibility keys and the 12 options set above make 124. A new setting needs a
  // value above and a comparison below as well.
  EXPECT_EQ(s.store.ReadSection("Colors").size() + s.store.ReadSection("Visible").size() + 12, 124u);

  // Built and loaded with false, so the fallback sizes are 16, 14 and 14. None equals the saved
  // 31, 12 and 27, and a size that was not stored would show.
  ChartDesignSettings back(false);
  back.Load(s.store, false);
  EXPECT_EQ(back.EuroCapricorn, d.EuroCapricorn);
  EXPECT_EQ(back.FontSize, d.FontSize);
  EXPECT_EQ(back.AsMcFontSize, d.AsMcFontSize);
  EXPECT_EQ(back.GlyphFontSize, d.GlyphFontSize);
  EXPECT_EQ(back.GlyphSep, d.GlyphSep);
  EXPECT_EQ(back.GlyphSepInner, d.GlyphSepInner);
  EXPECT_EQ(back.GlyphSepOuter, d.GlyphSepOuter);
  EXPECT_EQ(back.BiWhStyle, d.BiWhStyle);
  EXPECT_EQ(back.UnWhStyle, d.UnWhStyle);
  EXPECT_EQ(back.PrintBoundOnly, d.PrintBoundOnly);
  EXPECT_EQ(back.AngleWidth, d.AngleWidth);
  EXPECT_EQ(back.DrawLines, d.DrawLines);
  for (int c = 0; c < dcCount; ++c) EXPECT_EQ(back.Colors[c], d.Colors[c]) << ChartDesignSettings::ColorStems[c];
  for (int p = 0; p < vpCount; ++p) {
    EXPECT_EQ(back.Visible[p], d.Visible[p]) << ChartDesignSettings::VisibleStems[p];
    EXPECT_EQ(back.Visible2[p], d.Visible2[p]) << ChartDesignSettings::VisibleStems[p];
  }
}

TEST(ChartDesignSettings, AStoredSeparationThatNoDrawingCouldReadGivesItsDefault) {
  // A text is kept when it reads as a number from 0 to 6, both ends included. "7" and "-0.5" are
  // outside, "3,5" has the wrong separator, and "1e400" is too large for a double.
  struct Case {
    const char *stored;
    bool kept;
  } cases[] = {{"abc", false}, {"7", false},  {"3,5", false}, {"-0.5", false}, {"nan", false}, {"", false},
               {"1e400", false}, {"0", true}, {"6", true},    {"6.0", true},   {"4.75", true}};
  for (const Case &c : cases) {
    DesignStore s;
    for (const char *name : {"GlyphSep", "GlyphSepInner", "GlyphSepOuter"}) s.store.WriteString("Options", name, c.stored);
    ChartDesignSettings d;
    d.Load(s.store);
    // A kept value is compared as text: "6.0" must stay "6.0" and not become "6".
    EXPECT_EQ(d.GlyphSep, c.kept ? c.stored : "3.5") << c.stored;
    EXPECT_EQ(d.GlyphSepInner, c.kept ? c.stored : "5.5") << c.stored;
    EXPECT_EQ(d.GlyphSepOuter, c.kept ? c.stored : "3.5") << c.stored;
  }
}
