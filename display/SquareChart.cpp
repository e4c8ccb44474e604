#include "display/SquareChart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/Rounding.h"

void TSquareCellSlots::Add(int house, int left, int top) {
  int &n = defined_[house - 1];
  if (n < SquareSlotsPerCell) slots_[house - 1][n++] = {left, top};
}

namespace {

// The thirds and ninths of each axis; on a square picture both axes give the same values.
struct TSquareGrid {
  int X1, X2, XN8, Y1, Y2, YN1, YN8;
  TSquareGrid(int W, int H)
      : X1(Round(W / 3.0)), X2(Round(2.0 * W / 3.0)), XN8(Round(W - W / 9.0)), Y1(Round(H / 3.0)),
        Y2(Round(2.0 * H / 3.0)), YN1(Round(H / 9.0)), YN8(Round(H - H / 9.0)) {}
};

}  // namespace

std::array<TSquareSegment, 12> SquareFrameSegments(int W, int H) {
  const TSquareGrid g(W, H);
  return {{
      {1, 1, 1, H},
      {1, 1, W, 1},
      {1, 1, g.X1, g.Y1},
      {1, g.Y1, W, g.Y1},
      {1, g.Y2, W, g.Y2},
      {g.X1, 1, g.X1, H},
      {g.X2, 1, g.X2, H},
      {g.X2, g.Y2, W, H},
      {1, H, g.X1, g.Y2},
      {g.X2, g.Y1, W, 1},
      {W - 1, 1, W - 1, H - 1},
      {W - 1, H - 1, 1, H - 1},
  }};
}

namespace {

// The slots of one picture's cells, added a column or a row at a time.
struct TSlotRows {
  TSquareCellSlots &Slots;
  // A column of n slots at x, from y0 down (step h) or up (step -h).
  void Column(int house, int x, int y0, int step, int n) {
    for (int k = 0; k < n; ++k) Slots.Add(house, x, y0 + k * step);
  }
  // Slots along one row at y, one for each glyph-width multiple j.
  void Row(int house, int x0, int sign, int wd, int y, std::initializer_list<int> js) {
    for (int j : js) Slots.Add(house, x0 + sign * j * wd, y);
  }
};

// Houses 1 to 6: the left column's middle, the lower-left corner, the bottom row's middle and
// the lower-right corner.
void AddLowerHouses(TSlotRows &rows, const TSquareGrid &g, int W, int H, int w, int h) {
  const int X1 = g.X1, X2 = g.X2, Y1 = g.Y1, Y2 = g.Y2, YN8 = g.YN8;
  // 1: middle of the left column.
  rows.Column(1, w + 10, Y1 + 15, h, 7);
  rows.Column(1, 2 * w + 20, Y1 + 15, h, 7);
  rows.Column(1, 3 * w + 40, Y1 + 15, h, 2);

  // 2: lower-left corner, the triangle along the left edge.
  rows.Column(2, w + 10, Y2 + 10, h, 5);
  rows.Column(2, 2 * w + 10, Y2 + 10, h, 4);
  rows.Column(2, 3 * w + 10, Y2 + 10, h, 3);
  rows.Column(2, 4 * w + 10, Y2 + 10, h, 2);

  // 3: lower-left corner, the triangle along the bottom edge.
  rows.Row(3, X1 - 10, -1, w, H - 2 * h, {5, 4, 3, 2, 1});
  rows.Row(3, X1 - 10, -1, w, H - 3 * h, {4, 3, 2, 1});
  rows.Row(3, X1 - 10, -1, w, H - 4 * h, {3, 2, 1});
  rows.Row(3, X1 - 10, -1, w, H - 5 * h, {2});

  // 4: middle of the bottom row.
  rows.Row(4, X1 + 10, 1, w, H - 2 * h, {0, 1, 2, 3, 4, 5, 6, 7});
  rows.Row(4, X1 + 10, 1, w, H - 3 * h, {0, 1, 2, 3, 4});

  // 5: lower-right corner, the triangle along the bottom edge.
  rows.Row(5, X2 + 10, 1, w, H - 2 * h, {0, 1, 2, 3});
  rows.Row(5, X2 + 10, 1, w, H - 3 * h, {0, 2, 3});
  rows.Row(5, X2 + 10, 1, w, H - 4 * h, {0, 1});
  rows.Row(5, X2 + 10, 1, w, H - 5 * h, {2});
  rows.Row(5, X2 + 10, 1, w, H - h, {0, 1, 2});

  // 6: lower-right corner, the triangle along the right edge.
  for (int k : {1, 2, 3, 4}) rows.Slots.Add(6, W - 2 * w - 10, YN8 - k * h);
  for (int k : {2, 3, 4}) rows.Slots.Add(6, W - 3 * w - 10, YN8 - k * h);
  for (int k : {3, 4}) rows.Slots.Add(6, W - 4 * w - 10, YN8 - k * h);
  rows.Slots.Add(6, W - 5 * w - 10, YN8 - 4 * h);
  for (int k : {2, 3, 4}) rows.Slots.Add(6, W - w, YN8 - k * h);
}

// Houses 7 to 12: the right column's middle, the upper-right corner, the top row's middle and
// the upper-left corner.
void AddUpperHouses(TSlotRows &rows, const TSquareGrid &g, int W, int w, int h) {
  const int X1 = g.X1, X2 = g.X2, XN8 = g.XN8, Y1 = g.Y1, Y2 = g.Y2, YN1 = g.YN1;
  // 7: middle of the right column.
  rows.Column(7, W - 2 * w - 10, Y2 - 10 - h, -h, 7);
  rows.Column(7, W - 3 * w - 10, Y2 - 10 - h, -h, 7);
  rows.Column(7, W - 4 * w - 10, Y2 - 10 - h, -h, 2);

  // 8: upper-right corner, the triangle along the right edge.
  rows.Column(8, W - 2 * w - 10, Y1 - 10 - h, -h, 5);
  rows.Column(8, W - 3 * w - 10, Y1 - 10 - h, -h, 4);
  rows.Column(8, W - 4 * w - 10, Y1 - 10 - h, -h, 3);
  rows.Column(8, W - 5 * w - 10, Y1 - 10 - h, -h, 2);

  // 9: upper-right corner, the triangle along the top edge.
  rows.Row(9, XN8, -1, w, h + 10, {1, 2, 3, 4});
  rows.Row(9, XN8, -1, w, 2 * h + 10, {2, 3, 4});
  rows.Row(9, XN8, -1, w, 3 * h + 10, {3, 4});
  rows.Row(9, XN8, -1, w, 4 * h + 10, {4});
  rows.Slots.Add(9, XN8 - w - 2, 10);
  rows.Row(9, XN8, -1, w, 10, {2, 3, 4});

  // 10: middle of the top row.
  rows.Row(10, X2 - 10, -1, w, h + 10, {1, 2, 3, 4, 5, 6, 7});
  rows.Row(10, X2 - 10, -1, w, 2 * h + 10, {1, 2, 3, 4, 5, 6, 7});

  // 11: upper-left corner, the triangle along the top edge.
  rows.Row(11, X1 - 10, -1, w, h + 10, {1, 2, 3, 4});
  rows.Row(11, X1 - 10, -1, w, 2 * h + 10, {1, 2, 3});
  rows.Row(11, X1 - 10, -1, w, 3 * h + 10, {1, 2});
  rows.Row(11, X1 - 10, -1, w, 4 * h + 10, {1});
  rows.Row(11, X1 - 10, -1, w, 10, {2, 3, 4, 5});

  // 12: upper-left corner, the triangle along the left edge.
  rows.Slots.Add(12, w + 10, YN1);
  for (int k : {1, 2, 3, 4}) rows.Slots.Add(12, w + 10, YN1 + 5 + k * h);
  for (int k : {1, 2, 3, 4}) rows.Slots.Add(12, 2 * w + 10, YN1 + 5 + k * h);
  for (int k : {2, 3, 4}) rows.Slots.Add(12, 3 * w + 10, YN1 + 5 + k * h);
  for (int k : {3, 4}) rows.Slots.Add(12, 4 * w + 10, YN1 + 5 + k * h);
}

}  // namespace

TSquareCellSlots LayoutSquareCells(int W, int H, int w, int h) {
  const TSquareGrid g(W, H);
  TSquareCellSlots s;
  TSlotRows rows{s};
  AddLowerHouses(rows, g, W, H, w, h);
  AddUpperHouses(rows, g, W, w, h);
  return s;
}

std::array<TSquareSlot, SquareHouseCount> SignCellPositions(int W, int H, int w, int h) {
  auto t = [](double v) { return Trunc(v); };
  return {{
      {5, t(H / 2.0 - h / 2.0)},
      {5, t(5.0 * H / 6.0 - h / 2.0)},
      {t(W / 6.0 - w / 2.0), H - h},
      {t(W / 2.0 - w / 2.0), H - h},
      {t(5.0 * W / 6.0 - w / 2.0), H - h},
      {W - w - 5, t(5.0 * H / 6.0 - h / 2.0)},
      {W - w - 5, t(H / 2.0 - h / 2.0)},
      {W - w - 5, t(H / 6.0 - h / 2.0)},
      {t(5.0 * W / 6.0 - w / 2.0), 5},
      {t(W / 2.0 - w / 2.0), 5},
      {t(W / 6.0 - w / 2.0), 5},
      {5, t(H / 6.0 - h / 2.0)},
  }};
}

TSquareSlot THouseCellCounters::PlaceInHouseCell(int house, const TSquareCellSlots &slots) {
  int &next = next_[house - 1];
  const int defined = slots.DefinedSlots(house);
  const TSquareSlot at = defined > 0 ? slots.Slot(house, std::min(next, defined)) : TSquareSlot{};
  if (next < SquareSlotsPerCell + 1) ++next;
  return at;
}

int MoiraOf(double longitude) {
  if (!std::isfinite(longitude)) return 0;
  // The remainder keeps the sign of the longitude, so a negative one falls outside 1 .. 30.
  return static_cast<int>(std::fmod(std::trunc(longitude), 30.0)) + 1;
}

constexpr TWheelPoint SquarePlacementOrder[SquarePointCount] = {
    wpSun,    wpMoon,  wpMercury, wpVenus, wpMars,    wpJupiter, wpSaturn, wpUranus,    wpNeptune,
    wpPluto,  wpNN,    wpAsc,     wpMC,    wpFortune, wpSpirit,  wpExalt,  wpBasis};
// The square chart holds the wheel's points but the minor bodies.
static_assert(WheelOrderListsEachOnce(SquarePlacementOrder,
                                      [](const TChartPointRow &r) { return r.OnWheel() && !r.Minor(); }),
              "SquarePlacementOrder lists each point of the square chart once");

std::vector<TSquarePlacement> PlaceSquarePoints(const std::array<TSquarePointState, SquarePointCount> &points,
                                                const TSquareCellSlots &slots, THouseCellCounters &counters) {
  std::vector<TSquarePlacement> out;
  for (int moira = 1; moira <= 30; ++moira)
    for (int i = 0; i < SquarePointCount; ++i) {
      const TSquarePointState &p = points[i];
      if (p.Moira != moira || !p.Visible) continue;
      // The Ascendant's house is never published: it is the first house by definition.
      const int house = SquarePlacementOrder[i] == wpAsc ? 1 : p.House;
      if (house < 1 || house > SquareHouseCount) continue;
      out.push_back({i, house, counters.PlaceInHouseCell(house, slots)});
    }
  return out;
}
