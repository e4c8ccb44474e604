#pragma once
// The default location: the latitude, longitude and zone whose sky the main window's clock shows,
// kept in the settings store's section "DefLocation".
#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include "core/ChartSession.h"
#include "core/PXDateTime.h"

class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TPXUrlBitBtn;
class TFilteredEdit;

class TFormDefLoc : public QDialog {
  Q_OBJECT
public:
  static constexpr const char *Section = "DefLocation";

  // The dialog reads the session's options (its date order); a dialog made without a session
  // keeps one of its own.
  explicit TFormDefLoc(QWidget *parent = nullptr, ChartSession *session = nullptr);
  ~TFormDefLoc() override;

  // The texts of the chart entry's decimal coordinates, put into the coordinate edits.
  void SetCoordinateTexts(const QString &latitude, const QString &longitude);
  // The coordinate edits, which the decimal-coordinates dialog writes.
  QLineEdit *LatitudeEdit() const;
  QLineEdit *LongitudeEdit() const;

  TPXDateTime &Model() { return model_; }

  // A stored latitude or longitude that does not read is replaced in its box by the safe value;
  // a stored zone that is not a number leaves the zone as it was. Either raises an error whose
  // message names each such setting, its file and why, after the rest is restored.
  void RestoreLocation();
  void SaveLocation();
  // The main window's showing: RestoreLocation, a stored value that does not read told once over
  // the main window, then the place put in force.
  void RestoreAndPutInForce();
  // Shows the dialog in front.
  void ShowInFront();

  void actGetACSAtlasData(double zoneHours, const QString &zoneInfo, const QString &latitude,
                          const QString &longitude);
  void SBAcsAtlasClick();

  void BtnSaveClick();
  void BtnZoneClick();
  void SBConvertDefLocClick();
  void TimerTick();
  bool CheckLatitude();
  bool CheckLongitude();

  // The zone picker's choice and its closing; the picker open for this dialog, if any.
  void ApplyPickedZone(double hours, const QString &zoneText);
  void ZonePickerClosed();
  QDialog *ZonePicker() const { return picker_; }
  void SetZonePicker(QDialog *picker) { picker_ = picker; }
  QTimer *Timer() const { return timer_; }

signals:
  // The atlas lookup (connected by the program block), opened with the displayed local date and
  // time; its OK comes back through actGetACSAtlasData.
  void OpenAtlas(int year, int month, int day, int hour, int minute);
  // The dialog's place and zone are in force, restored or saved: the clock takes them.
  void LocationInForce(const QString &latitude, const QString &longitude, double zoneHours);
  // The zone button asks for the zone picker, not modal, with local mean time at the longitude
  // shown (arc seconds, west positive); the convert button for the decimal-coordinates dialog
  // over the coordinate edits, whose texts the chart entry takes as well.
  void ZonePickerWanted(int secondsLongitude);
  void DecimalCoordinatesWanted();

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
  TSessionModel<ChartSession> session_;
  QPointer<QDialog> picker_;
  bool checking_ = false;
  int atlasHour_ = 0, atlasMinute_ = 0;  // the last time the atlas was given
};
