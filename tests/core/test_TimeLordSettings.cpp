/*
 * Checks how settings objects are written to and read back from a key-value store, and what
 * loading does when a stored value is absent, unreadable or out of range. The fallback depends on
 * the kind of setting: switches and lengths keep the value already held, while numbered choices go
 * back to a default. The fixture tests share a store in a temporary directory, either saving an
 * object into it or planting raw strings, then loading and comparing. The length parser is also
 * tested alone, without a store, through a table of texts.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/SettingsStore.h"
#include "core/TimeLordSettings.h"

namespace {

class TimeLordSettingsTest : public ::testing::Test {
protected:
  // Must stay declared before store_: members are initialised in declaration order and store_
  // builds its path from this directory. Destruction runs in reverse, so the directory outlives
  // the store. GoogleTest makes a new fixture for each test, so no stored value carries over.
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
  s.QtrYrLength = "365.2422";  // kept as typed
  s.LunarMonoYear = "360";
  s.PgIndex = 8;
  // Switching off the first and last entries makes a loop that misses either end of the array show
  // up.
  s.Report[0] = false;
  s.Report[TimeLordSettings::ReportCount - 1] = false;
  s.Save(store_);
  // Reading the raw keys pins the stored names and format, which a round trip alone would not
  // catch if Save and Load changed together. The "" fallback makes a missing key fail rather than
  // pass as "0".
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
  EXPECT_EQ(back.QtrYrLength, "365.2422");
  EXPECT_EQ(back.LunarMonoYear, "360");
  EXPECT_EQ(back.PgIndex, 8);
  EXPECT_EQ(back.Report, s.Report);
}

TEST_F(TimeLordSettingsTest, MissingSwitchesKeepTheirStateAndChoicesTakeTheTableDefault) {
  TimeLordSettings s;
  s.UseEclLat = true;
  s.Report[3] = false;
  // Differs from the default of 2, so the check below proves that a missing choice is reset, not
  // kept.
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
  // One past the top of the range: the round trip above shows that 2 is accepted.
  store_.WriteString("Settings", "BoundType", "3");
  store_.WriteString("Settings", "PgIndex", "-1");
  // A valid value among the bad ones, to show that it still loads.
  store_.WriteString("Settings", "DyProfScale", "1");
  TimeLordSettings s;
  s.Load(store_);
  EXPECT_EQ(s.DayProfType, 0);
  EXPECT_EQ(s.BoundType, 0);
  EXPECT_EQ(s.PgIndex, 0);
  EXPECT_EQ(s.DyProfScale, 1);
}

// A stored length of 0 or below, or no number, would build every list from it: the value held
// before stays, the reason is told, and every other setting loads. A stored "360,5" (the box lets
// "," through) is no number with "." as the decimal separator: refused with the platform's
// conversion message like "abc".
TEST_F(TimeLordSettingsTest, LengthsOfZeroOrBelowOrNoNumberKeepTheValueHeld) {
  store_.WriteString("Settings", "QtrYrLength", "0");
  store_.WriteString("Settings", "QtrMajPeriod", "-5");
  store_.WriteString("Settings", "ProfYrLength", "abc");
  store_.WriteString("Settings", "LunarMonoYear", "360,5");
  store_.WriteString("Settings", "AphesisType", "1");
  store_.WriteString("Settings", "PgIndex", "7");
  TimeLordSettings s;
  // Not the default "365.25", so finding "360" afterwards shows that the held value survived and
  // was not replaced by the default.
  s.QtrYrLength = "360";
  std::vector<std::string> refused;
  s.Load(store_, &refused);
  EXPECT_EQ(s.QtrYrLength, "360");
  EXPECT_EQ(s.QtrMajPeriod, "32.25");
  EXPECT_EQ(s.ProfYrLength, "365.24172");
  EXPECT_EQ(s.LunarMonoYear, "365.2425");
  EXPECT_EQ(s.AphesisType, 1);
  EXPECT_EQ(s.PgIndex, 7);
  // Vector equality also checks order, so the messages must come in the sequence QtrYrLength,
  // QtrMajPeriod, ProfYrLength, LunarMonoYear.
  EXPECT_EQ(refused, (std::vector<std::string>{"'0' is not a valid length: a length must be more than 0",
                                               "'-5' is not a valid length: a length must be more than 0",
                                               "'abc' is not a valid floating point value",
                                               "'360,5' is not a valid floating point value"}));
}

// What a length box's text gives, "." the decimal separator; "," passes the key filter but not
// the conversion.
TEST(ReadSettingsLength, ATableOfTexts) {
  const std::string noNumber = " is not a valid floating point value";
  const std::string notAbove = " is not a valid length: a length must be more than 0";
  const struct {
    const char *text;
    double value;  // 0: refused with the message
    std::string message;
  } cases[] = {
      {"365.25", 365.25, ""},
      {"2.5", 2.5, ""},
      {".5", 0.5, ""},
      {"360", 360, ""},
      {"2,5", 0, "'2,5'" + noNumber},
      {"365,25", 0, "'365,25'" + noNumber},
      {"0,5", 0, "'0,5'" + noNumber},
      {"1,000.5", 0, "'1,000.5'" + noNumber},
      {",", 0, "','" + noNumber},
      {"1.2.3", 0, "'1.2.3'" + noNumber},
      {".", 0, "'.'" + noNumber},
      {"", 0, "''" + noNumber},
      {"abc", 0, "'abc'" + noNumber},
      {"nan", 0, "'nan'" + noNumber},
      {"1e999", 0, "'1e999'" + noNumber},
      {"0", 0, "'0'" + notAbove},
      {"0.0", 0, "'0.0'" + notAbove},
      {"-0", 0, "'-0'" + notAbove},
      {"-365", 0, "'-365'" + notAbove},
  };
  for (const auto &c : cases) {
    double value = -1;
    std::string message;
    const bool read = ReadSettingsLength(c.text, value, message);
    // A row that expects success needs a value above 0, because 0 marks refusal. "1e999" is too
    // large for a double and counts as no number, while "-0" parses and fails only the more-than-0
    // test.
    EXPECT_EQ(read, c.value > 0) << c.text;
    if (read) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(message, c.message) << c.text;
    }
  }
}

TEST_F(TimeLordSettingsTest, HousesAsOneSetOfBits) {
  ChremaHouses h;
  // Houses 1, 2, 4, 5, 7, 9, 10, 11.
  EXPECT_EQ(h.HouseSet(), (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 7) | (1u << 9) | (1u << 10) |
                              (1u << 11));
  h.Houses.fill(true);
  // House n sits at bit n, so twelve houses fill bits 1 to 12: 0x1FFF less bit 0 is 0x1FFE.
  EXPECT_EQ(h.HouseSet(), 0x1FFEu);  // bit 0 and bits 13 to 15 stay clear
  h.Houses = ChremaHouses::RestoreDefaults();
  // A new object has house 2 set but RestoreDefaults leaves it out, so the two starting states are
  // not interchangeable.
  EXPECT_FALSE(h.HouseSet() & (1u << 2));
  h.Save(store_);
  // Written after Save, which would otherwise overwrite the planted text.
  store_.WriteString("Chrema", "House3", "yes");  // unreadable: the default (unchecked)
  ChremaHouses back;
  back.Load(store_);
  EXPECT_EQ(back.Houses, ChremaHouses::RestoreDefaults());
}

}  // namespace
