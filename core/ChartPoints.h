#pragma once
// The catalogue of chart points: every body, angle, node and lot a chart holds, one row each,
// with what the program computes, draws, writes and says of it. The chart's storage, the lots'
// casting, the wheel's rings, the designer's boxes and colours, the reports, the HTML tags and
// the testimony wizard all read these rows or are checked against them when they compile, so
// that a point is added here, as one row, and a table that misses it does not build.
//
// The rows stand in the order of the chart point index that the testimony wizard and the lords
// by index use (0 .. 9 Sun to Pluto, 10 Ascendant, 11 Midheaven, then the lots), followed by the
// node and the minor bodies. Within the other kinds the rows keep the order in which the chart
// stores its bodies (TChartBody) and its lots (TChartLot).
#include <array>
#include <cstddef>
#include <iterator>

#include "core/ChartDesignSettings.h"
#include "core/GlyphCodes.h"

// The rows, one a line, each in the form of its kind (X is the user's, handed on to every row):
//   PLANET(stem, HTML tag, library body, retrograde, mean motion, its text, testimony item)
//   ANGLE(stem, control, name, glyph, HTML tag)
//   PRINCIPAL_LOT(stem, glyph, HTML tag, name, formula)
//   LOT(stem, glyph, HTML tag, name, formula, Lots report label, blanks, blanks after position)
//   NODE(stem, control, converter, name, glyph)
//   MINOR(stem, family, library body)
// A formula is ARC(from, plus, minus, night reverses, hermetic) or RULE(rule). A glyph is a name
// of GlyphCode; None for a lot without one. A name is what the windows call it in full.
#define HORION_CHART_POINTS(PLANET, ANGLE, PRINCIPAL_LOT, LOT, NODE, MINOR, X)                                       \
  PLANET(X, Sun, "sun", 0, false, 0.9856465, " 0.9856465",                                                           \
      "Sun           (for hegemony, advancement, the father, kingship)")                                             \
  PLANET(X, Moon, "moon", 1, false, 13.1506849, "13.1506849",                                                        \
      "Moon        (for physical body, mother, fortune, property)")                                                  \
  PLANET(X, Mercury, "mercury", 2, true, 0.9856465, " 0.9856465",                                                    \
      "Mercury    (for education, communication, announcements)")                                                    \
  PLANET(X, Venus, "venus", 3, true, 0.9856465, " 0.9856465",                                                        \
      "Venus       (for marriage, happiness in love, the mother, etc...)")                                           \
  PLANET(X, Mars, "mars", 4, true, 0.5057845, " 0.5057845",                                                          \
      "Mars         (for captivities, violence, combat, lawsuits, etc...)")                                          \
  PLANET(X, Jupiter, "jupiter", 5, true, 0.0828971, " 0.0828971",                                                    \
      "Jupiter       (for begetting of children, friendships and justice)")                                          \
  PLANET(X, Saturn, "saturn", 6, true, 0.0334685, " 0.0334685",                                                      \
      "Saturn       (for father, punishment, incarceration, diligence...)")                                          \
  PLANET(X, Uranus, "uranus", 7, true, 0.0117339, " 0.0117339", "Uranus")                                            \
  PLANET(X, Neptune, "neptune", 8, true, 0.0059554, " 0.0059554", "Neptune")                                         \
  PLANET(X, Pluto, "pluto", 9, true, 0.0039664, " 0.0039664", "Pluto")                                               \
  ANGLE(X, Asc, Asc, "Ascendant", Ascendant, "asc")                                                                  \
  ANGLE(X, MC, Mc, "Midheaven", Midheaven, "mc")                                                                     \
  PRINCIPAL_LOT(X, Fortune, Fortune, "fortune", "Fortune", ARC(Asc, Moon, Sun, true, false))                         \
  PRINCIPAL_LOT(X, Spirit, Spirit, "spirit", "Spirit", ARC(Asc, Sun, Moon, true, false))                             \
  PRINCIPAL_LOT(X, Exalt, Exaltation, "exalt", "Exaltation", RULE(lrExaltation))                                     \
  PRINCIPAL_LOT(X, Basis, Basis, "basis", "Basis", RULE(lrBasis))                                                    \
  LOT(X, Necessity, Mercury, "nec", "Necessity", ARC(Asc, Fortune, Mercury, true, true), " (Necessity)", 8, 3)       \
  LOT(X, Eros, Venus, "eros", "Eros", ARC(Asc, Venus, Spirit, true, true), " (Eros)", 11, 3)                         \
  LOT(X, Courage, Mars, "cou", "Courage", ARC(Asc, Fortune, Mars, true, true), " (Courage)", 11, 3)                  \
  LOT(X, Victory, Jupiter, "vic", "Victory", ARC(Asc, Jupiter, Spirit, true, true), " (Victory)", 11, 3)             \
  LOT(X, Nemesis, Saturn, "nem", "Nemesis", ARC(Asc, Fortune, Saturn, true, true), " (Nemesis)", 11, 3)              \
  LOT(X, Father, None, "fat", "Father", RULE(lrFather), "Father", 15, 2)                                             \
  LOT(X, Mother, None, "mot", "Mother", ARC(Asc, Moon, Venus, true, false), "Mother", 15, 2)                         \
  LOT(X, Siblings, None, "sib", "Siblings", ARC(Asc, Jupiter, Saturn, true, false), "Siblings", 15, 2)               \
  LOT(X, Children, None, "chi", "Children", ARC(Asc, Saturn, Jupiter, true, false), "Children", 15, 2)               \
  LOT(X, Sons, None, "son", "Sons", ARC(Asc, Mercury, Jupiter, false, false), "Sons", 15, 2)                         \
  LOT(X, Daughters, None, "dau", "Daughters", ARC(Asc, Venus, Jupiter, false, false), "Daughters", 12, 2)            \
  LOT(X, MarriageWPaul, None, "marwp", "Marriage (women - Paulus)", ARC(Asc, Saturn, Venus, false, false),           \
      "Marriage (W - Paulus)", 0, 2)                                                                                 \
  LOT(X, MarriageMPaul, None, "marmp", "Marriage (men - Paulus)", ARC(Asc, Venus, Saturn, false, false),             \
      "Marriage (M - Paulus)", 0, 2)                                                                                 \
  LOT(X, MarriageWVal, None, "marwv", "Marriage (women - Valens)", ARC(Asc, Mars, Moon, false, false),               \
      "Marriage (W - Valens)", 0, 2)                                                                                 \
  LOT(X, MarriageMVal, None, "marmv", "Marriage (men - Valens)", ARC(Asc, Venus, Sun, false, false),                 \
      "Marriage (M - Valens)", 0, 2)                                                                                 \
  LOT(X, MarriageGen, None, "marg", "Marriage (general)", ARC(Asc, Venus, Jupiter, true, false),                     \
      "Marriage (General)", 0, 2)                                                                                    \
  LOT(X, Debt, None, "debt", "Debt", ARC(Asc, Saturn, Mercury, false, false), "Debt", 15, 2)                         \
  /* Theft is cast from Saturn, not from the Ascendant. */                                                           \
  LOT(X, Theft, None, "theft", "Theft", ARC(Saturn, Mars, Mercury, true, false), "Theft", 14, 2)                     \
  LOT(X, Treachery, None, "treach", "Treachery", ARC(Asc, Mars, Sun, true, false), "Treachery", 10, 2)               \
  LOT(X, Accusation, None, "acc", "Accusation", ARC(Asc, Mars, Saturn, true, false), "Accusation", 9, 2)             \
  NODE(X, NNode, Nn, NN, "North Node", NorthNode)                                                                    \
  MINOR(X, Chiron, pfPlanetoid, 15) MINOR(X, Ceres, pfPlanetoid, 17) MINOR(X, Pallas, pfPlanetoid, 18)               \
  MINOR(X, Juno, pfPlanetoid, 19) MINOR(X, Vesta, pfPlanetoid, 20) MINOR(X, Cupido, pfHypothetical, 40)              \
  MINOR(X, Hades, pfHypothetical, 41) MINOR(X, Zeus, pfHypothetical, 42) MINOR(X, Kronos, pfHypothetical, 43)        \
  MINOR(X, Apollon, pfHypothetical, 44) MINOR(X, Admetos, pfHypothetical, 45) MINOR(X, Vulcanus, pfHypothetical, 46) \
  MINOR(X, Poseidon, pfHypothetical, 47) MINOR(X, Transpluto, pfHypothetical, 48)

enum TChartPoint : unsigned char {
#define HORION_ID(X, n, ...) cp##n,
  HORION_CHART_POINTS(HORION_ID, HORION_ID, HORION_ID, HORION_ID, HORION_ID, HORION_ID, )
#undef HORION_ID
  cpCount
};

enum TPointKind : unsigned char { pkBody, pkAngle, pkNode, pkLot };

// The family a point belongs to on the wheel and in the designer: the angles take their own
// glyph size, the planetoids and the hypothetical points are computed and listed only where the
// designer shows them, and the other lots stand on no wheel.
enum TPointFamily : unsigned char { pfPlanet, pfAngle, pfNode, pfPrincipalLot, pfLot, pfPlanetoid, pfHypothetical };

// How a lot is cast. An arc is `from + plus - minus` by day; by night, where it reverses, plus
// and minus change places. The other rules are the tradition's own (core/PXBirthChart.cpp).
enum TLotRule : unsigned char {
  lrArc,
  lrExaltation,  // by day A + 19 - Sun, by night A + 33 - Moon: the degrees of their exaltations
  lrBasis,       // A + the shorter arc between Fortune and Spirit
  lrFather,      // the arc from the Sun to Saturn, unless Saturn is under the Sun's beams
};

struct TLotFormula {
  TLotRule Rule = lrArc;
  TChartPoint From = cpAsc, Plus = cpAsc, Minus = cpAsc;
  bool NightReverses = false;
  // A hermetic lot: the Halbrecht reading adds the planet and takes the lot away in both sects.
  bool Hermetic = false;
};

// A lot's row of the Lots report: its label, the blanks after it and after the position.
struct TLotsReportRow {
  const char *Label = nullptr;
  int Blanks = 0, AfterPosition = 0;
};

struct TChartPointRow {
  TChartPoint Id;
  TPointKind Kind;
  TPointFamily Family;
  const char *Stem;       // of the chart's properties: "Sun" (SunPos), "NNode", "Exalt", "MarriageWPaul"
  const char *Control;    // of the chart view's labels and the designer's boxes and colours: "CP" + "Nn"
  const char *Converter;  // of the longitude converters, the separator's keys and the lords' names: "NN"
  const char *Name;       // what the windows call it in full: "North Node", "Exaltation"
  const char *Label;      // the hint's leading label, before ": ": "North Node", "Exalt"
  // Its character of the glyph font, which the font's table (platform/GlyphCharacters.h) names
  // for a screen reader; 0 for none. The hermetic lots show their planet's.
  int Glyph;
  const char *HtmlTag;    // the prefix of its tags in the HTML template ("sun" + "dom"); nullptr for none
  // The Swiss Ephemeris body number (checked against swephexp.h where the driver includes it); -1
  // for none, and for the node, whose number follows the node option.
  int LibraryBody;
  bool Retrograde;        // the chart keeps whether it is retrograde, and the wheel marks it
  // The mean daily motion against which it is "Fast" or "Slow", and the same as the Speed report
  // writes it; 0 and nullptr for a point without a speed.
  double MeanMotion;
  const char *MeanMotionText;
  TVisiblePoint Box;      // the designer's visibility box; vpCount for a point on no wheel
  TDesignColor Color;     // the designer's colour sample; dcCount for none
  const char *Testimony;  // the testimony wizard's item; nullptr for a point it does not offer
  TLotFormula Lot;        // a lot's casting
  TLotsReportRow LotsReport;

  constexpr bool HasSpeed() const { return MeanMotionText != nullptr; }
  constexpr bool OnWheel() const { return Box != vpCount; }
  constexpr bool Minor() const { return Family == pfPlanetoid || Family == pfHypothetical; }
};

inline constexpr TChartPointRow ChartPoints[] = {
#define ARC(from, plus, minus, reverses, hermetic) TLotFormula{lrArc, cp##from, cp##plus, cp##minus, reverses, hermetic}
#define RULE(rule) TLotFormula{rule}
#define PLANET(X, n, tag, body, retro, motion, motionText, testimony)                                          \
  {cp##n, pkBody, pfPlanet, #n, #n, #n, #n, #n, GlyphCode::n, tag, body, retro, motion, motionText, vp##n, dc##n, \
   testimony, {}, {}},
#define ANGLE(X, n, control, name, glyph, tag)                                                                  \
  {cp##n, pkAngle, pfAngle, #n, #control, #control, name, name, GlyphCode::glyph, tag, -1, false, 0, nullptr,    \
   vp##control, dc##control, name, {}, {}},
#define PRINCIPAL_LOT(X, n, glyph, tag, name, formula)                                                           \
  {cp##n, pkLot, pfPrincipalLot, #n, #n, #n, name, #n, GlyphCode::glyph, tag, -1, false, 0, nullptr, vp##n, dc##n, \
   name, formula, {" (" #n ")", 11, 3}},
#define LOT(X, n, glyph, tag, name, formula, label, blanks, after)                                                \
  {cp##n, pkLot, pfLot, #n, #n, #n, name, #n, GlyphCode::glyph, tag, -1, false, 0, nullptr, vpCount, dcCount, name, \
   formula, {label, blanks, after}},
#define NODE(X, n, control, converter, name, glyph)                                                              \
  {cp##n, pkNode, pfNode, #n, #control, #converter, name, name, GlyphCode::glyph, nullptr, -1, true, 0, nullptr,  \
   vp##control, dc##control, nullptr, {}, {}},
#define MINOR(X, n, family, body)                                                                               \
  {cp##n, pkBody, family, #n, #n, #n, #n, #n, GlyphCode::n, nullptr, body, true, 0, nullptr, vp##n, dc##n, nullptr, \
   {}, {}},
    HORION_CHART_POINTS(PLANET, ANGLE, PRINCIPAL_LOT, LOT, NODE, MINOR, )
#undef MINOR
#undef NODE
#undef LOT
#undef PRINCIPAL_LOT
#undef ANGLE
#undef PLANET
#undef RULE
#undef ARC
};

inline constexpr int ChartPointCount = static_cast<int>(std::size(ChartPoints));

constexpr const TChartPointRow &ChartPoint(TChartPoint p) { return ChartPoints[p]; }

namespace ChartPointsDetail {
constexpr bool RowsInOrder() {
  for (int i = 0; i < ChartPointCount; ++i)
    if (ChartPoints[i].Id != i) return false;
  return true;
}
constexpr int CountOf(bool (*has)(const TChartPointRow &)) {
  int n = 0;
  for (const TChartPointRow &r : ChartPoints) n += has(r) ? 1 : 0;
  return n;
}
}  // namespace ChartPointsDetail
static_assert(ChartPointCount == cpCount, "every TChartPoint has its row in ChartPoints");
static_assert(ChartPointsDetail::RowsInOrder(), "ChartPoints holds one row per TChartPoint, in its order");

// Where a point stands among the rows of its own kind: the chart's body index of a body, angle
// or node, the lot index of a lot.
constexpr int RankInKind(TChartPoint p) {
  const bool lot = ChartPoints[p].Kind == pkLot;
  int n = 0;
  for (int i = 0; i < p; ++i) n += (ChartPoints[i].Kind == pkLot) == lot ? 1 : 0;
  return n;
}
inline constexpr int ChartLotCount =
    ChartPointsDetail::CountOf([](const TChartPointRow &r) { return r.Kind == pkLot; });
inline constexpr int ChartBodyCount = cpCount - ChartLotCount;

// The points the testimony wizard offers, by the chart point index: the rows before the first
// without an item, every one of them with one.
inline constexpr unsigned ChartPointIndexCount =
    ChartPointsDetail::CountOf([](const TChartPointRow &r) { return r.Testimony != nullptr; });
namespace ChartPointsDetail {
constexpr bool TestimonyRowsLead() {
  for (unsigned i = 0; i < ChartPointIndexCount; ++i)
    if (!ChartPoints[i].Testimony) return false;
  return true;
}
}  // namespace ChartPointsDetail
static_assert(ChartPointsDetail::TestimonyRowsLead(), "the testimony wizard's points lead the catalogue");

// The points in the order the chart is read out: the angles, the planets, the node, the lots, then
// the minor bodies, each family in the catalogue's order. The chart view publishes its rings in
// this order, the separator collects the glyphs in it, and the reports list their points in it.
namespace ChartPointsDetail {
constexpr int ReadingRank(TPointFamily f) {
  switch (f) {
    case pfAngle: return 0;
    case pfPlanet: return 1;
    case pfNode: return 2;
    case pfPrincipalLot: return 3;
    case pfLot: return 4;
    case pfPlanetoid: return 5;
    case pfHypothetical: return 6;
  }
  return 7;
}
constexpr std::array<TChartPoint, cpCount> ReadingOrder() {
  std::array<TChartPoint, cpCount> order{};
  std::size_t n = 0;
  for (int rank = 0; rank <= 6; ++rank)
    for (const TChartPointRow &r : ChartPoints)
      if (ReadingRank(r.Family) == rank) order[n++] = r.Id;
  return order;
}
}  // namespace ChartPointsDetail
inline constexpr std::array<TChartPoint, cpCount> ReadingOrder = ChartPointsDetail::ReadingOrder();

// Whether an ordered table of points holds each point that `belongs` says once, and no other.
template <class Table>
constexpr bool ListsEachOnce(const Table &table, bool (*belongs)(const TChartPointRow &)) {
  int seen[cpCount] = {};
  for (TChartPoint p : table) {
    if (p >= cpCount || !belongs(ChartPoints[p]) || seen[p]++) return false;
  }
  for (int p = 0; p < cpCount; ++p)
    if (belongs(ChartPoints[p]) && seen[p] != 1) return false;
  return true;
}
static_assert(ListsEachOnce(ReadingOrder, [](const TChartPointRow &) { return true; }),
              "ReadingOrder lists every point once");

// Whether a point's text matches (constexpr string comparison for the tables' checks).
constexpr bool SameStem(const char *a, const char *b) {
  if (!a || !b) return a == b;
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// The designer's boxes and colour samples: each box is one point's, each point on a wheel has a
// box and a colour, and the stored names follow the point's control stem.
namespace ChartPointsDetail {
constexpr bool DesignerFollowsTheCatalogue() {
  int boxes[vpCount] = {}, colors[dcCount] = {};
  for (const TChartPointRow &r : ChartPoints) {
    if (r.OnWheel() != (r.Color != dcCount)) return false;
    if (!r.OnWheel()) continue;
    if (++boxes[r.Box] > 1 || ++colors[r.Color] > 1) return false;
    if (!SameStem(ChartDesignSettings::VisibleStems[r.Box], r.Control)) return false;
    if (!SameStem(ChartDesignSettings::ColorStems[r.Color], r.Control)) return false;
  }
  for (int b : boxes)
    if (b != 1) return false;
  return true;
}
}  // namespace ChartPointsDetail
static_assert(ChartPointsDetail::DesignerFollowsTheCatalogue(),
              "every designer box belongs to one point on the wheel, and its stems are the point's control stem");
