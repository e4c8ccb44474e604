#pragma once
// The program options window. Its model follows the controls at once, so what the user set
// is in force (also after Cancel) until the next restore from the store.
#include <QDialog>

#include "core/ProgramOptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TRadioGroup;

class TFormOptions : public QDialog {
  Q_OBJECT
public:
  explicit TFormOptions(QWidget *parent = nullptr);

  const ProgramOptions &Options() const { return options_; }

  // Reads section "Options" into the controls, then applies the date order and the lot switches.
  void RestoreOptions();
  void BtnSaveClick();
  void BtnCancelClick();
  void SpBtnPathClick();
  void ApplyDateStyle();
  void ApplyLotOptions();

  // The process's short date format of the chosen order, in Qt's notation ("M/d/yyyy").
  static QString ShortDateFormat();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ToControls();
  ProgramOptions options_;
  TRadioGroup *RGDateStyle, *RGTrigonType, *RGBoundType, *RGExaltNN, *RGNodeType, *RGCoord, *RGSaturnCombust;
  QComboBox *CBZodiac, *CBHouseSys;
  QLineEdit *EditEphPath;
  QCheckBox *CBHideSENotify, *CBUseHalbrecht, *CBOcx;
};
