#pragma once
// What the crowding tests of the wheels share: the texts and glyphs of a drawing with the point
// whose block each belongs to, the overlaps the crowding rule forbids, and crowded charts.
#include <gtest/gtest.h>

#include <QRect>
#include <cmath>
#include <string>
#include <vector>

#include "core/PXBirthChart.h"
#include "support/InkChecks.h"
#include "support/RenderRig.h"
#include "support/TestEnv.h"

struct TCrowdItem {
  QRect box;
  int owner;  // the point whose block it belongs to; -1 for the cusps, angles, signs and captions
  std::string what;
  int gap = 0;  // the blank columns it keeps beside another's box: a text with figures keeps VisibleGap
};

// The overlaps between the blocks of two points, or between a point's block and anything else
// of the wheel, and the boxes that stand side by side closer than their gap (GapBetween); the
// cusps' own texts beside their angles are laid out by the wheel, not spread.
inline std::string Overlaps(const std::vector<TCrowdItem> &items) {
  std::string found;
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      const int gap = items[i].gap || items[j].gap ? GapBetween(items[i].gap, items[j].gap) : 0;
      if (items[i].owner != items[j].owner && (items[i].owner >= 0 || items[j].owner >= 0) &&
          items[i].box.adjusted(-gap, 0, gap, 0).intersects(items[j].box))
        found += items[i].what + " / " + items[j].what + "; ";
    }
  return found;
}

// A seeded stream of reals, the same on every machine.
struct TCrowdRandom {
  unsigned seed;
  double operator()(double lo, double hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + (hi - lo) * ((seed >> 8) & 0xFFFFFF) / double(0x1000000);
  }
};

// A chart of the given positions with equal houses from the Ascendant.
inline void LoadCrowdChart(TRenderRig &rig, TPXBirthChart &chart, double asc, const double pos[10], double node,
                           const std::vector<bool> &retro, bool publish = true) {
  chart.SetAscPos(asc);
  chart.SetMCPos(std::fmod(asc + 270.0, 360.0));
  for (int b = cbSun; b <= cbPluto; ++b) chart.SetPos(static_cast<TChartBody>(b), pos[b]);
  chart.SetNNodePos(node);
  chart.SetMercuryRetro(retro[0]);
  chart.SetMarsRetro(retro[1]);
  chart.SetSaturnRetro(retro[2]);
  chart.SetNNodeRetro(true);
  for (int n = 0; n < 12; ++n) rig.cusps[n] = std::fmod(asc + 30.0 * n, 360.0);
  // The lots as the ephemeris driver casts them with the chart.
  chart.CalcLots();
  if (publish) rig.points.PublishChartPoints(chart, rig.cusps.data());
}

// A random chart with a crowd of five to seven points within ten degrees.
inline void LoadRandomCrowd(TRenderRig &rig, TPXBirthChart &chart, TCrowdRandom &next, bool publish = true) {
  const double asc = next(0, 360), centre = next(0, 360);
  double pos[10];
  const int crowd = 5 + static_cast<int>(next(0, 3));
  for (int b = 0; b < 10; ++b) pos[b] = b < crowd ? std::fmod(centre + next(0, 10), 360.0) : next(0, 360);
  const double node = std::fmod(centre + next(0, 10), 360.0);
  LoadCrowdChart(rig, chart, asc, pos, node, {next(0, 1) < 0.5, next(0, 1) < 0.5, true}, publish);
}

// The drawing rig with one chart in the list, the one both targets caption, and a log for the
// texts a drawing writes.
struct TCrowdTest : ::testing::Test {
  TTestEnv env;
  TRenderRig rig;
  std::vector<TTextRecord> log;

  void SetUp() override {
    rig.charts.BirthChartSet()->AddChart("Crowd", "Somewhere", "1/1/2000", "12:00:00", 0, "UT", "0N0 0", "0E0 0",
                                         false, "American");
    rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = rig.charts.BirthChartSet()->Items(0);
  }
};
