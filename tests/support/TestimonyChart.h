#pragma once
// A night chart placed by hand, with Egyptian bounds and Dorothean trigons, whose eminence and
// testimony are worked out by hand in the tests: Sun 100, Moon 200, Mercury 110, Venus 90,
// Mars 300, Jupiter 10, Saturn 150, Ascendant 50 (Taurus), and its lots.
#include "core/PXBirthChart.h"

inline void SetChartSect(TPXBirthChart &c, bool day) {
  c.SetSunrise("6:00");
  c.SetSunset("18:00");
  c.SetChartLocalTime(day ? "12:00" : "22:00");
}

// The sect and systems first, then the Ascendant, then the planets, then the lots: the order in
// which the ephemeris driver fills a chart.
struct TChartPlacement {
  bool day = false;
  int boundSystem = 0, trigonSystem = 0;
  double asc = 50, sun = 100, moon = 200, mercury = 110, venus = 90, mars = 300, jupiter = 10, saturn = 150;
};

inline void PlaceChart(TPXBirthChart &c, const TChartPlacement &p = {}) {
  SetChartSect(c, p.day);
  c.SetBoundSystem(p.boundSystem);
  c.SetTrigonSystem(p.trigonSystem);
  c.SetAscPos(p.asc);
  c.SetMCPos(p.asc + 270 >= 360 ? p.asc - 90 : p.asc + 270);
  c.SetSunPos(p.sun);
  c.SetMoonPos(p.moon);
  c.SetMercuryPos(p.mercury);
  c.SetVenusPos(p.venus);
  c.SetMarsPos(p.mars);
  c.SetJupiterPos(p.jupiter);
  c.SetSaturnPos(p.saturn);
  c.CalcLots();
}
