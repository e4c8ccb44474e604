#pragma once
// The testimony of a significator, judged by whole signs after the courtroom of the cosmic soul:
// its domicile lord as advocate, the exaltation lord for the importance of the matter, the bound
// lord for the standard, the trigon lord for conformity to it, the votes of the seven planets,
// and the planet that executes the sentence with the aspects it receives.
//
// Each step reads the chart as it stands, so a chart computed anew between steps is used from
// the next step on; what one step hands to the next (the significator's sign, the advocate, the
// bound lord's sign) is passed along by the caller.
#include <array>
#include <string>

class TPXBirthChart;

namespace Testimony {

// The planets in the order in which the votes and the aspects to the executor are listed.
inline constexpr const char *VoteOrder[7] = {"Saturn", "Jupiter", "Mars", "Sun", "Venus", "Mercury", "Moon"};

// Whether two signs see each other: 0, 2, 3, 4, 6, 8, 9 or 10 signs apart.
bool WitnessBySign(int a, int b);
// "Conjunction", "Sextile", "Square", "Trine", "Opposition" or "Aversion" by how many signs apart
// a and b stand; empty text when that count is above 11.
std::string AspectName(int a, int b);

// The sign (1 .. 12) of a chart point index (0 .. 35); 0 for any other index.
int SignOfPoint(const TPXBirthChart &chart, unsigned index);
// The sign of a lord: the planet's sign, 0 for "-", "NN", "SN" or any other text.
int LordSign(const TPXBirthChart &chart, const std::string &lord);

// "Yes", "No" or "Abstain" of one planet about a significator d signs away (0 .. 11);
// the advocate always says "Yes".
std::string Vote(const std::string &planet, int d, bool isAdvocate);

// Halbrecht's nature of a bound lord's standard; empty for a text that names no planet.
std::string BoundNature(const std::string &lord);

struct TAdvocate {
  std::string Lord;          // the significator's domicile lord
  int SignificatorSign = 0;
  bool Witness = false;      // the advocate sees the significator
};
struct TExaltation {
  std::string Lord;
  bool HasLord = false;      // false for "-", "NN" and "SN"
  bool Witness = false;
  std::string NoLordText;    // without a lord: why the case goes to the bound lord
};
// Why the case goes on to the bound lord where the exaltation lookup gives no planet: no sign
// exalts one, or a node is exalted there, which is no planet and sees nothing.
inline constexpr const char *NoExaltationLord =
    "There is no exaltation lord.  The case is sent to the bound lord to set a standard for judgement.";
inline constexpr const char *NodeExaltationLord =
    "The %1 is exalted here, but a node is no planet and cannot witness the significator.  The case is sent to the "
    "bound lord to set a standard for judgement.";
// The executor's own row among the planets that modify the testimony: no planet aspects itself.
inline constexpr const char *ExecutorItself = "(executes the sentence)";
struct TBound {
  std::string Lord;
  int LordSign = 0;
  std::string Nature;        // empty: the text shown before stays
};
struct TTrigon {
  std::string Lord;
  bool WitnessesBound = false;
};
struct TExecutor {
  std::string Lord;                     // the advocate's own domicile lord
  std::array<std::string, 7> Aspects;   // in VoteOrder; ExecutorItself in the executor's own row
};

// The steps of the wizard, one a page. A lot reads as the chart last cast it.
TAdvocate EvaluateDomicileLord(const TPXBirthChart &chart, unsigned index);
TExaltation EvaluateExaltationLord(const TPXBirthChart &chart, unsigned index, int significatorSign);
TBound EvaluateBoundLord(const TPXBirthChart &chart, unsigned index);
TTrigon EvaluateTrigonLord(const TPXBirthChart &chart, unsigned index, int boundLordSign);
std::array<std::string, 7> CollectVotes(const TPXBirthChart &chart, int significatorSign, const std::string &advocate);
TExecutor EvaluateExecutor(const TPXBirthChart &chart, const std::string &advocate);

}  // namespace Testimony
