// The square chart's layout: the slot tables, the sign places, the degree of a point within its
// sign and the stacking of the points into their house cells. Expected values are worked out by
// hand from the layout's table for the two picture sides the program uses most.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/SquareChart.h"

namespace {

int IndexOf(TWheelPoint p) {
  for (int i = 0; i < SquarePointCount; ++i)
    if (SquarePlacementOrder[i] == p) return i;
  return -1;
}

// Every point hidden, so that a test shows only the points it sets.
std::array<TSquarePointState, SquarePointCount> NonePlaced() {
  std::array<TSquarePointState, SquarePointCount> s;
  for (auto &p : s) p = {0, 0, false};
  return s;
}

}  // namespace

TEST(SquareChartMoira, WholeDegreeWithinTheSign) {
  const struct {
    double lon;
    int moira;
  } cases[] = {{30.0, 1}, {29.99, 30}, {359.5, 30}, {0.0, 1}, {84.34, 25}, {182.61, 3}};
  for (const auto &c : cases) EXPECT_EQ(MoiraOf(c.lon), c.moira) << c.lon;
  // No number, no degree: such a point takes no slot.
  EXPECT_EQ(MoiraOf(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(MoiraOf(std::numeric_limits<double>::infinity()), 0);
  // A huge value still gives a degree of a sign, not an overflow.
  EXPECT_GE(MoiraOf(1e300), 1);
  EXPECT_LE(MoiraOf(1e300), 30);
}

TEST(SquareChartLayout, SlotsPerCell) {
  const int expected[12] = {16, 14, 13, 13, 13, 13, 16, 14, 14, 14, 14, 14};
  for (int W : {525, 639}) {
    const TSquareCellSlots s = LayoutSquareCells(W, W, 24, 24);
    for (int house = 1; house <= 12; ++house) {
      EXPECT_EQ(s.DefinedSlots(house), expected[house - 1]) << W << " house " << house;
      // The slots past the defined ones stand at (0, 0); the defined ones never do.
      for (int slot = 1; slot <= SquareSlotsPerCell; ++slot)
        EXPECT_EQ(s.Slot(house, slot) == TSquareSlot{}, slot > expected[house - 1]) << house << "/" << slot;
    }
  }
}

TEST(SquareChartLayout, SlotPositionsFollowTheTable) {
  // W = H, w = h = 24. For 525: T1 175, T2 350, N1 58, N8 467; for 639: 213, 426, 71, 568.
  const struct {
    int W, house, slot, left, top;
  } cases[] = {
      {525, 1, 1, 34, 190},   {525, 1, 8, 68, 190},   {525, 1, 16, 112, 214},  // 3w + 40, T1 + 15 + h
      {525, 2, 14, 106, 384}, {525, 3, 1, 45, 477},   {525, 3, 13, 117, 405},
      {525, 4, 9, 185, 453},  {525, 5, 6, 408, 453},  {525, 5, 11, 360, 501},
      {525, 6, 1, 467, 443},  {525, 6, 11, 501, 419}, {525, 7, 1, 467, 316},
      {525, 7, 16, 419, 292}, {525, 8, 14, 395, 117}, {525, 9, 11, 441, 10},
      {525, 10, 14, 172, 58}, {525, 11, 11, 117, 10}, {525, 12, 1, 34, 58},    // w + 10, N1
      {525, 12, 2, 34, 87},   {639, 1, 16, 112, 252}, {639, 3, 13, 155, 519},
      {639, 6, 1, 581, 544},  {639, 9, 11, 542, 10},  {639, 12, 1, 34, 71},
      {639, 12, 14, 106, 172},
  };
  for (const auto &c : cases) {
    const TSquareSlot at = LayoutSquareCells(c.W, c.W, 24, 24).Slot(c.house, c.slot);
    EXPECT_EQ(at.Left, c.left) << c.W << " house " << c.house << " slot " << c.slot;
    EXPECT_EQ(at.Top, c.top) << c.W << " house " << c.house << " slot " << c.slot;
  }
  // A glyph cell that is not square: x counts widths, y counts heights.
  const TSquareSlot at = LayoutSquareCells(525, 525, 20, 30).Slot(1, 16);
  EXPECT_EQ(at.Left, 100);
  EXPECT_EQ(at.Top, 220);
}

TEST(SquareChartLayout, SignPlacesAreTruncated) {
  const struct {
    int W, house, left, top;
  } cases[] = {
      {525, 1, 5, 250}, {525, 3, 75, 501}, {525, 8, 496, 75}, {525, 7, 496, 250},
      // 5 x 639 / 6 - 12 = 520.5 and 639 / 2 - 12 = 307.5: truncated, not rounded.
      {639, 2, 5, 520}, {639, 10, 307, 5}, {639, 5, 520, 615},
  };
  for (const auto &c : cases) {
    const TSquareSlot at = SignCellPositions(c.W, c.W, 24, 24)[c.house - 1];
    EXPECT_EQ(at.Left, c.left) << c.W << " house " << c.house;
    EXPECT_EQ(at.Top, c.top) << c.W << " house " << c.house;
  }
}

TEST(SquareChartPlacement, ByDegreeThenInPlacementOrder) {
  const TSquareCellSlots slots = LayoutSquareCells(525, 525, 24, 24);
  THouseCellCounters counters;
  auto s = NonePlaced();
  s[IndexOf(wpFortune)] = {12, 5, true};
  s[IndexOf(wpMars)] = {12, 5, true};
  s[IndexOf(wpPluto)] = {3, 5, true};  // a lower degree goes first, whatever the order
  s[IndexOf(wpSun)] = {12, 9, true};   // another house has its own counter
  const auto placed = PlaceSquarePoints(s, slots, counters);
  ASSERT_EQ(placed.size(), 4u);
  const TWheelPoint order[] = {wpPluto, wpSun, wpMars, wpFortune};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(SquarePlacementOrder[placed[k].Index], order[k]) << k;
  EXPECT_EQ(placed[0].At, slots.Slot(5, 1));
  EXPECT_EQ(placed[1].At, slots.Slot(9, 1));
  EXPECT_EQ(placed[2].At, slots.Slot(5, 2));  // Mars before Fortune
  EXPECT_EQ(placed[3].At, slots.Slot(5, 3));
  EXPECT_EQ(counters.Next(5), 4);
}

TEST(SquareChartPlacement, AscendantHiddenPointsAndHousesOutOfRange) {
  const TSquareCellSlots slots = LayoutSquareCells(639, 639, 24, 24);
  THouseCellCounters counters;
  auto s = NonePlaced();
  s[IndexOf(wpAsc)] = {2, 0, true};       // its house is never published
  s[IndexOf(wpSun)] = {7, 4, false};      // hidden: takes no slot
  s[IndexOf(wpMoon)] = {7, 4, true};      // so the Moon has the first
  s[IndexOf(wpMercury)] = {1, 0, true};   // no house: nothing
  s[IndexOf(wpVenus)] = {1, 13, true};    // nor here
  s[IndexOf(wpMars)] = {31, 4, true};     // no degree of a sign
  const auto placed = PlaceSquarePoints(s, slots, counters);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(SquarePlacementOrder[placed[0].Index], wpAsc);
  EXPECT_EQ(placed[0].House, 1);
  EXPECT_EQ(placed[0].At, slots.Slot(1, 1));
  EXPECT_EQ(SquarePlacementOrder[placed[1].Index], wpMoon);
  EXPECT_EQ(placed[1].At, slots.Slot(4, 1));
}

TEST(SquareChartPlacement, ACrowdedCellKeepsItsOverflowOnItsLastSlot) {
  const TSquareCellSlots slots = LayoutSquareCells(525, 525, 24, 24);
  // Fourteen points in house 3, which defines 13 slots: the 14th stands on the 13th, inside
  // its own cell, not at the picture's corner.
  {
    THouseCellCounters counters;
    auto s = NonePlaced();
    for (int i = 0, n = 0; n < 14; ++i)
      if (SquarePlacementOrder[i] != wpAsc) s[i] = {++n, 3, true};
    const auto placed = PlaceSquarePoints(s, slots, counters);
    ASSERT_EQ(placed.size(), 14u);
    EXPECT_EQ(placed[12].At, slots.Slot(3, 13));
    EXPECT_EQ(placed[13].At, slots.Slot(3, 13));
  }
  // All seventeen in one cell, for every cell: each stands on a defined slot of that cell,
  // and the counter stays within the table.
  for (int house = 1; house <= 12; ++house) {
    THouseCellCounters counters;
    for (int k = 1; k <= SquarePointCount; ++k) {
      const TSquareSlot at = counters.PlaceInHouseCell(house, slots);
      EXPECT_EQ(at, slots.Slot(house, std::min(k, slots.DefinedSlots(house)))) << house << " point " << k;
      EXPECT_LE(counters.Next(house), SquareSlotsPerCell + 1);
    }
    EXPECT_EQ(counters.Next(house == 1 ? 2 : 1), 1);  // the other cells untouched
    counters.Reset();
    EXPECT_EQ(counters.Next(house), 1);
  }
}
