// Opening the chart view for a new chart, from the main window's Uni-Wheel command to the wheel
// drawn on the screen, against a bare Qt program that computes a chart with the Swiss Ephemeris
// itself, draws a wheel of the same parts and shows it in a 1600x950 window. Both run under one X server (ours,
// unless the run has a display), each in a child process of this program that shows a first
// window of its own and opens once untimed before it times its openings one by one, so that both
// are warmed alike; the children take turns, and the figure is the median of all openings of
// the one over the median of the other's.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QProcess>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <memory>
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
constexpr int kOpenings = 8;  // timed of each child, each for a chart not shown before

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

// The program's side: the main window with the charts in its list; each opening picks the next
// chart and runs Uni-Wheel; the view is closed (untimed) before the next.
void OpenViews() {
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
  for (int k = 0; k <= kOpenings; ++k) {
    SetCurrentRow(list, k);
    main->UpdateActions();
    // The command runs from the active main window only, as from its menu; without a window
    // manager no window is made active by the window system, so the application is told.
    main->activateWindow();
    QApplication::setActiveWindow(main);
    if (!WaitFor([main] { return main->isActiveWindow(); })) {
      std::fprintf(stderr, "the main window did not become active\n");
      return;
    }
    watch.Arm();
    const auto t0 = TClock::now();
    main->Action("actChartStats")->trigger();
    if (!WaitFor([&watch] { return watch.Painted(); })) {
      std::fprintf(stderr, "the chart view was not painted\n");
      return;
    }
    const auto t = TClock::now() - t0;
    if (k > 0) std::printf("opened %s\n", FloatToStrFixed(std::chrono::duration<double, std::milli>(t).count(), 3).c_str());
    std::fflush(stdout);
    view->close();
    WaitFor([main] { return Exposed(main); });
  }
  MessageHook::SetHook({});
}

// The floor's chart: the Sun to Pluto and the node with their speeds, the Ascendant and the
// cusps, for a moment; the lots of Fortune and of Spirit and the south node from them, as the
// view shows them.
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
  for (double lot : {asc + moon - sun, asc + sun - moon, c.longitude[10] + 180.0}) {
    c.longitude.push_back(std::fmod(lot + 720.0, 360.0));
    c.retrograde.push_back(false);
  }
  return c;
}

// A wheel as the view's shows, each part at a fixed place: the outer and zodiac circles with the
// degree, decan and sign ticks and the signs' glyphs, the ring of the Egyptian bounds filled in
// its rulers' colours with its lines, the cusps' circle and texts, the inner circle, the house
// lines dash-dotted and the angles' wider, and each point's glyph, degree, sign, minutes and
// retrograde mark.
QImage DrawBare(const TViewChart &c, int side) {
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
  QFont font = p.font();
  font.setPointSize(14);
  p.setFont(font);
  for (int s = 0; s < 12; ++s)
    p.drawText(QRectF(at(s * 30 + 15, r2 + 20) - QPointF(12, 12), QSizeF(24, 24)), Qt::AlignCenter,
               QString(QChar(0x2648 + s)));
  QFont small = font;
  small.setPointSize(9);
  const ushort glyphs[14] = {0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643, 0x2644,
                             0x2645, 0x2646, 0x2647, 0x260A, 0x2297, 0x2295, 0x260B};
  for (std::size_t b = 0; b < c.longitude.size(); ++b) {
    const double lon = c.longitude[b];
    p.setFont(font);
    p.drawText(QRectF(at(lon, r3 - 20) - QPointF(12, 12), QSizeF(24, 24)), Qt::AlignCenter,
               QString(QChar(glyphs[b % 14])));
    p.setFont(small);
    p.drawText(at(lon, r3 - 45), QString("%1\u00b0").arg(int(lon) % 30));
    p.drawText(at(lon, r3 - 60), QString(QChar(0x2648 + int(lon / 30) % 12)));
    p.drawText(at(lon, r3 - 75), QString("%1'").arg(int(lon * 60) % 60));
    if (c.retrograde[b]) {
      p.setPen(Qt::red);
      p.drawText(at(lon, r3 - 90), QStringLiteral("R"));
      p.setPen(Qt::black);
    }
  }
  p.setFont(small);
  for (int h = 1; h <= 12; ++h) {
    p.drawText(at(c.cusps[h] + 3, bound - 12), QString("%1\u00b0").arg(int(c.cusps[h]) % 30));
    p.drawText(at(c.cusps[h] - 3, bound - 12), QString("%1'").arg(int(c.cusps[h] * 60) % 60));
  }
  p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
  for (int h = 1; h <= 12; ++h)
    if (h % 3 != 1) p.drawLine(at(c.cusps[h], r4), at(c.cusps[h], r3));
  QPen angles(Qt::black, 2);
  p.setPen(angles);
  for (double a : {c.ascmc[0], c.ascmc[1], c.ascmc[0] + 180, c.ascmc[1] + 180}) p.drawLine(at(a, r4), at(a, r3));
  return img;
}

// The floor's side: for each opening, the chart computed, the wheel drawn and a 1600x950 window
// shown with it; the window is hidden (untimed) before the next.
void OpenBare() {
  // Its own first window, shown and drawn before anything is timed, as the program's main window
  // is on the other side.
  QWidget first;
  first.resize(800, 600);
  auto *caption = new QLabel("Charts", &first);
  caption->move(10, 10);
  first.show();
  WaitFor([&first] { return Exposed(&first); });
  QWidget window;
  window.resize(1600, 950);
  auto *label = new QLabel(&window);
  label->move(2, 56);
  TPaintWatch watch(label);
  // The first opening, of a chart of its own, is untimed, as on the other side.
  for (int k = 0; k <= kOpenings; ++k) {
    watch.Arm();
    const auto t0 = TClock::now();
    const QImage wheel = DrawBare(ComputeBare(k), 950 - 56 - 20 - 1);
    label->setPixmap(QPixmap::fromImage(wheel));
    label->resize(wheel.size());
    window.show();
    if (!WaitFor([&watch] { return watch.Painted(); })) {
      std::fprintf(stderr, "the bare window was not painted\n");
      return;
    }
    const auto t = TClock::now() - t0;
    if (k > 0) std::printf("opened %s\n", FloatToStrFixed(std::chrono::duration<double, std::milli>(t).count(), 3).c_str());
    std::fflush(stdout);
    window.hide();
    QCoreApplication::processEvents();
  }
}

// One child's openings, in milliseconds.
std::vector<double> RunChild(const char *kind, const QString &display) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {QString(ViewChildOption) + kind});
  child.waitForFinished(120000);
  std::vector<double> times;
  for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
    if (line.startsWith("opened ")) times.push_back(line.mid(7).toDouble());
  return times;
}

void BM_ViewOpenOverBareRatio(benchmark::State &state) {
  TXServer server;
  if (server.Display().isEmpty()) {
    state.SkipWithError("no X server (Xvfb) could be started");
    return;
  }
  std::vector<double> view, bare;
  for (auto _ : state) {
    const std::vector<double> v = RunChild("view", server.Display()), b = RunChild("bare", server.Display());
    // A child that stopped short timed something else than what it was to time.
    if (v.size() != kOpenings || b.size() != kOpenings) {
      state.SkipWithError("a child did not finish its openings");
      return;
    }
    view.insert(view.end(), v.begin(), v.end());
    bare.insert(bare.end(), b.begin(), b.end());
  }
  const double v = Median(view), b = Median(bare);
  state.counters["ratio"] = b > 0 ? v / b : 0.0;
  state.counters["view_ms"] = v;
  state.counters["bare_ms"] = b;
  state.SetLabel("chart view opened for a new chart until its wheel is painted / bare Swiss Ephemeris wheel in a 1600x950 window, under X, medians (goal <= 1.3)");
}
BENCHMARK(BM_ViewOpenOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int RunViewChild(const char *kind) {
  if (std::strcmp(kind, "bare") == 0) OpenBare();
  else OpenViews();
  return 0;
}
