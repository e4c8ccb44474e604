// What the layout's two searches cost in a step a user waits for: a new chart drawn, as the report's
// 639-pixel uni-wheel with the bound ring and as the chart view's bi-wheel. For four real charts in
// turn, the drawing of each (its layout worked out by the quick search, as the program draws it), and
// that drawing's layout alone by the quick and by the plain search, timed in pairs in one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <vector>

#include "platform/Convert.h"
#include "support/RenderRig.h"

namespace {

struct TLayoutSetup : TRenderRig {
  TTextMeasures texts;
  TPXGlyphSeparation separators[2];
  int count = 0;

  TLayoutSetup() {
    design.UnWhStyle = true;
    design.BiWhStyle = true;
    design.PrintBoundOnly = false;
    AddParis();
    AddLondon();
    charts.BirthChartSet()->AddChart("Cy", "Sydney, Australia", "11/3/1962", "4:05:00 AM", -10.0, "AEST -10:00",
                                     "33S52 0", "151E13 0", true, "American");
    charts.BirthChartSet()->AddChart("Di", "New York, USA", "8/20/1975", "9:40:00 PM", 4.0, "EDT +4:00", "40N43 0",
                                     "74W0 0", true, "American");
    count = charts.BirthChartSet()->Count();
  }
  // The report's uni-wheel of chart i, and the input its layout had.
  TWheelLayoutInput DrawImage(int i) {
    Calculate(i);
    image.Sources().View = cvUniWheel;
    image.DrawChart();
    return image.LayoutInput(image.PXBoundUniWheel(), false, StrToFloat(html.UniGlySep), 0);
  }
  // The view's bi-wheel of chart i against the next, and the input its layout had.
  TWheelLayoutInput DrawView(int i) {
    CalculatePair(i, (i + 1) % count);
    DrawBiView();
    return view.LayoutInput(*view.ActiveBiWheel(), true, StrToFloat(design.GlyphSepInner),
                            StrToFloat(design.GlyphSepOuter));
  }
  TBenchClock::duration Layout(const TWheelLayoutInput &in, bool shortcuts) {
    TWheelLayouter layouter;  // a new one: nothing is taken from a memo
    layouter.SetShortcuts(shortcuts);
    return TimeOf([&] { benchmark::DoNotOptimize(&layouter.Layout(in, separators, texts)); });
  }
};

// The figures: how many times longer the plain search lays out than the quick one, and the share of
// the whole drawing that the quick search saves.
template <class Draw>
void SearchShare(benchmark::State &state, Draw draw, const char *label) {
  TLayoutSetup s;
  std::vector<TWheelLayoutInput> inputs;
  for (int i = 0; i < s.count; ++i) inputs.push_back((s.*draw)(i));
  TPairedRatio searches;
  std::vector<double> saved;
  int i = 0;
  for (auto _ : state) {
    const TBenchClock::duration drawing = TimeOf([&] { (s.*draw)(i); });
    TBenchClock::duration quick{}, plain{};
    searches.Time([&] { return plain = s.Layout(inputs[i], false); }, [&] { return quick = s.Layout(inputs[i], true); });
    saved.push_back(Ratio(plain - quick, drawing));
    i = (i + 1) % s.count;
  }
  state.counters["plain_over_quick"] = searches.Ratio();
  state.counters["quick_ms"] = searches.MedianBMs();
  state.counters["plain_ms"] = searches.MedianAMs();
  state.counters["saved_share"] = Median(saved);
  state.SetLabel(label);
}

void BM_LayoutSearchInReportImage(benchmark::State &state) {
  SearchShare(state, &TLayoutSetup::DrawImage,
              "new chart's 639 px report uni-wheel with bounds: plain / quick layout, and the share of the drawing the "
              "quick one saves (keep it at >= 0.05)");
}
BENCHMARK(BM_LayoutSearchInReportImage)->Unit(benchmark::kMillisecond)->Iterations(80);

void BM_LayoutSearchInViewBiWheel(benchmark::State &state) {
  SearchShare(state, &TLayoutSetup::DrawView,
              "new pair's view bi-wheel with bounds: plain / quick layout, and the share of the drawing the quick one "
              "saves (keep it at >= 0.05)");
}
BENCHMARK(BM_LayoutSearchInViewBiWheel)->Unit(benchmark::kMillisecond)->Iterations(80);

}  // namespace
