/*
 * Judges a chart by writing short texts into the named fields of one record, reached through
 * tables of member pointers, and then counting those texts. Evaluate takes the sign of the Sun or
 * Moon to pick three trigon lords and judges them by house and dignity, then judges the four lots,
 * then the places of the lots' domicile lords. The steps pass nothing to each other except through
 * record_, so ScoreEminence must run after the others. The words are compared as text when they
 * are counted, so a word changed where it is written must be changed where it is read.
 */
#include "reports/Eminence.h"

#include "core/PXBirthChart.h"
#include "platform/Convert.h"
#include "timelords/MinorYears.h"

namespace {

using TMember = std::string EminenceRecord::*;

// Built from the same field list as FieldNames, so index i means the same field in both arrays;
// Field depends on that.
const std::array<TMember, EminenceRecord::FieldCount> &FieldMembers() {
  static const std::array<TMember, EminenceRecord::FieldCount> members = {
#define HORION_X(n) &EminenceRecord::n,
      HORION_EMINENCE_FIELDS(HORION_X)
#undef HORION_X
  };
  return members;
}

// The planet named by a lord text, or cbCount for "NN", "-" or any text that names no planet.
TChartBody PlanetBody(const std::string &lord) {
  // The cast relies on PlanetIndex counting the planets in the order in which the TChartBody
  // values run from cbSun.
  const int i = TimeLords::PlanetIndex(lord);
  return i < 0 ? cbCount : static_cast<TChartBody>(cbSun + i);
}

// Houses counted from Fortune, by the chart's own properties.
int TucheHouse(const TPXBirthChart &chart, TChartBody planet) {
  using TGetter = int (TPXBirthChart::*)() const;
  // The order must follow the TChartBody values from cbSun on, because the planet's offset from
  // cbSun is the index.
  static constexpr TGetter getters[7] = {
      &TPXBirthChart::SunTucheHouse,  &TPXBirthChart::MoonTucheHouse,    &TPXBirthChart::MercuryTucheHouse,
      &TPXBirthChart::VenusTucheHouse, &TPXBirthChart::MarsTucheHouse,   &TPXBirthChart::JupiterTucheHouse,
      &TPXBirthChart::SaturnTucheHouse};
  // Has no range check: planet must be one of the seven, never the cbCount that PlanetBody gives
  // for other texts. The trigon rows, which supply the planets here, name planets only.
  return (chart.*getters[planet - cbSun])();
}

// The four principal lots in their order, with the fields each one writes.
struct TLotFields {
  // The lot whose house, sign and lords fill the fields of this row.
  TChartLot lot;
  TMember cosmic, regfort, famsit;   // regfort is null for Fortune
  TMember tenth, home, handOver[3];  // hand-over fields, against the other lots in order
  // Runs parallel to handOver: handOver[k] tells whether this lot's domicile lord stands in the
  // sign of others[k], so the two lists must be reordered together.
  TChartLot others[3];
};

// Row order is part of the contract: LotIsFamiliar takes lot numbers 1 to 4 and reads row lot - 1,
// and EvaluateLots counts the same way.
const TLotFields kLots[4] = {
    {lotFortune, &EminenceRecord::cosmic4, nullptr, &EminenceRecord::famsit4, &EminenceRecord::stf10,
     &EminenceRecord::stfhome, {&EminenceRecord::stftos, &EminenceRecord::stftoe, &EminenceRecord::stftob},
     {lotSpirit, lotExalt, lotBasis}},
    {lotSpirit, &EminenceRecord::cosmic5, &EminenceRecord::regfort5, &EminenceRecord::famsit5,
     &EminenceRecord::sts10, &EminenceRecord::stshome,
     {&EminenceRecord::ststof, &EminenceRecord::ststoe, &EminenceRecord::ststob}, {lotFortune, lotExalt, lotBasis}},
    {lotExalt, &EminenceRecord::cosmic6, &EminenceRecord::regfort6, &EminenceRecord::famsit6,
     &EminenceRecord::ste10, &EminenceRecord::stehome,
     {&EminenceRecord::stetof, &EminenceRecord::stetos, &EminenceRecord::stetob}, {lotFortune, lotSpirit, lotBasis}},
    {lotBasis, &EminenceRecord::cosmic7, &EminenceRecord::regfort7, &EminenceRecord::famsit7,
     &EminenceRecord::stb10, &EminenceRecord::stbhome,
     {&EminenceRecord::stbtof, &EminenceRecord::stbtos, &EminenceRecord::stbtoe}, {lotFortune, lotSpirit, lotExalt}},
};

// Fortune falls to the default, as houses are counted from Fortune itself; its row has a null
// regfort, so EvaluateLots does not ask for it.
int LotTucheHouse(const TPXBirthChart &chart, TChartLot lot) {
  switch (lot) {
    case lotSpirit: return chart.SpiritTucheHouse();
    case lotExalt: return chart.ExaltTucheHouse();
    case lotBasis: return chart.BasisTucheHouse();
    default: return 0;
  }
}

// The dash scores nothing, just like the "No" of the familiarity fields; only "Yes" is counted.
const char *YesOrDash(bool yes) { return yes ? "Yes" : "-"; }

// The thirteen weighed states and the twenty-nine counted yes/no fields.
constexpr TMember kStateFields[13] = {
    &EminenceRecord::cosmic1,  &EminenceRecord::cosmic2,  &EminenceRecord::cosmic3,  &EminenceRecord::regfort1,
    &EminenceRecord::regfort2, &EminenceRecord::regfort3, &EminenceRecord::cosmic4,  &EminenceRecord::cosmic5,
    &EminenceRecord::cosmic6,  &EminenceRecord::cosmic7,  &EminenceRecord::regfort5, &EminenceRecord::regfort6,
    &EminenceRecord::regfort7};
// Each field listed here adds one point when it reads "Yes"; a new yes/no field left out of this
// table would be shown but not scored.
constexpr TMember kYesFields[29] = {
    &EminenceRecord::famsit1, &EminenceRecord::famsit2, &EminenceRecord::famsit3,   &EminenceRecord::famsit4,
    &EminenceRecord::famsit5, &EminenceRecord::famsit6, &EminenceRecord::famsit7,   &EminenceRecord::stf10,
    &EminenceRecord::sts10,   &EminenceRecord::ste10,   &EminenceRecord::stb10,     &EminenceRecord::stfhome,
    &EminenceRecord::stftos,  &EminenceRecord::stftoe,  &EminenceRecord::stftob,    &EminenceRecord::stshome,
    &EminenceRecord::ststof,  &EminenceRecord::ststoe,  &EminenceRecord::ststob,    &EminenceRecord::stehome,
    &EminenceRecord::stetof,  &EminenceRecord::stetos,  &EminenceRecord::stetob,    &EminenceRecord::stbhome,
    &EminenceRecord::stbtof,  &EminenceRecord::stbtos,  &EminenceRecord::stbtoe,    &EminenceRecord::stascin10,
    &EminenceRecord::st10inasc};

}  // namespace

// --- the record -------------------------------------------------------------------------------

const std::array<const char *, EminenceRecord::FieldCount> &EminenceRecord::FieldNames() {
  static const std::array<const char *, FieldCount> names = {
#define HORION_X(n) #n,
      HORION_EMINENCE_FIELDS(HORION_X)
#undef HORION_X
  };
  return names;
}

// Compares the names one by one, case included, and returns a pointer into this record, so it is
// valid only while the record lives.
std::string *EminenceRecord::Field(const std::string &name) {
  const auto &names = FieldNames();
  for (int i = 0; i < FieldCount; ++i)
    if (name == names[i]) return &(this->*FieldMembers()[i]);
  return nullptr;
}

const std::string *EminenceRecord::Field(const std::string &name) const {
  // The cast is sound because the other overload only searches and changes nothing, and the result
  // is const again for the caller.
  return const_cast<EminenceRecord *>(this)->Field(name);
}

// --- the evaluation ---------------------------------------------------------------------------

void TEminenceEvaluator::Evaluate(const TPXBirthChart &chart) {
  EvaluateLightOfTime(chart.IsDiurnal(), chart);
  EvaluateLots(chart);
  EvaluateLotIndicators(chart);
  ScoreEminence();
}

void TEminenceEvaluator::EvaluateLightOfTime(bool isDiurnal, const TPXBirthChart &chart) {
  static const char *const elements[4] = {"fire", "earth", "air", "water"};
  const int sign = isDiurnal ? chart.SunSign() : chart.MoonSign();
  if (sign < 1 || sign > 12) return;
  // The elements repeat every four signs: sign 1 gives index 0, fire; sign 8 gives 7 % 4 = 3,
  // water.
  EvaluateTrigonLords(elements[(sign - 1) % 4], isDiurnal, chart);
}

void TEminenceEvaluator::EvaluateTrigonLords(const std::string &element, bool day, const TPXBirthChart &chart) {
  using namespace Dignity;
  struct TRow {
    const char *element;
    const char *byDay[3], *byNight[3];
  };
  // The night order swaps the first two lords of the day and keeps the third, so a fire sign gives
  // Sun, Jupiter, Saturn by day and Jupiter, Sun, Saturn by night.
  static const TRow rows[4] = {{"fire", {Sun, Jupiter, Saturn}, {Jupiter, Sun, Saturn}},
                               {"earth", {Venus, Moon, Mars}, {Moon, Venus, Mars}},
                               {"air", {Saturn, Mercury, Jupiter}, {Mercury, Saturn, Jupiter}},
                               {"water", {Venus, Mars, Moon}, {Mars, Venus, Moon}}};
  const TRow *row = nullptr;
  for (const TRow &r : rows)
    if (element == r.element) row = &r;
  if (!row) return;

  struct TLordFields {
    TMember trigon, cosmic, regfort, famsit;
  };
  static const TLordFields fields[3] = {
      {&EminenceRecord::trigon1, &EminenceRecord::cosmic1, &EminenceRecord::regfort1, &EminenceRecord::famsit1},
      {&EminenceRecord::trigon2, &EminenceRecord::cosmic2, &EminenceRecord::regfort2, &EminenceRecord::famsit2},
      {&EminenceRecord::trigon3, &EminenceRecord::cosmic3, &EminenceRecord::regfort3, &EminenceRecord::famsit3}};

  record_.lightoftime = day ? "(Sun)" : "(Moon)";
  for (int i = 0; i < 3; ++i) {
    const std::string planet = day ? row->byDay[i] : row->byNight[i];
    const TChartBody b = PlanetBody(planet);
    record_.*fields[i].trigon = planet;
    record_.*fields[i].cosmic = CosmicState(chart.House(b));
    record_.*fields[i].regfort = CosmicState(TucheHouse(chart, b));
    // One dignity is enough: the planet is familiar when it is itself the domicile, exaltation or
    // trigon lord of the place where it stands.
    const bool familiar = chart.Domicile(b) == planet || chart.Exalt(b) == planet || chart.Trigon(b) == planet;
    record_.*fields[i].famsit = familiar ? "Yes" : "No";
  }
}

void TEminenceEvaluator::EvaluateLots(const TPXBirthChart &chart) {
  for (int n = 1; n <= 4; ++n) {
    const TLotFields &f = kLots[n - 1];
    record_.*f.cosmic = CosmicState(chart.LotHouse(f.lot));
    // Testing the member pointer skips Fortune, which has no such field to write.
    if (f.regfort) record_.*f.regfort = CosmicState(LotTucheHouse(chart, f.lot));
    const int lotSign = chart.LotSign(f.lot);
    // Domicile, then exaltation, then trigon lord: the first that stands in the lot's sign makes
    // it familiar; a lord that is no planet ("NN", "-") takes no part.
    const std::string lords[3] = {chart.LotDomicile(f.lot), chart.LotExalt(f.lot), chart.LotTrigon(f.lot)};
    for (int step = 0; step < 3; ++step) {
      // The domicile lord is tried whatever the field holds, since the text may come from an
      // earlier chart. Later lords are tried only while it is not "Yes", as their "No" would
      // otherwise overwrite it.
      if (step > 0 && record_.*f.famsit == "Yes") break;
      const TChartBody b = PlanetBody(lords[step]);
      if (b != cbCount) LotIsFamiliar(chart.Sign(b), lotSign, n);
    }
  }
}

void TEminenceEvaluator::EvaluateLotIndicators(const TPXBirthChart &chart) {
  const int tenthFromFortune = chart.TenthFromFortune();
  for (const TLotFields &f : kLots) {
    const TChartBody lord = PlanetBody(chart.LotDomicile(f.lot));
    // Skips all five fields of this lot, not just one, since each of them compares the sign of the
    // same lord.
    if (lord == cbCount) continue;
    const int s = chart.Sign(lord);
    record_.*f.tenth = YesOrDash(s == tenthFromFortune);
    record_.*f.home = YesOrDash(s == chart.LotSign(f.lot));
    for (int k = 0; k < 3; ++k) record_.*f.handOver[k] = YesOrDash(s == chart.LotSign(f.others[k]));
  }
  const TChartBody ascLord = PlanetBody(chart.AscDomicile());
  // Compares a house number here, but signs in the test of the tenth sign's lord below.
  if (ascLord != cbCount) record_.stascin10 = YesOrDash(chart.House(ascLord) == 10);
  const TChartBody tenthLord = PlanetBody(chart.TenthSignDom());
  if (tenthLord != cbCount) record_.st10inasc = YesOrDash(chart.Sign(tenthLord) == chart.AscSign());
}

void TEminenceEvaluator::ScoreEminence() {
  int score = 0;
  for (TMember m : kStateFields) {
    // Trimming is needed because CosmicState pads its words to StateWidth; untrimmed, no state
    // would match and all thirteen would score 0.
    const std::string state = Trim(record_.*m);
    if (state == "Pivotal") score += 3;
    else if (state == "Post-Asc") score += 2;
    else if (state == "Declining") score += 1;
  }
  for (TMember m : kYesFields)
    if (Trim(record_.*m) == "Yes") ++score;
  record_.emscore = std::to_string(score);
  record_.emrate = EminenceRating(score);
}

std::string TEminenceEvaluator::CosmicState(int house) {
  if (house < 1 || house > 12) return {};
  static const char *const words[3] = {"Pivotal", "Post-Asc", "Declining"};
  // Houses cycle in threes: house 10 gives 9 % 3 = 0, "Pivotal"; house 5 gives 1, "Post-Asc";
  // house 12 gives 2, "Declining".
  std::string state = words[(house - 1) % 3];
  state.resize(StateWidth, ' ');
  return state;
}

void TEminenceEvaluator::LotIsFamiliar(int lordSign, int lotSign, int lot) {
  if (lot < 1 || lot > 4) return;
  // Writes "No" as well as "Yes", so a call replaces whatever an earlier lord or chart left in the
  // field.
  record_.*kLots[lot - 1].famsit = lordSign == lotSign ? "Yes" : "No";
}

std::string TEminenceEvaluator::EminenceRating(int score) {
  if (score < 0 || score > 100) return {};
  // Each limit belongs to the lower rating: 29 is "Average" and 30 "Above Average", 40 is "High"
  // and 41 "Very High".
  if (score <= 20) return "Below Average";
  if (score <= 29) return "Average";
  if (score <= 33) return "Above Average";
  if (score <= 40) return "High";
  return "Very High";
}
