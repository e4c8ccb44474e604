// What the layout costs in a step a user waits for: a new chart drawn, as the report's 639-pixel
// uni-wheel with the bound ring and as the chart view's bi-wheel. For four real charts in turn, the
// drawing of each, and that drawing's layout alone, in one run: the share of the drawing a change
// of the layout's searches is weighed against.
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
    EditDesign()->UnWhStyle = true;
    EditDesign()->BiWhStyle = true;
    EditDesign()->PrintBoundOnly = false;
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
  TBenchClock::duration Layout(const TWheelLayoutInput &in) {
    TWheelLayouter layouter;  // a new one: nothing is taken from a memo
    return TimeOf([&] { benchmark::DoNotOptimize(&layouter.Layout(in, separators, texts)); });
  }
};

// The figure: the layout's share of the drawing.
template <class Draw>
void LayoutShare(benchmark::State &state, Draw draw, const char *label) {
  TLayoutSetup s;
  std::vector<TWheelLayoutInput> inputs;
  for (int i = 0; i < s.count; ++i) inputs.push_back((s.*draw)(i));
  TPairedRatio pairs;
  int i = 0;
  for (auto _ : state) {
    pairs.Time([&] { return s.Layout(inputs[i]); }, [&] { return TimeOf([&] { (s.*draw)(i); }); });
    i = (i + 1) % s.count;
  }
  state.counters["share"] = pairs.Ratio();
  state.counters["layout_ms"] = pairs.MedianAMs();
  state.counters["drawing_ms"] = pairs.MedianBMs();
  state.SetLabel(label);
}

void BM_LayoutInReportImage(benchmark::State &state) {
  LayoutShare(state, &TLayoutSetup::DrawImage, "new chart's 639 px report uni-wheel with bounds: layout / drawing");
}
BENCHMARK(BM_LayoutInReportImage)->Unit(benchmark::kMillisecond)->Iterations(80);

void BM_LayoutInViewBiWheel(benchmark::State &state) {
  LayoutShare(state, &TLayoutSetup::DrawView, "new pair's view bi-wheel with bounds: layout / drawing");
}
BENCHMARK(BM_LayoutInViewBiWheel)->Unit(benchmark::kMillisecond)->Iterations(80);

}  // namespace
