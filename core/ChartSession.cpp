#include "core/ChartSession.h"

#include "core/SwissEph.h"

ChartSession::ChartSession(bool screen96Dpi)
    : html_(screen96Dpi),
      driver_(std::make_unique<TFormSwissEph>(&charts_, &options_, &design_)) {
  viewState_.SetDriver(driver_.get());
}

ChartSession::~ChartSession() = default;

void ChartSession::SettingsSaved() const {
  for (const TListener &listener : settingsSaved_) listener();
}

void ChartSession::ApplyDateStyle(TDateStyle style) {
  driver_->PXDateTime1().SetDateStyle(style);
  driver_->PXDateTime2().SetDateStyle(style);
  for (const auto &listener : dateStyle_) listener(style);
}
