/*
 * Draws the session's chart into an image, fills a template into an HTML page, and turns the two
 * into GIF, HTML, PDF or printed output. Showing the window draws the picture and fills the memo;
 * closing it clears both. The drawing sets holdsPicture_ beside the renderer's image, and the
 * menu's enabled state and the on-screen scaling follow from these. Writers go through the same
 * steps: a file stem from the chart's name, a question before replacing, the write, then a
 * FilesWritten signal for pages and PDFs. Prints and PDFs take a freshly drawn picture of the size
 * asked for, not the one on screen.
 */
#include "reports/forms/MetaCanvasF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <filesystem>

#include "core/GlyphCodes.h"
#include "core/PXBirthCharts.h"
#include "core/Rounding.h"
#include "core/HtmlPrintSettings.h"
#include "display/forms/HintDisplay.h"
#include "display/forms/PublishedChart.h"
#include "platform/FileWrite.h"
#include "platform/GifWriter.h"
#include "platform/GlyphFont.h"
#include "platform/ProgramFolders.h"
#include "platform/ReadFile.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/ReplaceQuestion.h"
#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/OpenUrl.h"
#include "reports/HtmlTemplate.h"
#include "reports/LordImages.h"
#include "platform/forms/Help.h"

namespace {



// The hourglass while a file is made, back to normal however the work ends.
struct TBusyCursor {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair to
  // a scope covers early returns and exceptions alike; a copy of this object would restore once
  // too often.
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Owner may read and write, group and others may read: mode 0644. WriteText gives it to the HTML
// files it creates.
constexpr QFileDevice::Permissions Readable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Templates are pages of some kilobytes; this leaves room for a page with its pictures inline.
constexpr size_t MaxTemplateBytes = size_t(4) << 20;

// The folder a file of the report goes into, made with those above it where they are missing
// (a report folder chosen by hand, its ChtImg never made).
bool MakeFolderOf(const QString &path, QString &error) {
  // The file itself need not exist, as its path is only cut at the last separator. Success is
  // judged by ec and not by the return value of create_directories, which is false also when the
  // folder was there already.
  const QString folder = QFileInfo(path).absolutePath();
  std::error_code ec;
  std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), ec);
  if (!ec) return true;
  // Both values go into one arg call, which replaces the markers in a single pass. With two
  // chained calls a folder name holding "%2" would swallow the system's reason.
  error = QStringLiteral("Cannot create folder \"%1\". %2").arg(folder, QString::fromLocal8Bit(ec.message().c_str()));
  return false;
}

QString NativePath(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

const char *const GifFilter = "GIF Image (*.gif)";
// Qt separates the entries of a file filter with two semicolons; the first entry is the one
// offered at the start.
const char *const HtmlFilter = "Htm file (*.htm);;Html file (*.html);;Any file (*)";

}  // namespace


QString TFormMetaCanvas::RefusedNameMessage(const QString &name) {
  return QStringLiteral("The chart name \"%1\" cannot name a file: a file name must not be empty or begin "
                        "with \".\". Please rename the chart.")
      .arg(name);
}

// The session is dereferenced whenever the chart is asked for, so it must not be null and must
// outlive the window. The controls are built here at once, while the drawing waits for the first
// showing.
TFormMetaCanvas::TFormMetaCanvas(ChartSession *session, QWidget *parent) : QMainWindow(parent), session_(session) {
  setObjectName("FormMetaCanvas");
  setWindowTitle(Caption);
  setWindowFlag(Qt::Window);
  FormCreate();
}

void TFormMetaCanvas::FormCreate() {
  // The trigon links and footers differ from run to run.
  random_.seed(QRandomGenerator::global()->generate());

  // A row without a name stands for a separator. A named row needs a hint, if only an empty one,
  // as its first character is read below; a null run means the action is connected by hand after
  // the loop.
  struct TActionDef {
    const char *name, *caption, *hint;
    void (TFormMetaCanvas::*run)();
    int image;
  };
  namespace I = ImageIndex;
  // The order of the rows is the order in both the File menu and the toolbar, which are filled
  // side by side.
  const TActionDef defs[] = {
      {"actDrawAll", "&Draw Chart", "Re-Draw or Draw the chart image", &TFormMetaCanvas::actDrawAllExecute, I::Redraw},
      {"actSaveGifAs", "Save Gif &As ...", "Save image in Gif file format", &TFormMetaCanvas::actSaveGifAsExecute,
       I::SaveImage},
      {nullptr, nullptr, nullptr, nullptr, -1},
      {"actCreateHtml", "&Generate Html", "Generate HTML report from curent chart", nullptr, I::HtmlReport},
      {"actSaveHtml", "&Save Html As ...", "Save the text in HTML format", &TFormMetaCanvas::actSaveHtmlExecute,
       I::SaveHtml},
      {"actCreatePdf", "Create Pd&f", "Create Adobe Acrobat (*.pdf) file and view",
       &TFormMetaCanvas::actCreatePdfExecute, I::Pdf},
      {nullptr, nullptr, nullptr, nullptr, -1},
      {"actPrintPrev", "Print Pre&v ...", "Preview the image before printing", &TFormMetaCanvas::actPrintPrevExecute,
       I::PrintPreview},
      {"actPrint", "&Print", "Print the chart image currently displayed", &TFormMetaCanvas::actPrintExecute, I::Print},
      {nullptr, nullptr, nullptr, nullptr, -1},
      {"actClear", "&Clear", "Clears the image and memo contents", &TFormMetaCanvas::actClearExecute, I::Clear},
      {"actHelp", "&Help", "", nullptr, I::Help},
      {"actExit", "E&xit", "Close this window", nullptr, I::Exit},
  };
  QMenu *file = menuBar()->addMenu("&File");
  FileToolbar = addToolBar("File Toolbar");
  FileToolbar->setObjectName("FileToolbar");
  FileToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  FileToolbar->setIconSize(QSize(16, 16));
  for (const TActionDef &d : defs) {
    if (!d.name) {
      file->addSeparator();
      FileToolbar->addSeparator();
      continue;
    }
    auto *a = new QAction(d.caption, this);
    a->setObjectName(d.name);
    SetActionImage(a, d.image);
    if (*d.hint) {
      a->setToolTip(HintText::ToolTipText(d.hint));
      a->setStatusTip(HintText::StatusText(d.hint));
    }
    // The method pointer is captured by value: the table is a local of this function and is gone
    // by the time an action is triggered.
    if (d.run) connect(a, &QAction::triggered, this, [this, run = d.run] { Guard([this, run] { (this->*run)(); }); });
    actions_.append(a);
    file->addAction(a);
    FileToolbar->addAction(a);
  }
  // This method returns bool, so its address does not fit the table's void method pointer; the
  // lambda drops the result.
  connect(Action("actCreateHtml"), &QAction::triggered, this, [this] { Guard([this] { actCreateHtmlExecute(); }); });
  connect(Action("actHelp"), &QAction::triggered, this, [] { ShowHelp(3105); });
  // Closing goes through closeEvent, so leaving by the menu saves the placement just as the title
  // bar's button does.
  connect(Action("actExit"), &QAction::triggered, this, [this] { close(); });
  AddStandardKey(Action("actSaveGifAs"), QKeySequence::SaveAs);
  AddStandardKey(Action("actPrint"), QKeySequence::Print);
  AddStandardKey(Action("actHelp"), QKeySequence::HelpContents);
  AddStandardKey(Action("actExit"), QKeySequence::Close);
  SetHelpContext(this, 3105);

  PageControl1 = new QTabWidget;
  PageControl1->setObjectName("PageControl1");
  auto *gifPage = new QWidget;
  gifPage->setObjectName("TabGif");
  auto *gifLayout = new QVBoxLayout(gifPage);
  ImageGif = new QLabel;
  ImageGif->setObjectName("ImageGif");
  ImageGif->setAccessibleName("Chart picture");
  ImageGif->setAlignment(Qt::AlignCenter);
  ImageGif->setMinimumSize(1, 1);
  // With the size hint ignored and a minimum of one pixel, the pixmap has no say in the layout.
  // Otherwise the window could not be made smaller than the picture last shown, and each rescaled
  // pixmap could ask for another layout.
  ImageGif->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  PrintImg = new QLabel;
  PrintImg->setObjectName("PrintImg");
  PrintImg->hide();
  gifLayout->addWidget(ImageGif, 1);
  gifLayout->addWidget(PrintImg);
  auto *htmlPage = new QWidget;
  htmlPage->setObjectName("TabHtml");
  auto *htmlLayout = new QVBoxLayout(htmlPage);
  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName("Memo1");
  Memo1->setAccessibleName("HTML source");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  htmlLayout->addWidget(Memo1);
  PageControl1->addTab(gifPage, "&Gif Image");
  PageControl1->addTab(htmlPage, "&Html");
  setCentralWidget(PageControl1);
  // Typing into the memo or emptying it by hand switches Save Html As as well, not just the
  // filling by code.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { UpdateActions(); });

  resize(656, 732);
  // Must come after the actions and Memo1 exist, as both are used there without a check.
  UpdateActions();
}

// Returns null for an unknown name, and the callers use the result unchecked. Renaming an action
// in the table therefore means changing the lookups by that name too.
QAction *TFormMetaCanvas::Action(const QString &name) const {
  for (QAction *a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

// To be called after each change of the picture or the memo. Pdf and preview are not switched
// here, since they draw the chart themselves when there is no picture yet.
void TFormMetaCanvas::UpdateActions() {
  const bool picture = HasPicture();
  Action("actSaveGifAs")->setEnabled(picture);
  Action("actPrint")->setEnabled(picture);
  Action("actClear")->setEnabled(picture);
  Action("actSaveHtml")->setEnabled(!Memo1->document()->isEmpty());
}

// --- lifecycle -------------------------------------------------------------------------------

void TFormMetaCanvas::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window is restored.
  // Running FormShow then would generate the page anew and lose what the user has typed into the
  // memo.
  if (!event->spontaneous()) Guard([this] { FormShow(); });
}

void TFormMetaCanvas::closeEvent(QCloseEvent *event) {
  Guard([this] { FormClose(); });
  QMainWindow::closeEvent(event);
}

// Scales again from the full picture rather than from the pixmap on display, so repeated resizing
// does not blur it further.
void TFormMetaCanvas::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  ShowPicture();
}

// The placement comes first so that the picture is scaled to the final size. The drawing must
// precede SetPrintScale, which divides by the picture's width.
void TFormMetaCanvas::FormShow() {
  LoadFormPlacement();
  actDrawAllExecute();
  SetPrintScale();
  actCreateHtmlExecute();
  PageControl1->setCurrentIndex(0);
}

void TFormMetaCanvas::FormClose() {
  SaveFormPlacement();
  ClearAll();
}

void TFormMetaCanvas::LoadFormPlacement() {
  // The fallback size is the one FormCreate gives the window; keep the two alike. The section and
  // the "mc" prefix must match those in SaveFormPlacement, or the stored bounds are not found.
  RestoreStoredBounds(this, TSettingsStore(), Section, "mc", QSize(656, 732));
}

void TFormMetaCanvas::SaveFormPlacement() {
  TSettingsStore store;
  WriteStoredBounds(store, Section, "mc", WindowFrame(this));
}

// --- the chart and its names -------------------------------------------------------------------

bool TFormMetaCanvas::ChartSources(TChartSources &sources) const { return ShownChartSources(*session_, sources); }

// Asks twice: first whether a chart is shown at all, then again after publishing, since the
// pointers taken before may belong to the earlier state. True promises that Chart1, Html, Design
// and Points are not null, which HtmlPage relies on; BaseChart is not covered and needs its own
// check. After false the sources must not be used.
bool TFormMetaCanvas::CurrentSources(TChartSources &sources) {
  TChartSources shown;
  if (!ChartSources(shown)) return false;
  // Another window may have left another chart in the driver.
  PublishedChart(*session_);
  return ChartSources(sources) && sources.Chart1 && sources.Html && sources.Design && sources.Points;
}

// Null when no chart is shown, so callers need a fallback. It asks the session anew each time and
// does not publish the chart, which makes it cheap enough for reading a single setting.
const HtmlPrintSettings *TFormMetaCanvas::Html() {
  TChartSources s;
  return ChartSources(s) ? s.Html : nullptr;
}

QString TFormMetaCanvas::ChartName() {
  TChartSources s;
  if (!ChartSources(s) || !s.BaseChart) return {};
  return QString::fromStdString(s.BaseChart->ChartName());
}

QString TFormMetaCanvas::PrintName() {
  // The picture as the chart view's list names it stands for the window: the job of a bi-wheel
  // reads apart from that of the same chart's uni-wheel.
  static const char *const views[] = {"Uni-Wheel", "Square Chart", "Bi-Wheel"};
  TChartSources s;
  if (!ChartSources(s)) return Caption;
  const QString chart = s.BaseChart ? QString::fromStdString(s.BaseChart->ChartName()) : QString();
  // The view serves as the index into the names, so their order must follow the cv values, with
  // cvUniWheel at 0 and cvBiWheel at 2. A view outside that range gets the window's caption
  // instead of reading past the array.
  return PrintJobName(chart, s.View >= cvUniWheel && s.View <= cvBiWheel ? views[s.View] : Caption);
}

// Empty in two cases: silently when no chart is shown, and after a message when the name cannot
// make a file name. The user has thus been told already, and callers just return.
std::optional<QString> TFormMetaCanvas::ChartStem() {
  TChartSources s;
  if (!ChartSources(s) || !s.BaseChart) return std::nullopt;  // no chart shown
  const QString name = QString::fromStdString(s.BaseChart->ChartName());
  const std::optional<std::string> stem = ChartFileStem(name.toStdString());
  if (!stem) {
    MessageHook::ShowError(this, RefusedNameMessage(name));
    return std::nullopt;
  }
  return QString::fromStdString(*stem);
}

// The cast is needed because Html() is not const, though it changes nothing here. For the stem
// "demo" the result is ChtImg/demo.gif below the report folder.
QString TFormMetaCanvas::ChartGifPath(const QString &stem) const {
  const HtmlPrintSettings *html = const_cast<TFormMetaCanvas *>(this)->Html();
  return QDir(QString::fromStdString(html ? html->ReportDir : std::string())).filePath("ChtImg/" + stem + ".gif");
}

QString TFormMetaCanvas::HtmlReportPath(const QString &stem) const {
  const HtmlPrintSettings *html = const_cast<TFormMetaCanvas *>(this)->Html();
  return QDir(QString::fromStdString(html ? html->ReportDir : std::string())).filePath(stem + ".htm");
}

// --- the image -------------------------------------------------------------------------------

void TFormMetaCanvas::ShowPicture() {
  // A resize may arrive before FormCreate has made the label.
  if (!ImageGif) return;
  if (!HasPicture()) {
    ImageGif->clear();
    return;
  }
  // A hidden window shows nothing: its showing draws the picture again and shows it then.
  if (!isVisible()) return;
  // Stretched proportionally into the tab.
  const QSize room = ImageGif->size().boundedTo(Picture().size().scaled(ImageGif->size(), Qt::KeepAspectRatio));
  // Small pictures are enlarged too: one of 300 by 300 in a label of 640 by 600 gives a room of
  // 600 by 600 and is shown at that size.
  ImageGif->setPixmap(QPixmap::fromImage(Picture().scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The reference points into the renderer, so the next drawing changes what it shows; copy the
// image to keep it. Without a picture it refers to a shared null image, whose width is 0.
const QImage &TFormMetaCanvas::Picture() const {
  static const QImage none;
  return HasPicture() ? renderer_->Image() : none;
}

// Made at the first use and then kept, so that later drawings can reuse its image.
TChartRenderer &TFormMetaCanvas::Renderer() {
  if (!renderer_) {
    renderer_ = std::make_unique<TChartRenderer>(ImageTarget);
    renderer_->Image() = QImage();  // no picture until the first drawing
  }
  return *renderer_;
}

void TFormMetaCanvas::actDrawAllExecute() {
  TChartRenderer &renderer = Renderer();
  // The last picture is painted over where it has the size, rather than let go and a new one
  // faulted in page by page; without a chart there is no picture.
  TChartSources sources;
  // The flag is set from this attempt alone, so a chart closed since the last drawing leaves no
  // old picture behind as current.
  holdsPicture_ = CurrentSources(sources);
  if (holdsPicture_) {
    renderer.SetSources(sources);
    renderer.DrawChart();
  } else {
    renderer.Image() = QImage();
  }
  ShowPicture();
  UpdateActions();
}

// Only the flag is dropped; the renderer keeps its image for the next drawing to paint over. With
// memo false the text stays, for a caller that empties or fills it itself.
void TFormMetaCanvas::ClearAll(bool memo) {
  holdsPicture_ = false;
  printSide_ = 0;
  printScale_ = 1;
  if (memo) Memo1->clear();
  ShowPicture();
  UpdateActions();
}

void TFormMetaCanvas::actClearExecute() { ClearAll(); }

QString TFormMetaCanvas::AskSavePath(const QString &title, const QString &path, const QString &filter,
                                     const QString &suffix) {
  return AskSaveFileName(this, TFileQuestion{title, filter, path, suffix});
}

void TFormMetaCanvas::actSaveGifAsExecute() {
  if (!HasPicture()) return;
  const std::optional<QString> stem = ChartStem();
  if (!stem) return;
  const QString path = AskSavePath("Save GIF image file", ChartGifPath(*stem), GifFilter, "gif");
  if (path.isEmpty()) return;
  const std::optional<TWriteRules> rules = AskBeforeReplacing(this, path);
  if (!rules) return;
  // Set after the dialogs, so that the hourglass does not stand over a question the user has to
  // answer.
  TBusyCursor busy;
  QString error;
  if (!WriteGifFile(Picture(), path, error, {}, *rules)) MessageHook::ShowError(this, error);
}

// Writes to the fixed path the page's report uses, without asking for a name. True means the file
// was written; a refusal by the user gives false without a message.
bool TFormMetaCanvas::SaveChartGif() {
  const std::optional<QString> stem = ChartStem();
  if (!stem || !HasPicture()) return false;
  const std::optional<TWriteRules> rules = AskBeforeReplacing(this, ChartGifPath(*stem));
  if (!rules) return false;
  TBusyCursor busy;
  QString error;
  // The GIF is tried only when its folder could be made, so error holds the reason of whichever
  // step failed first.
  if (MakeFolderOf(ChartGifPath(*stem), error) && WriteGifFile(Picture(), ChartGifPath(*stem), error, {}, *rules))
    return true;
  MessageHook::ShowError(this, error);
  return false;
}

// --- the page --------------------------------------------------------------------------------

bool TFormMetaCanvas::actCreateHtmlExecute() {
  Memo1->clear();
  std::string page;
  if (!HtmlPage(page)) return false;
  Memo1->setPlainText(QString::fromStdString(page));
  UpdateActions();
  return true;
}

// Touches neither the memo nor the disk's report files, and sets page only on success, so
// BuildHtmlReport can make the text before it commits to writing.
bool TFormMetaCanvas::HtmlPage(std::string &page) {
  TChartSources sources;
  if (!CurrentSources(sources)) return false;
  const std::optional<QString> stem = ChartStem();
  if (!stem) return false;
  const HtmlPrintSettings &html = *sources.Html;
  // The shipped template and lord images are laid out before either is read.
  EnsureShippedFilesLaidOut();
  const QString path =
      QDir(QString::fromStdString(html.TemplateDir)).filePath(QString::fromStdString(html.TemplateName));
  // A stored setting names the template: what it names may be a pipe, a device or a file that
  // never ends, and is read as any file from outside is, only a regular one and within a bound.
  std::string templ;
  try {
    // The bound is 4 MiB, from 4 shifted left by 20 bits. Only read errors are caught here; other
    // exceptions pass on to the caller.
    templ = ReadFileWhole(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString(), MaxTemplateBytes);
  } catch (const EFileReadError &e) {
    MessageHook::ShowError(this, QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(QFileInfo(path).absoluteFilePath(), QString::fromLocal8Bit(e.Reason().c_str())));
    return false;
  }
  THtmlReportInputs in;
  in.ChartName = sources.BaseChart ? sources.BaseChart->ChartName() : std::string();
  in.ChartStem = stem->toStdString();
  in.Chart = sources.Chart1;
  in.Html = sources.Html;
  in.Eminence = Eminence;
  // The window's own generator is handed over by pointer and moves on with use, so two pages of
  // the same chart need not be identical.
  in.Random = &random_;
  page = BuildHtmlReportPage(templ, in);
  return true;
}

bool TFormMetaCanvas::WriteText(const QString &path, const QString &text, TWriteRules rules) {
  // The rules are a copy, so the mode set here does not reach the caller's answer about replacing.
  rules.NewFileMode = UnixMode(Readable);
  QString error;
  if (WriteFileWhole(path, text.toUtf8(), error, rules)) return true;
  MessageHook::ShowError(this, error);
  return false;
}

void TFormMetaCanvas::OpenSaved(const QString &path) {
  const HtmlPrintSettings *html = Html();
  // The setting governs HTML pages only; a PDF is shown regardless, by a direct call of
  // ShowWritten.
  if (html && html->ViewReport) ShowWritten(path, NoBrowserMessage);
}

void TFormMetaCanvas::ShowWritten(const QString &path, const char *unshown) {
  OpenFileOrSayWhere(this, path, unshown);
}

// Saves the memo as it stands, with the user's edits, and does not build the page again. The
// chart's GIF is not written here.
void TFormMetaCanvas::actSaveHtmlExecute() {
  if (Memo1->document()->isEmpty()) return;
  const std::optional<QString> stem = ChartStem();
  if (!stem) return;
  const HtmlPrintSettings *html = Html();
  const QString start = QDir(QString::fromStdString(html ? html->ReportDir : std::string())).filePath(*stem);
  const QString path = AskSavePath("Save Html file", start, HtmlFilter, "html");
  if (path.isEmpty()) return;
  const std::optional<TWriteRules> rules = AskBeforeReplacing(this, path);
  if (!rules || !WriteText(path, Memo1->toPlainText(), *rules)) return;
  emit FilesWritten(QString(HtmlSavedMessage).arg(NativePath(path)));
  OpenSaved(path);
}

// Works through refusals first and writes last: name, drawing, both questions about the page, its
// text, the GIF, and finally the lord images and the page itself. Each step may end the report.
void TFormMetaCanvas::BuildHtmlReport() {
  const std::optional<QString> stem = ChartStem();
  if (!stem) return;  // nothing is written under a name that would leave the folder
  // The memo is filled once, when the page and its GIF are made; a report that stops before
  // leaves it empty, as the clear would have.
  auto emptyMemo = qScopeGuard([this] {
    Memo1->clear();
    UpdateActions();
  });
  ClearAll(false);
  actDrawAllExecute();
  if (!HasPicture()) return;
  // The question comes before anything is written: No keeps both the page and its GIF.
  const QString page = HtmlReportPath(*stem);
  if (QFileInfo::exists(page) && !MessageHook::Confirm(this, OverwriteMessage)) return;
  const std::optional<TWriteRules> pageRules = AskBeforeReplacing(this, page);
  if (!pageRules) return;
  std::string html;
  // The page's text is made before the GIF is written, so an unreadable template leaves no new GIF
  // behind.
  if (!HtmlPage(html) || !SaveChartGif()) return;
  const QString text = QString::fromStdString(html);
  Memo1->setPlainText(text);
  // From here the memo holds a complete page. If writing it fails below, the text stays and can
  // still be saved elsewhere.
  emptyMemo.dismiss();
  UpdateActions();
  QString error;
  // A failure here is reported but does not stop the report; the page is still written.
  if (!WriteLordImages(QFileInfo(page).dir().filePath("graphics"), error)) MessageHook::ShowError(this, error);
  if (!MakeFolderOf(page, error)) {
    MessageHook::ShowError(this, error);
    return;
  }
  if (!WriteText(page, text, *pageRules)) return;
  emit FilesWritten(QString(HtmlWrittenMessage).arg(NativePath(page), NativePath(ChartGifPath(*stem))));
  OpenSaved(page);
}

// --- printing --------------------------------------------------------------------------------

void TFormMetaCanvas::SetPrintScale() {
  const HtmlPrintSettings *html = Html();
  printSide_ = CappedPrintSide(html ? html->Dpi : HtmlPrintSettings::MinDpi, PrintInches);
  // For a print side of 2400 and a picture 800 wide the scale is 3.0. Without a picture the width
  // would be 0, hence the fixed 1.0.
  printScale_ = HasPicture() ? double(printSide_) / Picture().width() : 1.0;
}

int TFormMetaCanvas::Dpi() {
  const HtmlPrintSettings *html = Html();
  return html ? html->Dpi : HtmlPrintSettings::MinDpi;
}

// Returns a null image when there is no current chart. Drawing at the asked side keeps lines and
// glyphs sharp, where enlarging the screen's picture would blur them.
QImage TFormMetaCanvas::PrintedPicture(int side) {
  TChartSources sources;
  if (!CurrentSources(sources)) return {};
  // A renderer of its own: the print's picture is large, and lives only while it is printed.
  TChartRenderer print(ImageTarget);
  print.SetSources(sources);
  print.SetPrintSide(side);
  print.DrawChart();
  return print.Image();
}

void TFormMetaCanvas::actCreatePdfExecute() {
  const std::optional<QString> stem = ChartStem();
  if (!stem) return;
  if (!HasPicture()) actDrawAllExecute();
  // The drawing just above may have found no chart, so the picture is checked again.
  if (!HasPicture()) return;
  SetPrintScale();
  const HtmlPrintSettings *html = Html();
  const QString path = QDir(QString::fromStdString(html ? html->PdfDir : std::string())).filePath(*stem + ".pdf");
  const std::optional<TWriteRules> rules = AskBeforeReplacing(this, path);
  if (!rules) return;
  TBusyCursor busy;
  QString error;
  // The writer gets a function rather than a finished image, and PrintedPicture draws for the side
  // it is called with.
  if (!WritePicturePdf([this](int side) { return PrintedPicture(side); }, path, Dpi(), PrintInches, ChartName(),
                       error, *rules)) {
    MessageHook::ShowError(this, error);
    return;
  }
  emit FilesWritten(QString(PdfWrittenMessage).arg(NativePath(path)));
  ShowWritten(path, NoViewerMessage);
}

void TFormMetaCanvas::actPrintPrevExecute() {
  if (!HasPicture()) actDrawAllExecute();
  SetPrintScale();
  // The true asks for the preview; actPrintExecute makes the same call with false, so changes to
  // one usually belong in the other.
  PrintPicture(this, [this](int side) { return PrintedPicture(side); }, Dpi(), PrintInches, true, PrintName());
}

void TFormMetaCanvas::actPrintExecute() {
  if (!HasPicture()) actDrawAllExecute();
  if (!HasPicture()) return;
  SetPrintScale();
  PrintPicture(this, [this](int side) { return PrintedPicture(side); }, Dpi(), PrintInches, false, PrintName());
}
