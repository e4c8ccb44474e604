// The chart entry, the chart files and the default location inside the running program.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/PXBirthCharts.h"
#include "platform/SettingsStore.h"
#include "shell/ChartFiles.h"
#include "shell/HorionApp.h"
#include "shell/forms/ChartInputF.h"
#include "shell/forms/DefLocF.h"
#include "platform/forms/FilteredEdit.h"
#include "shell/forms/MSDecCoord.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "support/ListRows.h"

namespace {
// Rows read as the line number, a blank and the chart name, such as "3 C", so one comparison
// checks numbering, order and names together.
QStringList Lines(TFormZodiac *w) {
  return RowTexts(w->ChartList());
}
// Searches the whole child tree by object name. A name that matches nothing gives null, and the
// callers use the result without a check, so a renamed widget crashes the test instead of failing
// a comparison.
QLineEdit *Edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(name); }
}  // namespace

// Drives the forms of a real THorionApp through their widgets and handlers. Each test declares its
// TTestEnv before the app, so the app is destroyed first, while its environment still stands.
// Message texts gather in messages_, which the tests compare or expect to be empty.
class TestChartEntryWiring : public QObject {
  Q_OBJECT
  QStringList messages_;

private slots:
  // Qt Test runs this before each test function. The hook answers Yes where that button is offered
  // and Ok otherwise, so no test waits for a user.
  void init() {
    messages_.clear();
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons buttons) {
      messages_ << text;
      return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
  }
  // Runs after a failed test too. The hook captures this, so it is taken out before the test
  // object can go away.
  void cleanup() { MessageHook::SetHook({}); }

  // A new line takes the number after the last one, not the row count plus one: with B deleted,
  // rows 1 and 3 remain and the next chart becomes 4.
  void okNumbersTheLineAfterDeletions() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    // Answers the deletion's question with yes; it has to be in place before actDeleteExecute
    // runs.
    w->Confirm = [](const QString &) { return true; };
    app.ShowMainWindow();
    TFormChartInput *entry = app.FormChartInput;
    for (const char *name : {"A", "B", "C"}) {
      w->actNewChtExecute();
      QVERIFY(entry->isVisible());
      QCOMPARE(entry->windowTitle(), QString("Input New Birth Data:"));
      Edit(entry, "EditName")->setText(name);
      entry->findChild<QPushButton *>("BtnLoadCht")->click();
    }
    // Loading a chart moves the current row, so the selection is cleared first and the deletion
    // takes row 1, "2 B", alone.
    w->ChartList()->clearSelection();
    SetRowSelected(w->ChartList(), 1, true);
    w->actDeleteExecute();
    w->actNewChtExecute();
    Edit(entry, "EditName")->setText("Test");
    entry->actLoadChart();
    QCOMPARE(Lines(w), (QStringList{"1 A", "3 C", "4 Test"}));
    // Rows count from zero: the new chart numbered 4 sits in row 2 and has become the current one.
    QCOMPARE(CurrentRow(w->ChartList()), 2);
    QCOMPARE(w->PXCharts().BirthChartSet()->Count(), 3);

    // Edit adds a second chart; the edited one stays.
    SetCurrentRow(w->ChartList(), 0);
    w->actEditExecute();
    QCOMPARE(entry->windowTitle(), QString("Edit Birth Chart Info:"));
    QCOMPARE(Edit(entry, "EditName")->text(), QString("A"));
    Edit(entry, "EditName")->setText("A edited");
    entry->actLoadChart();
    QCOMPARE(Lines(w).last(), QString("5 A edited"));
    // The edit went into a new chart, so the first still carries its old name, and the entry has
    // gone back to its title for new charts.
    QCOMPARE(w->PXCharts().BirthChartSet()->Items(0)->ChartName(), std::string("A"));
    QCOMPARE(entry->windowTitle(), QString("Input New Birth Data:"));
    QVERIFY(messages_.isEmpty());
  }

  void retainedChartsComeBackAtTheNextStart() {
    TTestEnv env;
    // The file must be in the current directory before the main window first shows, since that
    // showing reads it.
    QFile::copy(QString(HORION_TEST_DATA_DIR) + "/charts/Charts.ret", "Charts.ret");
    THorionApp app;
    app.ShowMainWindow();
    QCOMPARE(Lines(app.FormZodiac), (QStringList{"1 Mars Return", "2 Second"}));
    QVERIFY(app.FormZodiac->PXCharts().BirthChartSet()->Items(0)->Saved());
    // A second restore would append the same two charts again and give 4 rows.
    app.FormZodiac->hide();
    app.ShowMainWindow();  // only the first showing restores them
    QCOMPARE(RowCount(app.FormZodiac->ChartList()), 2);
  }

  void defaultLocationDrivesTheClock() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormDefLoc *dl = app.FormDefLoc;
    app.FormZodiac->Action("actDefaultLocation")->trigger();
    QVERIFY(dl->isVisible());
    // The timer runs while the dialog is open; saving hides the dialog and stops it, as checked
    // further down.
    QVERIFY(dl->Timer()->isActive());
    QCOMPARE(Edit(dl, "EditLatitude")->text(), QString("0N0 0"));
    QCOMPARE(Edit(dl, "EditZone")->text(), QString("EST"));
    // Key filter of the latitude edit.
    Edit(dl, "EditLatitude")->clear();
    // Typed as key events because setText sends none and would pass by a key filter. "T" and "a"
    // are dropped, while the digits, "N" and the blank stay.
    QTest::keyClicks(Edit(dl, "EditLatitude"), "12TaN34 56");
    QCOMPARE(Edit(dl, "EditLatitude")->text(), QString("12N34 56"));
    Edit(dl, "EditLongitude")->setText("75W30 0");
    // The zone picker on the dialog takes local mean time from the longitude shown.
    dl->BtnZoneClick();
    // The picker must not be modal: BtnZoneClick returns with it still open, and the test goes on
    // to choose a row in it.
    QVERIFY(dl->ZonePicker() && !dl->ZonePicker()->isModal());
    dl->ZonePicker()->findChild<QListWidget *>("LBTimeZone")->setCurrentRow(55);
    dl->ZonePicker()->findChild<QPushButton *>("BtnOK")->click();
    // 75W30 is 75.5 degrees, and at 15 degrees an hour that makes 5.0333 hours, with west
    // positive.
    QCOMPARE(dl->Model().TimeZone(), 75.5 / 15);
    QCOMPARE(Edit(dl, "EditZone")->text(), QString("LMT"));
    dl->BtnSaveClick();
    QVERIFY(!dl->isVisible());
    QVERIFY(!dl->Timer()->isActive());
    TPXDateTime &clock = app.FormZodiac->DefLocDateTime();
    QCOMPARE(clock.Latitude(), std::string("12N34 56"));
    QCOMPARE(clock.Longitude(), std::string("75W30 0"));
    QCOMPARE(clock.TimeZone(), 75.5 / 15);
    // Called directly so that the panels are filled now, without waiting for a tick.
    app.FormZodiac->StatusBarTimer();
    QVERIFY(app.FormZodiac->PanelText(1).startsWith(" As: "));
    QVERIFY(app.FormZodiac->PanelText(2).startsWith(" Mc: "));

    // Saved and restored at the next start.
    messages_.clear();
    TSettingsStore store;
    QCOMPARE(store.ReadString("DefLocation", "fLatitude", ""), std::string("12N34 56"));
    // Stored as text with 15 significant digits, so the comparison is with a string and not with
    // 75.5 / 15.
    QCOMPARE(store.ReadString("DefLocation", "fTimeZone", ""), std::string("5.03333333333333"));
    dl->show();
    QCOMPARE(Edit(dl, "EditLatitude")->text(), QString("12N34 56"));
    QVERIFY(messages_.isEmpty());
  }

  void aStoredZoneThatIsNotANumberStopsTheRestore() {
    TTestEnv env;
    {
      // The inner scope ends this store before the app is built, so the app starts with the
      // settings already written.
      TSettingsStore store;
      store.WriteString("DefLocation", "fLatitude", "12N34 56");
      store.WriteString("DefLocation", "fTimeZone", "x");
      store.WriteString("DefLocation", "fZoneInfo", "never read");
    }
    THorionApp app;
    TFormDefLoc *dl = app.FormDefLoc;
    // Puts a recognisable zone in the dialog first. If it is still there after the showing, the
    // failed restore changed neither the hours nor the zone text.
    dl->ApplyPickedZone(3, "BZT2 +3:00");
    messages_.clear();
    dl->show();
    QCOMPARE(messages_, QStringList{"The setting \"fTimeZone\" of [DefLocation] in \"" + env.IniFile() +
                                    "\": 'x' is not a valid floating point value"});
    QCOMPARE(Edit(dl, "EditLatitude")->text(), QString("12N34 56"));  // read before the zone
    QCOMPARE(Edit(dl, "EditZone")->text(), QString("BZT2 +3:00"));
    QCOMPARE(dl->Model().TimeZone(), 3.0);
  }

  // A stored zone beyond any on Earth is told with its setting and text, and the default zone
  // stands in, in the dialog and on the clock: no moment outside every calendar.
  void aStoredZoneBeyondAnyOnEarthIsToldAndStoodInFor() {
    // One value plainly too large, one just past the lower limit, and one that is a valid double
    // but enormous. Each pass has its own environment and app, and clears messages_ itself because
    // init runs only once for the whole loop.
    for (const char *zone : {"25", "-24.0000001", "1e308"}) {
      TTestEnv env;
      {
        TSettingsStore store;
        store.WriteString("DefLocation", "fTimeZone", zone);
        store.WriteString("DefLocation", "fZoneInfo", "Far");
      }
      THorionApp app;
      messages_.clear();
      app.ShowMainWindow();
      QCOMPARE(messages_, QStringList{"The setting \"fTimeZone\" of [DefLocation] in \"" + env.IniFile() + "\": \"" +
                                      zone + "\" is out of range (hours from -24 to 24, west of Greenwich positive); "
                                             "5 (EST) stands in its place until the default location is saved."});
      QCOMPARE(app.FormDefLoc->Model().TimeZone(), 5.0);
      // The stored text "Far" is dropped together with its hours, so the zone name and the number
      // stay a pair.
      QCOMPARE(Edit(app.FormDefLoc, "EditZone")->text(), QString("EST"));
      QCOMPARE(app.FormZodiac->DefLocDateTime().TimeZone(), 5.0);
      app.FormZodiac->StatusBarTimer();
      QVERIFY2(app.FormZodiac->PanelText(1).startsWith(" As: "), qPrintable(app.FormZodiac->PanelText(0)));
    }
  }

  // A stored place that does not read is told with its setting and file, and each message once
  // a run however often the main window and the dialog show; the safe value stands in.
  void aStoredPlaceThatDoesNotReadIsToldOnceWithItsSetting() {
    TTestEnv env;
    {
      TSettingsStore store;
      store.WriteString("DefLocation", "fLatitude", "north");
      store.WriteString("DefLocation", "fLongitude", "2E21 8");
      store.WriteString("DefLocation", "fTimeZone", "x");
    }
    THorionApp app;
    messages_.clear();
    app.ShowMainWindow();
    TFormDefLoc *dl = app.FormDefLoc;
    // Two rounds of showing both windows again; a message told at each showing would make the list
    // longer than one entry.
    for (int i = 0; i < 2; ++i) {
      dl->show();
      dl->hide();
      app.FormZodiac->hide();
      app.FormZodiac->show();
    }
    const QString file = env.IniFile();
    // Both faults arrive as one message, joined by a line break. The bad latitude does not end the
    // reading: the longitude after it is still taken, as the last check shows.
    QCOMPARE(messages_, QStringList{"The setting \"fLatitude\" of [DefLocation] in \"" + file +
                                    "\": \"north\" is not a latitude (degrees to 90, N or S, minutes, a blank, "
                                    "seconds); 0N0 0 stands in its place until the default location is saved.\n"
                                    "The setting \"fTimeZone\" of [DefLocation] in \"" + file +
                                    "\": 'x' is not a valid floating point value"});
    QCOMPARE(Edit(dl, "EditLatitude")->text(), QString("0N0 0"));
    QCOMPARE(Edit(dl, "EditLongitude")->text(), QString("2E21 8"));
  }

  void decimalCoordinatesFillBothDialogs() {
    TTestEnv env;
    THorionApp app;
    // Queued before the click because SBStreetsClick blocks in the modal dialog; the dialog's own
    // event loop then runs this and closes it by converting.
    QTimer::singleShot(0, [] {
      auto *dialog = qobject_cast<TFormMSStreets *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QLineEdit *>("EditLat")->setText("-43.0932");
      dialog->findChild<QLineEdit *>("EditLong")->setText("12.5");
      dialog->BtnConvertClick();
    });
    app.FormChartInput->SBStreetsClick();
    // The minus sign gives S. 0.0932 degrees is 5.592 minutes, and 0.592 minutes is 35.52 seconds,
    // cut to 35 and not rounded to 36.
    QCOMPARE(Edit(app.FormChartInput, "EditLatitude")->text(), QString("43S5 35"));
    QCOMPARE(Edit(app.FormChartInput, "EditLongitude")->text(), QString("12E30 0"));
    // The conversion was opened from the chart entry, yet the default location receives the same
    // coordinates.
    QCOMPARE(Edit(app.FormDefLoc, "EditLatitude")->text(), QString("43S5 35"));
    QCOMPARE(Edit(app.FormDefLoc, "EditLongitude")->text(), QString("12E30 0"));
  }

  // Runs only when the variable names a folder. That folder must exist already, since saving a
  // picture does not create it and a failed save fails the test.
  void screenshots() {
    const QString out = qEnvironmentVariable("HORION_SCREENSHOT_DIR");
    if (out.isEmpty()) QSKIP("HORION_SCREENSHOT_DIR not set");
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormDefLoc->show();
    QVERIFY(app.FormDefLoc->grab().save(out + "/default-location.png"));
    app.FormDefLoc->BtnZoneClick();
    app.FormDefLoc->ZonePicker()->findChild<QListWidget *>("LBTimeZone")->setCurrentRow(32);
    QVERIFY(app.FormDefLoc->ZonePicker()->grab().save(out + "/zone-picker.png"));
    app.FormDefLoc->ZonePicker()->close();
  }
};

// Supplies main, which creates the application object and runs the private slots. The .moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestChartEntryWiring)
#include "tst_ChartEntryWiring.moc"
