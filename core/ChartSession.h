#pragma once
// The model of one run of the program: the chart list, the settings models and the ephemeris
// driver that computes over them. The program block makes it before any window and hands it to
// each window it makes, so that a window reads the model here and never through another
// window's controls or members. A window that saves settings says so here, and whoever shows
// them (the main window's summary) listens; a computed chart reaches its listeners through the
// driver's publish handlers.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "core/ChartListStore.h"
#include "core/ChartViewState.h"
#include "core/HtmlPrintSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/TimeLordSettings.h"

class TFormSwissEph;

class ChartSession {
public:
  using TListener = std::function<void()>;

  // screen96Dpi chooses the font-size defaults of the printing options until they are loaded.
  explicit ChartSession(bool screen96Dpi = true);
  ~ChartSession();
  ChartSession(const ChartSession &) = delete;
  ChartSession &operator=(const ChartSession &) = delete;

  TPXBirthCharts &Charts() { return charts_; }
  const TPXBirthCharts &Charts() const { return charts_; }
  // The chart list's lines as the main window shows them, and the chosen chart.
  ChartListStore &ChartLines() { return chartLines_; }
  const ChartListStore &ChartLines() const { return chartLines_; }
  ProgramOptions &Options() { return options_; }
  const ProgramOptions &Options() const { return options_; }
  ChartDesignSettings &Design() { return design_; }
  const ChartDesignSettings &Design() const { return design_; }
  TimeLordSettings &TimeLords() { return timeLords_; }
  const TimeLordSettings &TimeLords() const { return timeLords_; }
  ChremaHouses &Chrema() { return chrema_; }
  const ChremaHouses &Chrema() const { return chrema_; }
  HtmlPrintSettings &Html() { return html_; }
  const HtmlPrintSettings &Html() const { return html_; }
  TFormSwissEph &Driver() { return *driver_; }
  // What the chart view shows, and the operations that change it.
  ChartViewState &ViewState() { return viewState_; }
  const ChartViewState &ViewState() const { return viewState_; }

  // Listeners are told in the order they were added.
  void OnSettingsSaved(TListener listener) { settingsSaved_.push_back(std::move(listener)); }
  void SettingsSaved() const;
  // The options' date order was put in force (restored or saved): the driver's moments take it,
  // then every listener that keeps a date model of its own.
  void OnDateStyle(std::function<void(TDateStyle)> listener) { dateStyle_.push_back(std::move(listener)); }
  void ApplyDateStyle(TDateStyle style);

private:
  TPXBirthCharts charts_;
  ChartListStore chartLines_;
  ProgramOptions options_;
  ChartDesignSettings design_;
  TimeLordSettings timeLords_;
  ChremaHouses chrema_;
  HtmlPrintSettings html_;
  std::unique_ptr<TFormSwissEph> driver_;
  ChartViewState viewState_;
  std::vector<TListener> settingsSaved_;
  std::vector<std::function<void(TDateStyle)>> dateStyle_;
};

// The model a window edits: the session's, or, for a window made without one (a window on its
// own in a test), a model of the window's own.
template <class T>
class TSessionModel {
public:
  template <class... A>
  explicit TSessionModel(T *shared, A &&...args)
      : own_(shared ? nullptr : std::make_unique<T>(std::forward<A>(args)...)), model_(shared ? shared : own_.get()) {}
  T &operator*() const { return *model_; }

private:
  std::unique_ptr<T> own_;
  T *model_;
};
