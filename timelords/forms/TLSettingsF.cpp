/*
 * Shows the time-lord settings in a tabbed dialog whose contents are built only when needed. The
 * binder ties each control to a field of the draft settings_; an edit commits that draft to the
 * model, and a change made to the model elsewhere comes back through FollowModel into the draft
 * and the controls. The flag committing_ keeps the form from reloading itself on its own commits.
 * Saving checks the length fields, takes over all controls, commits and then writes the store,
 * through the session where there is one and directly otherwise.
 */
#include "timelords/forms/TLSettingsF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/DignityTables.h"
#include "core/YearCalendars.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Help.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/DialogKeys.h"

namespace {

// The bold header strip at the top of each settings tab.
QWidget *Header(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  // A label normally paints no ground of its own, so without this the white would not show, and
  // the black text could end up on a dark theme's ground.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  label->setFrameShape(QFrame::StyledPanel);
  label->setMinimumHeight(24);
  return label;
}

// Adds a tab and returns the layout of its page, to be filled from top to bottom. An empty header
// leaves out the strip.
QVBoxLayout *Page(QTabWidget *tabs, const QString &caption, const QString &header) {
  auto *page = new QWidget(tabs);
  // The page joins its tabs before it is filled: a full page shown as the current one lays out
  // everything in it while the window is still hidden.
  tabs->addTab(page, caption);
  auto *layout = new QVBoxLayout(page);
  if (!header.isEmpty()) layout->addWidget(Header(header, page));
  return layout;
}

// The items of a list of calendars, in the order the setting stores them.
template <std::size_t N>
QStringList CalendarItems(const TCalendarItem (&list)[N]) {
  // The array is taken by reference, so its length is known from its type and the loop needs no
  // count.
  QStringList items;
  for (const TCalendarItem &c : list) items << c.Item;
  return items;
}

}  // namespace

// With a session the form works on the session's model, so its edits are shared with the session's
// other users. The rest of the form goes through model_ in either case and asks for the session
// only when loading and saving.
TFormTLSettings::TFormTLSettings(QWidget *parent, ChartSession *session)
    : TBuiltOnDemand(parent), session_(session), model_(session ? &session->TimeLordsModel() : nullptr) {
  connect(model_.get(), &TSettingsNotices::Restored, this, &TFormTLSettings::FollowModel);
  connect(model_.get(), &TSettingsNotices::Edited, this, [this] {
    // A commit from this form must not reload its controls. Otherwise, deleting "365.24172" down
    // to "3" would run ToControls at each step, which would make the half-typed "3" the last good
    // value and switch back to the stored tab.
    if (!committing_) FollowModel();
  });
  connect(&binder_, &TFieldBinderBase::Edited, this, &TFormTLSettings::Commit);
  setObjectName("FormTLSettings");
  setWindowTitle("Time Lord System Settings");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  SetHelpContext(this, 3068);
}

// The order matters: the pages must exist and be bound before ToControls can fill them, and the
// size is measured only after that.
void TFormTLSettings::BuildContents() {
  auto *layout = new QVBoxLayout(this);
  PgCtrlTimeLords = new QTabWidget(this);
  PgCtrlTimeLords->setObjectName("PgCtrlTimeLords");
  PgCtrlTimeLords->setUsesScrollButtons(false);
  layout->addWidget(PgCtrlTimeLords);
  BuildPages();

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *save = new QPushButton("&Save", this);
  save->setObjectName("BtnSave");
  auto *help = new QPushButton("&Help", this);
  help->setObjectName("BtnHelp");
  connect(help, &QPushButton::clicked, this, &TFormTLSettings::BtnHelpClick);
  auto *cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("BtnCancel");
  buttons->addWidget(save);
  buttons->addWidget(help);
  buttons->addWidget(cancel);
  // The buttons must stay the second item of this layout, because FitOnScreen reads their height
  // from itemAt(1).
  layout->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, &TFormTLSettings::BtnSaveClick);
  connect(cancel, &QPushButton::clicked, this, &TFormTLSettings::BtnCancelClick);
  SetDialogButtons(this, save, cancel);

  // Brings in the draft as it stands now, including whatever FollowModel stored in it before there
  // were controls.
  ToControls();
  // The pages ask different heights (the wrapped text of the reporting page is measured by its
  // width); the dialog takes the largest, so that its size stays the same on every tab.
  QSize most;
  // The walk below makes each tab current in turn, so the tab chosen by ToControls is noted here
  // and put back afterwards.
  const int shown = PgCtrlTimeLords->currentIndex();
  for (int i = 0; i < PgCtrlTimeLords->count(); ++i) {
    PgCtrlTimeLords->setCurrentIndex(i);
    // Width and height grow separately: sizes of 400 x 300 and 350 x 380 together give 400 x 380.
    most = most.expandedTo(PgCtrlTimeLords->sizeHint());
    const int width = most.width();
    // The height of wrapped text is asked at the largest width found so far, since that is nearer
    // to the width the page will get than its own hint.
    if (PgCtrlTimeLords->hasHeightForWidth()) most = most.expandedTo(QSize(width, PgCtrlTimeLords->heightForWidth(width)));
  }
  PgCtrlTimeLords->setCurrentIndex(shown);
  PgCtrlTimeLords->setMinimumSize(most);
  // The dialog is now held at the size its layout asks for, which follows from the minimum size of
  // the tab set. The user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FitOnScreen(layout, most);
}

// Shrinks the tab set in two steps when the screen is too small. First the tab bar gets scroll
// buttons if it is what is too wide; if that is not enough, the whole tab set moves into a scroll
// area. When everything fits, nothing changes.
void TFormTLSettings::FitOnScreen(QVBoxLayout *layout, QSize most) {
  // The room of the tab set: the screen's, less the dialog's margins and its buttons.
  const QMargins margins = layout->contentsMargins();
  // For example, with 800 x 600 on the screen, margins of 9, a spacing of 6 and buttons 25 high,
  // the tab set has 782 x 551.
  const QSize room = ClientRoomOnScreen(this) -
                     QSize(margins.left() + margins.right(), margins.top() + margins.bottom() + layout->spacing() +
                                                                 layout->itemAt(1)->sizeHint().height());
  if (most.width() <= room.width() && most.height() <= room.height()) return;
  // On a screen without room for it all (a large font on a small screen), the tabs scroll along
  // their bar, and the page up and down and sideways within the room there is.
  if (PgCtrlTimeLords->tabBar()->sizeHint().width() > room.width()) {
    PgCtrlTimeLords->setUsesScrollButtons(true);
    PgCtrlTimeLords->setMinimumSize(0, 0);
    const QSize tabs = PgCtrlTimeLords->sizeHint();
    // Only the width is asked again, now that the bar no longer has to show all its tabs at once.
    // The height remains that of the tallest page.
    most = QSize(std::max(tabs.width(), PgCtrlTimeLords->minimumSizeHint().width()), most.height());
    PgCtrlTimeLords->setMinimumSize(most);
    if (most.width() <= room.width() && most.height() <= room.height()) return;
  }
  auto *scroll = new QScrollArea(this);
  scroll->setObjectName("ScrollTimeLords");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  // The tab set fills the area but is not squeezed below its minimum size; where the area is
  // smaller than that, scroll bars appear.
  scroll->setWidgetResizable(true);
  // replaceWidget hands back the old layout item, which the caller must delete; the tab set itself
  // lives on. The scroll area takes over its place in the layout, so the buttons are still the
  // second item.
  delete layout->replaceWidget(PgCtrlTimeLords, scroll);
  // From here on the scroll area is the parent and owner of the tab set.
  scroll->setWidget(PgCtrlTimeLords);
  const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  QSize shown = most.boundedTo(room);
  // A vertical bar takes width from the page, so the area is widened by it where there is room.
  // With a page of 700 x 900, room for 782 x 551 and a bar of 16, the area becomes 716 x 551 and
  // needs no horizontal bar.
  if (shown.height() < most.height()) shown.setWidth(std::min(room.width(), shown.width() + bar));
  if (shown.width() < most.width()) shown.setHeight(std::min(room.height(), shown.height() + bar));
  scroll->setFixedSize(shown);
}

// Adds a group of choices to the page and ties it to a number in the settings. The position of an
// item is what the field stands for, so reordering the items changes the meaning of settings
// already stored.
TRadioGroup *TFormTLSettings::Radio(QWidget *page, const QString &name, const QString &caption,
                                    const QStringList &items, int TimeLordSettings::*field, int columns) {
  auto *group = new TRadioGroup(name, caption, items, page, columns);
  page->layout()->addWidget(group);
  binder_.Bind(group, field);
  return group;
}

QLineEdit *TFormTLSettings::Length(QWidget *page, const QString &name, const QString &caption,
                                   std::string TimeLordSettings::*field) {
  auto *row = new QWidget(page);
  auto *form = new QFormLayout(row);
  form->setContentsMargins(0, 0, 0, 0);
  // Pasted text is held to the same characters as typed keys.
  auto *edit = new TFilteredEdit(row);
  // This limits the characters, not their arrangement: a text such as "1..2" can still be typed,
  // which is why CheckLength reads the whole field.
  edit->SetAccepted("0123456789.,");
  edit->setObjectName(name);
  edit->setMaximumWidth(120);
  form->addRow(caption, edit);
  page->layout()->addWidget(row);
  // The text is in force as typed; leaving the field with one that is no length above 0 brings
  // back the last good one, with the reason. The last good value is the one the field held when
  // loaded or last left, never a step of the typing (deleting "365.24172" passes through "3").
  binder_.Bind(edit, field);
  // The handler keeps the position in lengths_ and not a reference, because later calls of this
  // method add entries and may move the earlier ones. Entries must therefore keep their places for
  // as long as the fields exist.
  const std::size_t at = lengths_.size();
  lengths_.push_back({edit, field, settings_.*field});
  connect(edit, &QLineEdit::editingFinished, this, [this, at] { CheckLength(lengths_[at]); });
  return edit;
}

// Returns whether the field holds a usable length. The number read is not needed here; what is
// remembered is the text, exactly as the user wrote it.
bool TFormTLSettings::CheckLength(TLengthField &length) {
  double value = 0;
  std::string message;
  if (ReadSettingsLength(length.Edit->text().toStdString(), value, message)) {
    length.LastGood = length.Edit->text().toStdString();
    return true;
  }
  // The good text goes back before the message is shown. The message box takes the focus, and a
  // field losing the focus may be checked again; by then it holds the good text and no second
  // message follows.
  length.Edit->setText(QString::fromStdString(length.LastGood));
  MessageHook::ShowError(this, QString::fromStdString(message));
  return false;
}

// The order of the pages is part of the stored settings: PgIndex is a tab's position, from 0 for
// Circumambulations to 8 for Reporting. A page put in between would make a stored index open a
// different tab.
void TFormTLSettings::BuildPages() {
  auto pageOf = [](QVBoxLayout *layout) { return layout->parentWidget(); };

  // Circumambulations
  QVBoxLayout *circa = Page(PgCtrlTimeLords, "&Circumambulations", "   Circumambulations / Ascensional Times:");
  QWidget *p = pageOf(circa);
  TRadioGroup *asc = Radio(p, "RGAscensionType", "Ascensional Type:",
                           {"Dorotheus - order of limits (bounds) define major period",
                            "Ptolemy - order of rays of planets define major period"},
                           &TimeLordSettings::AscensionType);
  connect(asc, &TRadioGroup::Click, this, &TFormTLSettings::RGDailyProfTypeClick);
  auto *ecl = new QCheckBox("Use Latitude of Predominator and other physical bodies", p);
  ecl->setObjectName("CBEclipticLatitude");
  circa->addWidget(ecl);
  binder_.Bind(ecl, &TimeLordSettings::UseEclLat);
  auto *boundRow = new QWidget(p);
  auto *boundForm = new QFormLayout(boundRow);
  boundForm->setContentsMargins(0, 0, 0, 0);
  auto *bound = new QComboBox(boundRow);
  bound->setObjectName("CBBoundType");
  // The combo box lists the systems in the order of BoundSystems, and the choice is bound to
  // BoundType, so that table's order matters here too.
  for (const TBoundSystem &b : BoundSystems) bound->addItem(b.TimeLordsItem);
  boundForm->addRow("Limits to be used:", bound);
  circa->addWidget(boundRow);
  binder_.Bind(bound, &TimeLordSettings::BoundType);
  circa->addStretch();

  // Decennials
  QVBoxLayout *dec = Page(PgCtrlTimeLords, "&Decennials", "   Decennial Settings:");
  p = pageOf(dec);
  Radio(p, "RGDecStart", "Decennials start with:",
        {"Sun or Moon only if it is chrematisticos (Valens)", "Sun or Moon according to sect regardless of placement"},
        &TimeLordSettings::DecStart);
  Radio(p, "RGDateType", "Calendar to Use:", CalendarItems(PlanetaryCalendarItems), &TimeLordSettings::DateType);
  Radio(p, "RGLevel34Dec", "In 3rd and 4th level decennials, use:", {"Valens Method", "Hephastio Method"},
        &TimeLordSettings::Level34Dec);
  dec->addStretch();

  // Quarters of the Moon
  QVBoxLayout *qtr = Page(PgCtrlTimeLords, "&Quarters", "   Quarters of the Moon Settings:");
  p = pageOf(qtr);
  Length(p, "EdtQtrYrLength", "Length of Year:", &TimeLordSettings::QtrYrLength);
  Length(p, "EdtQtrMajPeriodLength", "Length of Major Period (in Years):", &TimeLordSettings::QtrMajPeriod);
  Radio(p, "RGQuarterDisplay", "Display Defining Cycles for the Quarters Method:",
        {"Yes (For historical research in mundane)", "No (Stick to pure Valens - natal charts)"},
        &TimeLordSettings::QtrDisplayCycle);
  qtr->addStretch();

  // 129-year system
  QVBoxLayout *y129 = Page(PgCtrlTimeLords, "129 &Years", "   129 Year System Settings:");
  p = pageOf(y129);
  Radio(p, "RG129Start", "129 Year System starts with:",
        {"Sun or Moon only if it is chrematisticos", "According to sect regardless of placement"},
        &TimeLordSettings::Start129);
  // The same list of calendars as for the decennials, but kept in a field of its own, so the two
  // systems can use different calendars.
  Radio(p, "RG129DateType", "Calendar to Use:", CalendarItems(PlanetaryCalendarItems), &TimeLordSettings::DateType129);
  y129->addStretch();

  // Balbillus
  QVBoxLayout *bal = Page(PgCtrlTimeLords, "&Balbillus", "   Balbillus Procedure:");
  p = pageOf(bal);
  TRadioGroup *balCal = Radio(p, "RGBalbillusCalendar", "Calendar to Use", CalendarItems(BalbillusCalendarItems),
                              &TimeLordSettings::BalbillusYear);
  connect(balCal, &TRadioGroup::Click, this, &TFormTLSettings::RGDailyProfTypeClick);
  bal->addStretch();

  // Profections
  QVBoxLayout *prof = Page(PgCtrlTimeLords, "&Profections", "   Profection Settings:");
  p = pageOf(prof);
  // This group and the scaling group below are kept as members because RGDailyProfTypeClick reads
  // the one to enable or disable the other.
  RGDailyProfType = Radio(p, "RGDailyProfType", "Daily Profection Type:",
                          {"Valens (1 day per sign)", "Mimic lunar motion"}, &TimeLordSettings::DayProfType);
  connect(RGDailyProfType, &TRadioGroup::Click, this, &TFormTLSettings::RGDailyProfTypeClick);
  Length(p, "EdtProfYrLength", "Length of Profected Year:", &TimeLordSettings::ProfYrLength);
  Radio(p, "RGProfSignNames", "Sign Names:", {"Short", "Long"}, &TimeLordSettings::ProfSignNames, 2);
  RGDailyProfScale = Radio(p, "RGDailyProfScale", "Daily Profection Scaling:",
                           {"Scaled to length of month (30/month)", "Scaled to length of day (365/yr)"},
                           &TimeLordSettings::DyProfScale);
  // This is only the starting state; showEvent calls RGDailyProfTypeClick, which sets it from the
  // chosen profection type.
  RGDailyProfScale->setEnabled(false);
  prof->addStretch();

  // Zodiacal aphesis
  QVBoxLayout *aph = Page(PgCtrlTimeLords, "&Zodiacal Aphesis", "   Zodiacal Aphesis Settings:");
  p = pageOf(aph);
  Radio(p, "RGAphesisType", "Select Calendar Type:", CalendarItems(AphesisCalendarItems),
        &TimeLordSettings::AphesisType);
  Radio(p, "RGLooseBondType", "Loose Bond In Major:", {"Never", "Always"}, &TimeLordSettings::LooseBondType);
  Radio(p, "RGLotsConj", "When Fortune and Spirit are in the same sign...",
        {"Aphesis starts in second sign from fortune (Valens)", "Aphesis starts in same sign as fortune"},
        &TimeLordSettings::FortSpirConj);
  Radio(p, "RGSignNames", "Sign Names:", {"Short", "Long"}, &TimeLordSettings::SignNames, 2);
  aph->addStretch();

  // Lunar monomoiria
  QVBoxLayout *lm = Page(PgCtrlTimeLords, "&Lunar Monomoiria", "   Lunar Monomoiria:");
  p = pageOf(lm);
  Length(p, "EditLMYear", "Length of Year:", &TimeLordSettings::LunarMonoYear);
  lm->addStretch();

  // Reporting: switches stored and read back only.
  QVBoxLayout *rep = Page(PgCtrlTimeLords, "&Reporting", QString());
  p = pageOf(rep);
  auto *intro = new QLabel(
      "Use this area to specify which time lords systems to display when clicking on Graphic Ephemeris, or "
      "entering the date in the main chart viewer to display current time lords.",
      p);
  intro->setWordWrap(true);
  rep->addWidget(intro);
  // The switches scroll inside an area of their own. Otherwise their full height would count as
  // the height of this page, and the dialog takes the height of its tallest page.
  auto *scroll = new QScrollArea(p);
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(220);
  auto *box = new QWidget(scroll);
  auto *boxLayout = new QVBoxLayout(box);
  scroll->setWidget(box);
  rep->addWidget(scroll);

  // One row for each switch. More rows than ReportCount do not compile, but with fewer the
  // remaining rows would hold null names and captions, so the table has to be filled completely.
  struct Entry {
    const char *Control;
    const char *Caption;
    const char *Group;  // a group label before the box, or null
  };
  // Index order of TimeLordSettings::ReportSwitches().
  static const Entry entries[TimeLordSettings::ReportCount] = {
      {"CBShowCurrentTL", "Show current time lords when clicking in the graph", nullptr},
      {"CBShowDecennials", "Decennials", ""}, {"CBShowLunarQtrs", "Quarters of the Moon", nullptr},
      {"CBShow129YrSys", "129 Year System", nullptr}, {"CBShowLunarMono", "Lunar Monomoiria", nullptr},
      {"CBBalSun", "Sun", "Balbillus Method:"}, {"CBBalMoon", "Moon", nullptr}, {"CBBalMercury", "Mercury", nullptr},
      {"CBBalVenus", "Venus", nullptr}, {"CBBalMars", "Mars", nullptr}, {"CBBalJupiter", "Jupiter", nullptr},
      {"CBBalSaturn", "Saturn", nullptr},
      {"CBCircaSun", "Sun", "Circumambulations:"}, {"CBCircaMoon", "Moon", nullptr},
      {"CBCircaMercury", "Mercury", nullptr}, {"CBCircaVenus", "Venus", nullptr}, {"CBCircaMars", "Mars", nullptr},
      {"CBCircaJupiter", "Jupiter", nullptr}, {"CBCircaSaturn", "Saturn", nullptr},
      {"CBCircaAsc", "Ascendant", nullptr}, {"CBCircaMc", "Midheaven", nullptr},
      {"CBCircaFortune", "Fortune", nullptr}, {"CBCircaSpirit", "Spirit", nullptr},
      {"CBCircaPreLuna", "Prenatal Lunation", nullptr},
      {"CBProfSun", "Sun", "Profections:"}, {"CBProfMoon", "Moon", nullptr}, {"CBProfMercury", "Mercury", nullptr},
      {"CBProfVenus", "Venus", nullptr}, {"CBProfMars", "Mars", nullptr}, {"CBProfJupiter", "Jupiter", nullptr},
      {"CBProfSaturn", "Saturn", nullptr}, {"CBProfUranus", "Uranus", nullptr},
      {"CBProfNeptune", "Neptune", nullptr}, {"CBProfPluto", "Pluto", nullptr}, {"CBProfNN", "North Node", nullptr},
      {"CBProfAsc", "Ascendant", nullptr}, {"CBProfMc", "Midheaven", nullptr}, {"CBProfDesc", "Descendant", nullptr},
      {"CBProfIc", "Imum Coeli", nullptr}, {"CBProfTenth", "Tenth from Ascendant", nullptr},
      {"CBProfFourth", "Fourth from Ascendant", nullptr}, {"CBProfFortune", "Fortune", nullptr},
      {"CBProfSpirit", "Spirit", nullptr}, {"CBProfExalt", "Exaltation", nullptr}, {"CBProfBasis", "Basis", nullptr},
      {"CBProfEros", "Eros", nullptr}, {"CBProfNec", "Necessity", nullptr},
      {"CBAphFortune", "Fortune", "Zodiacal Aphesis"}, {"CBAphSpirit", "Spirit", nullptr},
  };
  for (int i = 0; i < TimeLordSettings::ReportCount; ++i) {
    const Entry &e = entries[i];
    // A group label is added only for a row that has a text for it, such as "Balbillus Method:"
    // above its Sun box. The rows after it belong to that group until the next label.
    if (e.Group && *e.Group) {
      auto *label = new QLabel(e.Group, box);
      QFont font = label->font();
      font.setBold(true);
      label->setFont(font);
      boxLayout->addWidget(label);
    }
    auto *check = new QCheckBox(e.Caption, box);
    check->setObjectName(e.Control);
    boxLayout->addWidget(check);
    // The row number is the index of the switch: CBBalSun is row 5 and is bound to element 5 of
    // Report. Moving a row without moving its switch would tie the caption to another setting.
    binder_.Bind(check, &TimeLordSettings::Report, i);
  }
}

// Needs the contents to be built. Besides filling the controls, it starts the length fields
// afresh, so a later refusal goes back to the value loaded here.
void TFormTLSettings::ToControls() {
  binder_.Put();
  for (TLengthField &length : lengths_) length.LastGood = settings_.*length.Field;
  // Qt ignores an index that no tab has, so a stored value out of range leaves the current tab as
  // it is.
  PgCtrlTimeLords->setCurrentIndex(settings_.PgIndex);
}

// Reads the bound controls into the draft. The current tab is not bound, so BtnSaveClick sets
// PgIndex itself.
void TFormTLSettings::FromControls() { binder_.Take(); }

void TFormTLSettings::Commit() {
  // The flag is up only while the model takes the draft, so that the Edited notice caused by this
  // form is told apart from one caused elsewhere.
  committing_ = true;
  model_->Commit(settings_);
  committing_ = false;
}

void TFormTLSettings::FollowModel() {
  // The whole draft is replaced, not just the fields that changed.
  settings_ = model_->Value();
  // Controls not made yet take the draft when they are.
  if (Built()) ToControls();
}

// Restores the stored settings into the model. The controls are not set here; that is left to the
// model's Restored notice, which leads to FollowModel.
void TFormTLSettings::LoadSettings() {
  std::vector<std::string> refused;
  if (session_) {
    refused = session_->RestoreTimeLords();
  } else {
    const TSettingsStore store;
    model_->Restore([&](TimeLordSettings &t) { t.Load(store, &refused); });
  }
  // All refused values are reported together in one message, after the restore is done.
  QStringList messages;
  for (const std::string &m : refused) messages << QString::fromStdString(m);
  if (!messages.isEmpty())
    MessageHook::ShowError(this, "Time Lord System Settings: " + messages.join("\n"));
}

void TFormTLSettings::BtnSaveClick() {
  // The length fields and the tab set used below exist only once the contents are built.
  EnsureBuilt();
  // A field still being typed in (Save by its key) is checked as leaving it would.
  bool accepted = true;
  // CheckLength stands before the && so that it runs for every field even after one has failed.
  // With two bad fields, both are put back and reported, and nothing is saved.
  for (TLengthField &length : lengths_) accepted = CheckLength(length) && accepted;
  if (!accepted) return;
  FromControls();
  settings_.PgIndex = PgCtrlTimeLords->currentIndex();
  // The commit has to come before saving, because both ways of saving write what the model holds
  // and are not handed the draft.
  Commit();
  try {
    if (session_) {
      session_->SaveTimeLords();
    } else {
      model_->Save([](const TimeLordSettings &t) {
        TSettingsStore store;
        t.Save(store);
      });
    }
  } catch (const std::exception &e) {
    // After a failed save the dialog stays open, so the user can try again. The settings have
    // already been committed to the model by then.
    ShowError(this, e);
    return;
  }
  close();
}

// Unlike BtnSaveClick, this neither checks the length fields nor writes the store.
void TFormTLSettings::BtnCancelClick() { close(); }

void TFormTLSettings::BtnHelpClick() { ShowHelp(3068); }

void TFormTLSettings::RGDailyProfTypeClick() {
  EnsureBuilt();
  // The scaling applies to item 0, "Valens (1 day per sign)"; with "Mimic lunar motion", item 1,
  // the group is greyed. Disabling it does not change the choice made in it.
  RGDailyProfScale->setEnabled(RGDailyProfType->ItemIndex() == 0);
}

void TFormTLSettings::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored. The dialog must then stay where the user put it and keep its focus.
  if (event->spontaneous()) return;
  // The program block makes it over the main window.
  if (parentWidget()) CenterOn(this, parentWidget());
  // BuildPages leaves the scaling group disabled, so its state is worked out here from the loaded
  // profection type, before the user has clicked anything.
  RGDailyProfTypeClick();
  FocusFirstField(this);
}
