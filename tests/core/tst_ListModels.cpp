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

  // Lines deleted in runs: one removal a run, numbered as the list stands at that removal, each
  // showing the lines it removes and then the lines that stay; every view follows, and the
  // lines left are the others in their order.
  void runsOfLinesLeaveTheOthersAndEveryViewFollows() {
    ChartListStore lines;
    QAbstractItemModelTester tester(&lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList all;
    for (int k = 0; k < 20; ++k) all << QString("%1 C").arg(k);
    lines.AddLines(all);
    QListView list;
    list.setModel(&lines);
    QComboBox shown;
    shown.setModel(&lines);
    shown.setCurrentIndex(12);
    SetCurrentRow(&list, 15);
    const std::vector<int> rows = {0, 1, 2, 5, 9, 10, 19, 25};  // 25 is outside: passed over
    QStringList expected = all, removing;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (*it < all.size()) expected.removeAt(*it);
    QList<std::pair<int, int>> runs;
    connect(&lines, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&](const QModelIndex &, int first, int last) {
      for (int row = first; row <= last; ++row) removing << lines.Line(row);
    });
    connect(&lines, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int first, int last) {
      runs.append({first, last});
      // The line now at first is the next one kept.
      if (first < lines.Count()) QCOMPARE(lines.Line(first), expected[first]);
    });
    lines.DeleteLines(rows);
    QCOMPARE(runs, (QList<std::pair<int, int>>{{0, 2}, {2, 2}, {5, 6}, {13, 13}}));
    QCOMPARE(removing, QStringList({"0 C", "1 C", "2 C", "5 C", "9 C", "10 C", "19 C"}));
    QCOMPARE(RowTexts(&list), expected);
    QCOMPARE(shown.currentText(), QString("12 C"));
    QCOMPARE(RowText(&list, CurrentRow(&list)), QString("15 C"));
    lines.AddLine("20 C");
    QCOMPARE(lines.Line(lines.Count() - 1), QString("20 C"));
    lines.DeleteLines({});
    QCOMPARE(lines.Count(), 14);
  }

  // More runs than are removed one by one (scattered rows of a long list, each a run) go in one
  // reset: the lines left are the others in their order, outside rows passed over, and the list
  // works on as before.
  void manyRunsOfLinesGoInOneReset() {
    ChartListStore lines;
    QAbstractItemModelTester tester(&lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList all;
    for (int k = 0; k < 100; ++k) all << QString("%1 C").arg(k);
    lines.AddLines(all);
    QListView list;
    list.setModel(&lines);
    std::vector<int> rows;
    for (int k = 0; k < 100; k += 3) rows.push_back(k);  // 34 runs
    rows.push_back(99);
    rows.push_back(150);
    QVERIFY(int(rows.size()) > ChartListStore::kRunsRemovedOneByOne);
    QStringList expected;
    for (int k = 0; k < 100; ++k)
      if (k % 3 != 0 && k != 99) expected << all[k];
    int resets = 0, removals = 0;
    std::vector<int> told;
    connect(&lines, &QAbstractItemModel::modelReset, this, [&] {
      ++resets;
      QVERIFY(lines.Resetting());
    });
    connect(&lines, &QAbstractItemModel::rowsRemoved, this, [&] { ++removals; });
    connect(&lines, &ChartListStore::DeletedInOneReset, this, [&](const std::vector<int> &r) {
      QVERIFY(!lines.Resetting());
      told = r;
    });
    lines.DeleteLines(rows);
    QCOMPARE(std::pair(resets, removals), std::pair(1, 0));
    QVERIFY(told == rows);
    QCOMPARE(RowTexts(&list), expected);
    lines.AddLine("100 C");
    QCOMPARE(lines.Line(lines.Count() - 1), QString("100 C"));
    lines.DeleteLine(0);
    QCOMPARE(lines.Line(0), QString("2 C"));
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
