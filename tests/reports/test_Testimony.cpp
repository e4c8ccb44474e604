// The testimony of a significator by whole signs: the aspect and witness rules, the votes of the
// seven planets, and each step on the hand-placed night chart.
#include <gtest/gtest.h>

#include <random>

#include "core/ChartPoints.h"
#include "reports/Testimony.h"
#include "support/TestimonyChart.h"

using namespace Testimony;

TEST(Testimony, AspectsByHowManySignsApart) {
  const char *byDistance[12] = {"Conjunction", "Aversion", "Sextile", "Square", "Trine",   "Aversion",
                                "Opposition",  "Aversion", "Trine",   "Square", "Sextile", "Aversion"};
  for (int a = 1; a <= 12; ++a)
    for (int b = 1; b <= 12; ++b) {
      const int d = a > b ? a - b : b - a;
      EXPECT_EQ(AspectName(a, b), byDistance[d]) << a << " " << b;
      EXPECT_EQ(WitnessBySign(a, b), WitnessBySign(b, a));
      EXPECT_EQ(WitnessBySign(a, b), AspectName(a, b) != "Aversion") << a << " " << b;
    }
  // A sign 0 (a lord that is no planet) is judged with that value; more than 11 apart is no aspect.
  EXPECT_EQ(AspectName(0, 12), "");
  EXPECT_FALSE(WitnessBySign(0, 12));
  EXPECT_EQ(AspectName(0, 4), "Trine");
}

TEST(Testimony, VotesOfThePlanets) {
  struct TCase {
    const char *planet;
    int d;
    const char *vote;
  };
  const TCase cases[] = {
      {"Jupiter", 3, "Yes"},  {"Saturn", 3, "No"},      {"Venus", 6, "Yes"},     {"Jupiter", 6, "No"},
      {"Mars", 9, "No"},      {"Sun", 4, "Yes"},        {"Moon", 10, "Yes"},     {"Mercury", 6, "No"},
      {"Venus", 3, "Yes"},    {"Jupiter", 9, "Yes"},    {"Saturn", 0, "Yes"},    {"Mars", 7, "Abstain"},
      {"Venus", 1, "Abstain"}, {"Jupiter", 11, "Abstain"},
  };
  for (const TCase &k : cases) EXPECT_EQ(Vote(k.planet, k.d, false), k.vote) << k.planet << " " << k.d;
  for (const char *planet : VoteOrder)
    for (int d = 0; d <= 11; ++d) {
      EXPECT_EQ(Vote(planet, d, true), "Yes");
      if (std::string(planet) == "Venus") { EXPECT_NE(Vote(planet, d, false), "No"); }
      if (d == 1 || d == 5 || d == 7 || d == 11) { EXPECT_EQ(Vote(planet, d, false), "Abstain") << planet << d; }
    }
}

TEST(Testimony, BoundNatures) {
  EXPECT_EQ(BoundNature("Venus"), "Halbrecht says the standard will be lenient.");
  EXPECT_EQ(BoundNature("Saturn"), "Halbrecht says the standard will be strict.");
  EXPECT_EQ(BoundNature("Moon"), BoundNature("Sun"));
  EXPECT_NE(BoundNature("Sun").find("Valens bounds"), std::string::npos);
  EXPECT_EQ(BoundNature("undefined egyptian bound"), "");
}

// Mars in Aquarius: its lord Saturn stands in Virgo, five signs away; Aquarius has no exaltation
// lord; 0 Aquarius is Mercury's bound, and Mercury, the air trigon's lord by night, stands with
// itself in Cancer.
TEST(Testimony, MarsOnTheNightChart) {
  TPXBirthChart chart;
  PlaceChart(chart);
  const TAdvocate a = EvaluateDomicileLord(chart, 4);
  EXPECT_EQ(a.Lord, "Saturn");
  EXPECT_EQ(a.SignificatorSign, 11);
  EXPECT_FALSE(a.Witness);
  const TExaltation e = EvaluateExaltationLord(chart, 4, a.SignificatorSign);
  EXPECT_EQ(e.Lord, "-");
  EXPECT_FALSE(e.HasLord);
  EXPECT_EQ(e.NoLordText, NoExaltationLord);
  const TBound b = EvaluateBoundLord(chart, 4);
  EXPECT_EQ(b.Lord, "Mercury");
  EXPECT_EQ(b.LordSign, 4);
  EXPECT_EQ(b.Nature, "Halbrecht says that it depends upon what planets witness (aspect) Mercury.");
  const TTrigon t = EvaluateTrigonLord(chart, 4, b.LordSign);
  EXPECT_EQ(t.Lord, "Mercury");
  EXPECT_TRUE(t.WitnessesBound);
  EXPECT_EQ(CollectVotes(chart, a.SignificatorSign, a.Lord),
            (std::array<std::string, 7>{"Yes", "Yes", "Yes", "Abstain", "Abstain", "Abstain", "Yes"}));
  const TExecutor x = EvaluateExecutor(chart, a.Lord);
  EXPECT_EQ(x.Lord, "Mercury");
  // The Sun and Venus stand with Mercury; Mercury itself executes and aspects nothing.
  EXPECT_EQ(x.Aspects, (std::array<std::string, 7>{"Sextile", "Square", "Aversion", "Conjunction", "Conjunction",
                                                    ExecutorItself, "Square"}));
}

// Where the table gives a node as the exaltation lord (the nodes exalted in Gemini and
// Sagittarius), the wizard names it and says in one sentence why the case still goes to the bound
// lord; a sign with a planet for its exaltation lord needs no such word.
TEST(Testimony, AnExaltedNodeIsNamedWithWhyItIsPassedOver) {
  struct TCase {
    double mercury;
    const char *lord, *node;
  } cases[] = {{70, "NN", "North Node"}, {250, "SN", "South Node"}, {190, "Saturn", nullptr}};
  for (const TCase &c : cases) {
    TChartPlacement p;
    p.mercury = c.mercury;
    TPXBirthChart chart;
    chart.SetExaltNNGemini(true);
    PlaceChart(chart, p);
    const TAdvocate a = EvaluateDomicileLord(chart, 2);
    const TExaltation e = EvaluateExaltationLord(chart, 2, a.SignificatorSign);
    EXPECT_EQ(e.Lord, c.lord);
    EXPECT_EQ(e.HasLord, c.node == nullptr) << c.lord;
    if (!c.node) {
      EXPECT_EQ(e.NoLordText, "");
      continue;
    }
    EXPECT_EQ(e.NoLordText.find("There is no exaltation lord"), std::string::npos);
    EXPECT_EQ(e.NoLordText, "The " + std::string(c.node) +
                                " is exalted here, but a node is no planet and cannot witness the significator.  The "
                                "case is sent to the bound lord to set a standard for judgement.");
  }
}

TEST(Testimony, SignificatorsAcrossThePointIndex) {
  TPXBirthChart chart;
  PlaceChart(chart);
  // The Sun in Cancer: the Moon in Libra sees it, Jupiter (its exaltation lord) in Aries too;
  // 10 Cancer is Venus's bound; Mars, the water trigon's lord by night, is in aversion to Venus.
  const TAdvocate sun = EvaluateDomicileLord(chart, 0);
  EXPECT_EQ(sun.Lord, "Moon");
  EXPECT_TRUE(sun.Witness);
  EXPECT_TRUE(EvaluateExaltationLord(chart, 0, sun.SignificatorSign).Witness);
  const TBound bound = EvaluateBoundLord(chart, 0);
  EXPECT_EQ(bound.Lord, "Venus");
  EXPECT_FALSE(EvaluateTrigonLord(chart, 0, bound.LordSign).WitnessesBound);

  // Ascendant (Taurus), Fortune (Aquarius) and the last lot, by their indexes.
  EXPECT_EQ(SignOfPoint(chart, 10), 2);
  EXPECT_EQ(SignOfPoint(chart, 12), 11);
  EXPECT_EQ(EvaluateDomicileLord(chart, 12).Lord, "Saturn");
  EXPECT_EQ(SignOfPoint(chart, cpAccusation), chart.AccusationSign());
  EXPECT_EQ(SignOfPoint(chart, ChartPointIndexCount), 0);
  EXPECT_EQ(LordSign(chart, "NN"), 0);

  // A Sun in Leo by day is its own advocate and votes for itself.
  TChartPlacement day;
  day.day = true;
  day.sun = 130;
  PlaceChart(chart, day);
  const TAdvocate leo = EvaluateDomicileLord(chart, 0);
  EXPECT_EQ(leo.Lord, "Sun");
  EXPECT_TRUE(leo.Witness);
  EXPECT_EQ(CollectVotes(chart, leo.SignificatorSign, leo.Lord)[3], "Yes");
  EXPECT_EQ(EvaluateExecutor(chart, leo.Lord).Aspects[3], ExecutorItself);
}

TEST(Testimony, VotesOverRandomCharts) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> lon(0.0, 360.0);
  for (int n = 0; n < 200; ++n) {
    TChartPlacement p{n % 2 == 0, n % 3, (n / 3) % 2, lon(rng), lon(rng), lon(rng), lon(rng),
                      lon(rng),   lon(rng), lon(rng), lon(rng)};
    TPXBirthChart chart;
    PlaceChart(chart, p);
    for (unsigned index = 0; index < ChartPointIndexCount; ++index) {
      if (index >= 7 && index <= 9) continue;  // the outer planets are not placed here
      const TAdvocate a = EvaluateDomicileLord(chart, index);
      const auto votes = CollectVotes(chart, a.SignificatorSign, a.Lord);
      for (int i = 0; i < 7; ++i) {
        const std::string planet = VoteOrder[i];
        if (planet == a.Lord) {
          ASSERT_EQ(votes[i], "Yes");
        } else if (!WitnessBySign(a.SignificatorSign, LordSign(chart, planet))) {
          ASSERT_EQ(votes[i], "Abstain");
        }
        if (planet == "Venus") { ASSERT_NE(votes[i], "No"); }
      }
      const TExecutor x = EvaluateExecutor(chart, a.Lord);
      for (int i = 0; i < 7; ++i)
        ASSERT_EQ(x.Aspects[i] == ExecutorItself, VoteOrder[i] == x.Lord);
    }
  }
}
