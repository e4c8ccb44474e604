// The program on a screen of twice the density, beside one of plain density: the chart view and
// the graphic ephemeris draw in the screen's own pixels, the chart view draws again when it moves
// to the other screen with every label where it stood, and the tool windows open wholly on the
// screen, clear of the bars of the window they are opened from.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "display/forms/PXChartPoint.h"
#include "platform/GlyphFont.h"
#include "support/FirstPlaces.h"
#include "support/OffscreenScreens.h"
#include "support/ViewRig.h"

namespace {
QScreen *ScreenNamed(const QString &name) {
  for (QScreen *s : QGuiApplication::screens())
    if (s->name() == name) return s;
  return nullptr;
}
}  // namespace

class TestHighDensity : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(RegisterGlyphFontFromResource());
    QVERIFY(ScreenNamed("dense") && ScreenNamed("plain"));
    QCOMPARE(ScreenNamed("dense")->devicePixelRatio(), 2.0);
    QCOMPARE(ScreenNamed("plain")->devicePixelRatio(), 1.0);
  }

  void theChartViewDrawsInTheScreensPixelsAndFollowsItsScreen() {
    TTestEnv env;
    TChartViewRig rig;
    rig.Add("Ann", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
    rig.list.setCurrentIndex(rig.lines.index(0, 0));
    rig.driver.CalculateChart(0, false);
    rig.view.PrepareUniWheel();
    rig.view.show();
    rig.view.FlushPendingResize();
    QCOMPARE(rig.view.devicePixelRatioF(), 2.0);
    const QImage &picture = rig.view.Renderer().Image();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(rig.view.ChartImage->size(), DrawnSize(picture));
    QCOMPARE(rig.view.ChartImage->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(rig.view.ChartImage->pixmap().size(), picture.size());
    const QRect sun = rig.view.ChartPoint("CPSun")->geometry(), aries = rig.view.ChartPoint("CPAries")->geometry();
    const QRect sunSign = rig.view.GlyphLabel("SunGly1")->geometry();
    QVERIFY(sun.isValid() && aries.isValid() && sunSign.isValid());

    rig.view.windowHandle()->setScreen(ScreenNamed("plain"));
    QTRY_COMPARE(rig.view.devicePixelRatioF(), 1.0);
    QTRY_COMPARE(rig.view.Renderer().Image().devicePixelRatio(), 1.0);
    QCOMPARE(rig.view.ChartImage->pixmap().devicePixelRatio(), 1.0);
    QCOMPARE(rig.view.ChartImage->size(), rig.view.Renderer().Image().size());
    QCOMPARE(rig.view.ChartPoint("CPSun")->geometry(), sun);
    QCOMPARE(rig.view.ChartPoint("CPAries")->geometry(), aries);
    QCOMPARE(rig.view.GlyphLabel("SunGly1")->geometry(), sunSign);
  }

  void theGraphicEphemerisDrawsInTheScreensPixels() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormEphemeris *eph = app.OpenEphemeris();
    QVERIFY(eph->isVisible());
    QCOMPARE(eph->devicePixelRatioF(), 2.0);
    eph->Action("actClear")->trigger();
    QCOMPARE(eph->GraphImage().devicePixelRatio(), 2.0);
    QVERIFY(eph->GraphImage().width() >= 2 * eph->findChild<QWidget *>("GraphImg")->width() - 1);
  }

  void firstPlacesAreOnTheScreenAndClearOfTheirOpenersBands() { CheckFirstPlaces(); }
};

// A screen of twice the density (3200 x 2000 pixels, 1600 x 1000 as laid out) first, one of plain
// density beside it.
int main(int argc, char **argv) {
  return ExecOnScreens<TestHighDensity>(argc, argv, R"({"screens": [
        {"name": "dense", "x": 0, "y": 0, "width": 3200, "height": 2000, "logicalDpi": 192, "logicalBaseDpi": 96},
        {"name": "plain", "x": 3200, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
}

#include "tst_HighDensity.moc"
