// Opening the chart view for a new chart, from the main window's Uni-Wheel command to the wheel
// drawn on the screen, against a bare Qt program that computes a chart with the Swiss Ephemeris
// itself, draws a wheel of the same parts, puts as many glyph labels over it as the view shows
// and shows it in a 1600x950 window under a tool bar of as many controls. Both run under one X
// server (ours, unless the run has a display), each in a child process of this program that shows
// a first window of its own and opens once untimed, so that both are warmed alike; then the
// parent asks the two for one opening each in turn, A B A B, and the figure is the median of the
// pairs' ratios with their spread. The first view of a session is timed apart, cold: each pair
// starts a fresh child of each side, and the child's first opening is the one timed, the floor's
// making its window then, in a process that has shown one window.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPainter>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BareFloors.h"
#include "BenchRatio.h"
#include "BenchX.h"
#include "core/PXBirthCharts.h"
#include "display/forms/ViewChartF.h"
#include "platform/Convert.h"
#include "platform/forms/MessageHook.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"
#include "support/ListRows.h"
#include "support/TestEnv.h"

namespace {

using TClock = TBenchClock;
constexpr int kOpenings = 10;  // timed pairs in each pass, each opening for a chart not shown before

// Paints of a widget with a picture other than the one it had before the command.
class TPaintWatch : public QObject {
public:
  explicit TPaintWatch(QLabel *label) : label_(label) { label->installEventFilter(this); }
  void Arm() {
    before_ = label_->pixmap().cacheKey();
    painted_ = false;
  }
  bool Painted() const { return painted_; }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint && !label_->pixmap().isNull() && label_->pixmap().cacheKey() != before_)
      painted_ = true;
    return false;
  }

private:
  QLabel *label_;
  qint64 before_ = 0;
  bool painted_ = false;
};

// Events until done, for ten seconds at most; false when the time ran out. The bounded
// processEvents returns at once when nothing is pending, whatever its flags say, so the bound is
// kept by a clock: a count of calls would run out in a few milliseconds.
bool WaitFor(const std::function<bool()> &done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

bool Exposed(QWidget *w) { return w->windowHandle() && w->windowHandle()->isExposed(); }

// A second of the event loop, as a session's first command comes after its start is done: what
// the start leaves to its event loop is not the first opening's.
void Settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// A child's openings as its parent asks for them: the first one, of a chart of its own, untimed
// before "ready" (a cold child lets its start settle instead); then one for each line read,
// answered "opened" and its milliseconds, until the parent closes the pipe, or after the first
// when cold. An opening that fails ends the child.
void AnswerOpenings(const std::function<double(int)> &open, bool cold) {
  if (cold) Settle();
  else if (open(0) < 0) return;
  std::printf("ready\n");
  std::fflush(stdout);
  std::string request;
  for (int k = cold ? 0 : 1; k <= (cold ? 0 : kOpenings) && std::getline(std::cin, request); ++k) {
    const double ms = open(k);
    if (ms < 0) return;
    std::printf("opened %s\n", FloatToStrFixed(ms, 3).c_str());
    std::fflush(stdout);
  }
}

// The program's side: the main window with the charts in its list; each opening picks the next
// chart and runs Uni-Wheel; the view is closed (untimed) before the next.
void OpenViews(bool cold) {
  TTestEnv env;
  MessageHook::SetHook([](const QString &text, QMessageBox::StandardButtons) {
    std::fprintf(stderr, "message: %s\n", qPrintable(text.left(200)));
    return QMessageBox::Yes;
  });
  THorionApp app;
  app.ShowMainWindow();
  TFormZodiac *main = app.FormZodiac;
  WaitFor([main] { return Exposed(main); });
  // One chart more than is timed: the first opening, of a chart of its own, warms the view's
  // window and fonts as the floor's first one warms its own.
  for (int k = 0; k <= kOpenings; ++k) {
    const QString name = QString("Chart %1").arg(k + 1);
    const std::string date = "6/" + std::to_string(1 + k) + "/" + std::to_string(1950 + 7 * k);
    main->PXCharts().BirthChartSet()->AddChart(name.toStdString(), "Paris, France", date, "2:30:00 PM", -2.0,
                                               "CEST -2:00", "48N51 24", "2E21 8", true, "American");
    main->AddChartLine(name);
  }
  TFormViewChart *view = app.FormViewChart;
  TPaintWatch watch(view->ChartImage);
  QAbstractItemView *list = main->ChartList();
  const auto open = [&](int k) {
    SetCurrentRow(list, k);
    main->UpdateActions();
    // The command runs from the active main window only, as from its menu; without a window
    // manager no window is made active by the window system, so the application is told.
    main->activateWindow();
    QApplication::setActiveWindow(main);
    if (!WaitFor([main] { return main->isActiveWindow(); })) {
      std::fprintf(stderr, "the main window did not become active\n");
      return -1.0;
    }
    watch.Arm();
    const auto t0 = TClock::now();
    main->Action("actChartStats")->trigger();
    if (!WaitFor([&watch] { return watch.Painted(); })) {
      std::fprintf(stderr, "the chart view was not painted\n");
      return -1.0;
    }
    const auto t = TClock::now() - t0;
    view->close();
    WaitFor([main] { return Exposed(main); });
    return std::chrono::duration<double, std::milli>(t).count();
  };
  AnswerOpenings(open, cold);
  MessageHook::SetHook({});
}

// The floor's chart: the Sun to Pluto and the node with their speeds, the Ascendant and the
// cusps, for a moment; the south node and four lots from them, as many points as the view shows.
struct TViewChart {
  std::vector<double> longitude;
  std::vector<bool> retrograde;
  double cusps[13] = {}, ascmc[10] = {};
};

TViewChart ComputeBare(int k) {
  TViewChart c;
  char path[] = HORION_EPHE_DIR;
  swe_set_ephe_path(path);
  const double jd = swe_julday(1950 + 7 * k, 6, 1 + k, 12.5, SE_GREG_CAL);
  char err[AS_MAXCH];
  const int bodies[11] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER,
                          SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
  for (int b = 0; b < 11; ++b) {
    double xx[6];
    swe_calc_ut(jd, bodies[b], SEFLG_SWIEPH | SEFLG_SPEED, xx, err);
    c.longitude.push_back(xx[0]);
    c.retrograde.push_back(b >= 2 && b < 10 && xx[3] < 0);
  }
  swe_houses(jd, 48.8567, 2.3522, 'P', c.cusps, c.ascmc);
  const double sun = c.longitude[0], moon = c.longitude[1], asc = c.ascmc[0];
  for (double lot : {c.longitude[10] + 180.0, asc + moon - sun, asc + sun - moon, asc + 19.0 - sun, asc + 15.0 - moon}) {
    c.longitude.push_back(std::fmod(lot + 720.0, 360.0));
    c.retrograde.push_back(false);
  }
  return c;
}

// A wheel as the view's shows, each part at a fixed place, less the glyphs that labels show over
// it: the outer and zodiac circles with the degree, decan and sign ticks, the ring of the
// Egyptian bounds filled in its rulers' colours with its lines, the cusps' circle and texts, the
// inner circle, the house lines dash-dotted and the angles' wider, each point's degree, minutes
// and retrograde mark, and the chart's four-line caption in the middle.
QImage DrawBare(const TViewChart &c, int side, int k) {
  QImage img(side, side, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  // Smooth, as the program's view draws: a floor drawn jagged would be a cheaper picture.
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QPointF centre(side / 2.0, side / 2.0);
  const double r1 = side / 2.0 - 4, r2 = r1 - 40, bound = r2 - 16, r3 = bound - 60, r4 = r3 - 120;
  auto at = [&](double longitude, double r) {
    const double a = (180.0 + longitude - c.ascmc[0]) * M_PI / 180.0;
    return centre + QPointF(r * std::cos(a), -r * std::sin(a));
  };
  BareBoundRing(p, centre, r2, bound, c.ascmc[0]);
  for (double r : {r1, r2, bound, r3, r4}) p.drawEllipse(centre, r, r);
  for (int d = 0; d < 360; ++d) p.drawLine(at(d, r2), at(d, r2 + (d % 30 == 0 ? 40 : d % 10 == 0 ? 12 : 6)));
  QFont small = p.font();
  small.setPointSize(9);
  p.setFont(small);
  for (std::size_t b = 0; b < c.longitude.size(); ++b) {
    const double lon = c.longitude[b];
    p.drawText(at(lon, r3 - 45), QString("%1\u00b0").arg(int(lon) % 30));
    p.drawText(at(lon, r3 - 75), QString("%1'").arg(int(lon * 60) % 60));
    if (c.retrograde[b]) {
      p.setPen(Qt::red);
      p.drawText(at(lon, r3 - 90), QStringLiteral("R"));
      p.setPen(Qt::black);
    }
  }
  for (int h = 1; h <= 12; ++h) {
    p.drawText(at(c.cusps[h] + 3, bound - 12), QString("%1\u00b0").arg(int(c.cusps[h]) % 30));
    p.drawText(at(c.cusps[h] - 3, bound - 12), QString("%1'").arg(int(c.cusps[h] * 60) % 60));
  }
  QFont bold = small;
  bold.setBold(true);
  p.setFont(bold);
  p.drawText(centre + QPointF(-60, -24), QString("Chart %1").arg(k + 1));
  p.setFont(small);
  const QString caption[] = {QString("6/%1/%2  2:30:00 PM  CEST -2:00").arg(1 + k).arg(1950 + 7 * k), "Paris, France",
                             "48N51 24,  2E21 8"};
  for (int line = 0; line < 3; ++line) p.drawText(centre + QPointF(-60, -8 + 14 * line), caption[line]);
  p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
  for (int h = 1; h <= 12; ++h)
    if (h % 3 != 1) p.drawLine(at(c.cusps[h], r4), at(c.cusps[h], r3));
  QPen angles(Qt::black, 2);
  p.setPen(angles);
  for (double a : {c.ascmc[0], c.ascmc[1], c.ascmc[0] + 180, c.ascmc[1] + 180}) p.drawLine(at(a, r4), at(a, r3));
  return img;
}

// The floor's window: a tool bar of as many controls as the view's (a choice of view, of the
// chart among the list's, of an outer chart, a date with its buttons, eleven icon commands and two
// of help), a status bar, and the labels that show the glyphs over the wheel: one a point in a
// large size, one its sign in a small one, and one for each sign of the zodiac, as many as the
// view shows.
class TBareView : public QMainWindow {
public:
  static constexpr int Points = 17, SignsOfPoints = 15, Signs = 12;
  TBareView() {
    resize(1600, 950);
    QToolBar *chart = addToolBar("Chart");
    auto *views = new QComboBox;
    views->addItems({"Uni-Wheel", "Bi-Wheel", "Graphic Ephemeris"});
    chart->addWidget(views);
    chart->addAction(style()->standardIcon(QStyle::SP_BrowserReload), "Draw");
    charts_ = new QComboBox;
    charts_->setMinimumWidth(170);
    for (int k = 0; k <= kOpenings; ++k) charts_->addItem(QString("%1 Chart %1").arg(k + 1));
    chart->addWidget(charts_);
    chart->addAction(style()->standardIcon(QStyle::SP_ArrowRight), "Swap")->setEnabled(false);
    auto *outer = new QComboBox;
    outer->setMinimumWidth(170);
    chart->addWidget(outer);
    QToolBar *date = addToolBar("Date");
    date->addAction(style()->standardIcon(QStyle::SP_DialogResetButton), "Now");
    date->addWidget(new QLineEdit("12/18/2026"));
    date->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "TL")->setEnabled(false);
    for (QToolBar *bar : {chart, date}) bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QStyle::StandardPixmap tools[] = {
        QStyle::SP_DialogSaveButton,  QStyle::SP_DriveCDIcon,        QStyle::SP_DriveNetIcon,
        QStyle::SP_ComputerIcon,      QStyle::SP_DesktopIcon,        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileIcon,          QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogListView,
        QStyle::SP_DirIcon,           QStyle::SP_MessageBoxQuestion};
    QToolBar *bar = addToolBar("Tools");
    for (int i = 0; i < 11; ++i) {
      bar->addAction(style()->standardIcon(tools[i]), QString("Tool %1").arg(i + 1));
      if (i == 3 || i == 5) bar->addSeparator();
    }
    QToolBar *help = addToolBar("Help");
    help->addAction(style()->standardIcon(QStyle::SP_DialogHelpButton), "Help");
    help->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close");
    statusBar()->showMessage(" ");
    auto *panel = new QWidget;
    setCentralWidget(panel);
    wheel_ = new QLabel(panel);
    wheel_->move(2, 2);
    QFont glyphs("DejaVu Sans");
    for (int i = 0; i < Points + SignsOfPoints + Signs; ++i) {
      auto *label = new QLabel(panel);
      glyphs.setPointSize(i < Points ? 24 : i < Points + SignsOfPoints ? 15 : 27);
      label->setFont(glyphs);
      QPalette colour = label->palette();
      colour.setColor(QPalette::WindowText, QColor::fromHsv((i * 47) % 360, 200, 160));
      label->setPalette(colour);
      labels_.push_back(label);
    }
  }
  QLabel *Wheel() const { return wheel_; }
  // The chart's wheel and its labels, each glyph where the chart puts it.
  void Show(const TViewChart &c, const QImage &wheel, int k) {
    charts_->setCurrentIndex(k);
    wheel_->setPixmap(QPixmap::fromImage(wheel));
    wheel_->resize(wheel.size());
    const QPointF centre(2 + wheel.width() / 2.0, 2 + wheel.height() / 2.0);
    const double r3 = wheel.width() / 2.0 - 120;
    auto at = [&](double longitude, double r) {
      const double a = (180.0 + longitude - c.ascmc[0]) * M_PI / 180.0;
      return (centre + QPointF(r * std::cos(a), -r * std::sin(a))).toPoint();
    };
    const ushort glyphs[16] = {0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643, 0x2644, 0x2645,
                               0x2646, 0x2647, 0x260A, 0x260B, 0x2297, 0x2295, 0x260C, 0x260D};
    for (int i = 0; i < int(labels_.size()); ++i) {
      QLabel *label = labels_[i];
      const bool point = i < Points, signOfPoint = !point && i < Points + SignsOfPoints;
      const int b = point ? i : signOfPoint ? i - Points : i - Points - SignsOfPoints;
      // The Ascendant after the points the chart computed.
      const double lon = point || signOfPoint ? (b < int(c.longitude.size()) ? c.longitude[b] : c.ascmc[0]) : b * 30.0 + 15.0;
      if (point) label->setText(b < 16 ? QString(QChar(glyphs[b])) : QStringLiteral("As"));
      else label->setText(QString(QChar(ushort(0x2648 + (signOfPoint ? int(lon / 30) % 12 : b)))));
      label->adjustSize();
      label->move(at(lon, point ? r3 - 20 : signOfPoint ? r3 - 60 : r3 + 96) - QPoint(label->width() / 2, label->height() / 2));
      label->show();
    }
  }

private:
  QLabel *wheel_ = nullptr;
  QComboBox *charts_ = nullptr;
  std::vector<QLabel *> labels_;
};

// The floor's side: for each opening, the chart computed, the wheel drawn, its labels placed and
// the window shown; the window is hidden (untimed) before the next. Its window is made at the
// first opening: untimed when warm, timed when cold.
void OpenBare(bool cold) {
  // Its own first window, shown and drawn before anything is timed, as the program's main window
  // is on the other side.
  QWidget first;
  first.resize(800, 600);
  auto *caption = new QLabel("Charts", &first);
  caption->move(10, 10);
  first.show();
  WaitFor([&first] { return Exposed(&first); });
  std::unique_ptr<TBareView> window;
  std::unique_ptr<TPaintWatch> watch;
  const auto open = [&](int k) {
    const auto t0 = TClock::now();
    if (!window) {
      window = std::make_unique<TBareView>();
      watch = std::make_unique<TPaintWatch>(window->Wheel());
    }
    watch->Arm();
    const TViewChart chart = ComputeBare(k);
    window->Show(chart, DrawBare(chart, 909, k), k);
    window->show();
    if (!WaitFor([&watch] { return watch->Painted(); })) {
      std::fprintf(stderr, "the bare window was not painted\n");
      return -1.0;
    }
    const auto t = TClock::now() - t0;
    window->hide();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(t).count();
  };
  AnswerOpenings(open, cold);
}

// A child of either side under the display, started and warmed; each Open asks it for one
// opening and gives its milliseconds, or a negative figure when it gave none.
class TViewChild {
public:
  TViewChild(const char *kind, const QString &display) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    process_.setProcessEnvironment(env);
    process_.start(QCoreApplication::applicationFilePath(), {QString(ViewChildOption) + kind});
    ready_ = Answer().startsWith("ready");
  }
  ~TViewChild() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(20000)) process_.kill();
  }
  bool Ready() const { return ready_; }
  double Open() {
    process_.write("open\n");
    const QByteArray line = Answer();
    return line.startsWith("opened ") ? line.mid(7).toDouble() : -1.0;
  }

private:
  // The child's next line, within a minute.
  QByteArray Answer() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(60000)) return QByteArray();
    return process_.readLine().trimmed();
  }
  QProcess process_;
  bool ready_ = false;
};

void BM_ViewOpenOverBareRatio(benchmark::State &state) {
  TXServer server;
  if (server.Display().isEmpty()) {
    state.SkipWithError("no X server (Xvfb) could be started");
    return;
  }
  TPairedRatio pairs;
  for (auto _ : state) {
    TViewChild view("view", server.Display()), bare("bare", server.Display());
    if (!view.Ready() || !bare.Ready()) {
      state.SkipWithError("a child did not open its first view");
      return;
    }
    for (int k = 0; k < kOpenings; ++k) {
      bool failed = false;
      const auto ask = [&failed](TViewChild &child) {
        const double ms = child.Open();
        failed = failed || ms < 0;
        return std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double, std::milli>(ms));
      };
      pairs.Time([&] { return ask(view); }, [&] { return ask(bare); });
      // A child that stopped short timed something else than what it was to time.
      if (failed) {
        state.SkipWithError("a child did not finish its openings");
        return;
      }
    }
  }
  pairs.Report(state, "view_ms", "bare_ms");
  state.SetLabel("chart view opened for a new chart until its wheel is painted / bare Swiss Ephemeris wheel with as many "
                 "glyph labels under as many tool-bar controls in a 1600x950 window, under X (goal <= 1.3)");
}
BENCHMARK(BM_ViewOpenOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(2);

// The first view of a session: each pass starts a fresh child of its side and times its first
// opening, the program's from the main window's command (its view window made at the start, as
// every window is), the floor's making its window of the same widgets after the one it showed.
void BM_FirstViewOverBareRatio(benchmark::State &state) {
  TXServer server;
  if (server.Display().isEmpty()) {
    state.SkipWithError("no X server (Xvfb) could be started");
    return;
  }
  TPairedRatio pairs;
  bool failed = false;
  const auto first = [&](const char *kind) {
    TViewChild child(kind, server.Display());
    const double ms = child.Ready() ? child.Open() : -1.0;
    failed = failed || ms < 0;
    return std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double, std::milli>(ms));
  };
  for (auto _ : state) {
    pairs.Time([&] { return first("view-cold"); }, [&] { return first("bare-cold"); });
    if (failed) {
      state.SkipWithError("a child did not open its first view");
      return;
    }
  }
  pairs.Report(state, "view_ms", "bare_ms");
  state.SetLabel("first chart view of a session, cold, until its wheel is painted / bare first window of as many "
                 "glyph labels, tool-bar controls and a wheel as large, after one window, under X (goal <= 1.3)");
}
BENCHMARK(BM_FirstViewOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int RunViewChild(const char *kind) {
  if (int width = 0, height = 0; std::sscanf(kind, "transit-%dx%d", &width, &height) == 2)
    return RunTransitChild(width, height);
  const bool cold = std::strstr(kind, "-cold") != nullptr;
  if (std::strncmp(kind, "bare", 4) == 0) OpenBare(cold);
  else OpenViews(cold);
  return 0;
}
