#include "core/ChartSession.h"

#include "core/SwissEph.h"

ChartSession::ChartSession(bool screen96Dpi)
    : html_(screen96Dpi),
      driver_(std::make_unique<TFormSwissEph>(&charts_, &options_, &design_)) {}

ChartSession::~ChartSession() = default;

void ChartSession::SettingsSaved() const {
  for (const TListener &listener : settingsSaved_) listener();
}
