// The eminence evaluation against values worked by hand from the doctrine's rules (trigon lords of
// the light of the time, houses from the Ascendant and from Fortune, the lots' lords), its edge
// cases, and properties over many random charts.
#include <gtest/gtest.h>

#include <random>

#include "reports/Eminence.h"
#include "reports/EminenceReport.h"
#include "support/TestimonyChart.h"

namespace {

class TChartWithLots : public TPXBirthChart {
public:
  using TPXBirthChart::SetLotPos;
};

const std::string kPivotal = "Pivotal             ";
const std::string kPostAsc = "Post-Asc            ";
const std::string kDeclining = "Declining           ";

EminenceRecord Evaluated(const TPXBirthChart &chart) {
  TEminenceEvaluator e;
  e.Evaluate(chart);
  return e.Record();
}

}  // namespace

// Night chart, Moon in Libra (air): Mercury, Saturn, Jupiter. Fortune = 50 + 100 - 200 = 310
// (Aquarius), Spirit = 150 (Virgo), Exaltation = 50 + 33 - 200 = 243 (Sagittarius), Basis = 50 +
// 160 = 210 (Scorpio); the Ascendant is Taurus.
TEST(Eminence, FixtureChartWorkedByHand) {
  TPXBirthChart chart;
  PlaceChart(chart);
  const EminenceRecord r = Evaluated(chart);

  EXPECT_EQ(r.lightoftime, "(Moon)");
  EXPECT_EQ(r.trigon1, "Mercury");
  EXPECT_EQ(r.trigon2, "Saturn");
  EXPECT_EQ(r.trigon3, "Jupiter");
  // Mercury in Cancer (3rd, 6th from Fortune), Saturn in Virgo (5th, 8th), Jupiter in Aries (12th, 3rd).
  EXPECT_EQ(r.cosmic1, kDeclining);
  EXPECT_EQ(r.cosmic2, kPostAsc);
  EXPECT_EQ(r.cosmic3, kDeclining);
  EXPECT_EQ(r.regfort1, kDeclining);
  EXPECT_EQ(r.regfort2, kPostAsc);
  EXPECT_EQ(r.regfort3, kDeclining);
  // Fortune in the 10th, Spirit in the 5th (8th from Fortune), Exaltation in the 8th (11th), Basis in the 7th (10th).
  EXPECT_EQ(r.cosmic4, kPivotal);
  EXPECT_EQ(r.cosmic5, kPostAsc);
  EXPECT_EQ(r.cosmic6, kPostAsc);
  EXPECT_EQ(r.cosmic7, kPivotal);
  EXPECT_EQ(r.regfort5, kPostAsc);
  EXPECT_EQ(r.regfort6, kPostAsc);
  EXPECT_EQ(r.regfort7, kPivotal);
  // Jupiter in Aries is its own trigon lord by night; nothing else is at home.
  const std::vector<std::string> familiar = {r.famsit1, r.famsit2, r.famsit3, r.famsit4,
                                             r.famsit5, r.famsit6, r.famsit7};
  EXPECT_EQ(familiar, (std::vector<std::string>{"No", "No", "Yes", "No", "No", "No", "No"}));
  // Saturn (lord of Fortune) stands in Spirit's Virgo, Mars (lord of Basis) in Fortune's Aquarius.
  int dashes = 0;
  for (const char *name : {"stf10", "sts10", "ste10", "stb10", "stfhome", "stftos", "stftoe", "stftob", "stshome",
                           "ststof", "ststoe", "ststob", "stehome", "stetof", "stetos", "stetob", "stbhome",
                           "stbtof", "stbtos", "stbtoe", "stascin10", "st10inasc"}) {
    const std::string &v = *r.Field(name);
    if (std::string(name) == "stftos" || std::string(name) == "stbtof") EXPECT_EQ(v, "Yes") << name;
    else dashes += v == "-";
  }
  EXPECT_EQ(dashes, 20);
  EXPECT_EQ(r.emscore, "28");
  EXPECT_EQ(r.emrate, "Average");
  EXPECT_EQ(EminenceReportBody(r)[47], "Overall Score:\t28:  Average");
}

TEST(Eminence, RecordFieldsAreFoundByTheirTagNames) {
  EminenceRecord r;
  const auto &names = EminenceRecord::FieldNames();
  ASSERT_EQ(names.size(), 48u);
  EXPECT_STREQ(names.front(), "lightoftime");
  EXPECT_STREQ(names.back(), "emrate");
  for (std::size_t i = 0; i < names.size(); ++i) *r.Field(names[i]) = std::to_string(i);
  EXPECT_EQ(r.lightoftime, "0");
  EXPECT_EQ(r.regfort5, "17");
  EXPECT_EQ(r.st10inasc, "45");
  EXPECT_EQ(r.emrate, "47");
  EXPECT_EQ(r.Field("regfort4"), nullptr);
  EXPECT_EQ(r.Field("EMSCORE"), nullptr);
}

TEST(Eminence, EdgeCases) {
  struct TLight {
    bool day;
    double light;  // the Sun by day, the Moon by night
    std::vector<std::string> lords;
  };
  const TLight lights[] = {
      {true, 130, {"Sun", "Jupiter", "Saturn"}},      {false, 130, {"Jupiter", "Sun", "Saturn"}},
      {true, 45, {"Venus", "Moon", "Mars"}},          {false, 165, {"Moon", "Venus", "Mars"}},
      {true, 70, {"Saturn", "Mercury", "Jupiter"}},   {false, 320, {"Mercury", "Saturn", "Jupiter"}},
      {true, 100, {"Venus", "Mars", "Moon"}},         {false, 220, {"Mars", "Venus", "Moon"}},
  };
  for (const TLight &k : lights) {
    TChartPlacement p;
    p.day = k.day;
    (k.day ? p.sun : p.moon) = k.light;
    TPXBirthChart chart;
    PlaceChart(chart, p);
    const EminenceRecord r = Evaluated(chart);
    EXPECT_EQ(r.lightoftime, k.day ? "(Sun)" : "(Moon)") << k.light;
    EXPECT_EQ((std::vector<std::string>{r.trigon1, r.trigon2, r.trigon3}), k.lords) << k.day << " " << k.light;
  }

  // Mars is familiar in Capricorn by exaltation, and nowhere at home in Gemini by day. A day chart
  // with the Sun in Aries (fire: Sun, Jupiter, Saturn) and Jupiter in Scorpio, the 7th.
  {
    TChartPlacement p;
    p.day = true;
    p.sun = 10;
    p.jupiter = 220;
    p.mars = 280;
    TPXBirthChart chart;
    PlaceChart(chart, p);
    TEminenceEvaluator e;
    e.EvaluateTrigonLords("earth", true, chart);  // Venus, Moon, Mars
    EXPECT_EQ(e.Record().famsit3, "Yes");
    p.mars = 70;
    PlaceChart(chart, p);
    e.EvaluateTrigonLords("earth", true, chart);
    EXPECT_EQ(e.Record().famsit3, "No");
    e.Evaluate(chart);
    EXPECT_EQ(e.Record().trigon2, "Jupiter");
    EXPECT_EQ(e.Record().cosmic2, kPivotal);
    EXPECT_EQ(e.Record().cosmic2.size(), 20u);
  }

  // Fortune in Cancer: with the Moon there it is familiar and its lord is at home; with the Moon
  // elsewhere Jupiter, Cancer's exaltation lord, standing there still makes it familiar.
  {
    TChartWithLots chart;
    TChartPlacement p;
    p.moon = 100;
    PlaceChart(chart, p);
    chart.SetLotPos(lotFortune, 105);
    TEminenceEvaluator e;
    e.Evaluate(chart);
    EXPECT_EQ(e.Record().famsit4, "Yes");
    EXPECT_EQ(e.Record().stfhome, "Yes");
    p.moon = 200;
    p.jupiter = 95;
    PlaceChart(chart, p);
    chart.SetLotPos(lotFortune, 105);
    e.Evaluate(chart);
    EXPECT_EQ(e.Record().famsit4, "Yes");
    EXPECT_EQ(e.Record().stfhome, "-");
  }

  const std::pair<int, const char *> ratings[] = {
      {20, "Below Average"}, {21, "Average"}, {29, "Average"}, {30, "Above Average"}, {33, "Above Average"},
      {34, "High"},          {40, "High"},    {41, "Very High"}, {0, "Below Average"}, {100, "Very High"},
      {-1, ""},              {101, ""}};
  for (const auto &[score, rating] : ratings) EXPECT_EQ(TEminenceEvaluator::EminenceRating(score), rating) << score;

  const std::pair<int, std::string> states[] = {{1, kPivotal}, {7, kPivotal}, {11, kPostAsc}, {12, kDeclining},
                                                {0, ""},       {-3, ""},      {13, ""}};
  for (const auto &[house, state] : states) EXPECT_EQ(TEminenceEvaluator::CosmicState(house), state) << house;
}

TEST(Eminence, EveryScoredFieldAtItsBestScores68) {
  TEminenceEvaluator e;
  for (const char *name : EminenceRecord::FieldNames()) *e.Record().Field(name) = "Yes";
  for (const char *name : {"cosmic1", "cosmic2", "cosmic3", "regfort1", "regfort2", "regfort3", "cosmic4", "cosmic5",
                           "cosmic6", "cosmic7", "regfort5", "regfort6", "regfort7"})
    *e.Record().Field(name) = TEminenceEvaluator::CosmicState(10);
  e.ScoreEminence();
  EXPECT_EQ(e.Record().emscore, "68");
  EXPECT_EQ(e.Record().emrate, "Very High");
  // The unscored fields count for nothing, whatever they hold.
  e.Record().lightoftime = e.Record().trigon1 = TEminenceEvaluator::CosmicState(1);
  e.ScoreEminence();
  EXPECT_EQ(e.Record().emscore, "68");
}

TEST(Eminence, ALordThatIsNoPlanetLeavesItsFieldsAsTheyWere) {
  TChartWithLots chart;
  PlaceChart(chart);
  TEminenceEvaluator e;
  e.Evaluate(chart);
  const EminenceRecord before = e.Record();
  // A Fortune beyond the zodiac has no lords: its familiarity and indicator fields stay; what
  // depends on its sign alone (its house, the houses from it) is evaluated afresh.
  chart.SetLotPos(lotFortune, 400);
  e.EvaluateLots(chart);
  e.EvaluateLotIndicators(chart);
  EXPECT_EQ(e.Record().famsit4, before.famsit4);
  EXPECT_EQ(e.Record().stftos, "Yes");
  EXPECT_EQ(e.Record().stf10, before.stf10);
  EXPECT_EQ(e.Record().cosmic4, TEminenceEvaluator::CosmicState(chart.FortuneHouse()));
  // A Moon outside the zodiac by night leaves the light of the time and the trigon lords.
  TChartPlacement p;
  p.moon = 365;
  p.day = false;
  TPXBirthChart lost;
  PlaceChart(lost, p);
  e.EvaluateLightOfTime(false, lost);
  EXPECT_EQ(e.Record().lightoftime, before.lightoftime);
  EXPECT_EQ(e.Record().cosmic1, before.cosmic1);
  // Lots 0 and 5 write nothing.
  e.LotIsFamiliar(3, 3, 0);
  e.LotIsFamiliar(3, 3, 5);
  EXPECT_EQ(e.Record().famsit4, before.famsit4);
  EXPECT_EQ(e.Record().famsit7, before.famsit7);
}

TEST(Eminence, PropertiesOverRandomCharts) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> lon(0.0, 360.0);
  const char *states[] = {"cosmic1", "cosmic2", "cosmic3", "regfort1", "regfort2", "regfort3", "cosmic4",
                          "cosmic5", "cosmic6", "cosmic7", "regfort5", "regfort6", "regfort7"};
  TEminenceEvaluator reused;
  for (int n = 0; n < 600; ++n) {
    TChartPlacement p{n % 2 == 0, n % 3, (n / 3) % 2,   lon(rng), lon(rng), lon(rng), lon(rng),
                      lon(rng),   lon(rng), lon(rng),   lon(rng)};
    TPXBirthChart chart;
    PlaceChart(chart, p);
    reused.Evaluate(chart);
    const EminenceRecord fresh = Evaluated(chart);
    ASSERT_EQ(reused.Record(), fresh) << "chart " << n;

    const int score = std::stoi(fresh.emscore);
    ASSERT_GE(score, 0);
    ASSERT_LE(score, TEminenceEvaluator::MaxScore);
    EXPECT_EQ(fresh.emrate, TEminenceEvaluator::EminenceRating(score));
    for (const char *name : states) {
      const std::string &s = *fresh.Field(name);
      ASSERT_TRUE(s.size() == 20 || s.empty()) << name << " '" << s << "'";
    }

    // One state from "Declining" to "Pivotal" adds 2; one "-" to "Yes" adds 1.
    TEminenceEvaluator e;
    e.Record() = fresh;
    for (const char *name : states)
      if (*fresh.Field(name) == kDeclining) {
        *e.Record().Field(name) = kPivotal;
        e.ScoreEminence();
        EXPECT_EQ(std::stoi(e.Record().emscore), score + 2) << name;
        *e.Record().Field(name) = kDeclining;
        break;
      }
    for (const char *name : EminenceRecord::FieldNames())
      if (*fresh.Field(name) == "-") {
        *e.Record().Field(name) = "Yes";
        e.ScoreEminence();
        EXPECT_EQ(std::stoi(e.Record().emscore), score + 1) << name;
        break;
      }
  }
}

TEST(EminenceReport, BodyLinesKeepTheirBlanksAndTabs) {
  TPXBirthChart chart;
  PlaceChart(chart);
  const std::vector<std::string> body = EminenceReportBody(Evaluated(chart));
  ASSERT_EQ(body.size(), 49u);
  EXPECT_EQ(body[0], "Trigon Lords of the Light of the Time:\t(Moon)");
  EXPECT_EQ(body[4], "Mercury\t\tDeclining           \tDeclining           \tNo");
  EXPECT_EQ(body[10], "Fortune:    \tPivotal             \t-                \tNo");
  EXPECT_EQ(body[13], "Basis:         \tPivotal             \tPivotal             \tNo");
  EXPECT_EQ(body[16], " ");
  EXPECT_EQ(body[23], "Lord of Fortune hands over to Spirit:\tYes");
  EXPECT_EQ(body[38], "Lord of Basis hands over to Fortune:\tYes");
  EXPECT_EQ(body[45], "Lord of 10th in the Ascendant:    \t-");
  EXPECT_EQ(body[48], "");
  // An empty record shows its blanks and tabs all the same.
  const std::vector<std::string> empty = EminenceReportBody(EminenceRecord{});
  EXPECT_EQ(empty[10], "Fortune:    \t\t-                \t");
  EXPECT_EQ(empty[47], "Overall Score:\t:  ");
}
