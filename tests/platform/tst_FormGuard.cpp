// The one guard of the windows' handlers: a failure's own text in the error box, the stop before
// the box and the after step either way, and nothing thrown out of a slot.
#include <QAction>
#include <QWidget>
#include <QtTest>
#include <stdexcept>

#include "support/MessageRecorder.h"
#include "platform/Convert.h"
#include "platform/forms/FormGuard.h"

// Runs handlers that throw and handlers that end under TFormGuard and RunGuarded, and records the
// outcome in lists and counters that the callbacks capture by reference. A message hook takes the
// place of the error box, so a test reads the text without waiting for a user.
class TestFormGuard : public QObject {
  Q_OBJECT
private slots:
  // Qt Test calls this after each test function and data row, failed ones included; a hook left
  // set would still refer to the ended test's local list.
  void cleanup() { MessageHook::SetHook({}); }

  void FailureShowsItsOwnText_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("conversion") << 0 << "'4,5' is not a valid floating point value";
    QTest::newRow("range") << 1 << "Date out of range.\rLine two";
  }
  void FailureShowsItsOwnText() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    QStringList steps;
    MessageHook::SetHook([&steps](const QString &text, QMessageBox::StandardButtons) {
      steps << "box: " + text;
      return QMessageBox::Ok;
    });
    QWidget window;
    const TFormGuard guard(&window, [&steps] { steps << "stop"; }, [&steps] { steps << "after"; });
    const bool done = guard([kind] {
      // Kind 0 leaves here, as the comma is no decimal point, so the throw below serves kind 1.
      if (kind == 0) (void)StrToFloat("4,5");
      throw std::out_of_range("Date out of range.\rLine two");
    });
    QVERIFY(!done);
    // One list takes all three steps, so this checks their order too, and that the \r reaches the
    // hook unchanged.
    QCOMPARE(steps, QStringList({"stop", "box: " + message, "after"}));
  }

  void HandlerThatEndsShowsNothing() {
    QStringList messages;
    RecordMessages(messages);
    QWidget window;
    int stops = 0, afters = 0, ran = 0;
    const TFormGuard guard(&window, [&stops] { ++stops; }, [&afters] { ++afters; });
    QVERIFY(guard([&ran] { ++ran; }));
    QCOMPARE(ran, 1);
    QCOMPARE(stops, 0);
    QCOMPARE(afters, 1);
    QVERIFY(messages.isEmpty());
    QVERIFY(RunGuarded(&window, [] {}));
  }

  void NothingLeavesASlot() {
    QStringList messages;
    RecordMessages(messages);
    QWidget window;
    const TFormGuard guard(&window);
    QAction action(&window);
    int after = 0;
    // Slots run inside trigger() in the order they were connected: an exception leaving this one
    // would keep the counter below at 0.
    QObject::connect(&action, &QAction::triggered, &window, [&guard] {
      guard([] { throw EConvertError("'x' is not a valid integer value"); });
    });
    QObject::connect(&action, &QAction::triggered, &window, [&after] { ++after; });
    action.trigger();
    QCOMPARE(messages, QStringList{"'x' is not a valid integer value"});
    QCOMPARE(after, 1);  // the next slot of the signal still ran
  }
};

QTEST_MAIN(TestFormGuard)
#include "tst_FormGuard.moc"
