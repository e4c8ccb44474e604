// The graphic ephemeris and the transit stepper through the running program: a chart entered in
// the main window and shown in the chart view, the graph opened from the view's Ephemeris action.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/PXBirthCharts.h"
#include "core/SwissEph.h"
#include "display/forms/EphOptionsF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/HeliacalF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/SettingsStore.h"
#include "shell/HorionApp.h"
#include "shell/forms/MessageHook.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"

namespace {

// The program with Ann's chart (Paris, 15 June 1985, 14:30 summer time) in the chart view.
struct TRig {
  TTestEnv env;
  THorionApp app;
  TFormViewChart *view = nullptr;

  TRig() {
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    main->PXCharts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                               "CEST -2:00", "48N51 24", "2E21 8", true, "American");
    main->AddChartLine("Ann");
    main->ChartList()->setCurrentRow(0);
    main->ChartList()->item(0)->setSelected(true);
    main->activateWindow();
    QTest::qWaitForWindowActive(main);
    main->UpdateActions();
    main->Action("actChartStats")->trigger();
    view = app.FormViewChart;
    view->FlushPendingResize();
  }
  TFormEphemeris *Open() {
    view->Action("actEphemeris")->trigger();
    return app.FormEphemeris;
  }
  // Date, span and interval, then Draw to the end.
  void Draw(TFormEphemeris *eph, const QString &date, int span, int spanKind, int interval) {
    eph->EditDate->setText(date);
    eph->SETimeSpan->setValue(span);
    eph->CBTimeSpan->setCurrentIndex(spanKind);
    eph->CBInterval->setCurrentIndex(interval);
    eph->Action("actDraw")->trigger();
    eph->FinishDrawing();
  }
};

void SaveShot(const QImage &image, const char *name) {
  if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty())
    QVERIFY(image.save(QString(dir) + "/" + name));
}

}  // namespace

class TestGraphicEphemeris : public QObject {
  Q_OBJECT
  QStringList messages_;

private slots:
  void init() {
    messages_.clear();
    RecordMessages(messages_);
  }
  void cleanup() { MessageHook::SetHook({}); }

  void aYearsGraphAndTheHeliacalPreset() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    QVERIFY(eph && eph->isVisible());
    rig.Draw(eph, "1/1/2005", 1, 0, 1);
    QVERIFY(eph->GraphDrawn());
    QCOMPARE(eph->windowTitle(), QString("Graphic Ephemeris - Ann"));
    SaveShot(eph->GraphImage(), "graphic-ephemeris-year.png");
    eph->Action("actClear")->trigger();
    eph->Action("actHeliacal")->trigger();
    eph->FinishDrawing();
    SaveShot(eph->GraphImage(), "graphic-ephemeris-heliacal.png");
    QVERIFY(eph->PXHints.HintSet().Count() > 0);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
  }
};

QTEST_MAIN(TestGraphicEphemeris)
#include "tst_GraphicEphemeris.moc"
