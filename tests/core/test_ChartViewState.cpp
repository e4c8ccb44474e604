// The chart view's state and its operations, with a recorder of what its signals ask a view to
// carry out: each operation leaves the state a window reads, computes the charts it names in the
// driver, and asks for the drawing once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "core/ChartViewState.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"

namespace {

// What the state's signals asked of a chart view, in order.
struct TRecorder {
  std::vector<std::string> calls;
  int changes = 0;
  void Listen(ChartViewState &state) {
    QObject::connect(&state, &ChartViewState::Changed, [this] { ++changes; });
    QObject::connect(&state, &ChartViewState::ChartToShow, [this] { calls.push_back("chart"); });
    QObject::connect(&state, &ChartViewState::ViewToShow, [this] { calls.push_back("view"); });
    QObject::connect(&state, &ChartViewState::ComputedChartToShow, [this] { calls.push_back("computed"); });
    QObject::connect(&state, &ChartViewState::BiWheelToShow,
                     [this](bool show) { calls.push_back(show ? "bi-wheel shown" : "bi-wheel"); });
    QObject::connect(&state, &ChartViewState::RedrawWanted, [this] { calls.push_back("redraw"); });
  }
};

struct TStateRig {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  TRecorder shown;
  ChartViewState state;

  TStateRig() {
    // 15 June 1985, 14:30 CEST in Paris; 1 January 2000, noon in London.
    charts.BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00",
                                     "48N51 24", "2E21 8", true, "American");
    charts.BirthChartSet()->AddChart("Bob", "London, England", "1/1/2000", "12:00:00 PM", 0.0, "GMT", "51N30 0",
                                     "0W7 0", true, "American");
    state.SetDriver(&driver);
    state.SetShowing(true);
    shown.Listen(state);
  }
};

constexpr double kTransitJD = 2451605.0;  // 1 March 2000, noon UT

}  // namespace

TEST(ChartViewState, APairIsComputedShownAndKeptAsTheSetupsOnlyWhenItComesFromThere) {
  for (bool fromSetup : {false, true}) {
    TStateRig rig;
    rig.state.SetCaption(bcTransit);
    rig.state.ShowPair(1, 0, fromSetup);
    EXPECT_EQ(rig.state.View(), cvBiWheel);
    EXPECT_EQ(rig.state.InnerChart(), 1);
    EXPECT_EQ(rig.state.OuterChart(), 0);
    EXPECT_EQ(rig.state.Caption(), bcChartPair);
    EXPECT_EQ(rig.driver.InnerChartName(), "Bob");
    EXPECT_EQ(rig.driver.OuterChartName(), "Ann");
    EXPECT_EQ(rig.shown.calls, std::vector<std::string>{fromSetup ? "bi-wheel shown" : "bi-wheel"});
    EXPECT_GT(rig.shown.changes, 0);
    EXPECT_EQ(rig.state.PairFromBiWheelSetup(), fromSetup);
    // Another pair in the lists goes back to the setup's while that is in force.
    rig.state.SetInnerChart(0);
    rig.state.SetOuterChart(0);
    rig.state.PutSetupPairBack();
    EXPECT_EQ(rig.state.InnerChart(), fromSetup ? 1 : 0);
    EXPECT_EQ(rig.state.OuterChart(), fromSetup ? 0 : 0);
  }
}

TEST(ChartViewState, APairNeedsBothCharts) {
  TStateRig rig;
  rig.state.ShowPair(0, -1, false);
  rig.state.ShowPair(-1, 0, true);
  EXPECT_TRUE(rig.shown.calls.empty());
  EXPECT_EQ(rig.state.View(), cvUniWheel);
  EXPECT_FALSE(rig.state.PairFromBiWheelSetup());
}

TEST(ChartViewState, TransitsAreComputedAndTheirMomentHeardBeforeTheDrawing) {
  TStateRig rig;
  rig.state.SetOuterChart(1);
  std::vector<std::string> order;
  QObject::connect(&rig.state, &ChartViewState::TransitMoment, [&](double jd) {
    EXPECT_EQ(jd, kTransitJD);
    // The driver holds the transits already: the listener's text is made from them.
    EXPECT_EQ(rig.driver.TransitJulianDate(), kTransitJD);
    order.push_back("moment");
  });
  rig.shown.calls.clear();
  rig.state.ShowTransits(1, kTransitJD);
  order.insert(order.end(), rig.shown.calls.begin(), rig.shown.calls.end());
  EXPECT_EQ(order, (std::vector<std::string>{"moment", "bi-wheel shown"}));
  EXPECT_EQ(rig.state.View(), cvBiWheel);
  EXPECT_EQ(rig.state.InnerChart(), 1);
  EXPECT_EQ(rig.state.TransitChartIndex(), 1);
  EXPECT_EQ(rig.state.TransitJD(), kTransitJD);
  // The outer ring is no chart of the list.
  EXPECT_EQ(rig.state.OuterChart(), -1);
  EXPECT_TRUE(rig.state.OuterIsTransit());
  EXPECT_EQ(rig.state.Caption(), bcTransit);
  EXPECT_EQ(rig.driver.InnerChartName(), "Bob");
  EXPECT_EQ(rig.driver.PXDateTime2().JulianDate(), kTransitJD);
}

TEST(ChartViewState, EachOperationAsksForItsOwnWorkOnce) {
  TStateRig rig;
  rig.state.ShowChart();  // no chart chosen: nothing to draw
  EXPECT_TRUE(rig.shown.calls.empty());
  rig.state.ShowChart(1);
  EXPECT_EQ(rig.state.InnerChart(), 1);
  rig.state.ShowChart();  // the one chosen
  rig.state.ChooseView(cvSquareChart);
  EXPECT_EQ(rig.state.View(), cvSquareChart);
  rig.state.ShowComputedChart();
  rig.state.ChooseUniWheelFromList();
  EXPECT_TRUE(rig.state.OpenedFromList());
  EXPECT_EQ(rig.state.View(), cvUniWheel);
  rig.state.Redraw();
  rig.state.SetShowing(false);
  rig.state.Redraw();  // a hidden view draws nothing
  EXPECT_EQ(rig.shown.calls, (std::vector<std::string>{"chart", "chart", "view", "computed", "redraw"}));
}

TEST(ChartViewState, WithoutAWindowTheOperationsOnlyChangeTheState) {
  TPXBirthCharts charts;
  charts.BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00", "48N51 24",
                                   "2E21 8", true, "American");
  charts.BirthChartSet()->AddChart("Bob", "London, England", "1/1/2000", "12:00:00 PM", 0.0, "GMT", "51N30 0",
                                   "0W7 0", true, "American");
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  ChartViewState state;
  state.SetDriver(&driver);
  EXPECT_FALSE(state.Showing());
  state.ShowPair(0, 1, true);
  state.Redraw();
  EXPECT_EQ(state.OuterChart(), 1);
  EXPECT_EQ(driver.OuterChartName(), "Bob");
}
