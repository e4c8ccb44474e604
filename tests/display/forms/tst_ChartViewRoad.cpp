// The whole road of one chart in the running program: New Chart in the main window, the birth
// data typed into the chart entry, OK, the line selected, Uni-Wheel; the chart view shows the
// wheel of that chart and the main window hides; closing the view brings the main window back.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "core/PXBirthCharts.h"
#include "display/forms/BiWheelSetupF.h"
#include "display/forms/PXChartPoint.h"
#include "display/forms/ViewChartF.h"
#include "shell/HorionApp.h"
#include "shell/forms/ChartInputF.h"
#include "shell/forms/ZodiacF.h"
#include "support/ConfirmAnswers.h"
#include "support/TestEnv.h"
#include "support/RecordingTest.h"
#include "support/ListRows.h"

namespace {
QLineEdit *Edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(name); }

QStringList Texts(const QComboBox *combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

bool Activate(QWidget *w) {
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}
}  // namespace

class TestChartViewRoad : public TRecordingTest {
  Q_OBJECT

private slots:
  void fromTheMainWindowToTheChartAndBack() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    TFormViewChart *view = app.FormViewChart;
    QVERIFY(view && !view->isVisible());
    QVERIFY(Activate(main));

    // New Chart, the birth data, OK.
    main->Action("actNewCht")->trigger();
    TFormChartInput *entry = app.FormChartInput;
    QVERIFY(entry->isVisible());
    auto type = [entry](const char *name, const QString &text) {
      QLineEdit *edit = Edit(entry, name);
      QVERIFY2(edit, name);
      edit->clear();
      QTest::keyClicks(edit, text);
    };
    type("EditName", "Ann");
    type("EditDate", "6/15/1985");
    type("EditTime", "14:30:00");
    type("EditPlace", "Paris, France");
    type("EditLatitude", "48N51 24");
    type("EditLongitude", "2E21 8");
    entry->ApplyPickedZone(-2.0, "CEST -2:00");  // what the zone picker hands back
    entry->findChild<QPushButton *>("BtnLoadCht")->click();
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
    QCOMPARE(RowCount(main->ChartList()), 1);
    QCOMPARE(RowText(main->ChartList(), 0), QString("1 Ann"));

    // Select it and choose the uni-wheel.
    QListView *list = main->ChartList();
    list->clearSelection();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowRect(list, 0).center());
    QVERIFY(RowSelected(list, 0));
    QVERIFY(Activate(main));
    QAction *uni = main->Action("actChartStats");
    QVERIFY(uni->isEnabled());
    uni->trigger();

    QVERIFY(view->isVisible());
    QVERIFY(!main->isVisible());
    view->FlushPendingResize();
    QCOMPARE(view->windowTitle(), QString("View Chart - Ann"));
    QCOMPARE(view->CBView->currentText(), QString("Uni-Wheel"));
    QCOMPARE(view->CBBaseChart->currentText(), QString("1 Ann"));
    QVERIFY(!view->OpenedFromList());
    // swetest -b15.6.1985 -ut12:30 -p01 -fPl; Ascendant from -house2.35,48.8567,P.
    struct TCase {
      const char *name;
      double longitude;
    } cases[] = {{"CPSun", 84.3406121}, {"CPMoon", 50.8831594}, {"CPAsc", 182.6102377}, {"CPMc", 93.2883742}};
    for (const TCase &c : cases) {
      TPXChartPoint *cp = view->ChartPoint(c.name);
      QVERIFY2(cp && cp->isVisible(), c.name);
      // The place is given to the arc second: the angles agree to a few of them.
      QVERIFY2(qAbs(cp->Position() - c.longitude) < 10.0 / 3600, qPrintable(QString("%1 %2").arg(c.name).arg(cp->Position(), 0, 'f', 7)));
    }
    QVERIFY(view->ChartPoint("CPSun")->Hint().startsWith("Sun: "));
    QVERIFY(view->ChartImage->geometry().contains(view->ChartPoint("CPSun")->geometry()));
    QVERIFY(!view->ChartImage->pixmap().isNull());
    QVERIFY(view->Action("actSaveAs")->isEnabled());

    if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty())
      QVERIFY(view->grab().save(QString(dir) + "/chart-view-road.png"));

    // Closing the view brings the main window back; the view's window stays made for the next
    // chart, where a window torn down at close would be made again at every opening.
    QWindow *window = view->windowHandle();
    QVERIFY(window && window->handle());
    view->close();
    QVERIFY(!view->isVisible());
    QVERIFY(main->isVisible());
    QCOMPARE(view->windowHandle(), window);
    QVERIFY(window->handle());
    QVERIFY(messages_.isEmpty());
  }

  void theListsDoubleClickOpensTheUniWheelWhateverTheView() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    TFormViewChart *view = app.FormViewChart;
    main->PXCharts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00",
                                               "48N51 24", "2E21 8", false, "American");
    main->AddChartLine("Ann");
    view->CBView->setCurrentIndex(1);
    QVERIFY(Activate(main));
    QListView *list = main->ChartList();
    const QPoint at = RowRect(list, 0).center();
    // The item view takes a double click as the second press of a click.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(view->isVisible());
    QCOMPARE(view->CBView->currentIndex(), 0);
    QVERIFY(!view->OpenedFromList());
    QCOMPARE(view->windowTitle(), QString("View Chart - Ann"));
    view->close();
    QVERIFY(main->isVisible());
  }

  // The chart view and the bi-wheel setup list the lines that the main window shows, and the
  // chart chosen in one window is the one chosen in the other.
  void theMainListAndTheChartViewChooseOneChart() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    TFormViewChart *view = app.FormViewChart;
    for (const char *name : {"Ann", "Bob", "Cy"}) {
      main->PXCharts().BirthChartSet()->AddChart(name, "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                                 "CEST -2:00", "48N51 24", "2E21 8", false, "American");
      main->AddChartLine(name);
    }
    QListView *list = main->ChartList();
    const TConfirmAnswers yes([](const QString &) { return true; });
    SetCurrentRow(list, 1);
    main->actDeleteExecute();
    const QStringList lines = {"1 Ann", "3 Cy"};  // the numbers stay after a deletion
    QCOMPARE(RowTexts(list), lines);

    // Ann picked in the main list is the chart the view shows, among the same lines.
    SetCurrentRow(list, 0);
    main->actChartStatsExecute();
    QVERIFY(view->isVisible());
    QCOMPARE(Texts(view->CBBaseChart), lines);
    QCOMPARE(Texts(view->CBOuterWheel), lines);
    QCOMPARE(view->CBBaseChart->currentIndex(), 0);

    // Cy picked in the view: the main list selects that one row from code, so that neither its
    // information panel nor its actions follow.
    view->CBBaseChart->setFocus();
    QTest::keyClick(view->CBBaseChart, Qt::Key_Down);
    QCOMPARE(view->windowTitle(), QString("View Chart - Cy"));
    QCOMPARE(CurrentRow(list), 1);
    QCOMPARE(SelectedRows(list), QList<int>{1});
    QCOMPARE(main->findChild<QLabel *>("STName")->text(), QString("Ann"));
    // The same chart picked again narrows a wider selection to its row.
    SetRowSelected(list, 0, true);
    view->CBBaseChartClick();
    QCOMPARE(SelectedRows(list), QList<int>{1});

    // The main list's next pick is the view's chart at its next showing.
    view->close();
    SetCurrentRow(list, 0);
    main->actChartStatsExecute();
    QCOMPARE(view->CBBaseChart->currentIndex(), 0);
    QCOMPARE(view->windowTitle(), QString("View Chart - Ann"));
    view->close();

    app.FormBiWheelSetup->actShowFormExecute();
    QCOMPARE(Texts(app.FormBiWheelSetup->CBInner), lines);
    QCOMPARE(Texts(app.FormBiWheelSetup->CBOuter), lines);
  }
};

QTEST_MAIN(TestChartViewRoad)
#include "tst_ChartViewRoad.moc"
