/*
 * Runs the window that lists time-lord periods: builds its commands and controls, computes the
 * lists, and keeps its layout in the settings store. A chart choice sets selectedChartIndex_; a
 * calculation computes that chart, fills list_ and rows_ and records the chart in listChartIndex_,
 * which sub-periods and transits then use. Neighbouring views are reached by signals alone, and
 * transits also go through the session's view state. Handlers that touch controls call EnsureBuilt
 * first, since the controls may not exist yet. Showing restores the layout and lists afresh,
 * hiding clears the list, and closing saves the layout.
 */
#include "timelords/forms/TimeLordsF.h"

#include <QMetaMethod>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "core/SwissEph.h"
#include "display/forms/HintDisplay.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Help.h"
#include "platform/forms/Images.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/MessageHook.h"
#include "timelords/forms/TLFormUtils.h"
#include "timelords/forms/TimeLordRows.h"

namespace {
constexpr const char *kOptions = "Options";
constexpr const char *kTimeLordsForm = "TimeLordsForm";

// A colour as the settings store keeps it: red in the low byte, blue in the third.
int StoredColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
// The reverse of StoredColor; bits above the third byte are dropped. For example 0xFF8040 gives
// red 0x40, green 0x80 and blue 0xFF.
QColor ColorOfStored(int v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }

// The bands of ControlBar1 with the prefixes of their stored places.
struct TBand {
  // The object name BuildControls gives the band; restoring and saving find the widget by it, so
  // the two must agree.
  const char *Name;
  // "Top" and "Left" are appended to make the store's keys, as in "tbFileTop". Changing a prefix
  // loses the places already stored under it.
  const char *Prefix;
};
constexpr TBand Bands[] = {{"actMenuTimeLords", "tbmtl"}, {"tbFile", "tbFile"}, {"tbPeriods", "tbPeriods"},
                           {"tbFont", "tbFont"},          {"tbHelp", "tbHelp"}};
// Band places are kept within this many pixels, whatever the store holds.
constexpr int MaxBandPlace = 4000;
constexpr int DesignWidth = 490;
}  // namespace

// Only the actions are made here. They must exist before UpdateActions, which looks them up by
// name and copes with the list controls still being null.
TFormTimeLords::TFormTimeLords(QWidget *parent, ChartSession *session) : TBuiltOnDemand(parent), session_(session) {
  setObjectName("FormTimeLords");
  setWindowTitle(Caption);
  setWindowFlag(Qt::Window);
  BuildActions();
  resize(490, 438);
  SetHelpContext(this, 3166);
  UpdateActions();
}

// The restore sets the splitters' sizes, so it has to follow the making of the controls.
void TFormTimeLords::BuildContents() {
  BuildControls();
  actRestorePositionExecute();
  UpdateActions();
}

TFormTimeLords::~TFormTimeLords() = default;

// Finds an action by object name among the window's children. An unknown name gives null, and
// callers use the result unchecked, so names must match those in BuildActions exactly.
QAction *TFormTimeLords::Action(const QString &name) const { return findChild<QAction *>(name); }

void TFormTimeLords::BuildActions() {
  using TLForms::MakeAction;
  // Ties an action to a member function run through Guard. The inner lambdas hold the member
  // pointer by value because they outlive this method.
  const auto on = [this](QAction *a, void (TFormTimeLords::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
    return a;
  };
  on(MakeAction(this, "actCalculateTimeLords", "&General Times", "List General Times| List the general time lord sequences",
                ImageIndex::GeneralTimes),
     &TFormTimeLords::actCalculateTimeLordsExecute);
  on(MakeAction(this, "actCalculateSubPeriods", "&Sub Periods ...",
                "List Sub Periods| Calculate sub lords for the selected period", ImageIndex::SubPeriods),
     &TFormTimeLords::actCalculateSubPeriodsExecute);
  on(MakeAction(this, "actViewTransits", "&Transits ...",
                "View Transits| View transits (ingress) for the selected period", ImageIndex::Transits),
     &TFormTimeLords::actViewTransitsExecute);
  on(MakeAction(this, "actExportText", "&Export ...", "Export| Export time lords for editing or printing", ImageIndex::Export),
     &TFormTimeLords::actExportTextExecute);
  on(MakeAction(this, "actPrint", "&Print ...", "Print| Print time lord sequence", ImageIndex::Print), &TFormTimeLords::actPrintExecute);
  on(MakeAction(this, "actClear", "&Clear", "Clear| Clear the time lords listing", ImageIndex::Clear), &TFormTimeLords::actClearExecute);
  connect(MakeAction(this, "actHelp", "&Contents ...", "Contents| Show help contents for time lords", ImageIndex::Help),
          &QAction::triggered, this, [] { ShowHelp(3166); });
  // Needs no Guard of its own: close() leads to closeEvent, which puts one around FormClose.
  connect(MakeAction(this, "actExit", "E&xit", "Exit| Close this window", ImageIndex::Exit), &QAction::triggered, this, &QWidget::close);
  on(MakeAction(this, "actSelectFont", "&Font ...", "Font Attributes| Select font attributes", ImageIndex::Font),
     &TFormTimeLords::actSelectFontExecute);
  on(MakeAction(this, "actCalendar", "&Calendar ...", "Calendar", ImageIndex::AgeCalendar), &TFormTimeLords::actCalendarExecute);
  // The menus reach every command by its letters; these have the desktop's keys as well.
  AddStandardKey(Action("actPrint"), QKeySequence::Print);
  AddStandardKey(Action("actHelp"), QKeySequence::HelpContents);
  AddStandardKey(Action("actExit"), QKeySequence::Close);
}

// Makes the strip of bands, the two nested splitters, the status bar and the popup menu, then
// connects them. The actions must be there already, since menus, bars and popup share the same
// objects: disabling one action greys it in all of them.
void TFormTimeLords::BuildControls() {
  auto *central = new QWidget;
  auto *layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ControlBar1 = new QWidget;
  ControlBar1->setObjectName("ControlBar1");
  actMenuTimeLords = new QMenuBar(ControlBar1);
  actMenuTimeLords->setObjectName("actMenuTimeLords");
  // Keeps the menu bar inside the strip on platforms that would otherwise move it to the top of
  // the screen; it is a band with a stored place like the tool bars.
  actMenuTimeLords->setNativeMenuBar(false);
  QMenu *file = actMenuTimeLords->addMenu("&File");
  file->addActions({Action("actExportText"), Action("actPrint"), Action("actClear"), Action("actExit")});
  actMenuTimeLords->addMenu("&View")->addActions(
      {Action("actCalculateTimeLords"), Action("actCalculateSubPeriods"), Action("actViewTransits")});
  actMenuTimeLords->addMenu("&Tools")->addActions({Action("actSelectFont"), Action("actCalendar")});
  actMenuTimeLords->addMenu("&Help")->addAction(Action("actHelp"));
  // Each bar named in words, as a screen reader says it.
  const auto band = [this](const char *name, const char *title, const QList<QAction *> &actions) {
    // The bar is a plain child of the strip, not docked in the main window's tool bar areas, so
    // its place is set by hand.
    auto *bar = new QToolBar(title, ControlBar1);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    bar->addActions(actions);
    // Gives the bar its real width now; the row layout below reads it before any layout has run.
    bar->adjustSize();
    return bar;
  };
  tbFile = band("tbFile", "File", {Action("actExportText"), Action("actClear"), Action("actPrint"), Action("actExit")});
  tbPeriods = band("tbPeriods", "Periods",
                   {Action("actCalculateTimeLords"), Action("actCalculateSubPeriods"), Action("actViewTransits")});
  tbFont = band("tbFont", "Tools", {Action("actSelectFont"), Action("actCalendar")});
  tbHelp = band("tbHelp", "Help", {Action("actHelp")});
  actMenuTimeLords->adjustSize();
  // The designed places: the menu bar on top, the tool bars in rows under it, each row as full
  // as the designed width allows.
  actMenuTimeLords->move(0, 0);
  int x = 0, y = actMenuTimeLords->sizeHint().height() + 2;
  for (QToolBar *bar : {tbFile, tbPeriods, tbFont, tbHelp}) {
    // A bar that would pass the designed width starts a new row. With widths 200, 200 and 150 the
    // bars start at 0 and 204; the third would end at 408 + 150 = 558, past 490, so it goes to 0
    // on the next row. The test x > 0 keeps a bar wider than the limit from leaving an empty row
    // above it.
    if (x > 0 && x + bar->width() > DesignWidth) {
      x = 0;
      y += bar->height() + 2;
    }
    bar->move(x, y);
    x += bar->width() + 4;
  }
  ControlBar1->setMinimumHeight(y + tbFile->height());
  layout->addWidget(ControlBar1);
  // A resize can move bands to other rows, so the strip's height is fitted again after each such
  // layout.
  connect(KeepBandsOnStripWhenResized(ControlBar1, {actMenuTimeLords, tbFile, tbPeriods, tbFont, tbHelp}),
          &TStripFollower::LaidOut, this, &TFormTimeLords::FitControlBarHeight);

  SplitV = new QSplitter(Qt::Vertical);
  SplitV->setObjectName("SplitV");
  PnInputs = new QWidget;
  PnInputs->setObjectName("PnInputs");
  auto *inputs = new QHBoxLayout(PnInputs);
  inputs->setContentsMargins(0, 0, 0, 0);
  SplitH = new QSplitter(Qt::Horizontal);
  SplitH->setObjectName("SplitH");
  inputs->addWidget(SplitH);
  PnList = new QWidget;
  PnList->setObjectName("PnList");
  auto *listLayout = new QVBoxLayout(PnList);
  listLayout->setContentsMargins(0, 0, 0, 0);
  LBCharts = new QListView;
  LBCharts->setObjectName("LBCharts");
  LBCharts->setAccessibleName("Charts");
  LBCharts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LBCharts->setUniformItemSizes(true);
  SetControlHint(LBCharts, "Double click to calculate time lord sequence");
  listLayout->addWidget(LBCharts);
  PnBoxes = new QWidget;
  PnBoxes->setObjectName("PnBoxes");
  auto *boxes = new QVBoxLayout(PnBoxes);
  boxes->setContentsMargins(4, 2, 4, 2);
  CBTimeLordSys = new QComboBox;
  CBTimeLordSys->setObjectName("CBTimeLordSys");
  CBTimeLordSys->setAccessibleName("Time lord system");
  // The position in this box is used as the system's number, compared with the ts constants and
  // passed to GeneralList, so the names must stay in the order of those constants.
  for (const char *name : TimeLordSystemNames) CBTimeLordSys->addItem(name);
  SetControlHint(CBTimeLordSys, "Time Lord Systems| Select the time lord system you wish to use");
  CBStartPt = new QComboBox;
  CBStartPt->setObjectName("CBStartPt");
  CBStartPt->setAccessibleName("Starting place");
  SetControlHint(CBStartPt, "Starting Place| Choose the sign or planet that you wish to do a releasing from");
  SENumMajPeriods = new QSpinBox;
  SENumMajPeriods->setObjectName("SENumMajPeriods");
  SENumMajPeriods->setAccessibleName("Number of periods");
  SENumMajPeriods->setRange(1, MaxGeneralPeriods);
  SENumMajPeriods->setValue(10);
  SetControlHint(SENumMajPeriods, "Period Intervals| Enter number of general periods you wish to calculate.");
  boxes->addWidget(CBTimeLordSys);
  boxes->addWidget(CBStartPt);
  boxes->addWidget(SENumMajPeriods);
  boxes->addStretch();
  SplitH->addWidget(PnList);
  SplitH->addWidget(PnBoxes);
  // The two parts add up to the window's initial width: 327 + 163 = 490.
  SplitH->setSizes({327, 163});
  PnInputs->resize(490, 74);

  LBAphesis = new QListView;
  LBAphesis->setObjectName("LBAphesis");
  LBAphesis->setAccessibleName("Time lord periods");
  LBAphesis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every row is one line of the list's font: a list of many thousand rows is laid out at once.
  LBAphesis->setUniformItemSizes(true);
  // Made once and refilled for each list. Until then rows_ is null, which UpdateActions takes as
  // an empty list.
  rows_ = new TTimeLordRows(this);
  LBAphesis->setModel(rows_);
  TLForms::ShowTabbedRows(LBAphesis);
  SetControlHint(LBAphesis, "Double click period to get subdivisions or right click for other options");
  SplitV->addWidget(PnInputs);
  SplitV->addWidget(LBAphesis);
  SplitV->setSizes({74, 300});
  SplitV->setStretchFactor(1, 1);
  layout->addWidget(SplitV, 1);
  setCentralWidget(central);

  SBTimeLords = new QStatusBar;
  SBTimeLords->setObjectName("SBTimeLords");
  setStatusBar(SBTimeLords);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->addActions(
      {Action("actCalculateSubPeriods"), Action("actCalendar"), Action("actViewTransits"), Action("actExportText")});
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(Action("actPrint"));
  LBAphesis->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this point in its viewport's coordinates, so it is the viewport that
  // maps it to the screen.
  connect(LBAphesis, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &p) { PopupMenu1->popup(LBAphesis->viewport()->mapToGlobal(p)); });

  // The activated signal comes from the user's choice only, so filling the boxes or setting their
  // index in code does not start a calculation.
  connect(CBTimeLordSys, &QComboBox::activated, this, [this] { Guard([this] { CBTimeLordSysChange(); }); });
  connect(CBStartPt, &QComboBox::activated, this, [this] { Guard([this] { CBStartPtChange(); }); });
  // The chart chosen by a click is the one chosen by the arrows or Space too (the selection
  // follows them), and Enter lists it as a double click does.
  connect(LBCharts, &QListView::clicked, this, [this] { Guard([this] { actShowChartInfoExecute(); }); });
  // The order matters: the first call puts the selected row into selectedChartIndex_, and the
  // calculation reads it from there.
  const auto listChart = [this] {
    Guard([this] {
      actShowChartInfoExecute();
      actCalculateTimeLordsExecute();
    });
  };
  connect(LBCharts, &QListView::doubleClicked, this, listChart);
  OnEnterKey(LBCharts, listChart);
  // The double click asks for the sub-periods whatever the action's state; the builders
  // themselves refuse a header row. Enter asks as the double click does.
  connect(LBAphesis, &QListView::doubleClicked, this, [this] { Guard([this] { actCalculateSubPeriodsExecute(); }); });
  OnEnterKey(LBAphesis, [this] { Guard([this] { actCalculateSubPeriodsExecute(); }); });
  CloseByKeys(this);
  // Has to come after setModel, which gives the view its selection model. Setting another model
  // later would replace that object and leave this connection behind on the old one.
  connect(LBAphesis->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { UpdateActions(); });
}

// --- state ------------------------------------------------------------------------------------

void TFormTimeLords::UpdateActions() {
  // Before the controls are made the list is empty.
  const int row = LBAphesis ? LBAphesis->currentIndex().row() : -1;
  // Export, clear and print need only some row, while sub-periods and transits depend on the
  // current one, which is -1 when there is none.
  const bool rows = rows_ && rows_->rowCount() > 0;
  Action("actCalculateSubPeriods")->setEnabled(list_.HasSubPeriods(row));
  const bool transits = transitsAvailable_;
  // Both conditions count: the transit display must be available and the row must have a start
  // moment. actViewTransitsExecute relies on this before it reads the start.
  Action("actViewTransits")->setEnabled(transits && list_.RowStart(row).has_value());
  Action("actExportText")->setEnabled(rows);
  Action("actClear")->setEnabled(rows);
  Action("actPrint")->setEnabled(rows);
}

// Gathers what a list depends on from the session and the controls, which must be built by now.
// The house set is the copy taken at the last showing, not the session's present one.
TListSettings TFormTimeLords::ListSettings() const {
  TListSettings s;
  s.Settings = session_->TimeLords();
  s.ChremaHouses = chremaHouses_;
  const ProgramOptions &o = session_->Options();
  ProgramOptions::DateStyleOfItem(o.DateStyle, s.DateStyle);
  s.Zodiac = o.ValidZodiac();
  s.Count = SENumMajPeriods->value();
  // This is -1 for a system without starting places, because its box is empty.
  s.StartPoint = CBStartPt->currentIndex();
  return s;
}

bool TFormTimeLords::ComputeChart(int index, TNatalChart &chart, TPXDateTime *moment) {
  return TLForms::ComputeListChart(*session_, index, chart, moment);
}

void TFormTimeLords::ShowListMessage(const TTimeLordList &list) {
  if (!list.Message.empty()) MessageHook::ShowError(this, QString::fromStdString(list.Message));
}

// --- handlers ---------------------------------------------------------------------------------

void TFormTimeLords::CheckCBTimeLordSysIndex() {
  EnsureBuilt();
  // A first setting by system alone; during a showing CBTimeLordSysChange comes later and decides
  // by whether there are places to choose from.
  CBStartPt->setEnabled(CBTimeLordSys->currentIndex() == tsAphesisUser);
}

// Refits the starting places and the number of periods to the chosen system, then lists at once. A
// number the user typed gives way to the system's default where it has one.
void TFormTimeLords::CBTimeLordSysChange() {
  EnsureBuilt();
  const int system = CBTimeLordSys->currentIndex();
  // Undoes the disabling an earlier system may have left, so the cases below need only disable.
  SENumMajPeriods->setEnabled(true);
  {
    // Clearing and refilling would otherwise report every passing index to listeners.
    const QSignalBlocker block(CBStartPt);
    CBStartPt->clear();
    for (const std::string &place : StartPlaces(system)) CBStartPt->addItem(QString::fromStdString(place));
    CBStartPt->setCurrentIndex(CBStartPt->count() > 0 ? 0 : -1);
  }
  CBStartPt->setEnabled(CBStartPt->count() > 0);
  switch (system) {
    case tsProfections:
      // The range goes before the value: a spin box cuts values to its present range, so under a
      // lower maximum left by another system the 120 would be cut.
      SENumMajPeriods->setRange(1, MaxProfectionYears);
      SENumMajPeriods->setValue(120);
      break;
    case tsCircumambulations:
      // A range of one number forces the value to 1, whatever it was; a former 120 becomes 1.
      SENumMajPeriods->setRange(1, 1);
      SENumMajPeriods->setEnabled(false);
      break;
    case tsAscensionalTimes: SENumMajPeriods->setEnabled(false); break;
    default:
      SENumMajPeriods->setRange(1, MaxGeneralPeriods);
      SENumMajPeriods->setValue(10);
      break;
  }
  actCalculateTimeLordsExecute();
}

void TFormTimeLords::CBStartPtChange() { actCalculateTimeLordsExecute(); }

// Empties the old list before computing, so a chart that can't be computed leaves no rows, no
// listed chart and disabled commands instead of another chart's periods.
void TFormTimeLords::actCalculateTimeLordsExecute() {
  EnsureBuilt();
  rows_->Clear();
  list_ = TTimeLordList();
  listChartIndex_ = -1;
  UpdateActions();
  TNatalChart chart;
  if (!ComputeChart(selectedChartIndex_, chart)) return;
  list_ = GeneralList(CBTimeLordSys->currentIndex(), chart, ListSettings());
  // Remembers which chart the rows belong to, as the selection may move on while they stay on
  // screen.
  listChartIndex_ = selectedChartIndex_;
  // The model gets its own copy; list_ keeps its rows, since the sub-periods are built from it.
  rows_->SetRows(list_.Rows);
  UpdateActions();
  // The message comes last, when rows and actions already agree with the new list.
  ShowListMessage(list_);
}

void TFormTimeLords::actCalculateSubPeriodsExecute() {
  EnsureBuilt();
  // Without the sub-period view there is nothing to list them in.
  if (!isSignalConnected(QMetaMethod::fromSignal(&TFormTimeLords::SubPeriodsListed))) return;
  // Cleared before the new list is tried, so a refused row leaves the sub-period view empty and
  // not showing the periods of an earlier row.
  emit SubPeriodsCleared();
  const TTimeLordList sub = SubPeriodList(list_, LBAphesis->currentIndex().row());
  ShowListMessage(sub);
  // Passes the chart the general list was built from, which can differ from the one now selected.
  if (!sub.Rows.empty()) emit SubPeriodsListed(sub, listChartIndex_);
}

void TFormTimeLords::actViewTransitsExecute() {
  EnsureBuilt();
  // Refreshes the action for the current row, so that the test below also tells whether RowStart
  // has a value to read.
  UpdateActions();
  if (!Action("actViewTransits")->isEnabled()) return;
  // While the stepper supplies the moment, the row's start must not overwrite it, so
  // selectedPeriodJD_ stays as it was.
  if (!jdFromStepper_) selectedPeriodJD_ = *list_.RowStart(LBAphesis->currentIndex().row());
  ShowTransitsAt(listChartIndex_, selectedPeriodJD_, true);
}

// Shows the transits in a fixed order: the sub-period view is told first, the stepper is claimed
// before the view state draws, and it comes up afterwards. A negative index stops it before any
// signal. Only a call from this window's list changes selectedPeriodJD_.
void TFormTimeLords::ShowTransitsAt(int chartIndex, double jd, bool fromList) {
  if (chartIndex < 0) return;
  emit TransitsShown(chartIndex, jd, fromList);
  transitsFromList_ = fromList;
  if (fromList) selectedPeriodJD_ = jd;
  emit ClaimStepper();
  session_->ViewState().ShowTransits(chartIndex, jd);
  emit ShowStepper();
}

void TFormTimeLords::actExportTextExecute() {
  EnsureBuilt();
  emit ExportWanted(TLForms::ExportCaption, TLForms::ExportLines(LBAphesis));
}

void TFormTimeLords::actPrintExecute() {
  EnsureBuilt();
  // The job is named after the chart held in list_, so it fits the printed rows even if another
  // chart has been selected since.
  TLForms::PrintList(this, LBAphesis, QString(), PrintJobName(QString::fromStdString(list_.Chart.Name), Caption));
}

// Forgets the list and its chart but leaves selectedChartIndex_ alone, so the same chart can be
// listed again without choosing it anew.
void TFormTimeLords::actClearExecute() {
  EnsureBuilt();
  rows_->Clear();
  list_ = TTimeLordList();
  listChartIndex_ = -1;
  Action("actCalculateTimeLords")->setEnabled(true);
  UpdateActions();
}

// The one way to change the list's font here: the signal lets the sub-period view follow, both for
// a font the user picks and for one restored from the store.
void TFormTimeLords::SetListFont(const QFont &font, const QColor &color) {
  TLForms::PutListFont(LBAphesis, font, color);
  emit ListFontChanged(font, color);
}

void TFormTimeLords::actSelectFontExecute() {
  EnsureBuilt();
  QFont font = LBAphesis->font();
  bool ok = false;
  ok = AskFont(this, font);
  // The dialog is asked for a font only, so the present text colour is handed on unchanged.
  if (ok) SetListFont(font, LBAphesis->palette().color(QPalette::Text));
  CBTimeLordSysChange();
  if (subPeriodsShown_) actCalculateSubPeriodsExecute();
}

void TFormTimeLords::actCalendarExecute() { emit CalendarWanted(selectedChartIndex_); }

// Takes the selected row as the window's chart and announces it, even if it is the same as before.
// With nothing selected the former index stays. The title changes only when the index lies within
// the chart set.
void TFormTimeLords::actShowChartInfoExecute() {
  EnsureBuilt();
  if (const QItemSelectionModel *selection = LBCharts->selectionModel())
    for (const QModelIndex &index : selection->selectedRows())
      selectedChartIndex_ = index.row();
  emit ListedChartChanged(selectedChartIndex_);
  TPXBirthCharts &charts = session_->Charts();
  if (selectedChartIndex_ >= 0 && selectedChartIndex_ < charts.BirthChartSet()->Count())
    setWindowTitle("Time Lords For " + QString::fromStdString(charts.BirthChartSet()->Items(selectedChartIndex_)->ChartName()));
}

void TFormTimeLords::actSetChremaHousesExecute() {
  chremaHouses_ = session_->Chrema().HouseSet();
}

// --- settings ---------------------------------------------------------------------------------

void TFormTimeLords::actSavePositionExecute() {
  EnsureBuilt();
  TLForms::SaveBounds(this, kOptions, "ftl");
  TSettingsStore store;
  // The keys read crosswise: "SplitVpos" holds the list's width, which is the place of SplitH's
  // handle, and "SplitHpos" holds the inputs' height, set by SplitV. The restore reads them the
  // same way.
  store.WriteInteger(kOptions, "SplitVpos", PnList->width());
  store.WriteInteger(kOptions, "SplitHpos", PnInputs->height());
}

void TFormTimeLords::actRestorePositionExecute() {
  EnsureBuilt();
  // The bounds come first because the stored splitter places are limited by the window's width and
  // height.
  TLForms::RestoreBounds(this, kOptions, "ftl");
  TSettingsStore store;
  // In a window 490 wide, a stored 900 becomes 490 and leaves 0 for the boxes, while 327 leaves
  // 163. The inner max keeps the upper limit from falling below 0, as clamp requires.
  const int listWidth = std::clamp(ReadStoredInt(store, kOptions, "SplitVpos", 327), 0, std::max(0, width()));
  const int inputsHeight = std::clamp(ReadStoredInt(store, kOptions, "SplitHpos", 74), 0, std::max(0, height()));
  SplitH->setSizes({listWidth, std::max(0, width() - listWidth)});
  SplitV->setSizes({inputsHeight, std::max(0, height() - inputsHeight)});
}

// The bar as high as its rows of bands.
void TFormTimeLords::FitControlBarHeight() {
  int bottom = 0;
  for (const QWidget *w : {static_cast<QWidget *>(actMenuTimeLords), static_cast<QWidget *>(tbFile),
                           static_cast<QWidget *>(tbPeriods), static_cast<QWidget *>(tbFont), static_cast<QWidget *>(tbHelp)})
    bottom = std::max(bottom, w->y() + w->height());
  // The lowest band edge sets the height, say 30 + 24 = 54, but 200 is the most, so a band placed
  // far down can't make the strip push the lists out of the window.
  ControlBar1->setMinimumHeight(std::min(bottom, 200));
}

void TFormTimeLords::RestoreToolBarPositions() {
  EnsureBuilt();
  TSettingsStore store;
  for (const TBand &band : Bands) {
    auto *w = ControlBar1->findChild<QWidget *>(band.Name);
    // The present place serves as the default for a band the store doesn't know.
    const QPoint now = w->pos();
    const int top = ReadStoredInt(store, kTimeLordsForm, (std::string(band.Prefix) + "Top").c_str(), now.y());
    const int left = ReadStoredInt(store, kTimeLordsForm, (std::string(band.Prefix) + "Left").c_str(), now.x());
    // A stored -20 becomes 0 and 9999 becomes 4000; KeepBandsOnStrip then deals with what still
    // lies off the strip.
    PlaceBand(w, QPoint(std::clamp(left, 0, MaxBandPlace), std::clamp(top, 0, MaxBandPlace)));
  }
  KeepBandsOnStrip(ControlBar1, {actMenuTimeLords, tbFile, tbPeriods, tbFont, tbHelp});
  // Measured only after the bands have their final places.
  FitControlBarHeight();
  QFont font(QString::fromStdString(store.ReadString(kTimeLordsForm, "FontName", "MS Sans Serif")));
  // The limits also catch a stored -1, which pointSize() gives for a font sized in pixels; it
  // becomes 4, as Qt accepts only sizes above zero.
  font.setPointSize(std::clamp(ReadStoredInt(store, kTimeLordsForm, "FontSize", 8), 4, 96));
  SetListFont(font, ColorOfStored(ReadStoredInt(store, kTimeLordsForm, "FontColor", 0)));
}

// Writes the keys RestoreToolBarPositions reads, so a change of key or colour format must be made
// in both.
void TFormTimeLords::SaveToolBarPositions() {
  EnsureBuilt();
  TSettingsStore store;
  for (const TBand &band : Bands) {
    const QWidget *w = ControlBar1->findChild<QWidget *>(band.Name);
    store.WriteInteger(kTimeLordsForm, std::string(band.Prefix) + "Top", w->y());
    store.WriteInteger(kTimeLordsForm, std::string(band.Prefix) + "Left", w->x());
  }
  store.WriteString(kTimeLordsForm, "FontName", LBAphesis->font().family().toStdString());
  store.WriteInteger(kTimeLordsForm, "FontColor", StoredColor(LBAphesis->palette().color(QPalette::Text)));
  store.WriteInteger(kTimeLordsForm, "FontSize", LBAphesis->font().pointSize());
}

// --- window events ----------------------------------------------------------------------------

void TFormTimeLords::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Spontaneous events come from the window system, as when a minimised window returns; those must
  // not reset the list. inShow_ stops a second run from inside FormShow.
  if (event->spontaneous() || inShow_) return;
  inShow_ = true;
  Guard([this] { FormShow(); });
  inShow_ = false;
}

// Prepares the window at each showing. The order counts: the chart is chosen and the house set
// copied before CBTimeLordSysChange at the end computes the list from them.
void TFormTimeLords::FormShow() {
  RestoreToolBarPositions();
  // Done once per model. Connecting at every showing would run the handler several times for one
  // selection change.
  if (LBCharts->model() != &session_->ChartLines()) {
    LBCharts->setModel(&session_->ChartLines());
    connect(LBCharts->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      // While the window is being shown, inShow_ mutes this handler; FormShow calls it once itself
      // after the row is set.
      if (!inShow_ && LBCharts->selectionModel()->hasSelection()) Guard([this] { actShowChartInfoExecute(); });
    });
  }
  // Drops the row left from the last showing, so the session's chosen chart can take its place.
  if (QItemSelectionModel *selection = LBCharts->selectionModel()) selection->clear();
  actClearExecute();
  CheckCBTimeLordSysIndex();
  {
    const ChartListStore &lines = session_->ChartLines();
    if (const QModelIndex current = lines.index(lines.Chosen(), 0); current.isValid())
      LBCharts->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  }
  actShowChartInfoExecute();
  actSetChremaHousesExecute();
  actRestorePositionExecute();
  CBTimeLordSysChange();
}

void TFormTimeLords::hideEvent(QHideEvent *event) {
  QMainWindow::hideEvent(event);
  // Minimising arrives as a spontaneous event and keeps the list; a real hide empties it.
  if (!event->spontaneous()) actClearExecute();
}

void TFormTimeLords::closeEvent(QCloseEvent *event) {
  // Runs while the window is still up. The hide that follows an accepted close then clears the
  // list through hideEvent.
  Guard([this] { FormClose(); });
  event->accept();
}

void TFormTimeLords::FormClose() {
  EnsureBuilt();
  emit SubWindowsToClose();  // the sub-period view, then the age calendar
  emit CloseStepper();
  // The transits make the inner chart the listed one: the chart view gets its own back.
  {
    ChartViewState &view = session_->ViewState();
    if (view.Showing() && view.InnerChart() >= 0 && LBCharts->currentIndex().row() != view.InnerChart())
      view.ShowChart();
  }
  // One write of the settings file for everything the window keeps.
  TSettingsBatch batch;
  SaveToolBarPositions();
  // This and the call before it each open a store of their own; the batch around them joins their
  // writes, so Commit has to come after both.
  actSavePositionExecute();
  batch.Commit();
}

bool TFormTimeLords::event(QEvent *event) {
  // Before the controls are made there is no status bar, and the tip goes to the base class.
  // Otherwise it is shown here and, by returning true, counts as handled.
  if (event->type() == QEvent::StatusTip && SBTimeLords) {
    SBTimeLords->showMessage(" " + static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}
