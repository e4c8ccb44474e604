/*
 * Edits the printing and HTML report settings through a draft, settings_, that mirrors a model. A
 * change in a control goes into the draft and Commit passes it to the model; a change from
 * elsewhere, or a reload, comes back through FollowModel, which replaces the draft and refills the
 * controls. Two flags keep these directions apart: committing_ while the form writes the model,
 * pushing_ while it fills the controls. The controls are built on demand, so the draft can be
 * loaded before they exist. Save writes the model to storage, while Cancel and each showing reload
 * it.
 */
#include "reports/forms/HtmlOptionsF.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/GlyphCodes.h"
#include "display/forms/PXChartPoint.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/Help.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/DialogKeys.h"

namespace {

QString Text(const std::string &s) { return QString::fromStdString(s); }
std::string Std(const QString &s) { return s.toStdString(); }

}  // namespace

// The dots per inch are rounded first, so 96.3 still counts as 96. Without a primary screen the
// answer is true.
bool Screen96Dpi() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return !screen || qRound(screen->logicalDotsPerInch()) == 96;
}

// The session may be null. The form then loads and saves through a TSettingsStore of its own, as
// the branches in LoadHtmlOptions and SaveHtmlOptions show.
TFormHtmlOptions::TFormHtmlOptions(QWidget *parent, ChartSession *session)
    : TBuiltOnDemand(parent), session_(session), model_(session ? &session->HtmlModel() : nullptr, Screen96Dpi()) {
  // Connected before the load at the end of the constructor, because this notice is what carries
  // the loaded values into settings_.
  connect(model_.get(), &TSettingsNotices::Restored, this, &TFormHtmlOptions::FollowModel);
  // The form's own commits raise this notice too. Following them would refill the controls during
  // typing and could move the cursor, so only edits made elsewhere are taken over.
  connect(model_.get(), &TSettingsNotices::Edited, this, [this] {
    if (!committing_) FollowModel();
  });
  connect(&binder_, &TFieldBinderBase::Edited, this, &TFormHtmlOptions::Commit);
  setObjectName("FormHtmlOptions");
  setWindowTitle("Printing / Html Options");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  SetHelpContext(this, 3089);
  // The model is read now; the controls wait for the first showing.
  LoadHtmlOptions();
}

void TFormHtmlOptions::BuildContents() {
  auto *layout = new QVBoxLayout(this);
  PgCtrl = new QTabWidget(this);
  PgCtrl->setObjectName("PgCtrl");
  layout->addWidget(PgCtrl);
  // The printing page has to be built first: BuildHtmlPage binds the controls of both pages,
  // including SEDpi, EdtPdfReportDir and the six lines made here. The order also puts Printing on
  // the first tab.
  BuildPrintingPage();
  BuildHtmlPage();
  PgCtrl->setCurrentIndex(0);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("BtnCancel");
  auto *help = new QPushButton("&Help", this);
  help->setObjectName("BtnHelp");
  auto *save = new QPushButton("&Save", this);
  save->setObjectName("BtnSave");
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  // A failed save is reported and the dialog closes all the same. The exception is caught here
  // because it must not travel through Qt's signal delivery.
  connect(save, &QPushButton::clicked, this, [this] {
    try {
      SaveHtmlOptions();
    } catch (const std::exception &e) {
      ShowError(this, e);
    }
    close();
  });
  // Edits reach the model as they are made, so closing alone would leave them there. Reloading
  // puts the stored values back.
  connect(cancel, &QPushButton::clicked, this, [this] {
    close();
    LoadHtmlOptions();  // unsaved edits are dropped at once
  });
  connect(help, &QPushButton::clicked, this, [] { ShowHelp(3089); });
  SetDialogButtons(this, save, cancel);

  // The samples carry the glyph font at the three sizes.
  CPSign->SetGlyphCode(192);
  CPAs->SetGlyphCode(175);
  CPGlyph->SetGlyphCode(208);
  CPSign->SetFontColor(Qt::red);
  CPAs->SetFontColor(Qt::black);
  CPGlyph->SetFontColor(QColor(128, 128, 0));
  // Comes last because it touches the controls of both pages and the three samples. It brings in
  // the draft that was loaded before there were any controls.
  ToControls();
}

void TFormHtmlOptions::BuildHtmlPage() {
  auto *page = new QWidget(PgCtrl);
  page->setObjectName("TSHtml");
  auto *v = new QVBoxLayout(page);
  // Makes a named spin box. Its limits come from HtmlPrintSettings, so the form offers the same
  // range that the settings class declares.
  auto spin = [page](const char *name, int lo, int hi) {
    auto *s = new QSpinBox(page);
    s->setObjectName(name);
    s->setRange(lo, hi);
    return s;
  };
  // A row of a folder's edit, captioned, and its button, which a screen reader is told the use of.
  auto folderRow = [page](QFormLayout *form, const char *caption, QLineEdit *&edit, QToolButton *&button,
                          const char *editName, const char *buttonName, const char *spokenButton) {
    auto *row = new QHBoxLayout;
    // edit and button are references to the form's own fields, so these assignments are what make
    // the new controls reachable from the other methods.
    edit = new QLineEdit(page);
    edit->setObjectName(editName);
    edit->setMinimumWidth(300);
    button = new QToolButton(page);
    button->setObjectName(buttonName);
    button->setText("...");
    button->setAccessibleName(spokenButton);
    row->addWidget(edit);
    row->addWidget(button);
    auto *label = new QLabel(caption, page);
    // Given a layout instead of a widget, QFormLayout does not tie the caption to a field by
    // itself. The buddy is set by hand so that the caption belongs to the edit and not to the
    // button.
    label->setBuddy(edit);
    form->addRow(label, row);
  };

  auto *scaling = new QGroupBox("Scaling of Gif Images: (birth chart - in pixels)", page);
  auto *sf = new QFormLayout(scaling);
  SEUniWheelWidth = spin("SEUniWheelWidth", HtmlPrintSettings::MinUniWidth, HtmlPrintSettings::MaxUniWidth);
  SEBiWheelWidth = spin("SEBiWheelWidth", HtmlPrintSettings::MinBiWidth, HtmlPrintSettings::MaxBiWidth);
  sf->addRow("Uni-Wheel Width:", SEUniWheelWidth);
  sf->addRow("Bi-Wheel Width:", SEBiWheelWidth);
  v->addWidget(scaling);

  auto *files = new QFormLayout;
  EdtTemplateName = new QLineEdit(page);
  EdtTemplateName->setObjectName("EdtTemplateName");
  files->addRow("Html Report Template File Name:", EdtTemplateName);
  CBViewReport = new QCheckBox("View in default browser after generating", page);
  CBViewReport->setObjectName("CBViewReport");
  files->addRow("", CBViewReport);
  folderRow(files, "Html Report Template Path:", EdtTemplateDir, SpTempPath, "EdtTemplateDir", "SpTempPath",
            "Choose the template folder");
  folderRow(files, "Html Report Output Directory:", EdtReportDir, SpReportPath, "EdtReportDir", "SpReportPath",
            "Choose the output folder");
  v->addLayout(files);

  auto *glyphs = new QHBoxLayout;
  auto *sep = new QGroupBox("Glyph Separation:", page);
  auto *gf = new QFormLayout(sep);
  auto sepEdit = [page](const char *name) {
    auto *e = new TFilteredEdit(page);
    e->setObjectName(name);
    // This only limits which characters can be typed. Text such as "1.2.3" still gets through, so
    // whether it is a number from 0 to 6 is decided in CheckGlyphSeparation.
    e->SetAccepted(QStringLiteral("0123456789.,"));
    e->setMaximumWidth(60);
    return e;
  };
  EdtGlyphSep = sepEdit("EdtGlyphSep");
  EdtInnerGlySep = sepEdit("EdtInnerGlySep");
  EdtOuterGlySep = sepEdit("EdtOuterGlySep");
  gf->addRow("Uni-Wheel:", EdtGlyphSep);
  gf->addRow(new QLabel("For Bi-Wheels...", sep));
  gf->addRow("Inside Wheel:", EdtInnerGlySep);
  gf->addRow("Outside Wheel:", EdtOuterGlySep);
  glyphs->addWidget(sep);
  auto *sizes = new QFormLayout;
  SESignFontSize = spin("SESignFontSize", HtmlPrintSettings::MinFontSize, HtmlPrintSettings::MaxFontSize);
  SEGlyFontSize = spin("SEGlyFontSize", HtmlPrintSettings::MinFontSize, HtmlPrintSettings::MaxFontSize);
  SEAscMcFontSize = spin("SEAscMcFontSize", HtmlPrintSettings::MinFontSize, HtmlPrintSettings::MaxFontSize);
  sizes->addRow("Sign Glyph Font Size:", SESignFontSize);
  sizes->addRow("Planet Glyph Font Size:", SEGlyFontSize);
  sizes->addRow("As/Mc Glyph Font Size:", SEAscMcFontSize);
  glyphs->addLayout(sizes);
  auto *font = new QWidget(page);
  font->setObjectName("FontPnl");
  SetWhiteGround(font);
  font->setMinimumSize(120, 60);
  auto *fl = new QHBoxLayout(font);
  CPSign = new TPXChartPoint(font);
  CPSign->setObjectName("CPSign");
  CPAs = new TPXChartPoint(font);
  CPAs->setObjectName("CPAs");
  CPGlyph = new TPXChartPoint(font);
  CPGlyph->setObjectName("CPGlyph");
  // Samples of the three sizes, in glyphs: a screen reader is told what each shows.
  CPSign->setAccessibleName("Sign glyph sample");
  CPAs->setAccessibleName("As/Mc glyph sample");
  CPGlyph->setAccessibleName("Planet glyph sample");
  for (TPXChartPoint *cp : {CPSign, CPAs, CPGlyph}) fl->addWidget(cp);
  glyphs->addWidget(font);
  v->addLayout(glyphs);

  auto *widths = new QGroupBox("Widths:", page);
  auto *wl = new QGridLayout(widths);
  SETableWidth = spin("SETableWidth", HtmlPrintSettings::MinPixelWidth, HtmlPrintSettings::MaxPixelWidth);
  SEHRuleWidth = spin("SEHRuleWidth", HtmlPrintSettings::MinPixelWidth, HtmlPrintSettings::MaxPixelWidth);
  // The position of each choice is stored as the width type and compared with wtPercent, so the
  // order of the captions is part of the settings format. The same holds for the horizontal rule's
  // group.
  RGTableWidthType = new TRadioGroup("RGTableWidthType", "", {"in pixels", "in %"}, widths, 2);
  RGHrWidthType = new TRadioGroup("RGHrWidthType", "", {"in pixels", "in %"}, widths, 2);
  wl->addWidget(new QLabel("Tables:", widths), 0, 0);
  wl->addWidget(SETableWidth, 0, 1);
  wl->addWidget(RGTableWidthType, 0, 2);
  wl->addWidget(new QLabel("Horizontal rule:", widths), 1, 0);
  wl->addWidget(SEHRuleWidth, 1, 1);
  wl->addWidget(RGHrWidthType, 1, 2);
  v->addWidget(widths);

  auto *copy = new QFormLayout;
  EdtCopyright = new QLineEdit(page);
  EdtCopyright->setObjectName("EdtCopyright");
  copy->addRow("Author Copyright Info:", EdtCopyright);
  v->addLayout(copy);
  // The page is wrapped so that it can scroll when the dialog is shorter than its contents.
  PgCtrl->addTab(ScrollingPage(page), "Ht&ml");

  // Every control writes the model as it changes. The widths are shown with their types (each
  // type sets its width's range); the separations are written as they are checked.
  binder_.Bind(SEUniWheelWidth, &HtmlPrintSettings::UniWidth);
  binder_.Bind(SEBiWheelWidth, &HtmlPrintSettings::BiWidth);
  binder_.Bind(EdtTemplateName, &HtmlPrintSettings::TemplateName);
  binder_.Bind(CBViewReport, &HtmlPrintSettings::ViewReport);
  binder_.Bind(EdtTemplateDir, &HtmlPrintSettings::TemplateDir);
  binder_.Bind(EdtReportDir, &HtmlPrintSettings::ReportDir);
  binder_.Bind(EdtPdfReportDir, &HtmlPrintSettings::PdfDir);
  binder_.Bind(SESignFontSize, &HtmlPrintSettings::SignFontSize);
  binder_.Bind(SEGlyFontSize, &HtmlPrintSettings::GlyFontSize);
  binder_.Bind(SEAscMcFontSize, &HtmlPrintSettings::AscMcFontSize);
  binder_.Bind(EdtCopyright, &HtmlPrintSettings::Copyright);
  binder_.Bind(SEDpi, &HtmlPrintSettings::Dpi);
  // The third argument picks the element of the EditLine array, so each of the six edits is tied
  // to its own line.
  for (int i = 0; i < 6; ++i) binder_.Bind(EditLine[i], &HtmlPrintSettings::EditLine, i);
  // Clang before 16 takes no structured binding into a lambda: the pair is read by its members.
  for (const auto &bound : {std::pair{SETableWidth, &HtmlPrintSettings::TableWidth}, {SEHRuleWidth, &HtmlPrintSettings::HrWidth}})
    connect(bound.first, &QSpinBox::valueChanged, this, [this, field = bound.second](int value) {
      // ToControls changes range and value, and both can raise valueChanged. Without this return,
      // a width clamped halfway through the filling would be committed as if the user had entered
      // it.
      if (pushing_) return;
      settings_.*field = value;
      Commit();
    });
  // The sample handlers do not look at pushing_: they only redraw a glyph and write no setting, so
  // they may run during filling as well.
  connect(SESignFontSize, &QSpinBox::valueChanged, this, [this](int v) { CPSign->SetFontSize(v); });
  connect(SEGlyFontSize, &QSpinBox::valueChanged, this, [this](int v) { CPGlyph->SetFontSize(v); });
  connect(SEAscMcFontSize, &QSpinBox::valueChanged, this, [this](int v) { CPAs->SetFontSize(v); });
  connect(RGTableWidthType, &TRadioGroup::Click, this, [this] { WidthTypeClick(RGTableWidthType, SETableWidth); });
  connect(RGHrWidthType, &TRadioGroup::Click, this, [this] { WidthTypeClick(RGHrWidthType, SEHRuleWidth); });
  // editingFinished comes on Enter or when the edit loses focus, so a half-typed number such as
  // "2." is not judged while it is being entered.
  for (TFilteredEdit *e : {EdtGlyphSep, EdtInnerGlySep, EdtOuterGlySep})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { CheckGlyphSeparation(e); });
  // The PDF folder's edit gets the same treatment in BuildPrintingPage, next to where it is
  // created.
  for (QLineEdit *e : {EdtTemplateDir, EdtReportDir})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { TrimFolder(e); });
  connect(SpTempPath, &QToolButton::clicked, this,
          [this] { PickFolder(EdtTemplateDir, "Select Folder where HTML Report Template is Located:", false); });
  connect(SpReportPath, &QToolButton::clicked, this,
          [this] { PickFolder(EdtReportDir, "Select Folder where HTML Reports should be Saved:", true); });
}

// Builds the controls but does not bind them to the settings; that happens at the end of
// BuildHtmlPage, which runs afterwards.
void TFormHtmlOptions::BuildPrintingPage() {
  auto *page = new QWidget(PgCtrl);
  page->setObjectName("TSPrinting");
  auto *v = new QVBoxLayout(page);
  auto *quality = new QGroupBox("Printing / Pdf (Acrobat) Quality:", page);
  auto *ql = new QHBoxLayout(quality);
  SEDpi = new QSpinBox(quality);
  SEDpi->setObjectName("SEDpi");
  SEDpi->setRange(HtmlPrintSettings::MinDpi, HtmlPrintSettings::MaxDpi);
  auto *dpiCaption = new QLabel("DPI:", quality);
  dpiCaption->setBuddy(SEDpi);
  ql->addWidget(dpiCaption);
  ql->addWidget(SEDpi);
  ql->addWidget(new QLabel("(dots / inch)", quality));
  ql->addStretch();
  v->addWidget(quality);
  auto *pdf = new QFormLayout;
  auto *row = new QHBoxLayout;
  EdtPdfReportDir = new QLineEdit(page);
  EdtPdfReportDir->setObjectName("EdtPdfReportDir");
  EdtPdfReportDir->setMinimumWidth(300);
  SpPdfPath = new QToolButton(page);
  SpPdfPath->setObjectName("SpPdfPath");
  SpPdfPath->setText("...");
  SpPdfPath->setAccessibleName("Choose the PDF output folder");
  row->addWidget(EdtPdfReportDir);
  row->addWidget(SpPdfPath);
  auto *pdfCaption = new QLabel("PDF Report Output Directory:", page);
  pdfCaption->setBuddy(EdtPdfReportDir);
  pdf->addRow(pdfCaption, row);
  v->addLayout(pdf);
  auto *from = new QGroupBox("Complements of:", page);
  auto *fl = new QFormLayout(from);
  for (int i = 0; i < 6; ++i) {
    EditLine[i] = new QLineEdit(from);
    EditLine[i]->setObjectName(QString("EditLine%1").arg(i + 1));
    if (i == 0) {
      // Starts from the edit's own font, so only the weight changes and family and size stay those
      // of the other lines.
      QFont bold = EditLine[i]->font();
      bold.setBold(true);
      EditLine[i]->setFont(bold);
    }
    fl->addRow(QString("Line %1:").arg(i + 1), EditLine[i]);
  }
  v->addWidget(from);
  v->addStretch();
  PgCtrl->addTab(ScrollingPage(page), "&Printing");
  connect(EdtPdfReportDir, &QLineEdit::editingFinished, this, [this] { TrimFolder(EdtPdfReportDir); });
  connect(SpPdfPath, &QToolButton::clicked, this,
          [this] { PickFolder(EdtPdfReportDir, "Select Folder where PDF Reports should be Saved:", false); });
}

// Fills every control from settings_ and needs both pages to exist, so FollowModel calls it only
// once the form is built.
void TFormHtmlOptions::ToControls() {
  pushing_ = true;
  const HtmlPrintSettings &s = settings_;
  binder_.Put();
  EdtGlyphSep->setText(Text(s.UniGlySep));
  EdtInnerGlySep->setText(Text(s.InnerGlySep));
  EdtOuterGlySep->setText(Text(s.OuterGlySep));
  // Each type before its width, so the width lands in its own type's range.
  for (auto [group, spinBox, type, width] :
       {std::tuple{RGTableWidthType, SETableWidth, s.TableWidthType, s.TableWidth},
        std::tuple{RGHrWidthType, SEHRuleWidth, s.HrWidthType, s.HrWidth}}) {
    group->SetItemIndex(type);
    // QSpinBox clamps a value to its current range, so the range has to match the type before the
    // value is set. A percentage may be 0, while pixels start at MinPixelWidth.
    if (type == HtmlPrintSettings::wtPercent) spinBox->setRange(0, HtmlPrintSettings::MaxPercentWidth);
    else spinBox->setRange(HtmlPrintSettings::MinPixelWidth, HtmlPrintSettings::MaxPixelWidth);
    spinBox->setValue(width);
  }
  pushing_ = false;
  // Set directly because a spin box that already holds the value raises no valueChanged, and the
  // sample would then keep its previous size.
  CPSign->SetFontSize(s.SignFontSize);
  CPGlyph->SetFontSize(s.GlyFontSize);
  CPAs->SetFontSize(s.AscMcFontSize);
}

// Sends the whole draft, not just the field that changed, so settings_ has to be current before
// the call. The flag is up only while the model takes the values, which lets the Edited handler
// recognise the form's own change.
void TFormHtmlOptions::Commit() {
  committing_ = true;
  model_->Commit(settings_);
  committing_ = false;
}

void TFormHtmlOptions::FollowModel() {
  // The draft is replaced as a whole, even before the controls exist, so a later Commit starts
  // from the model's latest values and does not write old ones back.
  settings_ = model_->Value();
  // Controls not made yet take the draft when they are.
  if (Built()) ToControls();
}

// With a session, the session restores its own model. Otherwise the settings are read from a store
// opened just for this call. Either way the values reach the draft through the model's notice, not
// through a return value.
void TFormHtmlOptions::LoadHtmlOptions() {
  if (session_) {
    session_->RestoreHtml(Screen96Dpi());
    return;
  }
  const TSettingsStore store;
  model_->Restore([&](HtmlPrintSettings &h) { h.Load(store, Screen96Dpi()); });
}

void TFormHtmlOptions::SaveHtmlOptions() {
  // The separations are read from their edits below, so the controls must exist even if the dialog
  // has never been shown.
  EnsureBuilt();
  // A separation still being typed is taken as it would be on leaving its edit.
  for (TFilteredEdit *e : {EdtGlyphSep, EdtInnerGlySep, EdtOuterGlySep}) {
    double v = 0;
    // Both limits are included, so "0" and "6" are taken. Text that is empty, not a number or out
    // of range is passed over without a message here, and the last accepted separation is saved.
    if (HtmlPrintSettings::ParseSeparation(Std(e->text()), v) && v >= 0.0 && v <= 6.0)
      (e == EdtGlyphSep ? settings_.UniGlySep : e == EdtInnerGlySep ? settings_.InnerGlySep : settings_.OuterGlySep) =
          Std(e->text());
  }
  // Has to come before saving, since what is written to storage is the model's value and not the
  // draft.
  Commit();
  if (session_) {
    session_->SaveHtml();
  } else {
    // Without a session the form opens a store for writing only at this point and writes the
    // committed settings that the model hands over.
    model_->Save([](const HtmlPrintSettings &h) {
      TSettingsStore store;
      h.Save(store);
    });
  }
  // The folders are made at once, one level; one that cannot be made is found out at writing.
  for (const std::string &dir : {settings_.TemplateDir, settings_.ReportDir, settings_.PdfDir})
    if (!dir.empty()) QDir().mkdir(Text(dir));
}

// Returns true only if the text was accepted as typed. Empty text and text that is no number leave
// the settings alone and bring the user back to the edit; a number outside 0 to 6 is replaced by
// the reset value of that edit.
bool TFormHtmlOptions::CheckGlyphSeparation(TFilteredEdit *edit) {
  std::string HtmlPrintSettings::*field = edit == EdtGlyphSep      ? &HtmlPrintSettings::UniGlySep
                                          : edit == EdtInnerGlySep ? &HtmlPrintSettings::InnerGlySep
                                                                   : &HtmlPrintSettings::OuterGlySep;
  const char *reset = edit == EdtGlyphSep      ? HtmlPrintSettings::UniGlySepReset
                      : edit == EdtInnerGlySep ? HtmlPrintSettings::InnerGlySepReset
                                               : HtmlPrintSettings::OuterGlySepReset;
  // The check runs while the focus is already moving to another control, so setting it at once
  // could be undone. A zero timer waits for the event loop, and with the edit as its context it is
  // dropped if the edit is destroyed first.
  auto refocus = [edit] { QTimer::singleShot(0, edit, [edit] { edit->setFocus(); }); };
  const std::string text = Std(edit->text());
  if (text.empty()) {
    MessageHook::ShowError(this, EmptySeparationMessage);
    refocus();
    return false;
  }
  double value = 0;
  if (!HtmlPrintSettings::ParseSeparation(text, value)) {
    // Not a number ("4,5", two points): the model keeps the last good value.
    MessageHook::ShowError(this, QString::fromStdString(FloatConvertMessage(text)));
    refocus();
    return false;
  }
  // Exactly 0 and 6 pass; "6.1" does not and is swapped for the reset text.
  if (value > 6.0 || value < 0.0) {
    pushing_ = true;
    edit->setText(reset);
    pushing_ = false;
    // The reset value is stored and committed before the message opens, so the model already
    // matches the edit while the user reads it. The focus is not called back, as there is nothing
    // left to correct.
    settings_.*field = std::string(reset);
    Commit();
    MessageHook::ShowInformation(this, SeparationRangeMessage);
    return false;
  }
  // The text is kept as typed instead of being rebuilt from the number, so "2.50" stays "2.50".
  settings_.*field = text;
  Commit();
  return true;
}

// Runs on a click in one of the two groups and starts the width afresh, since a number of pixels
// means nothing as a percentage.
void TFormHtmlOptions::WidthTypeClick(TRadioGroup *group, QSpinBox *width) {
  const bool percent = group->ItemIndex() == HtmlPrintSettings::wtPercent;
  (group == RGTableWidthType ? settings_.TableWidthType : settings_.HrWidthType) = group->ItemIndex();
  // The type is committed before the range and value change, because those raise valueChanged and
  // commit the width in turn. In this order the new width is stored together with its new type.
  Commit();
  width->setRange(percent ? 0 : HtmlPrintSettings::MinPixelWidth,
                  percent ? HtmlPrintSettings::MaxPercentWidth : HtmlPrintSettings::MaxPixelWidth);
  // The former width is not converted: switching a table of 800 pixels to percent gives 100, and
  // switching back gives 640, not 800.
  width->setValue(percent ? 100 : 640);
}

void TFormHtmlOptions::PickFolder(QLineEdit *edit, const QString &caption, bool makeImageFolder) {
  // The search starts in the program's current folder, whatever the edit holds.
  const QString start = QDir::currentPath();
  const QString chosen = AskFolder(this, caption, start);
  // An empty answer means that no folder was chosen; the edit keeps its text and no folder is
  // made.
  if (chosen.isEmpty()) return;
  // setText does not raise editingFinished, so TrimFolder does not run for a chosen folder.
  // cleanPath already drops a trailing separator, except for a root folder.
  edit->setText(QDir::cleanPath(chosen));
  if (makeImageFolder) QDir(chosen).mkdir("ChtImg");  // a failure is found out at writing
}

void TFormHtmlOptions::TrimFolder(QLineEdit *edit) {
  const QString t = edit->text();
  // Removes one trailing slash or backslash, so "out/" becomes "out". The length test keeps a lone
  // "/", which would otherwise turn into empty text.
  if (t.size() > 1 && (t.endsWith('/') || t.endsWith('\\'))) edit->setText(t.left(t.size() - 1));
}

void TFormHtmlOptions::showEvent(QShowEvent *event) {
  LoadHtmlOptions();  // the dialog always opens on the stored values
  // A fixed border at the size of the whole pages; on a screen too short for them under the
  // bands of the window it opens over, it is shorter and the pages scroll.
  const QSize whole = sizeHint();
  setFixedWidth(whole.width());
  setMaximumHeight(whole.height());
  resize(whole);
  // Centring comes after the resize because it depends on the final size; without a parent the
  // window is placed as usual.
  if (parentWidget()) CenterOn(this, parentWidget());
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for example when a minimized window is
  // restored. The focus then stays where the user left it.
  if (!event->spontaneous()) FocusFirstField(this);
}
