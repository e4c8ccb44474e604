#pragma once
// The rows of a time-lord list as a list model: a list of many thousand periods costs one copy of
// its texts, and each line becomes a QString only when a view shows it. Row r of the model is
// row r of the builder's list, so the list's row arithmetic holds for the view's rows.
#include <QAbstractListModel>
#include <string>
#include <vector>

class TTimeLordRows : public QAbstractListModel {
  Q_OBJECT
public:
  explicit TTimeLordRows(QObject *parent = nullptr) : QAbstractListModel(parent) {}

  void SetRows(std::vector<std::string> rows);
  void Clear() { SetRows({}); }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
  std::vector<std::string> rows_;
};
