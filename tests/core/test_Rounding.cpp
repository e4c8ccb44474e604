/*
 * Checks that Round takes halves to the even neighbour (272.5 to 272, 273.5 to 274), Trunc cuts
 * toward zero, and Frac keeps the minus sign.
 */
#include <gtest/gtest.h>

#include "core/Rounding.h"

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
