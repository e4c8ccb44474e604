#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/SettingsStore.h"
#include "core/TimeLordSettings.h"

namespace {

class TimeLordSettingsTest : public ::testing::Test {
protected:
  QTemporaryDir dir_;
  TSettingsStore store_{(dir_.path() + "/Horion.ini").toStdString()};
};

TEST_F(TimeLordSettingsTest, SaveAndLoadGiveBackEveryValue) {
  TimeLordSettings s;
  s.AscensionType = 1;
  s.UseEclLat = true;
  s.BoundType = 2;
  s.DecStart = 1;
  s.Start129 = 1;
  s.DateType129 = 1;
  s.QtrYrLength = "365,2422";  // kept as typed
  s.LunarMonoYear = "360";
  s.PgIndex = 8;
  s.Report[0] = false;
  s.Report[TimeLordSettings::ReportCount - 1] = false;
  s.Save(store_);
  EXPECT_EQ(store_.ReadString("Settings", "129Start", ""), "1");
  EXPECT_EQ(store_.ReadString("Settings", "129DateType", ""), "1");
  EXPECT_EQ(store_.ReadString("Settings", "ShowRpt", ""), "0");
  EXPECT_EQ(store_.ReadString("Settings", "AphSpirit", ""), "0");

  TimeLordSettings back;
  back.Load(store_);
  EXPECT_EQ(back.AscensionType, 1);
  EXPECT_TRUE(back.UseEclLat);
  EXPECT_EQ(back.BoundType, 2);
  EXPECT_EQ(back.DecStart, 1);
  EXPECT_EQ(back.Start129, 1);
  EXPECT_EQ(back.DateType129, 1);
  EXPECT_EQ(back.QtrYrLength, "365,2422");
  EXPECT_EQ(back.LunarMonoYear, "360");
  EXPECT_EQ(back.PgIndex, 8);
  EXPECT_EQ(back.Report, s.Report);
}

TEST_F(TimeLordSettingsTest, MissingSwitchesKeepTheirStateAndChoicesTakeTheTableDefault) {
  TimeLordSettings s;
  s.UseEclLat = true;
  s.Report[3] = false;
  s.AphesisType = 0;
  s.Load(store_);  // empty store
  EXPECT_TRUE(s.UseEclLat);
  EXPECT_FALSE(s.Report[3]);
  EXPECT_EQ(s.AphesisType, 2);
  EXPECT_EQ(s.QtrYrLength, "365.25");
  EXPECT_EQ(s.ProfYrLength, "365.24172");
  EXPECT_EQ(s.QtrDisplayCycle, 1);
  EXPECT_EQ(s.BalbillusYear, 1);
  EXPECT_EQ(s.LooseBondType, 1);
}

TEST_F(TimeLordSettingsTest, UnreadableOrOutOfRangeChoicesTakeTheDefault) {
  store_.WriteString("Settings", "DayProfType", "lunar");
  store_.WriteString("Settings", "BoundType", "3");
  store_.WriteString("Settings", "PgIndex", "-1");
  store_.WriteString("Settings", "DyProfScale", "1");
  TimeLordSettings s;
  s.Load(store_);
  EXPECT_EQ(s.DayProfType, 0);
  EXPECT_EQ(s.BoundType, 0);
  EXPECT_EQ(s.PgIndex, 0);
  EXPECT_EQ(s.DyProfScale, 1);
}

// A stored length of 0 or below, or no number, would build every list from it: the value held
// before stays, and the reason is told.
TEST_F(TimeLordSettingsTest, LengthsOfZeroOrBelowKeepTheValueHeld) {
  store_.WriteString("Settings", "QtrYrLength", "0");
  store_.WriteString("Settings", "QtrMajPeriod", "-5");
  store_.WriteString("Settings", "ProfYrLength", "abc");
  store_.WriteString("Settings", "LunarMonoYear", "360,5");
  TimeLordSettings s;
  s.QtrYrLength = "360";
  std::vector<std::string> refused;
  s.Load(store_, &refused);
  EXPECT_EQ(s.QtrYrLength, "360");
  EXPECT_EQ(s.QtrMajPeriod, "32.25");
  EXPECT_EQ(s.ProfYrLength, "365.24172");
  EXPECT_EQ(s.LunarMonoYear, "360,5");
  EXPECT_EQ(refused, (std::vector<std::string>{"'0' is not a valid length: a length must be more than 0",
                                               "'-5' is not a valid length: a length must be more than 0",
                                               "'abc' is not a valid floating point value"}));
  double value = 0;
  std::string message;
  for (const char *bad : {"0.0", "-0", ".", "", "1e999"}) EXPECT_FALSE(ReadSettingsLength(bad, value, message)) << bad;
  EXPECT_TRUE(ReadSettingsLength("0,5", value, message));
  EXPECT_DOUBLE_EQ(value, 0.5);
}

TEST_F(TimeLordSettingsTest, HousesAsOneSetOfBits) {
  ChremaHouses h;
  // Houses 1, 2, 4, 5, 7, 9, 10, 11.
  EXPECT_EQ(h.HouseSet(), (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 7) | (1u << 9) | (1u << 10) |
                              (1u << 11));
  h.Houses.fill(true);
  EXPECT_EQ(h.HouseSet(), 0x1FFEu);  // bit 0 and bits 13 to 15 stay clear
  h.Houses = ChremaHouses::RestoreDefaults();
  EXPECT_FALSE(h.HouseSet() & (1u << 2));
  h.Save(store_);
  store_.WriteString("Chrema", "House3", "yes");  // unreadable: the default (unchecked)
  ChremaHouses back;
  back.Load(store_);
  EXPECT_EQ(back.Houses, ChremaHouses::RestoreDefaults());
}

}  // namespace
