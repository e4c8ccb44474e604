#pragma once
// The program options window. Its model follows the controls at once, so what the user set
// is in force (also after Cancel) until the next restore from the store.
#include <QDialog>

#include "core/ProgramOptions.h"
#include "core/ChartSession.h"
#include "platform/forms/BuiltOnDemand.h"
#include "platform/forms/FieldBinder.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TRadioGroup;

// The controls are made at the first showing (the program's start shows only the main window).
class TFormOptions : public TBuiltOnDemand<QDialog> {
  Q_OBJECT
public:
  explicit TFormOptions(QWidget *parent = nullptr, ChartSession *session = nullptr);

  const ProgramOptions &Options() const { return options_; }

  // Reads section "Options" into the controls, then applies the date order and the lot switches.
  void RestoreOptions();
  void BtnSaveClick();
  void BtnCancelClick();
  void SpBtnPathClick();
  void ApplyDateStyle();
  void ApplyLotOptions();

  // The short date format of the order in force, in Qt's notation ("M/d/yyyy").
  QString ShortDateFormat() const { return shortDateFormat_; }

protected:
  void BuildContents() override;
  void showEvent(QShowEvent *event) override;

private:
  void ToControls();
  ChartSession *session_;
  TSessionModel<ProgramOptions> model_;
  ProgramOptions &options_ = *model_;
  ProgramOptions loaded_;  // the options as last read from the store
  // Each control writes its own value only when the user changes it, so that a stored index
  // outside a list stays as it is until then.
  TFieldBinder<ProgramOptions> binder_{options_};
  QString shortDateFormat_ = "M/d/yyyy";
  TRadioGroup *RGDateStyle = nullptr, *RGTrigonType = nullptr, *RGBoundType = nullptr, *RGExaltNN = nullptr,
              *RGNodeType = nullptr, *RGCoord = nullptr, *RGSaturnCombust = nullptr;
  QComboBox *CBZodiac = nullptr, *CBHouseSys = nullptr;
  QLineEdit *EditEphPath = nullptr;
  QCheckBox *CBHideSENotify = nullptr, *CBUseHalbrecht = nullptr, *CBOcx = nullptr;
};
