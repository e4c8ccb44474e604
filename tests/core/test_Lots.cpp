// The twenty-four lots by day and by night, worked by hand from the lot formulas of the tradition,
// and the lords by chart point index.
#include <gtest/gtest.h>

#include "core/ChartPoints.h"
#include "core/PXBirthChart.h"

namespace {

class TChartWithLots : public TPXBirthChart {
public:
  using TPXBirthChart::SetLotPos;
};

void SetSect(TPXBirthChart &c, bool day) {
  c.SetSunrise("6:00");
  c.SetSunset("18:00");
  c.SetChartLocalTime(day ? "12:00" : "22:00");
}

// Ascendant 5; every planet on its own degree so that no swapped pair of terms goes unseen.
void Place(TPXBirthChart &c) {
  c.SetAscPos(5);
  c.SetSunPos(10);
  c.SetMoonPos(40);
  c.SetMercuryPos(20);
  c.SetVenusPos(75);
  c.SetMarsPos(100);
  c.SetJupiterPos(160);
  c.SetSaturnPos(250);
}

void CalcAll(TPXBirthChart &c) {
  c.CalcFortune();
  c.CalcSpirit();
  c.CalcExaltationLot();
  c.CalcBasis();
  c.CalcOtherLots();
}

}  // namespace

TEST(Lots, FortuneAndSpiritReverseWithTheSect) {
  TPXBirthChart c;
  c.SetAscPos(100);
  c.SetSunPos(40);
  c.SetMoonPos(300);
  SetSect(c, true);
  c.CalcFortune();
  c.CalcSpirit();
  EXPECT_DOUBLE_EQ(c.FortunePos(), 0);  // 360 reduced
  EXPECT_EQ(c.FortuneSign(), 1);
  EXPECT_DOUBLE_EQ(c.SpiritPos(), 200);
  SetSect(c, false);
  c.CalcFortune();
  c.CalcSpirit();
  EXPECT_DOUBLE_EQ(c.FortunePos(), 200);
  EXPECT_DOUBLE_EQ(c.SpiritPos(), 0);
}

TEST(Lots, Exaltation) {
  TPXBirthChart c;
  c.SetAscPos(350);
  c.SetSunPos(0);
  c.SetMoonPos(300);
  SetSect(c, true);
  c.CalcExaltationLot();
  EXPECT_DOUBLE_EQ(c.ExaltPos(), 9);  // 369 reduced
  SetSect(c, false);
  c.CalcExaltationLot();
  EXPECT_DOUBLE_EQ(c.ExaltPos(), 83);  // 350 + 33 - 300
}

TEST(Lots, BasisTakesTheShorterArcBetweenFortuneAndSpirit) {
  const struct {
    double fortune, spirit, basis;
  } cases[] = {{350, 10, 70}, {10, 350, 70}, {10, 190, 230}, {190, 10, 230}, {100, 100, 50}, {300, 0, 110}};
  for (const auto &k : cases) {
    TChartWithLots c;
    c.SetAscPos(50);
    c.SetLotPos(lotFortune, k.fortune);
    c.SetLotPos(lotSpirit, k.spirit);
    c.CalcBasis();
    EXPECT_DOUBLE_EQ(c.BasisPos(), k.basis) << k.fortune << " " << k.spirit;
  }
}

TEST(Lots, EveryLotByDayAndByNight) {
  struct Case {
    TChartLot lot;
    double day, night;
  };
  const Case cases[] = {
      {lotFortune, 35, 335},      {lotSpirit, 335, 35},       {lotExalt, 14, 358},
      {lotBasis, 65, 65},         {lotNecessity, 20, 50},     {lotEros, 105, 325},
      {lotCourage, 300, 130},     {lotVictory, 190, 240},     {lotNemesis, 150, 280},
      {lotFather, 245, 125},      {lotMother, 330, 40},       {lotSiblings, 275, 95},
      {lotChildren, 95, 275},     {lotSons, 225, 225},        {lotDaughters, 280, 280},
      {lotMarriageWPaul, 180, 180}, {lotMarriageMPaul, 190, 190}, {lotMarriageWVal, 65, 65},
      {lotMarriageMVal, 70, 70},  {lotMarriageGen, 280, 90},  {lotDebt, 235, 235},
      {lotTheft, 330, 170},       {lotTreachery, 95, 275},    {lotAccusation, 215, 155},
  };
  for (bool day : {true, false}) {
    TPXBirthChart c;
    SetSect(c, day);
    Place(c);
    CalcAll(c);
    for (const Case &k : cases)
      EXPECT_NEAR(c.LotPos(k.lot), day ? k.day : k.night, 1e-9) << "lot " << k.lot << (day ? " by day" : " by night");
  }
}

TEST(Lots, HalbrechtHermeticLotsIgnoreTheSect) {
  struct Case {
    TChartLot lot;
    double expected;
  };
  // Fortune 35, Spirit 335 held fixed: A + Mercury - Fortune, A + Venus - Spirit, ...
  const Case cases[] = {
      {lotNecessity, 350}, {lotEros, 105}, {lotCourage, 70}, {lotVictory, 190}, {lotNemesis, 220}};
  for (bool day : {true, false}) {
    TChartWithLots c;
    SetSect(c, day);
    Place(c);
    c.SetUseHalbrecht(true);
    c.SetLotPos(lotFortune, 35);
    c.SetLotPos(lotSpirit, 335);
    c.CalcOtherLots();
    for (const Case &k : cases) EXPECT_NEAR(c.LotPos(k.lot), k.expected, 1e-9) << "lot " << k.lot << " day " << day;
  }
}

TEST(Lots, FatherFallsBackWhenSaturnIsNearTheSun) {
  // Sun 100, Jupiter 200, Mars 150, Ascendant 10.
  struct Case {
    double saturn;
    bool day, greek;
    double father;
  };
  const Case cases[] = {
      {116.9, true, false, 110},  // within 17 ahead: A + Jupiter - Sun
      {116.9, false, false, 270}, // A + Sun - Jupiter
      {116.9, true, true, 60},    // A + Jupiter - Mars
      {116.9, false, true, 60},
      {83.1, true, false, 110},   // within 17 behind
      {117, true, false, 27},     // 17 exactly: A + Saturn - Sun
      {117, false, false, 353},   // A + Sun - Saturn
      {117, true, true, 27},
      {83, true, false, 353},
  };
  for (const Case &k : cases) {
    TPXBirthChart c;
    SetSect(c, k.day);
    c.SetUseGreek(k.greek);
    c.SetAscPos(10);
    c.SetSunPos(100);
    c.SetJupiterPos(200);
    c.SetMarsPos(150);
    c.SetSaturnPos(k.saturn);
    c.CalcOtherLots();
    EXPECT_NEAR(c.FatherPos(), k.father, 1e-9) << k.saturn << " day " << k.day << " greek " << k.greek;
  }
}

TEST(Lots, LotSignsHousesAndLordsFollowTheCurrentChart) {
  TPXBirthChart c;
  SetSect(c, true);
  Place(c);
  CalcAll(c);
  // Fortune 35 (5 Taurus), Ascendant in Aries.
  EXPECT_EQ(c.FortuneSign(), 2);
  EXPECT_EQ(c.FortuneHouse(), 2);
  EXPECT_EQ(c.FortuneDomicile(), "Venus");
  EXPECT_EQ(c.FortuneExalt(), "Moon");
  EXPECT_EQ(c.FortuneTrigon(), "Venus");
  EXPECT_EQ(c.FortuneBound(), "Venus");
  // Spirit 335 (5 Pisces): house 12, and 11 from Fortune.
  EXPECT_EQ(c.SpiritHouse(), 12);
  EXPECT_EQ(c.SpiritTucheHouse(), 11);
  // Theft 330 (0 Pisces); the lords are read with the sect of the moment.
  EXPECT_EQ(c.TheftSign(), 12);
  EXPECT_EQ(c.TheftTrigon(), "Venus");
  c.SetBoundSystem(2);
  EXPECT_EQ(c.TheftBound(), "Mars");
  SetSect(c, false);
  EXPECT_EQ(c.TheftTrigon(), "Mars");
  EXPECT_EQ(c.TheftBound(), "Mars");
  // The positions stay where they were computed.
  EXPECT_DOUBLE_EQ(c.TheftPos(), 330);
  c.SetAscPos(200);
  EXPECT_DOUBLE_EQ(c.FortunePos(), 35);
  EXPECT_EQ(c.FortuneHouse(), 8);
}

TEST(Lots, LordsByChartPointIndex) {
  TPXBirthChart c;
  SetSect(c, true);
  Place(c);
  c.CalcLots();
  // Index 33 (Theft) as cast: 330, 0 Pisces, bound of Venus.
  EXPECT_EQ(c.BoundLordOfPoint(33), "Venus");
  EXPECT_EQ(c.DomicileLordOfPoint(33), "Jupiter");
  EXPECT_EQ(c.ExaltationLordOfPoint(33), "Venus");
  EXPECT_EQ(c.TrigonLordOfPoint(33), "Venus");
  EXPECT_EQ(c.DomicileLordOfPoint(ChartPointIndexCount), "");
  EXPECT_EQ(c.BoundLordOfPoint(ChartPointIndexCount), "");
  // The bodies answer with what was stored when they were written.
  EXPECT_EQ(c.BoundLordOfPoint(0), c.SunBound());
  EXPECT_EQ(c.DomicileLordOfPoint(6), "Jupiter");  // Saturn 250, Sagittarius
  EXPECT_EQ(c.DomicileLordOfPoint(10), "Mars");     // Ascendant 5 Aries
  c.SetMCPos(280);
  EXPECT_EQ(c.ExaltationLordOfPoint(11), "Mars");
  c.SetTrigonSystem(1);
  EXPECT_EQ(c.TrigonLordOfPoint(3), "Saturn");  // Venus in Gemini, stored by day under Dorotheus
}
