#pragma once
// Spreads the glyphs of crowded chart points: going around the zodiac from the point that
// follows the widest empty arc, each glyph stands at least GlyphSeparation degrees after the
// one before it. Glyphs only move forward, and only when they must.
#include <algorithm>
#include <string>
#include <vector>

#include "core/ChartPoints.h"
#include "platform/Rounding.h"

// The points in the order they are collected, which also settles ties at equal longitude:
// X(position and result stem, switch stem, catalogue point). They are the catalogue's points on
// the wheel in its reading order, and the switch stem is the point's key, its converter stem in
// the catalogue (checked below).
#define PXGLYPH_POINTS(X)                                                                            \
  X(Asc, Asc, Asc) X(MC, Mc, MC) X(Sun, Sun, Sun) X(Moon, Moon, Moon) X(Mercury, Mercury, Mercury)  \
  X(Venus, Venus, Venus) X(Mars, Mars, Mars) X(Jupiter, Jupiter, Jupiter) X(Saturn, Saturn, Saturn) \
  X(Uranus, Uranus, Uranus) X(Neptune, Neptune, Neptune) X(Pluto, Pluto, Pluto) X(NN, NN, NNode)   \
  X(Fortune, Fortune, Fortune) X(Spirit, Spirit, Spirit) X(Exalt, Exalt, Exalt)                     \
  X(Basis, Basis, Basis) X(Chiron, Chiron, Chiron) X(Ceres, Ceres, Ceres) X(Pallas, Pallas, Pallas) \
  X(Juno, Juno, Juno) X(Vesta, Vesta, Vesta) X(Cupido, Cupido, Cupido) X(Hades, Hades, Hades)       \
  X(Zeus, Zeus, Zeus) X(Kronos, Kronos, Kronos) X(Apollon, Apollon, Apollon)                        \
  X(Admetos, Admetos, Admetos) X(Vulcanus, Vulcanus, Vulcanus) X(Poseidon, Poseidon, Poseidon)      \
  X(Transpluto, Transpluto, Transpluto)

enum TGlyphPoint {
#define PXGLYPH_ENUM(pos, vis, point) gp##pos,
  PXGLYPH_POINTS(PXGLYPH_ENUM)
#undef PXGLYPH_ENUM
  gpCount
};

// The catalogue's point of each separated point.
inline constexpr TChartPoint GlyphPointSource[gpCount] = {
#define PXGLYPH_SOURCE(pos, vis, point) cp##point,
    PXGLYPH_POINTS(PXGLYPH_SOURCE)
#undef PXGLYPH_SOURCE
};
// The separated point of a catalogue point; gpCount for a point on no wheel.
constexpr TGlyphPoint GlyphPointOf(TChartPoint p) {
  for (int i = 0; i < gpCount; ++i)
    if (GlyphPointSource[i] == p) return static_cast<TGlyphPoint>(i);
  return gpCount;
}

namespace GlyphPointsDetail {
constexpr bool FollowTheCatalogue() {
  int n = 0;
  for (TChartPoint p : ReadingOrder) {
    if (!ChartPoint(p).OnWheel()) continue;
    if (n >= gpCount || GlyphPointSource[n++] != p) return false;
  }
  if (n != gpCount) return false;
#define PXGLYPH_KEY_CHECK(pos, vis, point) \
  if (!SameStem(#vis, ChartPoint(cp##point).Converter)) return false;
  PXGLYPH_POINTS(PXGLYPH_KEY_CHECK)
#undef PXGLYPH_KEY_CHECK
  return true;
}
}  // namespace GlyphPointsDetail
static_assert(GlyphPointsDetail::FollowTheCatalogue(),
              "PXGLYPH_POINTS lists the catalogue's points on the wheel in ReadingOrder, each by its converter stem");

using TGlyphName = std::vector<std::string>;
using TGlyphPositions = std::vector<double>;

class TPXGlyphSeparation {
public:
  TPXGlyphSeparation() = default;
  virtual ~TPXGlyphSeparation() = default;

  // The key that names a point inside a run ("Asc", "Mc", "Sun", ...).
  static const char *Key(TGlyphPoint p);

  double GlyphSeparation() const { return glyphSeparation_; }
  void SetGlyphSeparation(double value) { glyphSeparation_ = value; }

  // While a spacing is asked (Separate with a spacing): how far the later glyph already stands
  // from the earlier one. A spacing no larger than this moves nothing, so an answer that is
  // proved no larger may stand for the exact one.
  double SpacingRoom() const { return spacingRoom_; }

  // By point, for loops; the named properties below are the same storage.
  double Position(TGlyphPoint p) const { return pos_[p]; }
  void SetPosition(TGlyphPoint p, double value) { pos_[p] = value; }
  bool Visible(TGlyphPoint p) const { return visible_[p]; }
  void SetVisible(TGlyphPoint p, bool value) { visible_[p] = value; }
  double GlyPos(TGlyphPoint p) const { return result_[p]; }

#define PXGLYPH_PROPS(pos, vis, point)                                       \
  double pos##Pos() const { return pos_[gp##pos]; }                         \
  void Set##pos##Pos(double value) { pos_[gp##pos] = value; }               \
  bool vis##Visible() const { return visible_[gp##pos]; }                   \
  void Set##vis##Visible(bool value) { visible_[gp##pos] = value; }         \
  double pos##GlyPos() const { return result_[gp##pos]; }
  PXGLYPH_POINTS(PXGLYPH_PROPS)
#undef PXGLYPH_PROPS

  // One separation over the current inputs: writes the result of every visible point; the
  // results of the others keep the value of the last run in which they were visible. Every pair
  // takes GlyphSeparation.
  void Separate();
  // The same, with the spacing (degrees) that a glyph placed after another needs so that their
  // drawings stay apart, spacing(before, after, beforePos), asked with the earlier glyph's point
  // and place (GlyphSeparation stays the least spacing); and with how far (degrees) a glyph placed
  // at a position must move on to keep clear of what stands fixed on the wheel,
  // clearance(point, pos), asked for every glyph once its spacing is settled. Called in the
  // spreading itself, once a pair: no call goes through a function object.
  template <class Spacing>
  void Separate(Spacing &&spacing) {
    const auto none = [](TGlyphPoint, double) { return 0.0; };
    if (Gather()) SpreadGlyphs(true, false, spacing, none);
  }
  template <class Spacing, class Clearance>
  void Separate(Spacing &&spacing, Clearance &&clearance) {
    if (Gather()) SpreadGlyphs(true, true, spacing, clearance);
  }

protected:
  // Fills the point and position arrays with the visible points, in the table's order.
  virtual void CollectVisible();

private:
  int CountVisible() const;
  // The visible points sorted by their positions; false when none is visible.
  bool Gather();
  void SortByPosition();
  // The point after which the glyphs are laid out, the points and positions rotated to it.
  int Rotate();
  // The results written back from the rotated positions laid out.
  void WriteResults(int start);
  static double NormalizeDegree(double x);

  // Pushed against the already pushed predecessor, so a crowd spreads as a chain; exactly one
  // spacing apart is left alone, and the last is not compared with the first across the gap.
  // Without a drawing's spacing (spaced false) every pair takes GlyphSeparation.
  template <class Spacing, class Clearance>
  void SpreadGlyphs(bool spaced, bool cleared, const Spacing &spacing, const Clearance &clearance) {
    const int n = count_;
    const int start = Rotate();
    for (int k = 0; k < n; ++k) {
      if (k > 0) {
        double least = glyphSeparation_;
        if (spaced) {
          spacingRoom_ = rotated_[k] - rotated_[k - 1];
          least = std::max(least, spacing(rotatedPoints_[k - 1], rotatedPoints_[k], Reduce360(rotated_[k - 1])));
        }
        if (rotated_[k] - rotated_[k - 1] < least) rotated_[k] = rotated_[k - 1] + least;
      }
      if (cleared) rotated_[k] += clearance(rotatedPoints_[k], Reduce360(rotated_[k]));
    }
    for (int k = 0; k < n; ++k) rotated_[k] = spaced || cleared ? Reduce360(rotated_[k]) : NormalizeDegree(rotated_[k]);
    WriteResults(start);
  }

  double glyphSeparation_ = 0.0;
  double spacingRoom_ = 0.0;
  double pos_[gpCount] = {};
  bool visible_[gpCount] = {};
  double result_[gpCount] = {};

  // Work storage of one run, emptied and sized at its start.
  int count_ = 0;
  std::vector<TGlyphPoint> points_;  // the visible points, sorted with their positions
  TGlyphPositions sorted_;
  TGlyphPositions rotated_;
  std::vector<TGlyphPoint> rotatedPoints_;
  TGlyphPositions results_;
};
