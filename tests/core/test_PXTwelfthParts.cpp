/*
 * Checks that the degrees within the sign are multiplied by 12 or 13 and counted on from the
 * sign's start: 45 is 15 Taurus, giving 30 + 180 = 210 and 30 + 195 = 225, with 360 wrapping to 0.
 */
#include "core/PXTwelfthParts.h"

#include <gtest/gtest.h>

TEST(PXTwelfthParts, PartsCountedOnFromTheSameSign) {
  const struct {
    double position, twelfth, thirteenth;
  } cases[] = {
      {15, 180, 195},     {45, 210, 225}, {60, 60, 60},       {85, 0, 25},
      {0, 0, 0},          {29.5, 354, 23.5}, {359.5, 324, 353.5}, {272.25, 297, 299.25},
  };
  TPXTwelfthParts t;
  for (const auto &k : cases) {
    t.SetPosition(k.position);
    EXPECT_NEAR(t.TwelfthPart(), k.twelfth, 1e-9) << k.position;
    EXPECT_NEAR(t.ThirteenthPart(), k.thirteenth, 1e-9) << k.position;
    EXPECT_EQ(t.Position(), k.position);
  }
  // A part written directly is only stored.
  t.SetTwelfthPart(7);
  EXPECT_EQ(t.TwelfthPart(), 7);
  EXPECT_NEAR(t.ThirteenthPart(), 299.25, 1e-9);
}
