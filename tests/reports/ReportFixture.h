#pragma once
// A small chart for the report builders: Sun 100, Moon 200, Mercury 110, Venus 90, Mars 300,
// Jupiter 10, Saturn 150, Ascendant 50, a night birth; published into a set of chart points.
#include <string>
#include <vector>

#include "core/ChartPoints.h"
#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "display/ViewChartPoints.h"
#include <cmath>
#include "reports/ReportBlocks.h"

// A chart whose lots a test may place directly.
struct TTestChart : TPXBirthChart {
  using TPXBirthChart::SetLotPos;
};

struct TReportFixture {
  TTestChart chart1, chart2;
  TViewChartPoints points;
  TReportSource src;

  TReportFixture() {
    Fill(chart1, 0);
    Fill(chart2, 40);
    const double cusps[12] = {};
    points.PublishChartPoints(chart1, cusps);
    points.PublishOuterChartPoints(chart2);
    // The minor bodies hidden, as the designer's defaults hide them.
    for (int p = 0; p < ViewPointCount; ++p)
      if (ChartPoint(WheelPointSource[p]).Minor())
        points.Inner(TWheelPoint(p)).Visible = points.Outer(TWheelPoint(p)).Visible = false;
    src.Chart1 = &chart1;
    src.Chart2 = &chart2;
    src.Inner = {"Fixture", "4/1/2024", "12:00:00", "GMT", "Greenwich", "51N28 38", "0W0 5"};
    src.Outer = {"Outer", "1/1/2000", "0:00:00", "LMT", "Elsewhere", "10S0 0", "20E0 0"};
    src.Points = &points;
  }
  // shift moves every point of the outer chart, so that its block differs from the inner one.
  static void Fill(TPXBirthChart &c, double shift) {
    c.SetSunrise("6:00:00");
    c.SetSunset("18:00:00");
    c.SetChartLocalTime("23:00:00");
    c.SetAscPos(50 + shift);
    c.SetMCPos(320 + shift);
    const double pos[] = {100, 200, 110, 90, 300, 10, 150, 250, 280, 220};
    const TChartBody bodies[] = {cbSun, cbMoon, cbMercury, cbVenus, cbMars, cbJupiter, cbSaturn, cbUranus, cbNeptune, cbPluto};
    for (int i = 0; i < 10; ++i) c.SetPos(bodies[i], std::fmod(pos[i] + shift, 360.0));
    c.SetNNodePos(std::fmod(15 + shift, 360.0));
    c.SetSunSpeed(1.0194);
    c.SetMoonSpeed(12.1);
    c.SetMercurySpeed(0);
    c.SetMarsSpeed(0.5057845);
    c.SetJupiterSpeed(-0.0521337);
    c.SetNeptuneSpeed(0.001 * shift);
    // The lots as the ephemeris driver casts them with the chart.
    c.CalcLots();
  }
};

// The glyph codes of a glyph-face line: characters of the private use area back to their codes,
// every other character as itself.
inline std::vector<int> Codes(const std::string &utf8) {
  std::vector<int> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    int n = 1;
    if (b >= 0xE0) c = b & 0x0F, n = 3;
    else if (b >= 0xC0) c = b & 0x1F, n = 2;
    for (int k = 1; k < n && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    out.push_back(c >= 0xF000 && c <= 0xF0FF ? int(c - 0xF000) : int(c));
  }
  return out;
}

// The cells of a line between tabs.
inline std::vector<std::string> Cells(const std::string &line) {
  std::vector<std::string> out(1);
  for (char ch : line) {
    if (ch == '\t') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}
