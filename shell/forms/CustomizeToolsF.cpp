/*
 * Edits the main window's toolbars in place: the owner's layouts_ is the only data, and the two
 * lists are views of it. A row of the left list is an index into layouts_, and a row of the right
 * list an index into both Order and Shown of the layout selected on the left. A change is written
 * to the layout first, then to the toolbar itself, then back into the list. While code fills or
 * ticks the lists, filling_ mutes their handlers, since the lists signal those changes like a
 * user's. The lists stay empty until Refresh is called.
 */
#include "shell/forms/CustomizeToolsF.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/forms/ZodiacF.h"
#include "platform/forms/DialogKeys.h"

TFormCustomizeTools::TFormCustomizeTools(TFormZodiac *owner) : QDialog(owner), owner_(owner) {
  setObjectName("CustomizeDlg1");
  setWindowTitle("Customize Tools");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
  setModal(false);

  auto *layout = new QVBoxLayout(this);
  auto *lists = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  auto *barsCaption = new QLabel("&Toolbars:", this);
  left->addWidget(barsCaption);
  LBToolBars = new QListWidget(this);
  LBToolBars->setObjectName("LBToolBars");
  barsCaption->setBuddy(LBToolBars);
  left->addWidget(LBToolBars);
  lists->addLayout(left);
  auto *right = new QVBoxLayout;
  auto *buttonsCaption = new QLabel("&Buttons of the toolbar:", this);
  right->addWidget(buttonsCaption);
  LBButtons = new QListWidget(this);
  LBButtons->setObjectName("LBButtons");
  buttonsCaption->setBuddy(LBButtons);
  LBButtons->setMinimumWidth(220);
  right->addWidget(LBButtons);
  lists->addLayout(right);
  auto *moves = new QVBoxLayout;
  moves->addSpacing(20);
  auto *up = new QPushButton("Move &Up", this);
  up->setObjectName("BtnMoveUp");
  auto *down = new QPushButton("Move &Down", this);
  down->setObjectName("BtnMoveDown");
  moves->addWidget(up);
  moves->addWidget(down);
  moves->addStretch();
  lists->addLayout(moves);
  layout->addLayout(lists);
  layout->addWidget(new QLabel("Tick a toolbar or a button to show it; order the buttons with Move Up and Move Down.",
                               this));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *closeButton = new QPushButton("&Close", this);
  closeButton->setObjectName("BtnClose");
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);

  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  SetDialogButtons(this, closeButton, closeButton);
  // The row is not needed: FillButtons asks the list for its current row. Refresh mutes this
  // handler and fills the buttons itself, once, at its end.
  connect(LBToolBars, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) FillButtons();
    (void)row;
  });
  connect(LBToolBars, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    if (!filling_) SetToolBarShown(LBToolBars->row(item), item->checkState() == Qt::Checked);
  });
  connect(LBButtons, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    if (!filling_) SetButtonShown(LBButtons->row(item), item->checkState() == Qt::Checked);
  });
  // With no button selected the row is -1, which MoveButton turns away.
  connect(up, &QPushButton::clicked, this, [this] { MoveButton(LBButtons->currentRow(), -1); });
  connect(down, &QPushButton::clicked, this, [this] { MoveButton(LBButtons->currentRow(), +1); });
  resize(560, 320);
}

void TFormCustomizeTools::Refresh() {
  filling_ = true;
  // Read before clear(), which drops the selection. At the first filling nothing is selected, so
  // -1 becomes row 0.
  const int row = LBToolBars->currentRow() < 0 ? 0 : LBToolBars->currentRow();
  LBToolBars->clear();
  for (const auto &layout : owner_->layouts_) {
    auto *item = new QListWidgetItem(layout.Bar->windowTitle(), LBToolBars);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Asked relative to the main window, so a toolbar still counts as shown while that window is
    // itself hidden.
    item->setCheckState(layout.Bar->isVisibleTo(owner_) ? Qt::Checked : Qt::Unchecked);
  }
  LBToolBars->setCurrentRow(row);
  filling_ = false;
  FillButtons();
}

void TFormCustomizeTools::FillButtons() {
  filling_ = true;
  LBButtons->clear();
  const int bar = LBToolBars->currentRow();
  if (bar >= 0 && bar < static_cast<int>(owner_->layouts_.size())) {
    const auto &layout = owner_->layouts_[bar];
    for (int i = 0; i < layout.Order.size(); ++i) {
      QString caption = layout.Order[i]->text();
      // A list shows the mnemonic mark as plain text, so "&Open" is listed as "Open".
      caption.remove('&');
      auto *item = new QListWidgetItem(layout.Order[i]->icon(), caption, LBButtons);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(layout.Shown[i] ? Qt::Checked : Qt::Unchecked);
    }
  }
  filling_ = false;
}

// Setting the row signals only when the row changes; the direct call also refills the buttons of a
// toolbar already selected.
void TFormCustomizeTools::SelectToolBar(int row) {
  LBToolBars->setCurrentRow(row);
  FillButtons();
}

void TFormCustomizeTools::SetToolBarShown(int row, bool shown) {
  if (row < 0 || row >= static_cast<int>(owner_->layouts_.size())) return;
  owner_->layouts_[row].Bar->setVisible(shown);
  // This runs from a user's tick and from direct calls. Setting the tick by code would signal and
  // enter this method again. The list must already hold the row, so Refresh comes first.
  filling_ = true;
  LBToolBars->item(row)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}

void TFormCustomizeTools::SetButtonShown(int row, bool shown) {
  const int bar = LBToolBars->currentRow();
  if (bar < 0 || bar >= static_cast<int>(owner_->layouts_.size())) return;
  auto &layout = owner_->layouts_[bar];
  if (row < 0 || row >= layout.Shown.size()) return;
  layout.Shown[row] = shown;
  owner_->RebuildToolBar(layout);
  FillButtons();
}

// With five buttons, row 0 and step -1 give -1, and row 4 and step +1 give 5; both return with
// nothing changed.
void TFormCustomizeTools::MoveButton(int row, int step) {
  const int bar = LBToolBars->currentRow();
  if (bar < 0 || bar >= static_cast<int>(owner_->layouts_.size())) return;
  auto &layout = owner_->layouts_[bar];
  const int to = row + step;
  if (row < 0 || row >= layout.Order.size() || to < 0 || to >= layout.Order.size()) return;
  // Order and Shown are parallel, so both are swapped and each tick stays with its button.
  layout.Order.swapItemsAt(row, to);
  layout.Shown.swapItemsAt(row, to);
  owner_->RebuildToolBar(layout);
  FillButtons();
  // The refill lost the selection. Selecting the new row lets repeated presses carry the same
  // button on: from row 1, two moves down end at row 3.
  LBButtons->setCurrentRow(to);
}
