#pragma once
// The graphic ephemeris drawing as its window sets it up (the window's margins on a 784 x 493
// picture), over a real natal chart and real transits, for the drawing tests and the benchmark.
#include <QImage>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PXHeliacal.h"
#include "display/GraphEphDrawing.h"
#include "display/PXHints.h"
#include "support/RenderRig.h"

struct TGraphEphRig {
  TRenderRig rig;
  GraphEph::TPXGraphicEph graph;
  TPXDateTime start, now;
  TPXGlyphSeparation sep;
  TPXHeliacal helio[GraphEph::HeliacalCount];
  THintCollection hints;
  std::vector<TTextRecord> texts;
  bool logTexts = true;
  QImage image{784, 493, QImage::Format_RGB32};
  GraphEph::TDrawingInputs in;
  std::function<void(double, const TGraphicEphSample &)> watch;

  TGraphEphRig() {
    rig.Calculate(rig.AddParis());
    graph.SetTopMargin(75);
    graph.SetBottomMargin(40);
    graph.SetLeftMargin(70);
    graph.SetRightMargin(45);
    graph.SetHighDegree(360);
    image.fill(Qt::white);
    start.SetTimeZone(0);
    start.SetTimeLMT("0:00:00");
    // Every point its own colour, so that a pixel tells whose it is.
    for (int k = 0; k < GraphEphOptions::NatalCount; ++k) in.Colors[k] = 0x000020 + 0x10 * k;
    const TPXBirthChart &c = rig.driver.PXBirthChart1();
    const double natal[GraphEphOptions::NatalCount] = {c.SunPos(),     c.MoonPos(),    c.MercuryPos(), c.VenusPos(),
                                                       c.MarsPos(),    c.JupiterPos(), c.SaturnPos(),  c.UranusPos(),
                                                       c.NeptunePos(), c.PlutoPos(),   c.NNodePos(),   c.AscPos(),
                                                       c.MCPos()};
    std::copy(std::begin(natal), std::end(natal), in.NatalLongitude);
  }
  void OnlyTransits(std::initializer_list<int> bodies) {
    for (bool &b : in.Options.Transit) b = false;
    for (int k : bodies) in.Options.Transit[k] = true;
  }
  // Begins a drawing from an American date over the span: frame, header and natal lines.
  std::unique_ptr<GraphEph::TGraphEphDrawing> Start(const std::string &date, double days) {
    start.SetLocalDate(date);
    in.StartYear = start.LocalYear();  // as the window gives it
    graph.SetHighDegree(in.Dial);
    graph.SetBeginDate(start.JulianDate());
    graph.SetEndDate(start.JulianDate() + days);
    graph.SetCanvasWidth(image.width());
    graph.SetCanvasHeight(image.height());
    graph.CalcScales();
    rig.driver.BeginGraphicEphRun();
    in.Sample = [this](double jd, TGraphicEphSample &s) {
      rig.driver.GraphicEphSample(jd, s);
      if (watch) watch(jd, s);
    };
    GraphEph::TDrawingParts parts = GraphEph::PartsOn(image, graph, start, now, sep);
    for (int h = 0; h < GraphEph::HeliacalCount; ++h) parts.Heliacal[h] = &helio[h];
    parts.Hints = &hints;
    parts.TextLog = logTexts ? &texts : nullptr;
    auto d = std::make_unique<GraphEph::TGraphEphDrawing>(parts, in);
    d->Begin();
    return d;
  }
  void End(GraphEph::TGraphEphDrawing &d) {
    d.Finish();
    rig.driver.EndGraphicEphRun();
  }
  // The whole drawing at once.
  std::unique_ptr<GraphEph::TGraphEphDrawing> Draw(const std::string &date, double days) {
    auto d = Start(date, days);
    while (!d->Done()) d->Step();
    End(*d);
    return d;
  }
};
