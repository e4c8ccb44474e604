/*
 * Runs a window that appends reports to an editable rich text pane and opens, saves and prints
 * what the pane holds. Commands are actions looked up by object name, so BuildActions has to run
 * before BuildBars, which puts them on the menus and bars. A report action goes through RunReport,
 * which gathers the chart's data in Source, runs the table row's function and hands the lines to
 * AppendLines. Changes of the text come back through textChanged to SetModified and UpdateActions.
 * docPath_, modified_, seen_ and lostFrom_ together describe the open file, and opening, closing
 * and saving have to keep them in step.
 */
#include "reports/forms/ReportsF.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ChartDesignSettings.h"
#include "core/SwissEph.h"
#include "display/forms/HintDisplay.h"
#include "display/PublishedPoints.h"
#include "display/forms/PublishedChart.h"
#include "core/ChartViewState.h"
#include "platform/RichTextDocument.h"
#include "platform/SettingsStore.h"
#include "platform/forms/BandGrip.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Images.h"
#include "platform/forms/Help.h"
#include "platform/forms/DocumentPrint.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/ReplaceQuestion.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/RichTextPane.h"

namespace {

constexpr const char *kForms = "Forms";
constexpr const char *kToolBars = "ToolBars";
// Stored sizes beyond this are no window size the program can show.
constexpr int kMaxExtent = 20000;
// The rows of the bars, as the stored places count them.
constexpr int kRowPitch = 28;

// The bars in the order their places are stored, with their value names.
struct TBarPlace {
  const char *bar, *top, *left;
};
// The value names have to agree with those in kReads of actRestoreToolbarSettingsExecute, or a
// place written at closing is not found at the next start.
constexpr TBarPlace kBarPlaces[] = {
    {"ActMainMenuBar1", "tbmmTop", "tbmmLeft"}, {"ActToolBarFile", "tbfTop", "tbfLeft"},
    {"ActToolBarReports", "tbrTop", "tbrLeft"}, {"ActToolBarEdit", "tbeTop", "tbeLeft"},
    {"ActToolBarHelp", "tbhTop", "tbhLeft"},    {"ActToolBarFormat", "tbfmTop", "tbfmLeft"},
};

}  // namespace

TFormReports::TFormReports(ChartSession *session, QWidget *parent) : QWidget(parent), session_(session) {
  // A window of its own with its own task bar button, freed when it closes.
  setWindowFlag(Qt::Window, true);
  setAttribute(Qt::WA_DeleteOnClose, true);
  setObjectName("FormReports");
  setWindowTitle(Caption);

  REReports = new TRichTextPane(this);
  REReports->setObjectName("REReports");
  REReports->setAccessibleName("Report");
  REReports->setAcceptRichText(true);
  REReports->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The reports that write in black stay as readable as those that take the default colour.
  SetPageGround(REReports);
  QFont base("MS Sans Serif");
  base.setPointSize(8);
  REReports->document()->setDefaultFont(base);
  // Connected before the actions exist: until BuildActions has run nothing may change the text,
  // because SetModified leads to UpdateActions, which uses actSave and actClose without a check.
  connect(REReports, &QTextEdit::textChanged, this, [this] { SetModified(true); });
  connect(REReports, &QTextEdit::currentCharFormatChanged, this, [this] { ShowFormats(); });
  connect(REReports, &QTextEdit::cursorPositionChanged, this, [this] { ShowFormats(); });

  BuildActions();
  BuildBars();
  SBReports = new QStatusBar(this);
  SBReports->setObjectName("SBReports");

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(CtrlBarReports);
  layout->addWidget(REReports, 1);
  layout->addWidget(SBReports);
  SetHelpContext(this, 3128);

  resize(490, 360);
  UpdateActions();
}

TFormReports::~TFormReports() = default;

// --- construction ---------------------------------------------------------------------------

QAction *TFormReports::MakeAction(const char *name, const QString &caption, const QString &hint,
                                  const QKeySequence &shortcut) {
  auto *a = new QAction(caption, this);
  a->setObjectName(name);
  a->setToolTip(HintText::ToolTipText(hint));
  a->setStatusTip(HintText::StatusText(hint));
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  actions_.append(a);
  // Added to the window as well as to the menus and bars, so the shortcut works throughout the
  // window even for an action that no menu or bar shows.
  addAction(a);
  return a;
}

QAction *TFormReports::Action(const QString &name) const { return FindNamed(actions_, name); }
QWidget *TFormReports::Bar(const QString &name) const { return FindNamed(bars_, name); }

void TFormReports::BuildActions() {
  // Connects an action to a member function run inside Guard. The edit and format actions further
  // down call the pane directly instead.
  auto on = [this](QAction *a, void (TFormReports::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
  };
  on(MakeAction("actOpen", "&Open", "Opens an existing file"), &TFormReports::actOpenExecute);
  on(MakeAction("actClose", "C&lose", "Closes open file and clears rich editor"), &TFormReports::actCloseExecute);
  on(MakeAction("actSave", "&Save", "Save current report in *.rtf format| Asks for filename if none exists"),
     &TFormReports::actSaveExecute);
  on(MakeAction("actSaveAs", "Save &As", "Save current file as| Asks for a file name"),
     &TFormReports::actSaveAsExecute);
  on(MakeAction("actClear", "&Clear", "Clear the reports editor"), &TFormReports::actClearExecute);
  on(MakeAction("actPrint", "&Print", "Print out the report"), &TFormReports::actPrintExecute);
  on(MakeAction("actExit", "E&xit", "Exits reports window"), &TFormReports::actExitExecute);

  for (const TReportAction &report : kReportActions) {
    QAction *a = MakeAction(report.Name, report.Caption, report.Hint);
    // Capturing the row by reference is sound because kReportActions has static storage and
    // outlives every window.
    connect(a, &QAction::triggered, this, [this, &report] { Guard([this, &report] { RunReport(report); }); });
    SetActionImage(a, report.Image);
  }

  QTextEdit *edit = REReports;
  auto editAction = [&](const char *name, const QString &caption, const QString &hint, const QKeySequence &key,
                        auto slot) {
    QAction *a = MakeAction(name, caption, hint, key);
    connect(a, &QAction::triggered, edit, slot);
    return a;
  };
  editAction("EditCut1", "Cu&t", "Cut|Cuts the selection and puts it on the Clipboard", Qt::CTRL | Qt::Key_X,
             &QTextEdit::cut);
  editAction("EditCopy1", "&Copy", "Copy|Copies the selection and puts it on the Clipboard",
             Qt::CTRL | Qt::Key_C, &QTextEdit::copy);
  editAction("EditPaste1", "&Paste", "Paste|Inserts Clipboard contents", Qt::CTRL | Qt::Key_V, &QTextEdit::paste);
  editAction("EditSelectAll1", "Select &All", "Select All|Selects the entire document", Qt::CTRL | Qt::Key_A,
             &QTextEdit::selectAll);
  editAction("EditUndo1", "&Undo", "Undo|Reverts the last action", Qt::CTRL | Qt::Key_Z, &QTextEdit::undo);
  QAction *del = MakeAction("EditDelete1", "&Delete", "Delete|Erases the selection", Qt::Key_Delete);
  // textCursor() returns a copy, but the removal works on the document both cursors share, so the
  // pane shows it. With nothing selected the call does nothing.
  connect(del, &QAction::triggered, edit, [edit] { edit->textCursor().removeSelectedText(); });

  auto format = [&](const char *name, const QString &caption, const QString &hint, const QKeySequence &key,
                    std::function<void(bool)> apply) {
    QAction *a = MakeAction(name, caption, hint, key);
    a->setCheckable(true);
    // Connected to triggered, not toggled: ShowFormats calls setChecked as the cursor moves, which
    // emits toggled but not triggered. With toggled, merely showing a format would apply it to the
    // text again.
    connect(a, &QAction::triggered, this, [apply](bool on) { apply(on); });
  };
  format("RichEditBold1", "&Bold", "Bold", Qt::CTRL | Qt::Key_B,
         [edit](bool on) { edit->setFontWeight(on ? QFont::Bold : QFont::Normal); });
  format("RichEditItalic1", "&Italic", "Italic", Qt::CTRL | Qt::Key_I, [edit](bool on) { edit->setFontItalic(on); });
  format("RichEditUnderline1", "&Underline", "Underline", Qt::CTRL | Qt::Key_U,
         [edit](bool on) { edit->setFontUnderline(on); });
  format("RichEditAlignLeft1", "Align &Left", "Align Left|Aligns text at the left indent", 0,
         [edit](bool) { SetParagraphAlignment(edit->textCursor(), Qt::AlignLeft); });
  format("RichEditAlignRight1", "Align &Right", "Align Right|Aligns text at the right indent", 0,
         [edit](bool) { SetParagraphAlignment(edit->textCursor(), Qt::AlignRight); });
  format("RichEditAlignCenter1", "&Center", "Center|Centers text between margins", 0,
         [edit](bool) { SetParagraphAlignment(edit->textCursor(), Qt::AlignHCenter); });

  QAction *help = MakeAction("actHelpContents", "&Contents", "", Qt::Key_F1);
  help->setShortcutContext(Qt::WindowShortcut);
  on(help, &TFormReports::actHelpContentsExecute);
  // The menus reach every command by its letters; the desktop's keys join them. The desktop's
  // Close closes the window, as in every other window; the document's Close is in the menu.
  const std::pair<const char *, QKeySequence::StandardKey> standard[] = {
      {"actOpen", QKeySequence::Open}, {"actExit", QKeySequence::Close},    {"actSave", QKeySequence::Save},
      {"actSaveAs", QKeySequence::SaveAs}, {"actPrint", QKeySequence::Print},
  };
  // Every name in this table and in the image table below must have been made above, since the
  // action found is passed on as it is.
  for (const auto &[name, key] : standard) AddStandardKey(Action(name), key);
  ShowKeysInToolTips(this);

  namespace I = ImageIndex;
  const std::pair<const char *, int> images[] = {
      {"actOpen", I::Open},           {"actClose", I::Close},
      {"actSave", I::Save},           {"actSaveAs", I::SaveAs},
      {"actClear", I::Clear},         {"actPrint", I::Print},
      {"actExit", I::Exit},           {"EditCut1", I::Cut},
      {"EditCopy1", I::Copy},         {"EditPaste1", I::Paste},
      {"EditSelectAll1", I::SelectAll}, {"EditUndo1", I::Undo},
      {"EditDelete1", I::Delete},     {"RichEditBold1", I::Bold},
      {"RichEditItalic1", I::Italic}, {"RichEditUnderline1", I::Underline},
      {"RichEditAlignLeft1", I::AlignLeft}, {"RichEditAlignRight1", I::AlignRight},
      {"RichEditAlignCenter1", I::AlignCenter}, {"actHelpContents", I::Help},
  };
  for (const auto &[name, image] : images) SetActionImage(Action(name), image);

  // Kept for the stored places; on no menu or bar.
  on(MakeAction("actSaveFormPosition", "", ""), &TFormReports::actSaveFormPositionExecute);
  on(MakeAction("actRestoreFormPosition", "", ""), &TFormReports::actRestoreFormPositionExecute);
  on(MakeAction("actSaveToolbarSettings", "", ""), &TFormReports::actSaveToolbarSettingsExecute);
  on(MakeAction("actRestoreToolbarSettings", "", ""), &TFormReports::actRestoreToolbarSettingsExecute);
}

void TFormReports::BuildBars() {
  CtrlBarReports = new QWidget(this);
  CtrlBarReports->setObjectName("CtrlBarReports");
  CtrlBarReports->setAutoFillBackground(true);
  CtrlBarReports->installEventFilter(this);

  // Works for a menu and for a tool bar alike, since both have addSeparator and addAction. A name
  // that starts with '-' stands for a separator.
  auto items = [this](auto *bar, const QList<const char *> &names) {
    for (const char *n : names) {
      if (*n == '-') bar->addSeparator();
      else bar->addAction(Action(n));
    }
  };
  auto *menu = new QMenuBar(CtrlBarReports);
  menu->setObjectName("ActMainMenuBar1");
  // Kept out of the system's global menu bar, so that the menu stays a band inside CtrlBarReports
  // that can be dragged and stored like the tool bars.
  menu->setNativeMenuBar(false);
  menu->setFont(QFont("Tahoma"));
  items(menu->addMenu("&File"), {"actOpen", "actClose", "-", "actSave", "actSaveAs", "-", "actClear", "actPrint", "-",
                                 "actExit"});
  // The rows of the reports' table, each group after a separator.
  QList<const char *> reports;
  for (const TReportAction &report : kReportActions) {
    // The same list fills the menu and the tool bar. With the present rows only actLots starts a
    // group, which gives four reports, a separator and four more.
    if (report.StartsGroup) reports.append("-");
    reports.append(report.Name);
  }
  items(menu->addMenu("&Reports"), reports);
  items(menu->addMenu("&Edit"),
        {"EditCut1", "EditCopy1", "EditPaste1", "EditSelectAll1", "EditUndo1", "EditDelete1"});
  items(menu->addMenu("F&ormat"), {"RichEditBold1", "RichEditItalic1", "RichEditUnderline1", "RichEditAlignLeft1",
                                   "RichEditAlignRight1", "RichEditAlignCenter1"});
  items(menu->addMenu("&Help"), {"actHelpContents"});
  auto *menuGrip = new TBandGrip(menu);
  connect(menuGrip, &TBandGrip::Dragged, this, [this, menu](QPoint p) { SetBarPosition(menu, p); });
  menu->setCornerWidget(menuGrip, Qt::TopLeftCorner);
  bars_.append(menu);

  auto toolBar = [this, &items](const char *name, const char *caption, const QList<const char *> &names) {
    auto *bar = new QToolBar(caption, CtrlBarReports);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    // Narrow buttons side by side: the default places leave the Reports bar 183 pixels for its
    // eight buttons.
    bar->layout()->setSpacing(0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->setFixedHeight(24);
    auto *grip = new TBandGrip(bar);
    connect(grip, &TBandGrip::Dragged, this, [this, bar](QPoint p) { SetBarPosition(bar, p); });
    bar->addWidget(grip);
    items(bar, names);
    // Separators and the grip belong to the bar too; the cast passes over them and only buttons
    // get the fixed size. Eight buttons of 20 pixels take 160 of the 183, leaving 23 for the grip
    // and the separator.
    for (QAction *a : bar->actions())
      if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a))) button->setFixedSize(20, 22);
    bars_.append(bar);
    return bar;
  };
  QToolBar *file = toolBar("ActToolBarFile", "File Toolbar",
                           {"actOpen", "actClose", "actSave", "actSaveAs", "-", "actClear", "actPrint", "-", "actExit"});
  if (auto *b = qobject_cast<QToolButton *>(file->widgetForAction(Action("actClear")))) b->setText("C&lear");
  toolBar("ActToolBarReports", "Reports Toolbar", reports);
  toolBar("ActToolBarEdit", "Edit Toolbar",
          {"EditCut1", "EditCopy1", "EditPaste1", "-", "EditSelectAll1", "EditDelete1", "EditUndo1"});
  toolBar("ActToolBarFormat", "Format Toolbar",
          {"RichEditAlignCenter1", "RichEditAlignRight1", "RichEditAlignLeft1", "-", "RichEditUnderline1",
           "RichEditItalic1", "RichEditBold1"});
  toolBar("ActToolBarHelp", "Help Toolbar", {"actHelpContents"});
  // Gives the bars real sizes before the stored places are applied, as the height of the strip and
  // the search for overlaps are worked out from them.
  for (QWidget *b : bars_) b->adjustSize();
  // As high as its font needs: a menu bar lower than its items folds them away.
  menu->setFixedSize(menu->sizeHint().width(), std::max(24, menu->sizeHint().height()));
  // Last, because it finds the bars by name in bars_ and needs all six of them with their sizes.
  // FormShow runs it again once the window has its stored bounds.
  actRestoreToolbarSettingsExecute();
}

void TFormReports::SetBarPosition(QWidget *bar, QPoint pos) {
  PlaceBand(bar, pos);
  SizeControlBar();
}

// The bar is as high as its rows of bars, 28 pixels a row, or more where the menu bar's font
// needs more.
void TFormReports::SizeControlBar() {
  // The lowest edge of the bars is rounded up to whole rows. With the default places the lowest
  // bars are at 58 and 24 high, so bottom is 82, (82 + 27) / 28 gives 3 rows, and the strip is 3 *
  // 28 + 2 = 86 pixels high.
  int bottom = 0;
  for (QWidget *b : bars_) bottom = std::max(bottom, b->y() + b->height());
  const int pitch = RowPitch();
  const int rows = std::max(1, (bottom + pitch - 1) / pitch);
  CtrlBarReports->setFixedHeight(rows * pitch + 2);
}

int TFormReports::RowPitch() const {
  const QWidget *menu = Bar("ActMainMenuBar1");
  // A menu bar 24 pixels high gives 24 + 4 = 28, the stored pitch; one 30 high gives rows of 34.
  // Without a menu bar the stored pitch holds.
  return std::max(kRowPitch, menu ? menu->height() + 4 : 0);
}

// Stored tops count rows of 28 pixels; taller rows keep each bar on its row.
int TFormReports::ShownTop(int storedTop) const {
  // At the normal pitch a top passes unchanged, so a bar dragged between rows keeps its exact
  // place. Otherwise it is rounded to the nearest row: with a pitch of 34, a stored 30 gives (30 +
  // 14 - 2) / 28 = row 1, shown at 34 + 2 = 36.
  const int pitch = RowPitch();
  return pitch == kRowPitch ? storedTop : std::max(0, (storedTop + kRowPitch / 2 - 2) / kRowPitch) * pitch + 2;
}

int TFormReports::StoredTop(int shownTop) const {
  // The inverse of ShownTop, for whole rows: with a pitch of 34, a shown 36 gives (36 + 17 - 2) /
  // 34 = row 1, stored as 28 + 2 = 30. Stored places thus do not depend on the font in use when
  // they were saved.
  const int pitch = RowPitch();
  return pitch == kRowPitch ? shownTop : std::max(0, (shownTop + pitch / 2 - 2) / pitch) * kRowPitch + 2;
}

// --- the document ---------------------------------------------------------------------------

void TFormReports::SetModified(bool value) {
  modified_ = value;
  UpdateActions();
}

void TFormReports::UpdateActions() {
  // Saving is offered only for changed text, and closing only while a file is open; both must be
  // refreshed whenever modified_ or docPath_ changes.
  Action("actSave")->setEnabled(modified_);
  Action("actClose")->setEnabled(!docPath_.isEmpty());
}

void TFormReports::ShowFormats() {
  const QTextCharFormat f = REReports->currentCharFormat();
  Action("RichEditBold1")->setChecked(f.fontWeight() >= QFont::Bold);
  Action("RichEditItalic1")->setChecked(f.fontItalic());
  Action("RichEditUnderline1")->setChecked(f.fontUnderline());
  const Qt::Alignment a = REReports->alignment();
  // Left is the state when neither of the other two flags is set, so a paragraph without an
  // explicit alignment shows as left aligned.
  Action("RichEditAlignLeft1")->setChecked(!(a & (Qt::AlignRight | Qt::AlignHCenter)));
  Action("RichEditAlignRight1")->setChecked(a & Qt::AlignRight);
  Action("RichEditAlignCenter1")->setChecked(a & Qt::AlignHCenter);
}

void TFormReports::AppendLines(const TTextDocument &lines) {
  QTextDocument *doc = REReports->document();
  QTextCursor c(doc);
  c.movePosition(QTextCursor::End);
  // One edit block for the whole report, so that a single undo takes all of it out again.
  c.beginEditBlock();
  bool first = doc->isEmpty();
  // Where the report will begin: a document holding "abc" ends at position 3, its block break
  // takes one, and the new first line starts at 4.
  const int start = first ? 0 : c.position() + 1;  // after the block break
  for (const TTextLine &line : lines.Lines) {
    // The first run's format also becomes the block's own, even when that run has no text, so an
    // empty line keeps the height of its font.
    const QTextCharFormat lineFormat = line.Runs.empty() ? QTextCharFormat() : CharFormatOf(line.Runs.front());
    if (first) {
      // An empty document already has one block. The first line takes it over; inserting another
      // would leave a blank line on top.
      c.setBlockFormat(BlockFormatOf(line));
      c.setBlockCharFormat(lineFormat);
    } else {
      c.insertBlock(BlockFormatOf(line), lineFormat);
    }
    first = false;
    for (const TTextRun &run : line.Runs)
      if (!run.Text.empty()) c.insertText(QString::fromStdString(run.Text), CharFormatOf(run));
  }
  c.endEditBlock();
  // The new report comes into sight from its first line, at the top of the pane where the pane
  // reaches that far: appended out of sight, it would seem that nothing happened.
  QTextCursor at(doc);
  // The limit matters when a report has no lines: after "abc" start would be 4, but
  // characterCount() is 4 and the last valid position is 3.
  at.setPosition(std::min(start, doc->characterCount() - 1));
  REReports->setTextCursor(at);
  QScrollBar *bar = REReports->verticalScrollBar();
  // Scrolling to the end first makes ensureCursorVisible move back up only as far as needed. A
  // report taller than the pane thus ends with its first line at the top, while a short one stays
  // at the bottom in full.
  bar->setValue(bar->maximum());
  REReports->ensureCursorVisible();
}

bool TFormReports::SaveDocument() {
  // SaveDocumentAs sets docPath_ before it calls back here, so the two functions call each other
  // only once.
  if (docPath_.isEmpty()) return SaveDocumentAs();
  // Writing over the file that held what the window could not take in removes it there.
  const bool overLost = !lostFrom_.isEmpty() && QFileInfo(docPath_).canonicalFilePath() == lostFrom_;
  if (overLost && MessageHook::Ask(this, LostContentQuestion(lost_, docPath_), QMessageBox::Save | QMessageBox::Cancel) !=
                      QMessageBox::Save)
    return false;  // still modified, the file as it was
  // The answer carries the rules for the write, and they are passed on to WriteRtfFile. No value
  // means that the file is not to be replaced.
  const std::optional<TWriteRules> rules = AskBeforeReplacing(this, docPath_, seen_.SeenFor(docPath_));
  if (!rules) return false;  // still modified, the file as it was
  QString error;
  if (!WriteRtfFile(docPath_, *REReports->document(), error, *rules)) {
    MessageHook::ShowError(this, error);
    return false;  // still modified
  }
  // Only after a successful write: from then on the file no longer holds anything the window could
  // not take in, and the question need not come again. After a failure it must.
  if (overLost) lostFrom_.clear();
  // Noted after the write, so that the next save compares the file with what this one left there
  // and not with its state at opening.
  seen_.Note(docPath_);
  SetModified(false);
  return true;
}

bool TFormReports::SaveDocumentAs() {
  const QString old = docPath_;
  docPath_.clear();
  const QString chosen = AskSaveFileName(this, Filter);
  if (chosen.isEmpty()) {
    docPath_ = old;
    UpdateActions();
    return false;
  }
  // SaveDocument writes to docPath_, so the chosen path has to be in place before the call. If the
  // save is refused or fails, the old path returns; otherwise the window would be tied to a file
  // it never wrote.
  docPath_ = chosen;
  if (!SaveDocument()) {
    docPath_ = old;
    UpdateActions();
    return false;
  }
  setWindowTitle(docPath_);
  UpdateActions();
  return true;
}

// True means that the caller may discard the text: it was saved, or the user gave it up. Yes
// followed by a cancelled or failed save counts as false, so nothing is lost. The message is kept
// with '\r' breaks, which are turned into '\n' for the box.
bool TFormReports::AskSaveChanges() {
  switch (MessageHook::ConfirmOrCancel(this, QString(AskSaveText).replace('\r', '\n'))) {
    case QMessageBox::Yes: return SaveDocument();
    case QMessageBox::No: return true;
    default: return false;
  }
}

void TFormReports::actOpenExecute() {
  if (modified_ && !AskSaveChanges()) return;
  const QString path = AskOpenFileName(this, Filter);
  if (path.isEmpty()) return;
  TTextFile file;
  QString error;
  // Taken before the reading: if another program changes the file in between, the noted stamp is
  // the older one and the change can still be noticed at saving.
  const TFileStamp stamp = TSeenFile::StampOf(path);
  // The file is read completely before the document is touched, so a failure leaves the text, the
  // path and the title as they were.
  if (!ReadTextFile(path, file, error)) {
    MessageHook::ShowError(this, error);
    return;
  }
  seen_.Note(path, stamp);
  lost_ = SetDocumentText(*REReports->document(), file);
  // The canonical path lets SaveDocument recognise the file through a link or a different
  // spelling. It stays empty when nothing was lost, which switches the extra question off.
  lostFrom_ = lost_ ? QFileInfo(path).canonicalFilePath() : QString();
  docPath_ = path;
  setWindowTitle(docPath_);
  // Last, because replacing the text emitted textChanged and so set the modified flag.
  SetModified(false);
}

void TFormReports::actCloseExecute() {
  if (modified_ && !AskSaveChanges()) return;
  REReports->clear();
  setWindowTitle(Caption);
  docPath_.clear();
  lostFrom_.clear();
  SetModified(false);
}

void TFormReports::actClearExecute() {
  REReports->clear();
  // With a file open the emptied pane counts as a change to that file and stays modified; without
  // one there is nothing left to save.
  if (docPath_.isEmpty()) SetModified(false);
}

void TFormReports::actPrintExecute() {
  QPrinter printer;
  // A saved document is named by its file, which may hold another chart's reports than the one
  // shown now.
  const QString chart = !DocPath().isEmpty() ? QFileInfo(DocPath()).completeBaseName()
                                              : QString::fromStdString(session_->Driver().InnerChartName());
  ProposePdfFile(printer, DocPath(), "Reports");
  PreparePrintJob(printer, PrintJobName(chart, Caption));
  // A cancelled dialog ends quietly here; the message comes only when printing was asked for and
  // PrintDocument failed.
  if (AskPrinter(this, printer) && !PrintDocument(*REReports->document(), printer))
    MessageHook::ShowError(this, "The printer could not be started.");
}

// --- the reports ----------------------------------------------------------------------------

TReportSource TFormReports::Source() {
  // Its result is not used: the call stands first because the driver is read straight after it.
  PublishedChart(*session_);
  TReportSource src = ReportSourceOf(session_->Driver());
  // The source holds a pointer to the points, not a copy, so it is meant to be used at once, as
  // RunReport does.
  src.Points = &PublishedPoints(*session_).Points();
  src.BiWheelShown = session_->ViewState().BiWheelShown();
  src.EuroCapricorn = session_->Design().EuroCapricorn;
  // The date style comes from the window's own heliacal settings, which FormShow fills from the
  // chart, not from the chart directly.
  src.DateStyle = heliacal_.DateTime().DateStyle();
  const QFont base = REReports->document()->defaultFont();
  // The font is captured by value because the function outlives this call. It is the pane's
  // default font, so that widths are measured as the pane lays the text out.
  src.Measure = [base](const TTextRun &run) { return LaidOutWidth(run, base); };
  return src;
}

void TFormReports::RunReport(const TReportAction &report) {
  TReportTools tools{eminence_, heliacal_};
  AppendLines(report.Run(Source(), tools));
  // Only the heliacal row sets this flag. The signal follows the report, so a report that fails
  // with an exception sends no values; Source has already been called, so the driver is read in
  // the same state as for the report.
  if (report.TellsHeliacalValues) {
    const TPXDateTime &birth = session_->Driver().PXDateTime1();
    emit HeliacalValues(birth.JulianDate(), birth.DecimalLatitude());
  }
}

void TFormReports::actHelpContentsExecute() { ShowHelp(3128); }

// --- stored places --------------------------------------------------------------------------

void TFormReports::actSaveFormPositionExecute() {
  TSettingsStore store;
  // The prefix has to match the frptTop, frptLeft, frptWidth and frptHeight values that
  // actRestoreFormPositionExecute looks for.
  WriteStoredBounds(store, kForms, "frpt", WindowFrame(this));
}

void TFormReports::actRestoreFormPositionExecute() {
  TSettingsStore store;
  // The first-run size applies only when none of the four values exists. A single stored one is
  // enough to take the path below, where each missing value gets its default.
  if (!store.ValueExists(kForms, "frptTop") && !store.ValueExists(kForms, "frptLeft") &&
      !store.ValueExists(kForms, "frptWidth") && !store.ValueExists(kForms, "frptHeight")) {
    // A report page wide, its bars and scroll bar beside it.
    SetWindowFrame(this, FirstBounds(this, QSize(std::max(490, PageWidth(this) + 48), 360)));
    return;
  }
  // A stored width of 0 becomes 1 and one of 50000 becomes 20000. Top and left may be negative, as
  // on a screen to the left of or above the main one; KeepOnScreen has the last word on them.
  auto extent = [](int v) { return std::clamp(v, 1, kMaxExtent); };
  const int top = std::clamp(ReadStoredInt(store, kForms, "frptTop", 0), -kMaxExtent, kMaxExtent);
  const int left = std::clamp(ReadStoredInt(store, kForms, "frptLeft", 0), -kMaxExtent, kMaxExtent);
  SetWindowFrame(this, QRect(left, top, extent(ReadStoredInt(store, kForms, "frptWidth", 490)),
                             extent(ReadStoredInt(store, kForms, "frptHeight", 360))));
  KeepOnScreen(this);
}

void TFormReports::actSaveToolbarSettingsExecute() {
  TSettingsStore store;
  for (const TBarPlace &p : kBarPlaces) {
    const QWidget *bar = Bar(p.bar);
    store.WriteInteger(kToolBars, p.top, StoredTop(bar->y()));
    store.WriteInteger(kToolBars, p.left, bar->x());
  }
}

void TFormReports::actRestoreToolbarSettingsExecute() {
  TSettingsStore store;
  struct TRead {
    const char *bar, *name;
    bool top;
    int deflt;
  };
  // In the stored order, each applied as it is read.
  static constexpr TRead kReads[] = {
      {"ActMainMenuBar1", "tbmmLeft", false, 11}, {"ActMainMenuBar1", "tbmmTop", true, 2},
      {"ActToolBarFile", "tbfTop", true, 2},      {"ActToolBarFile", "tbfLeft", false, 224},
      {"ActToolBarReports", "tbrTop", true, 58},  {"ActToolBarReports", "tbrLeft", false, 11},
      {"ActToolBarEdit", "tbeTop", true, 30},     {"ActToolBarEdit", "tbeLeft", false, 11},
      {"ActToolBarHelp", "tbhTop", true, 58},     {"ActToolBarHelp", "tbhLeft", false, 194},
      {"ActToolBarFormat", "tbfmTop", true, 30},  {"ActToolBarFormat", "tbfmLeft", false, 377},
  };
  // Each read changes one coordinate and takes the other from the bar as it stands: the menu first
  // goes to x = 11 at its present height, then tbmmTop = 2 moves it to (11, 2). Negative stored
  // values become 0.
  for (const TRead &r : kReads) {
    QWidget *bar = Bar(r.bar);
    const int v = std::clamp(ReadStoredInt(store, kToolBars, r.name, r.deflt), 0, kMaxExtent);
    SetBarPosition(bar, r.top ? QPoint(bar->x(), ShownTop(v)) : QPoint(v, bar->y()));
  }
  // A bar stored off the window comes back onto it, and one over another one at its whole width
  // (a Reports bar grown by a report covers the Help bar's default place) moves along the row;
  // every bar then gets the room up to the next one, and one that is cut short shows the rest of
  // its buttons on its overflow button.
  KeepBandsOnStrip(CtrlBarReports, bars_, TBandFit::Cut);
  // Compares the bars at their full wanted width: KeepBandsOnStrip may just have cut them to fit,
  // which would hide an overlap.
  const auto whole = [](const QWidget *bar) { return QRect(bar->pos(), QSize(bar->sizeHint().width(), bar->height())); };
  for (int i = 0; i < bars_.size(); ++i)
    for (int j = 0; j < i; ++j)
      if (whole(bars_[i]).intersects(whole(bars_[j]))) {
        // The bar that comes later in bars_ gives way. right() is the last pixel inside a bar, so
        // + 3 leaves a gap of two: a bar at 11 that is 200 wide has right() 210, and the next
        // starts at 213.
        SetBarPosition(bars_[i], QPoint(whole(bars_[j]).right() + 3, bars_[i]->y()));
        j = -1;  // look again from the first
      }
  // Fitted a second time, because the moves can push a bar past the edge and change the room
  // between neighbours.
  KeepBandsOnStrip(CtrlBarReports, bars_, TBandFit::Cut);
  SizeControlBar();
}

// --- window events --------------------------------------------------------------------------

void TFormReports::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // The window system also sends show events, for example when a minimised window returns. Running
  // FormShow for those would mark changed text as unmodified and throw the window back to its
  // stored place.
  if (!event->spontaneous()) Guard([this] { FormShow(); });
}

void TFormReports::FormShow() {
  SetModified(false);
  // The bounds come before the bars, since fitting the bars depends on the width the window gives
  // the strip.
  actRestoreFormPositionExecute();
  actRestoreToolbarSettingsExecute();
  heliacal_.DateTime().SetDateStyle(session_->Driver().PXDateTime1().DateStyle());
}

void TFormReports::closeEvent(QCloseEvent *event) {
  Guard([this] { FormClose(); });
  event->accept();  // and the window frees itself
}

// Runs from closeEvent while the window still has its frame and bars to read; once the event is
// accepted, WA_DeleteOnClose frees them.
void TFormReports::FormClose() {
  actSaveToolbarSettingsExecute();
  actSaveFormPositionExecute();
}

bool TFormReports::eventFilter(QObject *watched, QEvent *event) {
  // The bars keep their places; a narrower window leaves them less room.
  if (watched == CtrlBarReports && event->type() == QEvent::Resize) {
    KeepBandsOnStrip(CtrlBarReports, bars_, TBandFit::Cut);
    // The new height can cause another resize and bring control back here. That settles, because
    // setting the same fixed height again changes nothing. The event is still passed on below.
    SizeControlBar();
  }
  return QWidget::eventFilter(watched, event);
}

void TFormReports::ShowHintReports(const QString &hint) { SBReports->showMessage(" " + hint); }

bool TFormReports::event(QEvent *event) {
  if (event->type() == QEvent::StatusTip) {
    // Qt sends an empty tip when the pointer leaves an action; the message is then a single space,
    // which blanks the bar. Returning true keeps the tip from going on to a parent window's status
    // bar.
    ShowHintReports(static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  return QWidget::event(event);
}
