#include <gtest/gtest.h>

#include "core/ChartDesignSettings.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

namespace {

struct DesignStore {
  TTestEnv env;
  TSettingsStore store{env.IniFile().toStdString()};
};

}  // namespace

TEST(ChartDesignSettings, ColourTextsUseStandardNamesOrBlueGreenRedHex) {
  struct Case { TColor color; const char *text; };
  const Case cases[] = {{0x008080, "clOlive"},   {0x000000, "clBlack"},     {0xFFFFFF, "clWhite"},
                        {0xF0CAA6, "clSkyBlue"}, {0xA4A0A0, "clMedGray"},   {0x00FF8000, "$00FF8000"},
                        {0x000080FF, "$000080FF"}, {0x00123456, "$00123456"}};
  for (const Case &c : cases) {
    EXPECT_EQ(ColorToSettingsText(c.color), c.text);
    TColor back = 1;
    ASSERT_TRUE(SettingsTextToColor(c.text, back)) << c.text;
    EXPECT_EQ(back, c.color) << c.text;
  }
  TColor c = 0;
  EXPECT_TRUE(SettingsTextToColor("CLRED", c));
  EXPECT_EQ(c, 0x0000FFu);
  EXPECT_TRUE(SettingsTextToColor("$ff", c));  // the short hex form of the class library
  EXPECT_EQ(c, 0xFFu);
  for (const char *bad : {"", "$", "red", "$00GG0000", "$0123456789", "0x00FF00"}) {
    c = 7;
    EXPECT_FALSE(SettingsTextToColor(bad, c)) << bad;
    EXPECT_EQ(c, 7u) << bad;
  }
}

TEST(ChartDesignSettings, FreshStoreGivesTheDesignerDefaults) {
  DesignStore s;
  ChartDesignSettings d;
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
  d.GlyphSepOuter = "4,5";
  d.Save(s.store);

  EXPECT_EQ(s.store.ReadSection("Colors").size(), 50u);
  EXPECT_EQ(s.store.ReadSection("Visible").size(), 62u);
  EXPECT_EQ(s.store.ReadString("Colors", "clSun", ""), "clOlive");
  EXPECT_EQ(s.store.ReadString("Colors", "clVesta", ""), "$00808040");
  EXPECT_EQ(s.store.ReadString("Colors", "clMars", ""), "$00010203");
  EXPECT_EQ(s.store.ReadString("Colors", "clSunLim", ""), "clOlive");
  EXPECT_EQ(s.store.ReadString("Visible", "viTranspluto2", ""), "1");
  EXPECT_EQ(s.store.ReadString("Visible", "viTranspluto", ""), "0");
  EXPECT_EQ(s.store.ReadString("Visible", "viAsc", ""), "0");
  EXPECT_EQ(s.store.ReadString("Options", "EuroCapricorn", ""), "1");
  EXPECT_EQ(s.store.ReadString("Options", "GlyphSepOuter", ""), "4,5");

  ChartDesignSettings back;
  back.Load(s.store);
  EXPECT_EQ(back.Colors[dcMars], 0x00010203u);
  EXPECT_TRUE(back.Visible2[vpTranspluto]);
  EXPECT_FALSE(back.Visible[vpAsc]);
  EXPECT_TRUE(back.EuroCapricorn);
  EXPECT_EQ(back.GlyphSepOuter, "4,5");  // kept as stored, checked only when edited
}

TEST(ChartDesignSettings, OutOfRangeAndUnreadableValues) {
  DesignStore s;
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

  // Missing "AngleWidth" and "DrawLines" keep what the designer holds.
  DesignStore empty;
  d.AngleWidth = 2;
  d.DrawLines = false;
  d.Load(empty.store);
  EXPECT_EQ(d.AngleWidth, 2);
  EXPECT_FALSE(d.DrawLines);
}
