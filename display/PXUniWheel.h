#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
// The geometry of the round chart: where every glyph, text, tick, line and circle of a
// uni-wheel or bi-wheel stands on a square canvas. It draws nothing; a renderer writes the
// inputs before each drawing and reads the integer pixel outputs while it draws.
//
// Outputs are computed when read, except the centre (CalcCenter) and the tick and bound
// tables (their Calc operations), which keep their values until rebuilt.
#include <functional>
#include <string>
#include <vector>

#include "core/ChartPoints.h"
#include "core/DignityTables.h"
#include "platform/Rounding.h"

// The bound ring's arrays, one entry per bound in zodiacal order from 0 Aries.
using TBoundDeg = std::vector<double>;
using TBoundName = std::vector<std::string>;
using TBoundDegI = std::vector<int>;

// The bounding square of a circle, as the canvas's ellipse operation takes it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The points of the wheel, bodies first in the order of the wheel's rings, then the angles:
// X(name, catalogue point). The rings hold the catalogue's points that stand on a wheel, the
// angles aside, in its reading order (checked below).
#define PXWHEEL_BODIES(X)                                                                          \
  X(Sun, Sun) X(Moon, Moon) X(Mercury, Mercury) X(Venus, Venus) X(Mars, Mars) X(Jupiter, Jupiter)   \
  X(Saturn, Saturn) X(Uranus, Uranus) X(Neptune, Neptune) X(Pluto, Pluto) X(NN, NNode)              \
  X(Fortune, Fortune) X(Spirit, Spirit) X(Exalt, Exalt) X(Basis, Basis) X(Chiron, Chiron)           \
  X(Ceres, Ceres) X(Pallas, Pallas) X(Juno, Juno) X(Vesta, Vesta) X(Cupido, Cupido) X(Hades, Hades) \
  X(Zeus, Zeus) X(Kronos, Kronos) X(Apollon, Apollon) X(Admetos, Admetos) X(Vulcanus, Vulcanus)     \
  X(Poseidon, Poseidon) X(Transpluto, Transpluto)
// The bodies that carry a retrograde mark: those the catalogue marks (checked below).
#define PXWHEEL_RETRO_BODIES(X)                                                                   \
  X(Mercury) X(Venus) X(Mars) X(Jupiter) X(Saturn) X(Uranus) X(Neptune) X(Pluto) X(NN) X(Chiron) \
  X(Ceres) X(Pallas) X(Juno) X(Vesta) X(Cupido) X(Hades) X(Zeus) X(Kronos) X(Apollon) X(Admetos) \
  X(Vulcanus) X(Poseidon) X(Transpluto)
#define PXWHEEL_HOUSES(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12)
#define PXWHEEL_SIGNS(X) X(Ar) X(Ta) X(Ge) X(Cn) X(Le) X(Vi) X(Li) X(Sc) X(Sa) X(Cp) X(Aq) X(Pi)

enum TWheelPoint {
#define PXWHEEL_ENUM(name, point) wp##name,
  PXWHEEL_BODIES(PXWHEEL_ENUM)
#undef PXWHEEL_ENUM
  wpAsc,
  wpMC,
  wpIC,
  wpDesc,
  wpCount
};
constexpr int WheelBodyCount = wpAsc;  // the bodies before the angles

// The catalogue's point of each wheel point; cpCount for the IC and the Descendant, which are
// the angles' opposites.
inline constexpr TChartPoint WheelPointSource[wpCount] = {
#define PXWHEEL_SOURCE(name, point) cp##point,
    PXWHEEL_BODIES(PXWHEEL_SOURCE)
#undef PXWHEEL_SOURCE
    cpAsc, cpMC, cpCount, cpCount};

// The wheel point of a catalogue point; wpCount for a point on no wheel.
constexpr TWheelPoint WheelPointOf(TChartPoint p) {
  for (int i = 0; i < wpCount; ++i)
    if (WheelPointSource[i] == p) return static_cast<TWheelPoint>(i);
  return wpCount;
}

// Whether an order of wheel points holds each catalogue point that `belongs` says once, and no
// other: a drawing order that misses a point, or lists one twice, does not build.
template <std::size_t N>
constexpr bool WheelOrderListsEachOnce(const TWheelPoint (&order)[N], bool (*belongs)(const TChartPointRow &)) {
  std::array<TChartPoint, N> points{};
  for (std::size_t i = 0; i < N; ++i) {
    if (order[i] < 0 || order[i] >= wpCount || WheelPointSource[order[i]] == cpCount) return false;
    points[i] = WheelPointSource[order[i]];
  }
  return ListsEachOnce(points, belongs);
}

namespace WheelPointsDetail {
constexpr bool RingsFollowTheCatalogue() {
  int n = 0;
  for (TChartPoint p : ReadingOrder) {
    const TChartPointRow &r = ChartPoint(p);
    if (!r.OnWheel() || r.Kind == pkAngle) continue;
    if (n >= WheelBodyCount || WheelPointSource[n++] != p) return false;
  }
  return n == WheelBodyCount;
}
constexpr bool RetroMarksFollowTheCatalogue() {
  int marked = 0, retro = 0;
#define PXWHEEL_RETRO_COUNT(name) marked += ChartPoint(WheelPointSource[wp##name]).Retrograde ? 1 : -100;
  PXWHEEL_RETRO_BODIES(PXWHEEL_RETRO_COUNT)
#undef PXWHEEL_RETRO_COUNT
  for (int p = 0; p < WheelBodyCount; ++p) retro += ChartPoint(WheelPointSource[p]).Retrograde ? 1 : 0;
  return marked == retro;
}
}  // namespace WheelPointsDetail
static_assert(WheelPointsDetail::RingsFollowTheCatalogue(),
              "PXWHEEL_BODIES lists the catalogue's points on the wheel (but the angles), in ReadingOrder");
static_assert(WheelPointsDetail::RetroMarksFollowTheCatalogue(),
              "PXWHEEL_RETRO_BODIES lists the wheel's bodies that the catalogue marks retrograde");

// What stands on a point's ray: its glyph and the texts beside it.
enum TWheelFamily { wfGlyph, wfDegree, wfSign, wfMinutes, wfRetrograde };

// The text a form shows when a checked radius is written out of range.
inline constexpr const char *WheelRadiusRangeMessage = "Value must be between 0.0 and 1.0";

class TPXUniWheel {
public:
  // Receives the text of a rejected radius write; the form shows it in a message box.
  using TMessageReporter = std::function<void(const std::string &)>;

  TPXUniWheel() = default;
  virtual ~TPXUniWheel() = default;

  void SetMessageReporter(TMessageReporter reporter) { reporter_ = std::move(reporter); }

  // --- inputs -------------------------------------------------------------------------------
  int CanvasWidth() const { return canvasWidth_; }
  void SetCanvasWidth(int value) { canvasWidth_ = value; }

  double AscPos() const { return inner_[wpAsc]; }
  virtual void SetAscPos(double value) { inner_[wpAsc] = value; }
  double GlyphSeparation() const { return glyphSeparation_; }
  virtual void SetGlyphSeparation(double value) { glyphSeparation_ = value; }
  bool IsDiurnal() const { return isDiurnal_; }
  void SetIsDiurnal(bool value) { isDiurnal_ = value; }
  TBoundType BoundType() const { return boundType_; }
  void SetBoundType(TBoundType value) { boundType_ = value; }

  // Longitudes by point, for loops; the named properties below are the same storage.
  void SetInnerPos(TWheelPoint p, double value);
  void SetOuterPos(TWheelPoint p, double value) { outer_[p] = value; }
  // House cusps 1 .. 12.
  double HousePos(int house) const { return cusps_[house - 1]; }
  void SetHousePos(int house, double value) { cusps_[house - 1] = value; }

#define PXWHEEL_POS(name, point)                                                   \
  double name##Pos() const { return inner_[wp##name]; }                             \
  void Set##name##Pos(double value) { inner_[wp##name] = value; }                   \
  double name##2Pos() const { return outer_[wp##name]; }                            \
  void Set##name##2Pos(double value) { outer_[wp##name] = value; }
  PXWHEEL_BODIES(PXWHEEL_POS)
#undef PXWHEEL_POS
  double MCPos() const { return inner_[wpMC]; }
  void SetMCPos(double value) { inner_[wpMC] = value; }
  void SetICPos(double value) { inner_[wpIC] = value; }
  void SetDescPos(double value) { inner_[wpDesc] = value; }
  double Asc2Pos() const { return outer_[wpAsc]; }
  void SetAsc2Pos(double value) { outer_[wpAsc] = value; }
  double MC2Pos() const { return outer_[wpMC]; }
  void SetMC2Pos(double value) { outer_[wpMC] = value; }

#define PXWHEEL_CUSP(n)                                         \
  double H##n##Pos() const { return cusps_[n - 1]; }            \
  void SetH##n##Pos(double value) { cusps_[n - 1] = value; }
  PXWHEEL_HOUSES(PXWHEEL_CUSP)
#undef PXWHEEL_CUSP

  // Radii, each a fraction of half the canvas width. The checked ones refuse a value outside
  // 0.0 .. 1.0 (or not a number), report WheelRadiusRangeMessage and keep the old value.
#define PXWHEEL_CHECKED_RADII(X)                                                              \
  X(Circle1Radius) X(SignGlyphRadius) X(Circle2Radius) X(BoundRadius) X(HCuspRadius)          \
  X(Circle3Radius) X(PlanetRadius) X(PlanetDegRadius) X(PlanetSignRadius) X(PlanetMinRadius) \
  X(RetrogradeRadius) X(Circle4Radius)
#define PXWHEEL_FREE_RADII(X)                                                             \
  X(StandardTickRadius) X(DecanTickRadius) X(DividerCircleRadius) X(Planet2Radius)        \
  X(Planet2DegRadius) X(Planet2SignRadius) X(Planet2MinRadius) X(Retrograde2Radius)
#define PXWHEEL_CHECKED(name)                                             \
  double name() const { return name##_; }                                 \
  void Set##name(double value) { StoreRadius(name##_, value); }
#define PXWHEEL_FREE(name)                                                \
  double name() const { return name##_; }                                 \
  void Set##name(double value) { name##_ = value; }
  PXWHEEL_CHECKED_RADII(PXWHEEL_CHECKED)
  PXWHEEL_FREE_RADII(PXWHEEL_FREE)
#undef PXWHEEL_CHECKED
#undef PXWHEEL_FREE

  // --- centre, circles and the point rule -----------------------------------------------------
  int CenterX() const { return centerX_; }
  int CenterY() const { return centerY_; }
  // The only thing that moves the centre: a new CanvasWidth alone leaves it where it was.
  void CalcCenter();

  void GetCircle1Rect(TRect &rect) const { RadiusRect(canvasWidth_, rect, Circle1Radius_); }
  void GetCircle2Rect(TRect &rect) const { RadiusRect(canvasWidth_, rect, Circle2Radius_); }
  void GetCircle3Rect(TRect &rect) const { RadiusRect(canvasWidth_, rect, Circle3Radius_); }
  void GetCircle4Rect(TRect &rect) const { RadiusRect(canvasWidth_, rect, Circle4Radius_); }
  void GetBoundCircleRect(TRect &rect) const { RadiusRect(canvasWidth_, rect, BoundRadius_); }
  void GetDividerCircleRect(TRect &rect) const { RadiusRect(canvasWidth_, rect, DividerCircleRadius_); }

  // One fold only: 360 stays 360, -400 gives -40.
  virtual double NormalizeDegree(double x) const;
  // The screen angle of a longitude, degrees with y downward: 180 is nine o'clock, where the
  // Ascendant stands, and longitudes run counter-clockwise.
  virtual double ScreenAngle(double asc, double lon) const;
  // The circle's square uses the real half width (545 gives 272.5), unlike the point rule.
  virtual void RadiusRect(int width, TRect &rect, double r) const;

  double OppositeDegree(double x) const;
  // The point rule, with the integer half width.
  int PointLeft(double lon, double asc, double r) const;
  int PointTop(double lon, double asc, double r) const;
  int PolarX(double lon, double r) const { return PointLeft(lon, AscPos(), r); }
  int PolarY(double lon, double r) const { return PointTop(lon, AscPos(), r); }
  void PolarXY(double lon, double r, int &x, int &y) const;
  // A longitude's direction on the screen, worked out once for the many radii that stand on it.
  struct TRay {
    double Cos, Sin;
  };
  TRay RayAt(double lon) const;
  void RayXY(const TRay &ray, double r, int &x, int &y) const {
    const double radius = (canvasWidth_ / 2) * r;
    x = centerX_ + Round(ray.Cos * radius);
    y = centerY_ + Round(ray.Sin * radius);
  }

  // --- point, label and line outputs ----------------------------------------------------------
  // By point and family, for loops. The inner Ascendant and Midheaven glyphs stand on the
  // cusp-label circle.
  double InnerRadius(TWheelPoint p, TWheelFamily f) const;
  double OuterRadius(TWheelFamily f) const;
  int InnerLeft(TWheelPoint p, TWheelFamily f) const { return PolarX(inner_[p], InnerRadius(p, f)); }
  int InnerTop(TWheelPoint p, TWheelFamily f) const { return PolarY(inner_[p], InnerRadius(p, f)); }
  int OuterLeft(TWheelPoint p, TWheelFamily f) const { return PolarX(outer_[p], OuterRadius(f)); }
  int OuterTop(TWheelPoint p, TWheelFamily f) const { return PolarY(outer_[p], OuterRadius(f)); }

  // Sign glyphs at the middle of each sign, sign 0 Aries .. 11 Pisces.
  int SignGlyphLeft(int sign) const { return PolarX(30.0 * sign + 15.0, SignGlyphRadius_); }
  int SignGlyphTop(int sign) const { return PolarY(30.0 * sign + 15.0, SignGlyphRadius_); }

  // The longitudes of a cusp's degree and minutes labels: the degree label comes first in
  // reading order (left of or above the cusp).
  double HouseDegLongitude(int house) const;
  double HouseMinLongitude(int house) const;
  int HouseDegX(int house) const { return PolarX(HouseDegLongitude(house), HCuspRadius_); }
  int HouseDegY(int house) const { return PolarY(HouseDegLongitude(house), HCuspRadius_); }
  int HouseMinX(int house) const { return PolarX(HouseMinLongitude(house), HCuspRadius_); }
  int HouseMinY(int house) const { return PolarY(HouseMinLongitude(house), HCuspRadius_); }
  int HouseXMove(int house) const { return PolarX(HousePos(house), Circle3Radius_); }
  int HouseYMove(int house) const { return PolarY(HousePos(house), Circle3Radius_); }
  int HouseXLine(int house) const { return PolarX(HousePos(house), Circle4Radius_); }
  int HouseYLine(int house) const { return PolarY(HousePos(house), Circle4Radius_); }

#define PXWHEEL_INNER_OUT(name, point)                                                          \
  int name##Left() const { return InnerLeft(wp##name, wfGlyph); }                               \
  int name##Top() const { return InnerTop(wp##name, wfGlyph); }                                 \
  int name##DegLeft() const { return InnerLeft(wp##name, wfDegree); }                           \
  int name##DegTop() const { return InnerTop(wp##name, wfDegree); }                             \
  int name##GlyLeft() const { return InnerLeft(wp##name, wfSign); }                             \
  int name##GlyTop() const { return InnerTop(wp##name, wfSign); }                               \
  int name##MinLeft() const { return InnerLeft(wp##name, wfMinutes); }                          \
  int name##MinTop() const { return InnerTop(wp##name, wfMinutes); }
#define PXWHEEL_OUTER_OUT(name)                                                                 \
  int name##2Left() const { return OuterLeft(wp##name, wfGlyph); }                              \
  int name##2Top() const { return OuterTop(wp##name, wfGlyph); }                                \
  int name##2DegLeft() const { return OuterLeft(wp##name, wfDegree); }                          \
  int name##2DegTop() const { return OuterTop(wp##name, wfDegree); }                            \
  int name##2GlyLeft() const { return OuterLeft(wp##name, wfSign); }                            \
  int name##2GlyTop() const { return OuterTop(wp##name, wfSign); }                              \
  int name##2MinLeft() const { return OuterLeft(wp##name, wfMinutes); }                         \
  int name##2MinTop() const { return OuterTop(wp##name, wfMinutes); }
#define PXWHEEL_OUTER_BODY_OUT(name, point) PXWHEEL_OUTER_OUT(name)
#define PXWHEEL_RETRO_OUT(name)                                                                 \
  int name##RetroLeft() const { return InnerLeft(wp##name, wfRetrograde); }                     \
  int name##RetroTop() const { return InnerTop(wp##name, wfRetrograde); }                       \
  int name##2RetroLeft() const { return OuterLeft(wp##name, wfRetrograde); }                    \
  int name##2RetroTop() const { return OuterTop(wp##name, wfRetrograde); }
  PXWHEEL_BODIES(PXWHEEL_INNER_OUT)
  PXWHEEL_BODIES(PXWHEEL_OUTER_BODY_OUT)
  PXWHEEL_OUTER_OUT(Asc)
  PXWHEEL_OUTER_OUT(MC)
  PXWHEEL_RETRO_BODIES(PXWHEEL_RETRO_OUT)
#undef PXWHEEL_INNER_OUT
#undef PXWHEEL_OUTER_OUT
#undef PXWHEEL_OUTER_BODY_OUT
#undef PXWHEEL_RETRO_OUT
  int AscLeft() const { return InnerLeft(wpAsc, wfGlyph); }
  int AscTop() const { return InnerTop(wpAsc, wfGlyph); }
  int MCLeft() const { return InnerLeft(wpMC, wfGlyph); }
  int MCTop() const { return InnerTop(wpMC, wfGlyph); }

#define PXWHEEL_SIGN_OUT(abbr)                                                   \
  int abbr##Left() const { return SignGlyphLeft(SignIndex_##abbr); }             \
  int abbr##Top() const { return SignGlyphTop(SignIndex_##abbr); }
  PXWHEEL_SIGNS(PXWHEEL_SIGN_OUT)
#undef PXWHEEL_SIGN_OUT

#define PXWHEEL_HOUSE_OUT(n)                                   \
  int House##n##DegX() const { return HouseDegX(n); }          \
  int House##n##DegY() const { return HouseDegY(n); }          \
  int House##n##MinX() const { return HouseMinX(n); }          \
  int House##n##MinY() const { return HouseMinY(n); }          \
  int House##n##XMove() const { return HouseXMove(n); }        \
  int House##n##YMove() const { return HouseYMove(n); }        \
  int House##n##XLine() const { return HouseXLine(n); }        \
  int House##n##YLine() const { return HouseYLine(n); }
  PXWHEEL_HOUSES(PXWHEEL_HOUSE_OUT)
#undef PXWHEEL_HOUSE_OUT

  // Angle lines, from Circle3Radius inward to Circle4Radius. The Descendant and IC lie exactly
  // opposite the Ascendant and Midheaven, whatever DescPos and ICPos hold.
  int ExteriorAscX() const { return PolarX(AscPos(), Circle3Radius_); }
  int ExteriorAscY() const { return PolarY(AscPos(), Circle3Radius_); }
  int InteriorAscX() const { return PolarX(AscPos(), Circle4Radius_); }
  int InteriorAscY() const { return PolarY(AscPos(), Circle4Radius_); }
  int ExteriorMcX() const { return PolarX(MCPos(), Circle3Radius_); }
  int ExteriorMcY() const { return PolarY(MCPos(), Circle3Radius_); }
  int InteriorMcX() const { return PolarX(MCPos(), Circle4Radius_); }
  int InteriorMcY() const { return PolarY(MCPos(), Circle4Radius_); }
  int ExteriorDescX() const { return PolarX(OppositeDegree(AscPos()), Circle3Radius_); }
  int ExteriorDescY() const { return PolarY(OppositeDegree(AscPos()), Circle3Radius_); }
  int InteriorDescX() const { return PolarX(OppositeDegree(AscPos()), Circle4Radius_); }
  int InteriorDescY() const { return PolarY(OppositeDegree(AscPos()), Circle4Radius_); }
  int ExteriorIcX() const { return PolarX(OppositeDegree(MCPos()), Circle3Radius_); }
  int ExteriorIcY() const { return PolarY(OppositeDegree(MCPos()), Circle3Radius_); }
  int InteriorIcX() const { return PolarX(OppositeDegree(MCPos()), Circle4Radius_); }
  int InteriorIcY() const { return PolarY(OppositeDegree(MCPos()), Circle4Radius_); }

  // --- tick tables ----------------------------------------------------------------------------
  // Each fills its two rows from the current inputs; the decan and sign rows only at
  // multiples of 10 and 30, the other indices keep 0. Getters take a whole degree 0 .. 359;
  // an index outside gives 0.
  void CalcDegreeTickStarts() { FillTicks(rowDegreeStart, 1, Circle2Radius_); }
  void CalcDegreeTickEnds() { FillTicks(rowDegreeEnd, 1, StandardTickRadius_); }
  void CalcDecanTickStarts() { FillTicks(rowDecanStart, 10, Circle2Radius_); }
  void CalcDecanTickEnds() { FillTicks(rowDecanEnd, 10, DecanTickRadius_); }
  void CalcSignLineStarts() { FillTicks(rowSignStart, 30, Circle2Radius_); }
  void CalcSignLineEnds() { FillTicks(rowSignEnd, 30, Circle1Radius_); }
  // All six rows at once, as the six operations above fill them.
  void CalcTicks();
  int DegreeTickStartX(int d) const { return Tick(rowDegreeStart, d); }
  int DegreeTickStartY(int d) const { return Tick(rowDegreeStart + 1, d); }
  int DegreeTickEndX(int d) const { return Tick(rowDegreeEnd, d); }
  int DegreeTickEndY(int d) const { return Tick(rowDegreeEnd + 1, d); }
  int DecanTickStartX(int d) const { return Tick(rowDecanStart, d); }
  int DecanTickStartY(int d) const { return Tick(rowDecanStart + 1, d); }
  int DecanTickEndX(int d) const { return Tick(rowDecanEnd, d); }
  int DecanTickEndY(int d) const { return Tick(rowDecanEnd + 1, d); }
  int SignLineStartX(int d) const { return Tick(rowSignStart, d); }
  int SignLineStartY(int d) const { return Tick(rowSignStart + 1, d); }
  int SignLineEndX(int d) const { return Tick(rowSignEnd, d); }
  int SignLineEndY(int d) const { return Tick(rowSignEnd + 1, d); }

  // --- bound ring -----------------------------------------------------------------------------
  // Fills the start degrees, rulers and fill degrees of the table kind (Valens by IsDiurnal).
  void LoadBounds(TBoundType kind);
  // Each sizes its two arrays by the wheel's BoundType (84 for Valens, else 60) and fills them
  // from the arrays of the last LoadBounds.
  void CalcBoundGlyphs();
  void CalcBoundLineStarts();
  void CalcBoundLineEnds();

  const TBoundDeg &BoundStartDegrees() const { return boundStartDegrees_; }
  const TBoundName &BoundRulers() const { return boundRulers_; }
  const TBoundDeg &BoundGlyphDegrees() const { return boundGlyphDegrees_; }
  // Valid indices are 0 .. 59, or 0 .. 83 for Valens, once the ring is built; any other read
  // gives 0 (or an empty name) rather than memory outside the arrays.
  int BoundGlyphX(int i) const { return At(boundGlyphX_, i); }
  int BoundGlyphY(int i) const { return At(boundGlyphY_, i); }
  int BoundLineStartX(int i) const { return At(boundLineStartX_, i); }
  int BoundLineStartY(int i) const { return At(boundLineStartY_, i); }
  int BoundLineEndX(int i) const { return At(boundLineEndX_, i); }
  int BoundLineEndY(int i) const { return At(boundLineEndY_, i); }
  void BoundRuler(int i, std::string &name) const;

private:
  enum TTickRow { rowDegreeStart = 0, rowDegreeEnd = 2, rowDecanStart = 4, rowDecanEnd = 6,
                  rowSignStart = 8, rowSignEnd = 10 };
#define PXWHEEL_SIGN_INDEX(abbr) SignIndex_##abbr,
  enum TSignIndex { PXWHEEL_SIGNS(PXWHEEL_SIGN_INDEX) };
#undef PXWHEEL_SIGN_INDEX

  void StoreRadius(double &field, double value);
  void FillTicks(int row, int step, double r);
  struct TRingKey {
    double asc, radius;
    int width, centerX, centerY, count, loaded;
    bool operator==(const TRingKey &) const = default;
  };
  void FillRing(TBoundDegI &xs, TBoundDegI &ys, const TBoundDeg &degrees, double r,
                std::optional<TRingKey> &filledFor) const;
  int Tick(int row, int d) const { return d >= 0 && d < 360 ? tickTable_[row][d] : 0; }
  static int At(const TBoundDegI &a, int i) { return i >= 0 && i < static_cast<int>(a.size()) ? a[i] : 0; }
  int RingCount() const { return 12 * Dignity::BoundsPerSign(boundType_); }

  TMessageReporter reporter_;
  int canvasWidth_ = 0;
  int centerX_ = 0;
  int centerY_ = 0;
  double glyphSeparation_ = 0.0;
  bool isDiurnal_ = false;
  TBoundType boundType_ = btEgyptian;
  double inner_[wpCount] = {};
  double outer_[wpCount] = {};
  double cusps_[12] = {};

#define PXWHEEL_FIELD(name) double name##_ = 0.0;
  PXWHEEL_CHECKED_RADII(PXWHEEL_FIELD)
  PXWHEEL_FREE_RADII(PXWHEEL_FIELD)
#undef PXWHEEL_FIELD

  int tickTable_[12][360] = {};
  // What the tick table and the bound tables were last worked out for.
  struct TTickKey {
    double asc;
    int width, centerX, centerY;
    double circle1, circle2, standard, decan;
    bool operator==(const TTickKey &) const = default;
  };
  std::optional<TTickKey> ticksFor_;
  std::optional<std::pair<TBoundType, bool>> boundsFor_;
  int boundsLoaded_ = 0;  // counts the loadings of the bound tables
  std::optional<TRingKey> glyphsFor_, startsFor_, endsFor_;

  TBoundDeg boundStartDegrees_;
  TBoundName boundRulers_;
  TBoundDeg boundGlyphDegrees_;
  TBoundDegI boundGlyphX_, boundGlyphY_;
  TBoundDegI boundLineStartX_, boundLineStartY_;
  TBoundDegI boundLineEndX_, boundLineEndY_;
};

// The four wheels that the chart view and the image viewer each carry, and the values their
// windows store for them. Only the radii act as configuration: the renderers write the width,
// sect, bound table, label separation and positions again before they draw.
enum TWheelLayout { wlUniWheel, wlBiWheel, wlBoundUniWheel, wlBoundBiWheel };
enum TWheelWindow { wwChartView, wwImageViewer };
// Writes the stored values; as with a window's own load, the centre waits for CalcCenter.
void LoadWheelLayout(TPXUniWheel &wheel, TWheelLayout layout, TWheelWindow window);
