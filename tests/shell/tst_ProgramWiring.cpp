// The program as it starts: every window made once, in the system's order, owned where it
// belongs, reading the one session's model; and the driver's notes reaching the user.
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ChartSession.h"
#include "core/SwissEph.h"
#include "core/forms/SENotesF.h"
#include "display/forms/ChartDesignF.h"
#include "platform/SettingsStore.h"
#include "reports/forms/HtmlOptionsF.h"
#include "shell/HorionApp.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "timelords/forms/TLSettingsF.h"

class TestProgramWiring : public QObject {
  Q_OBJECT
private slots:
  void everyWindowIsMadeInOrderAndAttached() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    QStringList made;
    for (const QPointer<QWidget> &w : app.StartWindows()) made << (w ? w->objectName() : QString("(gone)"));
    const QStringList expected = {
        "FormZodiac",     "FormViewChart",   "FormChartInput", "FormAbout",        "FormChrema",
        "FormDefLoc",     "FormExportEdit",  "FormOptions",    "FormSplash",       "FormSwissEph",
        "FormTLSettings", "FormBiWheelSetup", "FormChartDesign", "FormTips",       "FormAcs",
        "FormTLTransits", "FormTimeLords",   "FormLevel3",     "FormMetaCanvas",   "FormHtmlOptions",
        "FormEphOptions", "FormHeliacal"};
    QCOMPARE(made, expected);

    // The dialogs belong to the main window; the windows of their own to nobody.
    const QStringList owned = {"FormChartInput", "FormAbout",      "FormChrema",       "FormDefLoc",
                               "FormOptions",    "FormSwissEph",   "FormTLSettings",   "FormBiWheelSetup",
                               "FormTips",       "FormAcs",        "FormHtmlOptions",  "FormEphOptions",
                               "FormHeliacal"};
    for (const QPointer<QWidget> &w : app.StartWindows()) {
      const bool mainOwns = w->parentWidget() == app.FormZodiac;
      QVERIFY2(mainOwns == owned.contains(w->objectName()), qPrintable(w->objectName()));
    }

    // Each settings window edits the session's model, which the driver and the main window read.
    ChartSession &session = *app.Session;
    QCOMPARE(&app.FormZodiac->PXCharts(), &session.Charts());
    QCOMPARE(&app.FormOptions->Options(), &session.Options());
    QCOMPARE(&app.FormChartDesign->Settings(), &session.Design());
    QCOMPARE(&app.FormTLSettings->Settings(), &session.TimeLords());
    QCOMPARE(&app.FormHtmlOptions->Settings(), &session.Html());
    QCOMPARE(app.FormSwissEph, &session.Driver());
  }

  void aMissingEphemerisFileShowsTheLibrarysNote() {
    TTestEnv env;
    QTemporaryDir emptyEphemeris;
    {
      TSettingsStore store;
      store.WriteString(ProgramOptions::Section, ProgramOptions::EphPathName, emptyEphemeris.path().toStdString());
      store.WriteBool(ProgramOptions::Section, ProgramOptions::HideSENotifyName, false);
    }
    THorionApp app;
    app.ShowMainWindow();
    QVERIFY(!app.Session->Options().HideSENotify);
    TFormSENotes *notes = app.FormSENotes;
    QVERIFY(notes);
    QVERIFY(!notes->isVisible());
    app.Session->Charts().BirthChartSet()->AddChart("Paris", "Paris", "7/14/1990", "12:00:00", -2.0, "CEST",
                                                     "48N52 0", "2E20 0", false, "American");
    app.FormSwissEph->CalculateChart(0, false);
    QTRY_VERIFY(notes->isVisible());
    QVERIFY(!notes->isModal());
    const QString text = notes->findChild<QPlainTextEdit *>("SENotes")->toPlainText();
    // The library's own words: the file it looked for in the empty folder, and its fallback.
    QVERIFY2(text.contains("not found") && text.contains(emptyEphemeris.path()), qPrintable(text));
  }
};

QTEST_MAIN(TestProgramWiring)
#include "tst_ProgramWiring.moc"
