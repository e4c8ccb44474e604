#include "shell/forms/TipsF.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/SettingsStore.h"
#include "platform/forms/FormUtils.h"
#include "shell/TipTable.h"
#include "platform/Convert.h"
#include "platform/forms/DialogKeys.h"

namespace {
QPixmap BulbPicture() {
  QPixmap pixmap(40, 48);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QPen(QColor(120, 100, 0), 2));
  painter.setBrush(QColor(255, 230, 90));
  painter.drawEllipse(6, 2, 28, 28);
  painter.setBrush(QColor(170, 170, 170));
  painter.drawRect(13, 31, 14, 10);
  painter.drawLine(13, 35, 27, 35);
  return pixmap;
}
}  // namespace

TFormTips::TFormTips(QWidget *parent) : QDialog(parent) {
  setObjectName("FormTips");
  setWindowTitle("Tip of the Day ...");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);

  auto *layout = new QVBoxLayout(this);
  auto *panel = new QFrame(this);
  panel->setObjectName("PanelTip");
  panel->setFrameShape(QFrame::StyledPanel);
  SetWhiteGround(panel);
  auto *panelLayout = new QHBoxLayout(panel);
  auto *picture = new QLabel(panel);
  picture->setPixmap(BulbPicture());
  picture->setAlignment(Qt::AlignTop);
  panelLayout->addWidget(picture);
  auto *texts = new QVBoxLayout;
  auto *heading = new QLabel("Did you know ...", panel);
  QFont big = heading->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  heading->setFont(big);
  texts->addWidget(heading);
  lblTip = new QLabel(panel);
  lblTip->setObjectName("lblTip");
  lblTip->setWordWrap(true);
  lblTip->setFixedWidth(300);
  lblTip->setMinimumHeight(110);
  lblTip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  texts->addWidget(lblTip);
  texts->addStretch();
  panelLayout->addLayout(texts);
  layout->addWidget(panel);

  auto *bottom = new QHBoxLayout;
  CBShowTips = new QCheckBox("&Show Tips on Startup", this);
  CBShowTips->setObjectName("CBShowTips");
  CBShowTips->setChecked(true);
  bottom->addWidget(CBShowTips);
  bottom->addStretch();
  auto *next = new QPushButton("&Next", this);
  next->setObjectName("BtnNext");
  auto *previous = new QPushButton("&Previous", this);
  previous->setObjectName("BtnPrevious");
  auto *closeButton = new QPushButton("&Close", this);
  closeButton->setObjectName("BtnClose");
  bottom->addWidget(next);
  bottom->addWidget(previous);
  bottom->addWidget(closeButton);
  layout->addLayout(bottom);
  connect(next, &QPushButton::clicked, this, &TFormTips::BtnNextClick);
  connect(previous, &QPushButton::clicked, this, &TFormTips::BtnPreviousClick);
  connect(closeButton, &QPushButton::clicked, this, &TFormTips::BtnCloseClick);
  SetDialogButtons(this, closeButton, closeButton);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormTips::LoadTips() {
  TipTable();  // the table is built once, on first use
  loaded_ = true;
}

void TFormTips::ShowTip() { lblTip->setText(QString::fromStdString(TipTable()[current_])); }

void TFormTips::BtnNextClick() {
  lblTip->setFixedWidth(300);
  current_ = (current_ >= TipCount - 1) ? 0 : current_ + 1;
  ShowTip();
}

void TFormTips::BtnPreviousClick() {
  lblTip->setFixedWidth(300);
  // From "before the first tip" Previous goes round to the last one, like from tip 0.
  current_ = (current_ <= 0) ? TipCount - 1 : current_ - 1;
  ShowTip();
}

void TFormTips::ShowAfterSplash() {
  // A message of the start (a retained chart left out, a setting refused) waits for its answer in
  // a box of its own: the tip would come up over it and could take no key until it is answered.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(200, this, &TFormTips::ShowAfterSplash);
    return;
  }
  bool showTips = true;
  try {
    showTips = TSettingsStore().ReadBool("Tips", "cbShowTips", true);
  } catch (const std::exception &) {
  }
  CBShowTips->setChecked(showTips);
  if (!showTips) return;
  show();
  // It comes up over a main window that already holds the focus, and not every window manager
  // hands the focus to a new window: without this, Escape and Enter went to the main window.
  raise();
  activateWindow();
}

void TFormTips::BtnCloseClick() {
  try {
    TSettingsStore store;
    TSettingsBatch batch(store);
    store.WriteBool("Tips", "cbShowTips", CBShowTips->isChecked());
    store.WriteInteger("Tips", "LastTip", current_);
    batch.Commit();
  } catch (const std::exception &e) {
    ShowError(this, e);
  }
  close();
}

void TFormTips::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // The program block makes it over the main window.
  if (parentWidget()) CenterOn(this, parentWidget());
  LoadTips();
  FocusFirstField(this);
  try {
    TSettingsStore store;
    store.WriteBool("Tips", "cbShowTips", CBShowTips->isChecked());
    int last = -1;
    try {
      last = store.ReadInteger("Tips", "LastTip", -1);
    } catch (const EConvertError &) {
      last = -1;
    }
    current_ = TipIndexInRange(last);
  } catch (const std::exception &e) {
    ShowError(this, e);
  }
  BtnNextClick();
}
