// The program as it starts: every window made once, in the system's order, owned where it
// belongs, reading the one session's model; the driver's notes reaching the user; and the
// windows meeting through the session, never through each other's controls.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <utility>

#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "display/forms/PXChartPoint.h"
#include "core/SwissEph.h"
#include "core/forms/SENotesF.h"
#include "display/forms/BiWheelSetupF.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/SettingsStore.h"
#include "reports/forms/HtmlOptionsF.h"
#include "shell/HorionApp.h"
#include "shell/forms/ChartInputF.h"
#include "shell/forms/DefLocF.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/MSDecCoord.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/ListRows.h"
#include "support/TestEnv.h"
#include "timelords/forms/TLSettingsF.h"
#include "timelords/forms/TimeLordsF.h"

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

    // Each settings window edits a draft of the session's model and commits it there, where the
    // driver and the main window read it.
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

  // The date order saved in the options reaches every date model: the driver's, the main
  // window's clock and the transit stepper's.
  void aSavedDateOrderReachesEveryDateModel() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TPXDateTime *models[] = {&app.FormZodiac->DefLocDateTime(), &app.FormTLTransits->PXDateTimeTr(),
                             &app.FormSwissEph->PXDateTime1(), &app.FormSwissEph->PXDateTime2()};
    for (TPXDateTime *m : models) QCOMPARE(m->DateStyle(), dsAmerican);  // the options' default
    TFormOptions *options = app.FormOptions;
    options->show();
    QRadioButton *scientific = nullptr;
    for (QRadioButton *b : options->findChild<QWidget *>("RGDateStyle")->findChildren<QRadioButton *>())
      if (b->text().remove('&') == "Scientific") scientific = b;
    QVERIFY(scientific);
    scientific->click();
    options->findChild<QPushButton *>("BtnSave")->click();
    for (TPXDateTime *m : models) QCOMPARE(m->DateStyle(), dsScientific);
  }

  // Decimal coordinates given in the chart entry or in the default location reach both.
  void decimalCoordinatesReachBothDialogs() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormChartInput *entry = app.FormChartInput;
    TFormDefLoc *defLoc = app.FormDefLoc;
    struct TCase {
      std::function<void()> open;
      const char *lat, *lon, *latText, *lonText;
    } cases[] = {{[entry] { entry->SBStreetsClick(); }, "-43.0932", "12.5", "43S5 35", "12E30 0"},
                 {[defLoc] { defLoc->SBConvertDefLocClick(); }, "51.4779", "-0.0015", "51N28 40", "0W0 5"}};
    for (const TCase &c : cases) {
      QTimer::singleShot(0, [&c] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<TFormMSStreets *>(modal);
        if (!dialog) {
          if (modal) modal->close();  // nothing is written, and the comparisons say so
          return;
        }
        dialog->findChild<QLineEdit *>("EditLat")->setText(c.lat);
        dialog->findChild<QLineEdit *>("EditLong")->setText(c.lon);
        dialog->BtnConvertClick();
      });
      c.open();
      for (QDialog *d : {static_cast<QDialog *>(entry), static_cast<QDialog *>(defLoc)}) {
        QCOMPARE(d->findChild<QLineEdit *>("EditLatitude")->text(), QString(c.latText));
        QCOMPARE(d->findChild<QLineEdit *>("EditLongitude")->text(), QString(c.lonText));
      }
    }
  }

  // A window gone before the others takes its connections with it: what the others still ask of
  // it is dropped, never carried to the freed window, and the program ends cleanly.
  // Options saved while the chart view stands open: once the view is active again it shows the
  // chart as the options now compute it, not as the former ones did; options that compute the
  // same chart compute nothing.
  void theChartViewFollowsOptionsChangedUnderIt() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.Session->Charts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                                     "CEST -2:00", "48N51 24", "2E21 8", true, "American");
    app.FormZodiac->AddChartLine("Ann");
    app.FormZodiac->ViewSelectedChart();
    TFormViewChart *view = app.FormViewChart;
    const auto activate = [](QWidget *w) {
      w->show();
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w));
    };
    activate(view);
    const double tropical = view->ChartPoint("CPSun")->Position();
    QVERIFY(std::abs(tropical - 84.3) < 0.5);  // 24 Gemini

    TFormOptions *options = app.FormOptions;
    activate(options);
    auto *zodiac = options->findChild<QComboBox *>("CBZodiac");
    zodiac->setCurrentIndex(1);  // the first sidereal zodiac
    options->findChild<QPushButton *>("BtnSave")->click();
    QVERIFY(!options->isVisible());
    activate(view);
    const double sidereal = view->ChartPoint("CPSun")->Position();
    QVERIFY2(std::abs(tropical - sidereal) > 20 && std::abs(tropical - sidereal) < 30, qPrintable(QString::number(sidereal)));

    // A change that computes the same chart draws nothing again.
    const qint64 drawn = view->ChartImage->pixmap().cacheKey();
    activate(options);
    options->findChild<QWidget *>("CBHideSENotify")->setProperty("checked", false);
    options->findChild<QPushButton *>("BtnSave")->click();
    activate(view);
    QCOMPARE(view->ChartImage->pixmap().cacheKey(), drawn);
  }

  // The chart view's TL button lists the chart's time lords in force on the date in its box in
  // the Export Editor.
  void theTimeLordButtonListsThePeriodsInForce() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.Session->Charts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                                     "CEST -2:00", "48N51 24", "2E21 8", true, "American");
    app.FormZodiac->AddChartLine("Ann");
    app.FormZodiac->ViewSelectedChart();
    TFormViewChart *view = app.FormViewChart;
    QVERIFY(view->bbCurrentTL->isEnabled());
    // The editor open behind the view comes forward with the listing.
    TFormExportEdit *editor = app.FormExportEdit;
    editor->show();
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    view->EditDate->setText("4/20/2026");
    QTest::mouseClick(view->bbCurrentTL, Qt::LeftButton);
    QTRY_VERIFY(editor->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), editor);
    const QString text = editor->RichEdit->toPlainText();
    QVERIFY2(text.startsWith("Time lords in force on 4/20/2026 for Ann\nDates are UT format\n\nDecennials\n"),
             qPrintable(text));
    for (const char *system : {"Annual Profections (Ascendant)", "Circumambulations (Sun)", "Lunar Monomoiria"})
      QVERIFY2(text.contains(QString("\n") + system + "\n"), system);
  }

  void aWindowGoneEarlyTakesItsConnectionsWithIt() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    delete std::exchange(app.FormExportEdit, nullptr);
    delete std::exchange(app.FormTimeLords, nullptr);
    TFormViewChart *view = app.FormViewChart;
    emit view->OpenTextInEditor("Data/Aries.txt");
    view->Action("actViewTimeLords")->trigger();
    emit view->CloseChartTools();
    // A stepper's step for the time-lord views reaches no one.
    TFormTLTransits *stepper = app.FormTLTransits;
    stepper->SetFromEphemeris(false);
    stepper->UpDown1Click(true);
    QVERIFY(stepper->JDFromStepper());
    // The graph made now knows no time-lord view: closing it closes the stepper.
    TFormEphemeris *eph = app.OpenEphemeris();
    stepper->show();
    eph->close();
    QVERIFY(!stepper->isVisible());
  }
};

QTEST_MAIN(TestProgramWiring)
#include "tst_ProgramWiring.moc"
