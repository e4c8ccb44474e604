// A choice from a list is stored as its place in the list, as the settings have always kept it: a
// row inserted or moved mid-list would give every user who stored a later row its neighbour (a
// stored Morinus read as Alcabitus). Each list's stored order is written out here from the
// settings' own definitions, apart from the tables the program reads, and checked against them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/DignityTables.h"
#include "core/ProgramOptions.h"
#include "core/YearCalendars.h"

namespace {

template <class Row, std::size_t N, class Key, class Expected>
void ExpectOrder(const char *list, const Row (&rows)[N], Key key, const std::vector<Expected> &stored) {
  ASSERT_EQ(N, stored.size()) << list << ": a row was added or removed";
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(key(rows[i]), stored[i]) << list << ", stored item " << i;
}

}  // namespace

TEST(StoredChoices, EachListKeepsTheOrderItsItemsAreStoredIn) {
  // "fHsys": Placidus, Koch, Porphyry, Regiomontanus, Campanus, Equal, Vehlow, axial rotation,
  // azimuth, Polich/Page, Alcabitus, Morinus, by the library's letters.
  ExpectOrder("fHsys", ProgramOptions::HouseSystems, [](const THouseSystem &h) { return h.Letter; },
              std::vector<char>{'P', 'K', 'O', 'R', 'C', 'E', 'V', 'X', 'H', 'T', 'B', 'M'});
  // "fZodiac": tropical, then the library's sidereal modes 0 (Fagan-Bradley) to 20 (B1950).
  std::vector<int> modes{TZodiac::Tropical};
  for (int m = 0; m <= 20; ++m) modes.push_back(m);
  ExpectOrder("fZodiac", ProgramOptions::Zodiacs, [](const TZodiac &z) { return z.SiderealMode; }, modes);
  // "BoundType" of the options and of the time-lord settings: Egyptian, Ptolemy, Valens.
  ExpectOrder("BoundType", BoundSystems, [](const TBoundSystem &b) { return std::string(b.OptionsItem); },
              std::vector<std::string>{"Egyptians", "Ptolemy", "Valens"});
  // "DateType" and "129DateType": the 360-day year, then the modern one; "BalbillusYear" alike.
  ExpectOrder("DateType", PlanetaryCalendarItems, [](const TCalendarItem &c) { return c.Calendar; },
              std::vector<TCalendar>{ctEgypt, ctModern});
  ExpectOrder("BalbillusYear", BalbillusCalendarItems, [](const TCalendarItem &c) { return c.Calendar; },
              std::vector<TCalendar>{ctEgypt, ctModern});
  // "AphesisType": Modern, Egyptian, Valens.
  ExpectOrder("AphesisType", AphesisCalendarItems, [](const TCalendarItem &c) { return c.Calendar; },
              std::vector<TCalendar>{ctModern, ctEgypt, ctValens});
}

// What each calendar counts: a year's days (Balbillus' modern year is the mean Gregorian one)
// and Capricorn's years in zodiacal aphesis.
TEST(StoredChoices, TheCalendarsYears) {
  EXPECT_EQ(CalendarYear(ctEgypt).Days, 360.0L);
  EXPECT_EQ(CalendarYear(ctModern).Days, 365.25L);
  EXPECT_EQ(CalendarYear(ctModern).BalbillusDays, 365.2425);
  EXPECT_EQ(CalendarYear(ctValens).Days, 360.0L);
  EXPECT_EQ(CalendarYear(ctValens).CapricornYears, 27);
  EXPECT_EQ(CalendarYear(ctEgypt).CapricornYears, 30);
  EXPECT_EQ(CalendarOf(AphesisCalendarItems, 7, 2), ctValens);  // outside the list: the default item
  EXPECT_EQ(CalendarOf(PlanetaryCalendarItems, -1), ctEgypt);
}
