// Crowded points on the uni-wheel: the glyphs and the degree, sign, minute and retrograde texts
// of neighbours never overlap, on the chart view at every size from 500 pixels and on the image.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/PXBirthChart.h"
#include "support/RenderRig.h"
#include "support/TestEnv.h"

namespace {

struct TItem {
  QRect box;
  int owner;  // the wheel point whose block it belongs to; -1 for the cusps, angles and signs
  std::string what;
};

const TTextRecord *TextAt(const std::vector<TTextRecord> &log, int x, int y) {
  for (const TTextRecord &r : log)
    if (r.x == x && r.y == y) return &r;
  return nullptr;
}

// Every text and glyph of the view: the points' blocks (glyph control, degree, sign label,
// minutes, retrograde mark), found where the wheel puts them, then all other canvas texts and
// the sign controls.
std::vector<TItem> ViewItems(TRenderRig &rig, const std::vector<TTextRecord> &log) {
  std::vector<TItem> items;
  std::vector<const TTextRecord *> used;
  const TPXUniWheel &w = *rig.view.ActiveUniWheel();
  // The controls stand in the panel, which holds the image at (2, 2).
  auto control = [&](int left, int top, int width, int height, int owner, const std::string &name) {
    if (width > 0 && height > 0) items.push_back({QRect(left - 2, top - 2, width, height), owner, name});
  };
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    const TViewChartPoint &pt = rig.points.Inner(p);
    if (!pt.Shown()) continue;
    control(pt.Left, pt.Top, pt.Width, pt.Height, i, pt.Name);
    const TGlyphLabel &g = rig.points.InnerGlyphLabel(p);
    if (g.Visible) control(g.Left, g.Top, g.Width, g.Height, i, g.Name);
    for (TWheelFamily f : {wfDegree, wfMinutes, wfRetrograde}) {
      const int dx = f == wfRetrograde ? 3 : 7;
      if (const TTextRecord *r = TextAt(log, w.InnerLeft(p, f) - dx, w.InnerTop(p, f) - 7)) {
        items.push_back({r->box, i, pt.Name + " " + r->text.toStdString()});
        used.push_back(r);
      } else {
        EXPECT_EQ(f, wfRetrograde) << pt.Name << " has no text of ring " << f;
      }
    }
  }
  for (const TTextRecord &r : log)
    if (std::find(used.begin(), used.end(), &r) == used.end())
      items.push_back({r.box, -1, "text " + r.text.toStdString()});
  for (int s = 1; s <= 12; ++s) {
    const TViewChartPoint &pt = rig.points.SignPoint(s);
    control(pt.Left, pt.Top, pt.Width, pt.Height, -1, pt.Name);
  }
  for (TWheelPoint p : {wpAsc, wpMC}) {
    const TViewChartPoint &pt = rig.points.Inner(p);
    control(pt.Left, pt.Top, pt.Width, pt.Height, -1, pt.Name);
  }
  return items;
}

// The overlaps between the blocks of two points, or between a point's block and anything else
// of the wheel; the cusps' own texts beside their angles are laid out by the wheel, not spread.
std::string Overlaps(const std::vector<TItem> &items) {
  std::string found;
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[i].owner != items[j].owner && (items[i].owner >= 0 || items[j].owner >= 0) &&
          items[i].box.intersects(items[j].box))
        found += items[i].what + " / " + items[j].what + "; ";
  return found;
}

void Keep(const QImage &img, const QString &name) {
  const QByteArray dir = qgetenv("HORION_RENDER_PNG_DIR");
  if (!dir.isEmpty()) img.save(QDir(QString::fromUtf8(dir)).filePath(name));
}

// A chart of the given positions with equal houses from the Ascendant.
void LoadChart(TRenderRig &rig, double asc, const double pos[10], double node, const std::vector<bool> &retro) {
  TPXBirthChart &chart = rig.driver.PXBirthChart1();
  chart.SetAscPos(asc);
  chart.SetMCPos(std::fmod(asc + 270.0, 360.0));
  for (int b = cbSun; b <= cbPluto; ++b) chart.SetPos(static_cast<TChartBody>(b), pos[b]);
  chart.SetNNodePos(node);
  chart.SetMercuryRetro(retro[0]);
  chart.SetMarsRetro(retro[1]);
  chart.SetSaturnRetro(retro[2]);
  chart.SetNNodeRetro(true);
  for (int n = 0; n < 12; ++n) rig.cusps[n] = std::fmod(asc + 30.0 * n, 360.0);
  rig.points.PublishChartPoints(chart, rig.cusps.data());
}

}  // namespace

// Random charts, each with a crowd of five to seven points within ten degrees.
TEST(WheelCrowding, NoTwoTextsOrGlyphsOverlapAtAnyViewSize) {
  TTestEnv env;
  TRenderRig rig;
  rig.charts.BirthChartSet()->AddChart("Crowd", "Somewhere", "1/1/2000", "12:00:00", 0, "UT", "0N0 0", "0E0 0",
                                       false, "American");
  rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = rig.charts.BirthChartSet()->Items(0);
  unsigned seed = 1990;
  auto next = [&seed](double lo, double hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + (hi - lo) * ((seed >> 8) & 0xFFFFFF) / double(0x1000000);
  };
  int failures = 0;
  for (int k = 0; k < 12 && failures < 5; ++k) {
    const double asc = next(0, 360), centre = next(0, 360);
    double pos[10];
    const int crowd = 5 + static_cast<int>(next(0, 3));
    for (int b = 0; b < 10; ++b)
      pos[b] = b < crowd ? std::fmod(centre + next(0, 10), 360.0) : next(0, 360);
    LoadChart(rig, asc, pos, std::fmod(centre + next(0, 10), 360.0), {next(0, 1) < 0.5, next(0, 1) < 0.5, true});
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
  std::vector<TTextRecord> log;
  rig.image.SetTextLog(&log);
  rig.image.DrawChart();
  rig.image.SetTextLog(nullptr);
  Keep(rig.image.Image(), "paris-image.png");
  // The image's texts are all glyph-font texts: no two of different points may meet.
  const TPXUniWheel &w = rig.design.UnWhStyle ? rig.image.PXBoundUniWheel() : rig.image.PXUniWheel1();
  std::vector<TItem> items;
  const TChartImageMetrics &m = rig.image.Metrics();
  for (const TTextRecord &r : log) {
    int owner = -1;
    for (int i = 0; i < WheelBodyCount && owner < 0; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      if (!rig.points.Inner(p).Shown()) continue;
      const QPoint at(r.x, r.y);
      if (at == QPoint(w.InnerLeft(p, wfGlyph) - m.PlanetHalfWidth, w.InnerTop(p, wfGlyph) - m.PlanetHalfHeight) ||
          at == QPoint(w.InnerLeft(p, wfRetrograde) - m.RetroOffset, w.InnerTop(p, wfRetrograde) - m.TextOffset))
        owner = i;
      for (TWheelFamily f : {wfDegree, wfSign, wfMinutes})
        if (at == QPoint(w.InnerLeft(p, f) - m.TextOffset, w.InnerTop(p, f) - m.TextOffset)) owner = i;
    }
    items.push_back({r.box, owner, "text " + r.text.toStdString()});
  }
  EXPECT_EQ(Overlaps(items), "");
}
