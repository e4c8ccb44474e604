/*
 * Pins down how doubles become integers: fixed tables cover ties, truncation, NaN and out-of-range
 * input, and a sweep of some 60,000 values compares the rounding with std::nearbyint under four
 * floating-point modes. The sweep changes the rounding mode the tests share, so it must put it
 * back. The last test covers reducing angles to 0 up to, but not including, 360.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "platform/Rounding.h"

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case { double x; int round; int trunc; };
  const Case cases[] = {{2.5, 2, 2},   {3.5, 4, 3},    {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 0},
                        {1.5, 2, 1},   {2.4999, 2, 2}, {2.5001, 3, 2}, {-0.7, -1, 0},  {272.5, 272, 272},
                        {273.5, 274, 273}};
  for (const Case &c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  EXPECT_DOUBLE_EQ(Frac(-1.25), -0.25);
}

// The rounding is the library's round-half-even in the default mode, and stays so whatever mode
// somebody sets: near halves, just beside them, tiny and huge values.
TEST(Rounding, AgreesWithTheLibraryInEveryRoundingMode) {
  std::mt19937_64 random(3);
  std::vector<double> xs = {-0.5 - 0x1p-60, -0.5 + 0x1p-60, 0.5 - 0x1p-60, -1.5, -0.0, 4503599627370497.0,
                            1e15 + 0.5, -0x1p-1074, -4503599627370495.5, 0x1p62 - 1024, -0x1p62 + 1024,
                            2147483646.5, -2147483647.5, -2147483647.4, 0x1p53 - 1, -0x1p53 + 1, 0x1p53,
                            -0x1p53, -0x1p53 - 2, 0x1p52 - 0.5, -0x1p52 + 0.5, -1.0, -1e-300};
  for (int i = 0; i < 20000; ++i) {
    // The cast precedes the subtraction, which would wrap in unsigned arithmetic; the values run
    // from -1000000 to 999999.5 in steps of a half.
    const double half = double(static_cast<long long>(random() % 4000000) - 2000000) / 2.0;
    xs.push_back(half);
    xs.push_back(std::nextafter(half, i % 2 ? 1e9 : -1e9));
    // Shifting by 11 leaves 53 bits, which a double holds exactly.
    xs.push_back(std::ldexp(double(random() >> 11), -static_cast<int>(random() % 64)) * (random() & 1 ? 1 : -1));
  }
  // nearbyint follows the current mode, so the expected values are taken before the loop changes
  // it.
  std::vector<long long> expected;
  for (double x : xs) expected.push_back(static_cast<long long>(std::nearbyint(x)));
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    int wrong = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      wrong += RoundL(xs[i]) != expected[i];
      // Values near or past the range of int go to RoundL alone.
      if (std::fabs(xs[i]) < 2e9) wrong += Round(xs[i]) != expected[i];
    }
    // Restored before the check, so that a failure is reported in the default mode.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(wrong, 0) << "mode " << mode;
  }
}

TEST(Rounding, EveryInputHasADefinedResult) {
  const double inf = INFINITY;
  struct Case { double x; int round, trunc; };
  // -2147483647.5 is a tie whose even neighbour is INT_MIN itself, while truncation stops at
  // -2147483647.
  const Case cases[] = {{NAN, 0, 0},          {inf, INT_MAX, INT_MAX},   {-inf, INT_MIN, INT_MIN},
                        {1e300, INT_MAX, INT_MAX}, {-1e300, INT_MIN, INT_MIN}, {2147483647.6, INT_MAX, INT_MAX},
                        {2147483646.5, 2147483646, 2147483646}, {-2147483648.4, INT_MIN, INT_MIN},
                        {-2147483647.5, -2147483648, -2147483647}, {-2147483648.9, INT_MIN, INT_MIN},
                        {2147483647.9, INT_MAX, INT_MAX}};
  for (const Case &c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  EXPECT_EQ(RoundL(1e30), LLONG_MAX);
  EXPECT_EQ(TruncL(-1e30), LLONG_MIN);
  EXPECT_EQ(TruncL(-0x1p63), LLONG_MIN);
  EXPECT_EQ(TruncL(0x1p62 + 0x1p10), (1LL << 62) + 1024);
  EXPECT_EQ(TruncL(-2.75), -2);
  EXPECT_EQ(RoundL(NAN), 0);
}

TEST(Rounding, AnglesReduceIntoOneTurn) {
  struct Case { double x, r; };
  const Case cases[] = {{0, 0}, {360, 0}, {-30, 330}, {725, 5}, {-720, 0}, {359.5, 359.5}, {1e9 + 10, 290}};
  for (const Case &c : cases) EXPECT_NEAR(Reduce360(c.x), c.r, 1e-6) << c.x;
  // Adding 360 to so small a negative gives exactly 360.0 in a double, which is outside the range.
  const double r = Reduce360(-1e-20);
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 360.0);
  EXPECT_TRUE(std::isnan(Reduce360(NAN)));
}
