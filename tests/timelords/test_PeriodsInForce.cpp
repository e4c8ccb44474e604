// The periods in force at a moment, from the small chart of the time-lord list tests (Sun 100,
// Moon 200, Mercury 110, Venus 90, Mars 300, Jupiter 10, Saturn 150, Ascendant 50, a night birth
// at J2000.0, 1 January 2000, 12:00 UT), 26.3 years on: mid-April 2026.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "timelords/PeriodsInForce.h"

namespace {

TNatalChart Fixture() {
  TNatalChart c;
  c.Name = "F";
  c.JulianDate = 2451545.0;
  c.IsDiurnal = false;
  c.Asc = 50;
  c.MC = 320;
  c.Planets = {100, 200, 110, 90, 300, 10, 150};
  c.Fortune = 140;
  c.Spirit = 310;
  c.GeoLatitude = 40;
  c.MoonMoiraLord = "Venus";
  return c;
}

TListSettings Inputs() {
  TListSettings s;
  s.ChremaHouses = ChremaHouses().HouseSet();
  s.DateStyle = dsAmerican;
  return s;
}

constexpr double kMoment = 2451545.0 + 26.3 * 365.25;

std::string Trim(const std::string &s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

TEST(PeriodsInForce, EachDatedSystemGivesTheRowsTheMomentFallsIn) {
  const std::vector<TPeriodsInForce> all = PeriodsInForce(Fixture(), Inputs(), kMoment);
  std::vector<int> systems;
  for (const TPeriodsInForce &p : all) systems.push_back(p.System);
  EXPECT_EQ(systems, (std::vector<int>{tsDecennials, tsQuarters, ts129Years, tsAphesisFortune, tsAphesisSpirit,
                                       tsProfections, tsCircumambulations, tsMonomoiria, tsBalbillus}));
  const auto of = [&all](int system) {
    return *std::find_if(all.begin(), all.end(), [system](const TPeriodsInForce &p) { return p.System == system; });
  };
  // Mercury's decennial, the Moon's month in it, and the hours of the month's day in force.
  const TPeriodsInForce dec = of(tsDecennials);
  EXPECT_EQ(dec.Title, "Decennials");
  ASSERT_GE(dec.Rows.size(), 3u);
  EXPECT_EQ(dec.Rows[0], "Mercury yearly / monthly -  3/11/2021");
  EXPECT_EQ(dec.Rows[1], "Moon monthly -  4/19/2025");
  EXPECT_EQ(dec.Rows.back(), "Moon hourly -  4/1/2026  12:00 pm");
  // The profected sign of the year from the Ascendant, and its month and day.
  const TPeriodsInForce prof = of(tsProfections);
  EXPECT_EQ(prof.Title, "Annual Profections (Ascendant)");
  EXPECT_EQ(prof.Rows[0], "Cn - 12/31/2025");
  ASSERT_EQ(prof.Rows.size(), 3u) << prof.Rows.back();
  EXPECT_EQ(prof.Rows[1].find(" Monthly/Daily - "), 2u) << prof.Rows[1];
  EXPECT_EQ(prof.Rows.back(), "Ar Daily - 4/20/2026  08:34 am");
  EXPECT_EQ(of(tsCircumambulations).Rows, std::vector<std::string>{"Jupiter limits - 4/20/2024"});
  EXPECT_EQ(of(tsMonomoiria).Rows, std::vector<std::string>{"Jupiter - 12/31/2021"});

  // Each row is the one of its list whose start is the last at or before the moment.
  TListSettings in = Inputs();
  in.Count = MaxGeneralPeriods;
  for (int system : {tsQuarters, ts129Years, tsAphesisFortune, tsBalbillus}) {
    SCOPED_TRACE(TimeLordSystemNames[system]);
    const TTimeLordList list = GeneralList(system, Fixture(), in);
    int at = -1;
    for (int r = 0; r < static_cast<int>(list.Rows.size()); ++r)
      if (list.RowStart(r) && *list.RowStart(r) <= kMoment) at = r;
    ASSERT_GE(at, 3);
    ASSERT_LT(at + 1, static_cast<int>(list.Rows.size()));
    EXPECT_GT(*list.RowStart(at + 1), kMoment);
    const std::vector<std::string> &rows = of(system).Rows;
    EXPECT_NE(std::find(rows.begin(), rows.end(), Trim(list.Rows[at])), rows.end());
  }
}

TEST(PeriodsInForce, TheListingNamesTheSignsInFull) {
  const std::vector<std::string> lines = PeriodsInForceLines(Fixture(), Inputs(), kMoment, "4/20/2026");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Time lords in force on 4/20/2026 for F");
  EXPECT_EQ(lines[1], "Dates are UT format");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Decennials");
  EXPECT_EQ(lines[4], "    Mercury yearly / monthly -  3/11/2021");
  const auto has = [&lines](const std::string &line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("Annual Profections (Ascendant)"));
  EXPECT_TRUE(has("    Cancer - 12/31/2025"));
  EXPECT_TRUE(has("    Aquarius sub - 6/18/2025"));
  EXPECT_FALSE(has("Ascensional Times"));
  EXPECT_EQ(lines.back(), "");
}

TEST(PeriodsInForce, NothingIsInForceBeforeTheBirth) {
  EXPECT_TRUE(PeriodsInForce(Fixture(), Inputs(), 2451545.0 - 10).empty());
  const std::vector<std::string> lines = PeriodsInForceLines(Fixture(), Inputs(), 2451545.0 - 10, "12/22/1999");
  EXPECT_EQ(lines.back(), "No time-lord period has begun by this date.");
}
