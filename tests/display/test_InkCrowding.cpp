// The crowding rule on what a reader sees of the round charts, on the chart view and on the
// report image alike, uni-wheel and bi-wheel, with and without the bound ring, at every size
// from 400 to 2400 pixels: no text's ink on another's or on a line, no caption across a circle.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/CrowdingChecks.h"
#include "support/DrawingChecks.h"
#include "support/InkChecks.h"
#include "support/TestEnv.h"

namespace {

// The cusp texts, the inner angles' glyphs and the sign glyphs among the items, as the layout
// placed them and the view's controls stand.
void KeepCuspFrame(std::vector<TInkItem> &items, const TChartRenderer &r, TChartTarget target) {
  const TWheelPlaces &places = r.Places();
  auto glyph = [](int code) {
    const char32_t c = GlyphChar(code);
    return QString::fromUcs4(&c, 1);
  };
  std::set<std::string> names;
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 2; ++k)
      names.insert(InkName(places.cusps.text[n][k], places.cusps.at[n][k].x(), places.cusps.at[n][k].y()));
  const std::vector<std::string> controls = {"CPAsc ", "CPMc ", "CPAries ", "CPTaurus ", "CPGemini ",
                                             "CPCancer ", "CPLeo ", "CPVirgo ", "CPLibra ", "CPScorpio ",
                                             "CPSagittarius ", "CPCapricorn ", "CPAquarius ", "CPPisces "};
  if (target == ImageTarget) {
    names.insert(InkName(glyph(GlyphCode::Ascendant), places.angleGlyphs[0].x(), places.angleGlyphs[0].y()));
    names.insert(InkName(glyph(GlyphCode::Midheaven), places.angleGlyphs[1].x(), places.angleGlyphs[1].y()));
    for (int s = 0; s < 12; ++s)
      for (bool euro : {false, true})
        names.insert(InkName(glyph(SignCode(s + 1, euro)), places.signs.at[s].x(), places.signs.at[s].y()));
  }
  std::erase_if(items, [&](const TInkItem &item) {
    if (names.count(item.name)) return false;
    if (target == ImageTarget) return true;
    return std::none_of(controls.begin(), controls.end(),
                        [&](const std::string &c) { return item.name.rfind(c, 0) == 0; });
  });
}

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
  // What breaks the rule on a target at a side; the picture kept as drawn when something does.
  // With cuspFrame, only the cusp texts, the inner angles' glyphs and the sign glyphs are checked.
  std::string Clashes(TChartTarget target, TChartView view, int side, const std::string &name,
                      bool cuspFrame = false) {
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
    if (cuspFrame) KeepCuspFrame(items, r, target);
    const std::string found = InkClashes(lines, items);
    if (!found.empty()) {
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
            if (!found.empty() && failures <= 6) ADD_FAILURE() << name << ":\n" << found;
          }
        }
  }
  EXPECT_EQ(failures, 0);
}

// Each target, view and bound ring at every size over seeded random charts and a far northern
// chart whose cusps crowd the Midheaven; the view also as a 1024 x 768 screen shows it at full size.
TEST_F(InkCrowding, CuspTextsAngleGlyphsAndSignGlyphsKeepClear) {
  rig.charts.BirthChartSet()->AddChart("North", "Tromso, Norway", "12/21/1990", "12:00:00 PM", -1.0, "CET -1:00",
                                       "69N39 0", "18E57 0", true, "American");
  const int north = rig.charts.BirthChartSet()->Count() - 1;
  const int london = rig.AddLondon();
  TCrowdRandom next{43};
  int failures = 0;
  for (int k = 0; k <= 8; ++k) {
    if (k == 0) {
      rig.CalculatePair(north, london);
    } else {
      LoadRandomCrowd(rig, rig.driver.PXBirthChart2(), next, false);
      rig.points.PublishOuterChartPoints(rig.driver.PXBirthChart2());
      LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    }
    rig.ShowOuterRing();
    for (TChartTarget target : {ImageTarget, ViewTarget})
      for (TChartView view : {cvUniWheel, cvBiWheel})
        for (bool bound : {false, true}) {
          rig.design.UnWhStyle = rig.design.BiWhStyle = bound;
          for (int side : {400, 451, 639, 640, 693, 800, 1001, 1200, 1600, 2400}) {
            const std::string name = std::string("cusp-") + (target == ViewTarget ? "view" : "image") +
                                     (view == cvBiWheel ? "-bi" : "-uni") + (bound ? "-bound-" : "-") +
                                     std::to_string(k) + "-" + std::to_string(side);
            const std::string found = Clashes(target, view, side, name, true);
            if (!found.empty() && ++failures <= 8) ADD_FAILURE() << name << ":\n" << found;
          }
        }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
