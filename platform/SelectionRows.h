#pragma once
// The rows of a one-column list's selection, read from its ranges alone. Qt's selectedRows() and
// selectedIndexes() ask every range about every row and make an index of each: over a selection
// of many separate rows that grows with their square, and a Select All of a long list makes
// an index of every line. These take time in the ranges and, for the rows themselves, in the rows.
#include <QItemSelection>
#include <vector>

// The rows selected, ascending, each once, whether or not the ranges overlap.
std::vector<int> SelectedRowsOf(const QItemSelection &selection);
// How many rows are selected.
int SelectedRowCount(const QItemSelection &selection);
// The first and the last row selected, -1 for none.
int FirstSelectedRow(const QItemSelection &selection);
int LastSelectedRow(const QItemSelection &selection);
