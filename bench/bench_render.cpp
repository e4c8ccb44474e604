// Publishing a computed chart into the chart points and drawing it as a 639-pixel report
// uni-wheel with the bound ring, against the same chart's wheel drawn by QPainter alone; and the
// chart view's drawing at 2400 against 1200 pixels. Each ratio comes from one run, the two sides
// in pairs.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <array>
#include <chrono>
#include <vector>

#include <swephexp.h>

#include "BareFloors.h"
#include "RigChart.h"
#include "core/ChartDesignSettings.h"
#include "platform/GlyphFont.h"
#include "support/RenderRig.h"

namespace {

// The drawing tests' rig, with the report image drawn as the HTML report draws it.
struct TRenderSetup : TRenderRig {
  TRenderSetup() {
    EditDesign()->UnWhStyle = true;
    points.ApplyDesignColors(design);
    points.ApplyDesignFontSizes(design);
    const int i = AddParis();
    image.Sources().BaseChart = charts.BirthChartSet()->Items(i);
    driver.CalculateChart(i, true);
  }
  void PublishAndDraw() {
    for (int n = 1; n <= 12; ++n) cusps[n - 1] = driver.HouseCusps(n);
    points.PublishChartPoints(driver.PXBirthChart1(), cusps.data());
    image.DrawChart();
  }
};

// The floor of a chart's drawing: its wheel drawn by QPainter alone on a picture of the report's
// size, from the points and cusps the rig computed.
struct TBareDrawing {
  QFont glyphs, texts;
  QImage wheel;
  explicit TBareDrawing(QSize size) : wheel(size, QImage::Format_RGB32) {
    BareWheelFonts(GlyphFontFamily(), size.width() / 639.0, glyphs, texts);
  }
  void Draw(const TBareChart &chart) { BareWheel(wheel, chart, glyphs, texts); }
};

void BM_PublishAndDrawUniWheel(benchmark::State &state) {
  TRenderSetup s;
  for (auto _ : state) {
    s.PublishAndDraw();
    benchmark::DoNotOptimize(s.image.Image().constBits());
  }
}
BENCHMARK(BM_PublishAndDrawUniWheel)->Unit(benchmark::kMillisecond);

// Both in pairs within one benchmark, so that the ratio comes from the same run.
void BM_DrawOverBareRatio(benchmark::State &state) {
  TRenderSetup s;
  s.PublishAndDraw();  // the points and the picture the floor takes its chart and size from
  TBareDrawing bare(s.image.Image().size());
  const TBareChart chart = BareChartOf(s);
  const auto draw = [&s] { return TimeOf([&s] { s.PublishAndDraw(); }); };
  const auto floor = [&bare, &chart] { return TimeOf([&bare, &chart] { bare.Draw(chart); }); };
  TPairedRatio pairs;
  pairs.Time(draw, floor);  // the first of either finds no glyph drawn
  pairs = TPairedRatio();
  for (auto _ : state) pairs.Time(draw, floor);
  pairs.Report(state, "draw_ms", "bare_ms");
  state.SetLabel("publish + draw 639 px uni-wheel with bounds / the same wheel by bare QPainter (goal <= 1.3)");
}
BENCHMARK(BM_DrawOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(201);

// The same, with another chart at every drawing: four charts in turn, so that nothing kept
// from the drawing before fits and the ratio is a new chart's.
void BM_DrawNewChartOverBareRatio(benchmark::State &state) {
  TRenderSetup s;
  s.AddLondon();
  s.charts.BirthChartSet()->AddChart("Cy", "Sydney, Australia", "11/3/1962", "4:05:00 AM", -10.0, "AEST -10:00",
                                     "33S52 0", "151E13 0", true, "American");
  s.charts.BirthChartSet()->AddChart("Di", "New York, USA", "8/20/1975", "9:40:00 PM", 4.0, "EDT +4:00", "40N43 0",
                                     "74W0 0", true, "American");
  const int count = s.charts.BirthChartSet()->Count();
  const auto publishAndDraw = [&s](int i) {
    s.image.Sources().BaseChart = s.charts.BirthChartSet()->Items(i);
    s.PublishAndDraw();
  };
  // Each chart's points, as the floor draws them.
  std::vector<TBareChart> charts;
  for (int k = 0; k < count; ++k) {
    s.driver.CalculateChart(k, true);
    publishAndDraw(k);
    charts.push_back(BareChartOf(s));
  }
  TBareDrawing bare(s.image.Image().size());
  int i = 0;
  const auto draw = [&] { return TimeOf([&] { publishAndDraw(i); }); };
  const auto floor = [&] { return TimeOf([&] { bare.Draw(charts[i]); }); };
  TPairedRatio pairs;
  for (auto _ : state) {
    s.driver.CalculateChart(i, true);  // untimed: the chart the drawing publishes
    pairs.Time(draw, floor);
    i = (i + 1) % count;
  }
  pairs.Report(state, "draw_ms", "bare_ms");
  state.SetLabel("publish + draw 639 px uni-wheel with bounds of another chart each time / the same wheel by bare "
                 "QPainter (goal <= 1.3)");
}
BENCHMARK(BM_DrawNewChartOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(201);

// The chart view's uni-wheel with the bound ring at two sides, in alternation: four times the
// pixels should cost no more than about four times the time.
struct TViewSetup : TRenderSetup {
  TViewSetup() {
    EditDesign()->UnWhStyle = true;
    EditDesign()->PrintBoundOnly = false;
    Calculate(0);
  }
  // A square chart image of the given side (odd sides as the view makes them).
  void DrawAt(int side) {
    view.PrepareUniWheel();
    view.SizeChartImage(side + 12, side + 20, 0);
    view.PrepareUniWheel();
    view.DrawChart();
  }
};

void BM_DrawViewAt(benchmark::State &state) {
  TViewSetup s;
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    s.DrawAt(side);
    benchmark::DoNotOptimize(s.view.Image().constBits());
  }
  state.counters["side"] = s.view.Image().width();
}
BENCHMARK(BM_DrawViewAt)->Arg(1201)->Arg(2401)->Unit(benchmark::kMillisecond);

void BM_Draw2400Over1200Ratio(benchmark::State &state) {
  TViewSetup s;
  // The first drawings at a size record the shapes they keep, and the allocator maps the large
  // image afresh until it has freed one; the ratio is of the drawings after.
  for (int k = 0; k < 2; ++k) {
    s.DrawAt(1201);
    s.DrawAt(2401);
  }
  const auto large = [&s] { return TimeOf([&s] { s.DrawAt(2401); }); };
  const auto small = [&s] { return TimeOf([&s] { s.DrawAt(1201); }); };
  // Always the smaller first: the same side twice in a row would hold two images of it at once,
  // and the second large one would again come on fresh pages.
  TPairedRatio pairs(false);
  for (auto _ : state) pairs.Time(large, small);
  pairs.Report(state, "ms_2401", "ms_1201");
  state.SetLabel("view uni-wheel with bounds, 2401 px / 1201 px (goal <= 4)");
}
BENCHMARK(BM_Draw2400Over1200Ratio)->Unit(benchmark::kMillisecond)->Iterations(401);

}  // namespace
