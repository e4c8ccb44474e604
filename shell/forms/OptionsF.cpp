/*
 * Edits the program's options in a dialog whose controls are bound to a draft copy of the
 * session's options. A user's change goes from the control into the draft and is committed to the
 * session's model at once; a change from elsewhere comes back through the model's notices, and
 * FollowModel renews the draft and the controls. Each showing by the program first has the session
 * restore its options. Save has the session store what is already committed, while Cancel just
 * closes.
 */
#include "shell/forms/OptionsF.h"

#include "platform/forms/MessageHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>
#include <swephexp.h>

#include "core/SwissEph.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Help.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/DialogKeys.h"

namespace {

// The count must not exceed the length of the array, which is not checked here.
QStringList Items(const char *const *items, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << items[i];
  return list;
}

// A label does not paint its own background by default, so the navy Window colour shows only
// because auto fill is switched on.
QLabel *Heading(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, QColor(0, 0, 128));
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
  label->setMinimumHeight(20);
  return label;
}

}  // namespace

// The draft is read through session_, so the session must not be null and session_ must be
// declared before draft_ in the class.
TFormOptions::TFormOptions(QWidget *parent, ChartSession *session)
    : TBuiltOnDemand(parent), session_(session), draft_(session_->Options()) {
  setObjectName("FormOptions");
  setWindowTitle("Main Program Options");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  SetHelpContext(this, 3052);
  // The library's data folder as laid out, before anything is restored.
  char path[ProgramOptions::MaxEphPathLength + 1] = {};
  // strncpy adds no terminator when the source fills the whole count. The array is one byte longer
  // and zeroed, so a path of the full length still ends in a null, and a longer one is cut there.
  std::strncpy(path, draft_.EphPath.c_str(), ProgramOptions::MaxEphPathLength);
  swe_set_ephe_path(path);
  // What the user changes is in force at once; what the session reads or another window
  // commits, the controls show.
  connect(&binder_, &TFieldBinderBase::Edited, this, [this] {
    // Marks the commit as this dialog's own, so that an Edited notice raised during it does not
    // run FollowModel and refill the controls while the user is changing one.
    committing_ = true;
    session_->OptionsModel().Commit(draft_);
    committing_ = false;
  });
  // A restore is followed without a condition; an edit is followed only when it did not start
  // here.
  connect(&session_->OptionsModel(), &TSettingsNotices::Restored, this, &TFormOptions::FollowModel);
  connect(&session_->OptionsModel(), &TSettingsNotices::Edited, this, [this] {
    if (!committing_) FollowModel();
  });
}

// Makes the controls, then binds them, then fills them from the draft. The order matters: Bind
// needs the controls to exist, and the final fill reaches only what has been bound.
void TFormOptions::BuildContents() {
  auto *outer = new QVBoxLayout(this);
  auto *columns = new QHBoxLayout;
  outer->addLayout(columns);

  auto *left = new QVBoxLayout;
  columns->addLayout(left);
  left->addWidget(Heading("   Calendar Options:", this));
  RGDateStyle = new TRadioGroup("RGDateStyle", "Date Output:",
                                Items(ProgramOptions::DateStyleItems, ProgramOptions::DateStyleCount), this);
  RGDateStyle->setToolTip("Select the style of date you prefer to see listed in the output.");
  RGDateStyle->setStatusTip("Select the style of date you prefer to see listed in the output.");
  left->addWidget(RGDateStyle);
  left->addWidget(Heading("   Dignities:", this));
  RGTrigonType = new TRadioGroup("RGTrigonType", "Use Trigons Of:",
                                 Items(ProgramOptions::TrigonTypeItems, ProgramOptions::TrigonTypeCount), this);
  RGBoundType = new TRadioGroup("RGBoundType", "Use Limits Of:",
                                Items(ProgramOptions::BoundTypeItems, ProgramOptions::BoundTypeCount), this);
  RGExaltNN = new TRadioGroup("RGExaltNN", "Exaltation of NN:",
                              Items(ProgramOptions::ExaltNNItems, ProgramOptions::ExaltNNCount), this);
  left->addWidget(RGTrigonType);
  left->addWidget(RGBoundType);
  left->addWidget(RGExaltNN);
  left->addStretch();

  auto *right = new QVBoxLayout;
  columns->addLayout(right);
  auto *combos = new QFormLayout;
  CBZodiac = new QComboBox(this);
  CBZodiac->setObjectName("CBZodiac");
  // Items are added in table order, so an index in the combo is also the row in the table; the
  // house systems below work the same way.
  for (const TZodiac &z : ProgramOptions::Zodiacs) CBZodiac->addItem(z.Item);
  CBZodiac->setMaxVisibleItems(ProgramOptions::ZodiacCount);
  CBHouseSys = new QComboBox(this);
  CBHouseSys->setObjectName("CBHouseSys");
  for (const THouseSystem &h : ProgramOptions::HouseSystems) CBHouseSys->addItem(h.Item);
  combos->addRow("Zodiac:", CBZodiac);
  combos->addRow("House Division:", CBHouseSys);
  right->addLayout(combos);
  auto *nodeCoord = new QHBoxLayout;
  RGNodeType = new TRadioGroup("RGNodeType", "Nodes:",
                               Items(ProgramOptions::NodeTypeItems, ProgramOptions::NodeTypeCount), this);
  RGCoord = new TRadioGroup("RGCoord", "Coordinates:", Items(ProgramOptions::CoordItems, ProgramOptions::CoordCount),
                            this);
  nodeCoord->addWidget(RGNodeType);
  nodeCoord->addWidget(RGCoord);
  right->addLayout(nodeCoord);
  auto *pathCaption = new QLabel("Swiss Ephemeris Path:", this);
  right->addWidget(pathCaption);
  auto *pathRow = new QHBoxLayout;
  EditEphPath = new QLineEdit(this);
  EditEphPath->setObjectName("EditEphPath");
  pathCaption->setBuddy(EditEphPath);
  // The same limit sizes the path buffer in the constructor.
  EditEphPath->setMaxLength(ProgramOptions::MaxEphPathLength);
  EditEphPath->setMinimumWidth(260);
  auto *pathButton = new QToolButton(this);
  pathButton->setObjectName("SpBtnPath");
  pathButton->setText("...");
  pathButton->setAccessibleName("Choose the Swiss Ephemeris folder");
  pathRow->addWidget(EditEphPath);
  pathRow->addWidget(pathButton);
  right->addLayout(pathRow);
  CBHideSENotify = new QCheckBox("Hide Swiss Ephemeris messages after chart calculation ", this);
  CBHideSENotify->setObjectName("CBHideSENotify");
  right->addWidget(CBHideSENotify);
  auto *lots = new QGroupBox("Greek Lots / Arabic Parts:", this);
  lots->setObjectName("GBLots");
  auto *lotsLayout = new QVBoxLayout(lots);
  CBUseHalbrecht = new QCheckBox("Use Halbrecht's correction for hermetic lots", lots);
  CBUseHalbrecht->setObjectName("CBUseHalbrecht");
  RGSaturnCombust = new TRadioGroup("RGSaturnCombust", "When Saturn is combust, use...",
                                    Items(ProgramOptions::SatCombItems, ProgramOptions::SatCombCount), lots);
  lotsLayout->addWidget(CBUseHalbrecht);
  lotsLayout->addWidget(RGSaturnCombust);
  right->addWidget(lots);
  right->addWidget(new QLabel("ACS Atlas:", this));
  CBOcx = new QCheckBox("Use Ocx for ACS Atlas lookups", this);
  CBOcx->setObjectName("CBOcx");
  // Disabled, so the user cannot switch it, though it is bound below like the others and so still
  // shows the stored value.
  CBOcx->setEnabled(false);
  right->addWidget(CBOcx);
  right->addStretch();

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *save = new QPushButton("&Save", this);
  save->setObjectName("BtnSave");
  auto *cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("BtnCancel");
  auto *help = new QPushButton("&Help", this);
  help->setObjectName("BtnHelp");
  connect(help, &QPushButton::clicked, this, [] { ShowHelp(3052); });
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  outer->addLayout(buttons);
  // Holds the dialog at the size its contents ask for, so the user cannot resize it.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  // Each line ties one control to one field of the options. A new option needs a line here as well
  // as a control, or the control would neither show the draft nor change it.
  binder_.Bind(RGDateStyle, &ProgramOptions::DateStyle);
  binder_.Bind(RGTrigonType, &ProgramOptions::TrigonType);
  binder_.Bind(RGBoundType, &ProgramOptions::BoundType);
  binder_.Bind(RGExaltNN, &ProgramOptions::ExaltNN);
  binder_.Bind(RGNodeType, &ProgramOptions::NodeType);
  binder_.Bind(RGCoord, &ProgramOptions::Coord);
  binder_.Bind(RGSaturnCombust, &ProgramOptions::SatComb);
  binder_.Bind(CBZodiac, &ProgramOptions::Zodiac);
  binder_.Bind(CBHouseSys, &ProgramOptions::HouseSys);
  binder_.Bind(EditEphPath, &ProgramOptions::EphPath);
  binder_.Bind(CBHideSENotify, &ProgramOptions::HideSENotify);
  binder_.Bind(CBUseHalbrecht, &ProgramOptions::UseHalbrecht);
  binder_.Bind(CBOcx, &ProgramOptions::UseOcx);
  connect(save, &QPushButton::clicked, this, &TFormOptions::BtnSaveClick);
  connect(cancel, &QPushButton::clicked, this, &TFormOptions::BtnCancelClick);
  SetDialogButtons(this, save, cancel);
  connect(pathButton, &QToolButton::clicked, this, &TFormOptions::SpBtnPathClick);

  // Notices that came before the controls existed changed only the draft, so this first fill
  // catches up with them.
  ToControls();
}

void TFormOptions::ToControls() { binder_.Put(); }

// The whole draft is replaced by the session's options, so the session's values win over anything
// the draft held.
void TFormOptions::FollowModel() {
  draft_ = session_->Options();
  // The short date format of the order in force; any other item changes nothing.
  switch (draft_.DateStyle) {
    // With item 0, 4 March 2024 reads 4/3/2024, with item 1 3/4/2024 and with item 2 2024/3/4;
    // single letters give no leading zeros.
    case 0: shortDateFormat_ = "d/M/yyyy"; break;
    case 1: shortDateFormat_ = "M/d/yyyy"; break;
    case 2: shortDateFormat_ = "yyyy/M/d"; break;
    default: break;
  }
  // Controls not made yet take the draft when they are.
  if (Built()) ToControls();
}

// Reports only what the session noted while reading. The draft and the controls are not touched
// here; they are renewed by FollowModel when the model gives notice.
void TFormOptions::RestoreOptions() {
  const std::vector<std::string> notes = session_->RestoreOptions();
  if (notes.empty()) return;
  // One box for all of them.
  QStringList told;
  for (const std::string &note : notes) told << QString::fromStdString(note);
  MessageHook::ShowWarningOnce(parentWidget(), told.join("\n"));
}

// There is no draft to hand over, since each edit was committed as it was made. If saving throws,
// the error is shown and the dialog stays open, so the user can try again or cancel.
void TFormOptions::BtnSaveClick() {
  try {
    session_->SaveOptions();
  } catch (const std::exception &e) {
    ShowError(this, e);
    return;
  }
  close();
}

// Does not take back edits, which the session has held since they were made; this only skips
// SaveOptions.
void TFormOptions::BtnCancelClick() { close(); }

// The path edit is null until the contents are built, hence EnsureBuilt first.
void TFormOptions::SpBtnPathClick() {
  EnsureBuilt();
  const QString folder =
      AskFolder(this, "Select Folder where Swiss Ephemeris is Located:", QCoreApplication::applicationDirPath());
  // An empty answer means no folder was chosen, and the present path stays.
  if (folder.isEmpty()) return;
  QString path = folder;
  while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\'))) path.chop(1);
  // Trailing separators are gone by now: "/data/ephe//" has become "/data/ephe", while a lone "/"
  // keeps its one character.
  EditEphPath->setText(path);
}

void TFormOptions::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window is brought back.
  // Restoring then would read the options again in the middle of the user's editing.
  if (event->spontaneous()) return;
  // Qt does not support exceptions leaving an event handler, so a failed restore is reported here
  // and the dialog still opens.
  try {
    RestoreOptions();
  } catch (const std::exception &e) {
    ShowError(this, e);
  }
  // The program block makes it over the main window.
  if (parentWidget()) CenterOn(this, parentWidget());
  FocusFirstField(this);
}
