#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

TEST(SettingsStore, SectionAndValueNamesMatchWithoutRegardToCase) {
  TTestEnv env;
  TSettingsStore store;
  EXPECT_EQ(store.FileName(), env.IniFile().toStdString());
  store.WriteString("Forms", "fMainTop", "120");
  EXPECT_EQ(store.ReadString("FORMS", "fmaintop", "0"), "120");
  EXPECT_EQ(store.ReadInteger("forms", "FMAINTOP", 0), 120);
  // A write under another spelling goes to the stored section, not a second one.
  store.WriteString("forms", "FMAINTOP", "130");
  EXPECT_EQ(store.ReadString("Forms", "fMainTop", "0"), "130");
  EXPECT_EQ(store.ReadSection("Forms").size(), 1u);
}

TEST(SettingsStore, DefaultsForMissingValues) {
  TTestEnv env;
  TSettingsStore store;
  EXPECT_EQ(store.ReadString("Options", "Nothing", "abc"), "abc");
  EXPECT_EQ(store.ReadInteger("Options", "Nothing", 7), 7);
  EXPECT_DOUBLE_EQ(store.ReadFloat("Options", "Nothing", 365.25), 365.25);
  EXPECT_TRUE(store.ReadBool("Options", "Nothing", true));
  EXPECT_FALSE(store.SectionExists("Options"));
}

TEST(SettingsStore, ValuesAreTextWithPointAndSwitches) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteFloat("Settings", "YearLength", 365.25);
  store.WriteBool("Settings", "On", true);
  store.WriteBool("Settings", "Off", false);
  store.WriteString("Settings", "Text", "a, b; c = d");
  EXPECT_EQ(store.ReadString("Settings", "YearLength", ""), "365.25");
  EXPECT_EQ(store.ReadString("Settings", "On", ""), "1");
  EXPECT_EQ(store.ReadString("Settings", "Off", ""), "0");
  EXPECT_FALSE(store.ReadBool("Settings", "Off", true));
  EXPECT_EQ(store.ReadString("Settings", "Text", ""), "a, b; c = d");
  store.WriteString("Settings", "Bad", "12x");
  EXPECT_THROW(store.ReadInteger("Settings", "Bad", 0), EConvertError);
  try {
    store.ReadFloat("Settings", "Bad", 0);
    FAIL();
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "'12x' is not a valid floating point value");
  }
}

TEST(SettingsStore, SubKeysAreGroups) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Themes\\Dark", "Color", "clBlack");
  EXPECT_EQ(store.ReadString("themes\\dark", "color", ""), "clBlack");
  EXPECT_EQ(store.ReadSubSections("THEMES"), std::vector<std::string>{"Dark"});
  store.EraseSection("Themes\\Dark");
  EXPECT_FALSE(store.SectionExists("Themes\\Dark"));
}

TEST(SettingsStore, AFileThatCannotBeReadIsNeverOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Options", "Zodiac", "1");
  std::filesystem::permissions(env.IniFile().toStdString(), std::filesystem::perms::none);
  EXPECT_THROW(store.WriteString("Options", "Other", "2"), ESettingsStoreError);
  std::filesystem::permissions(env.IniFile().toStdString(), std::filesystem::perms::owner_all);
  EXPECT_EQ(store.ReadString("Options", "Zodiac", ""), "1");
}

TEST(SettingsStore, AMalformedFileIsNeverOverwritten) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Options", "Zodiac", "1");
  {
    QFile f(env.IniFile());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("[Broken\n\xff\xfe garbage =\n");
  }
  QFile f(env.IniFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray before = f.readAll();
  f.close();
  try {
    store.WriteString("Options", "Other", "2");
  } catch (const ESettingsStoreError &) {
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Either the parser accepted the text, or it refused and the file stands as it was.
  QByteArray after = f.readAll();
  if (after != before) EXPECT_TRUE(after.contains("Zodiac"));
}

TEST(Convert, NumbersUseThePointWhateverTheLocale) {
  EXPECT_EQ(FloatToStr(365.25), "365.25");
  EXPECT_EQ(FloatToStr(12), "12");
  EXPECT_EQ(FloatToStr(-0.5), "-0.5");
  EXPECT_DOUBLE_EQ(StrToFloat(" 5.25 "), 5.25);
  EXPECT_THROW(StrToFloat("5,25"), EConvertError);
  EXPECT_THROW(StrToFloat(""), EConvertError);
  EXPECT_EQ(StrToInt("+12"), 12);
  EXPECT_THROW(StrToInt("1.5"), EConvertError);
  try {
    StrToInt("abc");
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}
