// Publishing a computed chart into the chart points and drawing it as a 639-pixel report
// uni-wheel with the bound ring, against computing that chart; and the chart view's drawing at
// 2400 against 1200 pixels. Each ratio comes from one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <array>
#include <chrono>

#include <QFile>

#include "core/ChartDesignSettings.h"
#include "platform/GifWriter.h"
#include "reports/HtmlReportTags.h"
#include "platform/GlyphFont.h"
#include "support/RenderRig.h"

namespace {

// The drawing tests' rig, with the report image drawn as the HTML report draws it.
struct TRenderSetup : TRenderRig {
  TRenderSetup() {
    design.UnWhStyle = true;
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

void BM_PublishAndDrawUniWheel(benchmark::State &state) {
  TRenderSetup s;
  for (auto _ : state) {
    s.PublishAndDraw();
    benchmark::DoNotOptimize(s.image.Image().constBits());
  }
}
BENCHMARK(BM_PublishAndDrawUniWheel)->Unit(benchmark::kMillisecond);

// Both in alternation within one benchmark, so that the ratio comes from the same run.
void BM_DrawOverCalculateRatio(benchmark::State &state) {
  TRenderSetup s;
  using clock = std::chrono::steady_clock;
  clock::duration draw{}, calc{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    s.driver.CalculateChart(0, true);
    const auto t1 = clock::now();
    s.PublishAndDraw();
    const auto t2 = clock::now();
    calc += t1 - t0;
    draw += t2 - t1;
  }
  state.counters["ratio"] = Ratio(draw, calc);
  state.SetLabel("publish + draw 639 px uni-wheel with bounds / CalculateChart");
}
BENCHMARK(BM_DrawOverCalculateRatio)->Unit(benchmark::kMillisecond);

// The whole HTML report of one chart (drawing, GIF, page from the sample template) against the
// drawing alone, and the page alone (the eminence evaluated once) against the drawing, in one run.
void BM_HtmlReportOverRendering(benchmark::State &state) {
  TRenderSetup s;
  QFile file(HORION_SOURCE_DIR "/resources/templates/Template.html");
  file.open(QIODevice::ReadOnly);
  const std::string templ = file.readAll().toStdString();
  std::mt19937 random(1);
  THtmlReportInputs in;
  in.ChartName = "Ann";
  in.ChartStem = "Ann";
  in.Chart = &s.driver.PXBirthChart1();
  in.Html = &s.html;
  in.Random = &random;
  in.Eminence = EminenceEvaluation();
  using clock = std::chrono::steady_clock;
  clock::duration render{}, gif{}, page{};
  QByteArray bytes;
  QString error;
  for (auto _ : state) {
    const auto t0 = clock::now();
    s.PublishAndDraw();
    const auto t1 = clock::now();
    EncodeGif(s.image.Image(), bytes, error);
    const auto t2 = clock::now();
    const std::string text = BuildHtmlReportPage(templ, in);
    const auto t3 = clock::now();
    benchmark::DoNotOptimize(text.data());
    render += t1 - t0;
    gif += t2 - t1;
    page += t3 - t2;
  }
  const double r = double(render.count());
  state.counters["report_over_render"] = r > 0 ? double((render + gif + page).count()) / r : 0.0;
  state.counters["gif_over_render"] = r > 0 ? double(gif.count()) / r : 0.0;
  state.counters["page_over_render"] = r > 0 ? double(page.count()) / r : 0.0;
  state.SetLabel("image + GIF + page / image, 639 px uni-wheel, sample template");
}
BENCHMARK(BM_HtmlReportOverRendering)->Unit(benchmark::kMillisecond);

// The chart view's uni-wheel with the bound ring at two sides, in alternation: four times the
// pixels should cost no more than about four times the time.
struct TViewSetup : TRenderSetup {
  TViewSetup() {
    design.UnWhStyle = true;
    design.PrintBoundOnly = false;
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
  using clock = std::chrono::steady_clock;
  clock::duration small{}, large{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    s.DrawAt(1201);
    const auto t1 = clock::now();
    s.DrawAt(2401);
    const auto t2 = clock::now();
    small += t1 - t0;
    large += t2 - t1;
  }
  state.counters["ratio"] = Ratio(large, small);
  state.SetLabel("view uni-wheel with bounds, 2401 px / 1201 px");
}
BENCHMARK(BM_Draw2400Over1200Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
