// The bi-wheel in the running program: the main window's "&Bi-Wheel ...", the setup dialog's
// choice of two charts, the chart view's bi-wheel with its caption blocks, and what the view's
// own controls, a resize and the designer's redraw do with it afterwards.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/SwissEph.h"
#include "display/forms/BiWheelSetupF.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/PXChartPoint.h"
#include "display/forms/ViewChartF.h"
#include "core/ChartSession.h"
#include "shell/HorionApp.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/ZodiacF.h"
#include "support/DrawingChecks.h"
#include "support/InkChecks.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/ListRows.h"

namespace {

struct TChart {
  const char *name, *place, *date, *time;
  double zone;
  const char *zoneInfo, *lat, *lon;
};
// Line 2 is Ann, line 5 Bob; the others fill the list.
const TChart kAnn{"Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00", "48N51 24", "2E21 8"};
const TChart kBob{"Bob", "London, England", "3/1/2000", "12:00:00 PM", 0.0, "GMT", "51N30 0", "0W7 0"};
const TChart kCy{"Cy", "Rome, Italy", "1/1/1990", "6:00:00 AM", -1.0, "CET -1:00", "41N54 0", "12E29 0"};
// Swiss Ephemeris (swetest -b15.6.1985 -ut12:30 -p0, -b1.3.2000 -ut12:00 -p0).
constexpr double kAnnSun = 84.3406121, kBobSun = 341.2097391;
constexpr double kTransitJD = 2451605.0;  // 1 March 2000, noon UT

// The main window, the setup and the chart view of one run, with the charts' computations and
// the view's texts counted.
struct TBiWheelRig {
  TTestEnv env;
  THorionApp app;
  // The designer's settings that the view and the driver read, changed by the tests.
  const ChartDesignSettings &design;
  TSettingsEdit<ChartDesignSettings> EditDesign() { return app.Session->DesignModel().Editing(); }
  TFormZodiac *main;
  TFormViewChart *view;
  TFormBiWheelSetup *setup;
  int computed = 0;  // rings published
  std::vector<TTextRecord> texts;

  TBiWheelRig()
      : design(app.Session->Design()), main(app.FormZodiac), view(app.FormViewChart), setup(app.FormBiWheelSetup) {
    app.ShowMainWindow();
    app.FormChartDesign->EnsureBuilt();  // its Apply button, as its first showing makes it
    QObject::connect(app.FormSwissEph, &TFormSwissEph::Published, [this] { ++computed; });
    view->Renderer().SetTextLog(&texts);
  }
  void Add(const TChart &c) {
    main->PXCharts().BirthChartSet()->AddChart(c.name, c.place, c.date, c.time, c.zone, c.zoneInfo, c.lat, c.lon,
                                               false, "American");
    main->AddChartLine(c.name);
  }
  void AddFive() {
    for (const TChart *c : {&kCy, &kAnn, &kCy, &kCy, &kBob}) Add(*c);
  }
  // Opens the setup from the main window; inside runs while it is up, and Cancel closes it
  // if inside left it open.
  void InSetup(const std::function<void()> &inside) {
    QTimer::singleShot(0, setup, [this, inside] {
      inside();
      if (setup->isVisible()) setup->bbCancel->click();
    });
    QAction *bi = main->Action("actViewBiWheel");
    QVERIFY(bi->isEnabled());
    bi->trigger();
  }
  void View(int inner, int outer) {
    InSetup([this, inner, outer] {
      setup->CBInner->setCurrentIndex(inner);
      setup->CBOuter->setCurrentIndex(outer);
      setup->bbViewBiW->click();
    });
    // The view draws once its size has settled.
    view->FlushPendingResize();
  }
  // A window whose chart leaves every caption line room to stand whole beside the wheel.
  void MakeRoomForTheCaptions() {
    view->resize(1400, 1100);
    view->FlushPendingResize();
  }
  double Position(const char *point) const { return view->ChartPoint(point)->Position(); }
  // The texts written at a place, in order.
  QStringList TextsAt(int x, int y) const {
    QStringList out;
    for (const TTextRecord &r : texts)
      if (r.x == x && r.y == y) out << r.text;
    return out;
  }
  // What the last drawing wrote into one caption block, its rows read in order.
  QString BlockText(bool outer) const {
    const QImage *box = outer ? &view->Renderer().PBOuter() : &view->Renderer().PBInner();
    QString all;
    for (const TTextRecord &r : texts)
      if (r.surface == box) all = r.y <= 2 ? r.text : all + r.text;
    return all;
  }
  // The two blocks' lines at one height as the last drawing wrote them, inner then outer.
  QStringList Caption(int y) const {
    const QStringList all = TextsAt(2, y);
    return all.mid(std::max<qsizetype>(0, all.size() - 2));
  }
  bool ImageIsBlank() const {
    const QImage img = view->ChartImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  }
  static bool BoxIsBlank(const QImage &box) {
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x)
        if (box.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  }
};

bool Near(double a, double b) { return qAbs(a - b) < 1.0 / 3600; }

}  // namespace

class TestBiWheelSetup : public QObject {
  Q_OBJECT
  QStringList messages_;

private slots:
  void init() {
    messages_.clear();
    RecordMessages(messages_);
  }
  void cleanup() {
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
    MessageHook::SetHook({});
  }

  void anEmptyListOffersNoViewAndCancelChangesNothing() {
    TBiWheelRig rig;
    QCOMPARE(rig.setup->windowTitle(), QString("Bi-Wheel Setup:"));
    QVERIFY(rig.setup->isModal());
    rig.setup->show();
    QCOMPARE(rig.setup->CBInner->count(), 0);
    QVERIFY(!rig.setup->bbViewBiW->isEnabled());
    rig.setup->reject();

    rig.Add(kAnn);
    rig.Add(kBob);
    rig.InSetup([&rig] {
      QCOMPARE(rig.setup->CBInner->count(), 2);
      QCOMPARE(rig.setup->CBOuter->itemText(1), RowText(rig.main->ChartList(), 1));
      QCOMPARE(rig.setup->CBInner->currentIndex(), -1);
      QVERIFY(!rig.setup->bbViewBiW->isEnabled());
      rig.setup->CBInner->setCurrentIndex(0);
      QVERIFY(!rig.setup->bbViewBiW->isEnabled());
      rig.setup->CBOuter->setCurrentIndex(1);
      QVERIFY(rig.setup->bbViewBiW->isEnabled());
      QCOMPARE(rig.setup->bbViewBiW->text(), QString("&View"));
      // The dialog stands over the middle of the main window.
      const QPoint mid = rig.main->frameGeometry().center();
      QVERIFY(qAbs(rig.setup->geometry().center().x() - mid.x()) < 3);
    });
    QVERIFY(!rig.setup->isVisible());
    QVERIFY(rig.main->isVisible());
    QVERIFY(!rig.view->isVisible());
    QCOMPARE(rig.computed, 0);
    QCOMPARE(rig.setup->InnerChartIndex(), -1);
    QCOMPARE(rig.view->CBView->currentIndex(), 0);
    QVERIFY(!rig.view->PairFromBiWheelSetup());
  }

  void viewShowsThePairInPlaceOfTheMainWindow() {
    TBiWheelRig rig;
    rig.AddFive();
    rig.View(1, 4);
    QVERIFY(!rig.setup->isVisible());
    QVERIFY(!rig.main->isVisible());
    QVERIFY(rig.view->isVisible());
    QCOMPARE(rig.setup->InnerChartIndex(), 1);
    QCOMPARE(rig.setup->OuterChartIndex(), 4);
    QCOMPARE(rig.view->CBView->currentText(), QString("Bi-Wheel"));
    QCOMPARE(rig.view->CBBaseChart->currentIndex(), 1);
    QCOMPARE(rig.view->CBOuterWheel->currentIndex(), 4);
    QVERIFY(rig.view->PairFromBiWheelSetup());
    QCOMPARE(rig.view->windowTitle(), QString("View Chart - Bi-Wheel"));
    QVERIFY(rig.view->BiWheelShown());
    // One computation of the pair: the inner ring and the outer ring, once each.
    QCOMPARE(rig.computed, 2);
    QVERIFY(Near(rig.Position("CPSun"), kAnnSun));
    QVERIFY(Near(rig.Position("CPSun2"), kBobSun));
    QVERIFY(rig.view->ChartPoint("CPSun2")->isVisible());
    QVERIFY(rig.view->GlyphLabel("SunGly2")->isVisible());
    // No uni-wheel was drawn on the way: its caption would name Ann in the middle of the chart.
    for (const TTextRecord &r : rig.texts)
      if (r.text == "Ann") QCOMPARE(QPoint(r.x, r.y), QPoint(2, 16));
    // The captions name the pair.
    rig.MakeRoomForTheCaptions();
    QCOMPARE(rig.Caption(2), QStringList({"Inside Wheel:", "Outside Wheel:"}));
    QCOMPARE(rig.Caption(16), QStringList({"Ann", "Bob"}));
    QCOMPARE(rig.Caption(30), QStringList({"6/15/1985  2:30:00 PM  CEST -2:00", "3/1/2000  12:00:00 PM  GMT"}));
    QCOMPARE(rig.Caption(44), QStringList({"Paris, France", "London, England"}));
    QCOMPARE(rig.Caption(58), QStringList({"48N51 24,  2E21 8", "51N30 0,  0W7 0"}));
    QVERIFY(rig.view->PBInner->isVisible() && rig.view->PBOuter->isVisible());

    // A further sizing draws the same rings again and computes nothing.
    rig.view->resize(820, 640);
    rig.view->FlushPendingResize();
    QCOMPARE(rig.computed, 2);
    QCOMPARE(rig.view->CBOuterWheel->currentIndex(), 4);
    QVERIFY(rig.view->BiWheelShown());

    // The caption boxes are transparent: the wheel shows through where they hold no text.
    const QImage panel = rig.view->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage chart = rig.view->ChartImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage box = rig.view->Renderer().PBInner();
    QVERIFY(box.width() >= 177 && box.height() >= 76);
    QCOMPARE(rig.view->PBInner->size(), DrawnSize(box));
    int through = 0;
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x)
        if (box.pixel(x, y) == qRgb(255, 255, 255) && chart.pixel(x + 2, y + 3) == qRgb(0, 0, 0)) {
          QCOMPARE(panel.pixel(x + 4, y + 5), qRgb(0, 0, 0));
          ++through;
        }
    QVERIFY(through > 20);

    // The designer's redraw with the bound ring switched off draws the plain wheel at the
    // image's size, though no sizing has reached that wheel yet.
    rig.EditDesign()->BiWhStyle = false;
    rig.app.FormChartDesign->BtnApply->click();
    QCOMPARE(rig.view->ActiveBiWheel(), &rig.view->Renderer().PXBiWheel1());
    QCOMPARE(rig.view->ActiveBiWheel()->CanvasWidth(), rig.view->ChartImage->pixmap().width());
    QCOMPARE(rig.computed, 2);

    if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty()) {
      for (bool bounds : {true, false}) {
        rig.EditDesign()->BiWhStyle = bounds;
        rig.app.FormChartDesign->BtnApply->click();
        QVERIFY(rig.view->grab().save(QString(dir) + (bounds ? "/bi-wheel-view-bounds.png" : "/bi-wheel-view.png")));
      }
    }

    // Swap: 5 inside, 2 outside, computed from the combos now.
    rig.texts.clear();
    rig.view->Action("actSwap")->trigger();
    QCOMPARE(rig.view->CBBaseChart->currentIndex(), 4);
    QCOMPARE(rig.view->CBOuterWheel->currentIndex(), 1);
    QVERIFY(!rig.view->PairFromBiWheelSetup());
    QCOMPARE(rig.computed, 4);
    QVERIFY(Near(rig.Position("CPSun"), kBobSun));
    QVERIFY(Near(rig.Position("CPSun2"), kAnnSun));
    QVERIFY(rig.BlockText(false).startsWith("Inside Wheel:Bob"));
    QVERIFY(rig.BlockText(true).remove(' ').startsWith("OutsideWheel:Ann"));
  }

  void theSetupsPairComesBackIntoTheCombos() {
    TBiWheelRig rig;
    rig.AddFive();
    rig.View(1, 4);
    rig.view->FlushPendingResize();
    // The user picks another outer chart: the pair is put back, nothing is computed.
    QComboBox *outer = rig.view->CBOuterWheel;
    outer->setFocus();
    QTest::keyClick(outer, Qt::Key_Up);
    QCOMPARE(outer->currentIndex(), 4);
    QCOMPARE(rig.view->CBBaseChart->currentIndex(), 1);
    QCOMPARE(rig.computed, 2);
    // Another inner chart chosen by the user: computed and drawn against the outer ring, the
    // captions naming what the rings show.
    QComboBox *base = rig.view->CBBaseChart;
    base->setFocus();
    QTest::keyClick(base, Qt::Key_Down);
    QCOMPARE(base->currentIndex(), 2);
    QCOMPARE(rig.computed, 3);
    QVERIFY(!rig.view->PairFromBiWheelSetup());
    QCOMPARE(rig.Caption(16), QStringList({"Cy", "Bob"}));
    QVERIFY(Near(rig.Position("CPSun2"), kBobSun));
    // Draw clears the flag and draws the pair then chosen.
    rig.view->CBBaseChart->setCurrentIndex(0);
    rig.view->CBOuterWheel->setCurrentIndex(1);
    rig.texts.clear();
    rig.view->bbDraw->click();
    QVERIFY(!rig.view->PairFromBiWheelSetup());
    QCOMPARE(rig.Caption(16), QStringList({"Cy", "Ann"}));
  }

  void oneChartOnBothWheelsAndReopeningClearsTheChoice() {
    TBiWheelRig rig;
    rig.Add(kAnn);
    rig.Add(kBob);
    rig.View(0, 0);
    QVERIFY(rig.view->isVisible());
    QCOMPARE(rig.Position("CPSun2"), rig.Position("CPSun"));
    QCOMPARE(rig.Caption(16), QStringList({"Ann", "Ann"}));
    rig.view->close();
    QVERIFY(rig.main->isVisible());
    rig.Add(kCy);
    rig.InSetup([&rig] {
      QCOMPARE(rig.setup->CBInner->count(), 3);
      QCOMPARE(rig.setup->CBOuter->count(), 3);
      QCOMPARE(rig.setup->CBInner->currentIndex(), -1);
      QCOMPARE(rig.setup->CBOuter->currentIndex(), -1);
      QVERIFY(!rig.setup->bbViewBiW->isEnabled());
    });
    // Cancel kept the last View's pair.
    QCOMPARE(rig.setup->InnerChartIndex(), 0);
    QCOMPARE(rig.setup->OuterChartIndex(), 0);
  }

  void aResizeDrawsTheShownRingsAgainAndTheUniWheelClearsTheBoxes() {
    TBiWheelRig rig;
    rig.Add(kAnn);
    rig.Add(kBob);
    rig.View(0, 1);
    rig.view->FlushPendingResize();
    const int computed = rig.computed;
    rig.view->resize(700, 560);
    rig.view->FlushPendingResize();
    QCOMPARE(rig.computed, computed);
    QVERIFY(!rig.ImageIsBlank());
    QVERIFY(rig.view->BiWheelShown());
    QVERIFY(rig.view->ChartImage->geometry().contains(rig.view->ChartPoint("CPSun2")->geometry()));
    QVERIFY(rig.view->PBInner->isVisible());

    // The uni-wheel: both boxes blank and out of sight, the outer ring hidden.
    QComboBox *view = rig.view->CBView;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->currentIndex(), 0);
    QVERIFY(!rig.view->BiWheelShown());
    QVERIFY(TBiWheelRig::BoxIsBlank(rig.view->Renderer().PBInner()));
    QVERIFY(TBiWheelRig::BoxIsBlank(rig.view->Renderer().PBOuter()));
    QVERIFY(!rig.view->PBInner->isVisible() && !rig.view->PBOuter->isVisible());
    QVERIFY(!rig.view->ChartPoint("CPSun2")->isVisible());
    QVERIFY(rig.view->ChartPoint("CPSun")->isVisible());

    // Back in the bi-wheel view with no bi-wheel drawn, a resize leaves a blank chart and no
    // labels of the uni-wheel standing over it.
    QTest::keyClick(view, Qt::Key_End);
    rig.view->resize(720, 580);
    rig.view->FlushPendingResize();
    QVERIFY(rig.ImageIsBlank());
    for (const char *name : {"CPSun", "CPAsc", "CPAries", "CPSun2"}) QVERIFY2(!rig.view->ChartPoint(name)->isVisible(), name);
    QVERIFY(!rig.view->GlyphLabel("SunGly1")->isVisible());
  }

  void aNameShowsAsTyped() {
    TBiWheelRig rig;
    TChart odd = kAnn;
    odd.name = "<b>x</b>";
    const std::string wide(80, 'W');
    odd.place = wide.c_str();
    rig.Add(odd);
    rig.Add(kBob);
    rig.View(0, 1);
    rig.MakeRoomForTheCaptions();
    QCOMPARE(rig.Caption(16), QStringList({"<b>x</b>", "Bob"}));
    // A place wider than the box is cut at its right edge, told by an ellipsis; nothing wraps
    // below the five lines, and the box keeps its size.
    const QImage box = rig.view->Renderer().PBInner();
    QCOMPARE(DrawnSize(box), QSize(177, 76));
    QCOMPARE(rig.view->PBInner->size(), QSize(177, 76));
    const QStringList places = rig.Caption(44);
    QVERIFY2(places[0].endsWith(QChar(0x2026)) && QString(80, 'W').startsWith(places[0].chopped(1)), qPrintable(places[0]));
    QCOMPARE(rig.Caption(58)[0], QString("48N51 24,  2E21 8"));
    auto inkInRows = [&box](int x, int top, int bottom) {
      for (int y = top; y < bottom; ++y)
        if (box.pixel(x, y) != qRgb(255, 255, 255)) return true;
      return false;
    };
    QVERIFY(inkInRows(160, 44, 58));
    for (int x = 0; x < box.width(); ++x) QVERIFY(!inkInRows(x, 73, 76));
    // The whole place is told in the box's tip and to a screen reader.
    QCOMPARE(rig.view->PBInner->toolTip(), QString::fromStdString(wide));
    QCOMPARE(rig.view->PBInner->accessibleDescription(), QString::fromStdString(wide));
    QVERIFY(rig.view->PBOuter->toolTip().isEmpty());
  }

  // Five lines at a pitch of 14 pixels in every view size, cut only at the box's edge: the long
  // name and place of the inner chart; the heading, the date, time and zone and the coordinates
  // stand whole, as the outer chart's lines do.
  void theCaptionBlocksKeepTheirFiveLines() {
    TBiWheelRig rig;
    const TChart longTexts{"Theodora Konstantinidou-Papadopoulou", "Thessaloniki, Central Macedonia, Greece",
                           "12/25/1987", "11:45:30 PM", -2.0, "CEST -2:00", "40N38 24", "122E56 48"};
    rig.Add(longTexts);
    rig.Add(kBob);
    rig.View(0, 1);
    auto cut = [](const QString &written, const QString &whole) {
      return written.endsWith(QChar(0x2026)) && written.size() > 1 && whole.startsWith(written.chopped(1));
    };
    for (QSize size : {QSize(800, 600), QSize(1024, 740), QSize(1600, 960)}) {
      rig.texts.clear();
      rig.view->resize(size);
      rig.view->FlushPendingResize();
      rig.view->DrawChart();
      Keep(rig.view->Panel1->grab().toImage(), QString("bi-view-captions-%1x%2.png").arg(size.width()).arg(size.height()));
      for (bool outer : {false, true}) {
        const QImage *box = outer ? &rig.view->Renderer().PBOuter() : &rig.view->Renderer().PBInner();
        QCOMPARE(DrawnSize(*box), QSize(177, 76));
        // The last drawing's five lines.
        std::vector<TTextRecord> written;
        for (const TTextRecord &r : rig.texts)
          if (r.surface == box) written.push_back(r);
        QVERIFY(written.size() >= 5);
        written.erase(written.begin(), written.end() - 5);
        QStringList rows;
        for (const TTextRecord &r : written) {
          QCOMPARE(r.x, 2);
          QCOMPARE(r.y, 2 + 14 * int(rows.size()));
          QVERIFY(QFontMetrics(r.font).horizontalAdvance(r.text) <= 175);
          rows << r.text;
        }
        if (outer) {
          QCOMPARE(rows, QStringList({"Outside Wheel:", "Bob", "3/1/2000  12:00:00 PM  GMT", "London, England",
                                      "51N30 0,  0W7 0"}));
          continue;
        }
        QCOMPARE(rows[0], QString("Inside Wheel:"));
        QVERIFY2(cut(rows[1], longTexts.name), qPrintable(rows[1]));
        QCOMPARE(rows[2], QString("12/25/1987  11:45:30 PM  CEST -2:00"));
        QVERIFY2(cut(rows[3], longTexts.place), qPrintable(rows[3]));
        QCOMPARE(rows[4], QString("40N38 24,  122E56 48"));
      }
      QCOMPARE(rig.view->PBInner->toolTip(), QString(longTexts.name) + "\n" + longTexts.place);
    }
  }

  void theTransitCaptionAndTheDesignersRedrawKeepTheTransits() {
    TBiWheelRig rig;
    rig.Add(kAnn);
    rig.Add(kBob);
    TFormViewChart *v = rig.view;
    // A transit display of Ann's chart, as its sources run it.
    v->SetTransitMomentText("3/1/2000  12:00 pm UT");
    rig.app.Session->ViewState().ShowTransits(0, kTransitJD);
    rig.texts.clear();
    v->DrawChart();
    rig.MakeRoomForTheCaptions();
    QCOMPARE(rig.Caption(16), QStringList({"Ann", "Transit Chart"}));
    QCOMPARE(rig.Caption(30), QStringList({"6/15/1985  2:30:00 PM  CEST -2:00", "3/1/2000  12:00 pm UT"}));
    QCOMPARE(rig.Caption(44), QStringList({"Paris, France", "Paris, France"}));
    QCOMPARE(rig.Caption(58), QStringList({"48N51 24,  2E21 8", "48N51 24,  2E21 8"}));
    QVERIFY(Near(rig.Position("CPSun2"), kBobSun));  // the same moment as Bob's chart

    // The combos name another pair; the designer's redraw draws the transits again.
    v->CBBaseChart->setCurrentIndex(1);
    v->CBOuterWheel->setCurrentIndex(1);
    const int computed = rig.computed;
    rig.EditDesign()->Visible2[vpMoon] = false;
    rig.texts.clear();
    rig.app.FormChartDesign->BtnApply->click();
    QCOMPARE(rig.computed, computed);
    QCOMPARE(rig.Caption(16), QStringList({"Ann", "Transit Chart"}));
    QVERIFY(!v->ChartPoint("CPMoon2")->isVisible());
    QVERIFY(Near(rig.Position("CPSun"), kAnnSun));
    // The user's Draw takes the combos' pair.
    v->bbDraw->click();
    QCOMPARE(rig.computed, computed + 2);
    QVERIFY(Near(rig.Position("CPSun"), kBobSun));
  }
};

QTEST_MAIN(TestBiWheelSetup)
#include "tst_BiWheelSetup.moc"
