#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "display/PXGlyphSeparation.h"

namespace {

using G = TPXGlyphSeparation;

struct Placed {
  TGlyphPoint point;
  double lon;
  double glyph;  // expected
};

struct SeparationCase {
  const char *what;
  double spacing;
  std::vector<Placed> points;
};

TEST(PXGlyphSeparation, CrowdsAreSpreadForwardFromTheWidestGap) {
  const SeparationCase cases[] = {
      {"one point", 3.5, {{gpSaturn, 123.4, 123.4}}},
      {"two close points", 3.5, {{gpSun, 10, 10}, {gpMoon, 11, 13.5}}},
      {"across 0 Aries", 3.5, {{gpSun, 359, 359}, {gpMoon, 1, 2.5}}},
      {"three across 0 Aries", 3.5, {{gpMars, 1, 2.5}, {gpVenus, 3, 6}, {gpJupiter, 359, 359}}},
      {"a chain", 3, {{gpSun, 10, 10}, {gpMoon, 11, 13}, {gpMercury, 12, 16}}},
      {"exactly one spacing apart", 3, {{gpSun, 10, 10}, {gpMoon, 13, 13}, {gpPluto, 200, 200}}},
      {"equal longitudes keep the table's order", 2,
       {{gpVesta, 100, 102}, {gpAsc, 100, 100}, {gpTranspluto, 100, 104}}},
      {"a crowd pushed onto and past 360", 3,
       {{gpSun, 357, 357}, {gpMoon, 358, 360}, {gpMercury, 359, 3}, {gpMars, 100, 100}}},
      {"spacing 0 moves nothing", 0, {{gpSun, 5, 5}, {gpMoon, 5, 5}, {gpMars, 359.5, 359.5}}},
      {"negative spacing moves nothing", -2, {{gpSun, 10, 10}, {gpMoon, 10.5, 10.5}}},
      {"the start is the point after the widest gap", 5,
       {{gpSun, 50, 50}, {gpMoon, 52, 55}, {gpMars, 300, 300}, {gpVenus, 302, 305}, {gpJupiter, 306, 310}}},
      // Wide spacings, so that the chain runs round and the choice of start shows.
      {"equal widest gaps: the wrap-around one wins", 100,
       {{gpSun, 0, 0}, {gpMoon, 90, 100}, {gpMars, 180, 200}, {gpVenus, 270, 300}}},
      {"equal widest gaps: the first one wins", 130,
       {{gpSun, 0, 150}, {gpMoon, 120, 120}, {gpMars, 240, 250}, {gpVenus, 300, 20}}},
  };
  for (const SeparationCase &c : cases) {
    G g;
    g.SetGlyphSeparation(c.spacing);
    for (const Placed &p : c.points) {
      g.SetVisible(p.point, true);
      g.SetPosition(p.point, p.lon);
    }
    g.Separate();
    for (const Placed &p : c.points) EXPECT_DOUBLE_EQ(g.GlyPos(p.point), p.glyph) << c.what << ": " << G::Key(p.point);
  }
}

TEST(PXGlyphSeparation, HiddenPointsKeepTheirLastResult) {
  G g;
  g.SetGlyphSeparation(3.5);
  g.SetSunVisible(true);
  g.SetMoonVisible(true);
  g.SetSunPos(10);
  g.SetMoonPos(11);
  g.Separate();
  EXPECT_DOUBLE_EQ(g.MoonGlyPos(), 13.5);

  g.SetMoonVisible(false);
  g.SetMarsVisible(true);
  g.SetMarsPos(10.5);
  g.SetMoonPos(200);
  g.Separate();
  EXPECT_DOUBLE_EQ(g.SunGlyPos(), 10);
  EXPECT_DOUBLE_EQ(g.MarsGlyPos(), 13.5);
  EXPECT_DOUBLE_EQ(g.MoonGlyPos(), 13.5);  // from the run in which it was visible
  EXPECT_DOUBLE_EQ(g.PlutoGlyPos(), 0.0);   // never visible

  // Nothing visible: nothing changes.
  g.SetSunVisible(false);
  g.SetMarsVisible(false);
  g.Separate();
  EXPECT_DOUBLE_EQ(g.SunGlyPos(), 10);
  EXPECT_DOUBLE_EQ(g.MarsGlyPos(), 13.5);
}

// Each point's named properties, in the order that settles ties, written out here on their own.
using PosSet = void (G::*)(double);
using VisSet = void (G::*)(bool);
using ResGet = double (G::*)() const;
struct Named { const char *key; PosSet pos; VisSet vis; ResGet res; };
#define N(p, v, k) {k, &G::Set##p##Pos, &G::Set##v##Visible, &G::p##GlyPos}
const Named kNamed[] = {
    N(Asc, Asc, "Asc"), N(MC, Mc, "Mc"), N(Sun, Sun, "Sun"), N(Moon, Moon, "Moon"), N(Mercury, Mercury, "Mercury"),
    N(Venus, Venus, "Venus"), N(Mars, Mars, "Mars"), N(Jupiter, Jupiter, "Jupiter"), N(Saturn, Saturn, "Saturn"),
    N(Uranus, Uranus, "Uranus"), N(Neptune, Neptune, "Neptune"), N(Pluto, Pluto, "Pluto"), N(NN, NN, "NN"),
    N(Fortune, Fortune, "Fortune"), N(Spirit, Spirit, "Spirit"), N(Exalt, Exalt, "Exalt"), N(Basis, Basis, "Basis"),
    N(Chiron, Chiron, "Chiron"), N(Ceres, Ceres, "Ceres"), N(Pallas, Pallas, "Pallas"), N(Juno, Juno, "Juno"),
    N(Vesta, Vesta, "Vesta"), N(Cupido, Cupido, "Cupido"), N(Hades, Hades, "Hades"), N(Zeus, Zeus, "Zeus"),
    N(Kronos, Kronos, "Kronos"), N(Apollon, Apollon, "Apollon"), N(Admetos, Admetos, "Admetos"),
    N(Vulcanus, Vulcanus, "Vulcanus"), N(Poseidon, Poseidon, "Poseidon"), N(Transpluto, Transpluto, "Transpluto")};
#undef N

TEST(PXGlyphSeparation, TiesGoByTheTableOrderOfTheNamedPoints) {
  static_assert(std::size(kNamed) == 31);
  for (size_t i = 0; i + 1 < std::size(kNamed); ++i) {
    G g;
    g.SetGlyphSeparation(4);
    const Named &a = kNamed[i], &b = kNamed[i + 1];
    // Written later point first, so that only the table order can decide.
    (g.*b.vis)(true);
    (g.*b.pos)(250);
    (g.*a.vis)(true);
    (g.*a.pos)(250);
    g.Separate();
    EXPECT_DOUBLE_EQ((g.*a.res)(), 250) << a.key << " before " << b.key;
    EXPECT_DOUBLE_EQ((g.*b.res)(), 254) << a.key << " before " << b.key;
    EXPECT_STREQ(G::Key(static_cast<TGlyphPoint>(i)), a.key);
  }
}

// Over random crowds: going round from the point after the widest gap, every glyph stands at
// least one spacing after the one before it, the order of the true longitudes is kept, glyphs
// only move forward, and a glyph that moved stands exactly one spacing after its predecessor
// because it had to.
TEST(PXGlyphSeparation, RandomCrowdsKeepOrderAndSpacingAndMoveOnlyWhenTheyMust) {
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<int> countDist(1, gpCount);
  std::uniform_real_distribution<double> lonDist(0.0, 360.0);
  std::uniform_real_distribution<double> spacingDist(0.0, 8.0);
  const double eps = 1e-9;
  for (int trial = 0; trial < 3000; ++trial) {
    G g;
    const double s = trial % 5 == 0 ? 4.0 : spacingDist(rng);
    g.SetGlyphSeparation(s);
    // Pick the visible points; every third crowd lies on half degrees, so that ties and gaps of
    // exactly one spacing occur.
    std::vector<int> ids(gpCount);
    std::iota(ids.begin(), ids.end(), 0);
    std::shuffle(ids.begin(), ids.end(), rng);
    ids.resize(countDist(rng));
    std::sort(ids.begin(), ids.end());
    const bool grid = trial % 3 == 0;
    // A crowd: most points in a narrow arc, so that chains form.
    const double centre = lonDist(rng);
    std::uniform_real_distribution<double> nearDist(-15.0, 15.0);
    std::vector<double> lon(gpCount, 0.0);
    for (int id : ids) {
      double l = (trial % 2) ? centre + nearDist(rng) : lonDist(rng);
      l = std::fmod(l + 360.0, 360.0);
      if (grid) l = std::fmod(std::round(l * 2) / 2, 360.0);
      lon[id] = l;
      g.SetVisible(static_cast<TGlyphPoint>(id), true);
      g.SetPosition(static_cast<TGlyphPoint>(id), l);
    }
    g.Separate();

    // Zodiacal order, ties in table order, and the start after the widest gap (the wrap-around
    // gap first on equal widths).
    std::vector<int> order = ids;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lon[a] < lon[b]; });
    const size_t n = order.size();
    size_t start = 0;
    double best = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const double gap = i == 0 ? lon[order[0]] + 360.0 - lon[order[n - 1]] : lon[order[i]] - lon[order[i - 1]];
      if (gap > best) best = gap, start = i;
    }
    std::vector<double> truth, glyph;
    for (size_t j = 0; j < n; ++j) {
      const int id = order[(start + j) % n];
      double t = lon[id], r = g.GlyPos(static_cast<TGlyphPoint>(id));
      while (j > 0 && t < truth.back()) t += 360.0;
      while (j > 0 && r < glyph.back() - eps) r += 360.0;
      truth.push_back(t);
      glyph.push_back(r);
    }
    ASSERT_DOUBLE_EQ(glyph[0], truth[0]) << "trial " << trial << ": the start point moved";
    for (size_t k = 1; k < n; ++k) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " glyph " + std::to_string(k));
      ASSERT_GE(glyph[k], truth[k] - eps) << "moved backward";
      if (s > 0) { ASSERT_GE(glyph[k] - glyph[k - 1], s - eps) << "closer than the spacing"; }
      ASSERT_LT(glyph[k] - truth[k], 360.0);
      if (glyph[k] > truth[k] + eps) {
        ASSERT_NEAR(glyph[k], glyph[k - 1] + s, eps) << "moved further than needed";
        ASSERT_LT(truth[k], glyph[k - 1] + s) << "moved without need";
      }
    }
  }
}

}  // namespace
