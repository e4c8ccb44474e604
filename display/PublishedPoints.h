#pragma once
// The chart as displayed, as one model of the session: the points and converters that the
// driver's publishing fills (display/ViewChartPoints.h), which the chart view shows and the
// reports, the HTML report and the testimony wizard read. It belongs to the session, as a child
// that lives as long as the session does, so that no reader takes it from the chart view window.
#include <QObject>

#include "display/ViewChartPoints.h"

class ChartSession;

class TPublishedPoints : public QObject {
  Q_OBJECT
public:
  explicit TPublishedPoints(ChartSession &session);

  TViewChartPoints &Points() { return points_; }
  const TViewChartPoints &Points() const { return points_; }

signals:
  // The driver published a chart into the inner ring, or with outer into the outer ring.
  void Published(bool outer);

private:
  TViewChartPoints points_;
};

// The session's chart as displayed, made at the first question.
TPublishedPoints &PublishedPoints(ChartSession &session);
