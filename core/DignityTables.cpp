/*
 * Answers which planet rules a zodiac longitude, from constant tables. A lookup first turns the
 * longitude into a sign, where 0 leads to its "undefined" text; the sign then picks the table row,
 * directly or through its trigon. Bounds take one more step, a search along the row for the
 * interval that holds the longitude. BoundList lays the same rows out over the whole circle.
 * Nothing here changes after start, so calls may come in any order.
 */
#include "DignityTables.h"

#include <cmath>

namespace Dignity {

namespace {
constexpr const char *Su = Sun, *Mo = Moon, *Me = Mercury, *Ve = Venus, *Ma = Mars, *Ju = Jupiter,
                     *Sa = Saturn;
}  // namespace

const char *const DomicileTable[12] = {Ma, Ve, Me, Mo, Su, Me, Ve, Ma, Ju, Sa, Sa, Ju};

// The "-" entries are signs without an exalted planet, and ExaltationLordOf hands them on as they
// stand.
const char *const ExaltationTable[12] = {Su, Mo, "-", Ju, "-", Me, Sa, "-", "-", Ma, "-", Ve};

// The two trigon tables differ only in the water row by day: Venus here, Mars in the Ptolemaic
// one.
const char *const DorotheanTrigonTable[4][2] = {{Su, Ju}, {Ve, Mo}, {Sa, Me}, {Ve, Ma}};
const char *const PtolemaicTrigonTable[4][2] = {{Su, Ju}, {Ve, Mo}, {Sa, Me}, {Ma, Ma}};

// Rows must start at 0 and ascend, because LordInRow takes the last start not above the longitude.
// No end is stored: a bound ends at the next start, the last one at 30.
const TBoundEntry EgyptianBoundTable[12][5] = {
    {{0, Ju}, {6, Ve}, {12, Me}, {20, Ma}, {25, Sa}},   // Aries
    {{0, Ve}, {8, Me}, {14, Ju}, {22, Sa}, {27, Ma}},   // Taurus
    {{0, Me}, {6, Ju}, {12, Ve}, {17, Ma}, {24, Sa}},   // Gemini
    {{0, Ma}, {7, Ve}, {13, Me}, {19, Ju}, {26, Sa}},   // Cancer
    {{0, Ju}, {6, Ve}, {11, Sa}, {18, Me}, {24, Ma}},   // Leo
    {{0, Me}, {7, Ve}, {17, Ju}, {21, Ma}, {28, Sa}},   // Virgo
    {{0, Sa}, {6, Me}, {14, Ju}, {21, Ve}, {28, Ma}},   // Libra
    {{0, Ma}, {7, Ve}, {11, Me}, {19, Ju}, {24, Sa}},   // Scorpio
    {{0, Ju}, {12, Ve}, {17, Me}, {21, Sa}, {26, Ma}},  // Sagittarius
    {{0, Me}, {7, Ju}, {14, Ve}, {22, Sa}, {26, Ma}},   // Capricorn
    {{0, Me}, {7, Ve}, {13, Ju}, {20, Ma}, {25, Sa}},   // Aquarius
    {{0, Ve}, {12, Ju}, {16, Me}, {19, Ma}, {28, Sa}},  // Pisces
};

const TBoundEntry PtolemaicBoundTable[12][5] = {
    {{0, Ju}, {6, Ve}, {14, Me}, {21, Ma}, {26, Sa}},  // Aries
    {{0, Ve}, {8, Me}, {15, Ju}, {22, Sa}, {26, Ma}},  // Taurus
    {{0, Me}, {7, Ju}, {14, Ve}, {21, Sa}, {25, Ma}},  // Gemini
    {{0, Ma}, {6, Ju}, {13, Me}, {20, Ve}, {27, Sa}},  // Cancer
    {{0, Sa}, {6, Me}, {13, Ve}, {19, Ju}, {25, Ma}},  // Leo
    {{0, Me}, {7, Ve}, {13, Ju}, {18, Sa}, {24, Ma}},  // Virgo
    {{0, Sa}, {6, Ve}, {11, Ju}, {19, Me}, {24, Ma}},  // Libra
    {{0, Ma}, {6, Ju}, {14, Ve}, {21, Me}, {27, Sa}},  // Scorpio
    {{0, Ju}, {8, Ve}, {14, Me}, {19, Sa}, {25, Ma}},  // Sagittarius
    {{0, Ve}, {6, Me}, {12, Ju}, {18, Ma}, {25, Sa}},  // Capricorn
    {{0, Sa}, {6, Me}, {12, Ve}, {20, Ju}, {25, Ma}},  // Aquarius
    {{0, Ve}, {8, Ju}, {14, Me}, {20, Ma}, {26, Sa}},  // Pisces
};

// Seven bounds to a sign, since the Sun and Moon rule here too. Leo 10 degrees falls to Venus by
// day (from 8) and to the Moon by night (from 8).
const TBoundEntry ValensBoundTable[4][2][7] = {
    {// fire
     {{0, Su}, {3, Ju}, {8, Ve}, {13, Mo}, {17, Sa}, {21, Me}, {25, Ma}},
     {{0, Ju}, {5, Su}, {8, Mo}, {12, Ve}, {17, Me}, {21, Sa}, {25, Ma}}},
    {// earth
     {{0, Ve}, {5, Mo}, {9, Sa}, {13, Me}, {17, Ma}, {22, Su}, {25, Ju}},
     {{0, Mo}, {4, Ve}, {9, Me}, {13, Sa}, {17, Ma}, {22, Ju}, {27, Su}}},
    {// air
     {{0, Sa}, {4, Me}, {8, Ma}, {13, Su}, {16, Ju}, {21, Ve}, {26, Mo}},
     {{0, Me}, {4, Sa}, {8, Ma}, {13, Ju}, {18, Su}, {21, Mo}, {25, Ve}}},
    {// water
     {{0, Ma}, {5, Su}, {8, Ju}, {13, Ve}, {18, Mo}, {22, Sa}, {26, Me}},
     {{0, Ma}, {5, Ju}, {10, Su}, {13, Mo}, {17, Ve}, {22, Me}, {26, Sa}}},
};

int SignOfLongitude(double longitude) {
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0.
  if (!(longitude >= 0.0 && longitude < 360.0)) return 0;
  // Compare against the exact sign starts rather than trusting longitude / 30, which can round
  // a value just below a cusp up onto it.
  int s = static_cast<int>(std::floor(longitude / 30.0));
  if (s > 11) s = 11;
  if (30.0 * s > longitude) --s;
  // The opposite correction, for a quotient that came out too low. The products 30 x s are exact,
  // so these comparisons settle the cusp: 30.0 itself belongs to sign 2.
  if (s < 11 && 30.0 * (s + 1) <= longitude) ++s;
  return s + 1;
}

int TrigonOfSign(int sign) {
  if (sign < 1 || sign > 12) return -1;
  // The trigons repeat every four signs: Leo, 5, gives 4 % 4 = 0, fire; Pisces, 12, gives 11 % 4 =
  // 3, water.
  return (sign - 1) % 4;
}

std::string DomicileLordOfSign(int sign) {
  if (sign < 1 || sign > 12) return std::string();
  return DomicileTable[sign - 1];
}

// BoundTypeOf maps a number outside the tables to the Egyptian row, so the index stays in range.
int BoundsPerSign(TBoundType kind) { return BoundSystems[BoundTypeOf(kind)].PerSign; }

const TBoundEntry *BoundRow(TBoundType kind, int sign, bool diurnal) {
  if (sign < 1 || sign > 12) return nullptr;
  switch (kind) {
    case btEgyptian: return EgyptianBoundTable[sign - 1];
    case btPtolemy: return PtolemaicBoundTable[sign - 1];
    case btValens: return ValensBoundTable[TrigonOfSign(sign)][diurnal ? 0 : 1];
    case btCount: break;
  }
  return nullptr;
}

// kind must name one of the three tables, as the rows are read without a null check. Bounds are
// not joined across a sign's edge: in the Egyptian table Mars holds a span from 208 (Libra 28) and
// another from 210 (Scorpio 0).
std::vector<TBoundSpan> BoundList(TBoundType kind, bool diurnal) {
  std::vector<TBoundSpan> list;
  const int n = BoundsPerSign(kind);
  list.reserve(12 * n);
  for (int sign = 1; sign <= 12; ++sign) {
    const TBoundEntry *row = BoundRow(kind, sign, diurnal);
    for (int k = 0; k < n; ++k)
      list.push_back({30.0 * (sign - 1) + row[k].startDegree, row[k].lord});
  }
  return list;
}

namespace {

// The lord of the half-open interval of row that holds longitude, which lies in sign.
std::string LordInRow(const TBoundEntry *row, int count, int sign, double longitude) {
  const double signStart = 30.0 * (sign - 1);
  // Starts at the first bound, which begins with the sign, and moves on while starts are reached.
  // Egyptian, longitude 42.5: Taurus begins at 30, the start at 38 is reached and the one at 44 is
  // not, so Mercury rules.
  int found = 0;
  for (int k = 1; k < count; ++k)
    if (longitude >= signStart + row[k].startDegree) found = k;
  return row[found].lord;
}

std::string BoundLookup(TBoundType kind, double longitude, bool diurnal, const char *undefinedText) {
  const int sign = SignOfLongitude(longitude);
  // Must come before BoundRow, which returns null for sign 0.
  if (sign == 0) return undefinedText;
  return LordInRow(BoundRow(kind, sign, diurnal), BoundsPerSign(kind), sign, longitude);
}

}  // namespace

std::string DomicileLordOf(double longitude) {
  const int sign = SignOfLongitude(longitude);
  if (sign == 0) return "undefined domicile lord";
  return DomicileTable[sign - 1];
}

std::string ExaltationLordOf(double longitude, bool exaltNNGemini) {
  const int sign = SignOfLongitude(longitude);
  if (sign == 0) return "undefined exaltation lord";
  // With the flag set the nodes take the place of two "-" entries: longitude 65 gives "NN", 245
  // gives "SN". Other signs keep their table lord.
  if (exaltNNGemini && sign == 3) return "NN";
  if (exaltNNGemini && sign == 9) return "SN";
  return ExaltationTable[sign - 1];
}

std::string DorotheanTrigonLord(double longitude, bool diurnal) {
  const int sign = SignOfLongitude(longitude);
  if (sign == 0) return "undefined dorothean trigon";
  return DorotheanTrigonTable[TrigonOfSign(sign)][diurnal ? 0 : 1];
}

std::string PtolemaicTrigonLord(double longitude, bool diurnal) {
  const int sign = SignOfLongitude(longitude);
  if (sign == 0) return "undefined ptolemaic trigon";
  return PtolemaicTrigonTable[TrigonOfSign(sign)][diurnal ? 0 : 1];
}

std::string EgyptianBoundLord(double longitude) {
  // The sect passed here has no effect, since the Egyptian rows are the same by day and night.
  return BoundLookup(btEgyptian, longitude, true, "undefined egyptian bound");
}

std::string PtolemaicBoundLord(double longitude) {
  return BoundLookup(btPtolemy, longitude, true, "undefined ptolemaic bound");
}

std::string ValensBoundLord(double longitude, bool diurnal) {
  return BoundLookup(btValens, longitude, diurnal, "undefined valens bound");
}

std::string TrigonLordOf(double longitude, int trigonSystem, bool diurnal) {
  switch (trigonSystem) {
    case 0: return DorotheanTrigonLord(longitude, diurnal);
    case 1: return PtolemaicTrigonLord(longitude, diurnal);
    default: return std::string();
  }
}

// An unknown system gives empty text here, while BoundTypeOf would fall back to the Egyptian
// table. A known system with a longitude out of range gives the "undefined" text instead, so
// callers can tell the two apart.
std::string BoundLordOf(double longitude, int boundSystem, bool diurnal) {
  switch (boundSystem) {
    case 0: return EgyptianBoundLord(longitude);
    case 1: return PtolemaicBoundLord(longitude);
    case 2: return ValensBoundLord(longitude, diurnal);
    default: return std::string();
  }
}

}  // namespace Dignity
