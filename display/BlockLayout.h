#pragma once
// The points' blocks of a ring: each block (glyph, degree, sign, minutes and retrograde mark)
// stacked on its ray inside the ring, and the ring's points spread so that no block runs into its
// neighbour's, nor into the lines across the rings, nor, where they stand among them, into the
// cusp texts and the angles' glyphs. A ring too full for that at its sizes is set smaller.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <array>
#include <span>
#include <vector>

#include "display/WheelLayout.h"
#include "display/WheelRings.h"

// One box of a point's block: at the given radius, the box from the anchor's offset.
struct TBlockBox {
  double radius;
  int dx, dy, width, height;
  TWheelFamily family = wfGlyph;
  bool operator==(const TBlockBox &) const = default;
};
using TBlock = std::vector<TBlockBox>;

class TBlockLayout {
public:
  TBlockLayout(const TWheelRings &rings, const TWheelLayoutInput &in, TTextMeasures &texts)
      : rings_(rings), in_(in), texts_(texts) {}

  // One ring's points into its separator (out.rings, which holds what the points that take part in
  // no spreading keep) and spread; then where each part of each block goes, in the font and at the
  // glyphs' scale the ring ends with.
  // Beside the fixed boxes the blocks keep the larger of their own gap and fixedGap, the widest
  // of the texts among them.
  void Spread(TWheelPlaces &out, bool outer, std::span<const TBoxEdges> fixed, int fixedGap = 0);

  // The ring a ring's blocks stand in, in pixels from the centre: its outer and inner circle.
  // The radii are the wheel's, in pixels from its centre, where the parts start; the circles are
  // the ones drawn, widened by their pen and a pixel, which a part's ink must stay clear of.
  struct TBand {
    double outer, inner;
    TDrawnCircle outerCircle, innerCircle;
    // Whether a box (with its pixel of room) stays inside the outer circle, or outside the inner.
    bool Inside(const QRect &box) const;
    bool Outside(const QRect &box) const;
    // How far a box reaches past the outer circle, or in past the inner one; at most 0 when not.
    double PastOuter(const QRect &box) const;
    double PastInner(const QRect &box) const;
  };
  TBand BandOf(bool outer) const;

  // A block on a ray: where each part is anchored and the edges of its box with a pixel of room.
  static constexpr size_t kMostParts = 5;  // glyph, degree, sign, minutes, retrograde mark
  struct TStack {
    std::array<TBoxEdges, kMostParts> box{};
    size_t count = 0;
    QPoint at[kMostParts];
    std::span<const TBoxEdges> Edges() const { return {box.data(), count}; }
  };
  TStack StackOn(const TBlock &block, const TPXUniWheel::TRay &ray, const TBand &band) const;
  // Whether every part of a stack is inside the ring and clear of the others.
  static bool Fits(const TStack &st, const TBand &band);

private:
  // A block placed at a longitude, with the edges of its boxes there.
  struct TStanding {
    double lon;
    std::vector<TBoxEdges> edges;
  };

  TBlock BlockBoxes(TWheelPoint p, bool outer, const QFont &text);
  // own: each point's text size where it is below the ring's (0 where not).
  std::vector<TBlock> RingBlocks(const TLayoutRing &ring, bool outer, const std::array<int, ViewPointCount> &own);
  QRect PartExtent(const QFont &font, const QString &text, bool label = false);
  // Boxes kept clear of keep `across` more columns between them side by side (TextGap): the
  // other blocks' boxes, which have their pixel of room as a stack's do, and the fixed ones.
  int AcrossBlocks() const { return gap_ - 2; }
  int AcrossFixed() const { return std::max(gap_, fixedGap_) - 1; }
  bool ClearOf(const TStack &st, std::span<const TBoxEdges> fixed, int across, bool lines) const;
  bool BlockClearOn(const TBlock &block, std::span<const TBoxEdges> fixed, int across, bool lines,
                    const TPXUniWheel::TRay &ray, const TBand &band) const;
  double BlockClearance(const TBlock &block, std::span<const TBoxEdges> fixed, int across, bool lines, double lon,
                        double most, double none, const TBand &band) const;
  double Spacing(const TStanding &a, const TBlock &b, double within, const TBand &band) const;
  TStanding Stand(const TBlock &block, double lon, const TBand &band) const;
  // misfits: the blocks too long for their ring where they stand, found before any other fault.
  bool Clear(const TPXGlyphSeparation &s, const std::vector<TBlock> &blocks, std::span<const TBoxEdges> fixed,
             const TBand &band, std::vector<int> *misfits = nullptr) const;
  void SpreadBlocks(TPXGlyphSeparation &s, const TLayoutRing &ring, const std::vector<TBlock> &blocks,
                    std::span<const TBoxEdges> fixed, const TBand &band);
  int LeastLegibleScale(const TLayoutRing &ring, bool outer);

  const TWheelRings &rings_;
  const TWheelLayoutInput &in_;
  TTextMeasures &texts_;
  QFont blockFont_;       // the points' texts in the ring being laid out
  int glyphScale_ = 100;  // and its glyphs' scale
  int gap_ = 2;           // and the blank columns its texts keep beside other blocks' parts
  int fixedGap_ = 0;      // the widest gap of the fixed texts
};
