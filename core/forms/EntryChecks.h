#pragma once
// The field checks that the chart entry and the default location share: a latitude or longitude
// text that cannot be read, or names no place on Earth, is answered by its fixed message and
// replaced by a safe value, and the field takes the focus back.
#include <QString>
#include <string>

class QLineEdit;
class QToolButton;
class QWidget;
class TFilteredEdit;
class TPXDateTime;
class TPXUrlBitBtn;

namespace EntryChecks {
extern const char *const LatitudeMessage;
extern const char *const LongitudeMessage;
extern const char *const DateMessage;
extern const char *const TimeMessage;
constexpr const char *LatitudeReplacement = "0N0 0";
constexpr const char *LongitudeReplacement = "0W0 0";

// The model reads the edit's text; true when it was taken. A refused text leaves the model with
// the replacement and LLException cleared.
bool CheckLatitude(QWidget *parent, QLineEdit *edit, TPXDateTime &model);
bool CheckLongitude(QWidget *parent, QLineEdit *edit, TPXDateTime &model);
// The same check without its message and replacement: true when the model took the text.
bool CoordinateReads(const QString &text, TPXDateTime &model, bool latitude);
// The same for a text already in UTF-8, of that many characters as the edit counts them.
bool CoordinateReads(const std::string &text, int characters, TPXDateTime &model, bool latitude);

// The platform's short date text of today in the options' date order (0 European "d/m/yyyy",
// 1 American "m/d/yyyy", 2 Scientific "yyyy/m/d").
QString TodayText(int optionsDateStyle);
// The current time as the model's time text.
QString NowTimeText();
// "European", "American", "Scientific" for the options' item 0, 1, 2.
QString DateStyleName(int optionsDateStyle);
}  // namespace EntryChecks

// The web page about finding places and zones, behind the location buttons of the chart entry
// and the default location: the setting "FLocationURL" of section "Location".
QString LocationPageUrl();

// A small picture button that takes no focus, as the location buttons are.
QToolButton *ImageButton(QWidget *parent, const char *name, const QString &text, const QString &hint);

// The place controls that the chart entry and the default location both carry, with their names,
// key filters and hints; each dialog lays them out itself.
struct TLocationFields {
  TFilteredEdit *EditLatitude;
  TFilteredEdit *EditLongitude;
  QToolButton *SBAcsAtlas;
  TPXUrlBitBtn *UrlBtnLocation;
  QLineEdit *EditZone;
};
TLocationFields MakeLocationFields(QWidget *parent);
