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
#include <utility>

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

  // The settings models, and their values.
  TSettingsModel<ProgramOptions> &OptionsModel() { return options_; }
  TSettingsModel<ChartDesignSettings> &DesignModel() { return design_; }
  TSettingsModel<TimeLordSettings> &TimeLordsModel() { return timeLords_; }
  TSettingsModel<ChremaHouses> &ChremaModel() { return chrema_; }
  TSettingsModel<HtmlPrintSettings> &HtmlModel() { return html_; }
  ProgramOptions &Options() { return options_.Value(); }
  const ProgramOptions &Options() const { return options_.Value(); }
  ChartDesignSettings &Design() { return design_.Value(); }
  const ChartDesignSettings &Design() const { return design_.Value(); }
  TimeLordSettings &TimeLords() { return timeLords_.Value(); }
  const TimeLordSettings &TimeLords() const { return timeLords_.Value(); }
  ChremaHouses &Chrema() { return chrema_.Value(); }
  const ChremaHouses &Chrema() const { return chrema_.Value(); }
  HtmlPrintSettings &Html() { return html_.Value(); }
  const HtmlPrintSettings &Html() const { return html_.Value(); }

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
