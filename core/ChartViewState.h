#pragma once
// What the chart view shows, and the one way for a window to change it. The session owns it; the
// chart view carries each operation out on its window and its lists mirror the state, so that
// every other window (and the HTML report) calls an operation here or reads the state and never
// touches the view's controls.
#include <functional>
#include <utility>
#include <vector>

class TFormSwissEph;

// The view list's items.
enum TChartView { cvNone = -1, cvUniWheel = 0, cvSquareChart = 1, cvBiWheel = 2 };
// The caption blocks a bi-wheel writes: the two charts of a pair, or a chart and its transits.
enum TBiWheelCaption { bcChartPair, bcTransit };

// What carries the operations out on the screen: the chart view window. Each call finds the
// state already changed; the charts of a pair or of transits already computed.
class TChartViewPresenter {
public:
  virtual ~TChartViewPresenter() = default;
  // The lists are set to the state again (no change handler runs).
  virtual void StateChanged() = 0;
  virtual bool Showing() const = 0;
  // The inner chart is chosen in the main list, computed and drawn in the view chosen.
  virtual void PresentChart() = 0;
  // The labels of the view chosen; for one chart, its computing and drawing as above.
  virtual void PresentView() = 0;
  // The chart the main window just computed: the wheel of the view chosen prepared, the window shown.
  virtual void PresentComputedChart() = 0;
  // The bi-wheel of the computed pair or transits; show: the window is shown first if hidden.
  virtual void PresentBiWheel(bool show) = 0;
  // The view shown drawn again with the designer's current settings.
  virtual void PresentRedraw() = 0;
  // The designer's settings put on the view's labels, shown or not: colours and visibility, font
  // sizes, the Capricorn glyph's style, and the glyph characters themselves.
  virtual void PresentDesignColors() = 0;
  virtual void PresentDesignFontSizes() = 0;
  virtual void PresentEuroCapricorn(bool euro) = 0;
  virtual void PresentGlyphCodes(bool euroCapricorn) = 0;
};

class ChartViewState {
public:
  // --- the state ---
  // The view list's item index.
  int View() const { return view_; }
  // The chart shown, the inner chart of a bi-wheel: a chart-list index, -1 for none.
  int InnerChart() const { return inner_; }
  // The outer chart of a pair, -1 for none (and during a transit display).
  int OuterChart() const { return outer_; }
  // The natal chart of a transit bi-wheel, and the transit moment (UT Julian day).
  int TransitChartIndex() const { return transitChart_; }
  double TransitJD() const { return transitJD_; }
  // A transit display began and the outer chart's list has not been filled since: the list
  // names the transit chart.
  bool OuterIsTransit() const { return outerIsTransit_; }
  TBiWheelCaption Caption() const { return caption_; }
  // The main window's list double click opened the view; cleared by the next change of view.
  bool OpenedFromList() const { return openedFromList_; }
  // The bi-wheel's pair comes from the bi-wheel setup: while set, the view keeps its lists at
  // that pair and the captions name it.
  bool PairFromBiWheelSetup() const { return pairFromSetup_; }
  int SetupInner() const { return setupInner_; }
  int SetupOuter() const { return setupOuter_; }
  // The last drawing was the bi-wheel.
  bool BiWheelShown() const { return biWheelShown_; }
  // The view is on the screen.
  bool Showing() const { return presenter_ && presenter_->Showing(); }

  // --- operations, one per use ---
  // Shows chart index (-1: the one chosen) in the view chosen: chosen in the main list,
  // computed and drawn; over a bi-wheel it becomes the inner chart, drawn with the outer one
  // last computed.
  void ShowChart(int index = -1);
  // A view is chosen: its labels, and for one chart its computing and drawing; a bi-wheel waits
  // for its pair (and goes back to the setup's while that is in force).
  void ChooseView(int view);
  // Before the main window's list double click shows its chart: the uni-wheel, opened from the list.
  void ChooseUniWheelFromList();
  // The main window computed the chart it shows: the view's wheel is prepared and the view shown.
  void ShowComputedChart();
  // The bi-wheel of two charts of the list, computed and drawn. From the bi-wheel setup the pair
  // is kept as the setup's and the view is shown; otherwise the setup's flag stays as it is.
  void ShowPair(int inner, int outer, bool fromSetup);
  // The bi-wheel of a chart and its transits at jd, computed and drawn; the transit moment's
  // listeners hear jd before the drawing, which captions it.
  void ShowTransits(int chartIndex, double jd);
  // The view shown drawn again (the chart designer's settings changed); nothing while hidden.
  void Redraw();
  // The chart designer's settings reach the view's labels (whether or not it is on the screen):
  // its colours and visibility, its font sizes, its Capricorn style (the label and the degree
  // texts published next), and the glyph characters of every label.
  void ApplyDesignColors() {
    if (presenter_) presenter_->PresentDesignColors();
  }
  void ApplyDesignFontSizes() {
    if (presenter_) presenter_->PresentDesignFontSizes();
  }
  void ApplyEuroCapricorn(bool euro) {
    if (presenter_) presenter_->PresentEuroCapricorn(euro);
  }
  void AssignGlyphCodes(bool euroCapricorn) {
    if (presenter_) presenter_->PresentGlyphCodes(euroCapricorn);
  }
  // The caption blocks the next bi-wheel drawings write.
  void SetCaption(TBiWheelCaption caption) { caption_ = caption; }
  void OnTransitMoment(std::function<void(double jd)> listener) { transitMoment_.push_back(std::move(listener)); }

  // --- the chart view's own changes ---
  void SetPresenter(TChartViewPresenter *presenter) { presenter_ = presenter; }
  void SetDriver(TFormSwissEph *driver) { driver_ = driver; }
  void SetView(int view);
  void SetInnerChart(int index);
  void SetOuterChart(int index);
  void SetOuterIsTransit(bool v) { outerIsTransit_ = v; }
  // A transit display of chart index begins: its outer ring is no chart of the list.
  void SetTransitChartIndex(int index);
  void SetOpenedFromList(bool v) { openedFromList_ = v; }
  void SetPairFromBiWheelSetup(bool v) { pairFromSetup_ = v; }
  void SetBiWheelShown(bool v) { biWheelShown_ = v; }
  // While the setup's pair is in force the lists go back to it.
  void PutSetupPairBack();

private:
  void Changed();

  TChartViewPresenter *presenter_ = nullptr;
  TFormSwissEph *driver_ = nullptr;
  int view_ = cvUniWheel;
  int inner_ = -1, outer_ = -1;
  int transitChart_ = -1;
  double transitJD_ = 0;
  bool outerIsTransit_ = false;
  TBiWheelCaption caption_ = bcChartPair;
  bool openedFromList_ = false;
  bool pairFromSetup_ = false;
  int setupInner_ = -1, setupOuter_ = -1;
  bool biWheelShown_ = false;
  std::vector<std::function<void(double)>> transitMoment_;
};
