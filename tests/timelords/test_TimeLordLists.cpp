// The time-lord lists as the view shows them, from one small chart: Sun 100, Moon 200,
// Mercury 110, Venus 90, Mars 300, Jupiter 10, Saturn 150, Ascendant 50, a night birth at
// J2000.0 (1 January 2000, 12:00 UT), dates in the European order, one general period.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "core/PXBirthChart.h"
#include "core/PXDateTime.h"
#include "platform/Convert.h"
#include "timelords/TimeLordLists.h"

namespace {

TNatalChart Fixture() {
  TNatalChart c;
  c.Name = "F";
  c.JulianDate = 2451545.0;
  c.IsDiurnal = false;
  c.Asc = 50;
  c.MC = 320;
  c.Planets = {100, 200, 110, 90, 300, 10, 150};
  c.Fortune = 140;  // Leo; Spirit at 310, Aquarius
  c.Spirit = 310;
  c.GeoLatitude = 0;
  c.MoonMoiraLord = "Venus";
  return c;
}

TListSettings Inputs(int count = 1, int start = 0) {
  TListSettings s;
  s.ChremaHouses = ChremaHouses().HouseSet();
  s.DateStyle = dsEuropean;
  s.Count = count;
  s.StartPoint = start;
  return s;
}

std::size_t Listed(const TTimeLordList &l) { return l.Rows.size() - 3; }

}  // namespace

TEST(TimeLordLists, DecennialsNameTheLordsAndMonthsFromTheAscendant) {
  // Neither light stands in a chrematistic house: the Ascendant starts, and Venus is the first
  // planet after it; her general period opens with her own month, the Sun's follows 8 x 30 days on.
  const TTimeLordList l = GeneralList(tsDecennials, Fixture(), Inputs());
  ASSERT_EQ(l.Rows.size(), 3u + 7u);
  EXPECT_EQ(l.Rows[0], "Decennial General / Specific Start Periods:");
  EXPECT_EQ(l.Rows[1], "F - Dates are UT format");
  EXPECT_EQ(l.Rows[2], " ");
  EXPECT_EQ(l.Rows[3], "Venus yearly / monthly -  1/1/2000");
  EXPECT_EQ(l.Rows[4], "        Sun monthly -  28/8/2000");
  EXPECT_DOUBLE_EQ(*l.RowStart(4), 2451545.0 + 240);
  EXPECT_FALSE(l.RowStart(2));
}

TEST(TimeLordLists, EveryPlanetaryListHasSevenRowsAPeriod) {
  for (int system : {tsDecennials, tsQuarters, ts129Years, tsBalbillus}) {
    SCOPED_TRACE(TimeLordSystemNames[system]);
    const TTimeLordList one = GeneralList(system, Fixture(), Inputs(1));
    EXPECT_EQ(Listed(one), 7u);
    EXPECT_EQ(Listed(GeneralList(system, Fixture(), Inputs(3))), 21u);
    // A period row and its first sub-period share the start.
    EXPECT_EQ(one.RowStart(3), one.PlanetaryRows[1].Start);
    // The count is held to what the tables take.
    EXPECT_EQ(Listed(GeneralList(system, Fixture(), Inputs(100000))), 7u * MaxGeneralPeriods);
  }
}

TEST(TimeLordLists, DecennialSubListsByBothMethods) {
  const TTimeLordList g = GeneralList(tsDecennials, Fixture(), Inputs());
  TTimeLordList heph = g;
  heph.Inputs.Settings.Level34Dec = 1;
  const TTimeLordList h = SubPeriodList(heph, 3);
  EXPECT_EQ(h.Rows.size(), 3u + 49u);
  EXPECT_EQ(h.Rows[0], "Decennial Sub / Sub Start Periods:");
  EXPECT_EQ(h.Rows[1], "F - Times are UT format");
  EXPECT_EQ(h.Rows[3], "Venus daily / hourly -  1/1/2000  12:00 pm");
  // The first row of a sub list starts with the period it divides.
  EXPECT_DOUBLE_EQ(*h.RowStart(3), *g.RowStart(3));
  // Venus's month holds two spans of 129 days by Valens's method.
  EXPECT_EQ(SubPeriodList(g, 3).Rows.size(), 3u + 7u * 2u);
  // Header rows have none.
  EXPECT_TRUE(SubPeriodList(g, 2).Rows.empty());
}

// A sub list divides its row as the general list holds it, whatever length the row's own lords
// would give: a row of 129 days parts into each lord's minor years as days, the row's lord first.
TEST(TimeLordLists, ASubListDividesItsRowsLength) {
  const std::map<std::string, double> minorYears = {{"Sun", 19}, {"Moon", 25}, {"Mercury", 20}, {"Venus", 8},
                                                    {"Mars", 15}, {"Jupiter", 12}, {"Saturn", 30}};
  for (int system : {tsDecennials, tsQuarters, ts129Years}) {
    SCOPED_TRACE(TimeLordSystemNames[system]);
    TTimeLordList g = GeneralList(system, Fixture(), Inputs());
    g.Inputs.Settings.Level34Dec = 1;  // the decennials' division of a row (Valens counts spans)
    ASSERT_GT(g.PlanetaryRows.size(), 1u);
    g.PlanetaryRows[1].Length = 129;
    const double start = g.PlanetaryRows[1].Start;
    const TTimeLordList sub = SubPeriodList(g, 3);
    ASSERT_EQ(Listed(sub), 49u);
    EXPECT_EQ(sub.Rows[3].rfind(g.PlanetaryRows[1].Lord + " ", 0), 0u) << sub.Rows[3];
    double end = start;
    for (int k = 0; k < 7; ++k) {
      const int r = 3 + 7 * k;  // each level-3 part's row, which its first level-4 part shares
      EXPECT_NEAR(*sub.RowStart(r), end, 1e-6) << sub.Rows[r];
      end += minorYears.at(sub.Rows[r].substr(0, sub.Rows[r].find(' ')));
    }
    EXPECT_NEAR(end, start + 129, 1e-6);
  }
}

TEST(TimeLordLists, ProfectionsAndTheirMonthsAndDays) {
  const TTimeLordList g = GeneralList(tsProfections, Fixture(), Inputs(120));
  ASSERT_EQ(Listed(g), 121u);
  EXPECT_EQ(g.Rows[3], "Ta - 1/1/2000");
  EXPECT_EQ(SubPeriodList(g, 3).Rows.size(), 3u + 360u);
  TTimeLordList lunar = g;
  lunar.Inputs.Settings.DayProfType = 1;
  const TTimeLordList l = SubPeriodList(lunar, 4);
  EXPECT_EQ(l.Rows.size(), 3u + 144u);
  // Row 3 + 12 is the second month's row.
  EXPECT_DOUBLE_EQ(*l.RowStart(15), *g.RowStart(4) + 365.24172 / 12);
  // A separator as starting place lists nothing.
  EXPECT_TRUE(GeneralList(tsProfections, Fixture(), Inputs(120, 8)).Rows.empty());
}

TEST(TimeLordLists, CircumambulationAndAscensionalTimes) {
  TListSettings bounds = Inputs();
  EXPECT_EQ(Listed(GeneralList(tsCircumambulations, Fixture(), bounds)), 60u);
  bounds.Settings.BoundType = 2;
  const TTimeLordList valens = GeneralList(tsCircumambulations, Fixture(), bounds);
  EXPECT_EQ(Listed(valens), 84u);
  // The other reading of the same computation: the rays.
  const TTimeLordList rays = SubPeriodList(valens, 0);
  EXPECT_EQ(Listed(rays), 56u);
  EXPECT_EQ(rays.Rows[0], "Circumambulation to Rays and Bodily Encounters - Sun");

  // At the equator Aries rises in the right ascension of 30 degrees of longitude.
  const TTimeLordList times = GeneralList(tsAscensionalTimes, Fixture(), Inputs());
  ASSERT_EQ(Listed(times), 12u);
  // The name and the time apart by a tab, which the lists' tab stop lines up in any font.
  EXPECT_EQ(times.Rows[3], "Aries -\t27.91  yrs");
  EXPECT_EQ(times.Rows[11], "Sagittarius -\t32.18  yrs");
  EXPECT_FALSE(times.HasSubPeriods(3));
  // From the separator nothing is listed, and there is no other reading to show either.
  const TTimeLordList none = GeneralList(tsCircumambulations, Fixture(), Inputs(1, 7));
  EXPECT_TRUE(none.Rows.empty());
  EXPECT_FALSE(none.HasSubPeriods(0));
  EXPECT_FALSE(times.RowStart(3));
}

TEST(TimeLordLists, CircumambulationStartsInTheBoundOfItsOwnTable) {
  // The chart is cast with the Ptolemaic bounds, where 13 Aries is Venus's; the circumambulation
  // uses its own Egyptian table, where it is Mercury's.
  TPXBirthChart chart;
  chart.SetBoundSystem(1);
  chart.SetSunPos(13);
  chart.SetAscPos(50);
  ASSERT_EQ(chart.SunBound(), "Venus");
  TNatalChart c = NatalChartOf(chart, 0, "F");
  const TTimeLordList l = GeneralList(tsCircumambulations, c, Inputs());
  ASSERT_GT(l.Rows.size(), 3u);
  EXPECT_EQ(l.Rows[3].rfind("Mercury limits - ", 0), 0u) << l.Rows[3];
}

TEST(TimeLordLists, PolarLatitudeGivesAMessageAndNoRows) {
  TNatalChart c = Fixture();
  c.GeoLatitude = 80;
  for (int system : {tsCircumambulations, tsAscensionalTimes}) {
    const TTimeLordList l = GeneralList(system, c, Inputs());
    EXPECT_TRUE(l.Rows.empty());
    EXPECT_FALSE(l.Message.empty());
    EXPECT_FALSE(l.HasSubPeriods(0));
  }
}

TEST(TimeLordLists, MonomoiriaAndAphesis) {
  EXPECT_EQ(Listed(GeneralList(tsMonomoiria, Fixture(), Inputs(3))), 21u);
  const TTimeLordList cancer = GeneralList(tsAphesisUser, Fixture(), Inputs(1, 3));
  ASSERT_EQ(Listed(cancer), 17u);
  EXPECT_EQ(cancer.Rows[0], "Zodiacal Aphesis - User Defined:");
  EXPECT_EQ(cancer.Rows[3], "Cn gen / sub - 1/1/2000");
  // From Fortune (Leo), and from Spirit in a sign of its own (Aquarius).
  EXPECT_EQ(GeneralList(tsAphesisFortune, Fixture(), Inputs()).Rows[3].substr(0, 2), "Le");
  EXPECT_EQ(GeneralList(tsAphesisSpirit, Fixture(), Inputs()).Rows[3].substr(0, 2), "Aq");
  const TTimeLordList sub = SubPeriodList(cancer, 3);
  EXPECT_EQ(sub.Rows[0], "Zodiacal Aphesis sub periods - User Defined:");
  EXPECT_EQ(sub.Rows[3], "Cn L3/L4 - 1/1/2000, 12:00 pm");
  EXPECT_DOUBLE_EQ(*sub.RowStart(3), *cancer.RowStart(3));
}

// The sub-period view's rows end with the sub-period as the general list has it: from Aries in
// the Valens calendar the last sub-period, Aquarius on day 5070, ends with its general period on
// day 5400, and in the 365.25-day year Aries's own first one ends after 456.5625 days.
TEST(AphesisSubList, EndsWhereTheGeneralListsNextRowStarts) {
  struct TCase {
    int calendar, row;
    double offset, end;
    std::size_t listed;
  };
  for (const TCase &k : {TCase{2, 13, 5070, 5400, 95}, TCase{0, 3, 0, 456.5625, 124}}) {
    TListSettings inputs = Inputs(1, 0);
    inputs.Settings.AphesisType = k.calendar;
    const TTimeLordList general = GeneralList(tsAphesisUser, Fixture(), inputs);
    const double birth = *general.RowStart(3);
    ASSERT_DOUBLE_EQ(*general.RowStart(k.row), birth + k.offset);
    if (k.row + 1 < static_cast<int>(general.Rows.size())) {
      EXPECT_DOUBLE_EQ(*general.RowStart(k.row + 1), birth + k.end);
    }
    const TTimeLordList sub = SubPeriodList(general, k.row);
    ASSERT_EQ(Listed(sub), k.listed) << k.calendar;
    for (int r = 3; r < static_cast<int>(sub.Rows.size()); ++r) ASSERT_LT(*sub.RowStart(r), birth + k.end) << sub.Rows[r];
  }
}

// Births at every whole minute of 14 July 1990, their Julian days made by the date model as a
// chart's are (zone 0, so the clock is UT): each aphesis starts on its own second.
TEST(TimeLordLists, AphesisStartsOnTheBirthsOwnSecond) {
  const double midnight = 2448086.5;  // 14 July 1990, 0:00 UT
  TPXDateTime birth;
  TNatalChart c = Fixture();
  for (int minute = 0; minute < 24 * 60; ++minute) {
    char clock[16];
    std::snprintf(clock, sizeof clock, "%d:%02d:00", minute / 60, minute % 60);
    birth.SetLocalDateTime(1990, 7, clock, 14);
    c.JulianDate = birth.JulianDate();
    const double start = *GeneralList(tsAphesisUser, c, Inputs(1, 3)).RowStart(3);
    ASSERT_NEAR((start - midnight) * 86400.0, minute * 60.0, 1e-3) << clock;
  }
}

// A 16:00 UT birth in the Valens calendar: every period of levels 3 and 4 begins on a whole
// hour (the lengths are multiples of five hours), so every row prints its hour with ":00", and
// those that begin at midnight print their own date, worked out here by the civil calendar.
TEST(TimeLordLists, AphesisSubPeriodsAtMidnightPrintTheirOwnDate) {
  using namespace std::chrono;
  TPXDateTime birth;
  birth.SetLocalDateTime(1990, 7, "16:00:00", 14);
  TNatalChart c = Fixture();
  c.JulianDate = birth.JulianDate();
  const TTimeLordList general = GeneralList(tsAphesisUser, c, Inputs(1, 3));
  const sys_days day0 = sys_days{1990y / July / 14};
  int midnights = 0;
  for (int r = 3; r < static_cast<int>(general.Rows.size()); ++r) {
    const TTimeLordList sub = SubPeriodList(general, r);
    for (int row = 3; row < static_cast<int>(sub.Rows.size()); ++row) {
      const std::optional<double> start = sub.RowStart(row);
      ASSERT_TRUE(start);
      const long long hours = std::llround((*start - 2448086.5) * 24.0);  // from 14 July 0:00 UT
      ASSERT_NEAR((*start - 2448086.5) * 24.0, double(hours), 1e-6);
      const year_month_day date{day0 + days{hours / 24}};
      const int hour = static_cast<int>(hours % 24);
      char text[40];
      std::snprintf(text, sizeof text, "%u/%u/%d, %02d:00 %s", unsigned(date.day()), unsigned(date.month()),
                    int(date.year()), hour % 12 == 0 ? 12 : hour % 12, hour < 12 ? "am" : "pm");
      const std::string &line = sub.Rows[static_cast<std::size_t>(row)];
      ASSERT_GE(line.size(), std::string(text).size());
      EXPECT_EQ(line.substr(line.size() - std::string(text).size()), text) << line;
      if (hour == 0) ++midnights;
    }
  }
  EXPECT_GT(midnights, 10);
}

// A length is converted with "." as the decimal separator: "365,25", which the settings' key
// filter lets through, is no number, and the list stays empty with the platform's message.
TEST(TimeLordLists, LengthsReadOnlyAPointAsTheDecimalSeparator) {
  TListSettings point = Inputs();
  point.Settings.QtrYrLength = "365.25";
  EXPECT_FALSE(GeneralList(tsQuarters, Fixture(), point).Rows.empty());
  EXPECT_DOUBLE_EQ(SettingsLength("365.25"), 365.25);
  EXPECT_THROW(SettingsLength("365,25"), EConvertError);

  struct Case {
    const char *length, *message;
  };
  const Case cases[] = {{"365,25", "'365,25' is not a valid floating point value"},
                        {"3.6.5", "'3.6.5' is not a valid floating point value"},
                        {"nan", "'nan' is not a valid floating point value"},
                        {"0", "'0' is not a valid length: a length must be more than 0"},
                        {"-365", "'-365' is not a valid length: a length must be more than 0"},
                        // Years that run past every calendar.
                        {"1e300", "This year does not exist in any calendar"}};
  for (const Case &c : cases) {
    TListSettings bad = Inputs(120);
    bad.Settings.ProfYrLength = c.length;
    const TTimeLordList l = GeneralList(tsProfections, Fixture(), bad);
    EXPECT_TRUE(l.Rows.empty()) << c.length;
    EXPECT_EQ(l.Message, c.message);
  }
}
