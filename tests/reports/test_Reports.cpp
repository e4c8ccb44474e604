// The report builders over a small fixture chart: the shared block layout, and the rows of the
// dignities, lots, twelfth parts, speed, decans and monomoiria reports against the tradition's
// worked values.
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "core/ChartPoints.h"
#include "reports/Reports.h"
#include "support/DesktopLocale.h"

namespace {

using TReport = TTextDocument (*)(const TReportSource &);

std::string LineText(const TTextDocument &d, std::size_t i) { return d.Lines.at(i).Text(); }

std::string Part(int degree, int sign, int minutes) {
  return std::to_string(degree) + " " + GlyphText(sign) + " " + std::to_string(minutes);
}

}  // namespace

TEST(ReportBlocks, EachReportHasItsLinesAndAnOuterBlockOnlyWithABiWheel) {
  struct Case {
    const char *name;
    TReport report;
    std::size_t inner;     // lines of one block
    std::size_t outerGap;  // lines between the blocks
  };
  // The rows each report takes from the catalogue: the angles, planets, node and principal lots;
  // the lots; the points with a speed; the points of the wheel but the node and the (here
  // hidden) minor bodies.
  std::size_t dignities = 0, lots = 0, speeds = 0, lords = 0;
  for (const TChartPointRow &r : ChartPoints) {
    dignities += r.Family == pfAngle || r.Family == pfPlanet || r.Family == pfNode || r.Family == pfPrincipalLot;
    lots += r.Kind == pkLot;
    speeds += r.HasSpeed();
    lords += r.OnWheel() && r.Family != pfNode && !r.Minor();
  }
  const Case cases[] = {
      {"dignities", DignitiesReport, 5 + 4 + dignities + 1, 1}, {"lots", LotsReport, 5 + 2 + lots + 1, 0},
      {"twelfth parts", TwelfthPartsReport, 5 + 4 + dignities + 1, 0}, {"speed", SpeedReport, 5 + 4 + speeds + 1, 0},
      {"decans", DecansReport, 5 + 4 + lords + 1, 0}, {"monomoiria", MonomoiriaReport, 5 + 4 + lords + 1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TReportFixture f;
    const TTextDocument one = c.report(f.src);
    ASSERT_EQ(one.Lines.size(), c.inner);
    EXPECT_EQ(LineText(one, 0), "Fixture");
    EXPECT_EQ(LineText(one, 1), "4/1/2024, 12:00:00 GMT");
    EXPECT_EQ(LineText(one, 2), "Greenwich");
    EXPECT_EQ(LineText(one, 3), "51N28 38, 0W0 5");
    for (const TTextLine &line : one.Lines) {
      ASSERT_EQ(line.Runs.size(), 1u);
      EXPECT_TRUE(line.Runs[0].Bold) << line.Text();
    }
    EXPECT_EQ(one.Lines[0].Runs[0].Face, "Ms Sans Serif");
    EXPECT_EQ(one.Lines[0].Runs[0].Size, 8);
    const TTextRun &lastRow = one.Lines[c.inner - 2].Runs[0];
    EXPECT_EQ(lastRow.Face, "quillglyphs");
    EXPECT_EQ(lastRow.Size, 12);
    // A second run of the same chart gives the same block.
    EXPECT_EQ(c.report(f.src).Lines, one.Lines);

    f.src.BiWheelShown = true;
    const TTextDocument two = c.report(f.src);
    ASSERT_EQ(two.Lines.size(), 2 * c.inner + c.outerGap);
    EXPECT_EQ(LineText(two, c.inner + c.outerGap), "Outer");
    EXPECT_EQ(LineText(two, c.inner + c.outerGap + 1), "1/1/2000, 0:00:00 LMT");
    const std::vector<TTextLine> outerRows(two.Lines.end() - c.inner, two.Lines.end());
    EXPECT_NE(outerRows, std::vector<TTextLine>(one.Lines.begin(), one.Lines.end())) << "the outer block reads the outer chart";
  }
}

TEST(ReportBlocks, TheHeaderKeepsTheChartTextsAsText) {
  TReportFixture f;
  f.src.Inner.Name = "<b>x\t&amp;";
  EXPECT_EQ(LineText(DignitiesReport(f.src), 0), "<b>x\t&amp;");
}

TEST(DignitiesReport, RowsHoldThePointGlyphAndItsFourLords) {
  TReportFixture f;
  const TTextDocument d = DignitiesReport(f.src);
  EXPECT_EQ(LineText(d, 5), "Essential Dignities:");
  EXPECT_EQ(LineText(d, 7), "Planet\tDom\tLimit\tExalt\tTrigon");
  // Sun at 10 Cancer by night: Moon's domicile, Venus's bound, Jupiter's exaltation, Mars's trigon.
  EXPECT_EQ(Codes(LineText(d, 11)), (std::vector<int>{208, '\t', 209, '\t', 211, '\t', 213, '\t', 212}));
  // Mars at 0 Aquarius: no exaltation lord, the hyphen itself.
  EXPECT_EQ(Cells(LineText(d, 15)).at(3), "-");
  EXPECT_EQ(d.Lines.back().Runs[0].Size, 8);
  EXPECT_EQ(LineText(d, d.Lines.size() - 1), "");
}

TEST(LotsReport, PositionsRoundIntoTheNextSignAndCapricornKeepsTheChartsGlyph) {
  TReportFixture f;
  f.chart1.SetLotPos(lotFortune, 29 + 59.6 / 60);
  f.chart1.SetLotPos(lotSpirit, 275.25);
  f.src.EuroCapricorn = true;  // the designer's choice; the chart's own stays off
  const TTextDocument d = LotsReport(f.src);
  EXPECT_EQ(LineText(d, 5), "Lot / Arabic Part\tPosition\t\tDom\tLimit\tExalt\tTrigon");
  const auto fortune = Cells(LineText(d, 7));
  // No cell is padded: the tab stops place the columns.
  EXPECT_EQ(fortune.at(0), GlyphText(190) + " (Fortune)");
  EXPECT_EQ(fortune.at(1), "0 " + GlyphText(193) + " 0");
  EXPECT_EQ(Cells(LineText(d, 8)).at(1), "5 " + GlyphText(143) + " 15");
  EXPECT_EQ(Cells(LineText(d, 16)).at(0), "Father");
  // The further lots were worked out from the chart.
  int placed = 0;
  for (int l = lotNecessity; l < lotCount; ++l) placed += f.chart1.LotPos(TChartLot(l)) != 0.0;
  EXPECT_GE(placed, 15);
}

TEST(TwelfthPartsReport, WorkedParts) {
  struct Case {
    double position;
    std::string twelfth, thirteenth;
  };
  const Case cases[] = {
      {15.5, Part(6, 198, 0), Part(21, 198, 30)},        // 15 Aries 30: 6 Libra, 21 Libra 30
      {57.5, Part(0, 192, 0), Part(27, 192, 30)},        // 27 Taurus 30: 360 reads as 0 Aries
      {40, Part(0, 197, 0), Part(10, 197, 0)},           // 10 Taurus
      {30, Part(0, 193, 0), Part(0, 193, 0)},            // a sign's start
      {18.0833333, Part(7, 199, 0), Part(25, 199, 5)},   // a part a hair below 217
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.position);
    TReportFixture f;
    f.chart1.SetSunPos(c.position);
    const auto cells = Cells(LineText(TwelfthPartsReport(f.src), 11));
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], GlyphText(208));
    EXPECT_EQ(cells[1], c.twelfth);
    EXPECT_EQ(cells[2], c.thirteenth);
  }
}

TEST(TwelfthPartsReport, CapricornFollowsTheDesignersGlyph) {
  TReportFixture f;
  f.chart1.SetSunPos(23);  // twelfth part 276: 6 Capricorn
  EXPECT_EQ(Cells(LineText(TwelfthPartsReport(f.src), 11)).at(1), Part(6, 143, 0));
  f.src.EuroCapricorn = true;
  EXPECT_EQ(Cells(LineText(TwelfthPartsReport(f.src), 11)).at(1), Part(6, 201, 0));
}

// The motions keep the point on a decimal-comma desktop too, so that the decimal tab lines them up.
TEST(SpeedReport, ClassMeanAndActualMotion) {
  TReportFixture f;
  TDesktopLocale desktop;
  const TTextDocument d = SpeedReport(f.src);
  EXPECT_EQ(LineText(d, 5), "Planetary Speed: (motion = degrees/day)");
  EXPECT_EQ(LineText(d, 7), "Planet\tSpeed\tAvg Motion\tActual Motion");
  struct Case {
    std::size_t row;
    int glyph;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {9, 208, {"Fast", " 0.9856465", "1.0194000"}},
      {10, 209, {"Slow", "13.1506849", "12.1000000"}},
      {11, 210, {"Slow", " 0.9856465", "0.0000000"}},    // stationary
      {13, 212, {"Fast", " 0.5057845", "0.5057845"}},    // exactly the mean
      {14, 213, {"Slow", " 0.0828971", "-0.0521337"}},   // retrograde
  };
  for (const Case &c : cases) {
    auto cells = Cells(LineText(d, c.row));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], GlyphText(c.glyph));
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 1, cells.end()), c.cells) << c.row;
  }
}

TEST(DecansAndMonomoiria, LordsOfFacesAndDegrees) {
  struct Case {
    double position;
    int decan, moira;
  };
  const Case cases[] = {
      {5, 212, 214},     // 5 Aries: Mars's face; the degree lord of 5 Aries is Saturn
      {15, 208, 208},    // 15 Aries: the Sun's face
      {355, 212, 210},   // 25 Pisces: Mars again, the order runs on through the faces
      {60, 213, 210},    // 0 Gemini: the first degree goes to the domicile lord
      {270, 213, 214},   // 0 Capricorn
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.position);
    TReportFixture f;
    f.points.Inner(wpSun).SetPosition(c.position);
    EXPECT_EQ(Codes(LineText(DecansReport(f.src), 11)), (std::vector<int>{208, '\t', c.decan}));
    EXPECT_EQ(Codes(LineText(MonomoiriaReport(f.src), 11)), (std::vector<int>{208, '\t', c.moira}));
  }
  TReportFixture f;
  const TTextDocument decans = DecansReport(f.src), moira = MonomoiriaReport(f.src);
  EXPECT_EQ(LineText(decans, 5), "Decanates / Faces");
  EXPECT_EQ(LineText(moira, 7), "Planet\tMoira");
}

TEST(DecansAndMonomoiria, VisibleMinorBodiesJoinEachRingByItsOwnLabels) {
  TReportFixture f;
  f.points.Inner(wpChiron).Visible = true;
  f.points.Outer(wpTranspluto).Visible = true;
  f.points.Outer(wpCeres).Visible = true;
  f.src.BiWheelShown = true;
  const TTextDocument d = DecansReport(f.src);
  ASSERT_EQ(d.Lines.size(), 27u + 28u);
  EXPECT_EQ(Codes(LineText(d, 25)).at(0), 221);         // Chiron after Basis
  EXPECT_EQ(Codes(LineText(d, 27 + 25)).at(0), 220);    // the outer ring's Ceres, then Transpluto
  EXPECT_EQ(Codes(LineText(d, 27 + 26)).at(0), 185);
}
