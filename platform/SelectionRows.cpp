/*
 * Reads row numbers from a Qt selection, taking only valid ranges directly under the root. The
 * list and the count go through RunsOf, whose merged runs yield each row once and in ascending
 * order. The first and last row scan the ranges as they come, since overlap cannot change a
 * minimum or maximum.
 */
#include "platform/SelectionRows.h"

#include <algorithm>
#include <utility>

namespace {

// The runs of rows of the top-level ranges, ascending and apart: overlapping or touching ranges
// are joined, so that a row is counted once.
std::vector<std::pair<int, int>> RunsOf(const QItemSelection &selection) {
  std::vector<std::pair<int, int>> runs;
  runs.reserve(static_cast<std::size_t>(selection.size()));
  for (const QItemSelectionRange &range : selection)
    if (range.isValid() && !range.parent().isValid()) runs.emplace_back(range.top(), range.bottom());
  std::sort(runs.begin(), runs.end());
  std::size_t kept = 0;
  for (const auto &run : runs) {
    // Merged in place: 0-2, 1-1, 3-4 and 6-6 become 0-4 and 6-6. The maximum keeps the nested 1-1
    // from shortening 0-2.
    if (kept > 0 && run.first <= runs[kept - 1].second + 1) runs[kept - 1].second = std::max(runs[kept - 1].second, run.second);
    else runs[kept++] = run;
  }
  runs.resize(kept);
  return runs;
}

}  // namespace

std::vector<int> SelectedRowsOf(const QItemSelection &selection) {
  std::vector<int> rows;
  const auto runs = RunsOf(selection);
  std::size_t count = 0;
  for (const auto &[top, bottom] : runs) count += static_cast<std::size_t>(bottom - top + 1);
  rows.reserve(count);
  for (const auto &[top, bottom] : runs)
    for (int row = top; row <= bottom; ++row) rows.push_back(row);
  return rows;
}

int SelectedRowCount(const QItemSelection &selection) {
  int count = 0;
  for (const auto &[top, bottom] : RunsOf(selection)) count += bottom - top + 1;
  return count;
}

int FirstSelectedRow(const QItemSelection &selection) {
  int first = -1;
  for (const QItemSelectionRange &range : selection)
    if (range.isValid() && !range.parent().isValid() && (first < 0 || range.top() < first)) first = range.top();
  return first;
}

int LastSelectedRow(const QItemSelection &selection) {
  // Below every valid row, so it loses to the first range and remains when nothing is selected.
  int last = -1;
  for (const QItemSelectionRange &range : selection)
    if (range.isValid() && !range.parent().isValid()) last = std::max(last, range.bottom());
  return last;
}
