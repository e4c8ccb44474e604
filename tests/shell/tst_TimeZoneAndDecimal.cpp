// The time-zone picker and the decimal-coordinates dialog.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "shell/forms/MSDecCoord.h"
#include "shell/forms/TimeZoneF.h"
#include "support/RecordingTest.h"

namespace {
// What the opener of a picker hears of it.
struct TTarget {
  // None of the picker rows gives -99 or "unchanged", so a test can tell silence from an answer,
  // even from UT, which hands over 0.0 hours.
  double hours = -99;
  QString text = "unchanged";
  int closed = 0;
  void Listen(TFormTimeZone *picker) {
    // The lambdas hold this target's address, and the connections last as long as the picker, so
    // the tests declare the target before the picker.
    QObject::connect(picker, &TFormTimeZone::ZonePicked, [this](double h, const QString &t) { hours = h, text = t; });
    QObject::connect(picker, &QDialog::finished, [this] { ++closed; });
  }
};
}  // namespace

class TestTimeZoneAndDecimal : public TRecordingTest {
  Q_OBJECT

private slots:
  void pickerRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("secondsLongitude");
    // Hours count west as positive, so EST is 5.0 and NZST is -13.0. The text carries the same
    // sign, but some rows print the minutes after a point and others after a colon.
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("EST") << 32 << 0 << 5.0 << "EST +5:00";
    QTest::newRow("EDT") << 33 << 0 << 4.0 << "EDT +4:00";
    QTest::newRow("UT") << 26 << 0 << 0.0 << "UT 0:00";
    QTest::newRow("NZST keeps its point") << 0 << 0 << -13.0 << "NZST -13.00";
    QTest::newRow("NZT") << 1 << 0 << -12.0 << "NZT -12.00";
    QTest::newRow("AEST") << 6 << 0 << -10.0 << "AEST -10.00";
    // Half an hour shows as minutes, not as a decimal: -12.5 becomes "-12:30".
    QTest::newRow("NZS half hour") << 2 << 0 << -12.5 << "NZS -12:30";
    QTest::newRow("HST") << 50 << 0 << 10.5 << "HST +10:30";
    QTest::newRow("IDLW last zone") << 54 << 0 << 12.0 << "IDLW +12:00";
    // 75 degrees 30 minutes west, and 2 degrees 21 minutes east.
    QTest::newRow("LMT west") << 55 << (75 * 3600 + 30 * 60) << 75.5 / 15 << "LMT";
    // Fifteen degrees make one hour, and east is negative. Here 2 * 3600 + 21 * 60 is 8460 seconds
    // of arc, or 2.35 degrees, and -2.35 / 15 comes to about -0.157 hours. The text stays a bare
    // "LMT".
    QTest::newRow("LMT east") << 55 << -(2 * 3600 + 21 * 60) << -2.35 / 15 << "LMT";
  }
  void pickerRows() {
    QFETCH(int, row);
    QFETCH(int, secondsLongitude);
    QFETCH(double, hours);
    QFETCH(QString, text);
    TTarget target;
    // The picker must come from new, because it deletes itself on closing. The QPointer turns null
    // at that moment, which lets the last check see it.
    QPointer<TFormTimeZone> picker = new TFormTimeZone;
    picker->SetSecondsLongitude(secondsLongitude);
    target.Listen(picker);
    picker->show();
    auto *list = picker->findChild<QListWidget *>("LBTimeZone");
    auto *ok = picker->findChild<QPushButton *>("BtnOK");
    // Rows 0 to 54 are the named zones, and row 55 is LMT, whose hours come from the longitude set
    // above.
    QCOMPARE(list->count(), 56);
    QVERIFY(!ok->isEnabled());  // nothing chosen yet
    list->setCurrentRow(row);
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    // QCOMPARE allows doubles a small relative difference, enough for 75.5 / 15. Against an
    // expected 0.0, as for UT, that allowance shrinks to nothing and the picker must hand over
    // exactly zero.
    QCOMPARE(target.hours, hours);
    QCOMPARE(target.text, text);
    QCOMPARE(target.closed, 1);
    // The deletion may wait for the event loop, so this keeps processing events until the pointer
    // is null or the time runs out.
    QTRY_VERIFY(picker.isNull());  // destroyed on close
  }

  void pickerCancelHandsNothing() {
    TTarget target;
    QPointer<TFormTimeZone> picker = new TFormTimeZone;
    target.Listen(picker);
    picker->show();
    // A row is chosen first, so there is an answer to withhold: Cancel must still finish the
    // dialog once, yet leave the target as it was.
    picker->findChild<QListWidget *>("LBTimeZone")->setCurrentRow(32);
    QTest::mouseClick(picker->findChild<QPushButton *>("BtnCancel"), Qt::LeftButton);
    QCOMPARE(target.text, QString("unchanged"));
    QCOMPARE(target.hours, -99.0);
    QCOMPARE(target.closed, 1);
    QTRY_VERIFY(picker.isNull());
  }

  // The list taking the focus when the picker comes up chooses no row: OK stays disabled
  // until the user picks one, and pressing it then hands nothing.
  void pickerFocusChoosesNoRow() {
    TTarget target;
    QPointer<TFormTimeZone> picker = new TFormTimeZone;
    target.Listen(picker);
    picker->show();
    // A widget gets the keyboard focus only in an active window, so without this wait setFocus
    // below might prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(picker));
    auto *list = picker->findChild<QListWidget *>("LBTimeZone");
    list->setFocus();
    QApplication::processEvents();
    auto *ok = picker->findChild<QPushButton *>("BtnOK");
    QVERIFY(!ok->isEnabled());
    QVERIFY(list->selectedItems().isEmpty());
    // Qt ignores click() on a disabled button, so the picker neither answers nor closes. It
    // therefore has not deleted itself, and the test does so at the end.
    ok->click();
    QCOMPARE(target.text, QString("unchanged"));
    QVERIFY(!picker.isNull());
    delete picker;
  }

  void pickerListTexts() {
    TFormTimeZone picker;
    auto *list = picker.findChild<QListWidget *>("LBTimeZone");
    // The list shows the hours without the plus sign that the picked text carries: "5:00" here,
    // "EST +5:00" when handed over.
    QCOMPARE(list->item(32)->text(), QString("EST      Eastern Standard Time                        5:00"));
    QCOMPARE(list->item(55)->text(), QString("LMT        No Time Zone"));
    QCOMPARE(picker.windowTitle(), QString("FormTimeZone"));
    // The three columns stand one under the other in a proportional face.
    picker.show();
    // The picture is for looking at: no check here judges the columns, and without the variable no
    // file is written.
    const QString out = qEnvironmentVariable("HORION_SCREENSHOT_DIR");
    if (!out.isEmpty()) QVERIFY(picker.grab().save(out + "/zone-picker.png"));
  }

  void decimalConversion_data() {
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("latText");
    QTest::addColumn<QString>("lonText");
    // The fraction is split by sixties and the rest is cut, not rounded: 0.0932 * 60 is 5.592, so
    // 5 minutes, and 0.592 * 60 is 35.52, so 35 seconds.
    QTest::newRow("south") << "-43.0932" << "12.5" << "43S5 35" << "12E30 0";
    QTest::newRow("zero") << "0" << "0" << "0N0 0" << "0E0 0";
    // The letter must come from the sign of the whole value, since degrees and minutes are both
    // zero here: 0.0015 * 3600 is 5.4 seconds, cut to 5, and still west.
    QTest::newRow("west cuts") << "51.4779" << "-0.0015" << "51N28 40" << "0W0 5";
    // The limits themselves are accepted; the refusals below begin just past them.
    QTest::newRow("bounds") << "90" << "-180" << "90N0 0" << "180W0 0";
  }
  void decimalConversion() {
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, latText);
    QFETCH(QString, lonText);
    QLineEdit entryLat, entryLon, defLat, defLon;
    TFormMSStreets dialog;
    // One conversion fills both pairs of fields. The edits are declared before the dialog, so they
    // outlive it.
    dialog.AddTarget(&entryLat, &entryLon);
    dialog.AddTarget(&defLat, &defLon);
    QCOMPARE(dialog.findChild<QLineEdit *>("EditLat")->text(), QString("00.0000"));
    QCOMPARE(dialog.findChild<QLineEdit *>("EditLong")->text(), QString("000.0000"));
    dialog.findChild<QLineEdit *>("EditLat")->setText(lat);
    dialog.findChild<QLineEdit *>("EditLong")->setText(lon);
    // The handler is called directly, so the dialog need not be shown; its result code tells that
    // it accepted.
    dialog.BtnConvertClick();
    QVERIFY(messages_.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(entryLat.text(), latText);
    QCOMPARE(entryLon.text(), lonText);
    QCOMPARE(defLat.text(), latText);
    QCOMPARE(defLon.text(), lonText);
  }

  void decimalRefusals_data() {
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("message");
    QTest::newRow("comma") << "43,1" << "0" << "'43,1' is not a valid floating point value";
    // The latitude is valid here, so the message can only be about the longitude.
    QTest::newRow("empty") << "1" << "" << "'' is not a valid floating point value";
    QTest::newRow("past the pole") << "-90.5" << "0" << "Latitude must lie between -90 and 90 degrees";
    QTest::newRow("past the date line") << "0" << "181" << "Longitude must lie between -180 and 180 degrees";
  }
  void decimalRefusals() {
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, message);
    // The fields start with recognisable texts, so a refused conversion that wrote to them, even
    // in part, would show below.
    QLineEdit entryLat("1N2 3"), entryLon("4W5 6");
    TFormMSStreets dialog;
    dialog.AddTarget(&entryLat, &entryLon);
    // open() returns at once where exec() would block. The dialog has to be on screen for the
    // visibility check after the refusal to mean anything.
    dialog.open();
    dialog.findChild<QLineEdit *>("EditLat")->setText(lat);
    dialog.findChild<QLineEdit *>("EditLong")->setText(lon);
    dialog.BtnConvertClick();
    // The whole list is compared, so a second message for the same refusal would fail too.
    QCOMPARE(messages_, QStringList{message});
    QVERIFY(dialog.isVisible());  // stays open
    QCOMPARE(entryLat.text(), QString("1N2 3"));
    QCOMPARE(entryLon.text(), QString("4W5 6"));
  }
};

QTEST_MAIN(TestTimeZoneAndDecimal)
#include "tst_TimeZoneAndDecimal.moc"
