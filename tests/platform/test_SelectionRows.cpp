// The rows of a list's selection read from its ranges: each row once and in order, however the
// ranges overlap, touch or come.
#include <gtest/gtest.h>

#include <QStringListModel>

#include "platform/SelectionRows.h"

TEST(SelectionRows, RangesInAnyOrderGiveEachRowOnceAscending) {
  QStringListModel model(QStringList(20, "line"));
  QItemSelection selection;
  for (const auto &[top, bottom] : {std::pair{5, 9}, {0, 2}, {7, 12}, {13, 13}, {18, 19}})
    selection.append(QItemSelectionRange(model.index(top, 0), model.index(bottom, 0)));
  std::vector<int> expected = {0, 1, 2};
  for (int row = 5; row <= 13; ++row) expected.push_back(row);
  expected.insert(expected.end(), {18, 19});
  EXPECT_EQ(SelectedRowsOf(selection), expected);
  EXPECT_EQ(SelectedRowCount(selection), int(expected.size()));
  EXPECT_EQ(FirstSelectedRow(selection), 0);
  EXPECT_EQ(LastSelectedRow(selection), 19);

  const QItemSelection none;
  EXPECT_TRUE(SelectedRowsOf(none).empty());
  EXPECT_EQ(SelectedRowCount(none), 0);
  EXPECT_EQ(FirstSelectedRow(none), -1);
  EXPECT_EQ(LastSelectedRow(none), -1);
}
