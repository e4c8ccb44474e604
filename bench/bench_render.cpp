// Publishing a computed chart into the chart points and drawing it as a 639-pixel report
// uni-wheel with the bound ring, against computing that chart; and the chart view's drawing at
// 2400 against 1200 pixels. Each ratio comes from one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <array>
#include <chrono>
#include <map>
#include <random>
#include <vector>

#include <gif_lib.h>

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

// Both in alternation within one benchmark, so that the ratio comes from the same run, taken
// as the median of rounds of passes.
void BM_DrawOverCalculateRatio(benchmark::State &state) {
  TRenderSetup s;
  using clock = std::chrono::steady_clock;
  TRoundRatios rounds(16);
  for (auto _ : state) {
    const auto t0 = clock::now();
    s.driver.CalculateChart(0, true);
    const auto t1 = clock::now();
    s.PublishAndDraw();
    const auto t2 = clock::now();
    rounds.Add(t2 - t1, t1 - t0);
  }
  state.counters["ratio"] = rounds.Ratio();
  state.SetLabel("publish + draw 639 px uni-wheel with bounds / CalculateChart (goal <= 1)");
}
BENCHMARK(BM_DrawOverCalculateRatio)->Unit(benchmark::kMillisecond);

// The same, with another chart at every drawing: four charts in turn, so that nothing kept
// from the drawing before fits and the ratio is a new chart's.
void BM_DrawNewChartOverCalculateRatio(benchmark::State &state) {
  TRenderSetup s;
  s.AddLondon();
  s.charts.BirthChartSet()->AddChart("Cy", "Sydney, Australia", "11/3/1962", "4:05:00 AM", -10.0, "AEST -10:00",
                                     "33S52 0", "151E13 0", true, "American");
  s.charts.BirthChartSet()->AddChart("Di", "New York, USA", "8/20/1975", "9:40:00 PM", 4.0, "EDT +4:00", "40N43 0",
                                     "74W0 0", true, "American");
  const int count = s.charts.BirthChartSet()->Count();
  using clock = std::chrono::steady_clock;
  // Each round draws every chart the same number of times.
  TRoundRatios rounds(4 * count);
  int i = 0;
  for (auto _ : state) {
    const auto t0 = clock::now();
    s.driver.CalculateChart(i, true);
    const auto t1 = clock::now();
    s.image.Sources().BaseChart = s.charts.BirthChartSet()->Items(i);
    s.PublishAndDraw();
    const auto t2 = clock::now();
    rounds.Add(t2 - t1, t1 - t0);
    i = (i + 1) % count;
  }
  state.counters["ratio"] = rounds.Ratio();
  state.SetLabel("publish + draw 639 px uni-wheel with bounds of another chart each time / CalculateChart (goal <= 1)");
}
BENCHMARK(BM_DrawNewChartOverCalculateRatio)->Unit(benchmark::kMillisecond);

// giflib's own encoding of pixels already given as palette indexes, into memory as the report's
// writer encodes: the floor of the report's GIF.
struct TBareGif {
  std::vector<GifByteType> indexes;
  std::vector<GifColorType> colours;
  int width = 0, height = 0;
  // The drawing's pixels as indexes, made once outside the timing.
  explicit TBareGif(const QImage &image) : width(image.width()), height(image.height()) {
    std::map<QRgb, int> known;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const QRgb c = image.pixel(x, y) & 0xFFFFFF;
        auto it = known.find(c);
        if (it == known.end()) {
          it = known.emplace(c, int(colours.size())).first;
          colours.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
        }
        indexes.push_back(GifByteType(it->second));
      }
    int size = 2;
    while (size < int(colours.size())) size *= 2;
    colours.resize(size, GifColorType{0, 0, 0});
  }
  QByteArray Encode() {
    QByteArray out;
    int code = 0;
    GifFileType *gif = EGifOpen(&out, [](GifFileType *g, const GifByteType *bytes, int n) {
      static_cast<QByteArray *>(g->UserData)->append(reinterpret_cast<const char *>(bytes), n);
      return n;
    }, &code);
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());
    EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    for (int y = 0; y < height; ++y) EGifPutLine(gif, indexes.data() + size_t(y) * width, width);
    EGifCloseFile(gif, &code);
    GifFreeMapObject(map);
    return out;
  }
};

// The whole HTML report of one chart (drawing, GIF, page from the sample template) against its
// floor: the same drawing, giflib's own encoding of the same pixels and the same page, in one run.
void BM_HtmlReportOverFloor(benchmark::State &state) {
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
  s.PublishAndDraw();
  TBareGif bare(s.image.Image());
  TBenchClock::duration report{}, floor{}, gif{}, bareGif{};
  QByteArray bytes;
  QString error;
  for (auto _ : state) {
    const auto t0 = TBenchClock::now();
    s.PublishAndDraw();
    const auto t1 = TBenchClock::now();
    EncodeGif(s.image.Image(), bytes, error);
    const auto t2 = TBenchClock::now();
    benchmark::DoNotOptimize(BuildHtmlReportPage(templ, in).data());
    const auto t3 = TBenchClock::now();
    s.PublishAndDraw();
    const auto t4 = TBenchClock::now();
    benchmark::DoNotOptimize(bare.Encode().data());
    const auto t5 = TBenchClock::now();
    benchmark::DoNotOptimize(BuildHtmlReportPage(templ, in).data());
    const auto t6 = TBenchClock::now();
    report += t3 - t0;
    floor += t6 - t3;
    gif += t2 - t1;
    bareGif += t5 - t4;
  }
  if (bytes != bare.Encode()) state.SkipWithError("the two GIFs differ");
  state.counters["ratio"] = Ratio(report, floor);
  state.counters["gif_ratio"] = Ratio(gif, bareGif);
  state.SetLabel("image + GIF + page / same drawing + giflib on its indexes + page (goal <= 1.3)");
}
BENCHMARK(BM_HtmlReportOverFloor)->Unit(benchmark::kMillisecond);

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
  state.counters["ratio"] = pairs.Ratio();
  state.counters["ms_2401"] = pairs.MedianAMs();
  state.counters["ms_1201"] = pairs.MedianBMs();
  state.SetLabel("view uni-wheel with bounds, 2401 px / 1201 px (goal <= 4)");
}
BENCHMARK(BM_Draw2400Over1200Ratio)->Unit(benchmark::kMillisecond)->Iterations(401);

}  // namespace
