#pragma once
// The model of one run of the program: the chart list, the settings models and the ephemeris
// driver that computes over them. The program block makes it before any window and hands it to
// each window it makes, so that a window reads the model here and never through another
// window's controls or members. Every part of it announces its changes by signals: a settings
// model when it is restored, edited or saved (core/SettingsModel.h), the chart list when its
// lines or its chosen chart change, the view's state when what the view shows changes, and the
// driver when it publishes a computed chart.
#include <QObject>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "core/ChartListStore.h"
#include "core/ChartViewState.h"
#include "core/HtmlPrintSettings.h"
#include "core/PXBirthCharts.h"
#include "core/PXDateTime.h"
#include "core/ProgramOptions.h"
#include "core/SettingsModel.h"
#include "core/TimeLordSettings.h"

class TFormSwissEph;

class ChartSession : public QObject {
  Q_OBJECT
public:
  // screen96Dpi chooses the font-size defaults of the printing options until they are loaded.
  explicit ChartSession(bool screen96Dpi = true);
  ~ChartSession() override;
  ChartSession(const ChartSession &) = delete;
  ChartSession &operator=(const ChartSession &) = delete;

  TPXBirthCharts &Charts() { return charts_; }
  const TPXBirthCharts &Charts() const { return charts_; }
  // The chart list's lines as the main window shows them, and the chosen chart.
  ChartListStore &ChartLines() { return chartLines_; }
  const ChartListStore &ChartLines() const { return chartLines_; }

  // The settings models, and their values. A model's values change only by its own writes,
  // each of which tells its notice (core/SettingsModel.h).
  TSettingsModel<ProgramOptions> &OptionsModel() { return options_; }
  TSettingsModel<ChartDesignSettings> &DesignModel() { return design_; }
  TSettingsModel<TimeLordSettings> &TimeLordsModel() { return timeLords_; }
  TSettingsModel<ChremaHouses> &ChremaModel() { return chrema_; }
  TSettingsModel<HtmlPrintSettings> &HtmlModel() { return html_; }
  const ProgramOptions &Options() const { return options_.Value(); }
  const ChartDesignSettings &Design() const { return design_.Value(); }
  const TimeLordSettings &TimeLords() const { return timeLords_.Value(); }
  const ChremaHouses &Chrema() const { return chrema_.Value(); }
  const HtmlPrintSettings &Html() const { return html_.Value(); }

  // --- the settings in the store --------------------------------------------------------------
  // Each restore reads a model's section of the settings store and puts it in force (Restored),
  // each save writes the values in force there (Saved). A store that cannot be read or written
  // throws, and the model keeps its values.
  //
  // The options, then their date order and lot switches put in force; the notes name values the
  // store held out of range, which were reset (a reset date order is written back at once).
  std::vector<std::string> RestoreOptions();
  // What changed since the last restore goes over what the store holds now (another instance of
  // the program may have saved other options meanwhile); the options in force are then the
  // store's, restored before Saved is told.
  void SaveOptions();
  // The date order and the lot switches of the options in force, to the date models and the
  // driver's inner chart.
  void ApplyOptions();
  // The design; screen96Dpi chooses the font-size defaults.
  void RestoreDesign(bool screen96Dpi);
  void SaveDesign();
  // The time-lord settings; the texts name values the store held that were refused.
  std::vector<std::string> RestoreTimeLords();
  void SaveTimeLords();
  void RestoreChrema();
  void SaveChrema();
  void RestoreHtml(bool screen96Dpi);
  void SaveHtml();

  TFormSwissEph &Driver() { return *driver_; }
  // What the chart view shows, and the operations that change it.
  ChartViewState &ViewState() { return viewState_; }
  const ChartViewState &ViewState() const { return viewState_; }

  // The options' date order is put in force (restored or saved): the driver's moments take it,
  // then DateStyleChanged tells every window that keeps a date model of its own.
  void ApplyDateStyle(TDateStyle style);

signals:
  void DateStyleChanged(TDateStyle style);

private:
  TPXBirthCharts charts_;
  ChartListStore chartLines_;
  TSettingsModel<ProgramOptions> options_;
  TSettingsModel<ChartDesignSettings> design_;
  TSettingsModel<TimeLordSettings> timeLords_;
  TSettingsModel<ChremaHouses> chrema_;
  TSettingsModel<HtmlPrintSettings> html_;
  ProgramOptions loadedOptions_;  // the options as last read from the store
  std::unique_ptr<TFormSwissEph> driver_;
  ChartViewState viewState_;
};

// The model a window works with: the session's, or, for a window made without one (a window on
// its own in a test), a model of the window's own.
template <class T>
class TSessionModel {
public:
  template <class... A>
  explicit TSessionModel(T *shared, A &&...args)
      : own_(shared ? nullptr : std::make_unique<T>(std::forward<A>(args)...)), model_(shared ? shared : own_.get()) {}
  T &operator*() const { return *model_; }
  T *operator->() const { return model_; }
  T *get() const { return model_; }

private:
  std::unique_ptr<T> own_;
  T *model_;
};
