#pragma once
// The time-lord view: the periods of one of eleven time-lord systems for a chart of the chart
// list, listed as text rows, with the sub-periods of a row, the transits of a row's start, export,
// print and the age calendar. Made once at start and held by the application object.
//
// A list is built on a copy of the chosen chart that this window computes for itself: the
// driver's inner chart stays the chart the chart view shows, so that every other reader of it
// sees what is drawn.
#include <QMainWindow>
#include <QStringList>
#include <vector>

#include "core/ChartSession.h"
#include "platform/forms/BuiltOnDemand.h"
#include "platform/forms/FormGuard.h"
#include "core/PXBirthChart.h"
#include "core/PXDateTime.h"
#include "timelords/TimeLordLists.h"
#include "timelords/forms/TLFormUtils.h"

class QComboBox;
class QFont;
class QListView;
class TTimeLordRows;
class QMenu;
class QMenuBar;
class QPrinter;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QToolBar;

// The controls are made at the first showing or at the first use that needs them (the
// program's start shows only the main window); the control members are null until then, the
// actions are made at once.
class TFormTimeLords : public TBuiltOnDemand<QMainWindow> {
  Q_OBJECT
public:
  static constexpr const char *Caption = "View Time Lords";

  // The window lists the charts of the session's chart list with its settings, computes them with
  // its driver and shows transits through its view state; a window made without a session keeps
  // one of its own. The sub-period view, the age calendar and the Export Editor hear it by its
  // signals, which the program block connects.
  explicit TFormTimeLords(QWidget *parent = nullptr, ChartSession *session = nullptr);
  ~TFormTimeLords() override;

  // --- fields ---
  bool TransitsFromList() const { return transitsFromList_; }
  // The general list shown, with the chart and settings it was built from.
  const TTimeLordList &List() const { return list_; }
  int ListChartIndex() const { return listChartIndex_; }
  // The sub-period view is up (it says so as it shows and hides).
  void SetSubPeriodsShown(bool shown) { subPeriodsShown_ = shown; }

  // --- handlers ---
  void CBTimeLordSysChange();
  void CBStartPtChange();
  void CheckCBTimeLordSysIndex();
  void actCalculateTimeLordsExecute();
  void actCalculateSubPeriodsExecute();
  void actViewTransitsExecute();
  void actExportTextExecute();
  void actPrintExecute();
  void actClearExecute();
  void actSelectFontExecute();
  void actCalendarExecute();
  void actShowChartInfoExecute();
  void actSetChremaHousesExecute();
  void actSavePositionExecute();
  void actRestorePositionExecute();
  void RestoreToolBarPositions();
  void FitControlBarHeight();
  void SaveToolBarPositions();
  void UpdateActions();
  QAction *Action(const QString &name) const;

  // The transit sequence of a list row: the chart at chartIndex with the transits of jd around it
  // in the chart view's bi-wheel; fromList tells the stepper which window to run again.
  void ShowTransitsAt(int chartIndex, double jd, bool fromList);
  // Whether the transit display can be shown (the bi-wheel captions and the stepper are there).
  void SetTransitsAvailable(bool v) { transitsAvailable_ = v; }
  // Whether the moment of the next transit display comes from the transit stepper's stepping.
  bool JDFromStepper() const { return jdFromStepper_; }
  void SetJDFromStepper(bool v) { jdFromStepper_ = v; }

  // The chart of the chart list at index, computed for this window only (with its lots); false
  // when there is no such chart.
  bool ComputeChart(int index, TNatalChart &chart, TPXDateTime *moment = nullptr);

  // --- controls ---
  QWidget *ControlBar1 = nullptr, *PnInputs = nullptr, *PnList = nullptr, *PnBoxes = nullptr;
  QMenuBar *actMenuTimeLords = nullptr;
  QToolBar *tbFile = nullptr, *tbPeriods = nullptr, *tbFont = nullptr, *tbHelp = nullptr;
  // The session's chart lines, the main window's chosen one current at every showing.
  QListView *LBCharts = nullptr;
  // The rows of the general list shown.
  QListView *LBAphesis = nullptr;
  QComboBox *CBTimeLordSys = nullptr, *CBStartPt = nullptr;
  QSpinBox *SENumMajPeriods = nullptr;
  QSplitter *SplitV = nullptr, *SplitH = nullptr;
  QStatusBar *SBTimeLords = nullptr;
  QMenu *PopupMenu1 = nullptr;


signals:
  // The parts of the transit sequence that belong to the transit stepper: its steps run the
  // transits of the time-lord views again, not the graph's (TransitsFromList tells it whose
  // action), it takes the moment from the view state before the drawing, and comes up after it;
  // it closes with this window.
  void ClaimStepper();
  void ShowStepper();
  void CloseStepper();
  // For the sub-period view: its rows go (before each listing), a sub list of the chart at
  // chartIndex of the chart list is listed, a transit display of a chart begins (fromList: from
  // this window's list), the list font changes, and it closes with this window.
  void SubPeriodsCleared();
  void SubPeriodsListed(const TTimeLordList &list, int chartIndex);
  void TransitsShown(int chartIndex, double jd, bool fromList);
  void ListFontChanged(const QFont &font, const QColor &color);
  void SubWindowsToClose();
  // The age calendar of the chart at chartIndex is asked for; the chart this window lists changed.
  void CalendarWanted(int chartIndex);
  void ListedChartChanged(int chartIndex);
  // The list's rows for the Export Editor.
  void ExportWanted(const QString &caption, const std::vector<TExportLine> &lines);

protected:
  void BuildContents() override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

private:
  bool transitsAvailable_ = false;
  bool jdFromStepper_ = false;
  void BuildActions();
  void BuildControls();
  void FormShow();
  void FormClose();
  void SetListFont(const QFont &font, const QColor &color);
  TListSettings ListSettings() const;
  TFormGuard Guard{this};
  void ShowListMessage(const TTimeLordList &list);

  TSessionModel<ChartSession> session_;
  bool subPeriodsShown_ = false;
  int selectedChartIndex_ = -1;
  double selectedPeriodJD_ = 0;
  bool transitsFromList_ = false;
  std::uint16_t chremaHouses_ = 0;
  TTimeLordList list_;
  TTimeLordRows *rows_ = nullptr;  // list_'s rows as LBAphesis shows them
  int listChartIndex_ = -1;
  bool inShow_ = false;
};
