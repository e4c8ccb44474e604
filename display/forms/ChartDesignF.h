#pragma once
// The chart designer: the window where the user sets the look of the chart wheels (which points
// each ring shows, glyph and bound colours, glyph sizes, separations, the bound ring, lines and
// the Capricorn glyph) and keeps named visibility and colour themes. It owns the design model
// that the ephemeris driver, the chart view and both renderer targets read; every control
// writes the model as it changes, so what a control shows is what the next drawing uses.
// Made once at start, top-level and without an owner, so that it stays on screen while the
// main window is hidden behind the chart view.
#include <QColorDialog>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/forms/BuiltOnDemand.h"
#include "platform/forms/FieldBinder.h"
#include "platform/forms/FormGuard.h"
#include "core/ChartDesignSettings.h"
#include "core/ChartSession.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolButton;
class TFilteredEdit;
class ChartViewState;
class TPXChartPoint;

// The glyph code shown by the designer's sample of a colour: the point's or sign's glyph, a
// bound sample its planet's; Capricorn in the chosen style.
int DesignSampleGlyphCode(TDesignColor c, bool euroCapricorn);

// The controls are made at the first showing or at the first use that needs them (the
// program's start shows only the main window); the control members are null until then.
class TFormChartDesign : public TBuiltOnDemand<QWidget> {
  Q_OBJECT
public:
  static constexpr const char *Caption = "ChartWheel Designer";
  static constexpr const char *EmptySeparationMessage = "Please enter a value for glyph separation.";
  static constexpr const char *SeparationRangeMessage =
      "Glyph separation value should be between \r0.0 - 6.0, value reset to default.";
  static constexpr const char *UniqueThemeMessage = "You need to type in a unique theme name";
  static constexpr const char *DeleteThemeQuestion = "Are you sure you wish to delete this theme?";
  static constexpr const char *VisibilityThemes = "Themes\\Visibility";
  static constexpr const char *ColorThemes = "Themes\\Colors";
  // The colour samples that a colour theme holds: all but the seven bound colours.
  static constexpr int ThemeColorCount = dcSunLim;

  explicit TFormChartDesign(QWidget *parent = nullptr, ChartSession *session = nullptr);
  ~TFormChartDesign() override;

  // Puts the glyph font and the glyph characters on the samples, Capricorn in the style given
  // (the main window's showing does), then tells the session's other windows that the glyph
  // font is in force; samples not made yet take them when they are.
  void ApplyGlyphFont(bool euroCapricorn);
  // The European Capricorn box's state; the model's until the box is made.
  bool EuroCapricornChecked() const;

  // The settings in force, as the controls show them.
  // The settings in force: the controls' draft, committed at each change.
  const ChartDesignSettings &Settings() const { return model_->Value(); }

  // --- the settings store ---
  void RestoreOptions();
  void SaveOptions();
  // Themes: the 62 visibility boxes, or the 43 glyph sample colours, under the theme's key.
  void SaveVisibilityOptions(const QString &name);
  void RestoreVisibilityOptions(const QString &name);
  void SaveColorOptions(const QString &name);
  void RestoreColorOptions(const QString &name);

  // --- handlers ---
  void AssignColor(TPXChartPoint *sender);
  void AssignFontSize(int value);
  void AssignPlanetFontSize(int value);
  void AssignAngleFontSize(int value);
  void BtnSaveClick();
  void BtnApplyClick();
  void BtnCancelClick();
  void CBEuroCapricornClick();
  void actAddVisibleThemeExecute();
  void actAddVisibleThemeUpdate();
  void actAddColorThemeExecute();
  void actAddColorThemeUpdate();
  void LBVisibleThemesClick();
  void LBColorThemesClick();
  void bbRemoveVisClick();
  void bbRemoveColorClick();
  void ShowHintInStatusBar(const QString &hint);

  // The characters that the separation edits and the theme name edits let through.
  static QString NumberKeyFilter();
  static QString ThemeNameKeyFilter();

  // --- controls (tests and the main window find them by these names too) ---
  QTabWidget *PgCtrl = nullptr;
  QCheckBox *CBDrawLines = nullptr;
  QSpinBox *SEAngleWidth = nullptr;
  QCheckBox *CBVisible[vpCount] = {};   // CBSun .. CBTranspluto
  QCheckBox *CBVisible2[vpCount] = {};  // CBSun2 .. CBTranspluto2
  TFilteredEdit *EdtGlyphSep = nullptr, *EdtGlyphSepOuter = nullptr, *EdtGlyphSepInner = nullptr;
  TPXChartPoint *Sample[dcCount] = {};  // CPSun .. CPSaturnLim
  QSpinBox *SEFontSize = nullptr, *SEGlyphFontSize = nullptr, *SEAsMcFontSize = nullptr;
  QCheckBox *CBEuroCapricorn = nullptr;
  QCheckBox *CBShowBoundUni = nullptr, *CBShowBoundBi = nullptr, *CBPrintBoundOnly = nullptr;
  TFilteredEdit *EditVisibleTheme = nullptr, *EditColorTheme = nullptr;
  QAction *actAddVisibleTheme = nullptr, *actAddColorTheme = nullptr;
  QToolButton *bbAddVis = nullptr, *bbAddColor = nullptr;
  QListWidget *LBVisibleThemes = nullptr, *LBColorThemes = nullptr;
  QPushButton *bbRemoveVis = nullptr, *bbRemoveColor = nullptr;
  QPushButton *BtnCancel = nullptr, *BtnHelp = nullptr, *BtnApply = nullptr, *BtnSave = nullptr;
  QStatusBar *SBChartDesign = nullptr;
  // The colour dialog of the samples, made when a sample first asks for it.
  QColorDialog *ColorDialog();

protected:
  void BuildContents() override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void BuildGeneralPage();
  void BuildVisibilityPage(bool outer);
  void BuildGlyphsPage();
  void BuildBoundsPage();
  void BuildThemesPage();
  TPXChartPoint *MakeSample(TDesignColor c, QWidget *parent);
  TFilteredEdit *MakeSeparationEdit(const char *name, QWidget *parent);
  void FormShow();
  void FormHide();
  void ToControls();
  void ApplySampleColors();
  void PutGlyphFontOnSamples(bool euro);
  // The view's labels follow the size spins at once.
  void TellFontSizes();
  void RedrawChartView();
  // The check of a separation edit when it is left; true when its text was taken.
  bool CheckGlyphSeparation(TFilteredEdit *edit);
  void RestoreFormBounds();
  void SaveFormBounds();
  void LoadThemeLists();
  void AddTheme(QLineEdit *edit, QListWidget *list, bool colors);
  void ThemeListClick(QListWidget *list, QPushButton *remove, bool colors);
  void DeleteTheme(QListWidget *list, QPushButton *remove, const char *themes);
  TFormGuard Guard{this};

  // The session's chart view, whose labels, separators and drawing follow this window (null
  // without a session).
  ChartViewState *View() const;
  // The draft in force at once: each change of it is committed to the model, told as part.
  void Commit(TDesignPart part);
  // The model's values, taken again into the draft and the controls.
  void FollowModel();
  ChartSession *session_;
  TSessionModel<TSettingsModel<ChartDesignSettings>> model_;
  ChartDesignSettings settings_ = model_->Value();  // the draft the controls edit
  bool committing_ = false;  // the draft's commit is on its way: its notice is the window's own
  QColorDialog *ColorDialog1 = nullptr;
  bool glyphsPending_ = false, glyphsEuro_ = false;
  bool firstShow_ = true;
  bool pushing_ = false;
  TFieldBinder<ChartDesignSettings> binder_{settings_};
  bool checking_ = false;
};
