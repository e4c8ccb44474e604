// Every table that keeps something of each chart point has its row for every point of the
// catalogue (core/ChartPoints.h) that belongs in it, and says of it what the catalogue says: the
// chart's storage, the wheel's rings and labels, the glyph separator, the designer's stored
// names, the glyph font's words, the HTML tags, the Lots and Speed reports. Most of these are
// checked when they compile as well; this test reads them as the program does.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ReportFixture.h"
#include "core/ChartDesignSettings.h"
#include "core/ChartPoints.h"
#include "display/PXGlyphSeparation.h"
#include "display/PXUniWheel.h"
#include "display/ViewChartPoints.h"
#include "platform/GlyphCharacters.h"
#include "reports/HtmlReportTags.h"
#include "reports/Reports.h"

TEST(ChartPointTables, TheChartStoresEveryPointOnce) {
  std::set<int> bodies, lots;
  for (const TChartPointRow &r : ChartPoints) {
    SCOPED_TRACE(r.Stem);
    if (r.Kind == pkLot) {
      EXPECT_TRUE(lots.insert(LotOf(r.Id)).second);
      EXPECT_EQ(PointOfLot(LotOf(r.Id)), r.Id);
    } else {
      EXPECT_TRUE(bodies.insert(BodyOf(r.Id)).second);
      EXPECT_EQ(PointOfBody(BodyOf(r.Id)), r.Id);
    }
  }
  EXPECT_EQ(bodies.size(), std::size_t(cbCount));
  EXPECT_EQ(lots.size(), std::size_t(lotCount));
}

TEST(ChartPointTables, OnlyThePointsWithASpeedHaveOne) {
  TReportFixture f;
  for (const TChartPointRow &r : ChartPoints) {
    SCOPED_TRACE(r.Stem);
    EXPECT_EQ(f.chart1.Speed(r.Id).has_value(), r.HasSpeed());
    EXPECT_EQ(r.HasSpeed(), r.MeanMotion > 0);
  }
  EXPECT_EQ(f.chart1.Speed(cpSun).value_or(0), 1.0194);
  EXPECT_EQ(f.chart1.Speed(cpJupiter).value_or(0), -0.0521337);
}

TEST(ChartPointTables, EveryPointOnTheWheelHasItsLabelSeparatorKeyAndDesignerNames) {
  for (const TChartPointRow &r : ChartPoints) {
    SCOPED_TRACE(r.Stem);
    const TWheelPoint wp = WheelPointOf(r.Id);
    const TGlyphPoint gp = GlyphPointOf(r.Id);
    ASSERT_EQ(wp != wpCount, r.OnWheel());
    ASSERT_EQ(gp != gpCount, r.OnWheel());
    if (!r.OnWheel()) continue;
    const TViewPointInfo &info = ViewPointInfo(wp);
    EXPECT_EQ(info.point, r.Id);
    EXPECT_STREQ(info.stem, r.Control);
    EXPECT_EQ(info.glyphCode, r.Glyph);
    EXPECT_EQ(info.visible, r.Box);
    EXPECT_EQ(info.color, r.Color);
    EXPECT_STREQ(TPXGlyphSeparation::Key(gp), r.Converter);
    EXPECT_EQ(ChartDesignSettings::VisibleValueName(r.Box, false), std::string("vi") + r.Control);
    EXPECT_EQ(ChartDesignSettings::VisibleValueName(r.Box, true), std::string("vi") + r.Control + "2");
    EXPECT_EQ(ChartDesignSettings::ColorValueName(r.Color), std::string("cl") + r.Control);
  }
}

TEST(ChartPointTables, EveryGlyphOfAPointHasItsWordsOutsideTheProgram) {
  for (const TChartPointRow &r : ChartPoints) {
    SCOPED_TRACE(r.Stem);
    if (!r.Glyph) {
      EXPECT_EQ(r.Kind, pkLot);
      continue;
    }
    ASSERT_NE(GlyphCharacterOf(r.Glyph), nullptr);
    EXPECT_FALSE(GlyphSpokenText(r.Glyph).empty());
    EXPECT_FALSE(GlyphOutsideText(r.Glyph).empty());
  }
}

TEST(ChartPointTables, EveryTaggedPointHasItsHtmlTags) {
  const std::vector<std::string> &names = THtmlReportTags::TagNames();
  const std::set<std::string> tags(names.begin(), names.end());
  for (const TChartPointRow &r : ChartPoints) {
    SCOPED_TRACE(r.Stem);
    if (!r.HtmlTag) continue;
    for (const char *suffix : {"dom", "exalt", "trigon", "bound"})
      EXPECT_TRUE(tags.count(std::string(r.HtmlTag) + suffix)) << suffix;
    EXPECT_EQ(tags.count(std::string(r.HtmlTag) + "pos"), r.Kind == pkLot ? 1u : 0u);
  }
}

TEST(ChartPointTables, TheLotsAndSpeedReportsHaveARowForEachOfTheirPoints) {
  TReportFixture f;
  const TTextDocument lots = LotsReport(f.src);
  const TTextDocument speeds = SpeedReport(f.src);
  // The rows stand after the five heading lines and the column line (and the Speed report's
  // blank and title).
  std::size_t lot = 7, speed = 9;
  for (TChartPoint p : ReadingOrder) {
    const TChartPointRow &r = ChartPoint(p);
    SCOPED_TRACE(r.Stem);
    if (r.Kind == pkLot) {
      ASSERT_LT(lot, lots.Lines.size());
      const std::string row = lots.Lines[lot++].Text();
      EXPECT_NE(row.find(r.LotsReport.Label), std::string::npos) << row;
      EXPECT_EQ(row.rfind(GlyphText(r.Glyph), 0) == 0, r.Glyph != 0) << row;
    }
    if (r.HasSpeed()) {
      ASSERT_LT(speed, speeds.Lines.size());
      const std::string row = speeds.Lines[speed++].Text();
      EXPECT_EQ(row.rfind(GlyphText(r.Glyph), 0), 0u) << row;
      EXPECT_NE(row.find(std::string("\t") + r.MeanMotionText + "\t"), std::string::npos) << row;
    }
  }
}
