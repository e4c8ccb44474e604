#pragma once
// The chart most period tests share, and a check of a sequence of lords and starts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/TimeLordSettings.h"

namespace PeriodFixture {

// Any Julian day will do; one of our era keeps the starts at realistic magnitudes.
inline constexpr double J = 2451545.0;

// Sun 100, Moon 200, Mercury 110, Venus 90, Mars 300, Jupiter 10, Saturn 150.
template <class Engine>
void SetPositions(Engine &e) {
  e.SetSunPos(100);
  e.SetMoonPos(200);
  e.SetMercuryPos(110);
  e.SetVenusPos(90);
  e.SetMarsPos(300);
  e.SetJupiterPos(10);
  e.SetSaturnPos(150);
}

// The positions with the Ascendant at 50, a night birth, the Sun in house 3, the Moon in house 6
// and the default chrematistic houses (1, 2, 4, 5, 7, 9, 10, 11): neither light's house counts.
template <class Engine>
void SetChart(Engine &e) {
  SetPositions(e);
  e.SetAscPos(50);
  e.SetIsDiurnal(false);
  e.SetSunHouse(3);
  e.SetMoonHouse(6);
  e.SetChremaHouses(ChremaHouses().HouseSet());
}

struct Row {
  const char *Lord;
  double Offset;  // days after the origin
};

// Entries 1, 2, ... of an engine's getters against the rows.
template <class NameOf, class StartOf>
void ExpectRows(NameOf name, StartOf start, double origin, std::initializer_list<Row> rows,
                double tolerance = 1e-6) {
  int i = 1;
  for (const Row &row : rows) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(name(i), row.Lord);
    EXPECT_NEAR(static_cast<double>(start(i)), origin + row.Offset, tolerance);
    ++i;
  }
}

// Periods 1, 2, ... of an engine's PeriodName and PeriodStart against the rows.
template <class Engine>
void ExpectPeriods(const Engine &e, double origin, std::initializer_list<Row> rows,
                   double tolerance = 1e-6) {
  ExpectRows([&e](int i) { return e.PeriodName(i); }, [&e](int i) { return e.PeriodStart(i); },
             origin, rows, tolerance);
}

}  // namespace PeriodFixture
