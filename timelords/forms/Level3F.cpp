/*
 * Shows a ready-made list of sub-periods and offers the transits of the selected row, export and
 * print. ShowList keeps a copy of the list, hands its rows to the model behind the view and brings
 * the window up. The transit action depends on that copy: it is enabled only for a row with a
 * known start and while something is connected to ShowTransits. Closing empties the list but keeps
 * the window object for the next ShowList.
 */
#include "timelords/forms/Level3F.h"

#include <QAction>
#include <QCloseEvent>
#include <QListView>
#include <QMenu>
#include <QMetaMethod>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "display/forms/HintDisplay.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/Help.h"
#include "platform/forms/Images.h"
#include "timelords/forms/TLFormUtils.h"
#include "timelords/forms/TimeLordRows.h"

namespace {
constexpr const char *kForms = "Forms";
}  // namespace

TFormLevel3::TFormLevel3(QWidget *parent) : QMainWindow(parent) {
  setObjectName("FormLevel3");
  setWindowTitle(Caption);
  // A window of its own with its own taskbar button.
  setWindowFlag(Qt::Window);
  resize(246, 458);
  QAction *exportText = TLForms::MakeAction(this, "actExportTL3Text", "&Export ...", "Export| Export list of periods to editor", ImageIndex::Export);
  QAction *transits = TLForms::MakeAction(this, "actViewL3Transits", "&Transits ...",
                                          "View Transits| View Transits for the selected period", ImageIndex::Transits);
  QAction *print = TLForms::MakeAction(this, "actPrint", "&Print ...", "Print| Print list of periods", ImageIndex::Print);
  QAction *exit = TLForms::MakeAction(this, "actExit", "E&xit", "Close| Close this window", ImageIndex::Exit);
  connect(exportText, &QAction::triggered, this, [this] { Guard([this] { actExportTL3TextExecute(); }); });
  connect(transits, &QAction::triggered, this, [this] { Guard([this] { actViewL3TransitsExecute(); }); });
  connect(print, &QAction::triggered, this, [this] { Guard([this] { actPrintExecute(); }); });
  connect(exit, &QAction::triggered, this, &QWidget::close);
  AddStandardKey(print, QKeySequence::Print);
  AddStandardKey(exit, QKeySequence::Close);

  QMenu *file = menuBar()->addMenu("&File");
  file->addActions({exportText, print, exit});
  menuBar()->addMenu("&View")->addAction(transits);
  QToolBar *tbFile = addToolBar("File");
  tbFile->setObjectName("tbFileActions");
  tbFile->setIconSize(QSize(16, 16));
  tbFile->addActions({exportText, print, exit});
  QToolBar *tbView = addToolBar("View");
  tbView->setObjectName("tbViewActions");
  tbView->setIconSize(QSize(16, 16));
  tbView->addAction(transits);

  LBLevel3 = new QListView;
  LBLevel3->setObjectName("LBLevel3");
  LBLevel3->setAccessibleName("Sub periods");
  LBLevel3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every row is one line of the list's font: a list of many thousand rows is laid out at once.
  LBLevel3->setUniformItemSizes(true);
  rows_ = new TTimeLordRows(this);
  // The model must be set before selectionModel() is used below: setting a model gives the view a
  // new selection model, and a connection to the earlier one would no longer report row changes.
  LBLevel3->setModel(rows_);
  SetControlHint(LBLevel3, "Right click for popup menu options...");
  setCentralWidget(LBLevel3);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->addActions({transits, exportText, print});
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(exit);
  LBLevel3->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LBLevel3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &p) { PopupMenu1->popup(LBLevel3->viewport()->mapToGlobal(p)); });
  connect(LBLevel3, &QListView::doubleClicked, this, [this] { Guard([this] { LBLevel3DblClick(); }); });
  OnEnterKey(LBLevel3, [this] { Guard([this] { LBLevel3DblClick(); }); });
  CloseByKeys(this);
  connect(LBLevel3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { actViewL3TransitsUpdate(); });
  statusBar()->setObjectName("SBLevel3");
  SetHelpContext(this, 3167);
  // Sets the first state of the action, since no row change has been reported yet.
  actViewL3TransitsUpdate();
}

// Searches by object name and gives null if nothing matches. The transit methods use the result
// unchecked, so the name given in the constructor must stay the same as theirs.
QAction *TFormLevel3::Action(const QString &name) const { return findChild<QAction *>(name); }

void TFormLevel3::ShowList(const TTimeLordList &list, int chartIndex) {
  // The copy comes first: both the model's rows and the state of the transit action are taken from
  // list_.
  list_ = list;
  chartIndex_ = chartIndex;
  rows_->SetRows(list_.Rows);
  actViewL3TransitsUpdate();
  show();
  raise();
}

void TFormLevel3::ClearRows() { rows_->Clear(); }

// With no current row, RowStart is asked for row -1.
void TFormLevel3::actViewL3TransitsUpdate() {
  // A row stands for a moment only when the list keeps one for it.
  Action("actViewL3Transits")->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TFormLevel3::ShowTransits)) && list_.RowStart(LBLevel3->currentIndex().row()).has_value());
}

void TFormLevel3::actViewL3TransitsExecute() {
  // A receiver may have been connected or disconnected since the last row change, and that alone
  // does not update the action.
  actViewL3TransitsUpdate();
  if (!Action("actViewL3Transits")->isEnabled()) return;
  // The start can be dereferenced because the enabled test above has just required it. When the
  // stepper supplies the moment, periodJD_ is sent as it stands and the row's start is ignored.
  if (!jdFromStepper_) SetPeriodJD(*list_.RowStart(LBLevel3->currentIndex().row()));
  emit ShowTransits(chartIndex_, periodJD_);
}

// Double click and Enter do nothing on the first three rows (0 to 2). The menu and tool bar action
// has no such limit and goes by RowStart alone.
void TFormLevel3::LBLevel3DblClick() {
  if (LBLevel3->currentIndex().row() > 2) actViewL3TransitsExecute();
}

void TFormLevel3::actExportTL3TextExecute() {
  emit ExportWanted(TLForms::ExportCaption, TLForms::ExportLines(LBLevel3));
}

void TFormLevel3::FollowTransits(int chartIndex, double jd, bool fromList) {
  chartIndex_ = chartIndex;
  // The chart is taken over in both cases, but a moment from the time-lord view's list leaves this
  // window's own period as it was.
  if (!fromList) periodJD_ = jd;
}

void TFormLevel3::SetListFont(const QFont &font, const QColor &color) {
  TLForms::PutListFont(LBLevel3, font, color);
}

void TFormLevel3::actPrintExecute() {
  TLForms::PrintList(this, LBLevel3, QString(), PrintJobName(QString::fromStdString(list_.Chart.Name), Caption));
}

void TFormLevel3::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Calling ShowList while the window is already visible causes no show event, so the place the
  // user gave it is kept.
  if (!event->spontaneous()) Guard([this] { TLForms::RestoreBounds(this, kForms, "l3"); });
}

void TFormLevel3::closeEvent(QCloseEvent *event) {
  // The view is emptied before its list is replaced, so it shows no row that list_ no longer has.
  // chartIndex_ and periodJD_ keep their values.
  rows_->Clear();
  list_ = TTimeLordList();
  Guard([this] { TLForms::SaveBounds(this, kForms, "l3"); });
  event->accept();
}

bool TFormLevel3::event(QEvent *event) {
  // The signal carries isVisible() and not the kind of event: a window being minimised gets a hide
  // event but still counts as visible, so it is reported as shown.
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) emit ShownChanged(isVisible());
  if (event->type() == QEvent::StatusTip) {
    statusBar()->showMessage(" " + static_cast<QStatusTipEvent *>(event)->tip());
    // Returning here keeps QMainWindow from also putting the tip in the status bar, without the
    // leading space.
    return true;
  }
  return QMainWindow::event(event);
}
