#pragma once
// The floors' chart taken from the drawing rig: the bodies, cusps and Ascendant the report
// draws, as the rig computed them, so that both sides of a benchmark draw the same chart.
#include "BareFloors.h"
#include "core/PXBirthChart.h"
#include "support/RenderRig.h"

inline TBareChart BareChartOf(const TRenderRig &rig) {
  TBareChart chart;
  for (TChartBody b : {cbSun, cbMoon, cbMercury, cbVenus, cbMars, cbJupiter, cbSaturn, cbUranus, cbNeptune, cbPluto,
                       cbNNode})
    chart.longitude.push_back(rig.driver.PXBirthChart1().Pos(b));
  for (int h = 1; h <= 12; ++h) chart.cusps[h] = rig.cusps[h - 1];
  chart.ascmc[0] = rig.driver.PXBirthChart1().AscPos();
  return chart;
}
