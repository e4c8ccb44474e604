/*
 * Relays each chart the driver publishes into the session's one point model, then signals its
 * readers.
 */
#include "display/PublishedPoints.h"

#include "core/ChartSession.h"
#include "core/SwissEph.h"

TPublishedPoints::TPublishedPoints(ChartSession &session) : QObject(&session) {
  TFormSwissEph *driver = &session.Driver();
  connect(driver, &TFormSwissEph::Published, this, [this, driver](TPXBirthChart *chart, bool outer) {
    // Filled before the signal, so directly connected slots read the new points.
    points_.Publish(*driver, *chart, outer);
    emit Published(outer);
  });
}

TPublishedPoints &PublishedPoints(ChartSession &session) {
  // Finds the earlier instance because the constructor parents it to the session.
  if (auto *points = session.findChild<TPublishedPoints *>(QString(), Qt::FindDirectChildrenOnly)) return *points;
  return *new TPublishedPoints(session);
}
