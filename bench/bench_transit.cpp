// A step of the transit stepper in the chart view: the bi-wheel of a chart and its transits a
// day later, computed, laid out and drawn until the view has painted it, against a redraw of the
// same view (the same bi-wheel drawn again, its layout unchanged), in a window of 800x600 and of
// 1200x900 under X. The steps go on from day to day, so that each lays out transits it has not
// laid out before. A child of this program under the display times the pairs, each pair's first
// taking turns, and hands them to the parent, which gives their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <swephexp.h>

#include "BenchRatio.h"
#include "BenchX.h"
#include "core/ChartViewState.h"
#include "display/forms/ViewChartF.h"
#include "platform/Convert.h"
#include "platform/GlyphFont.h"
#include "support/TestEnv.h"
#include "support/ViewRig.h"

namespace {

constexpr int kPairs = 61;

std::chrono::duration<double, std::milli> Ms(double ms) { return std::chrono::duration<double, std::milli>(ms); }

void BM_TransitStepOverRedraw(benchmark::State &state) {
  TXServer server;
  if (server.Display().isEmpty()) {
    state.SkipWithError("no X server (Xvfb) could be started");
    return;
  }
  const QString size = QString("%1x%2").arg(state.range(0)).arg(state.range(1));
  TPairedRatio pairs(false);
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server.Display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString(ViewChildOption) + "transit-" + size});
    int got = 0;
    while (child.waitForReadyRead(60000) || child.canReadLine()) {
      while (child.canReadLine()) {
        const QList<QByteArray> fields = child.readLine().trimmed().split(' ');
        if (fields.size() != 3 || fields[0] != "pair") continue;
        const auto step = std::chrono::duration_cast<TBenchClock::duration>(Ms(fields[1].toDouble()));
        const auto redraw = std::chrono::duration_cast<TBenchClock::duration>(Ms(fields[2].toDouble()));
        pairs.Time([step] { return step; }, [redraw] { return redraw; });
        ++got;
      }
      if (got == kPairs) break;
    }
    if (!child.waitForFinished(30000)) child.kill();
    if (got != kPairs) {
      state.SkipWithError("the child did not time its steps");
      return;
    }
  }
  pairs.Report(state, "step_ms", "redraw_ms");
  state.SetLabel("transit step of a day in the chart view's bi-wheel, window " + size.toStdString() +
                 " / a redraw of the same view, under X (goal <= 2)");
}
BENCHMARK(BM_TransitStepOverRedraw)->Args({800, 600})->Args({1200, 900})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int RunTransitChild(int width, int height) {
  TTestEnv env;
  RegisterGlyphFontFromResource();
  TChartViewRig rig;
  // 15 June 1985, 14:30 CEST in Paris, and its transits from 1 January 2027 at noon.
  rig.Add("Ann", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  TFormViewChart &view = rig.view;
  view.resize(width, height);
  view.show();
  double jd = swe_julday(2027, 1, 1, 12.0, SE_GREG_CAL);
  rig.session.ViewState().ShowTransits(0, jd);
  view.FlushPendingResize();
  QCoreApplication::processEvents();
  if (!view.Renderer().BiWheelShown()) return 1;
  const auto step = [&] {
    return TimeOf([&] {
      jd += 1.0;
      rig.session.ViewState().ShowTransits(0, jd);
      QCoreApplication::processEvents();
    });
  };
  const auto redraw = [&] {
    return TimeOf([&] {
      view.DrawBiWheel();
      QCoreApplication::processEvents();
    });
  };
  const auto ms = [](TBenchClock::duration d) { return FloatToStrFixed(std::chrono::duration<double, std::milli>(d).count(), 4); };
  for (int k = 0; k < kPairs; ++k) {
    TBenchClock::duration s{}, r{};
    if (k % 2 == 0) {
      s = step();
      r = redraw();
    } else {
      r = redraw();
      s = step();
    }
    std::printf("pair %s %s\n", ms(s).c_str(), ms(r).c_str());
    std::fflush(stdout);
  }
  return 0;
}
