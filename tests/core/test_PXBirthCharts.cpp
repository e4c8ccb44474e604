/*
 * Checks the collection that holds a user's charts: what a stored item gives back, how its Julian
 * day is worked out, and how items are removed. The collection belongs to a TPXBirthCharts object
 * and is filled through AddChart, after which items are reached by position. An item's moment
 * depends on its date, time, zone and date style together, so a later write to one of them moves
 * it. Bad positions raise EListError and leave the list as it was.
 */
#include <gtest/gtest.h>

#include "core/PXBirthCharts.h"

TEST(PXBirthCharts, AddChartStoresEveryFieldAsGiven) {
  TPXBirthCharts charts;
  TBirthChartCollection *set = charts.BirthChartSet();
  EXPECT_EQ(set->GetOwner(), &charts);
  set->AddChart("Ann", "Rome, Italy", "10.6.2004", "1:16:11 AM", -1.0, "CET -1:00", "41N54 0", "12E29 0",
                true, "European");
  // Empty texts for date, time and style are taken without an error and read back empty.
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

// The moments as swetest gives them for the same UT dates and times.
TEST(PXBirthCharts, EachItemKeepsTheMomentOfItsTexts) {
  struct TCase {
    const char *date, *time;
    double zone;
    const char *style;
    double julianDay;
  };
  // Zones west of Greenwich are positive and are added to the clock: 1:16:11 AM in zone -1 is
  // 0:16:11 UT, 0.01124 of a day past the midnight that ends in .5.
  const TCase cases[] = {
      {"10.6.2004", "1:16:11 AM", -1.0, "European", 2453166.51124},
      {"6/10/2004", "8:30 PM", 5.0, "American", 2453167.56250},  // UT on the next day
      {"10/15/1582", "7:59:30 PM", 4.0, "American", 2299161.49965},
      {"1582/10/4", "6:00", 0.0, "Scientific", 2299159.75},  // the last Julian day
      {"-321/3/1", "12:00:00", 0.0, "Scientific", 1603872.0},
      {"6/10/2004", "8:30 PM", 5.0, "", 2453167.56250},  // no order named: American
  };
  TPXBirthCharts charts;
  TBirthChartCollection *set = charts.BirthChartSet();
  for (const TCase &c : cases) {
    set->AddChart("", "", c.date, c.time, c.zone, "", "0N0 0", "0E0 0", false, c.style);
    // 1e-5 of a day is just under a second, as fine as the five decimals of the expected values.
    EXPECT_NEAR(set->Items(set->Count() - 1)->JulianDay(), c.julianDay, 1e-5) << c.date << " " << c.style;
  }

  // A text written later moves the moment.
  TBirthChartItem *item = set->Items(0);
  item->SetTimeZone(-2.0);
  EXPECT_NEAR(item->JulianDay(), 2453166.51124 - 1 / 24.0, 1e-5);
  item->SetDate("11.6.2004");
  EXPECT_NEAR(item->JulianDay(), 2453167.51124 - 1 / 24.0, 1e-5);
  // The text stays "11.6.2004" and only its reading changes, from 11 June to November 6, which is
  // 148 days later.
  item->SetDateStyle("American");  // now November 6
  EXPECT_NEAR(item->JulianDay(), 2453315.51124 - 1 / 24.0, 1e-5);
  item->SetTime("2:16:11 AM");
  EXPECT_NEAR(item->JulianDay(), 2453315.51124, 1e-5);
}

TEST(PXBirthCharts, DeleteKeepsOrderAndBadIndexesRaiseTheListError) {
  TPXBirthCharts charts;
  TBirthChartCollection *set = charts.BirthChartSet();
  for (const char *name : {"one", "two", "three"})
    set->AddChart(name, "", "", "", 0, "", "", "", false, "American");
  // The items behind the removed one move up, so "three" goes from index 2 to 1 and its own Index
  // must follow.
  set->Delete(1);
  ASSERT_EQ(set->Count(), 2);
  EXPECT_EQ(set->Items(1)->ChartName(), "three");
  EXPECT_EQ(set->Items(1)->Index(), 1);

  // 2 equals Count and is the first position past the end.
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

// Many items at once, given in any order and twice over, leave the others in their order; an
// index outside the list raises before anything is freed.
TEST(PXBirthCharts, DeletingManyKeepsTheOthersInOrder) {
  TPXBirthCharts charts;
  TBirthChartCollection *set = charts.BirthChartSet();
  for (int k = 0; k < 10; ++k) set->AddChart(std::to_string(k), "", "", "", 0, "", "", "", false, "American");
  EXPECT_THROW(set->Delete(std::vector<int>{2, 10}), EListError);
  EXPECT_EQ(set->Count(), 10);
  // Four distinct items go, the second 4 counting once. Removing them one by one in this order
  // would shift the later indexes and hit the wrong items.
  set->Delete(std::vector<int>{9, 0, 4, 5, 4});
  std::vector<std::string> names;
  for (int i = 0; i < set->Count(); ++i) names.push_back(set->Items(i)->ChartName());
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "6", "7", "8"}));
  set->Delete(std::vector<int>{});
  EXPECT_EQ(set->Count(), 6);
}
