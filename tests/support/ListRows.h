#pragma once
// Reading and picking the rows of a list view as a user sees them, whatever model it shows.
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QList>
#include <QStringList>
#include <algorithm>

inline int RowCount(const QAbstractItemView *view) { return view->model() ? view->model()->rowCount() : 0; }

inline QString RowText(const QAbstractItemView *view, int row) {
  return view->model()->index(row, 0).data().toString();
}

inline QStringList RowTexts(const QAbstractItemView *view) {
  QStringList out;
  for (int row = 0; row < RowCount(view); ++row) out << RowText(view, row);
  return out;
}

inline int CurrentRow(const QAbstractItemView *view) { return view->currentIndex().row(); }

// The row made current with the selection command, as a click or a key would.
inline void SetCurrentRow(QAbstractItemView *view, int row,
                          QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect) {
  view->selectionModel()->setCurrentIndex(view->model()->index(row, 0), command);
}

inline void SetRowSelected(QAbstractItemView *view, int row, bool selected) {
  view->selectionModel()->select(view->model()->index(row, 0),
                                 selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

inline bool RowSelected(const QAbstractItemView *view, int row) {
  return view->selectionModel()->isRowSelected(row, QModelIndex());
}

// The selected rows in list order.
inline QList<int> SelectedRows(const QAbstractItemView *view) {
  QList<int> rows;
  for (const QModelIndex &index : view->selectionModel()->selectedRows()) rows << index.row();
  std::sort(rows.begin(), rows.end());
  return rows;
}

inline QRect RowRect(const QAbstractItemView *view, int row) {
  return view->visualRect(view->model()->index(row, 0));
}
