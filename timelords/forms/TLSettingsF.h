#pragma once
// The time-lord system settings window: its controls are the live time-lord settings; the
// model it owns follows every change of them at once.
#include <QDialog>
#include <functional>
#include <vector>

#include "platform/forms/BuiltOnDemand.h"
#include "core/TimeLordSettings.h"
#include "core/ChartSession.h"

class QTabWidget;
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

  // The settings as the controls stand now.
  const TimeLordSettings &Settings() const { return settings_; }

  // Reads section "Settings" of the store into the model and the controls.
  void LoadSettings();

  void BtnSaveClick();
  void BtnCancelClick();
  void BtnHelpClick();
  void RGDailyProfTypeClick();

protected:
  void BuildContents() override;
  void showEvent(QShowEvent *event) override;

private:
  void BuildPages();
  void ToControls();
  void FromControls();
  TRadioGroup *Radio(QWidget *page, const QString &name, const QString &caption, const QStringList &items,
                     int TimeLordSettings::*field, int columns = 1);
  QLineEdit *Length(QWidget *page, const QString &name, const QString &caption,
                    std::string TimeLordSettings::*field);

  ChartSession *session_;
  TSessionModel<TimeLordSettings> model_;
  TimeLordSettings &settings_ = *model_;
  QTabWidget *PgCtrlTimeLords = nullptr;
  TRadioGroup *RGDailyProfType = nullptr;
  TRadioGroup *RGDailyProfScale = nullptr;
  std::vector<std::function<void()>> push_;
  std::vector<std::function<void()>> pull_;
  // Each length field's check of its text: a refused one gets its last good value back, with
  // the reason; false then.
  std::vector<std::function<bool()>> lengthChecks_;
  bool pushing_ = false;
};
