#pragma once
// The layout of the square chart: a square cut into a 3 by 3 grid whose four corner cells are
// halved by diagonals, giving twelve house cells around the centre. House 1 is the middle of
// the left column and the houses run counter-clockwise. Each cell has a place for its sign's
// glyph and a table of slots into which the chart's points are stacked in the order of their
// degree within the sign. Plain geometry and counting: both drawing targets use it, each with
// its own picture size and glyph cell.
#include <array>
#include <vector>

#include "display/PXUniWheel.h"

// The top-left corner at which a glyph control is placed or a glyph character is written.
struct TSquareSlot {
  int Left = 0;
  int Top = 0;
  friend bool operator==(const TSquareSlot &, const TSquareSlot &) = default;
};

constexpr int SquareHouseCount = 12;
constexpr int SquareSlotsPerCell = 16;

// Twelve house cells of 16 slots each; a cell defines only its first DefinedSlots(house) of
// them, the rest stand at (0, 0).
class TSquareCellSlots {
public:
  // house 1 .. 12, slot 1 .. 16
  const TSquareSlot &Slot(int house, int slot) const { return slots_[house - 1][slot - 1]; }
  int DefinedSlots(int house) const { return defined_[house - 1]; }
  void Add(int house, int left, int top);

private:
  std::array<std::array<TSquareSlot, SquareSlotsPerCell>, SquareHouseCount> slots_{};
  std::array<int, SquareHouseCount> defined_{};
};

// One line of the frame, both end pixels included.
struct TSquareSegment {
  int X1, Y1, X2, Y2;
};
// The frame of a W by H picture: the outer edges, the lines at the thirds across the whole
// square, and the four diagonals from the outer corners to the corners of the centre cell.
std::array<TSquareSegment, 12> SquareFrameSegments(int W, int H);

// The slot tables for a picture of W by H pixels and a glyph cell of w by h.
TSquareCellSlots LayoutSquareCells(int W, int H, int w, int h);

// Where each house's sign glyph stands, indexed by house - 1.
std::array<TSquareSlot, SquareHouseCount> SignCellPositions(int W, int H, int w, int h);

// The number of the next free slot of each house cell, all 1 at the start of a drawing.
class THouseCellCounters {
public:
  THouseCellCounters() { Reset(); }
  void Reset() { next_.fill(1); }
  int Next(int house) const { return next_[house - 1]; }
  // The slot for the next point of the house, and the counter moved on. A cell that has run
  // out of its defined slots keeps giving its last one, so that a crowded house stacks its
  // overflow on its own last slot instead of in the picture's corner, and no count reads past
  // the table.
  TSquareSlot PlaceInHouseCell(int house, const TSquareCellSlots &slots);

private:
  std::array<int, SquareHouseCount> next_{};
};

// The whole degree of a longitude within its sign, 1 .. 30; 0 for a longitude that is no
// number, which places nothing.
int MoiraOf(double longitude);

// The points of the square chart in their placement order: the planets, the node, the angles
// and the four principal lots.
constexpr int SquarePointCount = 17;
extern const TWheelPoint SquarePlacementOrder[SquarePointCount];

// What the placement reads of one point.
struct TSquarePointState {
  int Moira = 0;
  int House = 0;
  bool Visible = true;
};

struct TSquarePlacement {
  int Index = 0;  // into SquarePlacementOrder
  int House = 0;
  TSquareSlot At;
};

// Degree by degree from 1 to 30, and within a degree in the placement order, each visible
// point takes the next slot of its house; the Ascendant always goes to house 1, and a house
// outside 1 .. 12 places nothing. The placements come in the order they were made.
std::vector<TSquarePlacement> PlaceSquarePoints(const std::array<TSquarePointState, SquarePointCount> &points,
                                                const TSquareCellSlots &slots, THouseCellCounters &counters);
