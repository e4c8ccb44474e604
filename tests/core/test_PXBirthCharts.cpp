#include <gtest/gtest.h>

#include "core/PXBirthCharts.h"

TEST(PXBirthCharts, AddChartStoresEveryFieldAsGiven) {
  TPXBirthCharts charts;
  TBirthChartCollection *set = charts.BirthChartSet();
  EXPECT_EQ(set->GetOwner(), &charts);
  set->AddChart("Ann", "Rome, Italy", "10.6.2004", "1:16:11 AM", -1.0, "CET -1:00", "41N54 0", "12E29 0",
                true, "European");
  set->AddChart("", "", "", "", 4.5, "", "", "", false, "");
  ASSERT_EQ(set->Count(), 2);
  const TBirthChartItem *a = set->Items(0);
  EXPECT_EQ(a->ChartName(), "Ann");
  EXPECT_EQ(a->PlaceName(), "Rome, Italy");
  EXPECT_EQ(a->Date(), "10.6.2004");
  EXPECT_EQ(a->Time(), "1:16:11 AM");
  EXPECT_EQ(a->TimeZone(), -1.0);
  EXPECT_EQ(a->ZoneInfo(), "CET -1:00");
  EXPECT_EQ(a->Latitude(), "41N54 0");
  EXPECT_EQ(a->Longitude(), "12E29 0");
  EXPECT_TRUE(a->Saved());
  EXPECT_EQ(a->DateStyle(), "European");
  const TBirthChartItem *b = set->Items(1);
  EXPECT_EQ(b->ChartName(), "");
  EXPECT_EQ(b->Date(), "");
  EXPECT_EQ(b->TimeZone(), 4.5);
  EXPECT_FALSE(b->Saved());
  EXPECT_EQ(b->Index(), 1);
}

TEST(PXBirthCharts, DeleteKeepsOrderAndBadIndexesRaiseTheListError) {
  TPXBirthCharts charts;
  TBirthChartCollection *set = charts.BirthChartSet();
  for (const char *name : {"one", "two", "three"})
    set->AddChart(name, "", "", "", 0, "", "", "", false, "American");
  set->Delete(1);
  ASSERT_EQ(set->Count(), 2);
  EXPECT_EQ(set->Items(1)->ChartName(), "three");
  EXPECT_EQ(set->Items(1)->Index(), 1);

  for (int bad : {2, -1}) {
    try {
      set->Items(bad);
      FAIL() << bad;
    } catch (const EListError &e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
  EXPECT_THROW(set->Delete(2), EListError);
  EXPECT_EQ(set->Count(), 2);
  set->Clear();
  EXPECT_EQ(set->Count(), 0);
}
