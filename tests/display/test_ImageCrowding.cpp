// Crowded points on the report image: at every side the image is drawn at, the uni-wheel's and
// the bi-wheel's glyphs and texts never overlap, and no text lies over the tick or bound ring;
// the square chart keeps every glyph inside its picture and apart from its neighbours.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/CrowdingChecks.h"
#include "support/DrawingChecks.h"
#include "support/InkChecks.h"
#include "support/TestEnv.h"

namespace {

// A text as a reader of a failure can tell it: glyphs by their code, with where it stands.
std::string Named(const TTextRecord &r) {
  QString name;
  for (const QChar ch : r.text) name += ch.unicode() >= 0xE000 ? QString("U+%1").arg(ch.unicode(), 4, 16) : QString(ch);
  return QString("%1 at %2,%3").arg(name).arg(r.x).arg(r.y).toStdString();
}

// The ink of each text of an image wheel with the block it is a part of: the inner ring's points
// by their index, the outer ring's by 100 more.
std::vector<TCrowdItem> ImageItems(TRenderRig &rig, const std::vector<TTextRecord> &log) {
  std::vector<TCrowdItem> items;
  for (const TTextRecord &r : log) {
    int owner = BlockOwner(rig.image, r);
    // Only the shown points' blocks are drawn.
    if (owner >= 0 && !(owner >= 100 ? rig.points.Outer(TWheelPoint(owner - 100)) : rig.points.Inner(TWheelPoint(owner))).Shown())
      owner = -1;
    // The texts are written on a clear brush: what a reader sees of them is their ink.
    items.push_back({r.ink, owner, Named(r), HasFigure(r.text) ? VisibleGap(r.font) : 0});
  }
  return items;
}

// The texts whose ink touches a tick, a sign line or a circle of the zodiac ring, reaches into
// the bound ring when there is one, or leaves the picture.
std::string OnRings(const QImage &img, const TPXUniWheel &w, const std::vector<TTextRecord> &log, bool bound,
                    int tickOffset) {
  const double half = w.CanvasWidth() / 2;
  std::vector<QLine> ticks;
  for (int d = 0; d < 360; ++d) {
    ticks.emplace_back(w.DegreeTickStartX(d), w.DegreeTickStartY(d), w.DegreeTickEndX(d), w.DegreeTickEndY(d));
    if (d % 10 == 0)
      ticks.emplace_back(w.DecanTickStartX(d), w.DecanTickStartY(d), w.DecanTickEndX(d), w.DecanTickEndY(d));
    if (d % 30 == 0) ticks.emplace_back(w.SignLineStartX(d), w.SignLineStartY(d), w.SignLineEndX(d), w.SignLineEndY(d));
  }
  std::string found;
  for (const TTextRecord &r : log) {
    const QRect ink = r.ink;
    // The bi-wheel's captions stand in the picture's corners, outside the wheel.
    if (ink.isEmpty() || r.family == QStringLiteral("Arial")) continue;
    if (!img.rect().contains(ink)) found += Named(r) + " leaves the picture; ";
    const double cx = w.CenterX(), cy = w.CenterY();
    const double dx = std::max({ink.left() - cx, 0.0, cx - ink.right()});
    const double dy = std::max({ink.top() - cy, 0.0, cy - ink.bottom()});
    const double nearest = std::hypot(dx, dy);
    const double farthest = std::hypot(std::max(std::abs(ink.left() - cx), std::abs(ink.right() - cx)),
                                       std::max(std::abs(ink.top() - cy), std::abs(ink.bottom() - cy)));
    auto spans = [&](double inner, double outer) { return nearest <= outer * half && farthest >= inner * half; };
    if (spans(w.Circle1Radius(), w.Circle1Radius()) || spans(w.Circle2Radius(), w.Circle2Radius()))
      found += Named(r) + " on a circle of the zodiac ring; ";
    if (bound && spans(w.BoundRadius(), w.Circle2Radius())) found += Named(r) + " on the bound ring; ";
    for (const QLine &l : ticks) {
      const int steps = std::max(std::abs(l.dx()), std::abs(l.dy()));
      bool on = false;
      for (int k = 0; k <= steps && !on; ++k) {
        const double f = steps ? double(k) / steps : 0.0;
        on = ink.contains(QPoint(std::lround(l.x1() + f * l.dx()) + tickOffset, std::lround(l.y1() + f * l.dy()) + tickOffset));
      }
      if (on) {
        found += Named(r) + " on the tick ring; ";
        break;
      }
    }
  }
  return found;
}

struct ImageCrowding : TCrowdTest {  // The image at a side, its texts logged; the wheel it drew with.
  const TPXUniWheel &Draw(TChartView view, int side) {
    rig.image.Sources().View = view;
    (view == cvBiWheel ? rig.EditHtml()->BiWidth : rig.EditHtml()->UniWidth) = side;
    log.clear();
    rig.image.SetTextLog(&log);
    rig.image.DrawChart();
    rig.image.SetTextLog(nullptr);
    if (view == cvBiWheel) return rig.design.BiWhStyle ? rig.image.PXBoundBiWheel() : rig.image.PXBiWheel1();
    return rig.design.UnWhStyle ? rig.image.PXBoundUniWheel() : rig.image.PXUniWheel1();
  }
  // Every side from the least to the largest, an odd and an even one among them.
  static std::vector<int> Sides(int least) {
    std::vector<int> sides;
    for (int side = least; side <= 1200; side += 50) sides.push_back(side);
    sides.push_back(639);
    sides.push_back(640);
    return sides;
  }
  // The crowding rule and the rings at every side; at most a few failures are told.
  void ExpectLegible(TChartView view, const std::string &chart, int &failures) {
    const bool bi = view == cvBiWheel;
    for (int side : Sides(bi ? 500 : 400)) {
      const TPXUniWheel &w = Draw(view, side);
      const std::string found = Overlaps(ImageItems(rig, log)) +
                                OnRings(rig.image.Image(), w, log, bi ? rig.design.BiWhStyle : rig.design.UnWhStyle,
                                        rig.image.Metrics().TickOffset);
      if (!found.empty()) {
        ++failures;
        ADD_FAILURE() << chart << " side " << side << ": " << found;
        Keep(rig.image.Image(), QString("image-crowd-%1-%2.png").arg(QString::fromStdString(chart)).arg(side));
        return;
      }
    }
  }
};

}  // namespace

TEST_F(ImageCrowding, UniWheelAtEverySideWithAndWithoutTheBoundRing) {
  TCrowdRandom next{1990};
  int failures = 0;
  for (int k = 0; k < 8 && failures < 4; ++k) {
    LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    for (bool bound : {false, true}) {
      rig.EditDesign()->UnWhStyle = bound;
      ExpectLegible(cvUniWheel, std::to_string(k) + (bound ? "b" : ""), failures);
    }
  }
}

TEST_F(ImageCrowding, BiWheelAtEverySideWithAndWithoutTheBoundRing) {
  TCrowdRandom next{1014};
  int failures = 0;
  for (int k = 0; k < 6 && failures < 4; ++k) {
    LoadRandomCrowd(rig, rig.driver.PXBirthChart2(), next, false);
    rig.points.PublishOuterChartPoints(rig.driver.PXBirthChart2());
    LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    rig.ShowOuterRing();
    for (bool bound : {false, true}) {
      rig.EditDesign()->BiWhStyle = bound;
      ExpectLegible(cvBiWheel, "bi" + std::to_string(k) + (bound ? "b" : ""), failures);
    }
  }
}

// Paris, 14 July 1990, 12:00 CEST, on the report's three pictures at their first side.
TEST_F(ImageCrowding, TheParisChartOnEveryPicture) {
  rig.charts.BirthChartSet()->AddChart("Paris", "Paris, France", "7/14/1990", "12:00:00 PM", -2, "CEST -2:00",
                                       "48N52 0", "2E20 0", false, "American");
  rig.CalculatePair(1, 1);
  rig.ShowOuterRing();
  for (TChartView view : {cvUniWheel, cvBiWheel}) {
    const TPXUniWheel &w = Draw(view, 639);
    const bool bi = view == cvBiWheel;
    Keep(rig.image.Image(), bi ? "paris-image-bi.png" : "paris-image-uni.png");
    EXPECT_EQ(Overlaps(ImageItems(rig, log)), "") << view;
    EXPECT_EQ(OnRings(rig.image.Image(), w, log, bi ? rig.design.BiWhStyle : rig.design.UnWhStyle,
                      rig.image.Metrics().TickOffset),
              "")
        << view;
  }
  // The square chart of the image reads what the view's last square chart placed.
  rig.view.Sources().View = cvSquareChart;
  rig.DrawView();
  Draw(cvSquareChart, 639);
  Keep(rig.image.Image(), "paris-image-square.png");
  std::vector<TCrowdItem> glyphs;
  for (const TTextRecord &r : log) {
    if (r.family == QStringLiteral("Arial")) continue;
    EXPECT_TRUE(rig.image.Image().rect().contains(r.ink)) << Named(r) << " leaves the picture";
    glyphs.push_back({r.ink, static_cast<int>(glyphs.size()), Named(r)});
  }
  EXPECT_EQ(Overlaps(glyphs), "");
}
