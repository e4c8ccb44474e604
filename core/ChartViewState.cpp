/*
 * Each request to show a pair or transits writes the new state first, then emits Changed, then has
 * the driver compute, and last emits the signal that asks for the drawing. Handlers can therefore
 * read the new state through the getters. Without a driver set beforehand, ShowPair and
 * ShowTransits return and change nothing.
 */
#include "core/ChartViewState.h"

#include "core/SwissEph.h"

#include <algorithm>

void ChartViewState::SetView(int view) {
  view_ = view;
  emit Changed();
}

void ChartViewState::SetInnerChart(int index) {
  inner_ = index;
  emit Changed();
}

void ChartViewState::FollowDeletedLines(const std::vector<int> &rows, int count) {
  const auto follow = [&rows, count](int index) {
    if (index < 0) return index;
    const auto below = std::lower_bound(rows.begin(), rows.end(), index);
    return std::min(count - 1, index - static_cast<int>(below - rows.begin()));
  };
  inner_ = follow(inner_);
  outer_ = follow(outer_);
  emit Changed();
}

void ChartViewState::SetOuterChart(int index) {
  outer_ = index;
  emit Changed();
}

void ChartViewState::SetTransitChartIndex(int index) {
  transitChart_ = index;
  outer_ = -1;
  outerIsTransit_ = true;
  emit Changed();
}

void ChartViewState::PutSetupPairBack() {
  if (!pairFromSetup_) return;
  inner_ = setupInner_;
  outer_ = setupOuter_;
  emit Changed();
}

void ChartViewState::ShowChart(int index) {
  if (index >= 0) SetInnerChart(index);
  if (inner_ < 0) return;  // the drawings need a chosen chart
  emit ChartToShow();
}

void ChartViewState::ChooseView(int view) {
  SetView(view);
  emit ViewToShow();
}

void ChartViewState::ChooseUniWheelFromList() {
  // Set before SetView emits Changed, so that its handlers already find the flag.
  openedFromList_ = true;
  SetView(cvUniWheel);
}

void ChartViewState::ShowComputedChart() {
  emit ComputedChartToShow();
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
  emit Changed();
  driver_->CalculateChartPair(inner, outer);
  emit BiWheelToShow(fromSetup);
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
  emit Changed();
  driver_->LoadTransitChart(chartIndex, jd);
  driver_->CalculateChart(chartIndex, false);
  driver_->CalculateTransitChart(jd);
  emit TransitMoment(jd);
  emit BiWheelToShow(true);
}

void ChartViewState::Redraw() {
  if (Showing()) emit RedrawWanted();
}
