// Every write of a settings model tells its notice: a commit or an edit tells Edited with its
// part, the session's restore of a model from the store tells Restored, its save tells Saved once
// the store holds the values; a read or a write that fails tells nothing and changes nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/ChartSession.h"
#include "core/SwissEph.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

namespace {

// The notices one model told.
struct TNoticesSeen {
  explicit TNoticesSeen(TSettingsNotices &model) {
    QObject::connect(&model, &TSettingsNotices::Restored, [this] { ++restored; });
    QObject::connect(&model, &TSettingsNotices::Saved, [this] { ++saved; });
    QObject::connect(&model, &TSettingsNotices::Edited, [this](int part) { edited.push_back(part); });
  }
  int restored = 0, saved = 0;
  std::vector<int> edited;  // the parts told
};

}  // namespace

TEST(SettingsModel, EveryWriteTellsItsNoticeAndAFailedOneNone) {
  TSettingsModel<ChremaHouses> model;
  TNoticesSeen seen(model);
  ChremaHouses houses;
  houses.Houses[4] = !houses.Houses[4];
  model.Commit(houses, 3);
  ASSERT_EQ(int(seen.edited.size()), 1);
  EXPECT_EQ(seen.edited.at(0), 3);
  EXPECT_EQ(model.Value().Houses[4], houses.Houses[4]);
  model.Edit([](ChremaHouses &h) { h.Houses[0] = false; });
  model.Editing()->Houses[1] = false;
  EXPECT_EQ(int(seen.edited.size()), 3);
  EXPECT_FALSE(model.Value().Houses[0]);
  EXPECT_FALSE(model.Value().Houses[1]);

  const ChremaHouses before = model.Value();
  EXPECT_THROW(model.Restore([](ChremaHouses &h) {
    h.Houses[2] = !h.Houses[2];
    throw std::runtime_error("unreadable");
  }),
               std::runtime_error);
  EXPECT_EQ(model.Value().Houses[2], before.Houses[2]);
  EXPECT_EQ(seen.restored, 0);
  EXPECT_THROW(model.Save([](const ChremaHouses &) { throw std::runtime_error("unwritable"); }), std::runtime_error);
  EXPECT_EQ(seen.saved, 0);
}

TEST(SettingsModel, TheSessionRestoresAndSavesEachModelWithItsNotice) {
  TTestEnv env;
  ChartSession session;
  TNoticesSeen options(session.OptionsModel()), design(session.DesignModel()), lords(session.TimeLordsModel()),
      chrema(session.ChremaModel()), html(session.HtmlModel());

  session.RestoreOptions();
  session.RestoreDesign(true);
  session.RestoreTimeLords();
  session.RestoreChrema();
  session.RestoreHtml(true);
  for (TNoticesSeen *seen : {&options, &design, &lords, &chrema, &html}) {
    EXPECT_EQ(seen->restored, 1);
    EXPECT_EQ(seen->saved, 0);
  }

  session.ChremaModel().Editing()->Houses[5] = true;
  session.HtmlModel().Editing()->Copyright = "Mine";
  session.SaveDesign();
  session.SaveTimeLords();
  session.SaveChrema();
  session.SaveHtml();
  for (TNoticesSeen *seen : {&design, &lords, &chrema, &html}) EXPECT_EQ(seen->saved, 1);
  const TSettingsStore store;
  EXPECT_TRUE(store.ReadBool("Chrema", "House6", false));
  ChremaHouses read;
  read.Load(store);
  EXPECT_TRUE(read.Houses[5]);
  HtmlPrintSettings readHtml;
  readHtml.Load(store);
  EXPECT_EQ(readHtml.Copyright, "Mine");
}

TEST(SettingsModel, SavedOptionsAreTheStoresAndInForceBeforeSavedIsTold) {
  TTestEnv env;
  ChartSession session;
  session.RestoreOptions();
  TNoticesSeen seen(session.OptionsModel());
  int restoredBeforeSaved = -1;
  QObject::connect(&session.OptionsModel(), &TSettingsNotices::Saved,
                   [&] { restoredBeforeSaved = seen.restored; });
  session.OptionsModel().Editing()->DateStyle = 0;
  session.OptionsModel().Editing()->UseHalbrecht = false;
  // Another instance saved its house division meanwhile: the save keeps it.
  {
    TSettingsStore other;
    other.WriteInteger(ProgramOptions::Section, "fHsys", 11);
  }
  session.SaveOptions();
  EXPECT_EQ(restoredBeforeSaved, 1);
  EXPECT_EQ(seen.saved, 1);
  EXPECT_EQ(session.Options().DateStyle, 0);
  EXPECT_EQ(session.Options().HouseSys, 11);
  // Put in force: the date order of the driver's moments, the lot switches of its chart.
  EXPECT_EQ(session.Driver().PXDateTime1().DateStyle(), dsEuropean);
  EXPECT_FALSE(session.Driver().PXBirthChart1().UseHalbrecht());
}
