#include "shell/forms/HoEditorF.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "display/forms/HintDisplay.h"
#include "platform/Convert.h"
#include "platform/RichTextDocument.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/CapsLock.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/RichTextPane.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/DocumentPrint.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/ReplaceQuestion.h"

namespace {

constexpr const char *kForms = "Forms";
constexpr const char *kEditorForm = "EditorForm";
// The font size goes under this spelling; the store matches section names without regard to
// case, so it is the same section.
constexpr const char *kEditorFormSize = "EditorFOrm";
constexpr const char *kFilter = "Rich Text File (*.rtf);;Any file (*)";

// The platform's colour number: red in the low byte, then green, then blue.
QColor FromColorNumber(int n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }
int ToColorNumber(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

struct TNamedColor {
  const char *name;
  QRgb rgb;
};
const TNamedColor StandardColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},    {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF}, {"White", 0xFFFFFF},
};

// Whether a list's pick came from its open popup: that pick hands the keyboard back to the
// document, as the popup's click or Enter ends the choice. An arrow key on the closed list picks
// too, and there the keyboard stays, so that the next Enter reaches no text.
class TPopupWatch : public QObject {
public:
  explicit TPopupWatch(QComboBox *box) : QObject(box) { box->view()->window()->installEventFilter(this); }
  bool Picked() {
    const bool was = open_;
    open_ = false;
    return was;
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Show) open_ = true;
    // The pick is told right after the popup closes; a popup closed without one forgets itself.
    if (event->type() == QEvent::Hide) QTimer::singleShot(0, this, [this] { open_ = false; });
    return false;
  }

private:
  bool open_ = false;
};

QIcon Swatch(const QColor &c) {
  QPixmap pm(16, 12);
  pm.fill(c);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 15, 11);
  return QIcon(pm);
}

}  // namespace

TFormExportEdit::TFormExportEdit(QWidget *parent) : TBuiltOnDemand(parent) {
  // A top-level window with its own task bar button, not owned by the main window.
  setWindowFlag(Qt::Window, true);
  setObjectName("FormExportEdit");
  // The title of the new document that the first showing opens.
  setWindowTitle(QString(Caption) + " - [Untitled]");
}

void TFormExportEdit::BuildContents() {
  FormCreate();
}

QAction *TFormExportEdit::MakeAction(const char *name, const QString &caption, const QKeySequence &keys) {
  auto *a = new QAction(caption, this);
  a->setObjectName(name);
  if (!keys.isEmpty()) a->setShortcut(keys);
  a->setShortcutContext(Qt::WindowShortcut);
  actions_.append(a);
  addAction(a);
  return a;
}

QAction *TFormExportEdit::Action(const QString &name) const {
  const_cast<TFormExportEdit *>(this)->EnsureBuilt();
  for (QAction *a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

void TFormExportEdit::FormCreate() {
  RichEdit = new TRichTextPane(this);
  RichEdit->setObjectName("RichEdit");
  RichEdit->setAccessibleName("Document");
  RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
  // A document is shown as a page, as word processors show it: a white page whatever the desktop's
  // theme, its default text the editor font's colour (black unless chosen), its own colours on it.
  SetPageGround(RichEdit);
  setCentralWidget(RichEdit);
  KeepParagraphCounts(*RichEdit->document());
  BuildToolBars();
  BuildStatusBar();

  connect(RichEdit->document(), &QTextDocument::contentsChanged, this, [this] {
    if (!quiet_) SetModified(true);
  });
  connect(RichEdit, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
  connect(RichEdit, &QTextEdit::currentCharFormatChanged, this, [this] { SelectionChange(); });
  connect(RichEdit, &QTextEdit::customContextMenuRequested, this, [this](const QPoint &at) {
    QMenu menu(this);
    for (const char *name : {"EditCut1", "EditCopy1", "EditPaste1", "EditUndo1"}) menu.addAction(Action(name));
    menu.exec(RichEdit->viewport()->mapToGlobal(at));
  });

  // Idle time: the Caps Lock panel follows the key's light.
  idle_ = new QTimer(this);
  idle_->setInterval(250);
  connect(idle_, &QTimer::timeout, this, [this] { ShowCapsLock(); });

  RestoreBounds();
  tbtnNewClick();
  LoadEditorFont();
  SelectionChange();
}

void TFormExportEdit::setVisible(bool visible) {
  // The family list holds the screen's fonts, listed at the first showing (the start shows only
  // the main window); the caret's face is selected in it.
  if (visible) EnsureBuilt();
  if (visible && ComboFont->count() == 0) {
    {
      QSignalBlocker block(ComboFont);
      ComboFont->addItems(QFontDatabase::families());
    }
    SelectionChange();
  }
  TBuiltOnDemand::setVisible(visible);
}

void TFormExportEdit::BuildToolBars() {
  auto *bar = addToolBar("Document");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setIconSize(QSize(16, 16));
  // The document's commands, on the tool bar as images and in a menu of their own, where their
  // letters reach them; each has the desktop's key as well.
  QMenu *file = menuBar()->addMenu("&File");
  file->setObjectName("FileMenu");
  auto button = [this, bar, file](const char *name, const char *action, const QString &caption, const QString &hint,
                                  int image, QKeySequence::StandardKey key, void (TFormExportEdit::*run)()) {
    QAction *a = MakeAction(action, caption, {});
    SetActionImage(a, image);
    a->setToolTip(HintText::ToolTipText(hint));
    a->setStatusTip(HintText::StatusText(hint));
    AddStandardKey(a, key);
    connect(a, &QAction::triggered, this, [this, run] { Guard([this, run] { (this->*run)(); }); });
    file->addAction(a);
    auto *b = new QToolButton;
    b->setObjectName(name);
    SetControlHint(b, hint);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->addWidget(b);
    return b;
  };
  tbtnNew = button("tbtnNew", "FileNew1", "&New", "New| Create a new document", ImageIndex::New, QKeySequence::New,
                   &TFormExportEdit::tbtnNewClick);
  tbtnOpen = button("tbtnOpen", "FileOpen1", "&Open...", "Open| Open an existing text file", ImageIndex::Open,
                    QKeySequence::Open, &TFormExportEdit::tbtnOpenClick);
  tbtnSave = button("tbtnSave", "FileSave1", "&Save", "Save| Save the current file", ImageIndex::Save,
                    QKeySequence::Save, &TFormExportEdit::tbtnSaveClick);
  Action("FileSave1")->setEnabled(false);
  tbtnPrint = button("tbtnPrint", "FilePrint1", "&Print", "Print| Print the current file", ImageIndex::Print,
                     QKeySequence::Print, &TFormExportEdit::tbtnPrintClick);
  bar->addSeparator();

  // The standard edit and rich-text actions.
  QAction *all = MakeAction("EditSelectAll1", "Select &All", QKeySequence("Ctrl+A"));
  QAction *cut = MakeAction("EditCut1", "Cu&t", QKeySequence("Ctrl+X"));
  QAction *copy = MakeAction("EditCopy1", "&Copy", QKeySequence("Ctrl+C"));
  QAction *paste = MakeAction("EditPaste1", "&Paste", QKeySequence("Ctrl+V"));
  QAction *undo = MakeAction("EditUndo1", "&Undo", QKeySequence("Ctrl+Z"));
  QAction *bold = MakeAction("RichEditBold1", "&Bold", QKeySequence("Ctrl+B"));
  QAction *italic = MakeAction("RichEditItalic1", "&Italic", QKeySequence("Ctrl+I"));
  QAction *underline = MakeAction("RichEditUnderline1", "&Underline", QKeySequence("Ctrl+U"));
  QAction *left = MakeAction("RichEditAlignLeft1", "Align &Left", {});
  QAction *center = MakeAction("RichEditAlignCenter1", "&Center", {});
  QAction *right = MakeAction("RichEditAlignRight1", "Align &Right", {});
  connect(all, &QAction::triggered, RichEdit, &QTextEdit::selectAll);
  connect(cut, &QAction::triggered, RichEdit, &QTextEdit::cut);
  connect(copy, &QAction::triggered, RichEdit, &QTextEdit::copy);
  connect(paste, &QAction::triggered, RichEdit, &QTextEdit::paste);
  connect(undo, &QAction::triggered, RichEdit, &QTextEdit::undo);
  for (QAction *a : {bold, italic, underline, left, center, right}) a->setCheckable(true);
  connect(bold, &QAction::triggered, this, [this](bool on) {
    SetSelectionFormat([on](QTextCharFormat &f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
  });
  connect(italic, &QAction::triggered, this,
          [this](bool on) { SetSelectionFormat([on](QTextCharFormat &f) { f.setFontItalic(on); }); });
  connect(underline, &QAction::triggered, this,
          [this](bool on) { SetSelectionFormat([on](QTextCharFormat &f) { f.setFontUnderline(on); }); });
  auto *aligns = new QActionGroup(this);
  for (QAction *a : {left, center, right}) aligns->addAction(a);
  const auto align = [this](Qt::Alignment a) { return [this, a] { SetParagraphAlignment(RichEdit->textCursor(), a); }; };
  connect(left, &QAction::triggered, this, align(Qt::AlignLeft | Qt::AlignAbsolute));
  connect(center, &QAction::triggered, this, align(Qt::AlignHCenter));
  connect(right, &QAction::triggered, this, align(Qt::AlignRight | Qt::AlignAbsolute));
  const std::pair<QAction *, int> images[] = {
      {all, ImageIndex::SelectAll}, {cut, ImageIndex::Cut},           {copy, ImageIndex::Copy},
      {paste, ImageIndex::Paste},   {undo, ImageIndex::Undo},         {bold, ImageIndex::Bold},
      {italic, ImageIndex::Italic}, {underline, ImageIndex::Underline}, {left, ImageIndex::AlignLeft},
      {center, ImageIndex::AlignCenter}, {right, ImageIndex::AlignRight}};
  for (const auto &[action, image] : images) SetActionImage(action, image);
  // The edit actions in a menu of their own (and on the document's context menu); the format
  // actions on the tool bar as well.
  QMenu *edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("EditMenu");
  for (QAction *a : {undo, cut, copy, paste}) edit->addAction(a);
  edit->addSeparator();
  edit->addAction(all);
  QMenu *format = menuBar()->addMenu("F&ormat");
  format->setObjectName("FormatMenu");
  for (QAction *a : {bold, italic, underline}) format->addAction(a);
  format->addSeparator();
  for (QAction *a : {left, center, right}) format->addAction(a);
  for (QAction *a : {bold, italic, underline}) bar->addAction(a);
  bar->addSeparator();
  for (QAction *a : {left, center, right}) bar->addAction(a);

  ShowKeysInToolTips(this);

  addToolBarBreak();
  auto *formats = addToolBar("Format");
  formats->setObjectName("ToolBar2");
  formats->setMovable(false);
  SEFontSize = new QSpinBox;
  SEFontSize->setObjectName("SEFontSize");
  SEFontSize->setAccessibleName("Font size");
  SEFontSize->setRange(8, 72);
  SEFontSize->setSingleStep(2);
  SEFontSize->setValue(8);
  SetControlHint(SEFontSize, "Font Size| Change the selected font size");
  ComboFont = new QComboBox;
  ComboFont->setObjectName("ComboFont");
  ComboFont->setAccessibleName("Font family");
  ComboFont->setMinimumContentsLength(18);
  SetControlHint(ComboFont, "Font Family| Select a font family");
  ColorBox1 = new QComboBox;
  ColorBox1->setObjectName("ColorBox1");
  ColorBox1->setAccessibleName("Font color");
  for (const TNamedColor &c : StandardColors) ColorBox1->addItem(Swatch(QColor(c.rgb)), c.name, QColor(c.rgb));
  SetControlHint(ColorBox1, "Font Color| Select a color for the font");
  formats->addWidget(SEFontSize);
  formats->addWidget(ComboFont);
  formats->addWidget(ColorBox1);
  connect(SEFontSize, &QSpinBox::valueChanged, this,
          [this](int size) { SetSelectionFormat([size](QTextCharFormat &f) { f.setFontPointSize(size); }); });
  // Enter in the box hands the keyboard back to the document once the key is spent; Tab goes on
  // to the next control.
  connect(SEFontSize, &QSpinBox::editingFinished, this, [this] {
    if (SEFontSize->hasFocus()) RichEdit->setFocus();
  });
  const auto popupOpen = [](QComboBox *box) { return new TPopupWatch(box); };
  TPopupWatch *fontPopup = popupOpen(ComboFont), *colorPopup = popupOpen(ColorBox1);
  connect(ComboFont, &QComboBox::activated, this, [this, fontPopup](int index) {
    const QString family = ComboFont->itemText(index);
    SetSelectionFormat([family](QTextCharFormat &f) { f.setFontFamilies({family}); });
    if (fontPopup->Picked()) RichEdit->setFocus();
  });
  connect(ColorBox1, &QComboBox::activated, this, [this, colorPopup](int index) {
    const QColor c = ColorBox1->itemData(index).value<QColor>();
    SetSelectionFormat([c](QTextCharFormat &f) { f.setForeground(c); });
    if (colorPopup->Picked()) RichEdit->setFocus();
  });
}

void TFormExportEdit::BuildStatusBar() {
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  setStatusBar(StatusBar);
  const int widths[3] = {70, 70, 0};
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(StatusBar);
    panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::StyledPanel);
    if (widths[i]) panels_[i]->setFixedWidth(widths[i]);
    StatusBar->addWidget(panels_[i], widths[i] ? 0 : 1);
  }
}

QString TFormExportEdit::StatusPanel(int index) const {
  const_cast<TFormExportEdit *>(this)->EnsureBuilt();
  return index >= 0 && index < 3 ? panels_[index]->text() : QString();
}

template <class Change>
void TFormExportEdit::SetSelectionFormat(Change change) {
  // The keyboard stays where it is: a size typed in the box changes the selection at its second
  // digit, and the Enter after it must not reach the document, where it would replace the words.
  QTextCharFormat f;
  change(f);
  RichEdit->mergeCurrentCharFormat(f);
}

void TFormExportEdit::SelectionChange() {
  const QTextCharFormat f = RichEdit->currentCharFormat();
  const QStringList families = f.fontFamilies().toStringList();
  const QString family = families.isEmpty() ? RichEdit->document()->defaultFont().family() : families.first();
  {
    QSignalBlocker block(ComboFont);
    ComboFont->setCurrentIndex(ComboFont->findText(family));
  }
  {
    const QColor color = f.foreground().style() == Qt::NoBrush ? RichEdit->palette().color(QPalette::Text)
                                                                 : f.foreground().color();
    QSignalBlocker block(ColorBox1);
    ColorBox1->setCurrentIndex(ColorBox1->findData(color));
  }
  Action("RichEditBold1")->setChecked(f.fontWeight() >= QFont::Bold);
  Action("RichEditItalic1")->setChecked(f.fontItalic());
  Action("RichEditUnderline1")->setChecked(f.fontUnderline());
  const Qt::Alignment a = RichEdit->alignment();
  Action("RichEditAlignCenter1")->setChecked(a & Qt::AlignHCenter);
  Action("RichEditAlignRight1")->setChecked(a & Qt::AlignRight);
  Action("RichEditAlignLeft1")->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
  const TParagraphPlace at = ParagraphPlace(RichEdit->textCursor());
  panels_[1]->setText(QString::asprintf("%d/%d", at.Paragraph + 1, at.Column + 1));
}

void TFormExportEdit::ShowCapsLock() {
  EnsureBuilt();
  panels_[0]->setText(CapsLockOn() ? "Caps Lock" : "");
}

// --- state ------------------------------------------------------------------------------------

void TFormExportEdit::SetModified(bool flag) {
  EnsureBuilt();
  modified_ = flag;
  Action("FileSave1")->setEnabled(flag);
}

bool TFormExportEdit::AskSaveChanges() {
  switch (MessageHook::ConfirmOrCancel(this, "The document has changed.\nDo you want to save the changes?")) {
    case QMessageBox::Yes: return SaveDocument();
    case QMessageBox::No: return true;
    default: return false;
  }
}

bool TFormExportEdit::SaveDocument() {
  EnsureBuilt();
  if (docPath_.isEmpty()) return SaveDocumentAs();
  // Writing over the file that held what the document could not take in removes it there.
  const bool overDropped = !droppedFrom_.isEmpty() && QFileInfo(docPath_).canonicalFilePath() == droppedFrom_;
  if (overDropped &&
      MessageHook::Ask(this, LostContentQuestion(lost_, docPath_), QMessageBox::Save | QMessageBox::Cancel) !=
          QMessageBox::Save)
    return false;
  const std::optional<TWriteRules> rules = AskBeforeReplacing(this, docPath_, seen_.SeenFor(docPath_));
  if (!rules) return false;  // still modified, the file as it was
  QString error;
  if (!WriteRtfFile(docPath_, *RichEdit->document(), error, *rules)) {
    MessageHook::ShowError(this, error);
    return false;
  }
  if (overDropped) droppedFrom_.clear();
  seen_.Note(docPath_);
  SetModified(false);
  return true;
}

bool TFormExportEdit::SaveDocumentAs() {
  EnsureBuilt();
  const QString path = AskSaveFileName(this, kFilter, docPath_);
  if (path.isEmpty()) return false;
  const QString old = docPath_;
  docPath_ = path;
  if (!SaveDocument()) {
    docPath_ = old;
    return false;
  }
  setWindowTitle(QString(Caption) + " - " + docPath_);
  return true;
}

// --- loading and the protocols ------------------------------------------------------------------

bool TFormExportEdit::LoadFile(const QString &path) {
  TTextFile file;
  QString error;
  const TFileStamp stamp = TSeenFile::StampOf(path);
  if (!ReadTextFile(path, file, error)) {
    MessageHook::ShowError(this, error);
    return false;
  }
  seen_.Note(path, stamp);
  lost_ = SetDocumentText(*RichEdit->document(), file);
  droppedFrom_ = lost_ ? QFileInfo(path).canonicalFilePath() : QString();
  RichEdit->document()->clearUndoRedoStacks();
  RichEdit->moveCursor(QTextCursor::Start);
  return true;
}

bool TFormExportEdit::OpenTextInEditor(const QString &path) {
  EnsureBuilt();
  // A text replaces the document only after the question that Open and New ask: unsaved typing
  // is never lost to a click on the chart.
  if (modified_ && !AskSaveChanges()) return false;
  if (!LoadFile(path)) return false;
  docPath_ = path;
  setWindowTitle(QString(Caption) + " - [" + path + "]");
  show();
  SetModified(false);
  return true;
}

bool TFormExportEdit::ExportToEditor(const QString &caption, const std::vector<TExportLine> &lines) {
  EnsureBuilt();
  if (isVisible() && modified_) {
    switch (MessageHook::ConfirmOrCancel(
        this, "The last document in the Export Editor has changed.\nDo you want to save the changes?")) {
      case QMessageBox::Yes:
        MessageHook::ShowInformation(this, "This operation will abort so you can save changes.");
        return false;
      case QMessageBox::No: break;
      default: return false;
    }
  }
  docPath_.clear();
  droppedFrom_.clear();
  setWindowTitle(caption);
  RichEdit->document()->clear();
  show();
  // The lines asked for come forward, also into an editor that was open behind: the keyboard
  // and a screen reader are in them at once.
  raise();
  activateWindow();
  // Through a cursor, never as markup: a chart name such as "<b>x" stays its text.
  QTextCursor cursor(RichEdit->document());
  cursor.beginEditBlock();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    QTextBlockFormat block;
    if (lines[i].TabStop > 0) block.setTabPositions({QTextOption::Tab(lines[i].TabStop, QTextOption::LeftTab)});
    cursor.setBlockFormat(block);
    QTextCharFormat f;
    if (lines[i].Color.isValid()) f.setForeground(lines[i].Color);
    cursor.insertText(lines[i].Text, f);
  }
  cursor.endEditBlock();
  RichEdit->document()->clearUndoRedoStacks();
  SetModified(false);
  return true;
}

void TFormExportEdit::tbtnNewClick() {
  EnsureBuilt();
  if (modified_ && !AskSaveChanges()) return;
  RichEdit->document()->clear();
  RichEdit->document()->clearUndoRedoStacks();
  SetModified(false);
  docPath_.clear();
  droppedFrom_.clear();
  setWindowTitle(QString(Caption) + " - [Untitled]");
}

void TFormExportEdit::tbtnOpenClick() {
  EnsureBuilt();
  if (modified_ && !AskSaveChanges()) return;
  const QString path = AskOpenFileName(this, kFilter);
  if (path.isEmpty() || !LoadFile(path)) return;
  docPath_ = path;
  SetModified(false);
  setWindowTitle(QString(Caption) + " - " + docPath_);
}

void TFormExportEdit::tbtnSaveClick() {
  EnsureBuilt();
  if (modified_) SaveDocument();
}

void TFormExportEdit::tbtnPrintClick() {
  EnsureBuilt();
  QPrinter printer(QPrinter::HighResolution);
  // An export or a new document has no file: its name is what its caption gives it.
  QString untitled = windowTitle();
  untitled.remove(QString(Caption) + " - ");
  untitled.remove('[').remove(']');
  ProposePdfFile(printer, docPath_, untitled);
  PreparePrintJob(printer, PrintJobName(docPath_.isEmpty() ? untitled : QFileInfo(docPath_).completeBaseName(), Caption));
  if (AskPrinter(this, printer)) PrintDocument(printer);
}

void TFormExportEdit::PrintDocument(QPrinter &printer) {
  EnsureBuilt();
  if (!::PrintDocument(*RichEdit->document(), printer)) MessageHook::ShowError(this, "The printer could not be started.");
}

// --- the editor font ------------------------------------------------------------------------------

void TFormExportEdit::LoadEditorFont() {
  EnsureBuilt();
  TSettingsStore store;
  QString name = QString::fromStdString(store.ReadString(kEditorForm, "FontName", "MS Sans Serif"));
  const int color = ReadStoredInt(store, kEditorForm, "FontColor", 0);
  const int size = std::clamp(ReadStoredInt(store, kEditorForm, "FontSize", 8), 1, 1638);
  // A face this system lacks gives way to its own sans serif.
  if (!QFontDatabase::hasFamily(name)) name = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  quiet_ = true;
  QFont f(name);
  f.setPointSize(size);
  RichEdit->document()->setDefaultFont(f);
  QPalette p = RichEdit->palette();
  p.setColor(QPalette::Text, FromColorNumber(color));
  RichEdit->setPalette(p);
  quiet_ = false;
  QSignalBlocker block(SEFontSize);
  SEFontSize->setValue(size);
}

void TFormExportEdit::SaveEditorFont() {
  EnsureBuilt();
  const QTextCharFormat f = RichEdit->currentCharFormat();
  const QFont base = RichEdit->document()->defaultFont();
  const QStringList families = f.fontFamilies().toStringList();
  const QString name = families.isEmpty() ? base.family() : families.first();
  const double size = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
  const QColor color =
      f.foreground().style() == Qt::NoBrush ? RichEdit->palette().color(QPalette::Text) : f.foreground().color();
  TSettingsStore store;
  TSettingsBatch batch(store);
  store.WriteString(kEditorForm, "FontName", name.toStdString());
  store.WriteInteger(kEditorForm, "FontColor", ToColorNumber(color));
  store.WriteInteger(kEditorFormSize, "FontSize", static_cast<int>(size + 0.5));
  batch.Commit();
}

// --- window events ----------------------------------------------------------------------------------

void TFormExportEdit::RestoreBounds() {
  // The stored values are the outer bounds that SaveBounds wrote: the frame is taken off again,
  // or the window would grow by it at every opening.
  // At first a page wide, with the scroll bar and the frame beside it.
  RestoreStoredBounds(this, TSettingsStore(), kForms, "fd", QSize(std::max(380, PageWidth(this) + 48), 400));
}

void TFormExportEdit::SaveBounds() {
  TSettingsStore store;
  WriteStoredBounds(store, kForms, "fd", WindowFrame(this));
}

void TFormExportEdit::closeEvent(QCloseEvent *event) {
  EnsureBuilt();
  bool may = true;
  Guard([this, &may] { may = !modified_ || AskSaveChanges(); });
  if (!may) {
    event->ignore();
    return;
  }
  Guard([this] { SaveBounds(); });
  idle_->stop();
  // Each window shows the hints of its own controls, so the other windows' hints need no routing
  // back once the editor is gone.
  event->accept();
}

void TFormExportEdit::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    Guard([this] { LoadEditorFont(); });
    idle_->start();
    ShowCapsLock();
  } else {
    Guard([this] { SaveEditorFont(); });
  }
}

bool TFormExportEdit::event(QEvent *event) {
  // Hints and showings reach the controls once they are made.
  if (!Built()) return QMainWindow::event(event);
  // The application's hints go to the third panel while the editor is active.
  if (event->type() == QEvent::StatusTip) {
    panels_[2]->setText(" " + static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  if (event->type() == QEvent::Show) idle_->start();
  return QMainWindow::event(event);
}
