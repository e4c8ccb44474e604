// Properties that every division at every level must keep, over seeded random charts: the seven
// lords are the seven planets, the parent's lord first and then by ascending arc from it; the
// parts add up to the parent's row as the engine above gave it, and the last ends where it ends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "timelords/PX129YearSystem.h"
#include "timelords/PX129YearSystemDay.h"
#include "timelords/PX129YearSystemHour.h"
#include "timelords/PX129YearSystemMonth.h"
#include "timelords/PXBalbillusMonth.h"
#include "timelords/PXDayLunarQuarters.h"
#include "timelords/PXDecennia.h"
#include "timelords/PXDecenniaDay.h"
#include "timelords/PXDecenniaHour.h"
#include "timelords/PXDecenniaMonth.h"
#include "timelords/PXHourLunarQuarters.h"
#include "timelords/PXLunarMoira.h"
#include "timelords/PXLunarQuarters.h"
#include "timelords/PXSubLunarQuarters.h"
#include "timelords/PXValensDecenniaDay.h"

namespace {

using TimeLords::PlanetCount;
using TimeLords::PlanetIndex;

constexpr int Charts = 300;
// In days. The random Julian dates lie between 2^21 and 2^22, where neighbouring doubles are about
// 4.7e-10 apart, so the end tolerance allows roughly two rounding steps and cannot usefully be
// made tighter.
constexpr double LengthTolerance = 1e-9, EndTolerance = 1e-9;

// The inputs of one random chart. The two flags and the house numbers also serve as plain random
// choices, for instance of a calendar, a year length or a starting planet, so what they select
// differs from test to test.
struct Chart {
  // In the order of PlanetIndex, Sun to Saturn, which SetPositions and Arc both rely on.
  std::array<double, PlanetCount> pos;
  double asc, luna, jd;
  bool day, useSwitch;
  int sunHouse, moonHouse;
  // Bit h stands for house h, from 1 to 12; bit 0 stays clear.
  std::uint16_t houses;
};

// The order of the draws is part of the test data: adding or moving one changes the values drawn
// after it, in this chart and in later ones. The comma expressions keep that order, since they are
// evaluated left to right.
Chart RandomChart(std::mt19937 &rng) {
  std::uniform_real_distribution<double> degree(0, 360), jd(2.2e6, 2.6e6);
  std::uniform_int_distribution<int> house(1, 12), bit(0, 1);
  Chart c;
  for (double &p : c.pos) p = degree(rng);
  c.asc = degree(rng);
  c.luna = degree(rng);
  c.jd = jd(rng);
  c.day = bit(rng), c.useSwitch = bit(rng);
  c.sunHouse = house(rng), c.moonHouse = house(rng);
  c.houses = 0;
  for (int h = 1; h <= 12; ++h) c.houses |= static_cast<std::uint16_t>(bit(rng) << h);
  return c;
}

template <class E>
void SetPositions(E &e, const Chart &c) {
  e.SetSunPos(c.pos[0]), e.SetMoonPos(c.pos[1]), e.SetMercuryPos(c.pos[2]);
  e.SetVenusPos(c.pos[3]), e.SetMarsPos(c.pos[4]), e.SetJupiterPos(c.pos[5]);
  e.SetSaturnPos(c.pos[6]);
}

using Period = TimeLords::TPeriod<double>;

// A row of any engine, in double.
template <class R>
Period Row(const TimeLords::TPeriod<R> &p) {
  // The casts are explicit because a braced initializer rejects narrowing from a wider floating
  // type.
  return {p.Lord, static_cast<double>(p.Start), static_cast<double>(p.Length)};
}

// ArcFrom takes the target first and the origin second, the reverse of this function's own order.
// Both names must be planets, as they index the positions.
double Arc(const Chart &c, const std::string &from, const std::string &to) {
  return TimeLords::ArcFrom(c.pos[PlanetIndex(to)], c.pos[PlanetIndex(from)]);
}

// The seven parts (read by part(i)) of the parent row as its own engine gave it: the parent's lord
// first and then by ascending arc from it, each in proportion to its minor years (unless
// `proportional` is false: the monomoiria, whose parts keep their own years), the first starting
// with the parent and the last ending where the parent ends.
template <class PartOf>
void CheckDivision(const Chart &c, const Period &parent, PartOf part, bool proportional = true) {
  SCOPED_TRACE("division of " + parent.Lord);
  std::array<int, PlanetCount> seen{};
  // Here end is the date at which the next part has to start; it begins at the parent's start.
  double end = parent.Start, sum = 0;
  for (int i = 1; i <= PlanetCount; ++i) {
    const Period p = part(i);
    const int planet = PlanetIndex(p.Lord);
    // Guards the index into seen and the arc lookups below. A failed ASSERT leaves only this
    // helper, not the test, so the callers carry on until ForEachChart notices the failure.
    ASSERT_GE(planet, 0) << "part " << i << " '" << p.Lord << "'";
    ++seen[planet];
    if (i == 1) {
      EXPECT_EQ(p.Lord, parent.Lord);
    } else {
      // Equal arcs are allowed, so two planets at the same longitude may come in either order. For
      // the second part the left side is the arc from the parent's lord to itself.
      EXPECT_LE(Arc(c, parent.Lord, part(i - 1).Lord), Arc(c, parent.Lord, p.Lord)) << "part " << i;
    }
    if (proportional) {
      // The minor years of the seven planets total 129, so these shares add up to the whole
      // parent.
      EXPECT_NEAR(p.Length, parent.Length * TimeLords::MinorYears(p.Lord) / 129, LengthTolerance) << "part " << i;
    }
    EXPECT_NEAR(p.Start, end, EndTolerance) << "part " << i;
    // Taken from the part's own start, not from a running total, so each comparison covers one
    // joint; drift over all seven parts shows up in the final end check.
    end = p.Start + p.Length;
    sum += p.Length;
  }
  // With seven parts, a repeated lord would show as a 2 here and a missing one as a 0.
  EXPECT_EQ(seen, (std::array<int, PlanetCount>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_NEAR(sum, parent.Length, LengthTolerance);
  EXPECT_NEAR(end, parent.Start + parent.Length, EndTolerance);
}

// Each period starts where the one before ends, and (where the lords cycle) period k + 7 has the
// lord of period k.
template <class RowOf>
void CheckSequence(RowOf row, int count, bool cycles = true) {
  for (int k = 1; k < count; ++k) {
    EXPECT_NEAR(row(k + 1).Start, row(k).Start + row(k).Length, EndTolerance) << "period " << k;
    // With 15 periods this compares periods 8 to 15 with periods 1 to 8, two full rounds and the
    // start of a third.
    if (cycles && k + 7 <= count) {
      EXPECT_EQ(row(k + 7).Lord, row(k).Lord) << "period " << k;
    }
  }
}

class PeriodProperties : public ::testing::Test {
protected:
  void ForEachChart(const std::function<void(const Chart &)> &check) {
    // Seeded anew on each call, so every test here runs on the same charts whatever the order of
    // the tests.
    std::mt19937 rng(20);
    for (int n = 0; n < Charts && !HasFatalFailure(); ++n) {
      const Chart c = RandomChart(rng);
      SCOPED_TRACE("chart " + std::to_string(n));
      check(c);
      if (HasFailure()) break;  // one chart's failures say enough
    }
  }
};

// Each level is driven as a caller of its own inputs drives it, and checked against the row of
// its parent as the engine above gave it: a level that works out its parent's length anew would
// have to agree with that row.
TEST_F(PeriodProperties, Decennials) {
  ForEachChart([](const Chart &c) {
    // The calendar follows the day flag only to get both calendars exercised.
    const TCalendar calendar = c.day ? ctEgypt : ctModern;
    TPXDecennia y;
    SetPositions(y, c);
    y.SetCalendar(calendar);
    y.SetAscPos(c.asc), y.SetIsDiurnal(c.day), y.SetUseValens(c.useSwitch);
    y.SetSunHouse(c.sunHouse), y.SetMoonHouse(c.moonHouse), y.SetChremaHouses(c.houses);
    y.SetStartJD(c.jd), y.SetNumOfPeriods(15);
    y.SetAllEntered(true);
    CheckSequence([&](int k) { return Row(y.Period(k)); }, 15);
    TPXDecenniaMonth m;
    TPXDecenniaDay d;
    TPXDecenniaHour h;
    TPXValensDecenniaDay v;
    SetPositions(m, c), SetPositions(d, c), SetPositions(h, c), SetPositions(v, c);
    // The hour engine is given no calendar, because it receives the length of its parent day
    // directly.
    m.SetCalendar(calendar), d.SetCalendar(calendar);
    for (int k = 1; k <= 7; ++k) {
      // Only the lord and the start are passed down. The month engine has to find the parent's
      // length itself, and CheckDivision compares the result with the row above.
      m.SetPlanetName(y.PeriodName(k));
      m.SetMajorPeriodStart(y.PeriodStart(k));
      m.SetAllEntered(true);
      CheckDivision(c, Row(y.Period(k)), [&](int i) { return Row(m.Period(i)); });
      for (int i = 1; i <= 7; ++i) {
        d.SetPlanetName(m.PeriodName(i));
        d.SetMonthPeriodStart(static_cast<double>(m.PeriodStart(i)));
        d.SetAllEntered(true);
        CheckDivision(c, Row(m.Period(i)), [&](int j) { return Row(d.Period(j)); });
        for (int j = 1; j <= 7; ++j) {
          h.SetPlanetName(d.PeriodName(j));
          h.SetDayPeriodStart(d.PeriodStart(j));
          h.SetDayPeriodLength(d.PeriodLength(j));
          h.SetAllEntered(true);
          CheckDivision(c, Row(d.Period(j)), [&](int x) { return Row(h.Period(x)); });
        }
        // Valens: every span of 129 days is divided like any other period.
        v.SetPlanetName(static_cast<TPlanetName>(PlanetIndex(m.PeriodName(i))));
        v.SetStartJD(static_cast<double>(m.PeriodStart(i)));
        v.SetAllEntered(true);
        for (int s = 1; s <= v.SpanCount(); ++s) {
          // Name and start of the span go in before the flag that computes its parts. The spans
          // are read again on the next turn, so computing parts must leave them alone.
          v.SetSubName(v.PeriodName(s));
          v.SetSubJD(v.PeriodStart(s));
          v.SetSubEntered(true);
          CheckDivision(c, v.Period(s), [&](int x) {
            // Parts are read as names and starts, so a length is the distance to the next start,
            // and the seventh part runs to the end of the span. In a span of 129 days a part lasts
            // as many days as its lord has minor years.
            const double next = x < 7 ? v.PartStart(x + 1) : v.PeriodStart(s) + 129;
            return Period{v.PartName(x), v.PartStart(x), next - v.PartStart(x)};
          });
        }
      }
    }
  });
}

TEST_F(PeriodProperties, System129) {
  ForEachChart([](const Chart &c) {
    TPX129YearSystem y;
    SetPositions(y, c);
    y.SetAscPos(c.asc), y.SetIsDiurnal(c.day), y.SetUseChrema(c.useSwitch);
    y.SetSunHouse(c.sunHouse), y.SetMoonHouse(c.moonHouse), y.SetChremaHouses(c.houses);
    const TCalendar calendar = c.useSwitch ? ctModern : ctEgypt;
    y.SetCalendar(calendar);
    y.SetStartJD(c.jd), y.SetNumOfPeriods(15);
    y.SetAllEntered(true);
    CheckSequence([&](int k) { return Row(y.Period(k)); }, 15);
    TPX129YearSystemMonth m;
    TPX129YearSystemDay d;
    TPX129YearSystemHour h;
    SetPositions(m, c), SetPositions(d, c), SetPositions(h, c);
    // None of the three lower engines is given a length, so each needs the calendar to work out
    // its own.
    m.SetCalendar(calendar), d.SetCalendar(calendar), h.SetCalendar(calendar);
    for (int k = 1; k <= 7; ++k) {
      const std::string p = y.PeriodName(k);
      m.SetMajPerPlanetName(p);
      m.SetMajorPeriodStart(y.PeriodStart(k));
      m.SetAllEntered(true);
      CheckDivision(c, Row(y.Period(k)), [&](int i) { return Row(m.Period(i)); });
      // A length at the lower levels depends on every lord above it, so the day engine needs two
      // names and the hour engine three. Names of the outer levels are set once, outside the inner
      // loops.
      d.SetMajPeriodName(p), h.SetMajPeriodName(p);
      for (int i = 1; i <= 7; ++i) {
        const std::string q = m.PeriodName(i);
        d.SetSubPeriodName(q), h.SetSubPeriodName(q);
        d.SetPeriodStart(m.PeriodStart(i));
        d.SetAllEntered(true);
        CheckDivision(c, Row(m.Period(i)), [&](int j) { return Row(d.Period(j)); });
        for (int j = 1; j <= 7; ++j) {
          h.SetSubL3PeriodName(d.PeriodName(j));
          h.SetPeriodStart(d.PeriodStart(j));
          h.SetAllEntered(true);
          CheckDivision(c, Row(d.Period(j)), [&](int x) { return Row(h.Period(x)); });
        }
      }
    }
  });
}

TEST_F(PeriodProperties, QuartersOfTheMoon) {
  ForEachChart([](const Chart &c) {
    TPXLunarQuarters y;
    SetPositions(y, c);
    const double yearLength = c.day ? 365.25 : 360, majorYears = c.useSwitch ? 32.25 : 30;
    y.SetPrenatalLunaPos(c.luna), y.SetYearLength(yearLength), y.SetMajPeriodLength(majorYears);
    y.SetStartJD(c.jd), y.SetTotalMajorPeriods(15);
    y.Calculate();
    CheckSequence([&](int k) { return y.Period(k); }, 15);
    // The seven planets in zodiacal order from the lunation, with names counted from 1.
    const auto fromLuna = TimeLords::ZodiacalOrderFrom<double>(c.pos, c.luna);
    EXPECT_EQ(y.PeriodName(1), fromLuna.Name(1));
    for (int k = 1; k < 15; ++k) {
      // Three places on in the zodiacal order from the lunation.
      int place = 0;
      while (fromLuna.Name(place + 1) != y.PeriodName(k)) ++place;
      // Here place counts from 0 and Name from 1. From the sixth name, place is 5 and (5 + 3) % 7
      // + 1 gives the second. As 3 and 7 share no factor, seven steps visit all seven lords before
      // one returns, which agrees with the cycle check above.
      EXPECT_EQ(y.PeriodName(k + 1), fromLuna.Name((place + 3) % 7 + 1)) << "period " << k;
    }
    TPXSubLunarQuarters m;
    TPXDayLunarQuarters d;
    TPXHourLunarQuarters h;
    SetPositions(m, c), SetPositions(d, c), SetPositions(h, c);
    m.SetYearLength(yearLength), d.SetYearLength(yearLength);
    m.SetMajPeriodLength(majorYears), d.SetMajPeriodLength(majorYears);
    for (int k = 1; k <= 7; ++k) {
      m.SetMajPeriodName(y.PeriodName(k));
      m.SetMajPeriodStartJD(y.PeriodStart(k));
      m.Calculate();
      CheckDivision(c, y.Period(k), [&](int i) { return m.Period(i); });
      for (int i = 1; i <= 7; ++i) {
        // The lord of the major period is not passed, unlike in the 129-year system: the major
        // length set above and the lord of this level have to be enough to give the parent's
        // length.
        d.SetL2PeriodName(m.PeriodName(i));
        d.SetL2PeriodStart(m.PeriodStart(i));
        d.Calculate();
        CheckDivision(c, m.Period(i), [&](int j) { return d.Period(j); });
        for (int j = 1; j <= 7; ++j) {
          h.SetL3PeriodName(d.PeriodName(j));
          h.SetL3PeriodStart(d.PeriodStart(j));
          // The hour engine takes its parent's length as given, so it needs neither the year
          // length nor the major period length.
          h.SetL3PeriodLength(d.PeriodLength(j));
          h.Calculate();
          CheckDivision(c, d.Period(j), [&](int x) { return h.Period(x); });
        }
      }
    }
  });
}

TEST_F(PeriodProperties, Balbillus) {
  ForEachChart([](const Chart &c) {
    TPXBalbillus y;
    SetPositions(y, c);
    // Houses 1 to 12 modulo 7 reach all seven planets, so any of them can start the sequence.
    const std::string first = TimeLords::PlanetOrder[c.sunHouse % 7];
    y.SetStartPlanet(first), y.SetCalendar(c.day ? ctEgypt : ctModern);
    y.SetStartJD(c.jd), y.SetNumOfPeriods(15);
    y.SetAllEntered(true);
    EXPECT_EQ(y.PeriodName(1), first);
    const auto general = [&](int k) { return Period{y.PeriodName(k), y.PeriodStart(k), y.PeriodLength(k)}; };
    CheckSequence(general, 15);
    TPXBalbillusMonth m;
    SetPositions(m, c);
    for (int k = 1; k <= 7; ++k) {
      // A lower bound only: at least 180 days for each minor year of the lord.
      EXPECT_GE(y.PeriodLength(k), TimeLords::MinorYears(y.PeriodName(k)) * 180);
      m.SetStartPlanet(y.PeriodName(k)), m.SetStartJD(y.PeriodStart(k));
      m.SetMajPeriodLength(y.PeriodLength(k));
      m.SetAllEntered(true);
      const auto month = [&](int i) { return Period{m.MonthPeriodName(i), m.MonthPeriodStart(i), m.MonthPeriodLength(i)}; };
      CheckDivision(c, general(k), month);
      for (int i = 1; i <= 7; ++i) {
        // One engine holds months, days and hours, each level with its own inputs and its own
        // flag. The lower levels are computed while the month rows are still being read, so they
        // must not disturb them.
        m.SetStartDayPL(m.MonthPeriodName(i)), m.SetStartDayJD(m.MonthPeriodStart(i));
        m.SetDivLength(m.MonthPeriodLength(i));
        m.SetDailySubEntered(true);
        const auto day = [&](int j) { return Period{m.DayPeriodName(j), m.DayPeriodStart(j), m.DayPeriodLength(j)}; };
        CheckDivision(c, month(i), day);
        for (int j = 1; j <= 7; ++j) {
          m.SetStartHrPL(m.DayPeriodName(j)), m.SetStartHrJD(m.DayPeriodStart(j));
          m.SetDyDivLength(m.DayPeriodLength(j));
          m.SetHourlySubEntered(true);
          // Level 4 keeps no lengths: each part lasts until the next starts.
          CheckDivision(c, day(j), [&](int x) {
            // The seventh part has no successor, so its end is taken from the parent day's row.
            const double next = x < 7 ? m.HourPeriodStart(x + 1) : m.DayPeriodStart(j) + m.DayPeriodLength(j);
            return Period{m.HourPeriodName(x), m.HourPeriodStart(x), next - m.HourPeriodStart(x)};
          });
        }
      }
    }
  });
}

TEST_F(PeriodProperties, MonomoiriaCyclesTurnByOnePlace) {
  ForEachChart([](const Chart &c) {
    TPXLunarMoira y;
    SetPositions(y, c);
    const double yearLength = c.day ? 365.2425 : 360;
    y.SetLunarMoira(TimeLords::PlanetOrder[c.moonHouse % 7]);
    y.SetYearLength(yearLength), y.SetStartJD(c.jd), y.SetTotalCycles(9);
    y.Calculate();
    const auto period = [&](int i) { return Period{y.PeriodName(i), y.PeriodStart(i), y.PeriodLength(i)}; };
    // Nine cycles of seven make 63 periods. The check on repeating lords is off because the order
    // shifts by a place in each cycle.
    CheckSequence(period, 63, false);
    for (int cycle = 0; cycle < 9; ++cycle) {
      SCOPED_TRACE("cycle " + std::to_string(cycle + 1));
      const int first = 7 * cycle + 1;
      // No engine gives a row for a whole cycle, so the parent is built here: 28 years under the
      // cycle's first lord. The first-lord check therefore holds by construction, while the order,
      // the joints and the total are still tested.
      CheckDivision(c, Period{y.PeriodName(first), y.PeriodStart(first), 28 * yearLength},
                    [&](int i) { return period(first - 1 + i); }, false);
      // The first cycle has none before it to compare with.
      if (cycle == 0) continue;
      // Each lord moves up one place and the first goes to the end: period 8 has the lord of
      // period 2, and period 14, where j % 7 is 0, that of period 1.
      for (int j = 1; j <= 7; ++j)
        EXPECT_EQ(y.PeriodName(first - 1 + j), y.PeriodName(first - 7 + j % 7)) << j;
    }
  });
}

}  // namespace
