#pragma once
// The lines of the chart list as the main window numbers them, and the chart that is chosen.
// Line i always stands for item i of the chart list. It is the one list model that every list and
// combo showing the chart list takes (the main window's list, the chart view's chart combos, the
// bi-wheel setup, the time-lord view), so each shows the same lines without a copy of its own.
// The main window writes the lines and its current line here; a window that chooses another
// chart says so here, so that the main window follows.
#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class ChartListStore : public QAbstractListModel {
  Q_OBJECT
public:
  explicit ChartListStore(QObject *parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  int Count() const { return static_cast<int>(lines_.size()) - gapLength_; }
  // The line at index, empty outside the list.
  QString Line(int index) const { return index >= 0 && index < Count() ? lines_[Slot(index)] : QString(); }
  void AddLine(const QString &line) { AddLines({line}); }
  // Appends the lines in one step (charts read from files).
  void AddLines(const QStringList &lines);
  // A line outside the list is left alone.
  void DeleteLine(int index);
  // Removes the lines at rows (ascending, each once; rows outside the list are passed over), in
  // time of the lines the whole list holds: up to kRunsRemovedOneByOne runs of adjacent rows one
  // run at a time from the top, so that each view hears one removal a run; more in one reset.
  void DeleteLines(const std::vector<int> &rows);
  static constexpr int kRunsRemovedOneByOne = 16;
  // A delete's reset is being told: the views' own changes of row are no choice of anyone's.
  bool Resetting() const { return resetting_; }
  // No lines, and no chart chosen.
  void Clear();

  // The index of the chosen chart, -1 for none.
  int Chosen() const { return chosen_; }
  // Makes index (-1: none) the chosen chart and says so, also when it was chosen already: a
  // choice puts the main window's selection to that one line whatever it held.
  void Choose(int index);

signals:
  void ChartChosen(int index);
  // After a delete told as one reset, the rows the lines had (ascending; some may lie outside
  // the list), so that what holds a row of the list follows its line as a view does a removal.
  void DeletedInOneReset(const std::vector<int> &rows);

private:
  // While DeleteLines works, the lines it has removed leave a gap in lines_ at gapAt_, which
  // moves down the list with each run: the lines below it move up once in all, not once a run.
  qsizetype Slot(int index) const { return index < gapAt_ ? index : qsizetype(index) + gapLength_; }
  void CloseUpTo(int row);

  QList<QString> lines_;
  int gapAt_ = 0, gapLength_ = 0;
  int chosen_ = -1;
  bool resetting_ = false;
};
