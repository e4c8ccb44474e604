#include "core/ChartListStore.h"

int ChartListStore::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ChartListStore::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return lines_[index.row()];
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

void ChartListStore::Clear() {
  beginResetModel();
  lines_.clear();
  chosen_ = -1;
  endResetModel();
}

void ChartListStore::Choose(int index) {
  chosen_ = index;
  for (const TListener &listener : listeners_) listener(index);
}
