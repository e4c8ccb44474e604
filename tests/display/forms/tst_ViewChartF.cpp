// The chart view on its own, with a chart list, the ephemeris driver and a list box standing
// in for the main window's: drawing a computed chart, the labels' published values and hints,
// stored bounds and bands, the coalescing of resizes, the chart lists and the date box.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>
#include <memory>
#include <tuple>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthChart.h"
#include "core/Rounding.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/forms/HintDisplay.h"
#include "display/forms/PXChartPoint.h"
#include "display/SquareChart.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "platform/ProgramFolders.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"
#include "support/TestEnv.h"
#include "support/ViewRig.h"

namespace {

// A view with everything it works with, as the program block would set it up.
struct TViewRig : TChartViewRig {
  int mainShown = 0;

  TViewRig() { QObject::connect(&view, &TFormViewChart::ShowMainWindow, &view, [this] { ++mainShown; }); }
  // What the main window does for a uni-wheel of line row: compute, prepare, show.
  void ShowChart(int row) {
    list.setCurrentIndex(lines.index(row, 0));
    driver.CalculateChart(row, false);
    view.PrepareUniWheel();
    view.show();
    view.FlushPendingResize();
  }
};

// 15 June 1985, 14:30 CEST in Paris: 12:30 UT.
void AddAnn(TViewRig &rig) { rig.Add("Ann", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8"); }

QStringList HintLines(const TPXChartPoint *cp) { return cp->Hint().split('\r'); }

// The view shows a square chart of the named chart: the frame and the white disc on the image,
// each sign control on its house's sign place and each point on a slot of its house cell.
void CheckSquareChart(TViewRig &rig, const char *name) {
  const QImage img = rig.view.ChartImage->pixmap().toImage();
  const int W = img.width(), H = img.height(), mid = W / 2;
  QCOMPARE(W, H);
  QCOMPARE(img.pixel(1, mid), qRgb(0, 0, 0));
  QCOMPARE(img.pixel(W - 1, mid), qRgb(0, 0, 0));
  QCOMPARE(img.pixel(20, Round(H / 3.0)), qRgb(0, 0, 0));
  QCOMPARE(img.pixel(Round(W / 3.0), mid), qRgb(255, 255, 255));  // under the disc
  const TPXBirthChart &chart = rig.driver.PXBirthChart1();
  TPXChartPoint *aries = rig.view.ChartPoint("CPAries");
  const int w = aries->width(), h = aries->height();
  const auto signs = SignCellPositions(W, H, w, h);
  for (int s = 1; s <= 12; ++s) {
    TPXChartPoint *cp = rig.view.ChartPoint(QString("CP") + ViewSignNames[s - 1]);
    QVERIFY(cp->isVisible());
    const TSquareSlot at = signs[chart.SignHouse(s) - 1];
    QCOMPARE(cp->pos(), QPoint(at.Left, at.Top));
  }
  const TSquareCellSlots cells = LayoutSquareCells(W, H, w, h);
  for (TWheelPoint p : SquarePlacementOrder) {
    TPXChartPoint *cp = rig.view.ChartPoint(QString("CP") + ViewPointInfo(p).stem);
    QVERIFY(cp->isVisible());
    QCOMPARE(cp->Moira(), MoiraOf(cp->Position()));
    const int house = p == wpAsc ? 1 : cp->House();
    bool onSlot = false;
    for (int k = 1; k <= cells.DefinedSlots(house); ++k)
      onSlot = onSlot || cp->pos() == QPoint(cells.Slot(house, k).Left, cells.Slot(house, k).Top);
    QVERIFY2(onSlot, ViewPointInfo(p).stem);
  }
  QVERIFY(rig.view.windowTitle().endsWith(name));
}

}  // namespace

class TestViewChart : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QVERIFY(RegisterGlyphFontFromResource()); }

  void init() { MessageHook::SetHook(nullptr); }

  void aChartPointLabelReadsTheValuesItStandsFor() {
    // Its own values first: writes only store, the two lords follow the position at once.
    TPXChartPoint cp;
    cp.SetPosition(59.5);
    cp.SetSign(2);
    cp.SetDomicileLord("Venus");
    QCOMPARE(cp.MoiraLord(), QString("Mercury"));  // 29.5 Taurus: 59 mod 7 = 3
    QCOMPARE(cp.DecanLord(), QString("Saturn"));   // decan 5
    cp.SetPosition(275.2);                         // 5.2 Capricorn: 275 - 6 = 269, mod 7 = 3
    QCOMPARE(cp.MoiraLord(), QString("Mercury"));
    QCOMPARE(cp.Sign(), 2);
    QCOMPARE(cp.DomicileLord(), QString("Venus"));

    // Standing for a displayed point: reads and writes go to that point.
    TPXChartPointData shown;
    shown.SetPosition(10.0);
    shown.SetSpeed("Fast");
    cp.SetData(&shown);
    QCOMPARE(cp.DecanLord(), QString("Sun"));
    QCOMPARE(cp.Speed(), QString("Fast"));
    cp.SetHouse(7);
    QCOMPARE(shown.House(), 7);
    cp.SetData(nullptr);
    QCOMPARE(cp.Position(), 275.2);
    QCOMPARE(cp.House(), 0);

    cp.SetHint("Sun: 24 Ge 20\rDomicile: Mercury");
    QCOMPARE(cp.toolTip(), QString("Sun: 24 Ge 20\nDomicile: Mercury"));
    QCOMPARE(cp.statusTip(), QString("Sun: 24 Ge 20  Domicile: Mercury"));
  }

  void showsTheComputedChartWithItsPoints() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
    rig.ShowChart(0);

    QCOMPARE(rig.view.windowTitle(), QString("View Chart - Ann"));
    QCOMPARE(rig.view.CBBaseChart->count(), 2);
    QCOMPARE(rig.view.CBBaseChart->currentIndex(), 0);
    QCOMPARE(rig.view.CBOuterWheel->currentIndex(), -1);
    QVERIFY(!rig.view.CBOuterWheel->isEnabled());

    // Positions from swetest -b15.6.1985 -ut12:30 -p0149 -fPls.
    struct TCase {
      const char *name;
      double longitude;
      int sign;
      const char *speed;
    } cases[] = {{"CPSun", 84.3406121, 3, "Slow"},
                 {"CPMoon", 50.8831594, 2, "Slow"},
                 {"CPMars", 94.0442195, 4, "Fast"},
                 {"CPPluto", 212.1208665, 8, "Slow"}};
    for (const TCase &c : cases) {
      TPXChartPoint *cp = rig.view.ChartPoint(c.name);
      QVERIFY2(cp, c.name);
      QVERIFY2(qAbs(cp->Position() - c.longitude) < 1.0 / 3600, c.name);
      QCOMPARE(cp->Sign(), c.sign);
      QCOMPARE(cp->Speed(), QString(c.speed));
      QVERIFY2(cp->isVisible(), c.name);
    }
    // Mars at 4 Cancer in a day chart: Moon's domicile, Jupiter's exaltation, Mars's Egyptian
    // bound (0 to 7 Cancer), Venus ruling the water trigon by day.
    const QStringList mars = HintLines(rig.view.ChartPoint("CPMars"));
    QCOMPARE(mars.size(), 6);
    QVERIFY(mars[0].startsWith("Mars: "));
    QCOMPARE(mars.mid(1), QStringList({"Domicile: Moon", "Exaltation: Jupiter", "Limit: Mars", "Trigon: Venus",
                                       "Speed: Fast"}));
    QCOMPARE(rig.view.ChartPoint("CPMars")->toolTip(), mars.join('\n'));

    // The image is a square of odd side, and each visible label stands on it.
    const QPixmap shown = rig.view.ChartImage->pixmap();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.width(), shown.height());
    QCOMPARE(shown.width() % 2, 1);
    const QRect image = rig.view.ChartImage->geometry();
    for (const char *name : {"CPSun", "CPAsc", "CPMc", "CPAries", "CPPisces"}) {
      TPXChartPoint *cp = rig.view.ChartPoint(name);
      QVERIFY2(cp->isVisible() && image.contains(cp->geometry()), name);
      QVERIFY2(!cp->text().isEmpty(), name);
    }
    // The outer ring and the bi-wheel's caption blocks are hidden in the uni-wheel.
    QVERIFY(!rig.view.PBInner->isVisible() && !rig.view.PBOuter->isVisible());
    QVERIFY(!rig.view.ChartPoint("CPSun2")->isVisible());
    QVERIFY(!rig.view.GlyphLabel("SunGly2")->isVisible());
    QVERIFY(rig.view.GlyphLabel("SunGly1")->isVisible());

    rig.view.close();
    QCOMPARE(rig.mainShown, 1);
    QVERIFY(!rig.view.isVisible());
  }

  void choosingAnotherChartComputesAndRedrawsIt() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
    rig.ShowChart(0);
    const QImage before = rig.view.ChartImage->pixmap().toImage();

    // The user picks Bob: the main list follows, the chart is computed and drawn.
    QComboBox *base = rig.view.CBBaseChart;
    base->setFocus();
    QTest::keyClick(base, Qt::Key_Down);
    QCOMPARE(base->currentIndex(), 1);
    QCOMPARE(rig.view.windowTitle(), QString("View Chart - Bob"));
    QCOMPARE(rig.lines.Chosen(), 1);
    // swetest -b1.1.2000 -ut12:00 -p0: 280.3689189.
    QVERIFY(qAbs(rig.view.ChartPoint("CPSun")->Position() - 280.3689189) < 1.0 / 3600);
    QVERIFY(rig.view.ChartImage->pixmap().toImage() != before);
  }

  void theSquareChartStandsInTheViewAndFollowsChartAndSize() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
    rig.EditDesign()->Visible[vpChiron] = true;
    rig.ShowChart(0);
    QVERIFY(rig.view.ChartPoint("CPChiron")->isVisible());
    QComboBox *view = rig.view.CBView;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentText(), QString("Square Chart"));
    CheckSquareChart(rig, "Ann");
    QVERIFY(!rig.view.BiWheelShown());
    for (const char *name : {"CPChiron", "CPSun2", "CPAsc2"}) QVERIFY2(!rig.view.ChartPoint(name)->isVisible(), name);
    for (const char *name : {"SunGly1", "SunGly2"}) QVERIFY2(!rig.view.GlyphLabel(name)->isVisible(), name);

    // Another chart: computed and drawn as a square chart.
    QComboBox *base = rig.view.CBBaseChart;
    base->setFocus();
    QTest::keyClick(base, Qt::Key_Down);
    QCOMPARE(base->currentIndex(), 1);
    // swetest -b1.1.2000 -ut12:00 -p0: 280.3689189, the 11th degree of Capricorn.
    QVERIFY(qAbs(rig.view.ChartPoint("CPSun")->Position() - 280.3689189) < 1.0 / 3600);
    QCOMPARE(rig.view.ChartPoint("CPSun")->Moira(), 11);
    CheckSquareChart(rig, "Bob");

    // A resize draws it again at the new size.
    const int before = rig.view.ChartImage->pixmap().width();
    rig.view.resize(rig.view.width() - 120, rig.view.height() - 100);
    QTRY_VERIFY(rig.view.ChartImage->pixmap().width() != before);
    CheckSquareChart(rig, "Bob");

    // Back on the uni-wheel the minor bodies stand again as the designer has them.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->currentIndex(), 0);
    QVERIFY(rig.view.ChartPoint("CPChiron")->isVisible());
    QVERIFY(rig.view.GlyphLabel("SunGly1")->isVisible());
    QVERIFY(!rig.view.ChartPoint("CPSun2")->isVisible());
  }

  void aSquareChartShownFirstDrawsWithoutAPreparedWheel() {
    // The main window prepares no wheel for the square chart: the view chooses one for its disc.
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.view.CBView->setCurrentIndex(1);
    rig.list.setCurrentIndex(rig.lines.index(0, 0));
    rig.driver.CalculateChart(0, false);
    QVERIFY(!rig.view.ActiveUniWheel());
    rig.view.show();
    rig.view.FlushPendingResize();
    QVERIFY(rig.view.ActiveUniWheel());
    QCOMPARE(rig.view.ActiveUniWheel()->CanvasWidth(), rig.view.ChartImage->pixmap().width());
    CheckSquareChart(rig, "Ann");
  }


  // A showing draws at once; a drawing asked for while a resize is still settling waits, and
  // then the picture, the wheel and the labels all stand for the one size of the image.
  void theFirstFrameIsDrawnAtTheSettledSize() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.view.resize(700, 640);
    rig.list.setCurrentIndex(rig.lines.index(0, 0));
    rig.driver.CalculateChart(0, false);
    rig.view.PrepareUniWheel();
    rig.view.show();
    QVERIFY(rig.view.ChartPoint("CPSun")->isVisible());
    // The window is resized before its size settles: nothing is drawn meanwhile.
    rig.view.resize(820, 760);
    const QImage before = rig.view.ChartImage->pixmap().toImage();
    rig.view.DrawChart();
    QCOMPARE(rig.view.ChartImage->pixmap().toImage(), before);
    QTRY_VERIFY(rig.view.ChartImage->pixmap().toImage() != before);
    const int side = rig.view.ChartImage->pixmap().width();
    QCOMPARE(rig.view.Renderer().ActiveUniWheel()->CanvasWidth(), side);
    // Every label stands on the picture.
    const QRect picture = rig.view.ChartImage->geometry();
    for (const char *name : {"CPSun", "CPMoon", "CPAsc", "CPMc", "CPAries", "CPPisces"}) {
      const QRect r = rig.view.ChartPoint(name)->geometry();
      QVERIFY2(picture.contains(r.center()), name);
    }
    // A wheel chosen after the sizing (the bound ring switched on) draws at the image's width.
    rig.EditDesign()->UnWhStyle = true;
    rig.view.PrepareUniWheel();
    rig.view.DrawChart();
    QCOMPARE(rig.view.Renderer().ActiveUniWheel()->CanvasWidth(), side);
  }


  // A body the ephemeris cannot compute is left out, and the status bar says which and why.
  void aLeftOutBodyIsNamedInTheStatusBar() {
    TTestEnv env;
    TViewRig rig;
    rig.EditDesign()->Visible[vpChiron] = true;
    rig.Add("Old", "3/20/150", "12:00:00 PM", -2.0, "31N12 0", "29E55 0");
    rig.ShowChart(0);
    QVERIFY(rig.view.SBChart->currentMessage().contains("Chiron is left out of the chart: "));
    QVERIFY(!rig.view.ChartPoint("CPChiron")->isVisible());
    QCOMPARE(rig.view.ChartPoint("CPChiron")->Hint(), QString());
    AddAnn(rig);
    rig.ShowChart(1);
    rig.view.DrawChart();
    QVERIFY(rig.view.ChartPoint("CPChiron")->isVisible());
    QVERIFY(!rig.view.SBChart->currentMessage().contains("Chiron"));
  }

  void aShowingDrawsAtOnceAndOnlyADragWaits() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.list.setCurrentIndex(rig.lines.index(0, 0));
    rig.driver.CalculateChart(0, false);
    rig.view.PrepareUniWheel();
    const int runs = rig.view.ResizeRuns();
    rig.view.show();
    // Drawn before any event is handled: the showing waits for no timer.
    QCOMPARE(rig.view.ResizeRuns(), runs + 1);
    QVERIFY(!rig.view.ChartImage->pixmap().isNull());
    QVERIFY(rig.view.ChartPoint("CPSun")->isVisible());
    // The size drawn for, confirmed by the window system, asks for no second drawing.
    QTest::qWait(3 * TFormViewChart::ResizeSettleMs);
    QCOMPARE(rig.view.ResizeRuns(), runs + 1);
  }

  void aDragOfResizesDrawsOnceItRests() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    const int runs = rig.view.ResizeRuns();
    for (int w = 600; w < 700; w += 5) {
      rig.view.resize(w, 500);
      QCoreApplication::processEvents();
    }
    QCOMPARE(rig.view.ResizeRuns(), runs);
    QTRY_COMPARE(rig.view.ResizeRuns(), runs + 1);
    // The image follows the last size: min(695 + frame - 12, 500 - bar - 20), made odd, and
    // the whole of it shows above the status bar.
    const int bar = rig.view.ControlBar1->height() + std::max(0, rig.view.SBChart->height() - 18);
    int side = std::min(rig.view.frameGeometry().width() - 12, 500 - bar - 20);
    if (side % 2 == 0) --side;
    QCOMPARE(rig.view.ChartImage->pixmap().width(), side);
    QVERIFY(rig.view.Panel1->rect().contains(rig.view.ChartImage->geometry()));
  }

  // One full-size picture of the wheel: the label shows the renderer's own image, and a
  // drawing or a resize to the same side paints over it instead of making another.
  void theWheelIsHeldInOneImage() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    rig.view.DrawChart();
    const QImage &image = std::as_const(rig.view.Renderer()).Image();
    const uchar *const bits = image.constBits();
    QCOMPARE(rig.view.ChartImage->pixmap().toImage().constBits(), bits);
    const QImage drawn = image.copy();
    rig.view.DrawChart();
    QCOMPARE(image.constBits(), bits);
    QCOMPARE(rig.view.ChartImage->pixmap().toImage().constBits(), bits);
    QCOMPARE(image, drawn);
    rig.view.SizeChartImage();
    QCOMPARE(image.constBits(), bits);
    rig.view.DrawChart();
    QCOMPARE(image, drawn);
  }

  void firstShowTakesTheDefaultBoundsThenTheStoredOnes() {
    TTestEnv env;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint bandsMoved;
    QRect bounds;
    {
      TViewRig rig;
      AddAnn(rig);
      rig.ShowChart(0);
      QCOMPARE(rig.view.frameGeometry(), QRect(0, 0, screen.width(), screen.height() - 30));
      rig.view.setGeometry(30, 40, 640, 480);
      bounds = rig.view.frameGeometry();  // the stored values are the outer bounds
      // The user drags the help band, on a row of its own, 25 pixels to the right by its grip.
      rig.view.SetBandPosition("tbHelp", QPoint(100, 80));
      QWidget *grip = rig.view.findChild<QWidget *>("tbHelpGrip");
      QVERIFY(grip && grip->isVisible());
      bandsMoved = rig.view.BandPosition("tbHelp") + QPoint(25, 0);
      QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(4, 4));
      QMouseEvent move(QEvent::MouseMove, QPointF(29, 4), grip->mapToGlobal(QPointF(29, 4)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(grip, &move);
      QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(29, 4));
      QCOMPARE(rig.view.BandPosition("tbHelp"), bandsMoved);
      rig.view.SetBandPosition("DatePanel", QPoint(300, 100));
      rig.view.close();
    }
    TSettingsStore store;
    QCOMPARE(store.ReadInteger("Forms", "vcLeft", -1), bounds.left());
    QCOMPARE(store.ReadInteger("Forms", "vcTop", -1), bounds.top());
    QCOMPARE(store.ReadInteger("Forms", "vcWidth", -1), bounds.width());
    QCOMPARE(store.ReadInteger("Forms", "vcHeight", -1), bounds.height());
    QCOMPARE(store.ReadString("Toolbars", "DatePanelLeft", ""), std::string("300"));
    QCOMPARE(store.ReadString("ToolBars", "tbHelpLeft", ""), std::to_string(bandsMoved.x()));

    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    QCOMPARE(rig.view.frameGeometry(), bounds);
    QCOMPARE(rig.view.BandPosition("tbHelp"), bandsMoved);
    QCOMPARE(rig.view.BandPosition("DatePanel"), QPoint(300, 100));
    // The bar grows to hold a band moved down.
    QVERIFY(rig.view.ControlBar1->height() >= 100 + rig.view.DatePanel->height());
  }

  void unreadableStoredBoundsGiveTheDefaults() {
    TTestEnv env;
    {
      TSettingsStore store;
      store.WriteString("Forms", "vcWidth", "wide");
      store.WriteString("Forms", "vcLeft", "12");
      store.WriteString("TOOLBARS", "chtPanelTop", "x");
    }
    TViewRig rig;
    const QPoint band = rig.view.BandPosition("ChtPanel");
    AddAnn(rig);
    rig.ShowChart(0);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The default width is the screen's: at the stored 12 it would run past the right edge.
    QCOMPARE(rig.view.frameGeometry(), QRect(0, 0, screen.width(), screen.height() - 30));
    QCOMPARE(rig.view.BandPosition("ChtPanel"), band);
  }

  // A hostile store must not build a chart image of a billion pixels a side.
  void hugeAndNegativeStoredBoundsGiveAUsableWindow() {
    TTestEnv env;
    {
      TSettingsStore store;
      TSettingsBatch batch(store);
      store.WriteString("Forms", "vcWidth", "1000000000");
      store.WriteString("Forms", "vcHeight", "-2147483648");
      store.WriteString("Forms", "vcLeft", "20000");
      store.WriteString("Forms", "vcTop", "-5");
      batch.Commit();
    }
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(rig.view.frameGeometry(), QRect(0, 0, screen.width(), screen.height() - 30));
    QVERIFY(rig.view.Renderer().Image().width() <= screen.width());
  }

  // Band places left by a wider monitor, and a window narrower than the bands' row: every band
  // stays on the bar and shows whole, on rows of its own where the row is too short (only a band
  // wider than the window is cut), and the place that is saved back is the one shown.
  void bandsStayOnTheBarWhateverTheirPlaceOrTheWindowsWidth() {
    TTestEnv env;
    {
      TSettingsStore store;
      TSettingsBatch batch(store);
      store.WriteInteger("ToolBars", "tbToolsLeft", 2500);
      store.WriteInteger("ToolBars", "tbHelpLeft", 3000);
      store.WriteInteger("ToolBars", "tbHelpTop", 9000);
      batch.Commit();
    }
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    const QList<QToolBar *> bands = {rig.view.ChtPanel, rig.view.DatePanel, rig.view.tbTools, rig.view.tbHelp};
    const auto onTheBar = [&] {
      const QRect bar = rig.view.ControlBar1->rect();
      for (QToolBar *band : bands)
        if (!bar.contains(band->geometry())) return false;
      return true;
    };
    QVERIFY(onTheBar());
    QVERIFY(rig.view.ControlBar1->height() < 200);
    for (int width : {520, 300}) {
      rig.view.resize(width, 500);
      QTRY_VERIFY(rig.view.ControlBar1->width() <= width);
      QVERIFY2(onTheBar(), qPrintable(QString::number(width)));
      for (QToolBar *band : bands)
        if (band->sizeHint().width() <= rig.view.ControlBar1->width())
          QVERIFY2(band->width() == band->sizeHint().width(), qPrintable(band->objectName()));
      QVERIFY(rig.view.tbHelp->widgetForAction(rig.view.Action("actExit"))->isVisible());
    }
    const int shown = rig.view.BandPosition("tbTools").x();
    rig.view.close();
    QCOMPARE(TSettingsStore().ReadInteger("ToolBars", "tbToolsLeft", -1), shown);
  }

  void controlsAndActionsCarryTheirNamesAndHints() {
    TTestEnv env;
    TViewRig rig;
    auto *view = rig.view.findChild<QComboBox *>("CBView");
    QVERIFY(view);
    QCOMPARE(view->count(), 3);
    QCOMPARE(view->itemText(0), QString("Uni-Wheel"));
    QCOMPARE(view->itemText(1), QString("Square Chart"));
    QCOMPARE(view->itemText(2), QString("Bi-Wheel"));
    QCOMPARE(view->toolTip(), QString("Select chart type"));
    for (const char *name : {"CBBaseChart", "CBOuterWheel"}) QVERIFY(rig.view.findChild<QComboBox *>(name));
    for (const char *name : {"bbDraw", "bbSwap", "bbNow", "bbCurrentTL"}) QVERIFY(rig.view.findChild<QToolButton *>(name));
    for (const char *name : {"ChtPanel", "DatePanel", "tbTools", "tbHelp"}) QVERIFY(rig.view.findChild<QToolBar *>(name));
    QVERIFY(rig.view.findChild<QStatusBar *>("SBChart"));
    QVERIFY(rig.view.findChild<QLabel *>("ChartImage"));
    // 31 + 31 + 12 chart points, 29 + 31 glyph labels.
    QCOMPARE(rig.view.findChildren<TPXChartPoint *>().size(), 74);
    QVERIFY(rig.view.GlyphLabel("PlutoGLy1") && rig.view.GlyphLabel("NNGly1") && rig.view.GlyphLabel("McGly2"));
    QCOMPARE(rig.view.ChartPoint("CPTaurus")->Hint(),
             QString("Taurus| Single click for sign info, double click for house info"));
    QCOMPARE(rig.view.ChartPoint("CPTaurus")->toolTip(), QString("Taurus"));
    QCOMPARE(rig.view.ChartPoint("CPSun")->Hint(), QString());

    struct TAct {
      const char *name, *caption, *hint;
    } acts[] = {{"actSaveAs", "Save &As...", "Save uni-wheel or inside chart of bi-wheel as..."},
                {"actEditHtml", "Print Pre&view...       ", "Print preview and html viewer"},
                {"actCreateHtmlReport", "Html &Report...", "Create html report for current chart and view in web browser"},
                {"actReports", " R&eports...    ", "View list of reports for lots, dignities, etc."},
                {"actEphemeris", "Ep&hemeris", "View graphic ephemeris"},
                {"actViewTimeLords", "&Time Lords...", "View time lords"},
                {"actTestimony", "&Testimony...", "View the testimony wizard"},
                {"actHelp", "&Help...", "View chart help"},
                {"actExit", "E&xit", "Close chart viewer"}};
    for (const TAct &a : acts) {
      QAction *action = rig.view.Action(a.name);
      QVERIFY2(action, a.name);
      QCOMPARE(action->text(), QString(a.caption));
      QCOMPARE(action->statusTip(), QString(a.hint));
    }
    QStringList tools;
    // The band's grip and controls are widgets; the actions follow.
    for (QAction *a : rig.view.tbTools->actions())
      if (!qobject_cast<QWidgetAction *>(a)) tools << (a->isSeparator() ? "-" : a->objectName());
    QCOMPARE(tools, QStringList({"actSaveAs", "actRectify", "actEditHtml", "actPrint", "-", "actCreateHtmlReport",
                                 "actCreatePdf", "-", "actReports", "actEphemeris", "actViewTimeLords",
                                 "actTestimony"}));
    QStringList help;
    for (QAction *a : rig.view.tbHelp->actions())
      if (!qobject_cast<QWidgetAction *>(a)) help << a->objectName();
    QCOMPARE(help, QStringList({"actHelp", "actExit"}));
    // The tools whose windows are not part of the program yet are shown and never enabled;
    // Save As waits for a main window to save through.
    for (const QString &name : rig.view.UnavailableActions()) QVERIFY2(!rig.view.Action(name)->isEnabled(), qPrintable(name));
    QVERIFY(!rig.view.Action("actSaveAs")->isEnabled());
    QVERIFY(rig.view.Action("actExit")->isEnabled());
  }

  void hintsSplitBetweenTooltipAndStatusBar() {
    struct TCase {
      const char *hint, *tip, *status;
    } cases[] = {{"Aries| Single click", "Aries", " Single click"},
                 {"Mars: 4Cn03'\rDomicile: Moon", "Mars: 4Cn03'\nDomicile: Moon", "Mars: 4Cn03'  Domicile: Moon"},
                 {"no bar", "no bar", "no bar"},
                 {"", "", ""}};
    for (const TCase &c : cases) {
      QCOMPARE(HintText::ToolTipText(c.hint), QString(c.tip));
      QCOMPARE(HintText::StatusText(c.hint), QString(c.status));
    }

    TTestEnv env;
    TViewRig rig;
    rig.view.show();
    QStatusTipEvent tip(rig.view.ChartPoint("CPAries")->statusTip());
    QCoreApplication::sendEvent(rig.view.ChartPoint("CPAries"), &tip);
    QCOMPARE(rig.view.SBChart->currentMessage(), QString("  Single click for sign info, double click for house info"));
    rig.view.close();
  }

  void aHintStaysUpWhileTheMouseRests() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    QCOMPARE(THintHidePause::Pause(), 10000000);
    TPXChartPoint *mars = rig.view.ChartPoint("CPMars");
    auto rest = [mars] {
      const QPoint at = mars->rect().center();
      QHelpEvent help(QEvent::ToolTip, at, mars->mapToGlobal(at));
      QCoreApplication::sendEvent(mars, &help);
    };
    // The pause is what keeps the tip: a short one takes it down, the window's keeps it.
    THintHidePause::Install(300);
    rest();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), mars->toolTip());
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);
    THintHidePause::Install(THintHidePause::DefaultPause);
    rest();
    QTRY_VERIFY(QToolTip::isVisible());
    QTest::qWait(1500);
    QVERIFY(QToolTip::isVisible());
    QToolTip::hideText();
  }

  // The lists show the view state that any window's operation left, with no change handler
  // running; a pick in a list changes the state and runs its handler.
  void theListsMirrorTheStateAndAPickChangesIt() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
    rig.ShowChart(0);
    ChartViewState &state = rig.view.ViewState();
    state.ShowPair(1, 0, false);
    QCOMPARE(rig.view.CBView->currentIndex(), int(cvBiWheel));
    QCOMPARE(rig.view.CBBaseChart->currentIndex(), 1);
    QCOMPARE(rig.view.CBOuterWheel->currentIndex(), 0);
    QVERIFY(rig.view.CBOuterWheel->isEnabled());
    QVERIFY(rig.view.Action("actSwap")->isEnabled());
    QVERIFY(rig.view.BiWheelShown() && state.BiWheelShown());
    QCOMPARE(rig.lines.Chosen(), 0);  // no handler chose the inner chart in the main list
    state.ShowTransits(0, 2451605.0);
    QCOMPARE(rig.view.CBBaseChart->currentIndex(), 0);
    QCOMPARE(rig.view.CBOuterWheel->currentIndex(), -1);
    QCOMPARE(rig.view.CBOuterWheel->placeholderText(), QString("Transit Chart"));
    QVERIFY(!rig.view.Action("actSwap")->isEnabled());

    QTest::keyClick(rig.view.CBView, Qt::Key_Home);
    QCOMPARE(state.View(), int(cvUniWheel));
    QVERIFY(!rig.view.BiWheelShown());  // the uni-wheel is drawn
    QVERIFY(!rig.view.CBOuterWheel->isEnabled());
    QTest::keyClick(rig.view.CBBaseChart, Qt::Key_Down);
    QCOMPARE(state.InnerChart(), 1);
    QCOMPARE(rig.lines.Chosen(), 1);
    QCOMPARE(rig.view.windowTitle(), QString("View Chart - Bob"));
    QCOMPARE(QString::fromStdString(rig.driver.InnerChartName()), QString("Bob"));
  }

  // A chart list is as wide as its chosen chart and no narrower than twenty letters: a long name
  // elsewhere in the list leaves it as it was, the long name chosen shows whole.
  void aChartListFitsItsChosenChart() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    QComboBox *base = rig.view.CBBaseChart;
    const auto fits = [base] {
      base->resize(base->sizeHint());
      QStyleOptionComboBox option;
      option.initFrom(base);
      const QRect room = base->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, base);
      return base->fontMetrics().horizontalAdvance(base->currentText()) <= room.width();
    };
    const int narrow = base->sizeHint().width();
    QVERIFY(narrow >= 20 * base->fontMetrics().horizontalAdvance(QLatin1Char('X')));
    rig.Add("Marguerite-Therese de Villeneuve-Lacoste et de Saint-Remy", "7/14/1990", "12:00:00 PM", -2.0, "43N47 20",
            "4E49 55");
    QCOMPARE(base->count(), 2);
    QCOMPARE(base->sizeHint().width(), narrow);
    QVERIFY(fits());
    base->setCurrentIndex(1);
    QVERIFY(base->sizeHint().width() > narrow);
    QVERIFY(fits());
  }

  // Where the bar is short of room for two long chosen names, the list of views keeps the width
  // of its longest item; the chart lists give way.
  void theViewListKeepsItsWidthBesideLongNames() {
    TTestEnv env;
    TViewRig rig;
    const std::string name = "Marguerite-Therese de Villeneuve-Lacoste et de Saint-Remy";
    rig.Add(name, "7/14/1990", "12:00:00 PM", -2.0, "43N47 20", "4E49 55");
    AddAnn(rig);
    rig.ShowChart(0);
    rig.view.CBView->setCurrentIndex(cvBiWheel);
    rig.view.CBViewChange();
    rig.view.CBOuterWheel->setCurrentIndex(0);
    for (int width : {1600, 1024, 800}) {
      rig.view.resize(width, 700);
      rig.view.FlushPendingResize();
      QApplication::processEvents();
      QComboBox *views = rig.view.CBView;
      QStyleOptionComboBox option;
      option.initFrom(views);
      const QRect room = views->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, views);
      for (int i = 0; i < views->count(); ++i)
        QVERIFY2(views->fontMetrics().horizontalAdvance(views->itemText(i)) <= room.width(),
                 qPrintable(QString("%1 at %2").arg(views->itemText(i)).arg(width)));
      QCOMPARE(views->width(), views->sizeHint().width());
      if (width == 800) {
        QVERIFY(rig.view.CBBaseChart->width() < rig.view.CBBaseChart->sizeHint().width());
      }
    }
  }

  void theBiWheelViewDrawsNothingUntilAPairIsChosen() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
    rig.ShowChart(0);
    const QImage uni = rig.view.ChartImage->pixmap().toImage();
    const double sun = rig.view.ChartPoint("CPSun")->Position();

    QComboBox *view = rig.view.CBView;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->currentIndex(), 2);
    QVERIFY(rig.view.CBOuterWheel->isEnabled());
    QVERIFY(!rig.view.Action("actBBDraw")->isEnabled());
    QVERIFY(!rig.view.Action("actSwap")->isEnabled());
    QCOMPARE(rig.view.ChartImage->pixmap().toImage(), uni);

    rig.view.CBOuterWheel->setFocus();
    QTest::keyClick(rig.view.CBOuterWheel, Qt::Key_Down);
    QCOMPARE(rig.view.CBOuterWheel->currentIndex(), 0);
    QVERIFY(rig.view.Action("actBBDraw")->isEnabled());
    QVERIFY(rig.view.Action("actSwap")->isEnabled());
    QCOMPARE(rig.view.ChartImage->pixmap().toImage(), uni);
    QCOMPARE(rig.view.ChartPoint("CPSun")->Position(), sun);

    // Swapping exchanges the two choices.
    rig.view.CBBaseChart->setCurrentIndex(1);
    rig.view.Action("actSwap")->trigger();
    QCOMPARE(rig.view.CBBaseChart->currentIndex(), 0);
    QCOMPARE(rig.view.CBOuterWheel->currentIndex(), 1);

    // Back to the uni-wheel: the outer choice is closed again and the chart drawn.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->currentIndex(), 0);
    QVERIFY(!rig.view.CBOuterWheel->isEnabled());
    QVERIFY(rig.view.Action("actBBDraw")->isEnabled());
  }

  // A sign text asked for before the run's layout of the shipped files is there when the editor
  // is told to open it: the layout is made first.
  void aTextAskedForBeforeTheLayoutIsThere() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    const QString shared = env.Root() + "/shared";
    QVERIFY(QDir().mkpath(shared + "/Data"));
    const QByteArray text = "Aries\r\n";
    for (const auto &[path, bytes] : {std::pair{QString("/Data/Aries.txt"), text},
                                      {QString("/shipped.sha256"),
                                       QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + "  Data/Aries.txt\n"}}) {
      QFile f(shared + path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    QFile::remove(env.WorkDir() + "/Data/Aries.txt");
    ArrangeShippedFiles(shared, env.WorkDir(), {});
    QStringList found;
    connect(&rig.view, &TFormViewChart::OpenTextInEditor, this, [&found](const QString &path) {
      QFile f(path);
      if (f.open(QIODevice::ReadOnly)) found << QString::fromLatin1(f.readAll());
    });
    rig.view.CPSignClick(1);
    QCOMPARE(found, QStringList{"Aries\r\n"});
  }

  // Tab goes round the zodiac over the chart's labels, each sign before the points in it; Enter
  // on one opens the text its click opens, Shift+Enter the double click's, the menu key the
  // point's menu.
  void theLabelsGoRoundTheZodiacByTabAndOpenTheirTextsByEnter() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    rig.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.view));
    QStringList opened;
    connect(&rig.view, &TFormViewChart::OpenTextInEditor, this, [&opened](const QString &path) { opened << path; });
    TPXChartPoint *aries = rig.view.ChartPoint("CPAries");
    QVERIFY(aries->focusPolicy() & Qt::TabFocus);
    // The chain from Aries: every shown label once, at a longitude no lower than the one before.
    QList<TPXChartPoint *> round;
    for (QWidget *w = aries; w && round.size() < 200; w = w->nextInFocusChain()) {
      auto *cp = qobject_cast<TPXChartPoint *>(w);
      if (!cp) break;
      if (cp->isVisible()) round << cp;
    }
    const auto longitude = [](const TPXChartPoint *cp) {
      const QString name = cp->objectName();
      for (int s = 1; s <= 12; ++s)
        if (name == QString("CP") + ViewSignNames[s - 1]) return (s - 1) * 30.0;
      return cp->Position();
    };
    int shown = 0;
    for (TPXChartPoint *cp : rig.view.findChildren<TPXChartPoint *>()) shown += cp->isVisible();
    QCOMPARE(round.size(), shown);
    for (qsizetype i = 1; i < round.size(); ++i)
      QVERIFY2(longitude(round[i - 1]) <= longitude(round[i]), qPrintable(round[i]->objectName()));
    // By the keys alone: Aries, its sign text and its house's; Tab to the next label.
    aries->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aries, Qt::Key_Return);
    QTest::keyClick(aries, Qt::Key_Return, Qt::ShiftModifier);
    const int house = rig.driver.PXBirthChart1().SignHouse(1);
    QCOMPARE(opened, QStringList({"Data/Aries.txt", QString("Data/House%1.txt").arg(house)}));
    QTest::keyClick(aries, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), round.value(1));
    // The Sun: its text in its sign, and in its house; the menu key opens its menu.
    opened.clear();
    TPXChartPoint *sun = rig.view.ChartPoint("CPSun");
    sun->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sun, Qt::Key_Return);
    QTest::keyClick(sun, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(opened, QStringList({QString("Data/SunS%1.txt").arg(sun->Sign()), QString("Data/SunH%1.txt").arg(sun->House())}));
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(), sun->mapToGlobal(QPoint()));
    QApplication::sendEvent(sun, &byKey);
    QTRY_VERIFY(rig.view.PopupInfo->isVisible());
    rig.view.PopupInfo->hide();
    opened.clear();
    rig.view.HouseInfo1->trigger();
    QCOMPARE(opened, QStringList{QString("Data/SunH%1.txt").arg(sun->House())});
  }

  // The TL button asks for the periods in force at noon, UT, of the date in the box, for the chart
  // shown; a date that does not read is said and asks for nothing.
  void theTimeLordButtonAsksForTheDateInTheBox() {
    TTestEnv env;
    TViewRig rig;
    QList<std::tuple<int, double, QString>> asked;
    connect(&rig.view, &TFormViewChart::TimeLordsInForceWanted, this,
            [&asked](int chart, double jd, const QString &date) { asked.append({chart, jd, date}); });
    QVERIFY(!rig.view.bbCurrentTL->isEnabled());
    AddAnn(rig);
    rig.ShowChart(0);
    QVERIFY(rig.view.bbCurrentTL->isEnabled());
    rig.view.EditDate->setText("4/20/2026");
    QTest::mouseClick(rig.view.bbCurrentTL, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(std::get<0>(asked[0]), 0);
    QCOMPARE(std::get<1>(asked[0]), 2461151.0);  // 20 April 2026, 12:00 UT
    QCOMPARE(std::get<2>(asked[0]), QString("4/20/2026"));
    QStringList messages;
    MessageHook::SetHook([&messages](const QString &text, QMessageBox::StandardButtons) {
      messages << text;
      return QMessageBox::Ok;
    });
    rig.view.EditDate->setText("2/30/2026");
    QTest::mouseClick(rig.view.bbCurrentTL, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(rig.view.EditDate->text(), rig.view.TodayText());
  }

  void theDateBoxTakesOnlyDateCharactersAndReadableDates() {
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    QLineEdit *edit = rig.view.EditDate;
    const QString today = rig.view.TodayText();
    QCOMPARE(edit->text(), today);
    QVERIFY(rig.view.bbCurrentTL->statusTip() == "Show time lords for " + today);

    rig.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.view));
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "1a/x2-.9");
    QCOMPARE(edit->text(), QString("1/2-.9"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QString("/2-.9"));

    QStringList messages;
    MessageHook::SetHook([&messages](const QString &text, QMessageBox::StandardButtons) {
      messages << text;
      return QMessageBox::Ok;
    });
    // Leaving the box for another control checks it.
    edit->setText("1//2000");
    rig.view.CBBaseChart->setFocus(Qt::TabFocusReason);
    QCOMPARE(messages, QStringList({TFormViewChart::DateMessage}));
    QCOMPARE(edit->text(), today);
    QTRY_VERIFY(edit->hasFocus());

    messages.clear();
    edit->setText("3/4/2010");
    rig.view.EditDateExit();
    QVERIFY(messages.isEmpty());
    QCOMPARE(edit->text(), QString("3/4/2010"));
    QCOMPARE(rig.view.bbCurrentTL->statusTip(), QString("Show time lords for 3/4/2010"));
  }

  void screenshot() {
    const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("HORION_SCREENSHOT_DIR not set");
    TTestEnv env;
    TViewRig rig;
    AddAnn(rig);
    rig.ShowChart(0);
    rig.view.resize(900, 760);
    rig.view.FlushPendingResize();
    QTRY_VERIFY(!rig.view.ChartImage->pixmap().isNull());
    QTest::qWait(50);
    QVERIFY(rig.view.grab().save(QString(dir) + "/chart-view.png"));
    TPXChartPoint *mars = rig.view.ChartPoint("CPMars");
    const QPoint at = mars->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, mars->mapToGlobal(at));
    QCoreApplication::sendEvent(mars, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == "qtooltip_label" && w->isVisible()) QVERIFY(w->grab().save(QString(dir) + "/chart-view-hint.png"));
    QToolTip::hideText();
    rig.view.CBView->setCurrentIndex(1);
    rig.view.CBViewChange();
    QVERIFY(rig.view.grab().save(QString(dir) + "/chart-view-square.png"));
  }
};

QTEST_MAIN(TestViewChart)
#include "tst_ViewChartF.moc"
