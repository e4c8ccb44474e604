/*
 * Judges a chart point through the planets that rule it, using sign numbers 1 to 12 and 0 where
 * there is no sign. The evaluating functions get a lord's name from the chart, turn it into a sign
 * and judge the distance between two signs by fixed tables. No state is kept between calls: the
 * significator's sign and the advocate's name feed the later votes and the executor, and the bound
 * lord's sign feeds the trigon step.
 */
#include "reports/Testimony.h"

#include <cstdlib>

#include "core/PXBirthChart.h"
#include "timelords/MinorYears.h"

namespace Testimony {

namespace {

// The plain difference, not the shorter way round the circle: signs 12 and 1 are 11 apart, not 1.
// The tests below therefore list both d and 12 - d for each relation.
int SignsApart(int a, int b) { return std::abs(a - b); }

bool IsAversion(int d) { return d == 1 || d == 5 || d == 7 || d == 11; }

}  // namespace

bool WitnessBySign(int a, int b) {
  const int d = SignsApart(a, b);
  // The upper limit of 10 shuts out 11, the other neighbouring sign, and also 12, which arises
  // when one side is 0 and the other is 12.
  return d <= 10 && d != 1 && d != 5 && d != 7;
}

std::string AspectName(int a, int b) {
  switch (SignsApart(a, b)) {
    case 0: return "Conjunction";
    case 2: case 10: return "Sextile";
    case 3: case 9: return "Square";
    case 4: case 8: return "Trine";
    case 6: return "Opposition";
    case 1: case 5: case 7: case 11: return "Aversion";
    default: return {};
  }
}

int SignOfPoint(const TPXBirthChart &chart, unsigned index) {
  // The index is the catalogue's row: the planets, the angles, then the lots.
  return index < ChartPointIndexCount ? chart.PointSign(static_cast<TChartPoint>(index)) : 0;
}

int LordSign(const TPXBirthChart &chart, const std::string &lord) {
  const int i = TimeLords::PlanetIndex(lord);
  // Relies on PlanetIndex counting the planets in the same order as the chart bodies from cbSun
  // on.
  return i < 0 ? 0 : chart.Sign(static_cast<TChartBody>(cbSun + i));
}

std::string Vote(const std::string &planet, int d, bool isAdvocate) {
  // Comes before the range and aversion tests, so the advocate says yes even from a sign that
  // cannot see the significator.
  if (isAdvocate) return "Yes";
  if (d < 0 || d > 11) return {};
  // Tested before the benefics, so Venus five signs away abstains as any other planet does.
  if (IsAversion(d)) return "Abstain";
  // The benefics forgive more: Jupiter only refuses from the opposition, Venus never.
  if (planet == "Venus") return "Yes";
  if (planet == "Jupiter") return d == 6 ? "No" : "Yes";
  return d == 3 || d == 6 || d == 9 ? "No" : "Yes";
}

std::string BoundNature(const std::string &lord) {
  if (lord == "Sun" || lord == "Moon")
    return "Since you are using Valens bounds, this may not be applicable.  Go back and change your settings to "
           "Dorothean bounds.";
  if (lord == "Mercury") return "Halbrecht says that it depends upon what planets witness (aspect) Mercury.";
  if (lord == "Venus") return "Halbrecht says the standard will be lenient.";
  if (lord == "Mars") return "Halbrecht says the standard will be harsh.";
  if (lord == "Jupiter") return "Halbrecht says the standard will be just (fair).";
  if (lord == "Saturn") return "Halbrecht says the standard will be strict.";
  return {};
}

TAdvocate EvaluateDomicileLord(const TPXBirthChart &chart, unsigned index) {
  TAdvocate a;
  a.Lord = chart.DomicileLordOfPoint(index);
  a.SignificatorSign = SignOfPoint(chart, index);
  a.Witness = WitnessBySign(LordSign(chart, a.Lord), a.SignificatorSign);
  return a;
}

TExaltation EvaluateExaltationLord(const TPXBirthChart &chart, unsigned index, int significatorSign) {
  TExaltation e;
  e.Lord = chart.ExaltationLordOfPoint(index);
  e.HasLord = e.Lord != "-" && e.Lord != "NN" && e.Lord != "SN";
  // A missing lord has sign 0, which would count as 3 signs from sign 3 and pass for a witness;
  // HasLord stops that.
  e.Witness = e.HasLord && WitnessBySign(LordSign(chart, e.Lord), significatorSign);
  if (e.Lord == "NN" || e.Lord == "SN") {
    e.NoLordText = NodeExaltationLord;
    e.NoLordText.replace(e.NoLordText.find("%1"), 2, e.Lord == "NN" ? "North Node" : "South Node");
  } else if (!e.HasLord) {
    e.NoLordText = NoExaltationLord;
  }
  return e;
}

TBound EvaluateBoundLord(const TPXBirthChart &chart, unsigned index) {
  TBound b;
  b.Lord = chart.BoundLordOfPoint(index);
  b.LordSign = LordSign(chart, b.Lord);
  b.Nature = BoundNature(b.Lord);
  return b;
}

TTrigon EvaluateTrigonLord(const TPXBirthChart &chart, unsigned index, int boundLordSign) {
  TTrigon t;
  t.Lord = chart.TrigonLordOfPoint(index);
  t.WitnessesBound = WitnessBySign(LordSign(chart, t.Lord), boundLordSign);
  return t;
}

std::array<std::string, 7> CollectVotes(const TPXBirthChart &chart, int significatorSign,
                                        const std::string &advocate) {
  std::array<std::string, 7> votes;
  for (int i = 0; i < 7; ++i) {
    const std::string planet = VoteOrder[i];
    votes[i] = Vote(planet, SignsApart(significatorSign, LordSign(chart, planet)), planet == advocate);
  }
  return votes;
}

TExecutor EvaluateExecutor(const TPXBirthChart &chart, const std::string &advocate) {
  TExecutor x;
  const int i = TimeLords::PlanetIndex(advocate);
  if (i >= 0) x.Lord = chart.Domicile(static_cast<TChartBody>(cbSun + i));
  const int sign = LordSign(chart, x.Lord);
  // The executor's own row gets the fixed text, because its distance of 0 from itself would
  // otherwise read as a conjunction.
  for (int k = 0; k < 7; ++k)
    x.Aspects[k] = x.Lord == VoteOrder[k] ? ExecutorItself : AspectName(sign, LordSign(chart, VoteOrder[k]));
  return x;
}

}  // namespace Testimony
