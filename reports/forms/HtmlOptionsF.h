#pragma once
// The printing and HTML options ("Printing / Html Options"): the one window that edits the
// HtmlPrintSettings model, live, as its controls change. The chart image and the HTML report
// read the model; the store holds it between runs, written by Save only.
#include <QDialog>

#include "platform/forms/BuiltOnDemand.h"
#include "platform/forms/FieldBinder.h"
#include "core/HtmlPrintSettings.h"
#include "core/ChartSession.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TFilteredEdit;
class TPXChartPoint;
class TRadioGroup;

// The controls are made at the first showing or at the first use that needs them (the
// program's start shows only the main window); the control members are null until then.
// Whether the primary screen has 96 pixels per inch (the font-size defaults of the options hang
// on it); true without a screen.
bool Screen96Dpi();

class TFormHtmlOptions : public TBuiltOnDemand<QDialog> {
  Q_OBJECT
public:
  explicit TFormHtmlOptions(QWidget *parent = nullptr, ChartSession *session = nullptr);

  // The settings in force: the controls' draft, committed at each change.
  const HtmlPrintSettings &Settings() const { return model_->Value(); }

  void LoadHtmlOptions();
  void SaveHtmlOptions();
  // Checks the separation of one ring's edit as the user leaves it; false when it was refused
  // or reset.
  bool CheckGlyphSeparation(TFilteredEdit *edit);

  static constexpr const char *EmptySeparationMessage = "Please enter a value for glyph separation.";
  static constexpr const char *SeparationRangeMessage =
      "Glyph separation value should be between \r0.0 - 6.0, value reset to default.";

  // Controls, by the names the other windows and the tests use.
  QTabWidget *PgCtrl = nullptr;
  QSpinBox *SEUniWheelWidth = nullptr, *SEBiWheelWidth = nullptr;
  QLineEdit *EdtTemplateName = nullptr, *EdtTemplateDir = nullptr, *EdtReportDir = nullptr,
            *EdtPdfReportDir = nullptr, *EdtCopyright = nullptr;
  QCheckBox *CBViewReport = nullptr;
  TFilteredEdit *EdtGlyphSep = nullptr, *EdtInnerGlySep = nullptr, *EdtOuterGlySep = nullptr;
  QSpinBox *SESignFontSize = nullptr, *SEGlyFontSize = nullptr, *SEAscMcFontSize = nullptr;
  QSpinBox *SETableWidth = nullptr, *SEHRuleWidth = nullptr, *SEDpi = nullptr;
  TRadioGroup *RGTableWidthType = nullptr, *RGHrWidthType = nullptr;
  QLineEdit *EditLine[6] = {};
  TPXChartPoint *CPSign = nullptr, *CPAs = nullptr, *CPGlyph = nullptr;
  QToolButton *SpTempPath = nullptr, *SpReportPath = nullptr, *SpPdfPath = nullptr;

protected:
  void BuildContents() override;
  void showEvent(QShowEvent *event) override;

private:
  void BuildHtmlPage();
  void BuildPrintingPage();
  void ToControls();
  void WidthTypeClick(TRadioGroup *group, QSpinBox *width);
  void PickFolder(QLineEdit *edit, const QString &caption, bool makeImageFolder);
  void TrimFolder(QLineEdit *edit);

  // The draft in force at once, and the model's values taken again into it and the controls.
  void Commit();
  void FollowModel();

  ChartSession *session_;
  TSessionModel<TSettingsModel<HtmlPrintSettings>> model_;
  HtmlPrintSettings settings_ = model_->Value();  // the draft the controls edit
  bool committing_ = false;  // the draft's commit is on its way: its notice is the window's own
  bool pushing_ = false;  // controls being filled from the model: no write-back
  TFieldBinder<HtmlPrintSettings> binder_{settings_};
};
