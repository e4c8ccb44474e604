/*
 * Runs a modal dialog in which two combo boxes choose the inner and the outer chart by their index
 * in the chart list. The commands are actions kept in actions_ and found by object name; the
 * buttons mirror them, and handlers reached through an action run inside a guard that reports
 * exceptions. A change of either index re-evaluates View, which is enabled only while both lists
 * have a choice. Showing the window triggers the show action, which clears both choices. View
 * stores the two indices, passes them to the view state, accepts the dialog and then asks for the
 * main window to be hidden.
 */
#include "display/forms/BiWheelSetupF.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <exception>

#include "core/ChartListStore.h"
#include "core/ChartViewState.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/DialogKeys.h"

TFormBiWheelSetup::TFormBiWheelSetup(QWidget *parent) : QDialog(parent) {
  setObjectName("FormBiWheelSetup");
  setWindowTitle(Caption);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  auto action = [this](const char *name, const QString &caption) {
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    actions_.append(a);
    addAction(a);
    return a;
  };
  QAction *view = action("actViewBiWheel", "&View");
  QAction *cancel = action("actCancel", "&Cancel");
  QAction *showForm = action("actShowForm", "");
  // Shows a std::exception from the handler as a message, because Qt does not support exceptions
  // that leave a slot.
  auto guard = [this](void (TFormBiWheelSetup::*handler)()) {
    return [this, handler] {
      try {
        (this->*handler)();
      } catch (const std::exception &e) {
        ShowError(this, e);
      }
    };
  };
  connect(view, &QAction::triggered, this, guard(&TFormBiWheelSetup::actViewBiWheelExecute));
  connect(cancel, &QAction::triggered, this, guard(&TFormBiWheelSetup::actCancelExecute));
  connect(showForm, &QAction::triggered, this, guard(&TFormBiWheelSetup::actShowFormExecute));

  auto combo = [this](const char *name) {
    auto *c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumContentsLength(24);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Enabling follows every change, also from code; nothing else does.
    connect(c, &QComboBox::currentIndexChanged, this, [this] { actViewBiWheelUpdate(); });
    return c;
  };
  CBInner = combo("CBInner");
  CBOuter = combo("CBOuter");
  // The models are set only once both boxes exist: a change of index runs actViewBiWheelUpdate,
  // which reads the two of them.
  emptyLines_ = std::make_unique<ChartListStore>();
  for (QComboBox *c : {CBInner, CBOuter}) c->setModel(emptyLines_.get());
  // A button bound to its action: its caption, its enabled state, and its click.
  auto button = [this](const char *name, QAction *a) {
    auto *b = new QPushButton(a->text(), this);
    b->setObjectName(name);
    b->setEnabled(a->isEnabled());
    connect(a, &QAction::changed, b, [b, a] {
      b->setText(a->text());
      b->setEnabled(a->isEnabled());
    });
    connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
  };
  bbViewBiW = button("bbViewBiW", view);
  bbCancel = button("bbCancel", cancel);
  SetDialogButtons(this, bbViewBiW, bbCancel);

  auto *grid = new QGridLayout(this);
  auto *innerCaption = new QLabel("Inner Wheel:", this);
  innerCaption->setBuddy(CBInner);
  auto *outerCaption = new QLabel("Outer Wheel:", this);
  outerCaption->setBuddy(CBOuter);
  grid->addWidget(innerCaption, 0, 0);
  grid->addWidget(CBInner, 1, 0);
  grid->addWidget(outerCaption, 2, 0);
  grid->addWidget(CBOuter, 3, 0);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbViewBiW);
  buttons->addWidget(bbCancel);
  grid->addLayout(buttons, 4, 0);
  // A fixed dialog border.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  actViewBiWheelUpdate();
}

// Gives nullptr for an unknown name, and the calls in this class use the result unchecked, so
// their names must match those given in the constructor.
QAction *TFormBiWheelSetup::Action(const QString &name) const {
  for (QAction *a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

void TFormBiWheelSetup::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The window system sends spontaneous show events, for example when a minimized window comes
  // back; going on would clear the user's choices.
  if (event->spontaneous()) return;
  Action("actShowForm")->trigger();
  if (QWidget *main = parentWidget()) {
    CenterOn(this, main);
  }
  FocusFirstField(this);
}

TFormBiWheelSetup::~TFormBiWheelSetup() = default;

void TFormBiWheelSetup::SetChartLines(ChartListStore *lines) {
  for (QComboBox *c : {CBInner, CBOuter}) c->setModel(lines ? lines : emptyLines_.get());
  // A combo box picks the first enabled item of a new model by itself, so the choices are cleared
  // again here.
  actShowFormExecute();
}

void TFormBiWheelSetup::actShowFormExecute() {
  // The lists show the chart list's current lines; no choice yet.
  for (QComboBox *c : {CBInner, CBOuter}) c->setCurrentIndex(-1);
  // Called outright because setCurrentIndex sends no signal when the index is already -1.
  actViewBiWheelUpdate();
}

void TFormBiWheelSetup::actViewBiWheelUpdate() {
  Action("actViewBiWheel")->setEnabled(CBInner->currentIndex() >= 0 && CBOuter->currentIndex() >= 0);
}

void TFormBiWheelSetup::actViewBiWheelExecute() {
  // Repeats the condition that enables the action, since the method can also be called directly.
  // Without a view state nothing is stored and the dialog stays open.
  if (CBInner->currentIndex() < 0 || CBOuter->currentIndex() < 0 || !viewState_) return;
  innerChartIndex_ = CBInner->currentIndex();
  outerChartIndex_ = CBOuter->currentIndex();
  viewState_->ShowPair(innerChartIndex_, outerChartIndex_, true);
  accept();
  emit HideMainWindow();
}

void TFormBiWheelSetup::actCancelExecute() { reject(); }
