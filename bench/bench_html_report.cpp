// The HTML report of one chart as the user waits for it, from the command to its files written
// (the drawing, the GIF, the page from the sample template, the lord images looked for), against
// its floor with the libraries alone: a wheel drawn by QPainter, giflib on the same indexes, the
// same template's tags replaced, and the two files written by Qt. One run, the two in pairs.
#include <benchmark/benchmark.h>

#include "BareFloors.h"
#include "BenchGui.h"
#include "BenchRatio.h"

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
  TFormMetaCanvas form;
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
    rig.html.ViewReport = false;
    rig.design.UnWhStyle = true;
    rig.points.ApplyDesignColors(rig.design);
    rig.points.ApplyDesignFontSizes(rig.design);
    rig.Calculate(rig.AddParis());
    form.SeedRandom(1);
    form.ChartSources = [this](TChartSources &s) {
      s = rig.image.Sources();
      return true;
    };
  }
  ~THtmlReportSetup() {
    MessageHook::SetHook(nullptr);
    SetUrlOpener(nullptr);
  }
};

void BM_HtmlReportOverFloor(benchmark::State &state) {
  THtmlReportSetup s;
  s.form.BuildHtmlReport();  // the folders, the lord images and the first picture
  if (!QFile::exists(s.env.WorkDir() + "/Reports/Ann.htm")) {
    state.SkipWithError("the report was not written");
    return;
  }
  const TBareGif bare(s.form.Picture());
  TBareChart chart;
  for (TChartBody b : {cbSun, cbMoon, cbMercury, cbVenus, cbMars, cbJupiter, cbSaturn, cbUranus, cbNeptune, cbPluto,
                       cbNNode})
    chart.longitude.push_back(s.rig.driver.PXBirthChart1().Pos(b));
  for (int h = 1; h <= 12; ++h) chart.cusps[h] = s.rig.cusps[h - 1];
  chart.ascmc[0] = s.rig.driver.PXBirthChart1().AscPos();
  QFont glyphs(GlyphFontFamily());
  glyphs.setPixelSize(24);
  glyphs.setStyleStrategy(QFont::NoAntialias);
  QFont texts("Arial");
  texts.setPixelSize(16);
  texts.setStyleStrategy(QFont::NoAntialias);
  QImage wheel(s.form.Picture().size(), QImage::Format_RGB32);
  const auto report = [&s] { return TimeOf([&s] { s.form.BuildHtmlReport(); }); };
  const auto floor = [&] {
    return TimeOf([&] {
      BareWheel(wheel, chart, glyphs, texts);
      BareWrite(s.gifPath, bare.Encode());
      BareWrite(s.pagePath, QByteArray::fromStdString(BarePage(s.templ, s.values)));
    });
  };
  TPairedRatio pairs;
  for (auto _ : state) pairs.Time(report, floor);
  state.counters["ratio"] = pairs.Ratio();
  state.counters["report_ms"] = pairs.MedianAMs();
  state.counters["floor_ms"] = pairs.MedianBMs();
  state.SetLabel("Html Report command to files written / QPainter wheel + giflib on its indexes + page + files (goal <= 1.3)");
}
BENCHMARK(BM_HtmlReportOverFloor)->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace
