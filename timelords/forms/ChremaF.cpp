/*
 * Lets the user tick which of the twelve houses count as profitable. The binder writes each tick
 * into the draft houses_ and Commit passes the draft to the session at once, so Save only has to
 * store what the session already holds. In the other direction, notices from the session's model
 * refresh the draft and the boxes, and committing_ keeps the window from answering its own
 * commits.
 */
#include "timelords/forms/ChremaF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/SettingsStore.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/DialogKeys.h"

TFormChrema::TFormChrema(QWidget *parent, ChartSession *session)
    : QDialog(parent), session_(session) {
  setObjectName("FormChrema");
  setWindowTitle("Chrematisticoi (Profitable / Busy Places)");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);

  auto *layout = new QVBoxLayout(this);
  const char *lines[] = {
      "These are the signs in the whole sign system that are considered profitable places where planets",
      "that are in them can have business \"recognized\" by the cosmic soul.  Sources differed as to which ",
      "houses were considered chrematisticoi (greek for profitable/busy), which is why checkboxes are",
      "here.  However, while there is little doubt that the pivots are profitable, some sources differed on",
      "the ninth house (for example)...  Unchecked means that it is not a profitable place for business.",
  };
  for (const char *line : lines) layout->addWidget(new QLabel(line, this));

  static const char *captions[12] = {
      "First House (Horoskopos)",          "Second House (Gate of Hades)",   "Third House (Goddess of the Moon)",
      "Fourth House (Subterraneous Place)", "Fifth House (Good Fortune)",     "Sixth House (Evil Fortune)",
      "Seventh House (Setting place)",     "Eighth House (Idle Place)",      "Ninth House (God of the Sun)",
      "Tenth House (Midheaven - Praxis)",  "Eleventh House (Good Spirit)",   "Twelfth House (Evil Spirit)",
  };
  auto *grid = new QGridLayout;
  for (int i = 0; i < 12; ++i) {
    auto *box = new QCheckBox(captions[i], this);
    box->setObjectName(QString("CBHouse%1").arg(i + 1));
    // Six rows in two columns, filled downwards: the eighth house (i = 7) goes to row 1 of the
    // second column.
    grid->addWidget(box, i % 6, i / 6);
    boxes_[i] = box;
    binder_.Bind(box, &ChremaHouses::Houses, i);
  }
  layout->addLayout(grid);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *save = new QPushButton("&Save", this);
  save->setObjectName("BtnSave");
  auto *restore = new QPushButton("Restore &Defaults", this);
  restore->setObjectName("BtnRestoreDefaults");
  auto *cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("BtnCancel");
  buttons->addWidget(save);
  buttons->addWidget(restore);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, &TFormChrema::BtnSaveClick);
  connect(restore, &QPushButton::clicked, this, &TFormChrema::BtnRestoreDefaultsClick);
  connect(cancel, &QPushButton::clicked, this, &TFormChrema::BtnCancelClick);
  SetDialogButtons(this, save, cancel);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The boxes are filled before Edited is connected below, so the first filling cannot cause a
  // commit.
  ToControls();
  // The houses read or changed elsewhere: the draft and the boxes show them.
  auto follow = [this] {
    // During the window's own commit the draft is the source; copying the session's houses back
    // would be pointless work in the middle of an edit.
    if (committing_) return;
    houses_ = session_->Chrema();
    ToControls();
  };
  connect(&session_->ChremaModel(), &TSettingsNotices::Restored, this, follow);
  connect(&session_->ChremaModel(), &TSettingsNotices::Edited, this, follow);
  connect(&binder_, &TFieldBinderBase::Edited, this, &TFormChrema::Commit);
}

void TFormChrema::ToControls() { binder_.Put(); }

// The flag covers the notices delivered while the model's Commit runs.
void TFormChrema::Commit() {
  committing_ = true;
  session_->ChremaModel().Commit(houses_);
  committing_ = false;
}

// Does not touch the boxes itself: the follow handler connected in the constructor updates them.
void TFormChrema::LoadHouses() { session_->RestoreChrema(); }

void TFormChrema::BtnSaveClick() {
  try {
    session_->SaveChrema();
  } catch (const std::exception &e) {
    // The window stays open after a failure, so the user can try again.
    ShowError(this, e);
    return;
  }
  close();
}

// The draft is set directly, past the binder, so it has to be committed here. The follow handler
// ignores that commit, hence the explicit ToControls. The defaults are in force at once but are
// stored only by Save.
void TFormChrema::BtnRestoreDefaultsClick() {
  houses_.Houses = ChremaHouses::RestoreDefaults();
  Commit();
  ToControls();
}

// Closes without storing; changes already committed stay in force in the session.
void TFormChrema::BtnCancelClick() { close(); }

void TFormChrema::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (parentWidget()) CenterOn(this, parentWidget());
  FocusFirstField(this);
}
