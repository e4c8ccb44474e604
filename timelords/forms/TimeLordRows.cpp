/*
 * Stores the rows as standard strings, replaces them as a whole inside a model reset, and converts
 * one row at a time when a view asks for it.
 */
#include "timelords/forms/TimeLordRows.h"

#include "timelords/SignNames.h"

void TTimeLordRows::SetRows(std::vector<std::string> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TTimeLordRows::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TTimeLordRows::data(const QModelIndex &index, int role) const {
  // An index past the end of the present list gets an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::string &row = rows_[static_cast<size_t>(index.row())];
  if (role == Qt::AccessibleTextRole) return QString::fromStdString(SpokenSignNames(row));
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return QString::fromStdString(row);
}
