// Decan and degree lords of a chart point, against the tradition's list of faces and the rule that
// every sign's first degree belongs to its domicile lord.
#include "core/PXChartPoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/DignityTables.h"

TEST(PXChartPoint, DecansFollowTheClassicalFaces) {
  // The faces sign by sign, as the tradition lists them.
  const char *faces[12][3] = {
      {"Mars", "Sun", "Venus"},     {"Mercury", "Moon", "Saturn"}, {"Jupiter", "Mars", "Sun"},
      {"Venus", "Mercury", "Moon"}, {"Saturn", "Jupiter", "Mars"}, {"Sun", "Venus", "Mercury"},
      {"Moon", "Saturn", "Jupiter"}, {"Mars", "Sun", "Venus"},     {"Mercury", "Moon", "Saturn"},
      {"Jupiter", "Mars", "Sun"},   {"Venus", "Mercury", "Moon"}, {"Saturn", "Jupiter", "Mars"},
  };
  TPXChartPointData p;
  for (int s = 0; s < 12; ++s)
    for (int k = 0; k < 3; ++k) {
      const double start = 30.0 * s + 10.0 * k;
      for (double x : {start, start + 5, start + 9.999, std::nextafter(start + 10, 0.0)}) {
        p.SetPosition(x);
        EXPECT_EQ(p.DecanLord(), faces[s][k]) << x;
      }
    }
  for (double x : {360.0, -0.1, std::nan("")}) {
    p.SetPosition(x);
    EXPECT_EQ(p.DecanLord(), "undefined") << x;
  }
}

TEST(PXChartPoint, FirstDegreeOfEverySignFallsToItsDomicileLord) {
  TPXChartPointData p;
  for (int sign = 1; sign <= 12; ++sign) {
    p.SetPosition(30.0 * (sign - 1));
    EXPECT_EQ(p.MoiraLord(), Dignity::DomicileLordOfSign(sign)) << "sign " << sign;
    // and the sign's degrees go on through the Chaldean order from there
    p.SetPosition(30.0 * (sign - 1) + 1.5);
    const std::string first = Dignity::DomicileLordOfSign(sign);
    int i = 0;
    while (ChaldeanFromMars[i] != first) ++i;
    EXPECT_EQ(p.MoiraLord(), ChaldeanFromMars[(i + 1) % 7]) << "sign " << sign;
  }
}

TEST(PXChartPoint, MoiraLordCases) {
  const struct {
    double x;
    const char *lord;
  } cases[] = {{59.5, "Mercury"}, {60.0, "Mercury"}, {275.2, "Mercury"}, {358.9, "Jupiter"}, {359.9, "Mars"},
               {360.0, "Mars"},   {-0.1, "Mars"},    {1e300, "Mars"},    {std::nan(""), "Mars"}};
  TPXChartPointData p;
  for (const auto &k : cases) {
    p.SetPosition(k.x);
    EXPECT_EQ(p.MoiraLord(), k.lord) << k.x;
  }
}

TEST(PXChartPoint, StoredValuesStayApart) {
  TPXChartPointData p;
  p.SetPosition(95);
  p.SetSign(4);
  p.SetHouse(7);
  p.SetMoira(3);
  p.SetSpeed("Fast");
  p.SetDomicileLord("Moon");
  p.SetExaltationLord("Jupiter");
  p.SetBoundLord("Mars");
  p.SetTrigonLord("Venus");
  EXPECT_EQ(p.Sign(), 4);
  EXPECT_EQ(p.House(), 7);
  EXPECT_EQ(p.Moira(), 3);
  EXPECT_EQ(p.Speed(), "Fast");
  EXPECT_EQ(p.DomicileLord(), "Moon");
  EXPECT_EQ(p.ExaltationLord(), "Jupiter");
  EXPECT_EQ(p.BoundLord(), "Mars");
  EXPECT_EQ(p.TrigonLord(), "Venus");
  // The computed lords follow a new position at once; nothing else moves.
  EXPECT_EQ(p.DecanLord(), "Venus");
  p.SetPosition(5);
  EXPECT_EQ(p.DecanLord(), "Mars");
  EXPECT_EQ(p.MoiraLord(), "Saturn");
  EXPECT_EQ(p.Sign(), 4);
}
