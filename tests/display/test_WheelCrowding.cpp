// Crowded points on the uni-wheel: the glyphs and the degree, sign, minute and retrograde texts
// of neighbours never overlap, on the chart view at every size from 500 pixels (the report image
// has a test of its own).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "support/CrowdingChecks.h"
#include "support/DrawingChecks.h"
#include "support/TestEnv.h"

namespace {

// Every text and glyph of the view: the points' blocks (glyph control, degree, sign label,
// minutes, retrograde mark), found where the wheel puts them, then all other canvas texts and
// the sign controls.
std::vector<TCrowdItem> ViewItems(TRenderRig &rig, const std::vector<TTextRecord> &log) {
  std::vector<TCrowdItem> items;
  std::vector<const TTextRecord *> used;
  // The controls stand in the panel, which holds the image at (2, 2); they are transparent, so
  // what a reader sees of them is their caption's ink.
  auto control = [&](int left, int top, int width, int height, int owner, const std::string &name,
                     const QFont &font, const QString &caption) {
    if (width > 0 && height > 0) items.push_back({TextInkRect(font, caption).translated(left - 2, top - 2), owner, name});
  };
  auto glyph = [](int code) {
    const char32_t c = GlyphChar(code);
    return QString::fromUcs4(&c, 1);
  };
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    const TViewChartPoint &pt = rig.points.Inner(p);
    if (!pt.Shown()) continue;
    control(pt.Left, pt.Top, pt.Width, pt.Height, i, pt.Name, GlyphCanvasFont(pt.ShownSize()), glyph(pt.GlyphCode));
    const TGlyphLabel &g = rig.points.InnerGlyphLabel(p);
    if (g.Visible)
      control(g.Left, g.Top, g.Width, g.Height, i, g.Name, GlyphLabelFont(g.PixelSize), QString::fromStdString(g.Caption));
    for (TWheelFamily f : {wfDegree, wfMinutes, wfRetrograde}) {
      const int dx = f == wfRetrograde ? 3 : 7;
      const QPoint at = rig.view.Places().blocks[0][p][f];
      if (const TTextRecord *r = FindText(log, at.x() - dx, at.y() - 7)) {
        items.push_back({r->box, i, pt.Name + " " + r->text.toStdString(), HasFigure(r->text) ? VisibleGap(r->font) : 0});
        used.push_back(r);
      } else {
        EXPECT_EQ(f, wfRetrograde) << pt.Name << " has no text of ring " << f;
      }
    }
  }
  for (const TTextRecord &r : log)
    if (std::find(used.begin(), used.end(), &r) == used.end())
      items.push_back({r.box, -1, "text " + r.text.toStdString(), HasFigure(r.text) ? VisibleGap(r.font) : 0});
  for (int s = 1; s <= 12; ++s) {
    const TViewChartPoint &pt = rig.points.SignPoint(s);
    control(pt.Left, pt.Top, pt.Width, pt.Height, -1, pt.Name, GlyphCanvasFont(pt.FontSize), glyph(pt.GlyphCode));
  }
  for (TWheelPoint p : {wpAsc, wpMC}) {
    const TViewChartPoint &pt = rig.points.Inner(p);
    control(pt.Left, pt.Top, pt.Width, pt.Height, -1, pt.Name, GlyphCanvasFont(pt.FontSize), glyph(pt.GlyphCode));
  }
  return items;
}

}  // namespace

// Random charts, each with a crowd of five to seven points within ten degrees.
TEST(WheelCrowding, NoTwoTextsOrGlyphsOverlapAtAnyViewSize) {
  TTestEnv env;
  TRenderRig rig;
  rig.charts.BirthChartSet()->AddChart("Crowd", "Somewhere", "1/1/2000", "12:00:00", 0, "UT", "0N0 0", "0E0 0",
                                       false, "American");
  rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = rig.charts.BirthChartSet()->Items(0);
  TCrowdRandom next{1990};
  int failures = 0;
  for (int k = 0; k < 12 && failures < 5; ++k) {
    LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    for (int side = 501; side <= 1201; side += 50) {
      std::vector<TTextRecord> log;
      rig.view.SetTextLog(&log);
      rig.DrawView(side + 12, side + 74, 54);
      ASSERT_EQ(rig.view.Image().width(), side);
      const std::string overlaps = Overlaps(ViewItems(rig, log));
      if (!overlaps.empty()) {
        ++failures;
        ADD_FAILURE() << "chart " << k << " view " << side << ": " << overlaps;
        Keep(rig.view.ComposeView(), QString("crowd-%1-%2.png").arg(k).arg(side));
        break;
      }
    }
    rig.view.SetTextLog(nullptr);
  }
}

// Paris, 14 July 1990, 12:00 CEST: a crowd in Capricorn, and the Lot of Exaltation by the node.
TEST(WheelCrowding, TheParisChartReadsAtTheDefaultSeparation) {
  TTestEnv env;
  TRenderRig rig;
  rig.charts.BirthChartSet()->AddChart("Paris", "Paris, France", "7/14/1990", "12:00:00 PM", -2, "CEST -2:00",
                                       "48N52 0", "2E20 0", false, "American");
  rig.Calculate(0);
  for (int side : {525, 701}) {
    std::vector<TTextRecord> log;
    rig.view.SetTextLog(&log);
    rig.DrawView(side + 12, side + 74, 54);
    rig.view.SetTextLog(nullptr);
    Keep(rig.view.ComposeView(), QString("paris-%1.png").arg(side));
    EXPECT_EQ(Overlaps(ViewItems(rig, log)), "") << side;
  }
}
