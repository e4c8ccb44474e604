#pragma once
// One computed chart: the longitudes the ephemeris driver writes into it and, on top of them,
// the classical rules: sign, whole-sign house from the Ascendant's sign, the four lords of every
// point, the sect, the houses counted from the Lot of Fortune, the lots, and a longitude formatter.
//
// The property families are generated from the catalogue's rows, so every name of the chart
// vocabulary (SunPos, MoonSign, MarsBound, FortuneHouse, SaturnTucheHouse ...) is a member of its
// own while the rules live once, in the index-based operations.
//
// Order matters, as in the tradition's hand calculation: the sect and the systems first, then the
// Ascendant, then the other bodies. Every stored sign, house and lord reflects the Ascendant, sect
// and systems as they stood when its position was written; a later change touches nothing stored.
#include <optional>
#include <string>

#include "core/ChartPoints.h"

// The property families are the catalogue's rows (core/ChartPoints.h) of their kinds. Each row
// macro of the catalogue hands its name to X, or nothing.
#define HORION_CHART_NAME(X, n, ...) X(n)
#define HORION_CHART_SKIP(X, n, ...)
#define HORION_CHART_ROWS(X, planet, angle, principal, lot, node, minor)                                 \
  HORION_CHART_POINTS(HORION_CHART_##planet, HORION_CHART_##angle, HORION_CHART_##principal, HORION_CHART_##lot, \
                      HORION_CHART_##node, HORION_CHART_##minor, X)

// The points whose position write derives sign, house and four lords: every row but the lots.
#define HORION_CHART_BODIES(X) HORION_CHART_ROWS(X, NAME, NAME, SKIP, SKIP, NAME, NAME)
// The bodies with a whole-sign house: all of them but the Ascendant, which is the reference.
#define HORION_CHART_HOUSED_BODIES(X) HORION_CHART_ROWS(X, NAME, SKIP, SKIP, SKIP, NAME, NAME) X(MC)
// The lots, in the order of their chart point index.
#define HORION_CHART_LOTS(X) HORION_CHART_ROWS(X, SKIP, SKIP, NAME, NAME, SKIP, SKIP)
// The principal lots, which also have a house from the Ascendant.
#define HORION_CHART_HOUSED_LOTS(X) HORION_CHART_ROWS(X, SKIP, SKIP, NAME, SKIP, SKIP, SKIP)
// The points with a speed: the planets.
#define HORION_CHART_SPEEDS(X) HORION_CHART_ROWS(X, NAME, SKIP, SKIP, SKIP, SKIP, SKIP)

// Houses counted from Fortune: the seven planets' stored signs and three lots' current signs.
#define HORION_CHART_TUCHE_BODIES(X) X(Sun) X(Moon) X(Mercury) X(Venus) X(Mars) X(Jupiter) X(Saturn)
#define HORION_CHART_TUCHE_LOTS(X) X(Spirit) X(Exalt) X(Basis)

// Stored-only families.
#define HORION_CHART_LATITUDES(X)                                                                       \
  X(Sun) X(Moon) X(Mercury) X(Venus) X(Mars) X(Jupiter) X(Saturn) X(Uranus) X(Neptune) X(Pluto)        \
  X(Chiron) X(Ceres) X(Pallas) X(Juno) X(Vesta)
#define HORION_CHART_EQUATORIAL(X)                                                                      \
  X(Asc) X(Mc) X(Fortune) X(Spirit) X(Sun) X(Moon) X(Mercury) X(Venus) X(Mars) X(Jupiter) X(Saturn)    \
  X(Uranus) X(Neptune) X(Pluto) X(Chiron) X(Ceres) X(Pallas) X(Juno) X(Vesta) X(Cupido) X(Hades)        \
  X(Zeus) X(Kronos) X(Apollon) X(Admetos) X(Vulcanus) X(Poseidon) X(Transpluto)
// The points with a retrograde flag, which the catalogue's rows mark.
#define HORION_CHART_RETROS(X)                                                                          \
  X(Mercury) X(Venus) X(Mars) X(Jupiter) X(Saturn) X(Uranus) X(Neptune) X(Pluto) X(NNode) X(Chiron)    \
  X(Ceres) X(Pallas) X(Juno) X(Vesta) X(Cupido) X(Hades) X(Zeus) X(Kronos) X(Apollon) X(Admetos)        \
  X(Vulcanus) X(Poseidon) X(Transpluto)

enum TChartBody {
#define HORION_X(n) cb##n,
  HORION_CHART_BODIES(HORION_X)
#undef HORION_X
  cbCount
};

enum TChartLot {
#define HORION_X(n) lot##n,
  HORION_CHART_LOTS(HORION_X)
#undef HORION_X
  lotCount
};
static_assert(cbCount == ChartBodyCount && lotCount == ChartLotCount, "the chart stores every point of the catalogue");

namespace ChartPointsDetail {
constexpr int RetroCount() {
  int n = 0;
#define HORION_X(p) n += ChartPoints[cp##p].Retrograde ? 1 : 0;
  HORION_CHART_RETROS(HORION_X)
#undef HORION_X
  return n;
}
}  // namespace ChartPointsDetail
static_assert(ChartPointsDetail::RetroCount() == ChartPointsDetail::CountOf([](const TChartPointRow &r) { return r.Retrograde; }),
              "the chart keeps a retrograde flag for exactly the points the catalogue marks");

// A catalogue point as the chart stores it, and back.
constexpr TChartBody BodyOf(TChartPoint p) { return static_cast<TChartBody>(RankInKind(p)); }
constexpr TChartLot LotOf(TChartPoint p) { return static_cast<TChartLot>(RankInKind(p)); }
constexpr TChartPoint PointOfBody(TChartBody b) {
  for (const TChartPointRow &r : ChartPoints)
    if (r.Kind != pkLot && RankInKind(r.Id) == b) return r.Id;
  return cpCount;
}
constexpr TChartPoint PointOfLot(TChartLot l) {
  for (const TChartPointRow &r : ChartPoints)
    if (r.Kind == pkLot && RankInKind(r.Id) == l) return r.Id;
  return cpCount;
}

class TPXBirthChart {
public:
  TPXBirthChart() = default;

  // --- settings -------------------------------------------------------------------------------
  double JulianDate() const { return julianDate_; }
  void SetJulianDate(double v) { julianDate_ = v; }
  // Local clock times as time text. A text that cannot be read keeps the time stored before.
  void SetSunrise(const std::string &timeText);
  void SetSunset(const std::string &timeText);
  // Stores the chart's clock time, then settles the sect.
  void SetChartLocalTime(const std::string &timeText);
  // The sunrise before the chart's moment and the sunset after it, as UT Julian days; the sect
  // then compares the chart's Julian day with them, until a clock time is written again.
  void SetSunMoments(double sunrise, double sunset);
  bool IsDiurnal() const { return isDiurnal_; }
  void UpdateSect();
  void SetExaltNNGemini(bool v) { exaltNNGemini_ = v; }
  bool UseHalbrecht() const { return useHalbrecht_; }
  void SetUseHalbrecht(bool v) { useHalbrecht_ = v; }
  void SetUseGreek(bool v) { useGreek_ = v; }
  bool EuroCapricorn() const { return euroCapricorn_; }
  void SetEuroCapricorn(bool v) { euroCapricorn_ = v; }
  void SetUseSidereal(bool v) { useSidereal_ = v; }
  double Ayanamsa() const { return ayanamsa_; }
  void SetAyanamsa(double v) { ayanamsa_ = v; }
  void SetPrecessRate(double v) { precessRate_ = v; }
  // 0 Egyptian, 1 Ptolemaic, 2 Valens; another value keeps the bound lords of later writes as
  // they were.
  void SetBoundSystem(int n) { boundSystem_ = n; }
  // 0 Dorothean, 1 Ptolemaic.
  void SetTrigonSystem(int n) { trigonSystem_ = n; }

  // --- rules ----------------------------------------------------------------------------------
  // 1 for [0, 30) .. 12 for [330, 360); 0 outside.
  int SignOf(double longitude) const;
  // Whole-sign house of sign counted from reference (1..12).
  int HouseOf(int sign, int referenceSign) const;
  int SignCount(int a, int b) const;
  std::string DomicileLordOf(double longitude) const;
  std::string ExaltationLordOf(double longitude) const;
  std::string TrigonLordOf(double longitude) const;
  std::string BoundLordOf(double longitude) const;
  std::string DorotheanTrigonLord(double longitude) const;
  std::string PtolemaicTrigonLord(double longitude) const;
  std::string EgyptianBoundLord(double longitude) const;
  std::string PtolemaicBoundLord(double longitude) const;
  std::string ValensBoundLord(double longitude) const;
  // Degree in sign, sign (abbreviation or glyph character), minutes, joined by single blanks.
  std::string FormatPosition(bool useGlyph, double longitude) const;
  // The same text, written on at the end of out.
  void AppendPosition(std::string &out, bool useGlyph, double longitude) const;

  // --- bodies by index ------------------------------------------------------------------------
  double Pos(TChartBody b) const { return pos_[b]; }
  // Stores, then derives the lords, the sign and (but for the Ascendant) the house.
  void SetPos(TChartBody b, double x);
  // A body left out of the chart (the ephemeris cannot compute it at the chart's moment): its
  // position, sign, house and lords are cleared, and every reader leaves it out until the next
  // SetPos of it.
  void OmitBody(TChartBody b);
  bool IsOmitted(TChartBody b) const { return b >= 0 && b < cbCount && ((omitted_ >> b) & 1u); }
  int Sign(TChartBody b) const { return sign_[b]; }
  int House(TChartBody b) const { return house_[b]; }
  const std::string &Domicile(TChartBody b) const { return domicile_[b]; }
  const std::string &Exalt(TChartBody b) const { return exalt_[b]; }
  const std::string &Trigon(TChartBody b) const { return trigon_[b]; }
  const std::string &Bound(TChartBody b) const { return bound_[b]; }

  // --- lots by index --------------------------------------------------------------------------
  double LotPos(TChartLot l) const { return lotPos_[l]; }
  int LotSign(TChartLot l) const { return SignOf(lotPos_[l]); }
  int LotHouse(TChartLot l) const { return HouseOf(LotSign(l), sign_[cbAsc]); }
  std::string LotDomicile(TChartLot l) const { return DomicileLordOf(lotPos_[l]); }
  std::string LotExalt(TChartLot l) const { return ExaltationLordOf(lotPos_[l]); }
  std::string LotTrigon(TChartLot l) const { return TrigonLordOf(lotPos_[l]); }
  std::string LotBound(TChartLot l) const { return BoundLordOf(lotPos_[l]); }

  void CalcFortune();
  void CalcSpirit();
  void CalcExaltationLot();
  void CalcBasis();
  void CalcOtherLots();
  // Every lot from the positions as they stand: the four principal ones, then those cast from them.
  void CalcLots();
  // One lot by its formula in the catalogue, from the positions as they stand.
  void CastLot(TChartLot l);

  // Lords of chart point index 0 .. ChartPointIndexCount - 1 (the testimony wizard's points), the
  // lots' from their positions as last cast; empty text for any other index.
  std::string DomicileLordOfPoint(unsigned index) const;
  std::string ExaltationLordOfPoint(unsigned index) const;
  std::string TrigonLordOfPoint(unsigned index) const;
  std::string BoundLordOfPoint(unsigned index) const;

  // --- the published families -----------------------------------------------------------------
#define HORION_X(n)                                                         \
  double n##Pos() const { return pos_[cb##n]; }                             \
  void Set##n##Pos(double x) { SetPos(cb##n, x); }                          \
  int n##Sign() const { return sign_[cb##n]; }                              \
  const std::string &n##Domicile() const { return domicile_[cb##n]; }       \
  const std::string &n##Exalt() const { return exalt_[cb##n]; }             \
  const std::string &n##Trigon() const { return trigon_[cb##n]; }           \
  const std::string &n##Bound() const { return bound_[cb##n]; }
  HORION_CHART_BODIES(HORION_X)
#undef HORION_X

#define HORION_X(n) int n##House() const { return house_[cb##n]; }
  HORION_CHART_HOUSED_BODIES(HORION_X)
#undef HORION_X

#define HORION_X(n)                                                         \
  double n##Pos() const { return lotPos_[lot##n]; }                         \
  int n##Sign() const { return LotSign(lot##n); }                           \
  std::string n##Domicile() const { return LotDomicile(lot##n); }           \
  std::string n##Exalt() const { return LotExalt(lot##n); }                 \
  std::string n##Trigon() const { return LotTrigon(lot##n); }               \
  std::string n##Bound() const { return LotBound(lot##n); }
  HORION_CHART_LOTS(HORION_X)
#undef HORION_X

#define HORION_X(n) int n##House() const { return LotHouse(lot##n); }
  HORION_CHART_HOUSED_LOTS(HORION_X)
#undef HORION_X

#define HORION_X(n) int n##TucheHouse() const { return HouseOf(sign_[cb##n], FortuneSign()); }
  HORION_CHART_TUCHE_BODIES(HORION_X)
#undef HORION_X
#define HORION_X(n) int n##TucheHouse() const { return HouseOf(LotSign(lot##n), FortuneSign()); }
  HORION_CHART_TUCHE_LOTS(HORION_X)
#undef HORION_X

#define HORION_X(n)                                                         \
  double n##Lat() const { return n##Lat_; }                                 \
  void Set##n##Lat(double v) { n##Lat_ = v; }
  HORION_CHART_LATITUDES(HORION_X)
#undef HORION_X

#define HORION_X(n)                                                         \
  double n##RA() const { return n##RA_; }                                   \
  void Set##n##RA(double v) { n##RA_ = v; }                                 \
  double n##Decl() const { return n##Decl_; }                               \
  void Set##n##Decl(double v) { n##Decl_ = v; }
  HORION_CHART_EQUATORIAL(HORION_X)
#undef HORION_X

#define HORION_X(n)                                                         \
  double n##Speed() const { return speed_[cb##n]; }                         \
  void Set##n##Speed(double v) { speed_[cb##n] = v; }
  HORION_CHART_SPEEDS(HORION_X)
#undef HORION_X

#define HORION_X(n)                                                         \
  bool n##Retro() const { return retro_[cb##n]; }                           \
  void Set##n##Retro(bool v) { retro_[cb##n] = v; }
  HORION_CHART_RETROS(HORION_X)
#undef HORION_X

  // --- points by the catalogue --------------------------------------------------------------
  // The position of any point: a body's as written, a lot's as last cast.
  double PointPos(TChartPoint p) const {
    return ChartPoint(p).Kind == pkLot ? lotPos_[LotOf(p)] : pos_[BodyOf(p)];
  }
  // The sign of any point: a body's as stored, a lot's from its position as last cast.
  int PointSign(TChartPoint p) const { return ChartPoint(p).Kind == pkLot ? LotSign(LotOf(p)) : Sign(BodyOf(p)); }
  // A point's speed where the catalogue gives it one; none for any other point.
  std::optional<double> Speed(TChartPoint p) const {
    if (!ChartPoint(p).HasSpeed()) return std::nullopt;
    return speed_[BodyOf(p)];
  }
  // Whether a point is retrograde; false for one whose retrograde flag the chart does not keep.
  bool Retro(TChartPoint p) const { return ChartPoint(p).Retrograde && retro_[BodyOf(p)]; }

  // The prenatal lunation: stored only; its bound lord follows the current sect and system.
  double PreLunaPos() const { return preLunaPos_; }
  void SetPreLunaPos(double v) { preLunaPos_ = v; }
  std::string PreLunaBound() const { return BoundLordOf(preLunaPos_); }

  // --- single derived signs -------------------------------------------------------------------
  int TenthFromAsc() const { return Wrap12(sign_[cbAsc] + 9); }
  int FourthFromAsc() const { return Wrap12(sign_[cbAsc] + 3); }
  int DescendantSign() const { return Wrap12(sign_[cbAsc] + 6); }
  int ICSign() const { return Wrap12(sign_[cbMC] + 6); }
  int TenthFromFortune() const { return Wrap12(FortuneSign() + 9); }
  // Domicile lord of the tenth sign from the Ascendant.
  std::string TenthSignDom() const;

  // The whole-sign house each sign occupies.
  int SignHouse(int sign) const { return SignCount(sign, sign_[cbAsc]); }
  int AriesHouse() const { return SignHouse(1); }
  int LeoHouse() const { return SignHouse(5); }
  int VirgoHouse() const { return SignHouse(6); }
  int PiscesHouse() const { return SignHouse(12); }

protected:
  // Writes a lot position; the lot computations are the only writers.
  void SetLotPos(TChartLot l, double x) { lotPos_[l] = x; }

private:
  static int Wrap12(int s) { return s > 12 ? s - 12 : s; }
  // The longitude every rule works on: the sidereal shift when it is on, else x.
  double Shifted(double x) const;

  double julianDate_ = 0;
  double sunrise_ = 0, sunset_ = 0, chartLocalTime_ = 0;
  unsigned long long omitted_ = 0;  // bit b: body b is left out
  bool sunMoments_ = false;
  double sunriseMoment_ = 0, sunsetMoment_ = 0;
  bool isDiurnal_ = false;
  bool exaltNNGemini_ = false;
  bool useHalbrecht_ = false;
  bool useGreek_ = false;
  bool euroCapricorn_ = false;
  bool useSidereal_ = false;
  double ayanamsa_ = 0;
  double precessRate_ = 0;
  bool moonFast_ = false;
  int boundSystem_ = 0;
  int trigonSystem_ = 0;

  double pos_[cbCount] = {};
  int sign_[cbCount] = {};
  int house_[cbCount] = {};
  std::string domicile_[cbCount];
  std::string exalt_[cbCount];
  std::string trigon_[cbCount];
  std::string bound_[cbCount];

  double lotPos_[lotCount] = {};
  double preLunaPos_ = 0;

#define HORION_X(n) double n##Lat_ = 0;
  HORION_CHART_LATITUDES(HORION_X)
#undef HORION_X
#define HORION_X(n) double n##RA_ = 0, n##Decl_ = 0;
  HORION_CHART_EQUATORIAL(HORION_X)
#undef HORION_X
  // By body; the catalogue says which bodies have them.
  double speed_[cbCount] = {};
  bool retro_[cbCount] = {};
};
