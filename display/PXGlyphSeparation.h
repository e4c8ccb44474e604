#pragma once
// Spreads the glyphs of crowded chart points: going around the zodiac from the point that
// follows the widest empty arc, each glyph stands at least GlyphSeparation degrees after the
// one before it. Glyphs only move forward, and only when they must.
#include <functional>
#include <string>
#include <vector>

#include "core/ChartPoints.h"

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

  // The spacing (degrees) that a glyph placed after another needs so that their drawings stay
  // apart, asked with the earlier glyph's point and place; GlyphSeparation stays the least
  // spacing. Without it every pair takes GlyphSeparation.
  using TSpacing = std::function<double(TGlyphPoint before, TGlyphPoint after, double beforePos)>;
  void SetSpacing(TSpacing spacing) { spacing_ = std::move(spacing); }
  // While a spacing is asked: how far the later glyph already stands from the earlier one. A
  // spacing no larger than this moves nothing, so an answer that is proved no larger may stand
  // for the exact one.
  double SpacingRoom() const { return spacingRoom_; }
  // How far (degrees) a glyph placed at a position must move on to keep clear of what stands
  // fixed on the wheel; asked for every glyph once its spacing is settled.
  using TClearance = std::function<double(TGlyphPoint point, double pos)>;
  void SetClearance(TClearance clearance) { clearance_ = std::move(clearance); }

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
  // results of the others keep the value of the last run in which they were visible.
  void Separate();

protected:
  // Fills the point and position arrays with the visible points, in the table's order.
  virtual void CollectVisible();

private:
  int CountVisible() const;
  void SortByPosition();
  void SpreadGlyphs();
  static double NormalizeDegree(double x);

  double glyphSeparation_ = 0.0;
  TSpacing spacing_;
  double spacingRoom_ = 0.0;
  TClearance clearance_;
  double pos_[gpCount] = {};
  bool visible_[gpCount] = {};
  double result_[gpCount] = {};

  // Work storage of one run, emptied and sized at its start.
  int count_ = 0;
  std::vector<TGlyphPoint> points_;  // the visible points, sorted with their positions
  TGlyphPositions sorted_;
  TGlyphPositions rotated_;
  TGlyphPositions results_;
};
