// The HTML report of one chart as the user waits for it, from the command to its files written
// (the drawing, the GIF, the page from the sample template, the lord images looked for), against
// its floor with the libraries alone: a wheel drawn by QPainter, giflib on its pixels, the same
// template's tags replaced, and the two files written by Qt. Each pass is for a chart neither side
// has drawn before. One run, the two in pairs.
#include <benchmark/benchmark.h>

#include "BareFloors.h"
#include "BenchGui.h"
#include "BenchRatio.h"
#include "RigChart.h"

#include <QDir>
#include <QFile>

#include "core/PXBirthChart.h"
#include "platform/GlyphFont.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/OpenUrl.h"
#include "reports/HtmlReportTags.h"
#include "reports/forms/MetaCanvasF.h"
#include "support/RenderRig.h"
#include "support/TestEnv.h"

namespace {

struct THtmlReportSetup : TGuiFirst {
  TTestEnv env;
  TRenderRig rig;
  TFormMetaCanvas form{&rig.session};
  std::string templ;
  std::unordered_map<std::string, std::string> values;
  QString gifPath, pagePath;

  THtmlReportSetup() {
    QDir work(env.WorkDir());
    work.mkpath("Templates");
    work.mkpath("Reports/ChtImg");
    QFile::copy(HORION_SOURCE_DIR "/resources/templates/Template.html", work.filePath("Templates/Template.html"));
    QFile file(work.filePath("Templates/Template.html"));
    file.open(QIODevice::ReadOnly);
    templ = file.readAll().toStdString();
    for (const std::string &tag : THtmlReportTags::TagNames()) values[tag] = "<IMG SRC=\"graphics/Sun.gif\">";
    gifPath = work.filePath("Reports/ChtImg/bare.gif");
    pagePath = work.filePath("Reports/bare.htm");
    // The question of a page already written is answered Yes; no browser is started.
    MessageHook::SetHook([](const QString &, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    SetUrlOpener([](const QUrl &) { return true; });
    rig.EditHtml()->ViewReport = false;
    rig.EditDesign()->UnWhStyle = true;
    rig.points.ApplyDesignColors(rig.design);
    rig.points.ApplyDesignFontSizes(rig.design);
    rig.Calculate(rig.AddParis());
    form.SeedRandom(1);
  }
  ~THtmlReportSetup() {
    MessageHook::SetHook(nullptr);
    SetUrlOpener(nullptr);
  }
};

// The k-th chart not drawn before: another day, hour and place each time.
int AddFreshChart(TRenderRig &rig, int k) {
  const std::string date = std::to_string(1 + k % 12) + "/" + std::to_string(1 + k % 28) + "/" + std::to_string(1900 + k);
  const std::string time = std::to_string(1 + k % 12) + ":" + std::to_string(10 + k % 50) + ":00 " + (k % 2 ? "AM" : "PM");
  const std::string latitude = std::to_string(30 + k % 25) + "N" + std::to_string(k % 60) + " 0";
  rig.charts.BirthChartSet()->AddChart("Chart " + std::to_string(k), "Somewhere", date, time, -1.0, "CET -1:00",
                                       latitude, "2E21 8", true, "American");
  return rig.charts.BirthChartSet()->Count() - 1;
}

// Each pass for a chart not drawn before, on both sides: the chart is computed (untimed) as the
// chart view has it when the user asks for the report, and both sides then draw and write it.
void BM_HtmlReportOverFloor(benchmark::State &state) {
  THtmlReportSetup s;
  s.form.BuildHtmlReport();  // the folders, the lord images and the first picture
  if (!QFile::exists(s.env.WorkDir() + "/Reports/Ann.htm")) {
    state.SkipWithError("the report was not written");
    return;
  }
  QFont glyphs, texts;
  BareWheelFonts(GlyphFontFamily(), 1.0, glyphs, texts);
  QImage wheel(s.form.Picture().size(), QImage::Format_RGB32);
  TBareChart chart;
  const auto report = [&s] { return TimeOf([&s] { s.form.BuildHtmlReport(); }); };
  // The floor's GIF encodes its own wheel, its palette taken as a bare program takes it.
  const auto floor = [&] {
    return TimeOf([&] {
      BareWheel(wheel, chart, glyphs, texts);
      BareWrite(s.gifPath, TBareGif(wheel).Encode());
      BareWrite(s.pagePath, QByteArray::fromStdString(BarePage(s.templ, s.values)));
    });
  };
  // Both sides once on a chart of their own: a first pass of either finds nothing warm.
  chart = BareChartOf(s.rig);
  floor();
  TPairedRatio pairs;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.rig.Calculate(AddFreshChart(s.rig, ++k));
    chart = BareChartOf(s.rig);
    state.ResumeTiming();
    pairs.Time(report, floor);
  }
  pairs.Report(state, "report_ms", "floor_ms");
  state.SetLabel("Html Report command to files written, a chart not drawn before / QPainter wheel + giflib + page + "
                 "files for the same chart (goal <= 1.3)");
}
BENCHMARK(BM_HtmlReportOverFloor)->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace
