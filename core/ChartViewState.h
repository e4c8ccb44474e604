#pragma once
// What the chart view shows, and the one way for a window to change it. The session owns it; the
// chart view carries each operation out on its window, told by the state's signals, and its lists
// mirror the state, so that every other window (and the HTML report) calls an operation here or
// reads the state and never touches the view's controls.
#include <QObject>
#include <vector>

class TFormSwissEph;

// The view list's items.
enum TChartView { cvNone = -1, cvUniWheel = 0, cvSquareChart = 1, cvBiWheel = 2 };
// The caption blocks a bi-wheel writes: the two charts of a pair, or a chart and its transits.
enum TBiWheelCaption { bcChartPair, bcTransit };

class ChartViewState : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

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
  // The view is on the screen (the view says so as it shows and hides).
  bool Showing() const { return showing_; }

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
  // The caption blocks the next bi-wheel drawings write.
  void SetCaption(TBiWheelCaption caption) { caption_ = caption; }

  // --- the chart view's own changes ---
  void SetShowing(bool v) { showing_ = v; }
  void SetDriver(TFormSwissEph *driver) { driver_ = driver; }
  void SetView(int view);
  // The lines at rows (ascending) left the chart list, which holds count lines now: the inner
  // and outer charts follow their lines, and one whose line went stays at its place in the list.
  void FollowDeletedLines(const std::vector<int> &rows, int count);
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

signals:
  // The state changed: the view's lists are set to it again (no change handler runs).
  void Changed();
  // What the chart view carries out on the screen, each with the state already changed and the
  // charts of a pair or of transits already computed. ChartToShow: the inner chart is chosen in
  // the main list, computed and drawn in the view chosen. ViewToShow: the labels of the view
  // chosen; for one chart, its computing and drawing as above. ComputedChartToShow: the chart the
  // main window just computed, the wheel of the view chosen prepared, the window shown.
  // BiWheelToShow: the bi-wheel of the computed pair or transits, the window shown first if
  // hidden when bringUp is set. RedrawWanted: the view shown drawn again with the designer's
  // current settings.
  void ChartToShow();
  void ViewToShow();
  void ComputedChartToShow();
  void BiWheelToShow(bool bringUp);
  void RedrawWanted();
  // A transit display's moment, told before the bi-wheel is drawn (its caption names it).
  void TransitMoment(double jd);

private:
  TFormSwissEph *driver_ = nullptr;
  bool showing_ = false;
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
};
