#pragma once
// The time-lord system settings window: its controls are the live time-lord settings; the
// model it owns follows every change of them at once.
#include <QDialog>
#include <vector>

#include "platform/forms/BuiltOnDemand.h"
#include "platform/forms/FieldBinder.h"
#include "core/TimeLordSettings.h"
#include "core/ChartSession.h"

class QTabWidget;
class QVBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// The controls are made at the first showing or at the first use that needs them (the
// program's start shows only the main window); the control members are null until then.
class TFormTLSettings : public TBuiltOnDemand<QDialog> {
  Q_OBJECT
public:
  explicit TFormTLSettings(QWidget *parent = nullptr, ChartSession *session = nullptr);

  // The settings in force: the controls' draft, committed at each change.
  const TimeLordSettings &Settings() const { return model_->Value(); }

  // Has the session read section "Settings" of the store into the model; the controls follow.
  void LoadSettings();

  void BtnSaveClick();
  void BtnCancelClick();
  void BtnHelpClick();
  void RGDailyProfTypeClick();

protected:
  void BuildContents() override;
  // The tab set of `most` size scrolls within the screen when the screen has no room for it.
  void FitOnScreen(QVBoxLayout *layout, QSize most);
  void showEvent(QShowEvent *event) override;

private:
  void BuildPages();
  void ToControls();
  void FromControls();
  TRadioGroup *Radio(QWidget *page, const QString &name, const QString &caption, const QStringList &items,
                     int TimeLordSettings::*field, int columns = 1);
  QLineEdit *Length(QWidget *page, const QString &name, const QString &caption,
                    std::string TimeLordSettings::*field);

  // The draft in force at once, and the model's values taken again into it and the controls.
  void Commit();
  void FollowModel();

  ChartSession *session_;
  TSessionModel<TSettingsModel<TimeLordSettings>> model_;
  TimeLordSettings settings_ = model_->Value();  // the draft the controls edit
  bool committing_ = false;  // the draft's commit is on its way: its notice is the window's own
  QTabWidget *PgCtrlTimeLords = nullptr;
  TRadioGroup *RGDailyProfType = nullptr;
  TRadioGroup *RGDailyProfScale = nullptr;
  TFieldBinder<TimeLordSettings> binder_{settings_};
  // A length field and the text it held when loaded or last left with a good length: a refused
  // text gets it back.
  struct TLengthField {
    QLineEdit *Edit;
    std::string TimeLordSettings::*Field;
    std::string LastGood;
  };
  std::vector<TLengthField> lengths_;
  // The length field's text checked; a refused one gets its last good value back, with the
  // reason; false then.
  bool CheckLength(TLengthField &length);
};
