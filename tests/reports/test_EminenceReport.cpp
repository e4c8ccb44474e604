// The Eminence report's blocks: 54 lines a chart, an outer block while a bi-wheel is shown (a
// transit ring headed "Transit Chart" with the zone "LMT"), every line bold "Ms Sans Serif" 8 in
// black, and the record left holding the last chart reported.
#include <gtest/gtest.h>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/ViewChartPoints.h"
#include "reports/EminenceReport.h"
#include "ReportFixture.h"

namespace {

std::vector<std::string> Texts(const TTextDocument &doc) {
  std::vector<std::string> out;
  for (const TTextLine &l : doc.Lines) out.push_back(l.Text());
  return out;
}

}  // namespace

TEST(EminenceReport, OneBlockAChartAndTheOuterRingWithABiWheel) {
  TReportFixture f;
  TEminenceEvaluator e;
  const TTextDocument one = EminenceReport(f.src, e);
  const std::vector<std::string> lines = Texts(one);
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[0], "Fixture");
  EXPECT_EQ(lines[1], "4/1/2024, 12:00:00 GMT");
  EXPECT_EQ(lines[3], "51N28 38, 0W0 5");
  EXPECT_EQ(lines[4], "");  // the header closes with an empty line, not a blank
  EXPECT_EQ(lines[5], "Trigon Lords of the Light of the Time:\t(Moon)");
  // The tab stops place the columns: the cells carry no padding that a wider face would push on.
  EXPECT_EQ(lines[15], "Fortune:\tPivotal\t-\tNo");
  for (const std::string &l : lines) EXPECT_EQ(l.find(" \t"), std::string::npos) << l;
  EXPECT_EQ(lines[52], "Overall Score:\t28:  Average");
  EXPECT_EQ(lines[53], "");
  for (const TTextLine &l : one.Lines)
    for (const TTextRun &r : l.Runs) {
      EXPECT_EQ(r.Face, "Ms Sans Serif") << l.Text();
      EXPECT_EQ(r.Size, 8);
      EXPECT_TRUE(r.Bold);
      EXPECT_EQ(r.Color, 0x000000);
    }
  // A second run appends the same block.
  EXPECT_EQ(EminenceReport(f.src, e).Lines, one.Lines);

  f.src.BiWheelShown = true;
  const std::vector<std::string> two = Texts(EminenceReport(f.src, e));
  ASSERT_EQ(two.size(), 108u);
  EXPECT_EQ(std::vector<std::string>(two.begin(), two.begin() + 54), lines);
  EXPECT_EQ(two[54], "Outer");
  EXPECT_EQ(two[55], "1/1/2000, 0:00:00 LMT");
  // The record holds the outer chart's evaluation afterwards.
  TEminenceEvaluator outer;
  outer.Evaluate(f.chart2);
  EXPECT_EQ(e.Record(), outer.Record());
  EXPECT_EQ(two[107 - 1], "Overall Score:\t" + outer.Record().emscore + ":  " + outer.Record().emrate);
}

TEST(EminenceReport, ATransitRingIsHeadedByTheTransitChart) {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  TViewChartPoints points;
  QObject::connect(&driver, &TFormSwissEph::Published,
                   [&](TPXBirthChart *c, bool outer) { points.Publish(driver, *c, outer); });
  charts.BirthChartSet()->AddChart("Greenwich", "Greenwich, England", "4/1/2024", "12:00:00", 0.0, "GMT",
                                   "51N28 38", "0W0 5", true, "American");
  driver.CalculateChart(0, false);
  driver.LoadTransitChart(0, 2460800.5);
  driver.CalculateTransitChart(2460800.5);
  TReportSource src = ReportSourceOf(driver);
  src.BiWheelShown = true;
  TEminenceEvaluator e;
  const std::vector<std::string> lines = Texts(EminenceReport(src, e));
  ASSERT_EQ(lines.size(), 108u);
  EXPECT_EQ(lines[0], "Greenwich");
  EXPECT_EQ(lines[54], "Transit Chart");
  EXPECT_EQ(lines[55].substr(lines[55].size() - 4), " GMT");  // the zone the moment is told in
  // The Fortune row keeps its dash whatever the chart.
  EXPECT_EQ(lines[69].substr(0, 9), "Fortune:\t");
  EXPECT_NE(lines[69].find("\t-\t"), std::string::npos);
}
