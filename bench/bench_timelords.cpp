// The time-lord view over 120 years: its general list and then every row's sub-list, as the user
// walks the rows, against what that stands on: the list builders and two bare list widgets given
// the same rows the same way (the general list once, then each sub-list in place of the last,
// an event pass after each). Both sides in alternation within one run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListView>
#include <QListWidget>
#include <QSpinBox>
#include <memory>
#include <optional>

#include "display/forms/ViewChartF.h"
#include "shell/HorionApp.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TimeLordsF.h"

namespace {

constexpr double kYears = 120.0;

struct TTimeLordSetup {
  TTestEnv env;
  std::unique_ptr<THorionApp> app;
  TFormTimeLords *tl = nullptr;
  // The floor's two lists, shown at the sizes of the view's two lists.
  QListWidget general, sub;

  TTimeLordSetup() {
    MessageHook::SetHook([](const QString &, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    app = std::make_unique<THorionApp>();
    app->ShowMainWindow();
    TFormZodiac *main = app->FormZodiac;
    main->PXCharts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                               "CEST -2:00", "48N51 24", "2E21 8", true, "American");
    main->AddChartLine("Ann");
    main->ChartList()->selectionModel()->setCurrentIndex(main->ChartList()->model()->index(0, 0),
                                                         QItemSelectionModel::ClearAndSelect);
    main->actChartStatsExecute();
    app->FormViewChart->Action("actViewTimeLords")->trigger();
    tl = app->FormTimeLords;
    tl->LBCharts->selectionModel()->setCurrentIndex(tl->LBCharts->model()->index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect);
    tl->actShowChartInfoExecute();
    QCoreApplication::processEvents();
  }
  ~TTimeLordSetup() { MessageHook::SetHook({}); }

  // The system chosen with as many general periods as 120 years take.
  void Choose(int system) {
    tl->CBTimeLordSys->setCurrentIndex(system);
    tl->CBTimeLordSysChange();
    for (int n = 1; n <= tl->SENumMajPeriods->maximum(); ++n) {
      tl->SENumMajPeriods->setValue(n);
      tl->actCalculateTimeLordsExecute();
      const TTimeLordList &list = tl->List();
      const std::optional<double> last = list.RowStart(int(list.Rows.size()) - 1);
      if (last && *last - list.Chart.JulianDate >= kYears * 365.25) break;
    }
    general.resize(tl->LBAphesis->size());
    general.setFont(tl->LBAphesis->font());
    sub.resize(app->FormLevel3->LBLevel3->size());
    sub.setFont(app->FormLevel3->LBLevel3->font());
    general.show();
    sub.show();
    QCoreApplication::processEvents();
  }

  // The view: the general list, then every row's sub-list; the number of sub-lists shown.
  int View() {
    tl->actCalculateTimeLordsExecute();
    QCoreApplication::processEvents();
    int shown = 0;
    for (int r = 0; r < tl->LBAphesis->count(); ++r) {
      if (!tl->List().HasSubPeriods(r)) continue;
      tl->LBAphesis->setCurrentRow(r);
      tl->actCalculateSubPeriodsExecute();
      QCoreApplication::processEvents();
      ++shown;
    }
    return shown;
  }

  static void Fill(QListWidget &list, const std::vector<std::string> &rows) {
    list.clear();
    for (const std::string &row : rows) list.addItem(QString::fromStdString(row));
  }

  // The floor: the same builders on the same chart and settings, into the bare lists.
  int Floor() {
    const TTimeLordList &shown = tl->List();
    const TTimeLordList list = GeneralList(shown.System, shown.Chart, shown.Inputs);
    Fill(general, list.Rows);
    QCoreApplication::processEvents();
    int subs = 0;
    for (int r = 0; r < int(list.Rows.size()); ++r) {
      if (!list.HasSubPeriods(r)) continue;
      general.setCurrentRow(r);
      Fill(sub, SubPeriodList(list, r).Rows);
      QCoreApplication::processEvents();
      ++subs;
    }
    return subs;
  }
};

void BM_TimeLordViewOverFloorRatio(benchmark::State &state) {
  TTimeLordSetup s;
  s.Choose(int(state.range(0)));
  TBenchClock::duration view{}, floor{};
  for (auto _ : state) {
    const auto t0 = TBenchClock::now();
    const int a = s.View();
    const auto t1 = TBenchClock::now();
    const int b = s.Floor();
    const auto t2 = TBenchClock::now();
    if (a != b || a == 0) state.SkipWithError("the two sides showed different lists");
    view += t1 - t0;
    floor += t2 - t1;
  }
  state.counters["ratio"] = Ratio(view, floor);
  state.counters["rows"] = s.tl->LBAphesis->count();
  state.SetLabel(state.range(0) == tsDecennials
                     ? "decennials, 120 years, list + every sub-list / builders + two bare lists (goal <= 1.2)"
                     : "releasing from Fortune, 120 years, list + every sub-list / builders + two bare lists (goal <= 1.2)");
}
BENCHMARK(BM_TimeLordViewOverFloorRatio)
    ->ArgName("system")
    ->Arg(tsDecennials)
    ->Arg(tsAphesisFortune)
    ->Unit(benchmark::kMillisecond);

}  // namespace
