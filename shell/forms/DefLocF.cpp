/*
 * Holds a place and its zone in three forms: the texts in the edits, the values in model_ and the
 * strings in the settings store. Each showing reads the store into the edits and model_, and Save
 * checks the coordinates, writes them back and announces them with LocationInForce. The atlas, the
 * zone picker and the decimal coordinates are asked for by signals, and their answers come back
 * through public methods that change only the edits and model_, so nothing is stored or announced
 * before Save. The date and time shown follow a timer that runs only while the dialog is visible,
 * and they are also what the atlas is opened with.
 */
#include "shell/forms/DefLocF.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/ProgramOptions.h"
#include "platform/Rounding.h"
#include "core/TimeText.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "core/forms/EntryChecks.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/Images.h"
#include "platform/forms/PXUrlBitBtn.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/DialogKeys.h"

TFormDefLoc::TFormDefLoc(QWidget *parent, ChartSession *session) : QDialog(parent), session_(session) {
  setObjectName("FormDefLoc");
  setWindowTitle("Default Location and Time Zone:");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  auto *group = new QGroupBox("Location and Zone Info:", this);
  const TLocationFields place = MakeLocationFields(group);
  EditLatitude = place.EditLatitude;
  EditLongitude = place.EditLongitude;
  SBAcsAtlas = place.SBAcsAtlas;
  UrlBtnLocation = place.UrlBtnLocation;
  EditZone = place.EditZone;
  SBConvertDefLoc = ImageButton(group, "SBConvertDefLoc", "Dec", "Input MS Streets location sensor coordinates.",
                        ImageIndex::Coordinates);
  BtnZone = new QPushButton("&Zone", group);
  BtnZone->setObjectName("BtnZone");
  EditDate = new QLineEdit(group);
  EditDate->setObjectName("EditDate");
  EditDate->setReadOnly(true);
  EditTime = new QLineEdit(group);
  EditTime->setObjectName("EditTime");
  EditTime->setReadOnly(true);
  BtnSave = new QPushButton("&Save", this);
  BtnSave->setObjectName("BtnSave");
  BtnCancel = new QPushButton("&Cancel", this);
  BtnCancel->setObjectName("BtnCancel");

  auto *grid = new QGridLayout(group);
  grid->addWidget(new QLabel("Latitude:", group), 0, 0);
  grid->addWidget(EditLatitude, 0, 1);
  grid->addWidget(SBConvertDefLoc, 0, 2);
  grid->addWidget(SBAcsAtlas, 0, 3);
  grid->addWidget(new QLabel("Longitude:", group), 1, 0);
  grid->addWidget(EditLongitude, 1, 1);
  grid->addWidget(UrlBtnLocation, 1, 2);
  grid->addWidget(new QLabel("Time Zone:", group), 2, 0);
  grid->addWidget(EditZone, 2, 1);
  grid->addWidget(BtnZone, 2, 2, 1, 2);
  grid->addWidget(new QLabel("Date:", group), 3, 0);
  grid->addWidget(EditDate, 3, 1);
  grid->addWidget(new QLabel("Time:", group), 4, 0);
  grid->addWidget(EditTime, 4, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  // Row by row as the group shows them, not in the order they were made.
  SetTabChain({EditLatitude, SBConvertDefLoc, SBAcsAtlas, EditLongitude, UrlBtnLocation, BtnZone});

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer");
  // Only set up here; showEvent starts it and hideEvent stops it.
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] { TimerTick(); });
  EditLatitude->installEventFilter(this);
  EditLongitude->installEventFilter(this);
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  // Cancel undoes nothing itself: the next showing reads the stored place over whatever was typed.
  connect(BtnCancel, &QPushButton::clicked, this, &QWidget::hide);
  SetDialogButtons(this, BtnSave, BtnCancel);
  connect(BtnZone, &QPushButton::clicked, this, [this] { BtnZoneClick(); });
  connect(SBAcsAtlas, &QToolButton::clicked, this, [this] { SBAcsAtlasClick(); });
  connect(SBConvertDefLoc, &QToolButton::clicked, this, [this] { SBConvertDefLocClick(); });
  // Fills the date and time at once, as the timer has not started and its first tick comes a
  // second after that.
  TimerTick();
}

TFormDefLoc::~TFormDefLoc() = default;

// Writes the edits only. No focus is lost by this, so the texts are first checked when the user
// leaves the field or saves.
void TFormDefLoc::SetCoordinateTexts(const QString &latitude, const QString &longitude) {
  EditLatitude->setText(latitude);
  EditLongitude->setText(longitude);
}

int TFormDefLoc::DateStyleIndex() const { return session_->Options().ValidDateStyle(); }

// The date order is asked for at every tick, so a change in the options shows within a second
// while the dialog is open.
void TFormDefLoc::TimerTick() {
  EditDate->setText(EntryChecks::TodayText(DateStyleIndex()));
  EditTime->setText(EntryChecks::NowTimeText());
}

void TFormDefLoc::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  try {
    // An error is raised only after the boxes are filled, so the showing goes on with usable
    // values and the timer still starts.
    RestoreLocation();
  } catch (const std::exception &e) {
    // Told once a run: the main window's showing tells the same, and it stays so at every
    // showing until the setting is mended.
    MessageHook::ShowWarningOnce(this, QString::fromStdString(e.what()));
  }
  timer_->start();
  // A spontaneous showing comes from the window system, such as a return from the task bar, and
  // leaves the focus where it was.
  if (!event->spontaneous()) FocusFirstField(this);
}

void TFormDefLoc::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  timer_->stop();
}

bool TFormDefLoc::event(QEvent *event) {
  // Brings the clock up to date on activation without waiting for the next tick.
  if (event->type() == QEvent::WindowActivate) TimerTick();
  return QDialog::event(event);
}

// Checks a coordinate when the user leaves its field. Switching to another window or opening a
// popup such as the context menu also takes the focus, but the user has not finished with the
// field, so those reasons are passed over. The event goes on to the edit in either case.
bool TFormDefLoc::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut && !checking_) {
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == EditLatitude) CheckLatitude();
      else if (watched == EditLongitude) CheckLongitude();
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TFormDefLoc::CheckLatitude() {
  // While this is set, a focus change that the check itself causes, as a message box would, does
  // not start a second check from eventFilter.
  checking_ = true;
  const bool ok = EntryChecks::CheckLatitude(this, EditLatitude, model_);
  checking_ = false;
  return ok;
}

bool TFormDefLoc::CheckLongitude() {
  checking_ = true;
  const bool ok = EntryChecks::CheckLongitude(this, EditLongitude, model_);
  checking_ = false;
  return ok;
}

// Problems are gathered in unread and raised together at the end, so one bad setting does not keep
// the others from being restored.
void TFormDefLoc::RestoreLocation() {
  const TSettingsStore store;
  // A stored place that does not read is told once with its setting and file, where the box's
  // own check would only say what a latitude looks like, and the safe value stands in for it.
  QStringList unread;
  const auto restore = [&](QLineEdit *edit, const char *name, const char *replacement, bool latitude) {
    const std::string text = store.ReadString(Section, name, replacement);
    edit->setText(QString::fromStdString(text));
    if (EntryChecks::CoordinateReads(edit->text(), model_, latitude)) return;
    unread << QString::fromStdString(store.SettingName(Section, name) + ": \"" + MessageField(text) + "\" is not a " +
                                     (latitude ? "latitude (degrees to 90, N or S" : "longitude (degrees to 180, E or W") +
                                     ", minutes, a blank, seconds); " + replacement +
                                     " stands in its place until the default location is saved.");
    edit->setText(replacement);
  };
  restore(EditLatitude, "fLatitude", EntryChecks::LatitudeReplacement, true);
  restore(EditLongitude, "fLongitude", EntryChecks::LongitudeReplacement, false);
  // Taken from the boxes after any replacement, so that model_ and the boxes agree. The flag is
  // cleared last, so nothing that the readings left in it stays.
  model_.SetLatitude(EditLatitude->text().toStdString());
  model_.SetLongitude(EditLongitude->text().toStdString());
  model_.SetLLException(false);
  try {
    // The default number and text belong together: EST is five hours behind Greenwich, so zone
    // hours count positive to the west.
    constexpr double DefaultZone = 5;
    constexpr const char *DefaultZoneInfo = "EST";
    // Both values are read before either is put to use. A zone that is not a number raises
    // EConvertError here, and model_ and EditZone both keep what they had.
    double zone = store.ReadFloat(Section, "fTimeZone", DefaultZone);
    std::string info = store.ReadString(Section, "fZoneInfo", DefaultZoneInfo);
    // A zone beyond any on Earth would put the clock outside every calendar: the one a chart file
    // would refuse stands aside for the default.
    if (!ZoneInRange(zone)) {
      // The setting is read again as text, so that the message quotes what is stored and not the
      // number made from it.
      unread << QString::fromStdString(store.SettingName(Section, "fTimeZone") + ": \"" +
                                       MessageField(store.ReadString(Section, "fTimeZone", "")) + "\" is out of range (" +
                                       ZoneRangeText + "); " + FloatToStr(DefaultZone) + " (" + DefaultZoneInfo +
                                       ") stands in its place until the default location is saved.");
      // Number and text are replaced as a pair; a stored abbreviation beside the default hours
      // would name the wrong zone.
      zone = DefaultZone;
      info = DefaultZoneInfo;
    }
    model_.SetTimeZone(zone);
    EditZone->setText(QString::fromStdString(info));
  } catch (const EConvertError &e) {
    unread << QString::fromStdString(e.what());  // the zone's text stays as it was
  }
  if (!unread.isEmpty()) throw std::runtime_error(unread.join('\n').toStdString());
}

// The coordinates and the zone's abbreviation are saved as the edits show them, but the hours come
// from model_, since EditZone holds no number. Whatever changes one of the two must change the
// other. The caller handles errors.
void TFormDefLoc::SaveLocation() {
  TSettingsStore store;
  TSettingsBatch batch(store);
  store.WriteString(Section, "fLatitude", EditLatitude->text().toStdString());
  store.WriteString(Section, "fLongitude", EditLongitude->text().toStdString());
  store.WriteString(Section, "fTimeZone", FloatToStr(model_.TimeZone()));
  store.WriteString(Section, "fZoneInfo", EditZone->text().toStdString());
  batch.Commit();
}

void TFormDefLoc::RestoreAndPutInForce() {
  try {
    RestoreLocation();
  } catch (const std::exception &e) {
    // Told once: it stays so at every showing until the setting is mended.
    MessageHook::ShowWarningOnce(parentWidget() ? parentWidget() : this, QString::fromStdString(e.what()));
  }
  // Sent after a failed reading too: the clock then gets the replacements, or the zone that model_
  // already had when the stored one is not a number.
  emit LocationInForce(EditLatitude->text(), EditLongitude->text(), model_.TimeZone());
}

void TFormDefLoc::ShowInFront() {
  // Showing a dialog that is already open does nothing, so raising and activating bring it forward
  // from behind other windows.
  show();
  raise();
  activateWindow();
}

QLineEdit *TFormDefLoc::LatitudeEdit() const { return EditLatitude; }
QLineEdit *TFormDefLoc::LongitudeEdit() const { return EditLongitude; }

void TFormDefLoc::BtnSaveClick() {
  // What is saved is what the clock will use: both texts must read.
  if (!CheckLatitude() || !CheckLongitude()) return;
  try {
    SaveLocation();
  } catch (const std::exception &e) {
    // The dialog stays open with its texts, and the clock keeps its old place, because the signal
    // is sent only after a successful save.
    MessageHook::ShowError(this, QString::fromStdString(e.what()));
    return;
  }
  hide();
  emit LocationInForce(EditLatitude->text(), EditLongitude->text(), model_.TimeZone());
}

void TFormDefLoc::SBAcsAtlasClick() {
  // The displays are the dialog's own texts; one that does not read leaves the last good values.
  TDateStyle style = model_.DateStyle();
  // The order must be set before the date is read, as the text was written in it: 03/04 is March 4
  // in one order and April 3 in another.
  if (ProgramOptions::DateStyleOfItem(DateStyleIndex(), style)) model_.SetDateStyle(style);
  model_.SetLocalDate(EditDate->text().toStdString());
  model_.SetDateException(false);
  model_.SetTimeLMT(EditTime->text().toStdString());
  model_.SetTimeException(false);
  HourAndMinuteOf(EditTime->text().toStdString(), atlasHour_, atlasMinute_);
  emit OpenAtlas(model_.LocalYear(), model_.LocalMonth(), model_.LocalDay(), atlasHour_, atlasMinute_);
}

// Takes the atlas's answer into both the edits and model_. They must change together, because a
// save takes the hours from model_ and the rest from the edits.
void TFormDefLoc::actGetACSAtlasData(double zoneHours, const QString &zoneInfo, const QString &latitude,
                                     const QString &longitude) {
  model_.SetTimeZone(zoneHours);
  EditZone->setText(zoneInfo);
  EditLatitude->setText(latitude);
  EditLongitude->setText(longitude);
  model_.SetLatitude(latitude.toStdString());
  model_.SetLongitude(longitude.toStdString());
  model_.SetLLException(false);
}

void TFormDefLoc::BtnZoneClick() {
  model_.SetLLException(false);
  // The longitude is read from the box at the click, so the picker gets what is shown even if
  // model_ holds an older value. For 75 degrees west the signal carries 75 * 3600 = 270000.
  model_.SetLongitude(EditLongitude->text().toStdString());
  model_.SetLLException(false);
  emit ZonePickerWanted(model_.SecondsLongitude());
}

// Sets the hours and their text together, as SaveLocation stores one from model_ and the other
// from the edit.
void TFormDefLoc::ApplyPickedZone(double hours, const QString &zoneText) {
  model_.SetTimeZone(hours);
  EditZone->setText(zoneText);
}

// The pointer would clear itself when the picker is destroyed; this clears it already at closing,
// while the object may still exist.
void TFormDefLoc::ZonePickerClosed() { picker_ = nullptr; }

void TFormDefLoc::SBConvertDefLocClick() {
  // The answer reaches only the edits, not model_; BtnSaveClick checks the texts before they are
  // stored.
  emit DecimalCoordinatesWanted();
}
