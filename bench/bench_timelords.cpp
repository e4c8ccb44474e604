// The time-lord view over 120 years: its general list and then every row's sub-list, as the user
// walks the rows (the builders and the two lists, all the user waits for), against a floor of
// bare Qt: two plain list widgets given the same rows, ready before the timing, the same way (the
// general list once, then each sub-list in place of the last, an event pass after each). Both
// sides in alternation within one run.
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
  // The floor's two lists, shown at the sizes of the view's two lists, their rows of uniform size
  // as the view's are: the floor lays out no faster way than the view could.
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
    general.setUniformItemSizes(true);
    sub.setUniformItemSizes(true);
    general.show();
    sub.show();
    QCoreApplication::processEvents();
  }

  // The view: the general list, then every row's sub-list; the number of sub-lists shown.
  int View() {
    tl->actCalculateTimeLordsExecute();
    QCoreApplication::processEvents();
    int shown = 0;
    for (int r = 0; r < tl->LBAphesis->model()->rowCount(); ++r) {
      if (!tl->List().HasSubPeriods(r)) continue;
      tl->LBAphesis->setCurrentIndex(tl->LBAphesis->model()->index(r, 0));
      tl->actCalculateSubPeriodsExecute();
      QCoreApplication::processEvents();
      ++shown;
    }
    return shown;
  }

  // The rows the floor shows, made before any timing: the general list and the sub-list of each
  // row that has one, with that row.
  void PrepareFloor() {
    const TTimeLordList &shown = tl->List();
    generalRows.clear();
    for (const std::string &row : shown.Rows) generalRows << QString::fromStdString(row);
    subRows.clear();
    for (int r = 0; r < int(shown.Rows.size()); ++r) {
      if (!shown.HasSubPeriods(r)) continue;
      QStringList rows;
      for (const std::string &row : SubPeriodList(shown, r).Rows) rows << QString::fromStdString(row);
      subRows.push_back({r, rows});
    }
  }
  QStringList generalRows;
  std::vector<std::pair<int, QStringList>> subRows;

  // The floor: bare Qt, no code of ours.
  int Floor() {
    general.clear();
    general.addItems(generalRows);
    QCoreApplication::processEvents();
    for (const auto &[row, rows] : subRows) {
      general.setCurrentRow(row);
      sub.clear();
      sub.addItems(rows);
      QCoreApplication::processEvents();
    }
    return int(subRows.size());
  }
};

void BM_TimeLordViewOverFloorRatio(benchmark::State &state) {
  TTimeLordSetup s;
  s.Choose(int(state.range(0)));
  s.PrepareFloor();
  TPairedRatio times;
  int a = 0, b = 0;
  for (auto _ : state) {
    times.Time([&] { return TimeOf([&] { a = s.View(); }); }, [&] { return TimeOf([&] { b = s.Floor(); }); });
    if (a != b || a == 0) state.SkipWithError("the two sides showed different lists");
  }
  times.Report(state, "view_ms", "floor_ms");
  state.counters["rows"] = s.tl->LBAphesis->model()->rowCount();
  int subRows = 0;
  for (const auto &sub : s.subRows) subRows += int(sub.second.size());
  state.counters["sub_rows"] = subRows;
  state.SetLabel(state.range(0) == tsDecennials
                     ? "decennials, 120 years, list + every sub-list / two bare lists given the rows (goal <= 1.2)"
                     : "releasing from Fortune, 120 years, list + every sub-list / two bare lists given the rows (goal <= 1.2)");
}
BENCHMARK(BM_TimeLordViewOverFloorRatio)
    ->ArgName("system")
    ->Arg(tsDecennials)
    ->Arg(tsAphesisFortune)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
