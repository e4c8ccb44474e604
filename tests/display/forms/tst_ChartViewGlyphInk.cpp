// Where the chart view's glyphs put their ink. A label placed on the wheel is centred on its
// anchor (the panel holds the chart image at (2, 2)); the ink of its glyph has to be centred
// there too, and a sign has to stay inside its band between the outer and the second circle.
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <cmath>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/forms/PXChartPoint.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "support/TestEnv.h"
#include "support/ViewRig.h"

namespace {

using TViewRig = TChartViewRig;

// The ink a label paints, in the panel's coordinates, and its nearest and farthest pixel from
// the wheel's centre as parts of the wheel's half width.
struct TInk {
  QRectF box;
  double nearest = 1e9, farthest = 0;
  QPointF Centre() const { return {(box.left() + box.right()) / 2.0, (box.top() + box.bottom()) / 2.0}; }
};

TInk InkOf(QWidget *label, const TPXUniWheel &wheel) {
  const QRect g = label->geometry();
  QImage own(g.size(), QImage::Format_ARGB32);
  own.fill(Qt::transparent);
  label->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
  TInk ink;
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  const double half = wheel.CanvasWidth() / 2;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) {
      if (qAlpha(own.pixel(x, y)) == 0) continue;
      const int px = g.x() + x, py = g.y() + y;
      left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
      const double r = std::hypot(px - 2 - wheel.CenterX(), py - 2 - wheel.CenterY()) / half;
      ink.nearest = std::min(ink.nearest, r);
      ink.farthest = std::max(ink.farthest, r);
    }
  if (left <= right) ink.box = QRectF(QPointF(left, top), QPointF(right, bottom));
  return ink;
}

}  // namespace

class TestChartViewGlyphInk : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QVERIFY(RegisterGlyphFontFromResource()); }

  void glyphsAreCentredOnTheirPlaces_data() {
    QTest::addColumn<QSize>("size");
    // The sign band is 9 % of the wheel's half width: about 29 pixels in the smaller window.
    QTest::newRow("796 x 766") << QSize(796, 766);
    QTest::newRow("1280 x 1000") << QSize(1280, 1000);
  }
  void glyphsAreCentredOnTheirPlaces() {
    QFETCH(QSize, size);
    TTestEnv env;
    TViewRig rig;
    // 15 June 1985, 14:30 CEST in Paris: every sign's label is shown, at the designer's sizes.
    rig.charts.BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00",
                                         "48N51 24", "2E21 8", true, "American");
    rig.lines.AddLine("1  Ann");
    rig.lines.Choose(0);
    rig.driver.CalculateChart(0, false);
    rig.view.PrepareUniWheel();
    rig.view.show();
    rig.view.resize(size);
    rig.view.FlushPendingResize();
    const TPXUniWheel &w = *rig.view.ActiveUniWheel();
    TViewChartPoints &pts = rig.view.ViewChartPoints();

    QStringList faults;
    auto check = [&](const std::string &name, int x, int y, double tolerance) {
      TPXChartPoint *cp = rig.view.ChartPoint(QString::fromStdString(name));
      if (!cp || !cp->isVisible()) {
        faults << QString("%1 not shown").arg(name.c_str());
        return TInk();
      }
      const TInk ink = InkOf(cp, w);
      const QPointF off = ink.Centre() - QPointF(x + 2, y + 2);
      if (ink.box.isNull() || std::abs(off.x()) > tolerance || std::abs(off.y()) > tolerance)
        faults << QString("%1 ink centre off by %2, %3").arg(name.c_str()).arg(off.x()).arg(off.y());
      return ink;
    };
    const double pixel = 2.0 / w.CanvasWidth();
    // A sign's anchor is moved off the ticks where its glyph would touch them there.
    const TSignGlyphs &signs = rig.view.Renderer().Places().signs;
    for (int s = 1; s <= 12; ++s) {
      const std::string &name = pts.SignPoint(s).Name;
      const TInk ink = check(name, signs.at[s - 1].x(), signs.at[s - 1].y(), 1.5);
      // Clear of both circles by a pixel, not merely between them.
      if (ink.nearest <= w.Circle2Radius() + pixel || ink.farthest >= w.Circle1Radius() - pixel)
        faults << QString("%1 spans %2 .. %3 of the band %4 .. %5")
                      .arg(name.c_str())
                      .arg(ink.nearest, 0, 'f', 3)
                      .arg(ink.farthest, 0, 'f', 3)
                      .arg(w.Circle2Radius())
                      .arg(w.Circle1Radius());
    }
    for (TWheelPoint p : {wpSun, wpMoon, wpVenus, wpJupiter, wpSaturn, wpPluto})
      check(pts.Inner(p).Name, w.InnerLeft(p, wfGlyph), w.InnerTop(p, wfGlyph), 2.5);
    check("CPAsc", w.AscLeft(), w.AscTop(), 2.5);
    check("CPMc", w.MCLeft(), w.MCTop(), 2.5);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }
};

QTEST_MAIN(TestChartViewGlyphInk)
#include "tst_ChartViewGlyphInk.moc"
