// The chart's classical rules: signs, whole-sign houses, sect, houses from Fortune, the formatter
// and the order-dependence of stored values. Expected values are worked by hand from the rules of
// the tradition, not taken from the program's output.
#include "core/PXBirthChart.h"

#include <gtest/gtest.h>

#include "core/GlyphCodes.h"

namespace {

void SetSect(TPXBirthChart &c, bool day) {
  c.SetSunrise("6:00");
  c.SetSunset("18:00");
  c.SetChartLocalTime(day ? "12:00:00" : "22:00:00");
}

// Lets a test place a lot where the case needs it.
class TChartWithLots : public TPXBirthChart {
public:
  using TPXBirthChart::SetLotPos;
};

}  // namespace

TEST(PXBirthChart, SignOfIsHalfOpen) {
  TPXBirthChart c;
  const struct {
    double x;
    int sign;
  } cases[] = {{0, 1}, {29.9999, 1}, {30, 2}, {200, 7}, {330, 12}, {359.9999, 12}, {360, 0}, {-0.0001, 0}};
  for (const auto &k : cases) EXPECT_EQ(c.SignOf(k.x), k.sign) << k.x;
}

TEST(PXBirthChart, HouseOfAndSignCount) {
  TPXBirthChart c;
  EXPECT_EQ(c.HouseOf(7, 1), 7);
  EXPECT_EQ(c.HouseOf(1, 12), 2);
  EXPECT_EQ(c.HouseOf(12, 12), 1);
  EXPECT_EQ(c.HouseOf(0, 1), 12);
  // A sign counted from an Ascendant never written (sign 0) still gives a house in 1..12.
  EXPECT_EQ(c.HouseOf(12, 0), 1);
  EXPECT_EQ(c.SignCount(1, 12), 2);
  EXPECT_EQ(c.SignCount(12, 12), 1);
  EXPECT_EQ(c.SignCount(5, 1), 5);
  EXPECT_EQ(c.SignCount(12, 0), 0);
}

TEST(PXBirthChart, BodyWriteDerivesSignHouseAndLords) {
  TPXBirthChart c;
  SetSect(c, true);
  c.SetAscPos(15);
  c.SetSunPos(200);
  EXPECT_EQ(c.AscSign(), 1);
  EXPECT_EQ(c.SunSign(), 7);
  EXPECT_EQ(c.SunHouse(), 7);
  EXPECT_EQ(c.SunDomicile(), "Venus");
  EXPECT_EQ(c.SunExalt(), "Saturn");
  EXPECT_EQ(c.SunTrigon(), "Saturn");  // air by day
  EXPECT_EQ(c.SunBound(), "Jupiter");  // Libra 14 to 21

  // Whole-sign houses wrap across Pisces.
  c.SetAscPos(350);
  c.SetMoonPos(10);
  EXPECT_EQ(c.MoonHouse(), 2);
  EXPECT_EQ(c.AriesHouse(), 2);
  EXPECT_EQ(c.PiscesHouse(), 1);
  EXPECT_EQ(c.VirgoHouse(), 7);
  // The Sun was written under the old Ascendant and keeps that house.
  EXPECT_EQ(c.SunHouse(), 7);
}

TEST(PXBirthChart, EveryPointHasItsFamily) {
  // The generated families reach their own point, not a neighbour's.
  TPXBirthChart c;
  SetSect(c, false);
  c.SetAscPos(100);  // Cancer
  c.SetTransplutoPos(95);
  c.SetVestaPos(250);
  c.SetNNodePos(70);
  c.SetMCPos(10);
  EXPECT_EQ(c.TransplutoSign(), 4);
  EXPECT_EQ(c.TransplutoHouse(), 1);
  EXPECT_EQ(c.TransplutoTrigon(), "Mars");
  EXPECT_EQ(c.VestaSign(), 9);
  EXPECT_EQ(c.VestaHouse(), 6);
  EXPECT_EQ(c.VestaDomicile(), "Jupiter");
  EXPECT_EQ(c.NNodeHouse(), 12);
  EXPECT_EQ(c.MCHouse(), 10);
  EXPECT_EQ(c.Pos(cbVesta), 250);
  EXPECT_EQ(c.Sign(cbTranspluto), 4);

  c.SetPlutoRetro(true);
  c.SetMcRA(12.5);
  c.SetMcDecl(-3);
  c.SetFortuneRA(7);
  c.SetSaturnSpeed(-0.02);
  c.SetVestaLat(4);
  EXPECT_TRUE(c.PlutoRetro());
  EXPECT_FALSE(c.NeptuneRetro());
  EXPECT_EQ(c.McRA(), 12.5);
  EXPECT_EQ(c.McDecl(), -3);
  EXPECT_EQ(c.AscRA(), 0);
  EXPECT_EQ(c.FortuneRA(), 7);
  EXPECT_EQ(c.SpiritRA(), 0);
  EXPECT_EQ(c.SaturnSpeed(), -0.02);
  EXPECT_EQ(c.VestaLat(), 4);
  EXPECT_EQ(c.VestaPos(), 250);
}

TEST(PXBirthChart, SectAtTheExactClockTimes) {
  const struct {
    const char *time;
    bool diurnal;
  } cases[] = {{"6:00:00", true}, {"5:59:59", false}, {"12:00", true}, {"17:59:59", true},
               {"18:00:00", false}, {"3:00:00", false}, {"6:00 am", true}, {"6:00 pm", false}};
  // The sky of the moment writes its times in the long form "6:00:00 AM".
  for (const char *rise : {"6:00", "6:00:00 AM"})
    for (const auto &k : cases) {
      TPXBirthChart c;
      c.SetSunrise(rise);
      c.SetSunset(std::string(rise) == "6:00" ? "18:00" : "6:00:00 PM");
      c.SetChartLocalTime(k.time);
      EXPECT_EQ(c.IsDiurnal(), k.diurnal) << rise << " " << k.time;
    }
}

TEST(PXBirthChart, SectFollowsOnlyTheChartTime) {
  TPXBirthChart c;
  SetSect(c, true);
  ASSERT_TRUE(c.IsDiurnal());
  c.SetSunset("11:00");
  EXPECT_TRUE(c.IsDiurnal());
  c.SetChartLocalTime("12:00");
  EXPECT_FALSE(c.IsDiurnal());
  // An unreadable time keeps the time stored before.
  c.SetChartLocalTime("noon");
  EXPECT_FALSE(c.IsDiurnal());
  c.SetSunset("late");
  c.SetChartLocalTime("10:30");
  EXPECT_TRUE(c.IsDiurnal());
}

TEST(PXBirthChart, StoredLordsKeepTheSettingsOfTheirWrite) {
  TPXBirthChart c;
  SetSect(c, true);
  c.SetBoundSystem(2);
  c.SetSunPos(95);
  EXPECT_EQ(c.SunTrigon(), "Venus");
  EXPECT_EQ(c.SunBound(), "Sun");
  SetSect(c, false);
  c.SetTrigonSystem(1);
  EXPECT_EQ(c.SunTrigon(), "Venus");
  EXPECT_EQ(c.SunBound(), "Sun");
  c.SetMoonPos(95);
  EXPECT_EQ(c.MoonTrigon(), "Mars");
  EXPECT_EQ(c.MoonBound(), "Jupiter");
  // A system outside the tables leaves the stored lord alone; the rest is derived as usual.
  c.SetTrigonSystem(5);
  c.SetBoundSystem(-1);
  c.SetMoonPos(5);
  EXPECT_EQ(c.MoonTrigon(), "Mars");
  EXPECT_EQ(c.MoonBound(), "Jupiter");
  EXPECT_EQ(c.MoonSign(), 1);
  EXPECT_EQ(c.MoonDomicile(), "Mars");
}

TEST(PXBirthChart, ExaltationOfTheNodes) {
  TPXBirthChart c;
  c.SetMarsPos(70);
  c.SetJupiterPos(250);
  EXPECT_EQ(c.MarsExalt(), "-");
  EXPECT_EQ(c.JupiterExalt(), "-");
  c.SetExaltNNGemini(true);
  c.SetMarsPos(70);
  c.SetJupiterPos(250);
  EXPECT_EQ(c.MarsExalt(), "NN");
  EXPECT_EQ(c.JupiterExalt(), "SN");
}

TEST(PXBirthChart, LongitudeOutsideTheZodiac) {
  TPXBirthChart c;
  c.SetAscPos(15);
  for (int system = 0; system < 3; ++system) {
    c.SetBoundSystem(system);
    c.SetTrigonSystem(system % 2);
    c.SetSaturnPos(360);
    EXPECT_EQ(c.SaturnSign(), 0);
    EXPECT_EQ(c.SaturnHouse(), 12);
    EXPECT_EQ(c.SaturnDomicile(), "undefined domicile lord");
    EXPECT_EQ(c.SaturnExalt(), "undefined exaltation lord");
  }
  c.SetTrigonSystem(0);
  c.SetSaturnPos(-1);
  EXPECT_EQ(c.SaturnTrigon(), "undefined dorothean trigon");
  EXPECT_EQ(c.SaturnBound(), "undefined valens bound");
  c.SetTrigonSystem(1);
  c.SetBoundSystem(0);
  c.SetSaturnPos(-1);
  EXPECT_EQ(c.SaturnTrigon(), "undefined ptolemaic trigon");
  EXPECT_EQ(c.SaturnBound(), "undefined egyptian bound");
  c.SetBoundSystem(1);
  c.SetSaturnPos(400);
  EXPECT_EQ(c.SaturnBound(), "undefined ptolemaic bound");
}

TEST(PXBirthChart, SignsCountedFromTheAngles) {
  TPXBirthChart c;
  c.SetAscPos(310);  // Aquarius
  c.SetMCPos(220);   // Scorpio
  EXPECT_EQ(c.TenthFromAsc(), 8);
  EXPECT_EQ(c.FourthFromAsc(), 2);
  EXPECT_EQ(c.DescendantSign(), 5);
  EXPECT_EQ(c.ICSign(), 2);
  EXPECT_EQ(c.TenthSignDom(), "Mars");
  c.SetAscPos(100);  // Cancer
  EXPECT_EQ(c.TenthFromAsc(), 1);
  EXPECT_EQ(c.DescendantSign(), 10);
  EXPECT_EQ(c.TenthSignDom(), "Mars");
  c.SetAscPos(200);  // Libra: the tenth is Cancer
  EXPECT_EQ(c.TenthSignDom(), "Moon");
  c.SetAscPos(360);  // no sign: the tenth is 9, Sagittarius
  EXPECT_EQ(c.TenthFromAsc(), 9);
}

TEST(PXBirthChart, HousesFromFortune) {
  TPXBirthChart c;
  SetSect(c, true);
  c.SetAscPos(100);
  c.SetSunPos(130);  // Leo
  c.SetMoonPos(75);
  c.SetSaturnPos(40);  // Taurus, Fortune's own sign
  c.CalcFortune();     // 100 + 75 - 130
  EXPECT_DOUBLE_EQ(c.FortunePos(), 45);
  EXPECT_EQ(c.FortuneSign(), 2);
  EXPECT_EQ(c.FortuneHouse(), 11);
  EXPECT_EQ(c.SunTucheHouse(), 4);
  EXPECT_EQ(c.SaturnTucheHouse(), 1);
  EXPECT_EQ(c.MoonTucheHouse(), 2);
  EXPECT_EQ(c.TenthFromFortune(), 11);

  c.CalcSpirit();  // 100 + 130 - 75 = 155, Virgo
  EXPECT_EQ(c.SpiritSign(), 6);
  EXPECT_EQ(c.SpiritHouse(), 3);
  EXPECT_EQ(c.SpiritTucheHouse(), 5);
}

TEST(PXBirthChart, TenthFromFortuneWrapsPastPisces) {
  TChartWithLots c;
  c.SetLotPos(lotFortune, 100);  // Cancer: the tenth is Aries
  EXPECT_EQ(c.TenthFromFortune(), 1);
  c.SetLotPos(lotFortune, 80);  // Gemini: the tenth is Pisces
  EXPECT_EQ(c.TenthFromFortune(), 12);
}

TEST(PXBirthChart, FormatPosition) {
  TPXBirthChart c;
  const struct {
    double x;
    const char *text;
  } cases[] = {
      {359.9999, "0 Ar 0"}, {123.999, "4 Le 0"},  {29.5, "29 Ar 30"}, {0, "0 Ar 0"},
      {0.375, "0 Ar 22"},   {0.125, "0 Ar 8"},    {59.995, "0 Ge 0"},  {281.25, "11 Cp 15"},
      {345.5, "15 Pi 30"},
      // Outside the zodiac: the raw degree and no sign.
      {-12.5, "-12  -30"},  {400.25, "400  15"},
  };
  for (const auto &k : cases) {
    EXPECT_EQ(c.FormatPosition(false, k.x), k.text) << k.x;
    // Written on after what the text already holds, as a point's hint writes it.
    std::string hint = "Sun: ";
    c.AppendPosition(hint, false, k.x);
    EXPECT_EQ(hint, std::string("Sun: ") + k.text) << k.x;
  }

  c.SetEuroCapricorn(true);
  EXPECT_EQ(c.FormatPosition(true, 280.5), "10 " + GlyphText(201) + " 30");
  c.SetEuroCapricorn(false);
  EXPECT_EQ(c.FormatPosition(true, 280.5), "10 " + GlyphText(143) + " 30");
  EXPECT_EQ(c.FormatPosition(true, 15), "15 " + GlyphText(192) + " 0");
  EXPECT_EQ(c.FormatPosition(true, 359.995), "0 " + GlyphText(192) + " 0");
}

TEST(PXBirthChart, SiderealShiftMovesEveryRule) {
  TPXBirthChart c;
  c.SetJulianDate(2451544.5 + 365.2564);  // one year after the epoch
  c.SetUseSidereal(true);
  c.SetAyanamsa(24);
  c.SetPrecessRate(1);  // one degree a year, taken off
  // 10 - 24 - 1 = -15, brought to 345: Pisces.
  EXPECT_EQ(c.SignOf(10), 12);
  c.SetAscPos(40);  // 15 Aries
  c.SetSunPos(10);
  EXPECT_EQ(c.AscSign(), 1);
  EXPECT_EQ(c.SunSign(), 12);
  EXPECT_EQ(c.SunHouse(), 12);
  EXPECT_EQ(c.SunDomicile(), "Jupiter");
  EXPECT_EQ(c.SunBound(), "Jupiter");  // 15 Pisces: Jupiter holds 12 to 16
  c.SetUseSidereal(false);
  EXPECT_EQ(c.SignOf(10), 1);
}

TEST(PXBirthChart, PreLunationBoundFollowsTheCurrentSystem) {
  TPXBirthChart c;
  c.SetPreLunaPos(95);
  EXPECT_EQ(c.PreLunaBound(), "Mars");
  c.SetBoundSystem(2);
  SetSect(c, true);
  EXPECT_EQ(c.PreLunaBound(), "Sun");
  SetSect(c, false);
  EXPECT_EQ(c.PreLunaBound(), "Jupiter");
  EXPECT_EQ(c.PreLunaPos(), 95);
}
