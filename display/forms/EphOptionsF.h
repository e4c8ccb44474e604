#pragma once
// The graphic ephemeris options: which natal and transiting points the graph draws, its glyph
// separation and whether heliacal phenomena are shown. Made once at start. Its controls are the
// live settings: each change of their draft is committed to the session's model of the options
// (display/GraphEphModel.h) at once, which a drawing reads as it stands, stored or not; opening the
// dialog, or the graphic ephemeris window, reloads the model from the store, and the controls
// follow every change of the model made elsewhere. The controls are made at the first showing
// or the first change of the model (the program's start shows only the main window).
#include <QDialog>

#include "core/ChartSession.h"
#include "display/GraphEphModel.h"
#include "display/GraphEphOptions.h"
#include "platform/forms/BuiltOnDemand.h"
#include "platform/forms/FieldBinder.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFormEphOptions : public TBuiltOnDemand<QDialog> {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Graphic Ephemeris Options";

  // A dialog made without a session keeps one of its own.
  explicit TFormEphOptions(QWidget *parent = nullptr, ChartSession *session = nullptr);

  // The options in force, as the controls hold them.
  GraphEphOptions Options() const { return model_.Value(); }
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

private:
  void PutOnControls();

  TSessionModel<ChartSession> session_;
  TGraphEphModel &model_;
  GraphEphOptions draft_ = model_.Value();
  bool committing_ = false;  // the draft's commit is on its way: its notice is the window's own
  TFieldBinder<GraphEphOptions> binder_{draft_};
};
