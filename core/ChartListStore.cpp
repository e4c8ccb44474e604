#include "core/ChartListStore.h"

#include <algorithm>

int ChartListStore::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ChartListStore::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return lines_[Slot(index.row())];
  return {};
}

void ChartListStore::AddLines(const QStringList &lines) {
  if (lines.isEmpty()) return;
  beginInsertRows(QModelIndex(), Count(), Count() + static_cast<int>(lines.size()) - 1);
  lines_.append(lines);
  endInsertRows();
}

void ChartListStore::DeleteLine(int index) {
  if (index < 0 || index >= Count()) return;
  beginRemoveRows(QModelIndex(), index, index);
  lines_.removeAt(index);
  endRemoveRows();
}

void ChartListStore::DeleteLines(const std::vector<int> &rows) {
  // Every removal costs each view a pass over the model's persistent indexes, and a selection of
  // k scattered rows leaves room for k of them: k removals would cost k times k. Many runs go in
  // one reset instead, which every window that shows the list sets again when it is next shown.
  int runs = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] >= 0 && rows[i] < Count() && (i == 0 || rows[i - 1] + 1 != rows[i])) ++runs;
  if (runs > kRunsRemovedOneByOne) {
    resetting_ = true;
    beginResetModel();
    qsizetype kept = 0;
    std::size_t next = 0;
    for (qsizetype row = 0; row < lines_.size(); ++row) {
      while (next < rows.size() && rows[next] < row) ++next;
      if (next < rows.size() && rows[next] == row) continue;
      lines_[kept++] = std::move(lines_[row]);
    }
    lines_.resize(kept);
    endResetModel();
    resetting_ = false;
    emit DeletedInOneReset(rows);
    return;
  }
  int removed = 0;  // lines removed so far: the rows below the gap moved up by as many
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    const int first = std::max(rows[i], 0) - removed, last = std::min(rows[j], Count() + removed - 1) - removed;
    i = j + 1;
    if (first > last) continue;
    CloseUpTo(first);
    beginRemoveRows(QModelIndex(), first, last);
    for (int row = first; row <= last; ++row) lines_[row + gapLength_] = QString();
    gapLength_ += last - first + 1;
    endRemoveRows();
    removed += last - first + 1;
  }
  CloseUpTo(Count());
  lines_.resize(Count());
  gapAt_ = gapLength_ = 0;
}

void ChartListStore::CloseUpTo(int row) {
  // The lines between the gap and row move up to the gap's start; their rows stay as they were.
  if (gapLength_ > 0)
    for (int r = gapAt_; r < row; ++r) lines_[r] = std::move(lines_[r + gapLength_]);
  gapAt_ = row;
}

void ChartListStore::Clear() {
  beginResetModel();
  lines_.clear();
  chosen_ = -1;
  endResetModel();
}

void ChartListStore::Choose(int index) {
  chosen_ = index;
  emit ChartChosen(index);
}
