#include <gtest/gtest.h>

#include <climits>
#include <cmath>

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

TEST(Rounding, EveryInputHasADefinedResult) {
  const double inf = INFINITY;
  struct Case { double x; int round, trunc; };
  const Case cases[] = {{NAN, 0, 0},          {inf, INT_MAX, INT_MAX},   {-inf, INT_MIN, INT_MIN},
                        {1e300, INT_MAX, INT_MAX}, {-1e300, INT_MIN, INT_MIN}, {2147483647.6, INT_MAX, INT_MAX}};
  for (const Case &c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  EXPECT_EQ(RoundL(1e30), LLONG_MAX);
  EXPECT_EQ(TruncL(-1e30), LLONG_MIN);
  EXPECT_EQ(RoundL(NAN), 0);
}

TEST(Rounding, AnglesReduceIntoOneTurn) {
  struct Case { double x, r; };
  const Case cases[] = {{0, 0}, {360, 0}, {-30, 330}, {725, 5}, {-720, 0}, {359.5, 359.5}, {1e9 + 10, 290}};
  for (const Case &c : cases) EXPECT_NEAR(Reduce360(c.x), c.r, 1e-6) << c.x;
  const double r = Reduce360(-1e-20);
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 360.0);
  EXPECT_TRUE(std::isnan(Reduce360(NAN)));
}
