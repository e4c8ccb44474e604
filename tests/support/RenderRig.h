#pragma once
// A session (chart list, settings, ephemeris driver, chart as displayed) and both renderers wired
// as the program wires them, for the drawing tests and the drawing benchmark.
#include <array>
#include <string>

#include "core/ChartDesignSettings.h"
#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/ChartRenderer.h"
#include "core/HtmlPrintSettings.h"
#include "display/PublishedPoints.h"
#include "display/ViewChartPoints.h"
#include "platform/GlyphFont.h"

struct TRenderRig {
  // The model of a run: the chart list, the settings, the driver and the chart as displayed.
  ChartSession session;
  TPXBirthCharts &charts = session.Charts();
  // The settings in force; a test changes them through the models, as a window commits its
  // draft, and the notices follow.
  const ProgramOptions &options = session.Options();
  const ChartDesignSettings &design = session.Design();
  const HtmlPrintSettings &html = session.Html();
  TSettingsEdit<ProgramOptions> EditOptions() { return session.OptionsModel().Editing(); }
  TSettingsEdit<ChartDesignSettings> EditDesign() { return session.DesignModel().Editing(); }
  TSettingsEdit<HtmlPrintSettings> EditHtml() { return session.HtmlModel().Editing(); }
  TFormSwissEph &driver = session.Driver();
  TViewChartPoints &points = PublishedPoints(session).Points();
  std::array<double, 12> cusps{};
  TChartRenderer view{ViewTarget};
  TChartRenderer image{ImageTarget};

  TRenderRig() {
    RegisterGlyphFontFromResource();
    QObject::connect(&driver, &TFormSwissEph::Published, [this](TPXBirthChart *, bool outer) {
      if (!outer)
        for (int n = 1; n <= 12; ++n) cusps[n - 1] = driver.HouseCusps(n);
    });
    for (TChartRenderer *r : {&view, &image}) {
      TChartSources &s = r->Sources();
      s.Design = &design;
      s.Html = &html;
      s.Options = &options;
      s.Chart1 = &driver.PXBirthChart1();
      s.Chart2 = &driver.PXBirthChart2();
      s.Driver = &driver;
      s.HouseCusps = cusps.data();
      s.Points = &points;
      s.View = cvUniWheel;
    }
    points.ApplyDesignColors(design);
    points.ApplyDesignFontSizes(design);
  }

  // A real birth chart: Paris, 15 June 1985, 14:30 summer time.
  int AddParis() {
    charts.BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00",
                                     "48N51 24", "2E21 8", true, "American");
    return charts.BirthChartSet()->Count() - 1;
  }
  // A second real chart: London, 1 March 2000, noon GMT, with Mercury retrograde.
  int AddLondon() {
    charts.BirthChartSet()->AddChart("Bob", "London, England", "3/1/2000", "12:00:00 PM", 0.0, "GMT", "51N30 0",
                                     "0W7 0", true, "American");
    return charts.BirthChartSet()->Count() - 1;
  }
  void CalculatePair(int i, int j) {
    driver.CalculateChartPair(i, j);
    view.Sources().BaseChart = image.Sources().BaseChart = charts.BirthChartSet()->Items(i);
  }
  // The outer ring's points shown as the designer's boxes say, as the bi-wheel view does.
  void ShowOuterRing() {
    for (int i = 0; i < ViewPointCount; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      points.Outer(p).Visible = design.IsVisible(ViewPointInfo(p).visible, true);
    }
  }
  // The bi-wheel on both targets; the view drawn as the bi-wheel setup starts it: prepare,
  // size, draw.
  void DrawBiView(int outerWidth = 800, int clientHeight = 600, int toolBar = 54) {
    points.ApplyDesignColors(design);
    ShowOuterRing();
    for (TChartRenderer *r : {&view, &image}) r->Sources().View = cvBiWheel;
    view.PrepareBiWheel();
    view.SizeChartImage(outerWidth, clientHeight, toolBar);
    view.PrepareBiWheel();
    view.DrawChart();
  }
  // Item i computed, published and shown, as the chart view shows it.
  void Calculate(int i) {
    session.ViewState().SetInnerChart(i);
    driver.CalculateChart(i, false);
    const TBirthChartItem *item = charts.BirthChartSet()->Items(i);
    view.Sources().BaseChart = item;
    image.Sources().BaseChart = item;
  }
  // The chart view's drawing as the main window starts it: size, prepare, draw.
  void DrawView(int outerWidth = 800, int clientHeight = 600, int toolBar = 54) {
    points.ApplyDesignColors(design);
    view.PrepareUniWheel();
    view.SizeChartImage(outerWidth, clientHeight, toolBar);
    view.PrepareUniWheel();
    view.DrawChart();
  }
};
