#pragma once
// The default location: the latitude, longitude and zone whose sky the main window's clock shows,
// kept in the settings store's section "DefLocation".
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/PXDateTime.h"
#include "shell/forms/TimeZoneF.h"

class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TPXUrlBitBtn;
class TFilteredEdit;
struct ProgramOptions;

class TFormDefLoc : public QDialog, public TZonePickerTarget {
  Q_OBJECT
public:
  static constexpr const char *Section = "DefLocation";

  explicit TFormDefLoc(QWidget *parent = nullptr);
  ~TFormDefLoc() override;

  void SetOptions(const ProgramOptions *options) { options_ = options; }
  // Runs after Save: the main window's ApplyDefaultLocation.
  std::function<void()> OnApplyDefaultLocation;
  // The decimal-coordinates dialog's texts, which the chart entry takes as well.
  std::function<void(const QString &latitude, const QString &longitude)> OtherCoordinates;
  // The texts of the chart entry's decimal coordinates, put into the coordinate edits.
  void SetCoordinateTexts(const QString &latitude, const QString &longitude);

  TPXDateTime &Model() { return model_; }

  // A stored latitude or longitude that does not read is replaced in its box by the safe value;
  // a stored zone that is not a number leaves the zone as it was. Either raises an error whose
  // message names each such setting, its file and why, after the rest is restored.
  void RestoreLocation();
  void SaveLocation();
  // Applies the dialog's place and zone to a date-time model (the clock's).
  void ApplyTo(TPXDateTime &clock) const;

  void actGetACSAtlasData(double zoneHours, const QString &zoneInfo, const QString &latitude,
                          const QString &longitude);
  void SBAcsAtlasClick();

  void BtnSaveClick();
  void BtnZoneClick();
  void SBConvertDefLocClick();
  void TimerTick();
  bool CheckLatitude();
  bool CheckLongitude();

  void ApplyPickedZone(double hours, const QString &zoneText) override;
  void ZonePickerClosed() override;
  TFormTimeZone *ZonePicker() const { return picker_; }
  QTimer *Timer() const { return timer_; }

signals:
  // The atlas lookup (connected by the program block), opened with the displayed local date and
  // time; its OK comes back through actGetACSAtlasData.
  void OpenAtlas(int year, int month, int day, int hour, int minute);

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  int DateStyleIndex() const;

  TFilteredEdit *EditLatitude;
  TFilteredEdit *EditLongitude;
  QToolButton *SBConvertDefLoc;
  QToolButton *SBAcsAtlas;
  TPXUrlBitBtn *UrlBtnLocation;
  QLineEdit *EditZone;
  QPushButton *BtnZone;
  QLineEdit *EditDate;
  QLineEdit *EditTime;
  QPushButton *BtnSave;
  QPushButton *BtnCancel;
  QTimer *timer_;

  TPXDateTime model_;
  const ProgramOptions *options_ = nullptr;
  QPointer<TFormTimeZone> picker_;
  bool checking_ = false;
  int atlasHour_ = 0, atlasMinute_ = 0;  // the last time the atlas was given
};
