#pragma once
// The time-zone picker: one zone taken from the fixed list, or local mean time from the opener's
// longitude, handed to the dialog that opened it by a signal the program block connects.
#include <QDialog>
#include <QPointer>
#include <QString>

class QListWidget;
class QPushButton;

class TFormTimeZone : public QDialog {
  Q_OBJECT
public:
  // Destroys itself when closed.
  explicit TFormTimeZone(QWidget *parent = nullptr);
  ~TFormTimeZone() override;

  // The opener's longitude in arc seconds, west positive.
  void SetSecondsLongitude(int value) { secondsLongitude_ = value; }
  int SecondsLongitude() const { return secondsLongitude_; }

  double ZoneHours() const { return hours_; }
  const QString &ZoneText() const { return zoneText_; }

  void ApplyZone();

signals:
  // The zone chosen, handed to the dialog that opened the picker (the chart entry or the default
  // location); however the picker closes, QDialog::finished follows.
  void ZonePicked(double hours, const QString &zoneText);

private:
  void LBTimeZoneClick();
  void BtnOKClick();

  QListWidget *LBTimeZone;
  QPushButton *BtnOK;
  QPushButton *BtnCancel;
  int secondsLongitude_ = 0;
  double hours_ = 0;
  QString zoneText_;
};
