#pragma once
// The program options window. Its controls edit a draft of the session's options, committed at
// each change, so what the user set is in force (also after Cancel) until the next restore from
// the store; the session reads, writes and applies the options.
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

  const ProgramOptions &Options() const { return session_->Options(); }

  // Has the session read section "Options" and put it in force (the controls follow); a value
  // the store held out of range is told in one box.
  void RestoreOptions();
  void BtnSaveClick();
  void BtnCancelClick();
  void SpBtnPathClick();

  // The short date format of the order in force, in Qt's notation ("M/d/yyyy").
  QString ShortDateFormat() const { return shortDateFormat_; }

protected:
  void BuildContents() override;
  void showEvent(QShowEvent *event) override;

private:
  void ToControls();
  // The options in force, taken again into the draft and the controls.
  void FollowModel();
  TSessionModel<ChartSession> session_;
  ProgramOptions draft_;
  // Each control writes its own value only when the user changes it, so that a stored index
  // outside a list stays as it is until then.
  TFieldBinder<ProgramOptions> binder_{draft_};
  bool committing_ = false;  // the draft's commit is on its way: its notice is the window's own
  QString shortDateFormat_ = "M/d/yyyy";
  TRadioGroup *RGDateStyle = nullptr, *RGTrigonType = nullptr, *RGBoundType = nullptr, *RGExaltNN = nullptr,
              *RGNodeType = nullptr, *RGCoord = nullptr, *RGSaturnCombust = nullptr;
  QComboBox *CBZodiac = nullptr, *CBHouseSys = nullptr;
  QLineEdit *EditEphPath = nullptr;
  QCheckBox *CBHideSENotify = nullptr, *CBUseHalbrecht = nullptr, *CBOcx = nullptr;
};
