#pragma once
// What stands where the wheel itself puts it, searched a place clear of the rings: the sign
// glyphs in the zodiac ring, the inner Ascendant's and Midheaven's glyphs, and the cusp texts,
// each at the largest size up to the options' at which it finds one. The points' blocks are
// spread after them and, where they stand among them, keep off their boxes.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "display/WheelLayout.h"
#include "display/WheelRings.h"

// The inner angles' glyphs as fitted: their font, its size in points, their cells' top left on
// both targets, and the places the layout gives (on the view the anchors of their controls).
struct TAngleGlyphFit {
  QFont font;
  int size = 0;
  QPoint cells[2];
  QPoint given[2];
};

class TCuspTextLayout {
public:
  TCuspTextLayout(const TWheelRings &rings, const TWheelLayoutInput &in, TTextMeasures &texts)
      : rings_(rings), in_(in), texts_(texts), room_(RoomOf(rings, in, false)), deepRoom_(RoomOf(rings, in, true)) {}

  // Both inner angles' glyphs at the largest size up to the options' (on the view the controls')
  // at which both keep clear of the rings and the lines, not below what still reads.
  TAngleGlyphFit AngleGlyphs();
  // The largest size up to the options' at which every sign's ink fits its sector of the zodiac
  // ring, clear of the ticks and the circles, not below what still reads.
  TSignGlyphs SignGlyphs();
  // The cusp texts from their anchors, moved until they are clear of the rings, the lines, the
  // angles' glyphs and the cusp texts placed before them, set smaller where nothing is clear, but
  // not below what still reads: there the least move that keeps them off the other texts.
  TCuspTexts CuspTexts(const TAngleGlyphFit &angles);
  // The boxes of the cusp texts and the angles' glyphs, which a ring's blocks among them keep off.
  std::vector<TBoxEdges> FixedBoxes(const TCuspTexts &cusps, const TAngleGlyphFit &angles);
  // The most blank columns a cusp text keeps beside what stands next to it (TextGap).
  static int WidestGap(const TCuspTexts &cusps);

  // The quarter degrees a cusp text may move away from its cusp.
  static constexpr int kCuspSteps = 60;
  using TCuspRays = std::array<TPXUniWheel::TRay, kCuspSteps + 1>;

private:
  // The room the cusp texts' searches share, the wheel's and not a text's: the radius of the
  // anchors, the circles the texts stand between, how far a text may reach across on a ray, and
  // the radii about the anchors' inside the room, outward and inward. The deep room reaches on in
  // past the third circle to the next one, where a ring's blocks keep off the cusp texts: a text
  // that reads finds no place between the circles of the narrowest rooms.
  struct TCuspRoom {
    double R, inner, outer, across;
    int outFrom, outTo, inFrom, inTo;
    bool open = true;
  };
  static TCuspRoom RoomOf(const TWheelRings &rings, const TWheelLayoutInput &in, bool deep);

  class TCuspSearch;
  // What a cusp text keeps off: the texts placed before it, by the gap that keeps two numbers
  // apart, and the angles' glyphs, by a pixel.
  struct TTaken {
    TBoxEdges box;
    bool text;
  };
  std::optional<QPoint> FindAngleGlyphAt(TWheelPoint p, const QFont &font);
  std::vector<TTaken> AngleGlyphBoxes(const TAngleGlyphFit &angles);
  bool PlaceCuspText(int n, int k, TCuspTexts &placed, std::vector<TTaken> &taken, const TCuspRays &rays,
                     bool last);
  // The extent of a text: its cell, and on the image also its ink, which may reach past the cell.
  QRect Extent(const QFont &font, const QString &text);

  const TWheelRings &rings_;
  const TWheelLayoutInput &in_;
  TTextMeasures &texts_;
  const TCuspRoom room_, deepRoom_;
};
