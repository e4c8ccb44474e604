// Deleting a selection from a long chart list and selecting all of it, in the main window as the
// program makes it (the chart view's and the bi-wheel setup's lists show the same lines), against
// a bare Qt list of the same lines doing the same: the selection's ranges read, the charts'
// records taken out in one pass, the kept lines handed to the list's model in one reset, the
// last line made current. Each is timed until the list has laid itself out and painted, and what its
// timers do after, as the main thread's processor time. The k rows deleted
// are spread evenly over the n, so that each is a run of its own: the most runs k rows can make.
// And deleting twice as many rows against as many, which should take no more than twice as long,
// of one list and of a list twice as long.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QListView>
#include <QStringListModel>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "core/PXBirthCharts.h"
#include "platform/forms/MessageHook.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"

namespace {

// The events a change of the list leaves behind: its delayed layout, then the paint it asks for.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// A change's cost: the main thread's processor time for it, its events and what the timers it
// started do within 50 ms (a combo box fits its lines 20 ms after they change), so that neither
// side leaves work for the other to be timed with; the idle wait for them is no time of either.
template <class F>
TBenchClock::duration ChangeTime(F &&change) {
  const auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::duration_cast<TBenchClock::duration>(std::chrono::seconds(t.tv_sec) +
                                                             std::chrono::nanoseconds(t.tv_nsec));
  };
  const auto t0 = cpu();
  change();
  Settle();
  QEventLoop wait;
  QTimer::singleShot(50, &wait, &QEventLoop::quit);
  wait.exec();
  return cpu() - t0;
}

// k rows spread evenly over n, as one range a run of adjacent rows, as a selection made by the
// user holds them.
QItemSelection Spread(const QAbstractItemModel &model, int n, int k) {
  QItemSelection selection;
  for (int i = 0; i < k;) {
    const int top = int((long long)i * n / k);
    int bottom = top;
    while (++i < k && int((long long)i * n / k) == bottom + 1) ++bottom;
    selection.select(model.index(top, 0), model.index(bottom, 0));
  }
  return selection;
}

// The program's main window, its list filled to n charts.
struct TProgramList {
  TTestEnv env;
  std::unique_ptr<THorionApp> app;
  TFormZodiac *main = nullptr;
  int added = 0;
  TProgramList() {
    MessageHook::SetHook([](const QString &, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    app = std::make_unique<THorionApp>();
    app->ShowMainWindow();
    main = app->FormZodiac;
    Settle();
  }
  ~TProgramList() { MessageHook::SetHook({}); }
  // Charts added at the end until the list holds n, as a restore adds them; a longer list is
  // cleared first.
  void FillTo(int n) {
    TBirthChartCollection *set = main->PXCharts().BirthChartSet();
    if (set->Count() > n) main->ClearList();
    main->BeginChartLines();
    for (int have = set->Count(); have < n; ++have, ++added) {
      const std::string name = "Chart " + std::to_string(added + 1);
      set->AddChart(name, "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00", "48N51 24", "2E21 8",
                    true, "American");
      main->AddChartLine(QString::fromStdString(name));
    }
    main->EndChartLines();
    Settle();
  }
  QListView *List() const { return main->ChartList(); }
  TBenchClock::duration Delete(int n, int k) {
    FillTo(n);
    List()->selectionModel()->select(Spread(*List()->model(), n, k), QItemSelectionModel::ClearAndSelect);
    Settle();
    return ChangeTime([this] { main->actDeleteExecute(); });
  }
  TBenchClock::duration SelectAll(int n) {
    FillTo(n);
    List()->clearSelection();
    Settle();
    return ChangeTime([this] { List()->selectAll(); });
  }
};

// What a chart of the bare list keeps.
struct TBareRecord {
  std::string name, date, time, place, latitude, longitude, zoneInfo, dateStyle;
  double zone = 0;
  bool saved = false;
};

// The floor: a bare list view over Qt's string list, with the charts' records beside it.
struct TBareList {
  QStringListModel model;
  QListView view;
  std::vector<TBareRecord> records;
  int added = 0;
  TBareList() {
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setUniformItemSizes(true);
    view.resize(220, 500);
    view.show();
    Settle();
  }
  void FillTo(int n) {
    if (int(records.size()) > n) {
      records.clear();
      model.setStringList({});
    }
    QStringList lines = model.stringList();
    while (int(records.size()) < n) {
      ++added;
      records.push_back({"Chart " + std::to_string(added), "6/15/1985", "2:30:00 PM", "Paris, France", "48N51 24",
                         "2E21 8", "CEST -2:00", "American", -2.0, true});
      lines << QString("%1 Chart %1").arg(added);
    }
    model.setStringList(lines);
    Settle();
  }
  TBenchClock::duration Delete(int n, int k) {
    FillTo(n);
    view.selectionModel()->select(Spread(model, n, k), QItemSelectionModel::ClearAndSelect);
    Settle();
    return ChangeTime([this] {
      std::vector<std::pair<int, int>> runs;
      for (const QItemSelectionRange &range : view.selectionModel()->selection())
        runs.emplace_back(range.top(), range.bottom());
      std::vector<char> gone(records.size());
      for (const auto &[top, bottom] : runs) std::fill(gone.begin() + top, gone.begin() + bottom + 1, 1);
      std::size_t kept = 0;
      for (std::size_t i = 0; i < records.size(); ++i)
        if (!gone[i]) records[kept++] = std::move(records[i]);
      records.resize(kept);
      // The kept lines handed to the model in one reset.
      const QStringList lines = model.stringList();
      QStringList keptLines;
      keptLines.reserve(qsizetype(kept));
      for (qsizetype i = 0; i < lines.size(); ++i)
        if (!gone[std::size_t(i)]) keptLines << lines[i];
      model.setStringList(keptLines);
      if (model.rowCount() > 0)
        view.selectionModel()->setCurrentIndex(model.index(model.rowCount() - 1), QItemSelectionModel::Select);
    });
  }
  TBenchClock::duration SelectAll(int n) {
    FillTo(n);
    view.clearSelection();
    Settle();
    return ChangeTime([this] { view.selectAll(); });
  }
};

std::string Thousands(int v) { return v >= 1000 ? std::to_string(v / 1000) + ",000" : std::to_string(v); }

void BM_DeleteOverBareList(benchmark::State &state) {
  const int n = int(state.range(0)), k = int(state.range(1));
  TProgramList program;
  TBareList bare;
  TPairedRatio pairs;
  pairs.Time([&] { return program.Delete(n, k); }, [&] { return bare.Delete(n, k); });  // untimed: both warmed
  pairs = TPairedRatio();
  for (auto _ : state) {
    pairs.Time([&] { return program.Delete(n, k); }, [&] { return bare.Delete(n, k); });
    if (program.main->ChartList()->model()->rowCount() != n - k || bare.model.rowCount() != n - k)
      state.SkipWithError("the two lists kept different lines");
  }
  pairs.Report(state, "program_ms", "bare_ms");
  state.SetLabel("Delete " + Thousands(k) + " spread rows of " + Thousands(n) +
                 " / a bare list doing the same removal (goal <= 3)");
}
BENCHMARK(BM_DeleteOverBareList)
    ->ArgNames({"n", "k"})
    ->Args({10000, 500})
    ->Args({10000, 2000})
    ->Args({10000, 10000})
    ->Args({100000, 500})
    ->Args({100000, 2000})
    ->Args({100000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

void BM_DeleteTwiceAsMany(benchmark::State &state) {
  const int n = int(state.range(0)), k = int(state.range(1));
  TProgramList program;
  TPairedRatio pairs;
  pairs.Time([&] { return program.Delete(n, 2 * k); }, [&] { return program.Delete(n, k); });
  pairs = TPairedRatio();
  for (auto _ : state) pairs.Time([&] { return program.Delete(n, 2 * k); }, [&] { return program.Delete(n, k); });
  pairs.Report(state, "twice_ms", "once_ms");
  state.SetLabel("Delete " + Thousands(2 * k) + " / " + Thousands(k) + " spread rows of " + Thousands(n) +
                 " (goal <= 2.2)");
}
BENCHMARK(BM_DeleteTwiceAsMany)
    ->ArgNames({"n", "k"})
    ->Args({10000, 500})
    ->Args({10000, 2000})
    ->Args({100000, 500})
    ->Args({100000, 2000})
    ->Args({100000, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// Twice as many rows of a list twice as long: a delete whose cost grows with k times n reads 4.
void BM_DeleteTwiceTheList(benchmark::State &state) {
  const int n = int(state.range(0)), k = int(state.range(1));
  TProgramList program;
  TPairedRatio pairs;
  pairs.Time([&] { return program.Delete(2 * n, 2 * k); }, [&] { return program.Delete(n, k); });
  pairs = TPairedRatio();
  for (auto _ : state) pairs.Time([&] { return program.Delete(2 * n, 2 * k); }, [&] { return program.Delete(n, k); });
  pairs.Report(state, "twice_ms", "once_ms");
  state.SetLabel("Delete " + Thousands(2 * k) + " spread rows of " + Thousands(2 * n) + " / " + Thousands(k) + " of " +
                 Thousands(n) + " (goal <= 2.2)");
}
BENCHMARK(BM_DeleteTwiceTheList)
    ->ArgNames({"n", "k"})
    ->Args({50000, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

void BM_SelectAllOverBareList(benchmark::State &state) {
  const int n = int(state.range(0));
  TProgramList program;
  TBareList bare;
  TPairedRatio pairs;
  pairs.Time([&] { return program.SelectAll(n); }, [&] { return bare.SelectAll(n); });
  pairs = TPairedRatio();
  for (auto _ : state) pairs.Time([&] { return program.SelectAll(n); }, [&] { return bare.SelectAll(n); });
  pairs.Report(state, "program_ms", "bare_ms");
  state.SetLabel("Select All of " + Thousands(n) + " / a bare list selecting all (goal <= 3)");
}
BENCHMARK(BM_SelectAllOverBareList)->ArgName("n")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace
