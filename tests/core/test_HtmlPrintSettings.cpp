/*
 * Checks the settings for the HTML report and for printing: their defaults, the limits put on
 * stored values, and the trip through Save and Load. Each test sets up its environment before it
 * opens a store. Raw texts go in under the sections Html and Print, Load turns them into usable
 * fields, and where saving is tested a second store object reads the result back. That works
 * because stores made without a path share the same storage.
 */
#include <gtest/gtest.h>

#include "core/HtmlPrintSettings.h"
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
  // The extra parentheses keep the macro from taking the commas inside the braces as separators of
  // its own arguments.
  EXPECT_EQ((std::vector<int>{s.SignFontSize, s.GlyFontSize, s.AscMcFontSize}), (std::vector<int>{20, 18, 18}));
  // Loading again into the same object must replace the larger sizes, though the store still holds
  // none.
  s.Load(store, false);
  EXPECT_EQ((std::vector<int>{s.SignFontSize, s.GlyFontSize, s.AscMcFontSize}), (std::vector<int>{16, 14, 14}));
}

TEST(HtmlPrintSettings, StoredValuesAreClampedAndUnreadableOnesGiveDefaults) {
  TTestEnv env;
  TSettingsStore store;
  // Widths are held to 400 .. 1200, so 300 rises and 5000 falls. The 9 and the 2401 lie just one
  // step outside their limits of 10 and 2400.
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
  // Without the second argument the sizes default as for true, so the unreadable "abc" gives 20
  // and not 16.
  s.Load(store);
  EXPECT_EQ(s.UniWidth, 400);
  EXPECT_EQ(s.BiWidth, 1200);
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
  // The two widths share the default 639, so they get different values here, and swapped keys
  // would show. All the numbers lie within their limits, as Load would otherwise change them.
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
  // The raw texts pin the sections: the resolution belongs to Print, the width to Html.
  EXPECT_EQ(store.ReadString("Html", "fUniWidth", ""), "800");
  EXPECT_EQ(store.ReadString("Print", "fDpi", ""), "600");
  HtmlPrintSettings b;
  // A new store object must see what the first one wrote, so Save may leave nothing waiting in the
  // first.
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

TEST(HtmlPrintSettings, PageWidthsFoldersAndTextsOfTheReport) {
  TTestEnv env;
  TSettingsStore store;
  HtmlPrintSettings fresh;
  fresh.Load(store);
  EXPECT_EQ(fresh.TemplateName, "Template.html");
  EXPECT_TRUE(fresh.ViewReport);
  EXPECT_EQ(fresh.TemplateDir, "Templates");  // in the working folder
  EXPECT_EQ(fresh.ReportDir, "Reports");
  EXPECT_EQ(fresh.TableWidth, 640);
  EXPECT_EQ(fresh.TableWidthType, HtmlPrintSettings::wtPixels);
  // Type 0 is pixels and has no suffix, type 1 is a percentage.
  EXPECT_EQ(HtmlPrintSettings::WidthText(640, 0), "640");
  EXPECT_EQ(HtmlPrintSettings::WidthText(90, 1), "90%");

  // Each width is held to the range of its own type.
  store.WriteString("Html", "fTableWidthType", "1");
  store.WriteString("Html", "fTableWidth", "80");
  store.WriteString("Html", "fHrWidthType", "0");
  // The same 80 stands for both widths: as a percentage it is kept, as pixels it is raised to 400.
  store.WriteString("Html", "fHrWidth", "80");
  store.WriteString("Html", "fRptPath", "/tmp/reports/");
  // With the escapes read, this path ends in two backslashes and the loaded one in a single
  // backslash. The path above shows that "/" counts as a closing separator too.
  store.WriteString("Html", "fTempPath", "C:\\Templates\\\\");
  HtmlPrintSettings s;
  s.Load(store);
  EXPECT_EQ(s.TableWidth, 80);
  EXPECT_EQ(s.TableWidthType, 1);
  EXPECT_EQ(s.HrWidth, 400);
  EXPECT_EQ(s.ReportDir, "/tmp/reports");
  EXPECT_EQ(s.TemplateDir, "C:\\Templates\\");  // one closing separator goes, not two
  // The stored type is still 1, so 500 is cut to 100 per cent; as pixels it would be above the
  // minimum of 400.
  store.WriteString("Html", "fTableWidth", "500");
  s.Load(store);
  EXPECT_EQ(s.TableWidth, 100);

  // Every value survives a save.
  s.Copyright = "<b>&copy; 2026 Ann</b>";
  s.EditLine[5] = "line six";
  s.PdfDir = "pdf";
  s.ViewReport = false;
  s.Save(store);
  HtmlPrintSettings back;
  back.Load(TSettingsStore());
  EXPECT_EQ(back.Copyright, s.Copyright);
  EXPECT_EQ(back.EditLine[5], "line six");
  EXPECT_EQ(back.PdfDir, "pdf");
  EXPECT_FALSE(back.ViewReport);
  EXPECT_EQ(back.TableWidth, 100);

}

// A separation as typed reads with "." as the decimal separator; "," passes the key filter but
// not the conversion. A stored one that does not read gives its default and nothing else.
TEST(HtmlPrintSettings, SeparationsReadOnlyAPointAsTheDecimalSeparator) {
  // The whole text has to read: "4.5.1" is refused, not taken as 4.5. A missing leading zero is
  // accepted.
  const struct {
    const char *text;
    bool reads;
    double value;
  } cases[] = {{"4.5", true, 4.5}, {"4", true, 4}, {".5", true, 0.5},  {"4,5", false, 0}, {"0,5", false, 0},
               {",", false, 0},    {"", false, 0},  {"4.5.1", false, 0}, {"abc", false, 0}};
  for (const auto &c : cases) {
    double v = -1;
    EXPECT_EQ(HtmlPrintSettings::ParseSeparation(c.text, v), c.reads) << c.text;
    // What v holds after a refusal is left open, so callers must look at the result first.
    if (c.reads) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Html", "fUniGlySep", "4,5");
  // 5.5 differs from the default 6, so it would show if one bad separation reset its neighbours.
  store.WriteString("Html", "fInnerGlySep", "5.5");
  store.WriteString("Html", "fCopyright", "mine");
  HtmlPrintSettings s;
  s.Load(store);
  EXPECT_EQ(s.UniGlySep, "4");
  EXPECT_EQ(s.InnerGlySep, "5.5");
  EXPECT_EQ(s.Copyright, "mine");
}
