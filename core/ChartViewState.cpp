#include "core/ChartViewState.h"

#include "core/SwissEph.h"

void ChartViewState::Changed() {
  if (presenter_) presenter_->StateChanged();
}

void ChartViewState::SetView(int view) {
  view_ = view;
  Changed();
}

void ChartViewState::SetInnerChart(int index) {
  inner_ = index;
  Changed();
}

void ChartViewState::SetOuterChart(int index) {
  outer_ = index;
  Changed();
}

void ChartViewState::SetTransitChartIndex(int index) {
  transitChart_ = index;
  outer_ = -1;
  outerIsTransit_ = true;
  Changed();
}

void ChartViewState::PutSetupPairBack() {
  if (!pairFromSetup_) return;
  inner_ = setupInner_;
  outer_ = setupOuter_;
  Changed();
}

void ChartViewState::ShowChart(int index) {
  if (index >= 0) SetInnerChart(index);
  if (inner_ < 0) return;  // the drawings need a chosen chart
  if (presenter_) presenter_->PresentChart();
}

void ChartViewState::ChooseView(int view) {
  SetView(view);
  if (presenter_) presenter_->PresentView();
}

void ChartViewState::ChooseUniWheelFromList() {
  openedFromList_ = true;
  SetView(cvUniWheel);
}

void ChartViewState::ShowComputedChart() {
  if (presenter_) presenter_->PresentComputedChart();
}

void ChartViewState::ShowPair(int inner, int outer, bool fromSetup) {
  if (inner < 0 || outer < 0 || !driver_) return;  // a pair needs both charts
  view_ = cvBiWheel;
  inner_ = inner;
  outer_ = outer;
  if (fromSetup) {
    setupInner_ = inner;
    setupOuter_ = outer;
    pairFromSetup_ = true;
  }
  caption_ = bcChartPair;
  Changed();
  driver_->CalculateChartPair(inner, outer);
  if (presenter_) presenter_->PresentBiWheel(fromSetup);
}

void ChartViewState::ShowTransits(int chartIndex, double jd) {
  if (chartIndex < 0 || !driver_) return;
  transitChart_ = chartIndex;
  transitJD_ = jd;
  outer_ = -1;
  outerIsTransit_ = true;
  view_ = cvBiWheel;
  inner_ = chartIndex;
  caption_ = bcTransit;
  Changed();
  driver_->LoadTransitChart(chartIndex, jd);
  driver_->CalculateChart(chartIndex, false);
  driver_->CalculateTransitChart(jd);
  for (const auto &listener : transitMoment_) listener(jd);
  if (presenter_) presenter_->PresentBiWheel(true);
}

void ChartViewState::Redraw() {
  if (Showing()) presenter_->PresentRedraw();
}
