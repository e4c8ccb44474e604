// The crowding rule on what a reader sees of the round charts, on the chart view and on the
// report image alike, uni-wheel and bi-wheel, with and without the bound ring, at every size
// from 400 to 2400 pixels: no text's ink on another's or on a line, no caption across a circle.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "support/CrowdingChecks.h"
#include "support/DrawingChecks.h"
#include "support/InkChecks.h"
#include "support/TestEnv.h"

namespace {

struct InkCrowding : ::testing::Test {
  TTestEnv env;
  TRenderRig rig;
  std::vector<TTextRecord> log;

  void SetUp() override {
    rig.charts.BirthChartSet()->AddChart("Crowd", "Somewhere", "1/1/2000", "12:00:00", 0, "UT", "0N0 0", "0E0 0",
                                         false, "American");
    rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = rig.charts.BirthChartSet()->Items(0);
  }

  // The report image at a side: the options' side up to their largest, a print's beyond.
  void DrawImage(TChartView view, int side) {
    rig.image.Sources().View = view;
    const int options = std::min(side, 1200);
    (view == cvBiWheel ? rig.html.BiWidth : rig.html.UniWidth) = options;
    rig.image.SetPrintSide(side > options ? side : 0);
    rig.image.DrawChart();
  }
  // The chart view with a chart image of the side, as a window of that size gives it.
  void DrawView(TChartView view, int side) {
    rig.view.Sources().View = view;
    if (view == cvBiWheel) rig.DrawBiView(side + 12, side + 74, 54);
    else rig.DrawView(side + 12, side + 74, 54);
  }
  static bool IsSignControl(const std::string &name) {
    for (const char *sign : {"CPAries", "CPTaurus", "CPGemini", "CPCancer", "CPLeo", "CPVirgo", "CPLibra", "CPScorpio",
                             "CPSagittarius", "CPCapricorn", "CPAquarius", "CPPisces"})
      if (name == sign) return true;
    return false;
  }
  // Tells the items apart by what the layout put where they stand: the points' blocks, the cusp
  // texts, the sign and angle glyphs, the captions.
  static void Classify(const TChartRenderer &r, std::vector<TInkItem> &items, const std::vector<TTextRecord> &log) {
    const TWheelPlaces &places = r.Places();
    size_t i = 0;
    for (const TTextRecord &t : log) {
      if (t.surface != &r.Image() || t.text.isEmpty()) continue;
      TInkItem &item = items[i++];
      const QPoint at(t.x, t.y);
      const bool glyphFace = r.Style().paintsGlyphs && t.family == places.signs.font.family();
      item.kind = !glyphFace && (t.text.size() > 5 || t.family != r.Style().textFont.family()) ? "caption" : "block";
      for (int n = 0; n < 12; ++n)
        for (int k = 0; k < 2; ++k)
          if (places.cusps.at[n][k] == at && places.cusps.text[n][k] == t.text) item.kind = "cusp";
      if (!r.Style().paintsGlyphs) continue;
      for (int s = 0; s < 12; ++s)
        if (places.signs.at[s] == at && t.font == places.signs.font) item.kind = "sign";
      for (const QPoint &a : places.angleGlyphs)
        if (a == at && t.text.size() <= 2) item.kind = "angle";
    }
    for (; i < items.size(); ++i) {
      const std::string &n = items[i].name;
      if (n.rfind("CPAsc ", 0) == 0 || n.rfind("CPMc ", 0) == 0) items[i].kind = "angle";
      else if (IsSignControl(n.substr(0, n.find(' ')))) items[i].kind = "sign";
      else if (n.find(' ') != std::string::npos && n[0] == '"') items[i].kind = "caption";
      else items[i].kind = "block";
    }
  }
  // What breaks the rule on a target at a side; the picture kept as drawn when something does.
  std::string Clashes(TChartTarget target, TChartView view, int side, const std::string &name) {
    TChartRenderer &r = target == ViewTarget ? rig.view : rig.image;
    auto draw = [&] { target == ViewTarget ? DrawView(view, side) : DrawImage(view, side); };
    log.clear();
    r.SetTextLog(&log);
    r.Canvas().SetTextsHidden(true);
    draw();
    r.Canvas().SetTextsHidden(false);
    r.SetTextLog(nullptr);
    const QImage lines = r.Image().copy();
    std::vector<TInkItem> items;
    AddLoggedTexts(items, log, &r.Image());
    if (target == ViewTarget) {
      AddViewControls(items, rig.points, view == cvBiWheel);
      // The caption blocks stand over the picture's corners, as the view shows them.
      AddLoggedTexts(items, log, &r.PBInner(), QPoint(2, 3));
      AddLoggedTexts(items, log, &r.PBOuter(),
                     QPoint(2, std::max(3 + TChartRenderer::CaptionBoxHeight,
                                        lines.height() - TChartRenderer::CaptionBoxHeight - 3)));
    }
    Classify(r, items, log);
    const std::string found = InkClashes(lines, items, 6, qEnvironmentVariable("HORION_INK_KIND").toStdString());
    if (!found.empty()) {
      Keep(lines, QString::fromStdString(name + "-lines.png"));
      draw();
      Keep(target == ViewTarget ? r.ComposeView() : r.Image(), QString::fromStdString(name + ".png"));
    }
    return found;
  }
};

const int kSides[] = {400, 639, 640, 1001, 1600, 2400};

TEST_F(InkCrowding, DISABLED_SeededRandomChartsOnBothTargetsAtEverySize) {
  TCrowdRandom next{2026};
  int failures = 0;
  for (int k = 0; k < 12; ++k) {
    LoadRandomCrowd(rig, rig.driver.PXBirthChart2(), next, false);
    rig.points.PublishOuterChartPoints(rig.driver.PXBirthChart2());
    LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    rig.ShowOuterRing();
    for (TChartTarget target : {ImageTarget, ViewTarget})
      for (TChartView view : {cvUniWheel, cvBiWheel})
        for (bool bound : {false, true}) {
          rig.design.UnWhStyle = rig.design.BiWhStyle = bound;
          for (int side : kSides) {
            const std::string name = std::string(target == ViewTarget ? "view" : "image") +
                                     (view == cvBiWheel ? "-bi" : "-uni") + (bound ? "-bound-" : "-") +
                                     std::to_string(k) + "-" + std::to_string(side);
            const std::string found = Clashes(target, view, side, name);
            if (!found.empty()) ++failures;
            if (!found.empty() && failures <= std::max(6, qEnvironmentVariableIntValue("HORION_INK_TELL"))) ADD_FAILURE() << name << ":\n" << found;
          }
        }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
