#pragma once
// The graphic ephemeris options: which natal and transiting points the graph draws, its glyph
// separation and whether heliacal phenomena are shown. Made once at start. Its controls are the
// live settings: a drawing reads them as they stand, stored or not; opening the dialog, or the
// graphic ephemeris window, reloads them from the store. The controls are made at the first
// showing or the first use of the options (the program's start shows only the main window).
#include <QDialog>

#include "display/GraphEphOptions.h"
#include "platform/forms/BuiltOnDemand.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFormEphOptions : public TBuiltOnDemand<QDialog> {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Graphic Ephemeris Options";

  explicit TFormEphOptions(QWidget *parent = nullptr);

  // The controls' states now.
  GraphEphOptions Options() const;
  void SetOptions(const GraphEphOptions &options);
  void LoadEphOptions();
  void SaveEphOptions();

  QCheckBox *Natal[GraphEphOptions::NatalCount] = {};      // CBSun .. CBPluto, CBNn, CBAsc, CBMc
  QCheckBox *Transit[GraphEphOptions::TransitCount] = {};  // CBSun2 .. CBPluto2, CBNn2
  QLineEdit *EditGlyphSep = nullptr;
  QCheckBox *CBShowHeliacal = nullptr;
  QTabWidget *PageControl = nullptr;
  QPushButton *BtnOK = nullptr, *BtnCancel = nullptr, *BtnHelp = nullptr;

protected:
  void BuildContents() override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
};
