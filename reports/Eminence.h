#pragma once
// The eminence of a native after the trigon lords of the light of the time, the four principal
// lots and Valens's lot indicators, judged from one computed chart.
//
// The evaluator keeps its verdicts as the texts that are shown ("Pivotal" and its blanks, "Yes",
// "-", ...) in a record of named fields, one per template tag, and scores the record afterwards
// from those texts. Nothing is cleared between evaluations: a computed chart overwrites every
// field, while a lord that is not one of the seven planets leaves the field that needs it as the
// last chart left it.
#include <array>
#include <string>

class TPXBirthChart;

// The fields in tag order; each is a member of the record of the same name.
#define HORION_EMINENCE_FIELDS(X)                                                                       \
  X(lightoftime) X(trigon1) X(trigon2) X(trigon3) X(cosmic1) X(cosmic2) X(cosmic3) X(regfort1)       \
  X(regfort2) X(regfort3) X(famsit1) X(famsit2) X(famsit3) X(cosmic4) X(cosmic5) X(cosmic6) X(cosmic7) \
  X(regfort5) X(regfort6) X(regfort7) X(famsit4) X(famsit5) X(famsit6) X(famsit7) X(stf10) X(sts10)  \
  X(ste10) X(stb10) X(stfhome) X(stftos) X(stftoe) X(stftob) X(stshome) X(ststof) X(ststoe) X(ststob) \
  X(stehome) X(stetof) X(stetos) X(stetob) X(stbhome) X(stbtof) X(stbtos) X(stbtoe) X(stascin10)     \
  X(st10inasc) X(emscore) X(emrate)

struct EminenceRecord {
#define HORION_X(n) std::string n;
  HORION_EMINENCE_FIELDS(HORION_X)
#undef HORION_X

  static constexpr int FieldCount = 48;
  // The field names in tag order.
  static const std::array<const char *, FieldCount> &FieldNames();
  // The field of that name (as the template tag spells it), nullptr for any other name.
  const std::string *Field(const std::string &name) const;
  std::string *Field(const std::string &name);

  bool operator==(const EminenceRecord &) const = default;
};

class TEminenceEvaluator {
public:
  // The state texts, each padded with blanks to this width.
  static constexpr std::size_t StateWidth = 20;
  // The highest score: thirteen states at 3 and twenty-nine yes/no fields at 1.
  static constexpr int MaxScore = 68;

  const EminenceRecord &Record() const { return record_; }
  EminenceRecord &Record() { return record_; }

  // The whole evaluation in its order: light of the time by the chart's own sect, lots, lot
  // indicators, score. The chart must hold its four principal lots.
  void Evaluate(const TPXBirthChart &chart);

  // The element of the light (the Sun by day, the Moon by night), then its trigon lords; a sign
  // outside 1 to 12 evaluates nothing.
  void EvaluateLightOfTime(bool isDiurnal, const TPXBirthChart &chart);
  // element: "fire", "earth", "air" or "water"; any other text evaluates nothing.
  void EvaluateTrigonLords(const std::string &element, bool day, const TPXBirthChart &chart);
  void EvaluateLots(const TPXBirthChart &chart);
  void EvaluateLotIndicators(const TPXBirthChart &chart);
  // Reads the record, so it comes last.
  void ScoreEminence();

  // "Pivotal", "Post-Asc" or "Declining" padded to 20 characters; empty outside 1 to 12.
  static std::string CosmicState(int house);
  // lot 1 to 4 (Fortune, Spirit, Exaltation, Basis): "Yes" into its familiarity field when the
  // signs agree, else "No"; any other lot writes nothing.
  void LotIsFamiliar(int lordSign, int lotSign, int lot);
  // Empty below 0 or above 100.
  static std::string EminenceRating(int score);

private:
  EminenceRecord record_;
};
