#pragma once
// The floors' chart taken from the drawing rig: the points, cusps and Ascendant the report
// draws, as the rig computed them, so that both sides of a benchmark draw the same chart.
#include "BareFloors.h"
#include "core/PXBirthChart.h"
#include "display/ViewChartPoints.h"
#include "support/RenderRig.h"

inline TBareChart BareChartOf(const TRenderRig &rig) {
  TBareChart chart;
  const TPXBirthChart &birth = rig.driver.PXBirthChart1();
  // Every point the wheel shows in its ring, the lots too, with the mark it gives a retrograde one.
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    if (!rig.points.Inner(p).Shown()) continue;
    chart.longitude.push_back(rig.points.InnerConverter(p)->Longitude());
    chart.retrograde.push_back(HasRetrogradeMark(p) && ChartRetrograde(birth, p));
  }
  for (int h = 1; h <= 12; ++h) chart.cusps[h] = rig.cusps[h - 1];
  chart.ascmc[0] = birth.AscPos();
  return chart;
}
