#include "core/ChartSession.h"

#include "core/SwissEph.h"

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

void ChartSession::ApplyDateStyle(TDateStyle style) {
  driver_->PXDateTime1().SetDateStyle(style);
  driver_->PXDateTime2().SetDateStyle(style);
  emit DateStyleChanged(style);
}
