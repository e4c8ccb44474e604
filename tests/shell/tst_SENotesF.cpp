// The notes window of the ephemeris driver: a chart whose Chiron the library cannot compute.
#include <QPlainTextEdit>
#include <QtTest>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "core/forms/SENotesF.h"

// Builds the driver on its own charts, options and chart design, with no application around them,
// and attaches the notes window to it. A calculation that must leave Chiron out then sends its
// note through that attachment into the memo. The option decides whether the window comes up; the
// note is kept either way.
class TestSENotes : public QObject {
  Q_OBJECT
private slots:
  void NotesFillTheMemoAndShowUnlessHidden() {
    TPXBirthCharts charts;
    charts.BirthChartSet()->AddChart("Ptolemy", "Alexandria", "20.3.150", "12:00:00", -2.0, "LMT", "31N12 0",
                                     "29E55 0", false, "European");
    ProgramOptions options;
    ChartDesignSettings design;
    design.Visible[vpChiron] = true;
    TFormSwissEph driver(&charts, &options, &design);
    TFormSENotes window;
    window.Attach(driver);
    QCOMPARE(window.windowTitle(), QString("Swiss Ephemeris Notifications"));
    QCOMPARE(window.size(), QSize(436, 392));
    auto *memo = window.findChild<QPlainTextEdit *>("SENotes");
    QVERIFY(memo);

    // The driver was given the address of these options, so the flag set here counts at the next
    // calculation without another call.
    options.HideSENotify = true;
    driver.CalculateChart(0, true);
    QVERIFY(!window.isVisible());
    QCOMPARE(memo->document()->blockCount(), 1);
    QVERIFY(memo->toPlainText().startsWith("Chiron is left out of the chart: "));

    options.HideSENotify = false;
    driver.CalculateChart(0, true);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());
    // The hidden run's note was block 1 and this run adds block 2, so notes are appended, not
    // replaced.
    QCOMPARE(memo->document()->blockCount(), 2);
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(memo->document()->blockCount(), 2);
  }
};

QTEST_MAIN(TestSENotes)
#include "tst_SENotesF.moc"
