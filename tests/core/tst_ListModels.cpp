// The list models that views share: each keeps Qt's model contract through its changes (checked
// by Qt's own model tester), and one chart list shown by a list and two combos keeps every one
// of them on the same chart as lines come and go.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QListView>
#include <QtTest>
#include <memory>

#include "core/ChartListStore.h"
#include "platform/Atlas.h"
#include "platform/AtlasCityList.h"
#include "support/ListRows.h"
#include "timelords/forms/TimeLordRows.h"

class TestListModels : public QObject {
  Q_OBJECT
private slots:
  void theChartListKeepsTheModelContract() {
    ChartListStore lines;
    QAbstractItemModelTester tester(&lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
    lines.AddLine("1 Ann");
    lines.AddLines({"2 Bob", "3 Cy", "4 Di"});
    lines.AddLines({});
    lines.DeleteLine(1);
    lines.DeleteLine(7);  // outside the list: left alone
    QCOMPARE(lines.Count(), 3);
    QCOMPARE(lines.Line(1), QString("3 Cy"));
    QCOMPARE(lines.Line(3), QString());
    lines.Choose(2);
    lines.Clear();
    QCOMPARE(lines.Count(), 0);
    QCOMPARE(lines.Chosen(), -1);
  }

  // A deleted line moves the lines below it up, and every view that shows the list keeps the
  // chart it had chosen; clearing the list leaves none chosen anywhere.
  void everyViewOfOneChartListFollowsItsChanges() {
    ChartListStore lines;
    QListView list;
    list.setModel(&lines);
    QComboBox inner, outer;
    inner.setModel(&lines);
    outer.setModel(&lines);
    lines.AddLines({"1 Ann", "2 Bob", "3 Cy"});
    SetCurrentRow(&list, 2);
    inner.setCurrentIndex(2);
    outer.setCurrentIndex(1);
    lines.DeleteLine(0);
    QCOMPARE(RowTexts(&list), QStringList({"2 Bob", "3 Cy"}));
    QCOMPARE(CurrentRow(&list), 1);
    QCOMPARE(inner.currentText(), QString("3 Cy"));
    QCOMPARE(outer.currentText(), QString("2 Bob"));
    lines.AddLine("4 Di");
    QCOMPARE(inner.count(), 3);
    QCOMPARE(inner.itemText(2), QString("4 Di"));
    lines.Clear();
    QCOMPARE(CurrentRow(&list), -1);
    QCOMPARE(inner.currentIndex(), -1);
    QCOMPARE(outer.count(), 0);
  }

  void theCityAndPeriodListsKeepTheModelContract() {
    TAtlas atlas;
    TAtlasCityList cities;
    QAbstractItemModelTester cityTester(&cities, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int germany = atlas.SetCountryByNameA("Germany");
    QVERIFY(germany >= 0);
    QCOMPARE(cities.Show(&atlas, germany), 0);
    QCOMPARE(cities.rowCount(), atlas.GetCityCountOf(germany));
    // Another country made current in the atlas leaves the lines as they are.
    const QString first = cities.Line(0);
    QVERIFY(atlas.SetCountryByNameA("France") >= 0);
    QCOMPARE(cities.Line(0), first);
    QCOMPARE(cities.Show(&atlas, -1), 0);
    QCOMPARE(cities.rowCount(), 0);

    TTimeLordRows rows;
    QAbstractItemModelTester rowTester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    rows.SetRows({"Header", "", "Sun - 1/1/2000"});
    QCOMPARE(rows.index(2, 0).data().toString(), QString("Sun - 1/1/2000"));
    rows.Clear();
    QCOMPARE(rows.rowCount(), 0);
  }
};

QTEST_MAIN(TestListModels)
#include "tst_ListModels.moc"
