#pragma once
// The time-zone picker: one zone taken from the fixed list, or local mean time from the opener's
// longitude, handed to the dialog that opened it.
#include <QDialog>
#include <QPointer>
#include <QString>

class QListWidget;
class QPushButton;

// What the picker hands its choice to (the chart entry or the default location).
class TZonePickerTarget {
public:
  virtual ~TZonePickerTarget() = default;
  virtual void ApplyPickedZone(double hours, const QString &zoneText) = 0;
  // Runs however the picker closes.
  virtual void ZonePickerClosed() {}
};

class TFormTimeZone : public QDialog {
  Q_OBJECT
public:
  // Destroys itself when closed.
  explicit TFormTimeZone(QWidget *parent = nullptr);
  ~TFormTimeZone() override;

  // The opener's longitude in arc seconds, west positive.
  void SetSecondsLongitude(int value) { secondsLongitude_ = value; }
  int SecondsLongitude() const { return secondsLongitude_; }
  void SetTarget(TZonePickerTarget *target) { target_ = target; }

  double ZoneHours() const { return hours_; }
  const QString &ZoneText() const { return zoneText_; }

  void ApplyZone();

private:
  void LBTimeZoneClick();
  void BtnOKClick();

  QListWidget *LBTimeZone;
  QPushButton *BtnOK;
  QPushButton *BtnCancel;
  int secondsLongitude_ = 0;
  TZonePickerTarget *target_ = nullptr;
  double hours_ = 0;
  QString zoneText_;
};
