// The atlas lookup inside the running program: filled at the main window's showing, opened by
// the chart entry and the default location, and delivering to the one that opened it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

#include "platform/Atlas.h"
#include "platform/AtlasLoader.h"
#include "shell/HorionApp.h"
#include "shell/forms/AcsAtlasF.h"
#include "shell/forms/ChartInputF.h"
#include "shell/forms/DefLocF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "support/RecordingTest.h"

namespace {
QLineEdit *Edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(name); }
void Click(QWidget *w, const char *button) { w->findChild<QToolButton *>(button)->click(); }
void FindUlm(TFormAcs *acs) {
  acs->SetQuery("Ulm, Germany");
  acs->actSetCityTimeZone();
}
}  // namespace

class TestAtlasWiring : public TRecordingTest {
  Q_OBJECT

private slots:
  void eachOpenerReceivesItsOwnOk() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormAcs *acs = app.FormAcs;
    QVERIFY(acs);
    // Filled by the main window's showing, unseen, once the atlas is read beside the start.
    QVERIFY(!acs->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(app.AtlasLoader->Ready(), 20000);
    QTRY_COMPARE(acs->findChild<QListWidget *>("lbCountry")->count(), app.Atlas()->GetCountryCount());

    TFormChartInput *entry = app.FormChartInput;
    TFormDefLoc *defLoc = app.FormDefLoc;
    app.FormZodiac->actNewChtExecute();
    Edit(entry, "EditDate")->setText("7/1/1990");
    Edit(entry, "EditTime")->setText("12:00");
    Click(entry, "SBAcsAtlas");
    QVERIFY(acs->isVisible());
    // centred on the main window, give or take the window frame
    QVERIFY((acs->frameGeometry().center() - app.FormZodiac->frameGeometry().center()).manhattanLength() <= 4);
    QCOMPARE(acs->findChild<QLabel *>("STDateTime")->text(), QString("7/1/1990,  12 h 0 m"));
    QVERIFY(!acs->DeliverToDefLoc());
    FindUlm(acs);
    acs->actTransferZoneLatLongData();
    QVERIFY(!acs->isVisible());
    QCOMPARE(Edit(entry, "EditPlace")->text(), QString("Ulm, Germany"));
    QCOMPARE(Edit(entry, "EditZone")->text(), QString("CEST -2.00"));
    QCOMPARE(Edit(entry, "EditLatitude")->text(), QString("48N23 54"));
    QCOMPARE(Edit(entry, "EditLongitude")->text(), QString("9E59 30"));
    QCOMPARE(entry->Model().TimeZone(), -2.0);
    QVERIFY(!entry->findChild<QLabel *>("STAscMc")->text().isEmpty());  // the preview ran

    // The default location's own opening: its OK fills the default location only.
    Edit(entry, "EditPlace")->setText("typed by hand");
    defLoc->show();
    Click(defLoc, "SBAcsAtlas");
    QVERIFY(acs->isVisible());
    QVERIFY(acs->DeliverToDefLoc());
    // the default location's displayed date goes with it (American order, as shown)
    QVERIFY2(acs->findChild<QLabel *>("STDateTime")->text().startsWith(Edit(defLoc, "EditDate")->text() + ",  "),
             qPrintable(acs->findChild<QLabel *>("STDateTime")->text()));
    FindUlm(acs);
    acs->actTransferZoneLatLongData();
    QCOMPARE(Edit(defLoc, "EditLatitude")->text(), QString("48N23 54"));
    QCOMPARE(Edit(defLoc, "EditLongitude")->text(), QString("9E59 30"));
    QCOMPARE(Edit(defLoc, "EditZone")->text(), acs->Result().ZoneInfo);
    QCOMPARE(defLoc->Model().TimeZone(), acs->ZoneHours());
    QCOMPARE(Edit(entry, "EditPlace")->text(), QString("typed by hand"));

    // Opened by the default location and closed without OK: the chart entry's next OK is its own.
    Click(defLoc, "SBAcsAtlas");
    acs->close();
    Edit(defLoc, "EditLatitude")->setText("1N0 0");
    Click(entry, "SBAcsAtlas");
    FindUlm(acs);
    acs->actTransferZoneLatLongData();
    QCOMPARE(Edit(entry, "EditPlace")->text(), QString("Ulm, Germany"));
    QCOMPARE(Edit(defLoc, "EditLatitude")->text(), QString("1N0 0"));
    QVERIFY(messages_.isEmpty());
  }

  void theAutomaticLookupFillsTheEntryOnLeavingThePlace() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormChartInput *entry = app.FormChartInput;
    app.FormZodiac->actNewChtExecute();
    entry->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(entry));
    Edit(entry, "EditDate")->setText("1/15/1950");
    Edit(entry, "EditTime")->setText("12:00");
    entry->findChild<QCheckBox *>("CBAutoLookup")->setChecked(true);
    QLineEdit *place = Edit(entry, "EditPlace");
    place->setFocus();
    place->setText("ulm, germany");
    Edit(entry, "EditLatitude")->setFocus(Qt::TabFocusReason);
    QCOMPARE(place->text(), QString("Ulm, Germany"));
    QCOMPARE(Edit(entry, "EditZone")->text(), QString("CET -1.00"));
    QCOMPARE(Edit(entry, "EditLatitude")->text(), QString("48N23 54"));
    QCOMPARE(entry->Model().TimeZone(), -1.0);
    QVERIFY(!app.FormAcs->isVisible());

    // A place that the atlas does not hold opens the atlas for a choice and copies nothing.
    place->setFocus();
    place->setText("Nowhereville, Germany");
    Edit(entry, "EditLatitude")->setFocus(Qt::TabFocusReason);
    QVERIFY(app.FormAcs->isVisible());
    QCOMPARE(Edit(entry, "EditZone")->text(), QString("CET -1.00"));
    QCOMPARE(place->text(), QString("Nowhereville, Germany"));
  }
};

QTEST_MAIN(TestAtlasWiring)
#include "tst_AtlasWiring.moc"
