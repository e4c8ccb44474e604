#include "core/ChartSession.h"

#include "core/SwissEph.h"
#include "platform/SettingsStore.h"

ChartSession::ChartSession(bool screen96Dpi)
    : html_(screen96Dpi),
      driver_(std::make_unique<TFormSwissEph>(&charts_, &options_.Value(), &design_.Value())) {
  viewState_.SetDriver(driver_.get());
  // The view's lists follow a removal of lines themselves, and the state with them; after a
  // reset the state follows on its own.
  QObject::connect(&chartLines_, &ChartListStore::DeletedInOneReset, &viewState_,
                   [this](const std::vector<int> &rows) { viewState_.FollowDeletedLines(rows, chartLines_.Count()); });
}

ChartSession::~ChartSession() = default;

std::vector<std::string> ChartSession::RestoreOptions() {
  TSettingsStore store;
  std::vector<std::string> notes;
  options_.Restore([&](ProgramOptions &o) { o.Load(store, &notes); });
  loadedOptions_ = options_.Value();
  // The reset date order is stored, so that the next start reads it; a store that cannot be
  // written keeps the note for the next start.
  if (!notes.empty() &&
      notes.front().rfind(store.SettingName(ProgramOptions::Section, ProgramOptions::DateStyleName), 0) == 0) {
    try {
      store.WriteInteger(ProgramOptions::Section, ProgramOptions::DateStyleName, options_.Value().DateStyle);
    } catch (const std::exception &) {
    }
  }
  ApplyOptions();
  return notes;
}

void ChartSession::SaveOptions() {
  options_.Save([this](const ProgramOptions &o) {
    TSettingsStore store;
    o.Save(store, loadedOptions_);
    RestoreOptions();
  });
}

void ChartSession::ApplyOptions() {
  const ProgramOptions &o = options_.Value();
  TDateStyle style = dsAmerican;
  // Any other item changes nothing.
  if (ProgramOptions::DateStyleOfItem(o.DateStyle, style)) ApplyDateStyle(style);
  TPXBirthChart &chart = driver_->PXBirthChart1();
  // A stored item outside the list selects neither father formula.
  chart.SetUseHalbrecht(o.UseHalbrecht);
  if (o.SatComb == 0) chart.SetUseGreek(true);
  else if (o.SatComb == 1) chart.SetUseGreek(false);
  // The shown chart is not computed again for new lot rules: its lots are cast again here, so
  // that every reader of the chart finds them by the rules in force.
  chart.CalcOtherLots();
}

void ChartSession::RestoreDesign(bool screen96Dpi) {
  const TSettingsStore store;
  design_.Restore([&](ChartDesignSettings &d) { d.Load(store, screen96Dpi); });
}

void ChartSession::SaveDesign() {
  design_.Save([](const ChartDesignSettings &d) {
    TSettingsStore store;
    d.Save(store);
  });
}

std::vector<std::string> ChartSession::RestoreTimeLords() {
  const TSettingsStore store;
  std::vector<std::string> refused;
  timeLords_.Restore([&](TimeLordSettings &t) { t.Load(store, &refused); });
  return refused;
}

void ChartSession::SaveTimeLords() {
  timeLords_.Save([](const TimeLordSettings &t) {
    TSettingsStore store;
    t.Save(store);
  });
}

void ChartSession::RestoreChrema() {
  const TSettingsStore store;
  chrema_.Restore([&](ChremaHouses &h) { h.Load(store); });
}

void ChartSession::SaveChrema() {
  chrema_.Save([](const ChremaHouses &h) {
    TSettingsStore store;
    h.Save(store);
  });
}

void ChartSession::RestoreHtml(bool screen96Dpi) {
  const TSettingsStore store;
  html_.Restore([&](HtmlPrintSettings &h) { h.Load(store, screen96Dpi); });
}

void ChartSession::SaveHtml() {
  html_.Save([](const HtmlPrintSettings &h) {
    TSettingsStore store;
    h.Save(store);
  });
}

void ChartSession::ApplyDateStyle(TDateStyle style) {
  driver_->PXDateTime1().SetDateStyle(style);
  driver_->PXDateTime2().SetDateStyle(style);
  emit DateStyleChanged(style);
}
