// The program's start and its chart list, against what they stand on: the program started until
// its main window is shown (offscreen, empty settings store) against a bare QMainWindow program; 10,000 retained charts
// restored into the main window's list against reading and parsing the same file; and 10,000
// against 1,000 charts. Each ratio comes from one run, the two sides in alternation.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shell/ChartFiles.h"
#include "shell/HorionApp.h"
#include "shell/forms/ChartInputF.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"

namespace {

using TClock = TBenchClock;

// A retained-charts file of n charts in the folder.
void WriteRetained(const QString &folder, int n) {
  QDir().mkpath(folder);
  std::vector<TChartFileFields> charts;
  std::vector<bool> saved;
  for (int k = 0; k < n; ++k) {
    TChartFileFields f;
    f.Name = "Chart " + std::to_string(k + 1);
    f.DateLine = ChartFiles::DateLine(1900 + k % 120, 1 + k % 12, 1 + k % 28);
    f.Time = std::to_string(1 + k % 12) + ":16:11 AM";
    f.Place = "Paris, France";
    f.Latitude = "48N51 24";
    f.Longitude = "2E21 8";
    f.Zone = -1;
    f.ZoneInfo = "CET -1:00";
    charts.push_back(f);
    saved.push_back(k % 2 == 0);
  }
  ChartFiles::WriteLines((folder + "/" + ChartFiles::RetainedFileName).toStdString(),
                         ChartFiles::RetainedChartsLines(charts, saved));
}

// A message box would wait for a click that never comes: its text goes to standard error.
struct TNoBoxes {
  TNoBoxes() {
    MessageHook::SetHook([](const QString &text, QMessageBox::StandardButtons) {
      fprintf(stderr, "message: %s\n", qPrintable(text.left(200)));
      return QMessageBox::Yes;
    });
  }
  ~TNoBoxes() { MessageHook::SetHook({}); }
};

struct TListSetup {
  TNoBoxes noBoxes;
  TTestEnv env;
  std::unique_ptr<THorionApp> app;
  QString small, large;
  TListSetup() {
    small = env.WorkDir() + "/n1000";
    large = env.WorkDir() + "/n10000";
    WriteRetained(small, 1000);
    WriteRetained(large, 10000);
    app = std::make_unique<THorionApp>();
    app->ShowMainWindow();  // the working folder holds no retained charts yet
    QCoreApplication::processEvents();
  }
  ~TListSetup() { QDir::setCurrent(env.WorkDir()); }
  // The restore of the main window's first showing, until the list has been laid out.
  TClock::duration Restore(const QString &folder) {
    QDir::setCurrent(folder);
    app->FormZodiac->ClearList();
    QCoreApplication::processEvents();
    const auto t0 = TClock::now();
    app->FormZodiac->RestoreRetainedCharts();
    QCoreApplication::processEvents();
    const auto t1 = TClock::now();
    return t1 - t0;
  }
  static TClock::duration Parse(const QString &folder) {
    QDir::setCurrent(folder);
    const auto t0 = TClock::now();
    int n = 0;
    ChartFiles::ParseRetainedCharts(ChartFiles::ReadLines(ChartFiles::RetainedFileName),
                                    [&n](const TChartFileRecord &) { ++n; });
    benchmark::DoNotOptimize(n);
    return TClock::now() - t0;
  }
};

void BM_RestoreOverParseRatio(benchmark::State &state) {
  TListSetup s;
  TClock::duration restore{}, parse{};
  for (auto _ : state) {
    restore += s.Restore(s.large);
    parse += TListSetup::Parse(s.large);
  }
  state.counters["ratio"] = Ratio(restore, parse);
  state.counters["lines"] = s.app->FormZodiac->ChartList()->count();
  state.SetLabel("10,000 retained charts into the list / reading and parsing them");
}
BENCHMARK(BM_RestoreOverParseRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Restore10000Over1000Ratio(benchmark::State &state) {
  TListSetup s;
  TClock::duration small{}, large{};
  for (auto _ : state) {
    small += s.Restore(s.small);
    large += s.Restore(s.large);
  }
  state.counters["ratio"] = Ratio(large, small);
  state.SetLabel("restoring 10,000 / 1,000 retained charts");
}
BENCHMARK(BM_Restore10000Over1000Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

// A child process of this program, from its start until it reports its window shown (its
// first events handled); its end is not timed.
TClock::duration StartChild(const char *kind) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const auto t0 = TClock::now();
  child.start(QCoreApplication::applicationFilePath(), {QString("--start-child=") + kind});
  QByteArray out;
  while (!out.contains("shown") && child.waitForReadyRead(60000)) out += child.readAllStandardOutput();
  const auto t1 = TClock::now();
  child.waitForFinished(60000);
  return t1 - t0;
}

void BM_MainWindowOverBareRatio(benchmark::State &state) {
  TClock::duration main{}, bare{};
  for (auto _ : state) {
    main += StartChild("main");
    bare += StartChild("bare");
  }
  state.counters["ratio"] = Ratio(main, bare);
  state.counters["main_ms"] = std::chrono::duration<double, std::milli>(main).count() / state.iterations();
  state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / state.iterations();
  state.SetLabel("program start to main window shown / bare QMainWindow program");
}
BENCHMARK(BM_MainWindowOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The child's side: the program's start with an empty settings store and working folder, or a
// bare window; "shown" on standard output once the window is shown and its events handled.
// "view" also waits for the atlas and shows one chart in the chart view (for the peak resident
// memory of a run, read from outside).
int RunStartChild(const char *kind) {
  const bool bare = std::strcmp(kind, "bare") == 0;
  const bool view = std::strcmp(kind, "view") == 0;
  TTestEnv env;
  TNoBoxes noBoxes;
  std::unique_ptr<THorionApp> app;
  std::unique_ptr<QMainWindow> window;
  if (bare) {
    window = std::make_unique<QMainWindow>();
    window->resize(800, 600);
    window->show();
  } else {
    app = std::make_unique<THorionApp>();
    app->ShowMainWindow();
  }
  QCoreApplication::processEvents();
  if (view) {
    app->Atlas();
    auto *entry = app->FormChartInput;
    auto edit = [entry](const char *name, const char *text) { entry->findChild<QLineEdit *>(name)->setText(text); };
    edit("EditName", "Ann");
    edit("EditDate", "6/15/1985");
    edit("EditTime", "2:30:00 PM");
    edit("EditPlace", "Paris, France");
    edit("EditLatitude", "48N51 24");
    edit("EditLongitude", "2E21 8");
    entry->ApplyPickedZone(-2, "CEST -2:00");
    entry->actLoadChart();
    app->FormZodiac->ViewSelectedChart();
    // The view draws once its size has settled, on a timer.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
  }
  std::fputs("shown\n", stdout);
  std::fflush(stdout);
  return 0;
}
