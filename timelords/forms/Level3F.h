#pragma once
// The sub-period view: the third and fourth levels of a period chosen in the time-lord view (or
// the second reading of a circumambulation), with the transits of a row's start, export and
// print. It computes nothing: the list and the start of each row come with the list shown.
#include <QMainWindow>
#include <vector>

#include "platform/forms/FormGuard.h"
#include "timelords/TimeLordLists.h"
#include "timelords/forms/TLFormUtils.h"

class QListView;
class TTimeLordRows;
class QMenu;
class QPrinter;

class TFormLevel3 : public QMainWindow {
  Q_OBJECT
public:
  static constexpr const char *Caption = "View Sub Periods";

  explicit TFormLevel3(QWidget *parent = nullptr);

  // Shows a sub list of the chart at chartIndex of the chart list and brings the window up.
  void ShowList(const TTimeLordList &list, int chartIndex);
  // Empties the list box; the list it showed stays the window's list.
  void ClearRows();
  const TTimeLordList &List() const { return list_; }

  int ChartIndex() const { return chartIndex_; }
  void SetChartIndex(int index) { chartIndex_ = index; }
  double PeriodJD() const { return periodJD_; }
  void SetPeriodJD(double jd) { periodJD_ = jd; }
  // The time-lord view's transit display of a chart began: the chart is this window's; a moment
  // that came from this window's list (not fromList, the time-lord view's) is its period's.
  void FollowTransits(int chartIndex, double jd, bool fromList);
  // The time-lord view's list font and colour, on a white ground whatever the desktop's theme.
  void SetListFont(const QFont &font, const QColor &color);

  void actViewL3TransitsExecute();
  void actViewL3TransitsUpdate();
  void actExportTL3TextExecute();
  void actPrintExecute();
  void LBLevel3DblClick();
  QAction *Action(const QString &name) const;

  QListView *LBLevel3 = nullptr;
  QMenu *PopupMenu1 = nullptr;

  // Whether the moment of the next transit display comes from the transit stepper's stepping.
  bool JDFromStepper() const { return jdFromStepper_; }
  void SetJDFromStepper(bool v) { jdFromStepper_ = v; }
signals:
  // The list's rows for the Export Editor.
  void ExportWanted(const QString &caption, const std::vector<TExportLine> &lines);
  // The window came up or went away (the time-lord view lists its sub-periods again at a change
  // of font while it is up).
  void ShownChanged(bool shown);
  // Shows the transits of a moment for a chart (the time-lord view's transit sequence); with none
  // connected the transit action stays disabled.
  void ShowTransits(int chartIndex, double jd);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

private:
  bool jdFromStepper_ = false;
  TFormGuard Guard{this};

  TTimeLordList list_;
  TTimeLordRows *rows_;  // list_'s rows as LBLevel3 shows them
  int chartIndex_ = -1;
  double periodJD_ = 0;
};
