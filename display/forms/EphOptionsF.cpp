/*
 * Lets the user choose what the graphic ephemeris draws, with the session's model as the meeting
 * point. A change in a control goes through the binder into the draft, which is committed to the
 * model at once; a change of the model made elsewhere comes back as a notice that refreshes the
 * draft and the controls. OK additionally writes the model to the store, and each showing by the
 * program reads the store again. The controls are made on demand, so they must exist before
 * anything is put on them.
 */
#include "display/forms/EphOptionsF.h"


#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/SettingsStore.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/Help.h"
#include "platform/forms/DialogKeys.h"

namespace {

// A page joins its tabs before it is filled: a full page shown as the current one lays out
// everything in it while the window is still hidden.
void AddBoxPage(QTabWidget *tabs, const QString &caption, QCheckBox **boxes, int count, const char *suffix) {
  auto *page = new QWidget;
  tabs->addTab(page, caption);
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel("Planets + Points:"));
  auto *grid = new QGridLayout;
  // Both pages read the same table of points, so the transiting points are its first ones, and
  // count must not exceed the table's length. The suffix keeps the object names of the two pages
  // apart.
  for (int k = 0; k < count; ++k) {
    // Named after the point: its name in full, and its control stem after "CB".
    const TChartPointRow &point = ChartPoint(GraphEphOptions::NatalPoints[k]);
    boxes[k] = new QCheckBox(QString(point.Name) + " Visible");
    boxes[k]->setObjectName(QString("CB") + point.Control + suffix);
    // The boxes fill columns of seven: box 6 ends the first column and box 7 starts the second at
    // row 0.
    grid->addWidget(boxes[k], k % 7, k / 7);
  }
  layout->addLayout(grid);
  layout->addStretch(1);
}

}  // namespace

TFormEphOptions::TFormEphOptions(QWidget *parent, ChartSession *session)
    : TBuiltOnDemand(parent), session_(session), model_(GraphEphModel(*session_)) {
  setObjectName("FormEphOptions");
  setWindowTitle(Caption);
  SetHelpContext(this, 3152);
  // The model changed elsewhere (read from the store, the heliacal preset): the draft and the
  // controls show it. What the user changes is committed at once.
  auto follow = [this] {
    // A commit made by this window comes back as a notice too. Following it would rewrite the
    // controls while the user is editing them.
    if (committing_) return;
    // The draft is taken over before the controls are built, because BuildContents ends by showing
    // the draft.
    draft_ = model_.Value();
    EnsureBuilt();
    PutOnControls();
  };
  connect(&model_, &TSettingsNotices::Restored, this, follow);
  connect(&model_, &TSettingsNotices::Edited, this, follow);
  connect(&binder_, &TFieldBinderBase::Edited, this, [this] {
    committing_ = true;
    model_.Commit(draft_);
    committing_ = false;
  });
}

void TFormEphOptions::BuildContents() {
  auto *layout = new QVBoxLayout(this);
  PageControl = new QTabWidget;
  PageControl->setObjectName("PageControl1");
  AddBoxPage(PageControl, "Natal Planets", Natal, GraphEphOptions::NatalCount, "");
  AddBoxPage(PageControl, "Transiting Planets", Transit, GraphEphOptions::TransitCount, "2");
  auto *main = new QWidget;
  PageControl->addTab(main, "Main");
  auto *mainLayout = new QVBoxLayout(main);
  auto *sepRow = new QHBoxLayout;
  EditGlyphSep = new QLineEdit;
  EditGlyphSep->setObjectName("EditGlyphSep");
  EditGlyphSep->setFixedWidth(60);
  auto *sepCaption = new QLabel("Glyph Separation");
  sepCaption->setBuddy(EditGlyphSep);
  sepRow->addWidget(sepCaption);
  sepRow->addWidget(EditGlyphSep);
  sepRow->addStretch(1);
  mainLayout->addLayout(sepRow);
  CBShowHeliacal = new QCheckBox("Show Heliacal Phenomena");
  CBShowHeliacal->setObjectName("CBShowHeliacal");
  mainLayout->addWidget(CBShowHeliacal);
  auto *note = new QLabel("(Planet lines will not be drawn when a planet is in curtailed passage or under the beams.)");
  note->setWordWrap(true);
  mainLayout->addWidget(note);
  mainLayout->addStretch(1);
  layout->addWidget(PageControl, 1);

  auto *buttons = new QHBoxLayout;
  BtnOK = new QPushButton("&OK");
  BtnOK->setObjectName("BtnOK");
  BtnCancel = new QPushButton("&Cancel");
  BtnCancel->setObjectName("BtnCancel");
  BtnHelp = new QPushButton("&Help");
  BtnHelp->setObjectName("BtnHelp");
  buttons->addStretch(1);
  for (QPushButton *b : {BtnOK, BtnCancel, BtnHelp}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(BtnOK, &QPushButton::clicked, this, [this] {
    try {
      SaveEphOptions();
    } catch (const std::exception &e) {
      // When saving fails the dialog stays open with the choices still on it.
      MessageHook::ShowError(this, QString::fromUtf8(e.what()));
      return;
    }
    close();
  });
  // Closing undoes nothing, because the changes are already in the model. They give way to the
  // stored options when the store is next read, as at the next showing.
  connect(BtnCancel, &QPushButton::clicked, this, [this] { close(); });
  SetDialogButtons(this, BtnOK, BtnCancel);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelp(3152); });
  setFixedSize(412, 324);
  // The binding needs the boxes that AddBoxPage has made, and index k ties each box to the same
  // place in the options' array.
  for (int k = 0; k < GraphEphOptions::NatalCount; ++k) binder_.Bind(Natal[k], &GraphEphOptions::Natal, k);
  for (int k = 0; k < GraphEphOptions::TransitCount; ++k) binder_.Bind(Transit[k], &GraphEphOptions::Transit, k);
  binder_.Bind(EditGlyphSep, &GraphEphOptions::GlyphSeparation);
  binder_.Bind(CBShowHeliacal, &GraphEphOptions::ShowHeliacal);
  // The model's states: the design's until the store is read.
  PutOnControls();
}

void TFormEphOptions::PutOnControls() { binder_.Put(); }

void TFormEphOptions::SetOptions(const GraphEphOptions &o) { model_.Commit(o); }

void TFormEphOptions::LoadEphOptions() { LoadGraphEphOptions(model_); }

void TFormEphOptions::SaveEphOptions() { SaveGraphEphOptions(model_); }

void TFormEphOptions::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimised window returns.
  // Loading then would throw away changes not yet saved.
  if (event->spontaneous()) return;
  RestoreFormBounds(this, "EphOpt");
  LoadEphOptions();
  FocusFirstField(this);
}

void TFormEphOptions::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) SaveFormBounds(this, "EphOpt");
}
