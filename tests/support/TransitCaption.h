#pragma once
// What a transit bi-wheel's caption says, read from the texts the chart view's drawing wrote,
// and the moment text worked out apart from the program, by Qt's calendar.
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <cmath>
#include <vector>

#include "display/ChartCanvas.h"

// The third line of the outside block (a transit's moment) as the last drawing wrote it: the
// blocks write their lines at x = 2, the inside block first.
inline QString OutsideMomentLine(const std::vector<TTextRecord> &texts) {
  QString last;
  for (const TTextRecord &r : texts)
    if (r.x == 2 && r.y == 30) last = r.text;
  return last;
}

// A UT moment as the transit stepper names it in the European order: "5/3/2005  12:30 am UT",
// on the nearest second.
inline QString EuropeanMomentText(double jd) {
  const qint64 seconds = static_cast<qint64>(std::floor((jd - 2440587.5) * 86400.0 + 0.5));
  const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
  return t.toString("d/M/yyyy  hh:mm ap") + " UT";
}
