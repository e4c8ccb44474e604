// The program's start and its chart list, against what they stand on: the shipped program's first
// start until its main window answers (under X, empty settings store, the glyph font installed
// for the user) against a bare program of its own, linked with Qt alone, showing a menu bar, a
// tool bar and a list; 10,000 retained charts
// restored into the main window's list against the same file parsed by plain C++; and 10,000
// against 1,000 charts. Each ratio comes from one run, the two sides in alternation.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchX.h"
#include "StartWatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QWindow>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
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

// The floor of the restore: the same file read and parsed by plain C++, its nine lines a chart
// cut at their ends, the date, time and zone read as numbers, none of Horion's code.
struct TBareRetained {
  std::string name, place, latitude, longitude, zoneInfo;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double zone = 0;
  bool pm = false, saved = false;
};
std::vector<TBareRetained> BareParseRetained(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  std::vector<TBareRetained> charts;
  if (lines.empty()) return charts;
  const int count = std::atoi(std::string(lines[0]).c_str());
  charts.reserve(std::size_t(std::max(count, 0)));
  for (int i = 0; i < count && 1 + std::size_t(i) * 9 + 8 < lines.size(); ++i) {
    const std::string_view *f = &lines[1 + std::size_t(i) * 9];
    TBareRetained c;
    c.name = f[0];
    std::sscanf(std::string(f[1]).c_str(), "%d/%d/%d", &c.year, &c.month, &c.day);
    std::sscanf(std::string(f[2]).c_str(), "%d:%d:%d", &c.hour, &c.minute, &c.second);
    c.pm = f[2].find("PM") != std::string_view::npos;
    c.place = f[3];
    c.latitude = f[4];
    c.longitude = f[5];
    c.zone = std::strtod(std::string(f[6]).c_str(), nullptr);
    c.zoneInfo = f[7];
    c.saved = f[8] == "True";
    charts.push_back(std::move(c));
  }
  return charts;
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
    const std::string path = (folder + "/" + ChartFiles::RetainedFileName).toStdString();
    const auto t0 = TClock::now();
    benchmark::DoNotOptimize(BareParseRetained(path).size());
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
  state.SetLabel("10,000 retained charts into the list / the same file read and parsed by plain C++ (goal <= 3)");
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

// One first start of a program under the X server: fresh settings, a user font folder and
// cache without the glyph font (so that the program installs it, fontconfig's scan and all), and
// no user folder yet (so that the program makes it and lays its shipped files out there), started
// from an empty folder; timed from outside until its main window answers.
double TimedFirstStart(TStartWatch &watch, const QString &display, const QString &program, QString &error) {
  QTemporaryDir root;
  QDir dir(root.path());
  for (const char *sub : {"config", "data", "cache", "work"}) dir.mkpath(sub);
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.setStandardOutputFile(QProcess::nullDevice());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  env.insert("XDG_DATA_HOME", dir.filePath("data"));
  env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(dir.filePath("work"));
  return watch.TimeStart(child, program, {}, "Horion", error);
}

// The program laid out as installed, outside the build tree: a user's first start after installing,
// with no earlier version's working folder to bring in. Its shipped files are the build's.
QString InstalledProgram() {
  static QTemporaryDir prefix;
  static const QString program = [] {
    const QDir root(prefix.path());
    root.mkpath("bin");
    root.mkpath("share");
    QFile::link(HORION_SHARED_DIR, root.filePath("share/horion"));
    QFile::copy(HORION_PROGRAM, root.filePath("bin/horion"));
    return root.filePath("bin/horion");
  }();
  return program;
}

// The program as it is shipped, at its first start for a user, against a bare Qt program with a
// menu bar, a tool bar and a list, started the same way, one after the other under the same X
// server; the median of the pairs' ratios, since a loaded machine makes single starts stray.
void BM_MainWindowOverBareRatio(benchmark::State &state) {
  TXServer server;
  if (server.Display().isEmpty()) {
    state.SkipWithError("no X server (Xvfb) could be started");
    return;
  }
  TStartWatch watch(server.Display());
  if (!watch.Connected()) {
    state.SkipWithError("the X server could not be reached");
    return;
  }
  QString error;
  // Both once untimed: the program files and Qt's libraries in the page cache for either side.
  TimedFirstStart(watch, server.Display(), InstalledProgram(), error);
  TimedFirstStart(watch, server.Display(), HORION_BARE_START, error);
  std::vector<double> main, bare, ratios;
  for (auto _ : state) {
    const double m = TimedFirstStart(watch, server.Display(), InstalledProgram(), error);
    const double b = TimedFirstStart(watch, server.Display(), HORION_BARE_START, error);
    if (m < 0 || b < 0) {
      state.SkipWithError(qPrintable(error));
      return;
    }
    main.push_back(m);
    bare.push_back(b);
    ratios.push_back(m / b);
  }
  state.counters["ratio"] = Median(ratios);
  state.counters["main_ms"] = Median(main);
  state.counters["bare_ms"] = Median(bare);
  state.SetLabel("first start of the program, glyph font installed for the user, until its main window answers / bare "
                 "Qt window with menus, tool bar and list, under X, median of pairs (goal <= 1.5)");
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

// A start of the program's windows inside this program, with an empty settings store and working
// folder; "shown" on standard output once the window is shown and its events handled.
// "view" also waits for the atlas and shows one chart in the chart view (for the peak resident
// memory of a run, read from outside).
int RunStartChild(const char *kind) {
  const bool view = std::strcmp(kind, "view") == 0;
  TTestEnv env;
  TNoBoxes noBoxes;
  auto app = std::make_unique<THorionApp>();
  app->ShowMainWindow();
  // Answering: the window is on the screen and the events of its showing are handled.
  QWidget *shown = app->FormZodiac;
  // The bounded processEvents returns at once when nothing is pending: the wait keeps a clock.
  QElapsedTimer clock;
  clock.start();
  while (!(shown->windowHandle() && shown->windowHandle()->isExposed()) && clock.elapsed() < 10000)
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
