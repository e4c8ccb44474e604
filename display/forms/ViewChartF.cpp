#include "display/forms/ViewChartF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "core/ChartDesignSettings.h"
#include "core/ChartListStore.h"
#include "core/ChartPoints.h"
#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/ChartCanvas.h"
#include "display/forms/HintDisplay.h"
#include "display/forms/PXChartPoint.h"
#include "display/PublishedPoints.h"
#include "display/forms/PublishedChart.h"
#include "platform/Convert.h"
#include "platform/ProgramFolders.h"
#include "platform/SettingsStore.h"
#include "platform/forms/BandGrip.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/Help.h"

namespace {

constexpr const char *kForms = "Forms";
constexpr const char *kToolBars = "ToolBars";
constexpr const char *kToolbars = "Toolbars";

// The minor bodies of a ring: the planetoids and the hypothetical points.
bool IsMinorBody(TWheelPoint p) { return ChartPoint(ViewPointInfo(p).point).Minor(); }

void SetActionHint(QAction *action, const QString &hint) {
  action->setToolTip(HintText::ToolTipText(hint));
  action->setStatusTip(HintText::StatusText(hint));
}

// A list of the charts as wide as the chart chosen in it, and no narrower than its least number
// of letters: fitted to all its lines, as Qt fits a list, it would measure every line at every
// change of them, a hundred thousand charts' at each deletion.
class TChartChoice : public QComboBox {
public:
  TChartChoice() {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
  }
  QSize sizeHint() const override {
    const QFontMetrics fm = fontMetrics();
    const QSize text(std::max(minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X')),
                              fm.boundingRect(currentText()).width()),
                     std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
  }
  // Where the bar is short of room the list gives way, down to its twenty letters.
  QSize minimumSizeHint() const override {
    const QFontMetrics fm = fontMetrics();
    const QSize text(minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X')),
                     std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).boundedTo(sizeHint());
  }
};

// The list of views keeps the width of its longest item, however short of room its bar is: the
// chart lists beside it give way.
class TViewChoice : public QComboBox {
public:
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

TFormViewChart::TFormViewChart(ChartSession *session, QWidget *parent)
    : QMainWindow(parent),
      session_(session),
      charts_(&session_->Charts()),
      chartLines_(&session_->ChartLines()),
      driver_(&session_->Driver()),
      design_(&session_->Design()),
      options_(&session_->Options()),
      state_(&session_->ViewState()),
      points_(PublishedPoints(*session_).Points()) {
  // A top-level window of its own, with its own task bar button.
  setWindowFlag(Qt::Window, true);
  setObjectName("FormViewChart");
  setWindowTitle(Caption);
  FormCreate();
  ConnectSession();
}

TFormViewChart::~TFormViewChart() { state_->SetShowing(false); }

void TFormViewChart::ConnectSession() {
  ChartViewState *state = state_;
  connect(state, &ChartViewState::Changed, this, &TFormViewChart::StateChanged);
  connect(state, &ChartViewState::ChartToShow, this, &TFormViewChart::PresentChart);
  connect(state, &ChartViewState::ViewToShow, this, &TFormViewChart::PresentView);
  connect(state, &ChartViewState::ComputedChartToShow, this, &TFormViewChart::PresentComputedChart);
  connect(state, &ChartViewState::BiWheelToShow, this, &TFormViewChart::PresentBiWheel);
  connect(state, &ChartViewState::RedrawWanted, this, &TFormViewChart::PresentRedraw);
  // The designer's settings reach the labels whether or not the window is on the screen: the
  // sizes at once, the Capricorn style at every restore and save, the colours at a save, and the
  // glyph characters once the font is registered.
  TSettingsNotices *design = &session_->DesignModel();
  connect(design, &TSettingsNotices::Edited, this, [this](int part) {
    if (part == dpFontSizes) ApplyDesignFontSizes();
    else if (part == dpGlyphFont) AssignGlyphCodes(Design().EuroCapricorn);
  });
  connect(design, &TSettingsNotices::Restored, this, [this] {
    ApplyDesignFontSizes();
    ApplyEuroCapricorn(Design().EuroCapricorn);
  });
  connect(design, &TSettingsNotices::Saved, this, [this] {
    ApplyEuroCapricorn(Design().EuroCapricorn);
    ApplyDesignColors();
  });
  connect(&PublishedPoints(*session_), &TPublishedPoints::Published, this, &TFormViewChart::FollowPublishing);
  {
    const QSignalBlocker b1(CBBaseChart), b2(CBOuterWheel);
    CBBaseChart->setModel(chartLines_);
    CBOuterWheel->setModel(chartLines_);
  }
  SetDriverSources(renderer_.Sources(), driver_);
  StateChanged();
}

void TFormViewChart::FollowPublishing(bool outer) {
  if (!outer) {
    computedWith_ = Options();
    for (int i = 0; i < ViewPointCount; ++i)
      innerPoints_[i]->SetHint(QString::fromStdString(points_.Inner(static_cast<TWheelPoint>(i)).Hint));
  } else {
    for (int i = 0; i < ViewPointCount; ++i)
      outerPoints_[i]->SetHint(QString::fromStdString(points_.Outer(static_cast<TWheelPoint>(i)).Hint));
  }
  // A body the ephemeris could not compute is left out of the wheel; the status bar says which
  // and why, so that its absence is no puzzle.
  std::string text = driver_->OmissionText(ecInner);
  const std::string outerText = driver_->OmissionText(ecOuter);
  if (State().View() == cvBiWheel && !outerText.empty()) text += (text.empty() ? "" : " ") + outerText;
  if (text.empty()) SBChart->clearMessage();
  else ShowHintInStatusBar(QString::fromStdString(text));
}

void TFormViewChart::FormCreate() {
  // Hints stay up while the mouse rests on their control, in every window.
  THintHidePause::Install(THintHidePause::DefaultPause);

  BuildActions();
  auto *client = new QWidget(this);
  client->setObjectName("ClientArea");
  auto *layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildControlBar();
  BuildPanel();
  layout->addWidget(ControlBar1);
  layout->addWidget(Panel1, 1);
  setCentralWidget(client);

  SBChart = new QStatusBar(this);
  SBChart->setObjectName("SBChart");
  SBChart->setSizeGripEnabled(true);
  setStatusBar(SBChart);

  resizeTimer_ = new QTimer(this);
  resizeTimer_->setSingleShot(true);
  connect(resizeTimer_, &QTimer::timeout, this, [this] { Guard([this] { FormResize(); }); });

  TChartSources &src = renderer_.Sources();
  src.Design = design_;
  src.Options = options_;
  src.Points = &points_;
  src.View = State().View();
  renderer_.OnBiWheelCaption = [this] {
    if (State().Caption() == bcTransit) CaptionTransit();
    else CaptionChartPair();
  };
  NowDate.SetDateStyle(DateOrder());
  resize(800, 600);
  ConnectTextHandlers();
  UpdateActions();
}

// --- construction ---------------------------------------------------------------------------

QAction *TFormViewChart::MakeAction(const char *name, const QString &caption, const QString &hint) {
  auto *a = new QAction(caption, this);
  a->setObjectName(name);
  if (!hint.isEmpty()) SetActionHint(a, hint);
  actions_.append(a);
  addAction(a);
  return a;
}

QAction *TFormViewChart::Action(const QString &name) const { return FindNamed(actions_, name); }

void TFormViewChart::BuildActions() {
  QAction *saveAs = MakeAction("actSaveAs", "Save &As...", "Save uni-wheel or inside chart of bi-wheel as...");
  MakeAction("actRectify", "Re&ctify...", "Rectify birth chart");
  MakeAction("actEditHtml", "Print Pre&view...       ", "Print preview and html viewer");
  MakeAction("actPrint", "&Print", "Print chart currently displayed");
  MakeAction("actCreateHtmlReport", "Html &Report...", "Create html report for current chart and view in web browser");
  MakeAction("actCreatePdf", "Create PDF", "Create Adobe Acrobat (*.pdf) file and view");
  QAction *reports = MakeAction("actReports", " R&eports...    ", "View list of reports for lots, dignities, etc.");
  QAction *ephemeris = MakeAction("actEphemeris", "Ep&hemeris", "View graphic ephemeris");
  QAction *timeLords = MakeAction("actViewTimeLords", "&Time Lords...", "View time lords");
  QAction *testimony = MakeAction("actTestimony", "&Testimony...", "View the testimony wizard");
  QAction *help = MakeAction("actHelp", "&Help...", "View chart help");
  QAction *exit = MakeAction("actExit", "E&xit", "Close chart viewer");
  QAction *draw = MakeAction("actBBDraw", "Draw", "Draw chart(s) based upon current selection(s) ");
  QAction *swap = MakeAction("actSwap", "Swap", "Switch inner and outer wheels");
  QAction *drawBi = MakeAction("actDrawBiWheel", "Draw Bi-Wheel", "");
  connect(saveAs, &QAction::triggered, this, [this] { Guard([this] { actSaveAsExecute(); }); });
  connect(exit, &QAction::triggered, this, [this] { actExitExecute(); });
  connect(draw, &QAction::triggered, this, [this] { Guard([this] { actBBDrawExecute(); }); });
  connect(swap, &QAction::triggered, this, [this] { Guard([this] { actSwapExecute(); }); });
  connect(drawBi, &QAction::triggered, this, [this] { Guard([this] { actDrawBiWheelExecute(); }); });
  connect(help, &QAction::triggered, this, [] { ShowHelp(3043); });
  connect(timeLords, &QAction::triggered, this, &TFormViewChart::ViewTimeLords);
  connect(testimony, &QAction::triggered, this, &TFormViewChart::ShowTestimony);
  connect(reports, &QAction::triggered, this, &TFormViewChart::ShowReports);
  connect(ephemeris, &QAction::triggered, this, &TFormViewChart::OpenEphemeris);
  SetHelpContext(this, 3043);

  namespace I = ImageIndex;
  const std::pair<const char *, int> images[] = {
      {"actSaveAs", I::SaveAs},          {"actRectify", I::Rectify},         {"actEditHtml", I::PrintPreview},
      {"actPrint", I::Print},            {"actCreateHtmlReport", I::HtmlReport}, {"actCreatePdf", I::Pdf},
      {"actReports", I::Reports},        {"actEphemeris", I::GraphicEphemeris}, {"actViewTimeLords", I::TimeLords},
      {"actTestimony", I::Testimony},    {"actHelp", I::Help},               {"actExit", I::Exit},
      {"actBBDraw", I::Redraw},          {"actSwap", I::Swap},               {"actDrawBiWheel", I::BiWheel},
  };
  for (const auto &[name, image] : images) SetActionImage(Action(name), image);

  // Rectifying is not offered.
  unavailable_ = {"actRectify"};
  for (QAction *a : actions_)
    if (unavailable_.contains(a->objectName())) a->setEnabled(false);
}

void TFormViewChart::BuildControlBar() {
  ControlBar1 = new QWidget;
  ControlBar1->setObjectName("ControlBar1");
  ControlBar1->setAutoFillBackground(true);

  // Each band named in words, as a screen reader says it.
  auto band = [this](const char *name, const char *title) {
    auto *bar = new QToolBar(title, ControlBar1);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    // The tool bars' buttons show their images, their captions in the hints; the panels' own
    // buttons keep theirs beside the image.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    auto *grip = new TBandGrip(bar);
    connect(grip, &TBandGrip::Dragged, this, [this, bar](QPoint pos) { SetBandPosition(bar->objectName(), pos); });
    bar->addWidget(grip);
    return bar;
  };
  // The list of views as wide as its lines in the desktop's font, the chart lists as their chosen
  // chart and no narrower than a name of twenty letters. The bands have no room for captions:
  // each box is named for a screen reader alone.
  auto combo = [](const char *name, const QString &spoken, const QString &hint, int letters) {
    QComboBox *c = letters > 1 ? static_cast<QComboBox *>(new TChartChoice) : new TViewChoice;
    c->setObjectName(name);
    c->setAccessibleName(spoken);
    c->setEditable(false);
    c->setMinimumContentsLength(letters);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SetControlHint(c, hint);
    return c;
  };
  auto button = [](const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(16, 16));
    if (!hint.isEmpty()) SetControlHint(b, hint);
    return b;
  };

  ChtPanel = band("ChtPanel", "Chart");
  CBView = combo("CBView", "Chart type", "Select chart type", 1);
  CBView->addItems({"Uni-Wheel", "Square Chart", "Bi-Wheel"});
  CBView->setCurrentIndex(0);
  bbDraw = button("bbDraw", "Draw", "");
  bbDraw->setDefaultAction(Action("actBBDraw"));
  CBBaseChart = combo("CBBaseChart", "Chart", "Select chart to display", 20);
  bbSwap = button("bbSwap", "Swap", "");
  bbSwap->setDefaultAction(Action("actSwap"));
  SetActionHint(Action("actSwap"), "Swap inner and outer chart rings");
  CBOuterWheel = combo("CBOuterWheel", "Outer wheel chart", "Select chart for the outside wheel", 20);
  CBOuterWheel->setEnabled(false);
  ChtPanel->addWidget(CBView);
  ChtPanel->addWidget(bbDraw);
  ChtPanel->addWidget(CBBaseChart);
  ChtPanel->addWidget(bbSwap);
  ChtPanel->addWidget(CBOuterWheel);

  DatePanel = band("DatePanel", "Date");
  bbNow = button("bbNow", "Now", "Load current date");
  SetButtonImage(bbNow, ImageIndex::Today);
  EditDate = new QLineEdit;
  EditDate->setObjectName("EditDate");
  EditDate->setAccessibleName("Date");
  // Room for the widest date of the date orders, "28/12/-1000", in the desktop's font.
  EditDate->setFixedWidth(EditWidthFor(EditDate, "00/00/-0000"));
  SetControlHint(EditDate, "Date input for finding current time lords");
  EditDate->installEventFilter(this);
  bbCurrentTL = button("bbCurrentTL", "TL", "Show current time lords");
  bbCurrentTL->setAccessibleName("Time lords in force on the date");
  SetButtonImage(bbCurrentTL, ImageIndex::CurrentTimeLords);
  bbCurrentTL->setMouseTracking(true);
  bbCurrentTL->installEventFilter(this);
  // It lists what is in force on the date for a chart shown (UpdateActions).
  bbCurrentTL->setEnabled(false);
  DatePanel->addWidget(bbNow);
  DatePanel->addWidget(EditDate);
  DatePanel->addWidget(bbCurrentTL);

  tbTools = band("tbTools", "Tools");
  tbTools->addAction(Action("actSaveAs"));
  tbTools->addAction(Action("actRectify"));
  tbTools->addAction(Action("actEditHtml"));
  tbTools->addAction(Action("actPrint"));
  tbTools->addSeparator();
  tbTools->addAction(Action("actCreateHtmlReport"));
  tbTools->addAction(Action("actCreatePdf"));
  tbTools->addSeparator();
  tbTools->addAction(Action("actReports"));
  tbTools->addAction(Action("actEphemeris"));
  tbTools->addAction(Action("actViewTimeLords"));
  tbTools->addAction(Action("actTestimony"));

  tbHelp = band("tbHelp", "Help");
  tbHelp->addAction(Action("actHelp"));
  tbHelp->addAction(Action("actExit"));

  // The window has no menu: every command is reached by its own keys, in the order of the bands.
  GiveCommandKeys({{Action("actBBDraw")},
                   {Action("actSwap")},
                   {bbNow},
                   {Action("actSaveAs"), QKeySequence::SaveAs},
                   {Action("actRectify")},
                   {Action("actEditHtml")},
                   {Action("actPrint"), QKeySequence::Print},
                   {Action("actCreateHtmlReport")},
                   {Action("actCreatePdf")},
                   {Action("actReports")},
                   {Action("actEphemeris")},
                   {Action("actViewTimeLords")},
                   {Action("actTestimony")},
                   {Action("actHelp"), QKeySequence::HelpContents},
                   {Action("actExit"), QKeySequence::Close}});
  LetToolButtonsTakeFocus(ControlBar1);

  for (QToolBar *bar : {ChtPanel, DatePanel, tbTools, tbHelp}) bar->adjustSize();
  // The layout of the bands as the window is made: in their order, each row as full as the
  // screen's width allows, so that every band can be reached on a small screen too.
  int width = 800;
  if (QScreen *screen = QGuiApplication::primaryScreen()) width = screen->geometry().width();
  int x = 11, y = 2, rowHeight = 0;
  for (QToolBar *bar : {ChtPanel, DatePanel, tbTools, tbHelp}) {
    if (x > 11 && x + bar->width() > width - 12) {
      x = 11;
      y += rowHeight + 2;
      rowHeight = 0;
    }
    bar->move(x, y);
    x += bar->width() + 13;
    rowHeight = std::max(rowHeight, bar->height());
  }
  LayoutControlBar();
  // A narrower window moves the bands along their rows, and those that a row cannot hold to a
  // row of their own.
  connect(KeepBandsOnStripWhenResized(ControlBar1, {ChtPanel, DatePanel, tbTools, tbHelp}), &TStripFollower::LaidOut, this,
          &TFormViewChart::LayoutControlBar);

  // A pick in a list is the state's; the mirroring sets the lists with their signals blocked.
  connect(CBView, &QComboBox::currentIndexChanged, this, [this](int i) { ViewState().SetView(i); });
  connect(CBBaseChart, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!chartLines_->Resetting()) ViewState().SetInnerChart(i);
  });
  connect(CBOuterWheel, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!chartLines_->Resetting()) ViewState().SetOuterChart(i);
  });
  connect(CBView, &QComboBox::activated, this, [this] { Guard([this] { CBViewChange(); }); });
  connect(CBOuterWheel, &QComboBox::activated, this, [this] { Guard([this] { CBViewChange(); }); });
  connect(CBBaseChart, &QComboBox::activated, this, [this] { Guard([this] { CBBaseChartClick(); }); });
  connect(bbNow, &QToolButton::clicked, this, [this] { bbNowClick(); });
  connect(bbCurrentTL, &QToolButton::clicked, this, [this] { Guard([this] { bbCurrentTLClick(); }); });
  connect(EditDate, &QLineEdit::textChanged, this, [this] { bbCurrentTLMouseMove(); });
}

void TFormViewChart::BuildPanel() {
  Panel1 = new QWidget;
  Panel1->setObjectName("Panel1");
  // The glyph labels beside the degrees are black on the wheel's white, as on the report image.
  SetWhiteGround(Panel1);

  ChartImage = new QLabel(Panel1);
  ChartImage->setObjectName("ChartImage");
  ChartImage->move(2, 2);
  ChartImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PBInner = new QLabel(Panel1);
  PBInner->setObjectName("PBInner");
  PBInner->setGeometry(4, 5, 177, 76);
  PBOuter = new QLabel(Panel1);
  PBOuter->setObjectName("PBOuter");
  PBOuter->setGeometry(4, 661, 177, 76);

  auto makePoint = [this](TViewChartPoint &data) {
    auto *cp = new TPXChartPoint(Panel1);
    cp->setObjectName(QString::fromStdString(data.Name));
    cp->SetData(&data);
    cp->setCursor(Qt::PointingHandCursor);
    cp->setAlignment(Qt::AlignCenter);
    cp->setMargin(0);
    cp->setAttribute(Qt::WA_TranslucentBackground);
    cp->SetGlyphCode(data.GlyphCode);
    cp->hide();
    return cp;
  };
  auto makeGlyph = [this](const TGlyphLabel &data) {
    auto *l = new QLabel(Panel1);
    l->setObjectName(QString::fromStdString(data.Name));
    l->setFont(GlyphLabelFont());
    l->setMargin(0);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->hide();
    return l;
  };
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    innerPoints_.push_back(makePoint(points_.Inner(p)));
    outerPoints_.push_back(makePoint(points_.Outer(p)));
    if (i < WheelBodyCount) innerGlyphs_.push_back(makeGlyph(points_.InnerGlyphLabel(p)));
    outerGlyphs_.push_back(makeGlyph(points_.OuterGlyphLabel(p)));
  }
  for (int s = 1; s <= 12; ++s) {
    TPXChartPoint *cp = makePoint(points_.SignPoint(s));
    cp->SetHint(QString::fromStdString(points_.SignPoint(s).Hint));
    signPoints_.push_back(cp);
  }
}

// --- the band layout ------------------------------------------------------------------------

QToolBar *TFormViewChart::Band(const QString &name) const {
  for (QToolBar *bar : {ChtPanel, DatePanel, tbTools, tbHelp})
    if (bar && bar->objectName() == name) return bar;
  return nullptr;
}

QPoint TFormViewChart::BandPosition(const QString &band) const {
  const QToolBar *bar = Band(band);
  return bar ? bar->pos() : QPoint();
}

void TFormViewChart::SetBandPosition(const QString &band, QPoint pos) {
  QToolBar *bar = Band(band);
  if (!bar) return;
  // A band never leaves the bar, wherever a drag or a stored place (from a wider screen) puts it.
  PlaceBand(bar, pos);
  KeepBandsOnStrip(ControlBar1, {ChtPanel, DatePanel, tbTools, tbHelp});
  LayoutControlBar();
}

void TFormViewChart::LayoutControlBar() {
  // The bar sizes itself to hold every band.
  int bottom = 0;
  for (QToolBar *bar : {ChtPanel, DatePanel, tbTools, tbHelp})
    if (bar) bottom = std::max(bottom, bar->geometry().bottom() + 1);
  ControlBar1->setFixedHeight(bottom + 2);
}

void TFormViewChart::LayoutPanel() {
  // The caption blocks of the bi-wheel keep their distance from the bottom of the panel.
  PBOuter->move(4, std::max(PBInner->geometry().bottom() + 1, Panel1->height() - 5 - PBOuter->height()));
}

// --- the settings models ----------------------------------------------------------------------

void TFormViewChart::StateChanged() {
  // The lists show the state; setting them from here is no pick of the user's.
  const QSignalBlocker b0(CBView), b1(CBBaseChart), b2(CBOuterWheel);
  const ChartViewState &s = State();
  auto mirror = [](QComboBox *c, int index) { c->setCurrentIndex(index < c->count() ? index : -1); };
  mirror(CBView, s.View());
  mirror(CBBaseChart, s.InnerChart());
  mirror(CBOuterWheel, s.OuterChart());
  CBOuterWheel->setPlaceholderText(s.OuterIsTransit() ? QStringLiteral("Transit Chart") : QString());
  UpdateActions();
}

const ChartDesignSettings &TFormViewChart::Design() const { return *design_; }
const ProgramOptions &TFormViewChart::Options() const { return *options_; }

TDateStyle TFormViewChart::DateOrder() const {
  TDateStyle style = dsAmerican;
  ProgramOptions::DateStyleOfItem(Options().DateStyle, style);
  return style;
}

// --- chart points -----------------------------------------------------------------------------

TPXChartPoint *TFormViewChart::ChartPoint(const QString &name) const {
  if (syncPending_) const_cast<TFormViewChart *>(this)->SyncChartControlsNow();
  for (const auto *list : {&innerPoints_, &outerPoints_, &signPoints_})
    for (TPXChartPoint *cp : *list)
      if (cp->objectName() == name) return cp;
  return nullptr;
}

QLabel *TFormViewChart::GlyphLabel(const QString &name) const {
  if (syncPending_) const_cast<TFormViewChart *>(this)->SyncChartControlsNow();
  for (const auto *list : {&innerGlyphs_, &outerGlyphs_})
    for (QLabel *l : *list)
      if (l->objectName() == name) return l;
  return nullptr;
}

void TFormViewChart::SyncChartControls() {
  // A hidden view's labels take the model when it shows or when one is asked for: the start
  // and the designer's restore change the model several times over before anybody sees it.
  if (!isVisible() || syncHeld_ > 0) {
    syncPending_ = true;
    return;
  }
  SyncChartControlsNow();
}

void TFormViewChart::setVisible(bool visible) {
  if (visible && syncPending_ && syncHeld_ == 0) SyncChartControlsNow();
  QMainWindow::setVisible(visible);
}

void TFormViewChart::SyncChartControlsNow() {
  syncPending_ = false;
  auto syncPoint = [](TPXChartPoint *cp, const TViewChartPoint &pt) {
    // The keys of a label whose click opens a text, as a screen reader says them after the name.
    const QString keys = cp->ClickHeard() ? QStringLiteral("Enter for sign info, Shift+Enter for house info") : QString();
    if (cp->GlyphCode() != pt.GlyphCode) cp->SetGlyphCode(pt.GlyphCode);
    const QFont f = GlyphCanvasFont(pt.ShownSize());
    if (cp->font() != f) cp->setFont(f);
    cp->SetFontColor(ToQColor(pt.FontColor));
    if (pt.Width > 0 && pt.Height > 0) cp->setGeometry(pt.Left, pt.Top, pt.Width, pt.Height);
    if (QString::fromStdString(pt.Hint) != cp->Hint()) cp->SetHint(QString::fromStdString(pt.Hint));
    if (!keys.isEmpty() && cp->accessibleDescription() != keys) cp->setAccessibleDescription(keys);
    // Read out in words; the hint is its description (the tooltip).
    if (const QString spoken = QString::fromStdString(pt.Spoken); cp->accessibleName() != spoken) cp->setAccessibleName(spoken);
    // A label that no drawing has placed yet stays out of sight.
    cp->setVisible(pt.Shown() && pt.Width > 0);
    cp->raise();
  };
  auto syncGlyph = [](QLabel *l, const TGlyphLabel &g) {
    l->setText(QString::fromStdString(g.Caption));
    if (const QString spoken = QString::fromStdString(g.Spoken); l->accessibleName() != spoken) l->setAccessibleName(spoken);
    if (l->font().pixelSize() != g.PixelSize) l->setFont(GlyphLabelFont(g.PixelSize));
    if (g.Width > 0 && g.Height > 0) l->setGeometry(g.Left, g.Top, g.Width, g.Height);
    l->setVisible(g.Visible && g.Width > 0);
    l->raise();
  };
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    syncPoint(innerPoints_[i], points_.Inner(p));
    syncPoint(outerPoints_[i], points_.Outer(p));
    if (i < WheelBodyCount) syncGlyph(innerGlyphs_[i], points_.InnerGlyphLabel(p));
    syncGlyph(outerGlyphs_[i], points_.OuterGlyphLabel(p));
  }
  for (int s = 1; s <= 12; ++s) syncPoint(signPoints_[s - 1], points_.SignPoint(s));
  ChainChartLabels();
}

void TFormViewChart::ShowChartImage() {
  const QImage &img = renderer_.Image();
  ChartImage->setPixmap(QPixmap::fromImage(img));
  const QSize drawn = DrawnSize(img);
  ChartImage->setGeometry(2, 2, drawn.width(), drawn.height());
  ChartImage->lower();
  // The caption blocks belong to the bi-wheel; over any other view they would blank the chart.
  const bool bi = renderer_.BiWheelShown();
  ChartImage->setAccessibleName(bi ? "Bi-wheel" : State().View() == cvSquareChart ? "Square chart" : "Uni-wheel");
  for (QLabel *block : {PBInner, PBOuter}) {
    block->setVisible(bi);
    // A hidden block's picture is made when a bi-wheel shows it again.
    if (!bi) continue;
    // Transparent: the white of the box lets the chart show through, only the text covers it,
    // its smoothed edges as much as they cover.
    const QImage &box = block == PBInner ? renderer_.PBInner() : renderer_.PBOuter();
    QRect shown(ChartImage->pos() + renderer_.CaptionBoxAt(block == PBOuter), DrawnSize(box));
    if (block == PBOuter) shown.moveTop(std::max(shown.top(), PBInner->geometry().bottom() + 1));
    block->setGeometry(shown);
    block->setPixmap(QPixmap::fromImage(CoverageOverlay(box)));
    block->raise();
  }
}

QImage TFormViewChart::ShownChart() const {
  return const_cast<QLabel *>(ChartImage)->grab().toImage();
}

// --- the renderer on this window --------------------------------------------------------------

void TFormViewChart::DrawChart() { DrawView(State().View()); }

void TFormViewChart::DrawBiWheel() { DrawView(cvBiWheel); }

void TFormViewChart::DrawView(int view) {
  TChartSources &src = renderer_.Sources();
  src.View = view;
  const int base = State().InnerChart();
  src.BaseChart = charts_ && base >= 0 && base < charts_->BirthChartSet()->Count()
                      ? charts_->BirthChartSet()->Items(base)
                      : nullptr;
  if (src.View < 0) return;
  if (src.View == cvUniWheel && !renderer_.ActiveUniWheel()) return;  // never prepared
  // While the window's size has not settled (a showing or a drag just began) the image stands
  // for another size than the window will have: the drawing waits for the settled size.
  if (resizeTimer_->isActive()) {
    drawPending_ = true;
    return;
  }
  drawPending_ = false;
  if (src.View == cvBiWheel) setWindowTitle("View Chart - Bi-Wheel");
  // What no bi-wheel drew says so, also where no drawing exists yet.
  else renderer_.SetBiWheelShown(false);
  // The label's picture shares the renderer's image: the drawing would have it copied first.
  ChartImage->clear();
  ForgetPlacements();
  // A drawing clears the images itself before it draws.
  if (!renderer_.DrawChart()) renderer_.ClearChartImages();
  SyncChartControls();
  ShowChartImage();
  state_->SetBiWheelShown(renderer_.BiWheelShown());
}

void TFormViewChart::ClearPlacements() {
  renderer_.ClearChartImages();
  ForgetPlacements();
}

void TFormViewChart::ForgetPlacements() {
  // Only what the next drawing places shows: a view that has no drawing yet leaves a blank
  // chart, not the labels and picture of the one before.
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    for (TViewChartPoint *pt : {&points_.Inner(p), &points_.Outer(p)}) pt->Width = pt->Height = 0;
    points_.InnerGlyphLabel(p).Visible = points_.OuterGlyphLabel(p).Visible = false;
  }
  for (int s = 1; s <= 12; ++s) points_.SignPoint(s).Width = points_.SignPoint(s).Height = 0;
}

void TFormViewChart::MeasureTextsBeforehand() {
  beforehand_ = renderer_.ViewFontTexts();
  std::reverse(beforehand_.begin(), beforehand_.end());  // the texts' fonts first
  QTimer::singleShot(0, this, &TFormViewChart::MeasureNextBeforehand);
}

void TFormViewChart::MeasureNextBeforehand() {
  if (beforehand_.empty()) return;
  renderer_.MeasureBeforehand(beforehand_.back());
  beforehand_.pop_back();
  QTimer::singleShot(0, this, &TFormViewChart::MeasureNextBeforehand);
}

void TFormViewChart::PrepareUniWheel() {
  renderer_.Sources().View = State().View();
  renderer_.PrepareUniWheel();
}

void TFormViewChart::PrepareBiWheel() {
  renderer_.Sources().View = State().View();
  renderer_.PrepareBiWheel();
}

void TFormViewChart::ShowOuterRing() {
  const bool bi = State().View() == cvBiWheel;
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    points_.Outer(p).Visible = bi && Design().IsVisible(ViewPointInfo(p).visible, true);
  }
  SyncChartControls();
}

void TFormViewChart::ShowMinorBodies() {
  const bool square = State().View() == cvSquareChart;
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    if (IsMinorBody(p)) points_.Inner(p).Visible = !square && Design().IsVisible(ViewPointInfo(p).visible, false);
  }
  SyncChartControls();
}

void TFormViewChart::SizeChartImage() {
  // The sizing leaves 20 pixels under the image; the image stands 2 pixels down the panel, so a
  // status bar taller than 18 pixels would cover the bottom of the wheel: the extra height counts
  // as part of the tool bar.
  const int extra = std::max(0, SBChart->height() - 18);
  // The old picture goes before the new image is made, not after.
  ChartImage->clear();
  // In the pixels of the screen the window is on: a picture made at fewer would be enlarged, and
  // every line and text of the chart blurred.
  renderer_.SetDevicePixelRatio(devicePixelRatioF());
  renderer_.SizeChartImage(frameGeometry().width(), height(), ControlBar1->height() + extra);
  ShowChartImage();
}

void TFormViewChart::PresentComputedChart() {
  const TSyncBatch batch(*this);
  switch (State().View()) {
    case cvUniWheel: PrepareUniWheel(); break;
    case cvBiWheel: PrepareBiWheel(); break;
    default: break;
  }
  show();
}

void TFormViewChart::AssignGlyphCodes(bool euro) {
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    points_.Inner(p).GlyphCode = points_.Outer(p).GlyphCode = ViewPointInfo(p).glyphCode;
  }
  for (int s = 1; s <= 12; ++s) points_.SignPoint(s).GlyphCode = SignCode(s, euro);
  // Puts the characters on the labels with the Capricorn style.
  ApplyEuroCapricorn(euro);
}

void TFormViewChart::ApplyEuroCapricorn(bool euro) {
  renderer_.ApplyEuroCapricorn(euro);
  SyncChartControls();
}

// --- the bi-wheel's captions ------------------------------------------------------------------

void TFormViewChart::WriteCaptionBlock(QLabel *block, const QString &heading, int index, const QString *nameAndMoment) {
  // The callers name items of the list; an index that names none leaves the box blank.
  if (!charts_ || index < 0 || index >= charts_->BirthChartSet()->Count()) return;
  const TBirthChartItem &item = *charts_->BirthChartSet()->Items(index);
  auto text = [](const std::string &s) { return QString::fromStdString(s); };
  // The stored texts exactly as entered; painted, so nothing in them is read as markup.
  const QString lines[5] = {
      heading,
      nameAndMoment ? nameAndMoment[0] : text(item.ChartName()),
      nameAndMoment ? nameAndMoment[1] : text(item.Date() + "  " + item.Time() + "  " + item.ZoneInfo()),
      text(item.PlaceName()),
      text(item.Latitude() + ",  " + item.Longitude()),
  };
  // The first box at the panel's top left corner, the second at its bottom left corner.
  const bool outer = block == PBOuter;
  QImage &box = outer ? renderer_.PBOuter() : renderer_.PBInner();
  const QPoint corner = outer ? QPoint(4, Panel1->height() - 5) : QPoint(4, 5);
  const TCaptionBlock written = renderer_.WriteCaptionBlock(box, corner - ChartImage->pos(), lines, outer);
  // A picture of text: a screen reader is given its lines; a line cut at the box's edge is told
  // whole in the box's tip and description.
  QStringList spoken, cut;
  for (int i = 0; i < 5; ++i) {
    if (!lines[i].trimmed().isEmpty()) spoken << lines[i].simplified();
    if (written.cut[i]) cut << lines[i];
  }
  block->setAccessibleName(spoken.join(", "));
  block->setAccessibleDescription(cut.join("\n"));
  block->setToolTip(cut.join("\n"));
}

void TFormViewChart::CaptionChartPair() {
  CaptionInsideChart();
  CaptionOutsideChart();
}

void TFormViewChart::CaptionTransit() {
  CaptionInsideTransitBase();
  CaptionOutsideTransit();
}

void TFormViewChart::CaptionInsideChart() {
  const ChartViewState &s = State();
  WriteCaptionBlock(PBInner, "Inside Wheel:", s.PairFromBiWheelSetup() ? s.SetupInner() : s.InnerChart());
}

void TFormViewChart::CaptionOutsideChart() {
  const ChartViewState &s = State();
  WriteCaptionBlock(PBOuter, "Outside Wheel:", s.PairFromBiWheelSetup() ? s.SetupOuter() : s.OuterChart());
}

void TFormViewChart::CaptionInsideTransitBase() {
  WriteCaptionBlock(PBInner, "Inside Wheel:", State().TransitChartIndex());
}

void TFormViewChart::CaptionOutsideTransit() {
  // The transit chart stands at the natal chart's place.
  const QString nameAndMoment[2] = {"Transit Chart", transitMomentText_};
  WriteCaptionBlock(PBOuter, "Outside Wheel:", State().TransitChartIndex(), nameAndMoment);
}

// --- handlers ---------------------------------------------------------------------------------

void TFormViewChart::HideUnusedGlyphLabels() {
  const int view = State().View();
  if (view == cvUniWheel || view == cvSquareChart) {
    for (int i = 0; i < ViewPointCount; ++i) points_.OuterGlyphLabel(static_cast<TWheelPoint>(i)).Visible = false;
  }
  if (view == cvSquareChart) {
    for (int i = 0; i < WheelBodyCount; ++i) points_.InnerGlyphLabel(static_cast<TWheelPoint>(i)).Visible = false;
  }
  SyncChartControls();
}

void TFormViewChart::EnableOuterWheelChoice() { CBOuterWheel->setEnabled(State().View() == cvBiWheel); }

void TFormViewChart::CBViewChange() { ViewState().ChooseView(State().View()); }

void TFormViewChart::PresentView() {
  const TSyncBatch batch(*this);
  switch (State().View()) {
    case cvUniWheel:
      bbDraw->setEnabled(true);
      Action("actBBDraw")->setEnabled(true);
      if (State().OpenedFromList()) {
        ViewState().SetOpenedFromList(false);
        ShowOuterRing();
      } else {
        ShowOuterRing();
        ShowMinorBodies();
      }
      HideUnusedGlyphLabels();
      EnableOuterWheelChoice();
      PresentChart();
      break;
    case cvSquareChart:
      bbDraw->setEnabled(true);
      Action("actBBDraw")->setEnabled(true);
      ShowOuterRing();
      ShowMinorBodies();
      HideUnusedGlyphLabels();
      EnableOuterWheelChoice();
      PresentChart();
      break;
    case cvBiWheel:
      EnableOuterWheelChoice();
      ViewState().PutSetupPairBack();
      break;
    default:
      break;
  }
  UpdateActions();
}

void TFormViewChart::CBBaseChartClick() { ViewState().ShowChart(); }

void TFormViewChart::PresentChart() {
  const int i = State().InnerChart();
  if (i < 0) return;  // the drawings need a chosen chart
  // The main window's list follows.
  if (chartLines_) chartLines_->Choose(i);
  if (charts_ && i < charts_->BirthChartSet()->Count())
    setWindowTitle(QString("View Chart - ") + QString::fromStdString(charts_->BirthChartSet()->Items(i)->ChartName()));
  // Another inner chart in the bi-wheel ends the setup's pair: the captions then name the
  // charts that the rings show.
  if (State().View() == cvBiWheel) ViewState().SetPairFromBiWheelSetup(false);
  if (isSignalConnected(QMetaMethod::fromSignal(&TFormViewChart::ChartStats))) emit ChartStats();
  else CalculateSelectedChart();
  if (State().View() != cvBiWheel || State().OuterChart() >= 0) DrawChart();
}

void TFormViewChart::CalculateSelectedChart() {
  const int i = State().InnerChart();
  if (!driver_ || i < 0) return;
  driver_->CalculateChart(i, false);
  if (State().View() == cvUniWheel) PrepareUniWheel();
  else if (State().View() == cvBiWheel) PrepareBiWheel();
  if (!isVisible()) show();
}

void TFormViewChart::FillChartLists() {
  int index = -1;
  // Choosing from here is no choice of the user's: no change handler may run.
  const QSignalBlocker b1(CBBaseChart), b2(CBOuterWheel);
  index = chartLines_->Chosen();
  // The chart chosen in the main list is the one shown, with no outer chart yet.
  ChartViewState &s = ViewState();
  s.SetOuterIsTransit(false);
  s.SetOuterChart(-1);
  s.SetInnerChart(index >= 0 && index < CBBaseChart->count() ? index : -1);
  const int i = s.InnerChart();
  if (i >= 0 && charts_ && i < charts_->BirthChartSet()->Count())
    setWindowTitle(QString("View Chart - ") + QString::fromStdString(charts_->BirthChartSet()->Items(i)->ChartName()));
  UpdateActions();
}

void TFormViewChart::ApplyDesignColors() {
  points_.ApplyDesignColors(Design());
  SyncChartControls();
}

void TFormViewChart::ApplyDesignFontSizes() {
  points_.ApplyDesignFontSizes(Design());
  SyncChartControls();
}

void TFormViewChart::ShowHintInStatusBar(const QString &hint) { SBChart->showMessage(" " + hint); }

void TFormViewChart::actBBDrawExecute() {
  if (State().View() != cvBiWheel) {
    ViewState().ShowChart();
    return;
  }
  ViewState().SetCaption(bcChartPair);
  ViewState().SetPairFromBiWheelSetup(false);
  actDrawBiWheelExecute();
}

void TFormViewChart::actDrawBiWheelExecute() {
  ViewState().ShowPair(State().InnerChart(), State().OuterChart(), false);
}

void TFormViewChart::PresentBiWheel(bool showWindow) {
  PresentView();
  ShowOuterRing();
  PrepareBiWheel();
  if (showWindow && !isVisible()) show();
  DrawChart();
}

void TFormViewChart::PresentRedraw() {
  // The designer's order: a wheel it chose anew is sized before the second drawing.
  SizeChartImage();
  PresentView();
  SizeChartImage();
  PresentView();
  RedrawChart();
}

void TFormViewChart::RedrawChart() {
  if (State().View() != cvBiWheel) {
    actBBDrawExecute();
    return;
  }
  // A transit display has no pair in the combos: computing theirs would put a stale chart in
  // its place. The charts shown are drawn again, and nothing when none is shown.
  if (!renderer_.BiWheelShown()) return;
  ShowOuterRing();
  PrepareBiWheel();
  DrawBiWheel();
}

void TFormViewChart::actBBDrawUpdate() {
  if (State().View() != cvBiWheel) return;
  Action("actBBDraw")->setEnabled(State().InnerChart() >= 0 && State().OuterChart() >= 0);
}

void TFormViewChart::actSwapExecute() {
  ChartViewState &s = ViewState();
  const int inner = s.InnerChart();
  s.SetInnerChart(s.OuterChart());
  s.SetOuterChart(inner);
  actBBDrawExecute();
}

void TFormViewChart::actSwapUpdate() {
  Action("actSwap")->setEnabled(State().View() == cvBiWheel && State().OuterChart() >= 0);
}

void TFormViewChart::actSaveAsExecute() {
  const int row = State().InnerChart();
  if (row >= 0) emit SaveChartAs(row);
}

void TFormViewChart::UpdateActions() {
  const bool chosen = State().InnerChart() >= 0;
  Action("actSaveAs")->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TFormViewChart::SaveChartAs)) && chosen);
  // The image and HTML viewer's commands work on the shown chart.
  for (const char *name : {"actEditHtml", "actPrint", "actCreateHtmlReport", "actCreatePdf"})
    Action(name)->setEnabled(chosen);
  bbCurrentTL->setEnabled(chosen && isSignalConnected(QMetaMethod::fromSignal(&TFormViewChart::TimeLordsInForceWanted)));
  actBBDrawUpdate();
  actSwapUpdate();
}

// --- the date box -----------------------------------------------------------------------------

QString TFormViewChart::TodayText() const { return QString::fromStdString(TPXDateTime::TodayText(DateOrder())); }

void TFormViewChart::bbNowClick() { EditDate->setText(TodayText()); }

void TFormViewChart::bbCurrentTLMouseMove() {
  SetControlHint(bbCurrentTL, "Show time lords for " + EditDate->text());
}

void TFormViewChart::bbCurrentTLClick() {
  NowDate.SetDateStyle(DateOrder());
  NowDate.SetLocalDate(EditDate->text().toStdString());
  // A date that does not read is said as leaving the box says it, and lists nothing.
  if (NowDate.DateException()) {
    EditDateExit();
    return;
  }
  // The natal chart of a transit bi-wheel, else the chart shown; at noon of the date, UT.
  const int chart = State().OuterIsTransit() ? State().TransitChartIndex() : State().InnerChart();
  if (chart >= 0) emit TimeLordsInForceWanted(chart, std::floor(NowDate.JulianDate() - 0.5) + 1.0, EditDate->text());
}

void TFormViewChart::EditDateExit() {
  NowDate.SetDateStyle(DateOrder());
  NowDate.SetLocalDate(EditDate->text().toStdString());
  if (!NowDate.DateException()) return;
  NowDate.SetDateException(false);
  if (!NowDate.ImpossibleDate().empty())
    MessageHook::ShowError(this, QString::fromStdString(TPXDateTime::ImpossibleDateMessage(
                                     "Date", EditDate->text().toStdString(), NowDate.ImpossibleDate())));
  else
    MessageHook::ShowError(this, DateMessage);
  EditDate->setText(TodayText());
  // The focus goes back once the leaving has finished.
  QTimer::singleShot(0, EditDate, [edit = EditDate] { edit->setFocus(); });
}

// --- window events ----------------------------------------------------------------------------

void TFormViewChart::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous() || inFormShow_) return;
  inFormShow_ = true;
  Guard([this] { FormShow(); });
  inFormShow_ = false;
}

void TFormViewChart::FormShow() {
  const TSyncBatch batch(*this);
  RestoreFormBounds();
  RestoreToolBarPositions();
  emit RestoreOptions();
  ApplyDesignColors();
  ApplyDesignFontSizes();
  FillChartLists();
  // The bi-wheel setup's pair stays in the lists through the refill.
  if (State().View() == cvBiWheel) ViewState().PutSetupPairBack();
  bbNowClick();
  // Every showing sizes and draws the chart at once, also when the bounds did not change; only a
  // drag waits for its size to settle.
  resizeTimer_->stop();
  FormResize();
}

void TFormViewChart::FormActivate() {
  emit RestoreOptions();
  CBBaseChart->setFocus();
  FollowChangedOptions();
}

void TFormViewChart::FollowChangedOptions() {
  // Only a chart on the screen that other options computed: nothing else is computed here.
  if (!isVisible() || !computedWith_ || computedWith_->ComputesAs(Options())) return;
  const ChartViewState &s = State();
  if (s.View() == cvBiWheel) {
    if (!renderer_.BiWheelShown()) return;
    if (s.Caption() == bcTransit) ViewState().ShowTransits(s.TransitChartIndex(), s.TransitJD());
    else if (s.PairFromBiWheelSetup()) ViewState().ShowPair(s.SetupInner(), s.SetupOuter(), false);
    else ViewState().ShowPair(s.InnerChart(), s.OuterChart(), false);
  } else if (s.View() == cvUniWheel || s.View() == cvSquareChart) {
    ViewState().ShowChart();
  }
}

void TFormViewChart::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    const bool active = isActiveWindow();
    if (active && !wasActive_) Guard([this] { FormActivate(); });
    wasActive_ = active;
  }
}

void TFormViewChart::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  LayoutPanel();
  // A drag sends a resize for every pixel: the chart is sized and drawn once it rests. The size
  // the chart was drawn for (the window system confirming a showing's size) waits for nothing.
  if (isVisible() && size() != drawnSize_) resizeTimer_->start(ResizeSettleMs);
}

void TFormViewChart::FlushPendingResize() {
  if (!resizeTimer_->isActive()) return;
  resizeTimer_->stop();
  Guard([this] { FormResize(); });
}

void TFormViewChart::FormResize() {
  ++resizeRuns_;
  drawnSize_ = size();
  SizeChartImage();
  // In the bi-wheel view a resize computes nothing: a bi-wheel shown is drawn again from its
  // last prepared rings, and without one the view stays blank, with no labels left standing.
  // A drawing that waited for the settled size comes below.
  if (State().View() == cvBiWheel && !drawPending_) {
    if (renderer_.BiWheelShown()) {
      DrawBiWheel();
    } else {
      ClearPlacements();
      SyncChartControls();
      ShowChartImage();
    }
  }
  if (!State().OpenedFromList()) PresentView();
  if (drawPending_) DrawChart();
}

void TFormViewChart::closeEvent(QCloseEvent *event) {
  FormClose();
  // Hidden, not destroyed: the fields keep their values for the next showing, and the window its
  // place on the screen. An accepted close would have the window system's window torn down, and
  // every opening of a chart would make it again.
  event->ignore();
  hide();
}

void TFormViewChart::FormClose() {
  resizeTimer_->stop();
  {
    TSettingsBatch batch;  // the bounds and the bands in one write
    Guard([this] { SaveFormBounds(); });
    Guard([this] { SaveToolBarPositions(); });
    Guard([&batch] { batch.Commit(); });
  }
  emit CloseChartTools();
  emit ShowMainWindow();
}

bool TFormViewChart::event(QEvent *event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHintInStatusBar(static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  const bool result = QMainWindow::event(event);
  // Whether the view is on the screen is part of the state (a redraw waits while it is not).
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) state_->SetShowing(isVisible());
  if (event->type() == QEvent::ScreenChangeInternal)
    Guard([this] { FollowDevicePixelRatio(); });
  return result;
}

void TFormViewChart::FollowDevicePixelRatio() {
  if (!isVisible() || devicePixelRatioF() == renderer_.DevicePixelRatio()) return;
  // The chart shown is drawn again in the new screen's pixels; its layout, and so every label's
  // place, stays as it was.
  SizeChartImage();
  if (State().View() != cvBiWheel || renderer_.BiWheelShown()) DrawChart();
  else ShowChartImage();
}

bool TFormViewChart::eventFilter(QObject *watched, QEvent *event) {
  if (watched == EditDate) {
    if (event->type() == QEvent::KeyPress) {
      auto *key = static_cast<QKeyEvent *>(event);
      const QString text = key->text();
      // Keys that move or delete send no character to the box's filter.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete || text.isEmpty())
        return QMainWindow::eventFilter(watched, event);
      const bool ctrl = key->modifiers() & Qt::ControlModifier;
      const ushort code = text.at(0).unicode();
      // Copy, backspace, paste, cut, and "-", ".", "/" and the digits.
      const bool accepted = code == 3 || code == 8 || code == 22 || code == 24 || (code >= 45 && code <= 57) ||
                            (ctrl && (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X));
      if (!accepted) {
        QApplication::beep();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Leaving the box for another control checks it; the window losing the focus does not.
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Guard([this] { EditDateExit(); });
    }
  } else if (watched == bbCurrentTL && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) {
    bbCurrentTLMouseMove();
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- stored bounds and bands ------------------------------------------------------------------

void TFormViewChart::SaveFormBounds() {
  TSettingsStore store;
  WriteStoredBounds(store, kForms, "vc", WindowFrame(this));
}

void TFormViewChart::RestoreFormBounds() {
  TSettingsStore store;
  QRect screen(0, 0, 800, 600);
  if (QScreen *s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
  const int top = ReadStoredInt(store, kForms, "vcTop", 0);
  const int left = ReadStoredInt(store, kForms, "vcLeft", 0);
  const int width = ReadStoredInt(store, kForms, "vcWidth", screen.width());
  const int height = ReadStoredInt(store, kForms, "vcHeight", screen.height() - 30);
  // The stored values are the outer bounds, the frame included.
  SetWindowFrame(this, UsableBounds(this, left, top, width, height, QRect(0, 0, screen.width(), screen.height() - 30)));
}

void TFormViewChart::SaveToolBarPositions() {
  TSettingsStore store;
  TSettingsBatch batch(store);
  auto write = [&store, this](const char *section, const char *band, const char *prefix) {
    const QPoint p = BandPosition(band);
    store.WriteInteger(section, std::string(prefix) + "Top", p.y());
    store.WriteInteger(section, std::string(prefix) + "Left", p.x());
  };
  write(kToolBars, "ChtPanel", "chtPanel");
  write(kToolBars, "tbTools", "tbTools");
  write(kToolBars, "tbHelp", "tbHelp");
  write(kToolbars, "DatePanel", "DatePanel");
  batch.Commit();
}

void TFormViewChart::RestoreToolBarPositions() {
  TSettingsStore store;
  auto read = [&store, this](const char *section, const char *band, const char *prefix) {
    const QPoint now = BandPosition(band);
    const int top = ReadStoredInt(store, section, (std::string(prefix) + "Top").c_str(), now.y());
    const int left = ReadStoredInt(store, section, (std::string(prefix) + "Left").c_str(), now.x());
    SetBandPosition(band, QPoint(left, top));
  };
  read(kToolBars, "ChtPanel", "chtPanel");
  read(kToolBars, "tbTools", "tbTools");
  read(kToolBars, "tbHelp", "tbHelp");
  read(kToolbars, "DatePanel", "DatePanel");
}

// --- the texts of signs, houses and points -------------------------------------------------------

namespace {
const char *const TextSignNames[12] = {"Aries", "Taurus", "Gemini", "Cancer",   "Leo",      "Virgo",
                                       "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
// The points the texts speak of: the planets, the principal lots and the node.
constexpr bool HasTexts(const TChartPointRow &r) {
  return r.Family == pfPlanet || r.Family == pfPrincipalLot || r.Family == pfNode;
}
}  // namespace

QString TFormViewChart::TextPointName(const QString &labelName) {
  QString stem = labelName;
  if (!stem.startsWith("CP")) return QString();
  stem.remove(0, 2);
  if (stem.endsWith('2')) stem.chop(1);
  for (const TChartPointRow &r : ChartPoints)
    if (HasTexts(r) && stem == QLatin1String(r.Control)) return r.Kind == pkNode ? QStringLiteral("NorthNode") : stem;
  return QString();
}

void TFormViewChart::ChainChartLabels() {
  // Tab goes round the zodiac: each sign, then the points in it by longitude, the inner ring's
  // before the outer's at the same place.
  std::vector<std::pair<double, TPXChartPoint *>> round;
  for (int s = 1; s <= 12; ++s) round.push_back({(s - 1) * 30.0 - 1e-6, signPoints_[s - 1]});
  for (int i = 0; i < ViewPointCount; ++i) {
    round.push_back({innerPoints_[i]->Position(), innerPoints_[i]});
    round.push_back({outerPoints_[i]->Position() + 1e-7, outerPoints_[i]});
  }
  std::stable_sort(round.begin(), round.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  QWidget *before = nullptr;
  for (const auto &[at, label] : round) {
    if (before) QWidget::setTabOrder(before, label);
    before = label;
  }
}

void TFormViewChart::ConnectTextHandlers() {
  PopupInfo = new QMenu(this);
  PopupInfo->setObjectName("PopupInfo");
  SignInfo1 = PopupInfo->addAction("&Sign Info ...");
  SignInfo1->setObjectName("SignInfo1");
  HouseInfo1 = PopupInfo->addAction("&House Info ...");
  HouseInfo1->setObjectName("HouseInfo1");
  connect(SignInfo1, &QAction::triggered, this, [this] {
    if (popupLabel_) CPPointClick(popupLabel_);
  });
  connect(HouseInfo1, &QAction::triggered, this, [this] {
    if (popupLabel_) CPPointDblClick(popupLabel_);
  });
  // Tab reaches every label of the chart, Enter opens what its click opens (TPXChartPoint).
  for (const auto *ring : {&signPoints_, &innerPoints_, &outerPoints_})
    for (TPXChartPoint *cp : *ring) cp->setFocusPolicy(Qt::TabFocus);
  for (int s = 1; s <= 12; ++s) {
    TPXChartPoint *cp = signPoints_[s - 1];
    connect(cp, &TPXChartPoint::Click, this, [this, s] { CPSignClick(s); });
    connect(cp, &TPXChartPoint::DblClick, this, [this, s] { CPSignDblClick(s); });
  }
  for (const auto *ring : {&innerPoints_, &outerPoints_})
    for (TPXChartPoint *cp : *ring) {
      if (TextPointName(cp->objectName()).isEmpty()) continue;
      cp->SetPopupMenu(PopupInfo);
      connect(cp, &TPXChartPoint::Click, this, [this, cp] { CPPointClick(cp); });
      connect(cp, &TPXChartPoint::DblClick, this, [this, cp] { CPPointDblClick(cp); });
      connect(cp, &TPXChartPoint::MouseDown, this, [this, cp] { CPPointMouseDown(cp); });
    }
}

void TFormViewChart::OpenText(const QString &path) {
  // The shipped texts are laid out before one is opened.
  EnsureShippedFilesLaidOut();
  emit OpenTextInEditor(path);
}

void TFormViewChart::CPSignClick(int sign) {
  if (sign >= 1 && sign <= 12) OpenText(QString("Data/%1.txt").arg(TextSignNames[sign - 1]));
}

void TFormViewChart::CPSignDblClick(int sign) {
  // The house the sign occupies in the inner chart, also while a bi-wheel or transits are shown.
  const int house = driver_ ? driver_->PXBirthChart1().SignHouse(sign) : 0;
  OpenText(QString("Data/House%1.txt").arg(house));
}

void TFormViewChart::CPPointClick(TPXChartPoint *label) {
  GetPointSignInfo(TextPointName(label->objectName()), label);
}

void TFormViewChart::CPPointDblClick(TPXChartPoint *label) {
  GetPointHouseInfo(TextPointName(label->objectName()), label);
}

void TFormViewChart::CPPointMouseDown(TPXChartPoint *label) { popupLabel_ = label; }

void TFormViewChart::GetPointSignInfo(const QString &point, const TPXChartPoint *label) {
  OpenText(QString("Data/%1S%2.txt").arg(point).arg(label->Sign()));
}

void TFormViewChart::GetPointHouseInfo(const QString &point, const TPXChartPoint *label) {
  OpenText(QString("Data/%1H%2.txt").arg(point).arg(label->House()));
}
