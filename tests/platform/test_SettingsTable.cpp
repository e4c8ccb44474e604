/*
 * Checks how a table of settings rows moves values between a settings store and a plain model
 * struct. One shared table ties section and name pairs to model fields, and the tests write raw
 * texts to the store, load them through the table and compare the fields with the model's
 * defaults. Saving is checked the other way round, by reading the store back after a full save and
 * after one given the model as loaded. Single rows are also looked up and read on their own, and
 * one test builds its own small table for a text whose check can give a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"
#include "support/TestEnv.h"

namespace {

struct TModel {
  int Index = 1;
  int Size = 20;
  int Choice = 2;
  bool On = true;
  std::string Name = "name";
  std::string Folder = "dir";
  int Pair[2] = {7, 8};
};

// Edits the text in place before judging it, so "Reports/" is kept as "Reports". Only one trailing
// slash goes, and an empty text passes.
bool TidyFolder(std::string &text) {
  if (!text.empty() && text.back() == '/') text.pop_back();
  return text != "refused";
}

using TTable = TSettingsTable<TModel>;

// Built once on first use and shared by the tests. The order of the rows matters, because the save
// test expects the names of each section in this order.
const TTable &Table() {
  static const TTable table = [] {
    TTable t;
    t.Int("S", "Index", &TModel::Index)
        .Int("S", "Size", &TModel::Size, TTable::ClampOutside, 10, 40)
        .Int("S", "Choice", &TModel::Choice, TTable::RejectOutside, 0, 2)
        .Bool("S", "On", &TModel::On)
        .Text("S", "Name", &TModel::Name)
        .Text("T", "Folder", &TModel::Folder, TidyFolder);
    // An array element has no member pointer, so these rows use an accessor. It captures k by
    // value, since the loop variable is gone when the accessor runs, and returns a reference so
    // that the element itself can be written.
    for (int k = 0; k < 2; ++k) t.Int("T", "Pair" + std::to_string(k), [k](auto &m) -> auto & { return m.Pair[k]; });
    return t;
  }();
  return table;
}

}  // namespace

TEST(SettingsTable, EachStoredTextReadsByItsRowsRule) {
  struct TCase {
    const char *section, *name, *stored;
    int TModel::*field;
    int expected;
  };
  const TCase cases[] = {
      {"S", "Index", "99", &TModel::Index, 99},  // kept outside any range
      {"S", "Index", " 5 ", &TModel::Index, 5},
      {"S", "Index", "five", &TModel::Index, 1},
      {"S", "Size", "50", &TModel::Size, 40},
      {"S", "Size", "-3", &TModel::Size, 10},
      {"S", "Size", "2.5", &TModel::Size, 20},
      {"S", "Choice", "0", &TModel::Choice, 0},
      {"S", "Choice", "3", &TModel::Choice, 2},
      {"S", "Choice", "-1", &TModel::Choice, 2},
  };
  for (const TCase &c : cases) {
    TTestEnv env;
    TSettingsStore store;
    store.WriteString(c.section, c.name, c.stored);
    TModel m;
    m.*c.field = -100;  // what the model held before says nothing
    Table().Load(store, m, TModel());
    EXPECT_EQ(m.*c.field, c.expected) << c.name << " = " << c.stored;
  }

  TTestEnv env;
  TSettingsStore store;
  store.WriteString("S", "On", "0");
  store.WriteString("S", "Name", "");
  store.WriteString("T", "Folder", "Reports/");
  store.WriteString("T", "Pair1", "80");
  TModel m;
  // Nothing is stored for Pair0, so the load must replace this 0 with the default 7.
  m.Pair[0] = 0;
  Table().Load(store, m, TModel());
  EXPECT_FALSE(m.On);
  EXPECT_EQ(m.Name, "");  // an empty text is a text
  EXPECT_EQ(m.Folder, "Reports");
  EXPECT_EQ(m.Pair[0], 7);
  EXPECT_EQ(m.Pair[1], 80);
  // The model now holds false and "Reports" from the first load, so true and "dir" below can only
  // come from the defaults.
  store.WriteString("S", "On", "yes");
  store.WriteString("T", "Folder", "refused");
  Table().Load(store, m, TModel());
  EXPECT_TRUE(m.On);
  EXPECT_EQ(m.Folder, "dir");
}

TEST(SettingsTable, SaveWritesEveryRowInOrderInOneWriteAndReadsBack) {
  TTestEnv env;
  TSettingsStore store;
  TModel m;
  m.Index = -4;
  m.On = false;
  m.Name = "a b";
  m.Pair[1] = 3;
  // The counter belongs to the class, not to this store, so only the difference across the save
  // counts.
  const long long before = TSettingsStore::FileWrites();
  Table().Save(store, m);
  EXPECT_EQ(TSettingsStore::FileWrites() - before, 1);
  EXPECT_EQ(store.ReadSection("S"), (std::vector<std::string>{"Index", "Size", "Choice", "On", "Name"}));
  EXPECT_EQ(store.ReadSection("T"), (std::vector<std::string>{"Folder", "Pair0", "Pair1"}));
  EXPECT_EQ(store.ReadString("S", "On", "?"), "0");

  TModel back;
  back.Name = "other";
  Table().Load(store, back, TModel());
  EXPECT_EQ(back.Index, -4);
  EXPECT_FALSE(back.On);
  EXPECT_EQ(back.Name, "a b");
  EXPECT_EQ(back.Pair[1], 3);
}

TEST(SettingsTable, OneValueIsFoundByNameOrFieldAndSaysWhatItFound) {
  TTestEnv env;
  TSettingsStore store;
  TModel m;
  // The row is found from a reference to the field inside this very model, which tells Pair1 from
  // Pair0 though both share one array.
  const TTable::TField *pair = Table().FieldOf(m, m.Pair[1]);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->Name, "Pair1");
  // The lookup by name ignores case, and both lookups give the same row object.
  EXPECT_EQ(Table().Find("choice"), Table().FieldOf(m, m.Choice));
  EXPECT_EQ(Table().Find("Missing"), nullptr);

  EXPECT_EQ(TTable::Read(store, *pair, m), TTable::Missing);
  store.WriteString("T", "Pair1", "x");
  EXPECT_EQ(TTable::Read(store, *pair, m), TTable::Rejected);
  // Unlike a load, reading one row takes no defaults, so a rejected text leaves the field as it
  // was.
  EXPECT_EQ(m.Pair[1], 8);
  store.WriteString("T", "Pair1", "12");
  EXPECT_EQ(TTable::Read(store, *pair, m), TTable::Taken);
  EXPECT_EQ(m.Pair[1], 12);
}

// A checked text refused on loading keeps the value held before, not the default, and says why;
// nothing stored still gives the default.
TEST(SettingsTable, ARefusedCheckedTextKeepsTheValueHeld) {
  TTestEnv env;
  TSettingsStore store;
  TTable t;
  t.CheckedText("S", "Name", &TModel::Name, [](const std::string &text, std::string &reason) {
     if (text != "-") return true;
     reason = "no name";
     return false;
   }).Int("S", "Index", &TModel::Index);
  TModel m;
  m.Name = "held";
  std::vector<std::string> refused;
  t.Load(store, m, TModel(), &refused);
  EXPECT_EQ(m.Name, "name");
  store.WriteString("S", "Name", "-");
  store.WriteString("S", "Index", "x");
  m.Name = "held";
  // Differs from the default 1, so the result shows that a plain number row falls back to its
  // default while the checked text keeps "held".
  m.Index = 5;
  t.Load(store, m, TModel(), &refused);
  EXPECT_EQ(m.Name, "held");
  EXPECT_EQ(m.Index, 1);
  // Only the checked text adds a reason; the unreadable Index and the earlier load with nothing
  // stored add none.
  EXPECT_EQ(refused, std::vector<std::string>{"no name"});
  store.WriteString("S", "Name", "taken");
  t.Load(store, m, TModel());
  EXPECT_EQ(m.Name, "taken");
}

// A save with the model as it was loaded writes only what changed since, over what the file
// holds then: a value another instance saved meanwhile stays.
TEST(SettingsTable, ASaveWritesOnlyWhatChangedSinceTheLoad) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("S", "Index", "5");
  store.WriteString("S", "Size", "30");
  TModel mine;
  Table().Load(store, mine, TModel());
  // Must be copied after the load and before the edits, as the save compares the two models to
  // find what changed.
  const TModel loaded = mine;
  store.WriteString("S", "Size", "35");  // the other instance's Save
  mine.Index = 6;
  mine.Pair[1] = 9;
  Table().Save(store, mine, loaded);
  EXPECT_EQ(store.ReadString("S", "Index", ""), "6");
  // Size is 30 in both models, so it counts as unchanged and the 35 in the store survives.
  EXPECT_EQ(store.ReadString("S", "Size", ""), "35");
  EXPECT_EQ(store.ReadString("T", "Pair1", ""), "9");
  EXPECT_FALSE(store.ValueExists("S", "Name"));  // never changed, never written
}
