// The program's start and its chart list, against what they stand on: the program started until
// its main window is shown and answering (under X, empty settings store) against a bare program
// showing a menu bar and one label; 10,000 retained charts
// restored into the main window's list against reading and parsing the same file; and 10,000
// against 1,000 charts. Each ratio comes from one run, the two sides in alternation.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchX.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shell/ChartFiles.h"
#include "shell/HorionApp.h"
#include "platform/Atlas.h"
#include "shell/forms/AcsAtlasF.h"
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

// glibc maps a large block afresh on every allocation until it has freed one, and then raises its
// threshold and keeps the freed memory. A program that has drawn a picture is past that; a
// benchmark run alone is not, and would time fresh pages instead of the work. One large block
// freed here puts both sides in the state they meet after the other benchmarks.
void SettleAllocator() {
  void *block = std::malloc(std::size_t{16} << 20);
  benchmark::DoNotOptimize(block);
  std::free(block);
}

void BM_RestoreOverParseRatio(benchmark::State &state) {
  TListSetup s;
  SettleAllocator();
  const auto restore = [&s] { return s.Restore(s.large); };
  const auto parse = [&s] { return TListSetup::Parse(s.large); };
  TPairedRatio pairs;
  pairs.Time(restore, parse);  // the first passes find no list and no heap grown to their size
  pairs = TPairedRatio();
  for (auto _ : state) pairs.Time(restore, parse);
  state.counters["ratio"] = pairs.Ratio();
  state.counters["restore_ms"] = pairs.MedianAMs();
  state.counters["parse_ms"] = pairs.MedianBMs();
  state.counters["lines"] = s.app->FormZodiac->ChartList()->model()->rowCount();
  state.SetLabel("10,000 retained charts into the list / reading and parsing them (goal <= 3)");
}
BENCHMARK(BM_RestoreOverParseRatio)->Unit(benchmark::kMillisecond)->Iterations(41);

void BM_Restore10000Over1000Ratio(benchmark::State &state) {
  TListSetup s;
  SettleAllocator();
  const auto large = [&s] { return s.Restore(s.large); };
  const auto small = [&s] { return s.Restore(s.small); };
  TPairedRatio pairs;
  pairs.Time(large, small);
  pairs = TPairedRatio();
  for (auto _ : state) pairs.Time(large, small);
  state.counters["ratio"] = pairs.Ratio();
  state.SetLabel("restoring 10,000 / 1,000 retained charts");
}
BENCHMARK(BM_Restore10000Over1000Ratio)->Unit(benchmark::kMillisecond)->Iterations(15);

// A child process of this program, from its start until it reports its window shown and
// answering (its first events handled); its end is not timed.
TClock::duration StartChild(const char *kind, const QString &display = QString()) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (!display.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
  }
  const auto t0 = TClock::now();
  child.start(QCoreApplication::applicationFilePath(), {QString("--start-child=") + kind});
  QByteArray out;
  while (!out.contains("shown") && child.waitForReadyRead(60000)) out += child.readAllStandardOutput();
  const auto t1 = TClock::now();
  child.waitForFinished(60000);
  return t1 - t0;
}

// Both started alternately, each with fresh settings, under the same X server; the median of
// the pairs' ratios, since a loaded machine makes single starts stray.
void BM_MainWindowOverBareRatio(benchmark::State &state) {
  TXServer server;
  if (server.Display().isEmpty()) {
    state.SkipWithError("no X server (Xvfb) could be started");
    return;
  }
  // Each pair's ratio, as the two starts of a pair meet the same load.
  std::vector<double> main, bare, ratios;
  for (auto _ : state) {
    main.push_back(std::chrono::duration<double, std::milli>(StartChild("main", server.Display())).count());
    bare.push_back(std::chrono::duration<double, std::milli>(StartChild("bare", server.Display())).count());
    if (bare.back() > 0) ratios.push_back(main.back() / bare.back());
  }
  const double m = Median(main), b = Median(bare);
  state.counters["ratio"] = Median(ratios);
  state.counters["main_ms"] = m;
  state.counters["bare_ms"] = b;
  state.SetLabel("main window shown and answering / bare menu bar + label, under X, median of pairs (goal <= 1.5)");
}
BENCHMARK(BM_MainWindowOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(21);

// The atlas dialog reopened on the largest country's city list (Mexico, 16,917 places), and that
// country chosen in the open dialog as the user first sees it, its index pages let go before, as
// every handler of the dialog leaves them. Each until the dialog has handled its events, so that
// the lines are laid out and painted; each must stay under 100 ms.
void BM_AtlasReopenAndChoice(benchmark::State &state) {
  TNoBoxes noBoxes;
  TAtlas atlas;
  if (!atlas.FullPlaceList()) {
    state.SkipWithError("cities500 is not installed");
    return;
  }
  int largest = 0;
  for (int c = 1; c < atlas.GetCountryCount(); ++c)
    if (atlas.GetCityCountOf(c) > atlas.GetCityCountOf(largest)) largest = c;
  char name[AtlasNameSize], abbrev[AtlasAbbrevSize];
  atlas.GetCountryAtIndexA(name, abbrev, largest);
  TFormAcs acs(atlas);
  acs.show();
  QCoreApplication::processEvents();
  auto *country = acs.findChild<QLineEdit *>("EditCountry");
  auto *cities = acs.findChild<QListView *>("lbCity");
  TPairedRatio times;
  for (auto _ : state) {
    times.Time(
        [&] {
          acs.hide();
          QCoreApplication::processEvents();
          const auto t0 = TClock::now();
          acs.show();
          QCoreApplication::processEvents();
          return TClock::now() - t0;
        },
        [&] {
          country->setText(QString::fromUtf8(name));
          atlas.ReleasePages();
          const auto t0 = TClock::now();
          acs.SetCountry();
          QCoreApplication::processEvents();
          return TClock::now() - t0;
        });
    if (cities->model()->rowCount() != atlas.GetCityCountOf(largest)) state.SkipWithError("the city list was not filled");
  }
  state.counters["reopen_ms"] = times.MedianAMs();
  state.counters["choice_ms"] = times.MedianBMs();
  state.counters["lines"] = atlas.GetCityCountOf(largest);
  state.SetLabel("atlas dialog reopened on the largest city list; that country chosen, medians (goal both < 100 ms)");
}
BENCHMARK(BM_AtlasReopenAndChoice)->Unit(benchmark::kMillisecond)->Iterations(15);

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
    window->menuBar()->addMenu("&File")->addAction("E&xit");
    window->setCentralWidget(new QLabel("Horion"));
    window->resize(800, 600);
    window->show();
  } else {
    app = std::make_unique<THorionApp>();
    app->ShowMainWindow();
  }
  // Answering: the window is on the screen and the events of its showing are handled.
  QWidget *shown = bare ? static_cast<QWidget *>(window.get()) : app->FormZodiac;
  for (int k = 0; k < 500 && !(shown->windowHandle() && shown->windowHandle()->isExposed()); ++k)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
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
