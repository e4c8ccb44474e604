/*
 * Tests typed coordinates against a TPXDateTime, supplies date and time texts for entry fields,
 * and builds the set of place controls a dialog lays out. CheckLatitude and CheckLongitude both
 * pass through Check, which asks CoordinateReads and repairs the edit and the model together when
 * the answer is no. CoordinateReads refuses on length first and only then lets CoordinateTextReads
 * work on the model. MakeLocationFields stands apart from the checks: it creates the edits, but
 * the dialog must call the checks itself.
 */
#include "core/forms/EntryChecks.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>

#include "core/PXDateTime.h"
#include "core/ProgramOptions.h"
#include "core/TimeText.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/PXUrlBitBtn.h"

namespace EntryChecks {

// The header's extern declarations give these four const pointers external linkage; without them
// each would be local to this file and other users would not link.
const char *const LatitudeMessage =
    "Latitude must be in the form of DD^MM_SS, where DD is a one or two digit degree, the carat (^) a \"N\" or "
    "\"S\" for direction, MM is one or two digit minutes, (_) is a mandatory space char between minutes and "
    "seconds and SS is one or two digit seconds";
const char *const LongitudeMessage =
    "Longitude must be in the form of DDD^MM_SS, where DDD is a one - three digit degree, the carat (^) a \"E\" or "
    "\"W\" for direction, MM is one or two digit minutes, (_) is a mandatory space char between minutes and "
    "seconds and SS is one or two digit seconds";
const char *const DateMessage =
    "Date must be in the form of x/y/z or x.y.z, where x, y, and z can be either days, months or years as "
    "numbers.  BC or BCE dates are shown by an optional (-) sign in front of the year.  For example, June 10, "
    "322 BC would be shown as 10/6/-321 European format.  The -321 (not -322) is needed because there is a zero "
    "year in the computerized date format, but there was no zero year in history.";
const char *const TimeMessage =
    "Time must be in the form of hh:mm:ss or hh.mm.ss, with an optional \"am\" or \"pm\" or in 24 hour clock "
    "format.  The minutes and seconds are optional. ";

namespace {
// Shared by both coordinates, with latitude choosing the message, the replacement and the setter.
// An accepted text stays in the edit exactly as typed.
bool Check(QWidget *parent, QLineEdit *edit, TPXDateTime &model, bool latitude) {
  if (CoordinateReads(edit->text(), model, latitude)) return true;
  // The message is raised while the edit still holds the refused text; the replacement comes after
  // it.
  MessageHook::ShowError(parent, latitude ? LatitudeMessage : LongitudeMessage);
  const char *replacement = latitude ? LatitudeReplacement : LongitudeReplacement;
  edit->setText(replacement);
  // The model is set directly from the same replacement, so edit and model agree without relying
  // on a signal from setText.
  if (latitude) model.SetLatitude(replacement);
  else model.SetLongitude(replacement);
  // Cleared last, so no exception state from the refused text or from the setter is left behind.
  model.SetLLException(false);
  edit->setFocus();
  return false;
}
}  // namespace

bool CoordinateReads(const QString &text, TPXDateTime &model, bool latitude) {
  // The length is taken from the QString because UTF-8 may need several bytes for one character,
  // and counting bytes would refuse some texts too early.
  return CoordinateReads(text.toStdString(), static_cast<int>(text.size()), model, latitude);
}

bool CoordinateReads(const std::string &text, int characters, TPXDateTime &model, bool latitude) {
  const int maxLength = latitude ? 9 : 10;  // this many characters or more are refused at once
  // A latitude may have at most 8 characters, as in 40N42 51, and a longitude 9, as in 118W14 37.
  // A longer text stops at the first test, so the model is not touched by it.
  return characters < maxLength && CoordinateTextReads(text, model, latitude);
}

bool CheckLatitude(QWidget *parent, QLineEdit *edit, TPXDateTime &model) { return Check(parent, edit, model, true); }
bool CheckLongitude(QWidget *parent, QLineEdit *edit, TPXDateTime &model) { return Check(parent, edit, model, false); }

QString TodayText(int style) {
  // The starting value is the order used if DateStyleOfItem leaves its argument unchanged.
  TDateStyle order = dsAmerican;
  ProgramOptions::DateStyleOfItem(style, order);
  return QString::fromStdString(TPXDateTime::TodayText(order));
}

QString NowTimeText() { return QString::fromStdString(TimeToStr(NowDateTime())); }

QString DateStyleName(int style) {
  // An item outside the list, such as -1, gives the name of item 1 instead of reading past the
  // array.
  return ProgramOptions::DateStyleItems[style >= 0 && style < ProgramOptions::DateStyleCount ? style : 1];
}

}  // namespace EntryChecks

QString LocationPageUrl() {
  return QString::fromStdString(
      TSettingsStore().ReadString("Location", "FLocationURL", "https://www.quillfen.com/tz-location.htm"));
}

QToolButton *ImageButton(QWidget *parent, const char *name, const QString &text, const QString &hint, int image) {
  auto *b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  SetButtonImage(b, image);
  b->setToolTip(hint);
  // An image has no letter to press: Tab reaches it, Space presses it.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

// The parent owns all five controls through Qt, so the returned struct is only a set of plain
// pointers, valid as long as the controls live.
TLocationFields MakeLocationFields(QWidget *parent) {
  TLocationFields f{};
  f.EditLatitude = new TFilteredEdit(parent);
  f.EditLatitude->setObjectName("EditLatitude");
  f.EditLatitude->SetAccepted(KeySets::Latitude());
  f.EditLongitude = new TFilteredEdit(parent);
  f.EditLongitude->setObjectName("EditLongitude");
  f.EditLongitude->SetAccepted(KeySets::Longitude());
  f.SBAcsAtlas = ImageButton(parent, "SBAcsAtlas", "Atlas", "ACS Atlas lookup", ImageIndex::Atlas);
  f.UrlBtnLocation = new TPXUrlBitBtn(parent);
  f.UrlBtnLocation->setObjectName("UrlBtnLocation");
  f.UrlBtnLocation->setIcon(ProgramImages().Image(ImageIndex::WebPage));
  f.UrlBtnLocation->setToolTip("Finding places and time zones");
  // Its caption is the group's; what it does is open the page.
  f.UrlBtnLocation->setAccessibleName("Open the web page on finding places and time zones");
  f.UrlBtnLocation->setFocusPolicy(Qt::TabFocus);
  // The address is read once, when the fields are built; a setting changed later is not fetched
  // again here.
  f.UrlBtnLocation->SetURL(LocationPageUrl());
  f.EditZone = new QLineEdit(parent);
  f.EditZone->setObjectName("EditZone");
  f.EditZone->setReadOnly(true);
  // Read-only alone would still let Tab and the mouse enter the field; this keeps both out.
  f.EditZone->setFocusPolicy(Qt::NoFocus);
  return f;
}
