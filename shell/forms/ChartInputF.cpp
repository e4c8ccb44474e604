/*
 * Takes the data of one birth chart in a dialog, checks it and adds it to the session's chart
 * list. The edits hold the texts and model_ the values read from them; the zone's number lives in
 * the model, its edit showing only a description. Leaving a field runs its decoder from
 * eventFilter and then CheckAngles, which redraws the preview. OK decodes everything again before
 * AddChart hands the texts over, while batches of file records can bypass the edits until
 * EndRecords. Two pieces of state steer this: checking_ silences checks raised by a check, and the
 * window caption tells showEvent whether to fill in defaults.
 */
#include "shell/forms/ChartInputF.h"

#include <QMetaMethod>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/GlyphCodes.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "platform/Rounding.h"
#include "core/TimeText.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/forms/Images.h"
#include "shell/ChartFiles.h"
#include "core/forms/EntryChecks.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/PXUrlBitBtn.h"
#include "core/SwissEph.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/Help.h"

// A snapshot of the dialog, so that LoadRecord can borrow the edits while the user is typing and
// put everything back afterwards. Zone comes from the model, since ZoneText cannot be turned back
// into a number here.
struct TFormChartInput::TFields {
  QString Name, Date, Time, Place, Latitude, Longitude, ZoneText;
  double Zone = 0;
  bool Saved = false;
};

// A record's texts as the chart list took them; only the last of a batch reaches the edits.
struct TFormChartInput::TRecordTexts {
  std::string Name, Date, Time, Place, Latitude, Longitude, ZoneText;
  double Zone = 0;
  bool Saved = false;
};

namespace {
constexpr int AscendantGlyph = 175;
constexpr int MidheavenGlyph = 176;


QPushButton *Button(QWidget *parent, const char *name, const QString &caption) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

// The order of the three building steps matters: the control pointers have no value until
// BuildControls has run, and the other two steps use them.
TFormChartInput::TFormChartInput(QWidget *parent, ChartSession *session) : QDialog(parent), session_(session) {
  setObjectName("FormChartInput");
  setWindowTitle(NewCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  Mc.SetEuroCapricorn(false);
  Asc.SetEuroCapricorn(false);

  BuildControls();
  LayOutControls();
  ConnectControls();
  // Without a stored section there is nothing to restore; actSaveDefaultLocation enables the
  // button after its first successful save.
  BtnRestoreDefault->setEnabled(TSettingsStore().SectionExists(Section));
}


void TFormChartInput::BuildControls() {
  EditName = new TFilteredEdit(this);
  EditName->setObjectName("EditName");
  EditName->setMaxLength(NameLength);
  EditName->setToolTip("Name of the birth chart");
  EditName->SetAccepted(KeySets::ChartName());

  GBBirthData = new QGroupBox("Birth Data:", this);
  GBBirthData->setObjectName("GBBirthData");
  EditDate = new TFilteredEdit(GBBirthData);
  EditDate->setObjectName("EditDate");
  EditDate->SetAccepted(KeySets::Date());
  EditTime = new TFilteredEdit(GBBirthData);
  EditTime->setObjectName("EditTime");
  EditTime->setToolTip("Enter local time");
  BtnNow = Button(GBBirthData, "BtnNow", "No&w");
  BtnNow->setToolTip("Update date and time");
  // Without a focus policy a click leaves the focus in the edit, so a half-typed date is replaced
  // by the current one without first being checked and complained about.
  BtnNow->setFocusPolicy(Qt::NoFocus);
  EditPlace = new TFilteredEdit(GBBirthData);
  EditPlace->setObjectName("EditPlace");
  CBAutoLookup = new QCheckBox("&ACS Atlas Auto Lookup", GBBirthData);
  CBAutoLookup->setObjectName("CBAutoLookup");
  CBAutoLookup->setFocusPolicy(Qt::NoFocus);
  const TLocationFields place = MakeLocationFields(GBBirthData);
  EditLatitude = place.EditLatitude;
  EditLongitude = place.EditLongitude;
  SBAcsAtlas = place.SBAcsAtlas;
  UrlBtnLocation = place.UrlBtnLocation;
  EditZone = place.EditZone;
  SBStreets = ImageButton(GBBirthData, "SBStreets", "Dec", "Input MS Streets location sensor coordinates.",
                        ImageIndex::Coordinates);
  SBStreets->setAccessibleName("Enter decimal coordinates");
  BtnZone = Button(GBBirthData, "BtnZone", "&Zone");
  BtnZone->setAccessibleName("Choose the time zone");
  STAscMc = new QLabel(GBBirthData);
  STAscMc->setObjectName("STAscMc");
  QFont glyphs("quillglyphs");
  glyphs.setPointSize(14);
  STAscMc->setFont(glyphs);
  STAscMc->setMinimumHeight(28);

  GBDefaults = new QGroupBox("Default Settings:", this);
  QGroupBox *defaults = GBDefaults;
  BtnSaveDefault = Button(defaults, "BtnSaveDefault", "&Save");
  BtnSaveDefault->setAccessibleName("Save as default settings");
  BtnRestoreDefault = Button(defaults, "BtnRestoreDefault", "&Restore");
  BtnRestoreDefault->setAccessibleName("Restore default settings");
  BtnHelp = Button(this, "BtnHelp", "&Help");
  BtnHelp->setToolTip("Access help on inputting birth chart data");
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelp(3024); });
  SetHelpContext(this, 3024);
  BtnLoadCht = Button(this, "BtnLoadCht", "&OK");
  // Enter in an edit clicks the default button without moving the focus, so no FocusOut check has
  // run for that edit. AddChart therefore decodes the fields itself.
  BtnLoadCht->setDefault(true);
  BtnCancel = Button(this, "BtnCancel", "&Cancel");
  BtnCancel->setToolTip("Close this form without adding a chart");
  CBSaved = new QCheckBox(this);
  CBSaved->setObjectName("CBSaved");
  // Never shown: it carries a loaded record's saved flag through the same path as the visible
  // fields, from LoadRecord to AddChart.
  CBSaved->setVisible(false);
}

void TFormChartInput::LayOutControls() {
  // The buddy is what makes the letter after & in a label's text move the focus to that edit.
  auto label = [](const QString &text, QWidget *buddy, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
  };
  auto *grid = new QGridLayout(GBBirthData);
  grid->addWidget(label("&Date:", EditDate, GBBirthData), 0, 0);
  grid->addWidget(EditDate, 0, 1);
  grid->addWidget(label("&Time:", EditTime, GBBirthData), 1, 0);
  grid->addWidget(EditTime, 1, 1);
  grid->addWidget(BtnNow, 1, 2);
  grid->addWidget(label("&Place:", EditPlace, GBBirthData), 2, 0);
  grid->addWidget(EditPlace, 2, 1, 1, 3);
  grid->addWidget(CBAutoLookup, 3, 1, 1, 3);
  grid->addWidget(label("Latitude:", EditLatitude, GBBirthData), 4, 0);
  grid->addWidget(EditLatitude, 4, 1);
  grid->addWidget(SBAcsAtlas, 4, 2);
  grid->addWidget(SBStreets, 4, 3);
  grid->addWidget(label("Longitude:", EditLongitude, GBBirthData), 5, 0);
  grid->addWidget(EditLongitude, 5, 1);
  grid->addWidget(UrlBtnLocation, 5, 2);
  grid->addWidget(label("Time Zone:", EditZone, GBBirthData), 6, 0);
  grid->addWidget(EditZone, 6, 1);
  grid->addWidget(BtnZone, 6, 2, 1, 2);
  grid->addWidget(STAscMc, 7, 0, 1, 4);

  auto *defaultsRow = new QHBoxLayout(GBDefaults);
  defaultsRow->addWidget(BtnSaveDefault);
  defaultsRow->addWidget(BtnRestoreDefault);

  auto *nameRow = new QHBoxLayout;
  nameRow->addWidget(label("Chart &Name:", EditName, this));
  nameRow->addWidget(EditName);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(BtnHelp);
  buttons->addStretch();
  buttons->addWidget(BtnLoadCht);
  buttons->addWidget(BtnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(GBBirthData);
  layout->addWidget(GBDefaults);
  layout->addLayout(buttons);
  layout->addWidget(CBSaved);
  // Row by row as the group shows them, not in the order they were made.
  SetTabChain({EditLatitude, SBAcsAtlas, SBStreets, EditLongitude, UrlBtnLocation, BtnZone});
}

// The filter is installed on just the edits whose leaving has an effect; eventFilter tells them
// apart by pointer, so a further edit needs both a place in this list and a branch there.
void TFormChartInput::ConnectControls() {
  for (QWidget *w : {static_cast<QWidget *>(EditDate), static_cast<QWidget *>(EditTime),
                     static_cast<QWidget *>(EditLatitude), static_cast<QWidget *>(EditLongitude),
                     static_cast<QWidget *>(EditPlace)})
    w->installEventFilter(this);
  connect(SBAcsAtlas, &QToolButton::clicked, this, [this] { SBAcsAtlasClick(); });
  // Uses clicked, not toggled: ticking the box from code, as actRestoreDefaultLocation does, must
  // not start a lookup by itself.
  connect(CBAutoLookup, &QCheckBox::clicked, this, [this] { AutoLookup(); });

  connect(BtnNow, &QPushButton::clicked, this, [this] { BtnNowClick(); });
  connect(BtnZone, &QPushButton::clicked, this, [this] { BtnZoneClick(); });
  connect(SBStreets, &QToolButton::clicked, this, [this] { SBStreetsClick(); });
  // The dialog's named actions; its buttons run them.
  auto action = [this](const char *name, QPushButton *button, std::function<void()> run) {
    // The click travels from button to action to the run function, so triggering the action by its
    // object name has the same effect as pressing the button.
    auto *a = new QAction(button->text(), this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [run] { run(); });
    connect(button, &QPushButton::clicked, a, &QAction::trigger);
  };
  action("actSaveDefaultLocation", BtnSaveDefault, [this] { actSaveDefaultLocation(); });
  action("actRestoreDefaultLocation", BtnRestoreDefault, [this] {
    // actRestoreDefaultLocation reports a bad stored zone by throwing, and an exception must not
    // escape from a slot into Qt's event loop. The other two actions catch their own.
    try {
      actRestoreDefaultLocation();
    } catch (const std::exception &e) {
      ShowError(QString::fromStdString(e.what()));
    }
  });
  action("actLoadChart", BtnLoadCht, [this] { actLoadChart(); });
  // Hiding is enough to cancel: hideEvent resets the caption and the saved flag, and the dialog
  // object lives on for the next chart.
  connect(BtnCancel, &QPushButton::clicked, this, &QWidget::hide);
}

// Defaulted here and not in the header because the unique_ptr to TRecordTexts needs the complete
// type to delete it.
TFormChartInput::~TFormChartInput() = default;

int TFormChartInput::DateStyleIndex() const { return session_->Options().ValidDateStyle(); }

// Must run before a date text is given to the model, since the same text means another day in
// another order: 3/4 is March 4 or 3 April. If the option has no matching style, the model keeps
// the one it has.
void TFormChartInput::ApplyDateStyle() {
  TDateStyle style = model_.DateStyle();
  if (ProgramOptions::DateStyleOfItem(DateStyleIndex(), style)) model_.SetDateStyle(style);
}

void TFormChartInput::ShowError(const QString &text) { MessageHook::ShowError(this, text); }

// --- showing, hiding, activation ---

void TFormChartInput::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The caption is the switch between the two modes. A new chart starts from the current moment
  // and the stored location; under EditCaption the fields were filled by EditChart and must be
  // left alone.
  if (windowTitle() == NewCaption) {
    BtnNowClick();
    try {
      actRestoreDefaultLocation();
    } catch (const std::exception &e) {
      ShowError(QString::fromStdString(e.what()));
    }
  }
  EditName->setFocus();
  // An angle preview left from the previous chart would be misleading, so it is blanked until
  // CheckAngles next succeeds, normally when the window is activated.
  STAscMc->setText(QString());
  STAscMc->setAccessibleName(QString());
  AutoLookup();
}

void TFormChartInput::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  // Makes a new chart the default mode for the next showing. EditChart has to set its own caption
  // after hiding, or this line would undo it.
  setWindowTitle(NewCaption);
  CBSaved->setChecked(false);
}

bool TFormChartInput::event(QEvent *event) {
  const bool result = QDialog::event(event);
  // Closing a check's message box activates this window again while the decoder is still running;
  // checking_ keeps the preview from reading fields that are about to be replaced.
  if (event->type() == QEvent::WindowActivate && !checking_) CheckAngles();
  return result;
}

bool TFormChartInput::eventFilter(QObject *watched, QEvent *event) {
  // A decoder's message box and its setFocus call move the focus too. Without the checking_ test
  // those moves would start a second check inside the first.
  if (event->type() == QEvent::FocusOut && !checking_) {
    // Only a move of the focus inside the dialog counts as leaving the field: not a message
    // box, a menu or another program taking it.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == EditDate) {
        actDecodeDate();
        CheckAngles();
      } else if (watched == EditTime) {
        actDecodeTime();
        CheckAngles();
      }
      else if (watched == EditLatitude) {
        // Coordinates refresh the preview only when accepted. The date and time branches need no
        // such test, because their decoders put a readable text in place of a refused one.
        if (actDecodeLatitude()) CheckAngles();
      } else if (watched == EditLongitude) {
        if (actDecodeLongitude()) CheckAngles();
      } else if (watched == EditPlace) {
        AutoLookup();
      }
    }
  }
  // The filter only watches: the event goes on to the edit, which needs it for its own focus
  // handling.
  return QDialog::eventFilter(watched, event);
}

// --- field checks ---

void TFormChartInput::actDecodeDate() {
  checking_ = true;
  ApplyDateStyle();
  // Cleared before the write, so that what the flag says afterwards concerns this text and not an
  // earlier one.
  model_.SetDateException(false);
  model_.SetLocalDate(EditDate->text().toStdString());
  if (model_.DateException()) {
    // Three kinds of refusal get three messages: a year that does not exist, a date that reads but
    // cannot occur, and, when ImpossibleDate is empty, a text that is no date at all.
    if (model_.ImpossibleDate() == TPXDateTime::NoSuchYear)
      ShowError(TPXDateTime::NoSuchYear);
    else if (!model_.ImpossibleDate().empty())
      ShowError(QString::fromStdString(
          TPXDateTime::ImpossibleDateMessage("Date", EditDate->text().toStdString(), model_.ImpossibleDate())));
    else
      ShowError(EntryChecks::DateMessage);
    // The refused text gives way to today's date, which is read at once, so edit and model agree
    // again and the fields below are taken from a valid day.
    EditDate->setText(EntryChecks::TodayText(DateStyleIndex()));
    model_.SetLocalDate(EditDate->text().toStdString());
    EditDate->setFocus();
    model_.SetDateException(false);
  }
  year_ = model_.LocalYear();
  month_ = model_.LocalMonth();
  day_ = model_.LocalDay();
  checking_ = false;
}

void TFormChartInput::actDecodeTime() {
  checking_ = true;
  model_.SetTimeException(false);
  model_.SetTimeLMT(EditTime->text().toStdString());
  if (model_.TimeException()) {
    ShowError(EntryChecks::TimeMessage);
    EditTime->setText(EntryChecks::NowTimeText());
    model_.SetTimeLMT(EditTime->text().toStdString());
    EditTime->setFocus();
    model_.SetTimeException(false);
  }
  // Read from the edit after any replacement, so a refused time yields the current hour and
  // minute, matching what the user now sees.
  HourAndMinuteOf(EditTime->text().toStdString(), hour_, minute_);
  checking_ = false;
}

bool TFormChartInput::actDecodeLatitude() {
  checking_ = true;
  const bool ok = EntryChecks::CheckLatitude(this, EditLatitude, model_);
  checking_ = false;
  return ok;
}

bool TFormChartInput::actDecodeLongitude() {
  checking_ = true;
  const bool ok = EntryChecks::CheckLongitude(this, EditLongitude, model_);
  checking_ = false;
  return ok;
}

// --- preview ---

void TFormChartInput::CheckAngles() {
  // The moment is taken again from the fields: a zone written since the last date or time
  // write only counts from the next one, and the preview must show the chart's moment.
  ApplyDateStyle();
  // The flags are cleared after these writes without being looked at: a preview stays silent about
  // a bad text and leaves the messages to the decoders.
  model_.SetLocalDate(EditDate->text().toStdString());
  model_.SetDateException(false);
  model_.SetTimeLMT(EditTime->text().toStdString());
  model_.SetTimeException(false);
  model_.SetLLException(false);
  model_.SetLatitude(EditLatitude->text().toStdString());
  model_.SetLongitude(EditLongitude->text().toStdString());
  model_.SetLLException(false);
  double asc = 0, mc = 0;
  try {
    model_.SetAllEntered(true);
    // By the sidereal time the chart's own houses use.
    TFormSwissEph &driver = session_->Driver();
    driver.AnglesForMoment(session_->Options().ValidHouseSys(), model_.JulianDate(), model_.DecimalLatitude(),
                           model_.DirectionalLong());
    asc = driver.AnglesAscPos();
    mc = driver.AnglesMCPos();
  } catch (const std::exception &) {
    // Asc, Mc and the label are written only after both angles are known, so a failure leaves the
    // last preview standing whole.
    return;  // a preview only: the chart itself is checked when it is cast
  }
  Asc.SetLongitude(asc);
  Mc.SetLongitude(mc);
  const std::string text = GlyphText(AscendantGlyph) + "  " + IntToStr(Asc.Degree()) + " " + Asc.Glyph() + "   " +
                           GlyphText(MidheavenGlyph) + "  " + IntToStr(Mc.Degree()) + " " + Mc.Glyph();
  STAscMc->setText(QString::fromStdString(text));
  // The preview is glyphs: a screen reader is given it in words.
  const auto spoken = [](int glyph, const TPXLongConverter &at) {
    return std::string(GlyphCharacterOf(glyph)->name) + " " + IntToStr(at.Degree()) + "\u00B0 " + GlyphCharacterOf(at.GlyphCode())->name;
  };
  STAscMc->setAccessibleName(QString::fromStdString(spoken(AscendantGlyph, Asc) + ", " + spoken(MidheavenGlyph, Mc)));
}

// --- atlas ---

void TFormChartInput::SBAcsAtlasClick() {
  // Decoding first makes the signal carry the date and time now in the edits, not those of the
  // last field left; a refused text is reported and replaced before the atlas opens.
  actDecodeDate();
  actDecodeTime();
  emit OpenAtlas(year_, month_, day_, hour_, minute_);
}

void TFormChartInput::AutoLookup() {
  // With nothing connected to LookUpPlace the decoders are skipped too, so the user gets no error
  // messages for a lookup that could not happen.
  if (!CBAutoLookup->isChecked() || !isSignalConnected(QMetaMethod::fromSignal(&TFormChartInput::LookUpPlace))) return;
  actDecodeDate();
  actDecodeTime();
  // The lookup's own failures are shown over this window by its slot.
  emit LookUpPlace(year_, month_, day_, hour_, minute_, EditPlace->text());
}

void TFormChartInput::actGetACSAtlasData(double zoneHours, const QString &placeText, const QString &zoneInfo,
                                         const QString &latitude, const QString &longitude) {
  // The zone goes in before CheckAngles, whose fresh date and time writes make it count. Setting
  // the edits from code raises no FocusOut, so the place written below does not start another
  // lookup.
  model_.SetTimeZone(zoneHours);
  // The atlas names places in every script and with every mark ("Łódź"); the chart files keep
  // only what their code page holds, so a place is taken in a form they can keep.
  EditPlace->setText(QString::fromStdString(ChartFiles::KeepableForm(placeText.toStdString())));
  EditZone->setText(zoneInfo);
  EditLatitude->setText(latitude);
  EditLongitude->setText(longitude);
  CheckAngles();
}

// --- buttons ---

void TFormChartInput::BtnNowClick() {
  EditDate->setText(EntryChecks::TodayText(DateStyleIndex()));
  EditTime->setText(EntryChecks::NowTimeText());
  EditName->setText("Current Transits");
}

void TFormChartInput::BtnZoneClick() {
  // The longitude shown is the one local mean time is taken from.
  model_.SetLLException(false);
  model_.SetLongitude(EditLongitude->text().toStdString());
  model_.SetLLException(false);
  // The unit is arc seconds with west positive, so a longitude of 75 degrees west is sent as 75 x
  // 3600 = 270000.
  emit ZonePickerWanted(model_.SecondsLongitude());
}

void TFormChartInput::ApplyPickedZone(double hours, const QString &zoneText) {
  model_.SetTimeZone(hours);
  EditZone->setText(zoneText);
  CheckAngles();
}

void TFormChartInput::ZonePickerClosed() {
  // Forgotten as soon as the picker closes, without waiting for its deletion, when the QPointer
  // would have cleared itself.
  picker_ = nullptr;
  CheckAngles();
}

void TFormChartInput::SBStreetsClick() {
  emit DecimalCoordinatesWanted();
}

void TFormChartInput::NewChart() {
  // Set before show(), because showEvent decides by it. If the dialog is already visible, show()
  // raises no show event and the fields stay as they are.
  setWindowTitle(NewCaption);
  show();
  raise();
  activateWindow();
}

void TFormChartInput::EditListedChart(int index) {
  TBirthChartCollection *set = session_->Charts().BirthChartSet();
  // With three charts in the list, 0 to 2 open the dialog; -1 or 3 does nothing.
  if (index < 0 || index >= set->Count()) return;
  EditChart(*set->Items(index));
}

QLineEdit *TFormChartInput::LatitudeEdit() const { return EditLatitude; }
QLineEdit *TFormChartInput::LongitudeEdit() const { return EditLongitude; }

void TFormChartInput::EditChart(const TBirthChartItem &item) {
  // Hiding comes first for two reasons: hideEvent resets the caption, which is set just after, and
  // show() below raises a show event only for a hidden dialog. With the wrong caption showEvent
  // would overwrite the chart's texts with the current moment and the default place.
  hide();
  setWindowTitle(EditCaption);
  auto set = [](QLineEdit *edit, const std::string &text) { edit->setText(QString::fromStdString(text)); };
  set(EditName, item.ChartName());
  set(EditDate, item.Date());
  set(EditTime, item.Time());
  set(EditPlace, item.PlaceName());
  set(EditZone, item.ZoneInfo());
  set(EditLatitude, item.Latitude());
  set(EditLongitude, item.Longitude());
  // The zone's number is taken from the chart itself; the text put into EditZone is never parsed
  // for it.
  model_.SetTimeZone(item.TimeZone());
  show();
  raise();
  activateWindow();
}

// Touches only the edits. The model takes these texts at the next CheckAngles or decoder call.
void TFormChartInput::SetCoordinateTexts(const QString &latitude, const QString &longitude) {
  EditLatitude->setText(latitude);
  EditLongitude->setText(longitude);
}

// --- default settings ---

void TFormChartInput::actSaveDefaultLocation() {
  try {
    TSettingsStore store;
    TSettingsBatch batch(store);
    // Saved from the model because the edit holds only the zone's description; both are stored so
    // that restoring can bring back number and text together.
    store.WriteString(Section, "FTimeZone", FloatToStr(model_.TimeZone()));
    store.WriteString(Section, "FZoneInfo", EditZone->text().toStdString());
    store.WriteString(Section, "FLatitude", EditLatitude->text().toStdString());
    store.WriteString(Section, "FLongitude", EditLongitude->text().toStdString());
    store.WriteString(Section, "FPlaceName", EditPlace->text().toStdString());
    store.WriteString(Section, "FAutoLookup", CBAutoLookup->isChecked() ? "1" : "0");
    // Reached only if every write went through; an exception before it skips the commit and the
    // enabling of the button, and is shown to the user.
    batch.Commit();
    BtnRestoreDefault->setEnabled(true);
  } catch (const std::exception &e) {
    ShowError(QString::fromStdString(e.what()));
  }
}

void TFormChartInput::actRestoreDefaultLocation() {
  const TSettingsStore store;
  // A stored zone that is not a number stops here with the conversion message; one beyond any
  // zone on Earth, which a chart file would refuse, likewise.
  const double zone = store.ReadFloat(Section, "FTimeZone", 5.0);
  // Tested before anything is written, so a refused zone leaves the model and all the edits as
  // they were.
  if (!ZoneInRange(zone))
    throw std::runtime_error(store.SettingName(Section, "FTimeZone") + ": \"" +
                             MessageField(store.ReadString(Section, "FTimeZone", "")) + "\" is out of range (" +
                             ZoneRangeText + "); the default location was not restored.");
  model_.SetTimeZone(zone);
  // The fallbacks belong together: 5.0 hours goes with EST, which is five hours behind UTC, so
  // zones here count west of Greenwich as positive.
  EditZone->setText(QString::fromStdString(store.ReadString(Section, "FZoneInfo", "EST")));
  EditLatitude->setText(QString::fromStdString(store.ReadString(Section, "FLatitude", EntryChecks::LatitudeReplacement)));
  EditLongitude->setText(
      QString::fromStdString(store.ReadString(Section, "FLongitude", EntryChecks::LongitudeReplacement)));
  EditPlace->setText(QString::fromStdString(store.ReadString(Section, "FPlaceName", "")));
  CBAutoLookup->setChecked(store.ReadBool(Section, "FAutoLookup", false));
}

// --- OK ---

void TFormChartInput::AddChart() {
  // The date enters the list as text, so the name of the order it is written in has to travel with
  // it.
  const QString styleName = EntryChecks::DateStyleName(DateStyleIndex());
  actDecodeDate();
  actDecodeTime();
  // A text that the checks refuse would otherwise cast the chart at the model's previous place.
  actDecodeLatitude();
  actDecodeLongitude();
  session_->Charts().BirthChartSet()->AddChart(
      EditName->text().toStdString(), EditPlace->text().toStdString(), EditDate->text().toStdString(),
      EditTime->text().toStdString(), model_.TimeZone(), EditZone->text().toStdString(),
      EditLatitude->text().toStdString(), EditLongitude->text().toStdString(), CBSaved->isChecked(),
      styleName.toStdString());
  // Cleared once the chart is in, so that a chart typed next does not inherit the flag of a loaded
  // one.
  CBSaved->setChecked(false);
}

void TFormChartInput::actLoadChart() {
  try {
    AddChart();
    const QString name = EditName->text();
    // Comes after AddChart, so a chart the list refuses by throwing leaves the dialog open with
    // the user's texts still in it.
    hide();
    emit ChartAdded(name);
  } catch (const std::exception &e) {
    ShowError(QString::fromStdString(e.what()));
  }
}

TFormChartInput::TFields TFormChartInput::SaveFields() const {
  // The values follow the member order of TFields; as most are plain strings, a swapped pair would
  // compile and end up in the wrong edits.
  return {EditName->text(),      EditDate->text(), EditTime->text(), EditPlace->text(), EditLatitude->text(),
          EditLongitude->text(), EditZone->text(), model_.TimeZone(), CBSaved->isChecked()};
}

void TFormChartInput::PutTexts(const TFields &f) {
  EditName->setText(f.Name);
  EditDate->setText(f.Date);
  EditTime->setText(f.Time);
  EditPlace->setText(f.Place);
  EditLatitude->setText(f.Latitude);
  EditLongitude->setText(f.Longitude);
  EditZone->setText(f.ZoneText);
}

void TFormChartInput::RestoreFields(const TFields &f) {
  PutTexts(f);
  // The zone precedes the date and time below, since it counts only from the next write of one of
  // them.
  model_.SetTimeZone(f.Zone);
  CBSaved->setChecked(f.Saved);
  // The model follows the restored texts again, without messages.
  ApplyDateStyle();
  model_.SetLatitude(f.Latitude.toStdString());
  model_.SetLongitude(f.Longitude.toStdString());
  model_.SetLocalDate(f.Date.toStdString());
  model_.SetTimeLMT(f.Time.toStdString());
  // The user may have been halfway through a field, so refusals by these writes are expected and
  // dropped; the decoders report them when the field is left.
  model_.SetLLException(false);
  model_.SetDateException(false);
  model_.SetTimeException(false);
}

void TFormChartInput::BeginRecords() { ++recordBatch_; }

void TFormChartInput::EndRecords() {
  // Batches nest: at depth 2 the inner end goes to 1 and returns below, and only the outer one
  // carries on. An end without a begin stays at 0.
  if (recordBatch_ > 0) --recordBatch_;
  if (recordBatch_ > 0 || !lastRecord_) return;
  const auto q = [](const std::string &text) { return QString::fromStdString(text); };
  const TRecordTexts &t = *lastRecord_;
  // When the last record was added on the strength of the file's check, the model got just its
  // zone; the rest is read here, before the edits show the texts.
  if (modelBehind_) ReadRecordTexts(t);
  modelBehind_ = false;
  const TFields f{q(t.Name),      q(t.Date),      q(t.Time), q(t.Place), q(t.Latitude),
                  q(t.Longitude), q(t.ZoneText), t.Zone,    t.Saved};
  // f holds its own copies, so the record can go; t refers to freed storage from here on.
  lastRecord_.reset();
  PutTexts(f);  // the model holds them already
}

bool TFormChartInput::AddRecordDirectly(const TChartFileRecord &r, const std::string &dateText, int dateStyle) {
  // The texts as the edits would hold them, and as the chart list takes them. A plain text
  // within the edit's length comes back from the edit as it went in, so it is taken as it is.
  const auto plain = [](const std::string &text, qsizetype length) {
    // For pure ASCII the byte count equals the edit's UTF-16 count, so sizes compare directly.
    // Other text must be converted first: "Łódź" is 7 bytes but 4 units.
    return static_cast<qsizetype>(text.size()) <= length &&
           std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  const auto cut = [](const std::string &text, qsizetype length) {
    return QString::fromStdString(text).left(length).toStdString();
  };
  // Turns false as soon as one text is not plain or is too long. The file's check then no longer
  // vouches for what the list will get, and the texts are read again.
  bool kept = true;
  const auto hold = [&](const QLineEdit *edit, const std::string &text, std::string &into) {
    const qsizetype length = edit->maxLength();
    const bool asTyped = plain(text, length);
    kept = kept && asTyped;
    if (asTyped) into.assign(text);
    else into = cut(text, length);
  };
  // The texts of one record after another take the place of the last one's, in its storage.
  if (!lastRecord_) lastRecord_ = std::make_unique<TRecordTexts>();
  TRecordTexts &t = *lastRecord_;
  hold(EditName, r.Name, t.Name);
  const qsizetype dateLength = EditDate->maxLength();
  // The date's length as the edit counts it, in UTF-16 units.
  qsizetype dateUnits = static_cast<qsizetype>(dateText.size());
  if (plain(dateText, dateLength)) {
    t.Date.assign(dateText);
  } else {
    const QString date = QString::fromStdString(dateText);
    // Measured before cutting, so that the test against dateLength below can tell a shortened date
    // from a whole one.
    dateUnits = date.size();
    t.Date = date.left(dateLength).toStdString();
  }
  hold(EditTime, r.Time, t.Time);
  hold(EditPlace, r.Place, t.Place);
  hold(EditLatitude, r.Latitude, t.Latitude);
  hold(EditLongitude, r.Longitude, t.Longitude);
  hold(EditZone, r.ZoneInfo, t.ZoneText);
  t.Zone = r.Zone;
  t.Saved = r.Saved;
  // The file's check has read this record's time, latitude and longitude through OK's own
  // readers, and its date, which comes here rewritten in this dialog's order as a short text
  // that reads back to the same day: OK's checks would take it. Only the last record of the
  // batch leaves its values in the model, so they are read once, when the batch ends.
  const int style = DateStyleIndex();
  // All conditions must hold to skip the reading. The default dateStyle of -1 fails, as does a
  // date of more than 10 units: 12/31/1999 just fits.
  const bool read = r.Checked && kept && dateStyle == style && dateStyle >= 0 &&
                    dateStyle < ProgramOptions::DateStyleCount && dateUnits <= 10 && dateUnits <= dateLength;
  if (read) {
    // The zone cannot wait for the end of the batch, because AddChart below takes it from the
    // model.
    model_.SetTimeZone(r.Zone);
  } else if (!ReadRecordTexts(t)) {
    return false;  // the caller puts this record into the edits, in place of these texts
  }
  modelBehind_ = read;
  // The style's name is looked up again only when the order changes, not for each record; -1 at
  // the start forces the first lookup.
  if (styleNameOf_ != style) {
    styleName_ = EntryChecks::DateStyleName(style).toStdString();
    styleNameOf_ = style;
  }
  session_->Charts().BirthChartSet()->AddChart(t.Name, t.Place, t.Date, t.Time, model_.TimeZone(), t.ZoneText,
                                               t.Latitude, t.Longitude, t.Saved, styleName_);
  emit ChartAdded(QString::fromStdString(t.Name));
  return true;
}

bool TFormChartInput::ReadRecordTexts(const TRecordTexts &t) {
  const std::string &date = t.Date, &time = t.Time, &latitude = t.Latitude, &longitude = t.Longitude;
  // The edits count characters as UTF-16 does: one for each character of the (valid) UTF-8
  // text, two for one beyond the basic plane.
  const auto characters = [](const std::string &text) {
    int n = 0;
    for (const char c : text) {
      const auto b = static_cast<unsigned char>(c);
      // Continuation bytes (10xxxxxx) add nothing, other bytes one, and a lead byte from F0 up one
      // more for its surrogate pair. "12°" is the bytes 31 32 C2 B0 and counts 1+1+1+0 = 3.
      n += (b & 0xC0) != 0x80;
      n += b >= 0xF0;
    }
    return n;
  };
  // OK's checks, in OK's order; a text one of them refuses goes the dialog's way, with its message.
  ApplyDateStyle();
  model_.SetTimeZone(t.Zone);
  model_.SetDateException(false);
  model_.SetLocalDate(date);
  // An early return can leave the model partly written. That is harmless to the caller's fallback,
  // since LoadRecord sets the zone again and OK decodes every field anew.
  if (model_.DateException()) return false;
  model_.SetTimeException(false);
  model_.SetTimeLMT(time);
  if (model_.TimeException()) return false;
  if (!EntryChecks::CoordinateReads(latitude, characters(latitude), model_, true) ||
      !EntryChecks::CoordinateReads(longitude, characters(longitude), model_, false))
    return false;
  // Updated only when every text was accepted, so a refused record does not disturb the last
  // decoded moment.
  year_ = model_.LocalYear();
  month_ = model_.LocalMonth();
  day_ = model_.LocalDay();
  HourAndMinuteOf(time, hour_, minute_);
  return true;
}

void TFormChartInput::LoadRecord(const TChartFileRecord &r, const std::string &dateText, int dateStyle) {
  const bool keepTyping = isVisible();
  // The direct way is closed while the dialog is visible, because EndRecords would later write the
  // last record over the user's typing.
  if (!keepTyping && recordBatch_ > 0 && AddRecordDirectly(r, dateText, dateStyle)) return;
  lastRecord_.reset();  // the edits get this record's texts now
  modelBehind_ = false;
  TFields typed;
  if (keepTyping) typed = SaveFields();
  EditName->setText(QString::fromStdString(r.Name));
  EditDate->setText(QString::fromStdString(dateText));
  EditTime->setText(QString::fromStdString(r.Time));
  EditPlace->setText(QString::fromStdString(r.Place));
  EditLatitude->setText(QString::fromStdString(r.Latitude));
  EditLongitude->setText(QString::fromStdString(r.Longitude));
  model_.SetTimeZone(r.Zone);
  EditZone->setText(QString::fromStdString(r.ZoneInfo));
  CBSaved->setChecked(r.Saved);
  if (!keepTyping) {
    // The dialog is hidden already, so this is a plain OK without the window: actLoadChart adds
    // the chart, announces it and shows any error itself.
    actLoadChart();
    return;
  }
  try {
    AddChart();
    const QString name = EditName->text();
    // The name is copied first because this overwrites its edit, and the user's typing is back
    // before the signal, so its receivers find the dialog as it was.
    RestoreFields(typed);
    emit ChartAdded(name);
  } catch (const std::exception &e) {
    // Restored before the message appears, so the user does not see the failed record's texts
    // behind it.
    RestoreFields(typed);
    ShowError(QString::fromStdString(e.what()));
  }
}
