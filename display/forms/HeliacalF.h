#pragma once
#include <QDialog>

#include "platform/forms/BuiltOnDemand.h"

// The heliacal phenomena options: a holder of values for a visibility calculation of heliacal
// phenomena. The heliacal report writes two of them; nothing shows the dialog or reads them.
// Its edits are made at its first showing (the program's start shows only the main window).
class TFormHeliacal : public TBuiltOnDemand<QDialog> {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Heliacal Phenomena Options";
  explicit TFormHeliacal(QWidget *parent = nullptr);

  double LimitingMag() const { return limitingMag_; }
  // Written in degrees, kept in hours.
  double RightAsc() const { return rightAsc_; }
  void SetRightAsc(double degrees) { rightAsc_ = degrees / 15.0; }
  double Declination() const { return declination_; }
  double Latitude() const { return latitude_; }
  void SetLatitude(double v) { latitude_ = v; }
  double JulianDateJan1() const { return julianDateJan1_; }
  void SetJulianDateJan1(double v) { julianDateJan1_ = v; }

protected:
  void BuildContents() override;

private:
  double visExtinction_ = 0, limitingMag_ = 0, objMagnitude_ = 0, rightAsc_ = 0, declination_ = 0, latitude_ = 0,
         julianDateJan1_ = 0, heliacalSetDate_ = 0, heliacalRiseDate_ = 0;
};
