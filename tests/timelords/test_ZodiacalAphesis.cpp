#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "timelords/Chronocrators.h"
#include "timelords/ZodiacalAphesis.h"

static bool operator==(const TAphesisRow &a, const TAphesisRow &b) {
  return a.Level == b.Level && a.Sign == b.Sign && a.Start == b.Start;
}

namespace {

// The calendars of zodiacal aphesis by their names in the tradition.
constexpr TCalendar Modern = ctModern, Egyptian = ctEgypt, Valens = ctValens;

constexpr double J = 2446232.5;
constexpr int Aries = 0, Cancer = 3, Libra = 6, Capricorn = 9, Aquarius = 10;

TEST(Chronocrator, PeriodLengthsBySignLevelAndCalendar) {
  TChronocrator c;
  c.CalcPeriodLength(1, Egyptian, Aries);
  EXPECT_DOUBLE_EQ(c.PeriodLengthValue(), 5400.0);
  c.CalcPeriodLength(1, Valens, Capricorn);
  EXPECT_DOUBLE_EQ(c.PeriodLengthValue(), 9720.0);
  c.CalcPeriodLength(2, Valens, Capricorn);
  EXPECT_DOUBLE_EQ(c.PeriodLengthValue(), 810.0);
  c.CalcPeriodLength(1, Modern, Capricorn + 12);  // counted past Pisces
  EXPECT_DOUBLE_EQ(c.PeriodLengthValue(), 30 * 365.25);
  c.CalcPeriodLength(3, Egyptian, Cancer);  // any other level divides by itself
  EXPECT_DOUBLE_EQ(c.PeriodLengthValue(), 3000.0);

  EXPECT_DOUBLE_EQ(c.Level3PeriodDays(Valens, Capricorn), 67.5);
  EXPECT_DOUBLE_EQ(c.Level4PeriodDays(Valens, Capricorn), 5.625);
  EXPECT_DOUBLE_EQ(c.Level4PeriodDays(Egyptian, Capricorn), 150.0 / 24);
  // The modern year is 365.25/360 of the Egyptian one, exactly.
  EXPECT_DOUBLE_EQ(c.Level3PeriodDays(Modern, Aries), 38.046875);
  const double level3[12] = {37.5, 20, 50, 62.5, 47.5, 50, 20, 37.5, 30, 75, 75, 30};
  for (int s = 0; s < 12; ++s) {
    EXPECT_DOUBLE_EQ(c.Level3PeriodDays(Egyptian, s), level3[s]) << s;
    EXPECT_DOUBLE_EQ(c.Level3PeriodDays(Modern, s), level3[s] * 365.25 / 360) << s;
  }
}

TEST(Chronocrator, BondAndNames) {
  TChronocrator c;
  c.LooseBond(11);
  EXPECT_EQ(c.CurrentSign(), 17);  // not reduced
  EXPECT_EQ(TChronocrator::SignName(17), "Virgo");
  EXPECT_EQ(TChronocrator::ShortSignName(8), "Sa");
  EXPECT_EQ(TChronocrator::SignName(0), "Aries");
}

// Rows as (level, sign as counted mod 12, offset in days from J).
struct TExpected {
  int level, sign;
  double offset;
};

void ExpectRows(const std::vector<TAphesisRow> &rows, const std::vector<TExpected> &want) {
  ASSERT_EQ(rows.size(), want.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Level, want[i].level) << i;
    EXPECT_EQ(rows[i].Sign % 12, want[i].sign) << i;
    EXPECT_NEAR(rows[i].Start - J, want[i].offset, 1e-6) << i;
  }
}

TEST(ZodiacalAphesis, EgyptianAriesEndsBeforePisces) {
  ExpectRows(ZodiacalAphesisRows(Aries, J, Egyptian, 1, true),
             {{1, 0, 0},    {2, 1, 450},   {2, 2, 690},   {2, 3, 1290},  {2, 4, 2040}, {2, 5, 2610},
              {2, 6, 3210}, {2, 7, 3450},  {2, 8, 3900},  {2, 9, 4260},  {2, 10, 5160}});
}

// After the twelfth sub-period (Gemini) the bond is loosed: Capricorn follows, Gemini's length
// still deciding its start.
TEST(ZodiacalAphesis, ValensCancerLoosesTheBond) {
  ExpectRows(ZodiacalAphesisRows(Cancer, J, Valens, 1, true),
             {{1, 3, 0},     {2, 4, 750},   {2, 5, 1320},  {2, 6, 1920},  {2, 7, 2160},  {2, 8, 2610},
              {2, 9, 2970},  {2, 10, 3780}, {2, 11, 4680}, {2, 0, 5040},  {2, 1, 5490},  {2, 2, 5730},
              {2, 9, 6330},  {2, 10, 7140}, {2, 11, 8040}, {2, 0, 8400},  {2, 1, 8850}});
}

// Aquarius's sub-periods add up to its period exactly: the last one starts at its end and is
// listed, in the 365.25-day year as in the 360-day one.
TEST(ZodiacalAphesis, AquariusListsTheSubPeriodAtItsEnd) {
  for (TCalendar cal : {Egyptian, Modern}) {
    const auto rows = ZodiacalAphesisRows(Aquarius, J, cal, 2, false);
    const double year = cal == Modern ? 365.25 : 360.0;
    ASSERT_EQ(rows.size(), 21u + 10u) << cal;  // Pisces' general period ends before Capricorn
    EXPECT_EQ(rows[12].Sign % 12, 4) << cal;   // Leo after Capricorn
    EXPECT_EQ(rows[20].Sign % 12, Aries) << cal;
    EXPECT_DOUBLE_EQ(rows[20].Start, J + 30 * year) << cal;
    EXPECT_EQ(rows[21].Level, 1);
    EXPECT_DOUBLE_EQ(rows[21].Start, J + 30 * year) << cal;
  }
}

TEST(ZodiacalAphesis, GeneralPeriodsAndTheLooseningOfTwelve) {
  const auto always = ZodiacalAphesisRows(Aries, J, Valens, 13, true);
  const auto never = ZodiacalAphesisRows(Aries, J, Valens, 13, false);
  std::vector<int> alwaysSigns, neverSigns;
  for (const auto &r : always)
    if (r.Level == 1) alwaysSigns.push_back(r.Sign % 12);
  for (const auto &r : never)
    if (r.Level == 1) neverSigns.push_back(r.Sign % 12);
  ASSERT_EQ(alwaysSigns.size(), 13u);
  EXPECT_EQ(alwaysSigns[12], Libra);
  EXPECT_EQ(neverSigns[12], Aries);
  // Twelve general periods cover the 214 years of the zodiac (Capricorn 27 in the Valens calendar).
  const auto general12 = std::find_if(always.begin() + 1, always.end(), [&](const TAphesisRow &r) {
    return r.Level == 1 && r.Sign == 18;
  });
  ASSERT_NE(general12, always.end());
  EXPECT_DOUBLE_EQ(general12->Start, J + 211 * 360.0);

  EXPECT_TRUE(ZodiacalAphesisRows(Aries, J, Valens, 0, true).empty());
  EXPECT_TRUE(ZodiacalAphesisRows(Aries, J, Valens, -5, true).empty());
  EXPECT_EQ(ZodiacalAphesisRows(Aries, J, Valens, 1000000000, true),
            ZodiacalAphesisRows(Aries, J, Valens, AphesisMaxGeneralPeriods, true));
}

TEST(ZodiacalAphesis, ListsFitTheViewsTables) {
  std::size_t most = 0;
  for (int start = 0; start < 12; ++start)
    for (bool always : {false, true})
      for (TCalendar cal : {Modern, Egyptian, Valens})
        most = std::max(most, ZodiacalAphesisRows(start, J, cal, AphesisMaxGeneralPeriods, always).size());
  EXPECT_LE(most, 2511u);
  std::size_t mostSub = 0;
  for (int sign = 0; sign < 24; ++sign)
    for (TCalendar cal : {Modern, Egyptian, Valens}) mostSub = std::max(mostSub, AphesisSubPeriodRows(sign, J, cal).size());
  EXPECT_LE(mostSub, 263u);
}

std::vector<TAphesisRow> Level3(const std::vector<TAphesisRow> &rows) {
  std::vector<TAphesisRow> out;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), [](const TAphesisRow &r) { return r.Level == 3; });
  return out;
}

// In the 360-day years Aquarius's third level ends with Pisces exactly at the row's end; so it
// must in the 365.25-day year, where sums of days fall short of the row by rounding. Capricorn
// at 27 years leaves room for a 21st period in the Valens calendar.
TEST(AphesisSubPeriods, AquariusThirdLevel) {
  for (TCalendar cal : {Egyptian, Modern, Valens}) {
    const auto level3 = Level3(AphesisSubPeriodRows(Aquarius, J, cal));
    const std::size_t want = cal == Valens ? 21 : 20;
    ASSERT_EQ(level3.size(), want) << cal;
    EXPECT_EQ(level3[12].Sign % 12, 4) << cal;  // Leo, opposite the row's sign, after Capricorn
    if (cal != Valens) {
      EXPECT_EQ(level3.back().Sign % 12, 11) << cal;
      const double end = J + TChronocrator::YearLength(cal) * 30 / 12;
      TChronocrator c;
      EXPECT_DOUBLE_EQ(level3.back().Start + c.Level3PeriodDays(cal, 11), end) << cal;
    }
  }
}

TEST(AphesisSubPeriods, FourthLevelFollowsEachThird) {
  const auto rows = AphesisSubPeriodRows(Aquarius, J, Egyptian);
  // The level-3 row stands for its first level-4 period; the thirteenth level-4 is Leo.
  std::vector<TExpected> want = {{3, 10, 0}};
  const int years[12] = {15, 8, 20, 25, 19, 20, 8, 15, 12, 30, 30, 12};
  double t = 0;
  for (int k = 1; k <= 12; ++k) {
    const int previous = (10 + k - 1) % 12;
    t += years[previous] * 5.0 / 24;
    want.push_back({4, k == 12 ? 4 : (10 + k) % 12, t});
  }
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(rows[i].Level, want[i].level) << i;
    EXPECT_EQ(rows[i].Sign % 12, want[i].sign) << i;
    EXPECT_NEAR(rows[i].Start - J, want[i].offset, 1e-9) << i;
  }
  // Every level-4 period starts before its level-3 period ends.
  double level3Start = J, level3End = J;
  TChronocrator c;
  for (const auto &r : rows) {
    if (r.Level == 3) {
      level3Start = r.Start;
      level3End = r.Start + c.Level3PeriodDays(Egyptian, r.Sign);
    } else {
      EXPECT_GT(r.Start, level3Start);
      EXPECT_LT(r.Start, level3End);
    }
  }
}

TEST(AphesisSubPeriods, ModernIsTheEgyptianListScaled) {
  for (int sign = 0; sign < 12; ++sign) {
    const auto egyptian = AphesisSubPeriodRows(sign, J, Egyptian);
    const auto modern = AphesisSubPeriodRows(sign, J, Modern);
    ASSERT_EQ(modern.size(), egyptian.size()) << sign;
    for (std::size_t i = 0; i < modern.size(); ++i) {
      EXPECT_EQ(modern[i].Level, egyptian[i].Level) << sign << " " << i;
      EXPECT_EQ(modern[i].Sign, egyptian[i].Sign) << sign << " " << i;
      EXPECT_NEAR(modern[i].Start - J, (egyptian[i].Start - J) * 365.25 / 360, 1e-6) << sign << " " << i;
    }
  }
}

// A sub-period ends where the general list's next row starts: levels 3 and 4 stop there, the
// last level-3 period's level-4 rows included, and every row before the end stays as the
// sub-period's full list has it. Ten general periods from each sign, in each calendar.
TEST(AphesisSubPeriods, EndWhereTheGeneralListsNextRowStarts) {
  for (TCalendar cal : {Modern, Egyptian, Valens})
    for (int sign = 0; sign < 12; ++sign) {
      const auto general = ZodiacalAphesisRows(sign, J, cal, 10, true);
      for (std::size_t i = 0; i + 1 < general.size(); ++i) {
        const TAphesisRow &row = general[i];
        const double end = general[i + 1].Start;
        ASSERT_NEAR(row.Start + TChronocrator::TicksToDays(row.Length, cal), end, 1e-6) << cal << " " << i;
        const auto cut = AphesisSubPeriodRows(row.Sign, row.Start, cal, row.Length);
        const auto full = AphesisSubPeriodRows(row.Sign, row.Start, cal);
        std::size_t before = 0;
        while (before < full.size() && full[before].Start < end - 1e-9) ++before;
        ASSERT_EQ(cut.size(), before) << cal << " " << sign << " " << i;
        for (std::size_t k = 0; k < cut.size(); ++k) ASSERT_TRUE(cut[k] == full[k]) << cal << " " << i << " " << k;
      }
    }
}

// The two sub-periods seen to run on: Aries's first (456.5625 days in the 365.25-day year),
// whose last level-3 period, Aquarius, outruns it; and from Aries in the Valens calendar the
// last sub-period, Aquarius at day 5070, which the general period's end cuts at day 5400.
TEST(AphesisSubPeriods, TheSubPeriodsSeenToRunOn) {
  const auto modern = ZodiacalAphesisRows(Aries, J, Modern, 1, true);
  const auto first = AphesisSubPeriodRows(Aries, J, Modern, modern[0].Length);
  ASSERT_EQ(first.size(), 124u);
  EXPECT_EQ(first.back().Level, 4);
  EXPECT_LT(first.back().Start, J + 456.5625);

  const auto valens = ZodiacalAphesisRows(Aries, J, Valens, 1, true);
  const TAphesisRow &aquarius = valens.back();
  ASSERT_EQ(aquarius.Sign % 12, Aquarius);
  ASSERT_DOUBLE_EQ(aquarius.Start, J + 5070);
  const auto cut = AphesisSubPeriodRows(aquarius.Sign, aquarius.Start, Valens, aquarius.Length);
  ASSERT_EQ(cut.size(), 95u);
  const auto level3 = Level3(cut);
  EXPECT_EQ(level3.back().Sign % 12, 5);  // Virgo at 5392.5; Libra at 5442.5 is past the end
  EXPECT_DOUBLE_EQ(level3.back().Start, J + 5392.5);
  EXPECT_NEAR(cut.back().Start, J + 5398 + 1.0 / 3, 1e-6);  // Scorpio's level-4 period
}

}  // namespace
