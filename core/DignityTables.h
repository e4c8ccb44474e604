#pragma once
// The dignity tables of the tradition, held once for the whole program: the chart's lords,
// the wheel's bound ring and the circumambulation engine all read these same rows.
//
// Longitudes are degrees in [0, 360), signs 1 (Aries) .. 12 (Pisces). Every interval is
// half-open: a bound starting at 6 degrees runs from exactly 6 up to, not including, the
// next start. A longitude outside [0, 360) matches nothing and yields the "undefined ..." text.
#include <iterator>
#include <string>
#include <vector>

// The bound (limit) table in use; the values are the stored option values 0, 1, 2.
enum TBoundType { btEgyptian = 0, btPtolemy = 1, btValens = 2, btCount };

// One row per bound table, in the order of its value: how many bounds a sign has, and its item in
// the options' list and in the time-lord settings' list. Those lists, the stored settings, the
// wheel's ring and the circumambulation read these rows; a table's bounds are BoundRow's.
struct TBoundSystem {
  TBoundType Type;
  int PerSign;
  const char *OptionsItem;
  const char *TimeLordsItem;
};
inline constexpr TBoundSystem BoundSystems[] = {
    {btEgyptian, 5, "Egyptians", "Egyptian"}, {btPtolemy, 5, "Ptolemy", "Ptolemy"}, {btValens, 7, "Valens", "Valens"}};
inline constexpr int BoundTypeCount = static_cast<int>(std::size(BoundSystems));

namespace DignityDetail {
constexpr bool BoundRowsInOrder() {
  for (int i = 0; i < BoundTypeCount; ++i)
    if (BoundSystems[i].Type != i) return false;
  return true;
}
}  // namespace DignityDetail
static_assert(DignityDetail::BoundRowsInOrder(), "BoundSystems holds one row per TBoundType, in its order");
static_assert(BoundTypeCount == btCount, "every TBoundType has its row in BoundSystems");

// The table a stored number names; a damaged number outside them names the Egyptian one.
inline TBoundType BoundTypeOf(int stored) {
  return stored >= 0 && stored < BoundTypeCount ? static_cast<TBoundType>(stored) : btEgyptian;
}

// One bound of a sign: where it starts within the sign, and its lord.
struct TBoundEntry {
  int startDegree;
  const char *lord;
};

// One bound placed on the zodiac: absolute start longitude (30 x (sign - 1) + start degree).
struct TBoundSpan {
  double startLongitude;
  std::string lord;
};

namespace Dignity {

// The seven planet names: the identity of the planets between charts, engines and reports.
inline constexpr const char *Sun = "Sun", *Moon = "Moon", *Mercury = "Mercury", *Venus = "Venus",
                            *Mars = "Mars", *Jupiter = "Jupiter", *Saturn = "Saturn";

enum TTrigon { trFire = 0, trEarth = 1, trAir = 2, trWater = 3 };

// Domicile lord of each sign, index 0 Aries .. 11 Pisces.
extern const char *const DomicileTable[12];
// Exaltation lord of each sign; Gemini and Sagittarius hold "-" here and become "NN" and "SN"
// when the north node is exalted in Gemini.
extern const char *const ExaltationTable[12];
// Trigon lords by trigon (fire, earth, air, water) and sect (0 day, 1 night).
extern const char *const DorotheanTrigonTable[4][2];
extern const char *const PtolemaicTrigonTable[4][2];
// Bound rows, index 0 Aries .. 11 Pisces.
extern const TBoundEntry EgyptianBoundTable[12][5];
extern const TBoundEntry PtolemaicBoundTable[12][5];
// Valens rows by trigon and sect (0 day, 1 night): the three signs of a trigon share a row.
extern const TBoundEntry ValensBoundTable[4][2][7];

// Sign 1..12 of a longitude, 0 outside [0, 360) (also for NaN).
int SignOfLongitude(double longitude);
// Trigon of sign 1..12 (Aries, Leo, Sagittarius fire ...); -1 for any other number.
int TrigonOfSign(int sign);
// Domicile lord of sign 1..12; empty text for any other number.
std::string DomicileLordOfSign(int sign);

// Bounds a sign holds in a table: 5, or 7 for Valens.
int BoundsPerSign(TBoundType kind);
// The row of sign 1..12 in a table (Valens by sect); nullptr for a sign outside 1..12.
const TBoundEntry *BoundRow(TBoundType kind, int sign, bool diurnal);
// Every bound of a table in zodiacal order from 0 Aries: 60 entries, 84 for Valens.
std::vector<TBoundSpan> BoundList(TBoundType kind, bool diurnal);

// The lookups, by longitude.
std::string DomicileLordOf(double longitude);
std::string ExaltationLordOf(double longitude, bool exaltNNGemini);
std::string DorotheanTrigonLord(double longitude, bool diurnal);
std::string PtolemaicTrigonLord(double longitude, bool diurnal);
std::string EgyptianBoundLord(double longitude);
std::string PtolemaicBoundLord(double longitude);
std::string ValensBoundLord(double longitude, bool diurnal);
// Trigon lord by system (0 Dorothean, 1 Ptolemaic); empty text for any other system.
std::string TrigonLordOf(double longitude, int trigonSystem, bool diurnal);
// Bound lord by system (0 Egyptian, 1 Ptolemaic, 2 Valens); empty text for any other system.
std::string BoundLordOf(double longitude, int boundSystem, bool diurnal);

}  // namespace Dignity
