/*
 * Checks how print settings come out of a settings store: defaults from an empty one, clamping or
 * defaults for bad entries, and a save and load round trip. Numbers beyond their range move to the
 * nearest bound, while unreadable numbers and unusable separations fall back to defaults.
 */
#include <gtest/gtest.h>

#include "display/HtmlPrintSettings.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

TEST(HtmlPrintSettings, DefaultsByScreenDensity) {
  TTestEnv env;
  TSettingsStore store;
  HtmlPrintSettings s;
  s.Load(store, true);
  EXPECT_EQ(s.UniWidth, 639);
  EXPECT_EQ(s.BiWidth, 639);
  EXPECT_EQ(s.UniGlySep, "4");
  EXPECT_EQ(s.InnerGlySep, "6");
  EXPECT_EQ(s.OuterGlySep, "4");
  EXPECT_EQ(s.Dpi, 300);
  EXPECT_EQ((std::vector<int>{s.SignFontSize, s.GlyFontSize, s.AscMcFontSize}), (std::vector<int>{20, 18, 18}));
  // The same object is loaded again, so Load has to overwrite the 20, 18 and 18 left by the first
  // call.
  s.Load(store, false);
  EXPECT_EQ((std::vector<int>{s.SignFontSize, s.GlyFontSize, s.AscMcFontSize}), (std::vector<int>{16, 14, 14}));
}

TEST(HtmlPrintSettings, StoredValuesAreClampedAndUnreadableOnesGiveDefaults) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Html", "fUniWidth", "300");
  store.WriteString("Html", "fBiWidth", "5000");
  store.WriteString("Html", "fSignFontSize", "abc");
  store.WriteString("Html", "fGlyFontSize", "9");
  store.WriteString("Print", "fDpi", "2401");
  store.WriteString("html", "fUniGlySep", "2.5");  // sections match without regard to case
  // Separations the image drawing could not read, or out of 0 .. 6, give their defaults.
  store.WriteString("Html", "fInnerGlySep", "3,5");
  store.WriteString("Html", "fOuterGlySep", "6.5");
  HtmlPrintSettings s;
  s.Load(store);
  EXPECT_EQ(s.UniWidth, 400);
  EXPECT_EQ(s.BiWidth, 1200);
  // Text that is no number gives the default, not the lower bound; 20 is also the size Load gives
  // when its second argument is true.
  EXPECT_EQ(s.SignFontSize, 20);
  EXPECT_EQ(s.GlyFontSize, 10);
  EXPECT_EQ(s.Dpi, 2400);
  EXPECT_EQ(s.UniGlySep, "2.5");
  EXPECT_EQ(s.InnerGlySep, "6");
  EXPECT_EQ(s.OuterGlySep, "4");
}

TEST(HtmlPrintSettings, SaveThenLoadGivesTheSameValues) {
  TTestEnv env;
  TSettingsStore store;
  HtmlPrintSettings a;
  // Each value differs from its default, so a field that Save or Load skipped would show up below.
  a.UniWidth = 800;
  a.BiWidth = 901;
  a.UniGlySep = "3.25";
  a.InnerGlySep = "5";
  a.OuterGlySep = "0";
  a.SignFontSize = 22;
  a.GlyFontSize = 12;
  a.AscMcFontSize = 28;
  a.Dpi = 600;
  a.Save(store);
  // Reading the raw keys pins their names and sections, which a round trip alone would not notice
  // if both sides changed together.
  EXPECT_EQ(store.ReadString("Html", "fUniWidth", ""), "800");
  EXPECT_EQ(store.ReadString("Print", "fDpi", ""), "600");
  HtmlPrintSettings b;
  // A second store object does the reading, so the values must have gone beyond the first one's
  // own memory.
  b.Load(TSettingsStore());
  EXPECT_EQ(b.UniWidth, 800);
  EXPECT_EQ(b.BiWidth, 901);
  EXPECT_EQ(b.UniGlySep, "3.25");
  EXPECT_EQ(b.InnerGlySep, "5");
  EXPECT_EQ(b.OuterGlySep, "0");
  EXPECT_EQ(b.SignFontSize, 22);
  EXPECT_EQ(b.GlyFontSize, 12);
  EXPECT_EQ(b.AscMcFontSize, 28);
  EXPECT_EQ(b.Dpi, 600);
}
