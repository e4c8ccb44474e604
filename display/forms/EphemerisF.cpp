/*
 * Shows planetary positions over a span of dates as a graph that can be read with the mouse,
 * saved, printed and exported. The date, period and dial controls set the range of Graph1, which
 * maps between pixels and dates or degrees. DrawGraph freezes the settings in a drawing object,
 * and a timer advances it in short slices so that the window stays responsive, until EndDrawing
 * lets go of the ephemeris library. While a graph stands, its mapping must stay as it was drawn,
 * so changes to the controls or the window size wait for Clear. Printing draws the graph again
 * from the inputs kept.
 */
#include "display/forms/EphemerisF.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ChartPoints.h"
#include "core/ChartViewState.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/GraphEphModel.h"
#include "display/forms/HintDisplay.h"
#include "display/ViewChartPoints.h"
#include "platform/Convert.h"
#include "platform/Rounding.h"
#include "platform/GifWriter.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/Images.h"
#include "platform/forms/OpenUrl.h"
#include "core/forms/EntryChecks.h"
#include "platform/forms/Help.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/MessageHook.h"

namespace {

constexpr const char *kToolbar = "GraphEph\\Toolbar";

// The picture: the graph as drawn so far on white, with the cross cursor.
class TGraphPicture : public QWidget {
public:
  // The widget only borrows the window's image. Whoever changes that image calls update() to have
  // it shown.
  TGraphPicture(const QImage *image, QWidget *parent) : QWidget(parent), image_(image) {
    setObjectName("GraphImg");
    // Without tracking, Qt would report moves only while a button is held, and the date and degree
    // under the cursor would not follow it.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    SetWhiteGround(this);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    if (!image_->isNull()) p.drawImage(0, 0, *image_);
  }

private:
  const QImage *image_;
};

TDateStyle StyleOfOptions(const ProgramOptions &options) {
  // This is the style returned if the call below leaves its argument unchanged.
  TDateStyle style = dsAmerican;
  ProgramOptions::DateStyleOfItem(options.DateStyle, style);
  return style;
}

}  // namespace

TFormEphemeris::TFormEphemeris(ChartSession *session, QWidget *parent)
    : QMainWindow(parent), session_(session) {
  // A window of its own on the desktop, with its own task bar button.
  setWindowFlag(Qt::Window, true);
  // The window frees itself on closing, so it has to be created with new, and a pointer to it must
  // not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("FormEphemeris");
  setWindowTitle(Caption);
  // The margins are in the window's own pixels and leave room round the graph. PrintedGraph
  // enlarges them for the page.
  Graph1.SetTopMargin(75);
  Graph1.SetBottomMargin(40);
  Graph1.SetLeftMargin(70);
  Graph1.SetRightMargin(45);
  Graph1.SetLowDegree(0);
  Graph1.SetHighDegree(360);
  // The span starts at the beginning of its first day, whatever the clock says now.
  for (TPXDateTime *d : {&StartDate, &EndDate, &NowDate, &hoverDate_}) {
    // All four dates are set to zone 0 and midnight, so that adding days to one and comparing it
    // with another involves no shift.
    d->SetTimeZone(0);
    d->SetTimeLMT("0:00:00");
  }
  BuildActions();
  BuildBars();
  sliceTimer_ = new QTimer(this);
  // An interval of 0 fires each time the event loop has dealt with its waiting events, so input
  // and painting get their turn between two slices.
  sliceTimer_->setInterval(0);
  connect(sliceTimer_, &QTimer::timeout, this, [this] { DrawSlice(); });
  SetHelpContext(this, 3150);
  setMinimumSize(476, 600);
  resize(792, 600);
  UpdateActions();
}

TFormEphemeris::~TFormEphemeris() {
  // A window freed in the middle of a drawing still lets go of the library.
  if (drawing_) session_->Driver().EndGraphicEphRun();
}

// --- construction -------------------------------------------------------------------------------

QAction *TFormEphemeris::MakeAction(const char *name, const QString &caption, const QString &hint) {
  auto *a = new QAction(caption, this);
  // The name is the key by which Action() finds the action again.
  a->setObjectName(name);
  if (!hint.isEmpty()) {
    a->setToolTip(HintText::ToolTipText(hint));
    a->setStatusTip(HintText::StatusText(hint));
  }
  actions_.append(a);
  // Added to the window itself, the action answers its shortcut wherever the focus is in the
  // window, whether or not a menu holds it.
  addAction(a);
  return a;
}

// Returns null for an unknown name. The callers here use the result without a test, so the names
// they pass must match those given to MakeAction exactly.
QAction *TFormEphemeris::Action(const QString &name) const {
  for (QAction *a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

void TFormEphemeris::BuildActions() {
  // Commands wired through this helper run inside Guard. Exit and Help are connected directly.
  auto on = [this](QAction *a, void (TFormEphemeris::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
  };
  on(MakeAction("actDraw", "&Draw", "Draw graph with current settings"), &TFormEphemeris::actDrawExecute);
  on(MakeAction("actHeliacal", "&Heliacal Phenomena", "Show graph of heliacal phenomena at time of birth"),
     &TFormEphemeris::actHeliacalExecute);
  on(MakeAction("actNow", "&Now", "Load current date in date field"), &TFormEphemeris::actNowExecute);
  on(MakeAction("actClear", "&Clear", "Clear image"), &TFormEphemeris::actClearExecute);
  on(MakeAction("actSaveGifAs", "&Save Gif As ...", "Save graph as a gif image"), &TFormEphemeris::actSaveGifAsExecute);
  on(MakeAction("actPrint", "&Print", "Print graph"), &TFormEphemeris::actPrintExecute);
  on(MakeAction("actOptions", "&Options", "Edit graphic ephemeris options"), &TFormEphemeris::actOptionsExecute);
  on(MakeAction("actExportImage", "&Export Image", "Export graph as gif image into default image viewer"),
     &TFormEphemeris::actExportImageExecute);
  QAction *exit = MakeAction("actExit", "E&xit", "Close this window");
  connect(exit, &QAction::triggered, this, [this] { close(); });
  QAction *help = MakeAction("actHelp", "Help", "");
  help->setShortcut(Qt::Key_F1);
  connect(help, &QAction::triggered, this, [] { ShowHelp(3150); });
  // Without caption or hint, this action is put in none of the menus or bars below; it only makes
  // the handler reachable by name.
  on(MakeAction("actInitGraph", "", ""), &TFormEphemeris::actInitGraphExecute);
  AddStandardKey(Action("actSaveGifAs"), QKeySequence::SaveAs);
  AddStandardKey(Action("actPrint"), QKeySequence::Print);
  AddStandardKey(exit, QKeySequence::Close);
  CloseByKeys(this);
  ShowKeysInToolTip(help);
  namespace I = ImageIndex;
  const std::pair<const char *, int> images[] = {
      {"actDraw", I::Redraw},         {"actHeliacal", I::HeliacalGraph}, {"actNow", I::Today},
      {"actClear", I::Clear},         {"actSaveGifAs", I::SaveImage},    {"actPrint", I::Print},
      {"actOptions", I::GraphOptions}, {"actExportImage", I::ExportImage}, {"actExit", I::Exit},
      {"actHelp", I::Help},
  };
  for (const auto &[name, image] : images) SetActionImage(Action(name), image);
}

void TFormEphemeris::BuildBars() {
  auto *client = new QWidget(this);
  auto *layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *strip = new QWidget(client);
  strip->setObjectName("ControlBar");

  MainMenu = new QMenuBar(strip);
  MainMenu->setObjectName("MainMenu");
  QMenu *file = MainMenu->addMenu("&File");
  for (const char *n : {"actDraw", "actHeliacal", "actNow", "actClear", "actSaveGifAs", "actPrint"})
    file->addAction(Action(n));
  file->addSeparator();
  file->addAction(Action("actExit"));
  QMenu *tools = MainMenu->addMenu("&Tools");
  tools->addAction(Action("actOptions"));
  tools->addAction(Action("actExportImage"));
  MainMenu->addMenu("&Help")->addAction(Action("actHelp"));
  // The bands are placed by hand and not by a layout, so each must take its proper size before the
  // next one's position is worked out from it.
  MainMenu->adjustSize();

  auto bar = [strip](const char *name, const char *title) {
    auto *b = new QToolBar(title, strip);
    b->setObjectName(name);
    b->setMovable(false);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(16, 16));
    return b;
  };
  tbFile = bar("tbFile", "File");
  for (const char *n : {"actDraw", "actHeliacal", "actNow", "actClear", "actSaveGifAs", "actPrint"})
    tbFile->addAction(Action(n));
  tbTools = bar("tbTools", "Tools");
  tbTools->addAction(Action("actOptions"));
  tbTools->addAction(Action("actExportImage"));
  tbHelp = bar("tbHelp", "Help");
  tbHelp->addAction(Action("actHelp"));
  tbHelp->addAction(Action("actExit"));

  GraphPnl = new QWidget(strip);
  GraphPnl->setObjectName("GraphPnl");
  auto *row = new QHBoxLayout(GraphPnl);
  row->setContentsMargins(4, 2, 4, 2);
  auto label = [](const char *text, QWidget *buddy) {
    auto *l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
  };
  EditDate = new QLineEdit;
  EditDate->setObjectName("EditDate");
  EditDate->setFixedWidth(EditWidthFor(EditDate, "00/00/-0000"));  // the widest date, in the desktop's font
  SetControlHint(EditDate, "Enter starting date to begin graph");
  EditDate->installEventFilter(this);
  SETimeSpan = new QSpinBox;
  SETimeSpan->setObjectName("SETimeSpan");
  SETimeSpan->setRange(1, 10);
  SETimeSpan->setValue(1);
  SetControlHint(SETimeSpan, "Number of years or months to calculate");
  CBTimeSpan = new QComboBox;
  CBTimeSpan->setObjectName("CBTimeSpan");
  // The order of the items has a meaning: SpanDays, DrawGraph and the heliacal preset take index 1
  // as months. In the same way index 0 of the interval box is the quarter day, for which
  // actDrawExecute asks first.
  CBTimeSpan->addItems({"Years", "Months"});
  CBInterval = new QComboBox;
  CBInterval->setObjectName("CBInterval");
  CBInterval->addItems({"1/4 Day", "Daily", "Weekly", "Monthly"});
  CBInterval->setCurrentIndex(1);
  CBDial = new QComboBox;
  CBDial->setObjectName("CBDial");
  // Dial() turns these positions into degrees, and the stored setting is the position too, so a
  // changed order would also change what a stored value means.
  CBDial->addItems({"360", "180", "90"});
  // The unit shares the period's caption.
  CBTimeSpan->setAccessibleName("Period unit");
  row->addWidget(label("Date:", EditDate));
  row->addWidget(EditDate);
  row->addWidget(label("Period:", SETimeSpan));
  row->addWidget(SETimeSpan);
  row->addWidget(CBTimeSpan);
  row->addWidget(label("Interval:", CBInterval));
  row->addWidget(CBInterval);
  row->addWidget(label("Dial:", CBDial));
  row->addWidget(CBDial);
  // Connected after the items are in, because filling an empty box already changes its index from
  // -1 to 0.
  connect(CBDial, &QComboBox::currentIndexChanged, this, [this] { CBDialChange(); });

  for (QWidget *w : {static_cast<QWidget *>(tbFile), static_cast<QWidget *>(tbTools),
                     static_cast<QWidget *>(tbHelp), GraphPnl})
    w->adjustSize();
  // As laid out: the menu bar, the three tool bars in a row under it, the date panel under them.
  const int barsTop = MainMenu->height() + 1;
  tbFile->move(0, barsTop);
  tbTools->move(tbFile->width() + 4, barsTop);
  tbHelp->move(tbTools->x() + tbTools->width() + 4, barsTop);
  // The panel goes below the highest of the three tool bars, whichever that is in the desktop's
  // style.
  GraphPnl->move(0, barsTop + std::max({tbFile->height(), tbTools->height(), tbHelp->height()}) + 1);

  GraphImg = new TGraphPicture(&image_, client);
  GraphImg->installEventFilter(this);
  layout->addWidget(strip);
  layout->addWidget(GraphImg, 1);
  connect(KeepBandsOnStripWhenResized(strip, Bands()), &TStripFollower::LaidOut, this, [this] { LayoutBars(); });
  setCentralWidget(client);

  SBEphemeris = new QStatusBar(this);
  SBEphemeris->setObjectName("SBEphemeris");
  const int widths[3] = {100, 100, 50};
  // The panels show the date, the degree and the hint, in that order. Only the last one stretches.
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(SBEphemeris);
    panels_[i]->setObjectName(QString("Panel%1").arg(i));
    panels_[i]->setMinimumWidth(widths[i]);
    SBEphemeris->addWidget(panels_[i], i == 2 ? 1 : 0);
  }
  setStatusBar(SBEphemeris);
  LayoutBars();
}

// The movable parts of the strip. A new bar has to be listed here to count in the strip's height
// and be kept inside it.
QList<QWidget *> TFormEphemeris::Bands() const { return {MainMenu, tbFile, tbTools, tbHelp, GraphPnl}; }

void TFormEphemeris::LayoutBars() {
  QWidget *strip = MainMenu->parentWidget();
  int bottom = 0, right = 0;
  for (QWidget *w : Bands()) {
    // QRect's bottom() is the last row inside, hence the 1: a band at 30 with a height of 26 has
    // bottom() 55 and ends at 56, and the strip becomes 58 high.
    bottom = std::max(bottom, w->geometry().bottom() + 1);
    right = std::max(right, w->geometry().right() + 1);
  }
  strip->setFixedHeight(bottom + 2);
  // The limit equals the window's own minimum width, so a band far to the right does not force the
  // window to be wider.
  strip->setMinimumWidth(std::min(right, 476));
}

// --- the busy state -----------------------------------------------------------------------------

void TFormEphemeris::UpdateActions() {
  // Without a graph only the two drawing commands are on, with one only those that use or clear
  // it, and while a drawing runs none of these, the options included. To be called after each
  // change of graphDrawn_ or of the running drawing.
  const bool busy = Busy();
  Action("actDraw")->setEnabled(!graphDrawn_ && !busy);
  Action("actHeliacal")->setEnabled(!graphDrawn_ && !busy);
  Action("actClear")->setEnabled(graphDrawn_ && !busy);
  Action("actOptions")->setEnabled(!busy);
  for (const char *name : {"actSaveGifAs", "actPrint", "actExportImage"}) Action(name)->setEnabled(graphDrawn_ && !busy);
}

// --- the span -----------------------------------------------------------------------------------

double TFormEphemeris::SpanDays() const {
  // Months count a flat 30 days and years 365.2425, whatever the calendar says: 2 months are 60
  // days and 2 years 730.485.
  return SETimeSpan->value() * (CBTimeSpan->currentIndex() == 1 ? 30.0 : 365.2425);
}

int TFormEphemeris::Dial() const {
  // Any other index, also the -1 of a box without a choice, gives the full circle.
  switch (CBDial->currentIndex()) {
    case 1: return 180;
    case 2: return 90;
    default: return 360;
  }
}

QImage TFormEphemeris::GraphPicture() const {
  // In the pixels of the screen the window is on, so that the graph's lines and texts are drawn in
  // its detail rather than enlarged; the graph is laid out in the window's own.
  QImage image = ScreenImage(std::max(1, GraphImg->width()), std::max(1, GraphImg->height()), GraphImg->devicePixelRatioF());
  image.fill(Qt::white);
  return image;
}

// Reads the date box and period into Graph1's span and takes the canvas size from the picture. For
// one month from Julian day 2451544.5 the graph ends at 2451574.5. CalcScales comes last because
// the scales depend on the span and canvas set before it.
void TFormEphemeris::actInitGraphExecute() {
  StartDate.SetLocalDate(EditDate->text().toStdString());
  // An unreadable text keeps the date before; the date box answers it when it is left.
  StartDate.SetDateException(false);
  EndDate.SetJulianDate(StartDate.JulianDate() + SpanDays());
  Graph1.SetBeginDate(StartDate.JulianDate());
  Graph1.SetEndDate(EndDate.JulianDate());
  Graph1.SetCanvasHeight(GraphImg->height());
  Graph1.SetCanvasWidth(GraphImg->width());
  Graph1.CalcScales();
}

void TFormEphemeris::CBDialChange() {
  // A drawn graph keeps the dial it was drawn with until Clear.
  if (!graphDrawn_) Graph1.SetHighDegree(Dial());
}

void TFormEphemeris::ApplyDateStyle() {
  // All the dates get one style, so that a text written by one of them is read the same way by
  // another.
  const TDateStyle style = StyleOfOptions(session_->Options());
  for (TPXDateTime *d : {&StartDate, &EndDate, &NowDate, &hoverDate_}) d->SetDateStyle(style);
}

void TFormEphemeris::EditDateExit() {
  // The text is tried on a separate date, so an unreadable one never touches the span in use.
  TPXDateTime check;
  check.SetDateStyle(StartDate.DateStyle());
  check.SetLocalDate(EditDate->text().toStdString());
  if (!check.DateException()) {
    // A drawn graph keeps its span until Clear; the next drawing reads the box again.
    if (!graphDrawn_) actInitGraphExecute();
    return;
  }
  MessageHook::ShowError(this, EntryChecks::DateMessage);
  actNowExecute();
  // The focus is still moving while this runs. The timer hands it back once the current event is
  // done, and not at all if the box has been destroyed by then.
  QTimer::singleShot(0, EditDate, [edit = EditDate] { edit->setFocus(); });
}

// --- actions ------------------------------------------------------------------------------------

void TFormEphemeris::actDrawExecute() {
  if (Busy() || graphDrawn_) return;
  // Only this command asks about the slow interval. The heliacal one also uses it but goes
  // straight to DrawGraph.
  if (CBInterval->currentIndex() == 0 && !MessageHook::ConfirmWarning(this, SlowIntervalQuestion)) return;
  DrawGraph();
}

void TFormEphemeris::actHeliacalExecute() {
  if (Busy() || graphDrawn_) return;
  // 30 days before the driver's moment, together with the period of 2 months of 30 days set below,
  // puts that moment in the middle of the graph.
  StartDate.SetJulianDate(session_->Driver().PXDateTime1().JulianDate() - 30.0);
  // The box must be filled, not just StartDate, because DrawGraph reads the date from the box
  // again. Any part of a day is dropped in this way.
  EditDate->setText(QString::fromStdString(StartDate.LocalDate()));
  SETimeSpan->setValue(2);
  CBTimeSpan->setCurrentIndex(1);
  CBInterval->setCurrentIndex(0);
  TGraphEphModel &options = GraphEphModel(*session_);
  options.Edit([](GraphEphOptions &preset) {
    // The natal points up to and including NatalNode are switched off, and those after it keep the
    // user's choice. Of the transiting points the first seven are on and the others off.
    for (int k = 0; k <= GraphEphOptions::NatalNode; ++k) preset.Natal[k] = false;
    for (int k = 0; k < GraphEphOptions::TransitCount; ++k) preset.Transit[k] = k <= 6;
    preset.ShowHeliacal = true;
  });
  DrawGraph();
  // The drawing has taken the preset; the options go back to what the store holds.
  LoadGraphEphOptions(options);
}

void TFormEphemeris::actNowExecute() {
  // Only the text changes here. StartDate and the graph follow when actInitGraphExecute next reads
  // the box.
  EditDate->setText(EntryChecks::TodayText(session_->Options().DateStyle));
}

void TFormEphemeris::actClearExecute() {
  if (Busy()) return;
  image_ = GraphPicture();
  // The phases and hints belong to the old picture. Hints left behind would still answer the mouse
  // over the empty one.
  for (int i = 0; i < GraphEph::HeliacalCount; ++i) HeliacalSet(i)->HeliacalPhaseSet()->Clear();
  PXHints.HintSet().Clear();
  graphDrawn_ = false;
  // The dial may have been changed while the graph stood, and CBDialChange passed over it then. It
  // is set before actInitGraphExecute so that the scales are worked out with it.
  Graph1.SetHighDegree(Dial());
  actInitGraphExecute();
  GraphImg->update();
  UpdateActions();
}

void TFormEphemeris::actOptionsExecute() {
  if (Busy()) return;
  // This window does not open the options itself; it leaves that to whoever listens to the signal.
  emit OptionsWanted();
}

// --- the picture out ----------------------------------------------------------------------------

void TFormEphemeris::actSaveGifAsExecute() {
  if (Busy() || !graphDrawn_) return;
  const QString path = AskSaveFileName(this, TFileQuestion{"Save Gif As", "Gif Image (*.gif)", QString(), "gif"});
  if (path.isEmpty()) return;
  QString error;
  if (!WriteGifFile(image_, path, error)) MessageHook::ShowError(this, error);
}

void TFormEphemeris::actPrintExecute() {
  // Printing needs the inputs of the last drawing as well, because the page is drawn anew and not
  // copied from the window.
  if (Busy() || !graphDrawn_ || !drawnInputs_) return;
  QPrinter printer(QPrinter::HighResolution);
  PreparePrintJob(printer, PrintJobName(ChartName(), Caption));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setPageMargins(PictureMargins, QPageLayout::Inch);
  if (!AskPrinter(this, printer)) return;
  // Drawn again for the page, as fine as the printer prints: the window's picture, stretched,
  // would blur its glyphs and dash-dotted lines.
  if (!PrintPictureOnPage(printer, DrawnSize(image_), [this](QSize pixels) { return PrintedGraph(pixels); }))
    MessageHook::ShowError(this, "The printer could not be started.");
}

QString TFormEphemeris::ChartName() const {
  const int chart = session_->ViewState().InnerChart();
  const TPXBirthCharts &charts = session_->Charts();
  // With no inner chart, or an index past the end, the name is empty, and the caption and the
  // print job's name go without it.
  if (chart < 0 || chart >= charts.BirthChartSet()->Count()) return {};
  return QString::fromStdString(charts.BirthChartSet()->Items(chart)->ChartName());
}

// Repeats the last drawing at the printer's size, with copies of the mapping, dates and
// separation, so that the window's graph still fits the mouse afterwards. It runs to its end in
// one go, without slices. A null image is returned when there is nothing to draw or no memory for
// the page.
QImage TFormEphemeris::PrintedGraph(QSize pixels) {
  // The graph was laid out in the window's pixels, whatever the screen's ratio.
  const QSize drawn = DrawnSize(image_);
  if (!drawnInputs_ || drawn.width() < 1) return {};
  QImage image(pixels, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  // The ratio of the widths scales the margins and the drawing alike: a graph 1000 wide on a page
  // of 3000 pixels gives 3, and the left margin of 70 becomes 210.
  const double scale = static_cast<double>(pixels.width()) / drawn.width();
  GraphEph::TPXGraphicEph graph = Graph1;
  graph.SetCanvasWidth(pixels.width());
  graph.SetCanvasHeight(pixels.height());
  graph.SetTopMargin(Round(Graph1.TopMargin() * scale));
  graph.SetBottomMargin(Round(Graph1.BottomMargin() * scale));
  graph.SetLeftMargin(Round(Graph1.LeftMargin() * scale));
  graph.SetRightMargin(Round(Graph1.RightMargin() * scale));
  graph.CalcScales();
  // The window's phases, hints and moment stay as the screen's drawing left them.
  TPXDateTime start = StartDate, now = NowDate;
  TPXGlyphSeparation separation = PXGlyphSep;
  TPXHeliacal heliacal[GraphEph::HeliacalCount];
  GraphEph::TDrawingParts parts = GraphEph::PartsOn(image, graph, start, now, separation);
  for (int i = 0; i < GraphEph::HeliacalCount; ++i) parts.Heliacal[i] = &heliacal[i];
  GraphEph::TDrawingInputs in = *drawnInputs_;
  in.Scale = scale;
  GraphEph::TGraphEphDrawing drawing(parts, std::move(in));
  TFormSwissEph *driver = &session_->Driver();
  driver->BeginGraphicEphRun();
  // This pointer owns nothing. Its deleter only ends the run, so the library is let go of even
  // when a step throws.
  const std::unique_ptr<TFormSwissEph, void (*)(TFormSwissEph *)> run(
      driver, [](TFormSwissEph *d) { d->EndGraphicEphRun(); });
  drawing.Begin();
  while (!drawing.Done()) drawing.Step();
  drawing.Finish();
  return image;
}

QString TFormEphemeris::ExportImagePath() {
  // In the working folder, where the program keeps its other files.
  return QDir::current().absoluteFilePath("GraphicEphemeris.gif");
}

void TFormEphemeris::actExportImageExecute() {
  if (Busy() || !graphDrawn_) return;
  const QString path = ExportImagePath();
  QString error;
  if (!WriteGifFile(image_, path, error)) {
    MessageHook::ShowError(this, error);
    return;
  }
  // The image is there whether or not a viewer shows it: the user is told where to find it.
  OpenFileOrSayWhere(this, path, NoViewerMessage);
}

// Maps the index used by the drawing to the window's own sets, Moon first and Saturn last. The
// index is not checked and must lie from 0 to HeliacalCount - 1.
TPXHeliacal *TFormEphemeris::HeliacalSet(int i) {
  TPXHeliacal *sets[GraphEph::HeliacalCount] = {&MoonH, &MercuryH, &VenusH, &MarsH, &JupiterH, &SaturnH};
  return sets[i];
}

// --- the drawing --------------------------------------------------------------------------------

void TFormEphemeris::DrawGraph() {
  if (Busy()) return;
  // A copy, because the slices run later from the event loop, when the model may hold something
  // else: actHeliacalExecute reloads it as soon as this function returns.
  const GraphEphOptions options = GraphEphModel(*session_).Value();
  // The separation is read as a whole number before anything is drawn: a text that is none
  // leaves the window without a graph.
  StrToInt(Trim(options.GlyphSeparation));

  // So is a start the date model refuses: nothing is drawn and nothing counts as drawn.
  Graph1.SetHighDegree(Dial());
  actInitGraphExecute();

  setWindowTitle(QString(Caption) + " - " + ChartName());
  // From here on resizing the window, choosing another dial or leaving the date box no longer
  // touches Graph1, since those handlers test this flag.
  graphDrawn_ = true;
  image_ = GraphPicture();

  GraphEph::TDrawingInputs in;
  in.Options = options;
  in.Dial = Dial();
  in.IntervalIndex = CBInterval->currentIndex();
  in.SpanCount = SETimeSpan->value();
  in.SpanInYears = CBTimeSpan->currentIndex() != 1;
  in.StartYear = StartDate.LocalYear();
  {
    TFormSwissEph *driver = &session_->Driver();
    const TPXBirthChart &natal = driver->PXBirthChart1();
    for (int k = 0; k < GraphEphOptions::NatalCount; ++k)
      in.NatalLongitude[k] = natal.PointPos(GraphEphOptions::NatalPoints[k]);
    // The driver is captured as a pointer by value, since the sampling goes on after this function
    // has returned, in the slices and again when printing.
    in.Sample = [driver](double jd, TGraphicEphSample &s) { driver->GraphicEphSample(jd, s); };
  }
  {
    // The colours the chart view gives the same points.
    for (int k = 0; k < GraphEphOptions::NatalCount; ++k)
      in.Colors[k] = session_->Design().Colors[ChartPoint(GraphEphOptions::NatalPoints[k]).Color];
  }

  GraphEph::TDrawingParts parts = GraphEph::PartsOn(image_, Graph1, StartDate, NowDate, PXGlyphSep);
  for (int i = 0; i < GraphEph::HeliacalCount; ++i) parts.Heliacal[i] = HeliacalSet(i);
  parts.Hints = &PXHints.HintSet();
  parts.TextLog = textLog_;
  // Kept for PrintedGraph. The copy has to be made before the next line moves the inputs away.
  drawnInputs_ = in;
  drawing_ = std::make_unique<GraphEph::TGraphEphDrawing>(parts, std::move(in));
  drawing_->Begin();
  drawing_->Flush();
  // Paired with the EndGraphicEphRun in EndDrawing, or in the destructor if the window goes first.
  session_->Driver().BeginGraphicEphRun();
  UpdateActions();
  GraphImg->update();
  sliceTimer_->start();
}

void TFormEphemeris::DrawSlice() {
  // A tick may find no drawing left; the timer is then stopped and nothing else happens.
  if (!drawing_) {
    sliceTimer_->stop();
    return;
  }
  if (closeRequested_) {
    // The drawing has to end before close(), because closeEvent refuses while the window is busy.
    EndDrawing();
    close();
    return;
  }
  const bool stepped = RunGuarded(
      this,
      [this] {
        // The clock is looked at only between steps, so a slice can overrun SliceMs by the length
        // of one step.
        QElapsedTimer clock;
        clock.start();
        while (!drawing_->Done() && clock.elapsed() < SliceMs) drawing_->Step();
        drawing_->Flush();
      },
      [this] { EndDrawing(); });
  // After a failure EndDrawing has already run and drawing_ is empty, so the lines below must not
  // be reached.
  if (!stepped) return;
  GraphImg->update();
  if (drawing_->Done()) EndDrawing();
}

// The one way out of a drawing, whether it is complete, failed or cut short by closing. A second
// call does no harm: it returns once the timer is stopped. Finish needs the drawing, so it comes
// before the reset, and UpdateActions comes last to see the window idle again.
void TFormEphemeris::EndDrawing() {
  sliceTimer_->stop();
  if (!drawing_) return;
  drawing_->Finish();
  drawing_.reset();
  session_->Driver().EndGraphicEphRun();
  GraphImg->update();
  UpdateActions();
}

// Completes a running drawing at once for a caller that cannot wait for the timer. If closing has
// been asked for, DrawSlice ends the drawing and closes the window instead.
void TFormEphemeris::FinishDrawing() {
  while (drawing_) {
    if (closeRequested_) {
      DrawSlice();
      return;
    }
    while (!drawing_->Done()) drawing_->Step();
    EndDrawing();
  }
}

// --- the mouse ----------------------------------------------------------------------------------

void TFormEphemeris::GraphImgMouseMove(int x, int y) {
  // Turns the pixel back into a date and a degree. Positions in the margins lie outside the span
  // or the dial and show a dash.
  const double jd = Graph1.XToDate(x);
  if (Graph1.BeginDate() <= jd && jd <= Graph1.EndDate()) {
    hoverDate_.SetJulianDate(jd);
    panels_[0]->setText(" Date: " + QString::fromStdString(hoverDate_.LocalDate()));
  } else {
    panels_[0]->setText(" Date: -");
  }
  const double d = Graph1.YToDegree(y);
  if (d > Graph1.HighDegree() || d < Graph1.LowDegree())
    panels_[1]->setText(" Degree: -");
  else
    panels_[1]->setText(QString::asprintf(" Degree: %*.*f", 3, 2, d));
  const THintCollection &hints = PXHints.HintSet();
  if (hints.Count() == 0) return;
  if (const THintItem *item = hints.HintAt(x, y)) {
    GraphImg->setCursor(Qt::PointingHandCursor);
    // The hints separate their lines with carriage returns, while a tool tip breaks at newlines.
    GraphImg->setToolTip(QString::fromStdString(item->Hint).replace('\r', '\n'));
  } else {
    GraphImg->setCursor(Qt::CrossCursor);
    GraphImg->setToolTip(QString());
  }
}

void TFormEphemeris::GraphImgMouseUp(int x, int) {
  // While a graph is being drawn a click starts nothing.
  if (Busy()) return;
  const double jd = Graph1.XToDate(x);
  // Both ends are excluded here, unlike in the readout. The test needs only a span, which an empty
  // picture has too.
  if (!(Graph1.BeginDate() < jd && jd < Graph1.EndDate())) return;
  // The claim goes out before the transits change, and ShowTransitsAt asks for the stepper only
  // after the view state holds the new moment.
  emit StepperClaimed();
  ShowTransitsAt(jd);
}

void TFormEphemeris::ShowTransitsAt(double jd) {
  ChartViewState &state = session_->ViewState();
  const int i = state.InnerChart();
  // Without a valid inner chart there is nothing to set the transits against, so the click has no
  // effect.
  if (i < 0 || i >= session_->Charts().BirthChartSet()->Count()) return;
  state.ShowTransits(i, jd);
  emit StepperWanted();
}

// --- window events ------------------------------------------------------------------------------

void TFormEphemeris::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Restoring a minimised window sends a spontaneous event, and setting up again would wipe the
  // graph. The flag keeps out a show event that arrives while FormShow is still running.
  if (event->spontaneous() || inFormShow_) return;
  inFormShow_ = true;
  Guard([this] { FormShow(); });
  inFormShow_ = false;
}

// The order matters: the stored dial is restored before it is passed to the graph, the date style
// is set before a date text is read, and the date box is filled before actClearExecute works out
// the span from it.
void TFormEphemeris::FormShow() {
  RestoreFormBounds(this, "Eph");
  RestoreToolBarPositions();
  CBDialChange();
  ApplyDateStyle();
  actNowExecute();
  actClearExecute();
  LoadGraphEphOptions(GraphEphModel(*session_));
}

void TFormEphemeris::resizeEvent(QResizeEvent *event) {
  // The test of EditDate below covers a resize that arrives before BuildBars has made the box.
  QMainWindow::resizeEvent(event);
  // A drawn graph keeps the size and mapping it was drawn with; the next drawing takes the new size.
  if (!graphDrawn_ && !Busy() && EditDate) actInitGraphExecute();
}

bool TFormEphemeris::event(QEvent *event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHintInStatusBar(static_cast<QStatusTipEvent *>(event)->tip());
    // The event is not passed on, because QMainWindow would show the tip as a temporary message
    // that hides the date and degree panels.
    return true;
  }
  return QMainWindow::event(event);
}

void TFormEphemeris::ShowHintInStatusBar(const QString &hint) { panels_[2]->setText(" " + hint); }

bool TFormEphemeris::eventFilter(QObject *watched, QEvent *event) {
  if (watched == GraphImg) {
    if (event->type() == QEvent::MouseMove) {
      // The position is relative to the picture, which is what Graph1 and the hints work with.
      const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
      Guard([this, p] { GraphImgMouseMove(p.x(), p.y()); });
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
      Guard([this, p] { GraphImgMouseUp(p.x(), p.y()); });
    }
  } else if (watched == EditDate && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Switching to another window or opening a popup menu does not count as leaving the box, so a
    // half-typed date is not complained about then.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Guard([this] { EditDateExit(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormEphemeris::closeEvent(QCloseEvent *event) {
  if (Busy()) {
    // The drawing stops at its next slice, which then closes the window.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  // The bounds are saved and the stepper released only once, even if a second close event comes
  // in.
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  event->accept();
}

void TFormEphemeris::FormClose() {
  SaveFormBounds(this, "Eph");
  // The saving has a Guard to itself, and the release of the stepper stands outside it.
  Guard([this] { SaveToolBarPositions(); });
  emit StepperReleased();
}

// --- stored tool bars ---------------------------------------------------------------------------

void TFormEphemeris::SaveToolBarPositions() {
  TSettingsStore store;
  // Each band has two keys made from its prefix, such as tbFileTop and tbFileLeft, which
  // RestoreToolBarPositions must spell the same way.
  auto write = [&store](const std::string &prefix, const QWidget *w) {
    store.WriteInteger(kToolbar, prefix + "Top", w->y());
    store.WriteInteger(kToolbar, prefix + "Left", w->x());
  };
  write("Menu", MainMenu);
  write("tbFile", tbFile);
  write("tbTools", tbTools);
  write("tbHelp", tbHelp);
  write("GraphPnl", GraphPnl);
  store.WriteInteger(kToolbar, "DialIndex", CBDial->currentIndex());
}

void TFormEphemeris::RestoreToolBarPositions() {
  const TSettingsStore store;
  auto read = [&store](const std::string &prefix, QWidget *w) {
    // The present position is the default, so a band without a stored value stays where BuildBars
    // put it.
    const int top = ReadStoredInt(store, kToolbar, (prefix + "Top").c_str(), w->y());
    const int left = ReadStoredInt(store, kToolbar, (prefix + "Left").c_str(), w->x());
    PlaceBand(w, QPoint(left, top));
  };
  read("Menu", MainMenu);
  read("tbFile", tbFile);
  read("tbTools", tbTools);
  read("tbHelp", tbHelp);
  read("GraphPnl", GraphPnl);
  const int dial = ReadStoredInt(store, kToolbar, "DialIndex", CBDial->currentIndex());
  // A stored index outside the box's items is ignored. Setting the index it already has sends no
  // signal, which is why FormShow calls CBDialChange itself.
  if (dial >= 0 && dial < CBDial->count()) CBDial->setCurrentIndex(dial);
  // A band stays inside the strip, wherever the stored value puts it.
  KeepBandsOnStrip(MainMenu->parentWidget(), Bands());
  // Last, since the strip's height depends on where the bands have ended up.
  LayoutBars();
}
