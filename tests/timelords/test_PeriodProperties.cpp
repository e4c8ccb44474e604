// Properties that every division at every level must keep, over seeded random charts: the seven
// lords are the seven planets, the parent's lord first and then by ascending arc from it; the
// parts add up to the parent and the last ends where the parent ends.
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
constexpr double LengthTolerance = 1e-9, EndTolerance = 1e-9;

struct Chart {
  std::array<double, PlanetCount> pos;
  double asc, luna, jd;
  bool day, useSwitch;
  int sunHouse, moonHouse;
  std::uint16_t houses;
};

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

// The seven parts of a parent period, read from an engine.
struct Parts {
  std::function<std::string(int)> name;
  std::function<double(int)> start;
  std::function<double(int)> length;  // empty where the engine keeps no lengths
};

double Arc(const Chart &c, const std::string &from, const std::string &to) {
  return TimeLords::ArcFrom(c.pos[PlanetIndex(to)], c.pos[PlanetIndex(from)]);
}

// Parts in proportion to the minor years unless `proportional` is false (the monomoiria, whose
// parts keep their own years).
void CheckDivision(const Chart &c, const std::string &lord, double start, double length,
                   const Parts &parts, bool proportional = true) {
  SCOPED_TRACE("division of " + lord);
  std::array<int, PlanetCount> seen{};
  double end = start, sum = 0;
  for (int i = 1; i <= PlanetCount; ++i) {
    const std::string name = parts.name(i);
    const int planet = PlanetIndex(name);
    ASSERT_GE(planet, 0) << "part " << i << " '" << name << "'";
    ++seen[planet];
    if (i == 1) {
      EXPECT_EQ(name, lord);
    } else {
      EXPECT_LE(Arc(c, lord, parts.name(i - 1)), Arc(c, lord, name)) << "part " << i;
    }
    const double expected = length * TimeLords::MinorYears(name) / 129;
    if (parts.length && proportional) {
      EXPECT_NEAR(parts.length(i), expected, LengthTolerance) << "part " << i;
    }
    EXPECT_NEAR(parts.start(i), end, EndTolerance) << "part " << i;
    const double own = parts.length ? parts.length(i) : expected;
    end = parts.start(i) + own;
    sum += own;
  }
  EXPECT_EQ(seen, (std::array<int, PlanetCount>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_NEAR(sum, length, LengthTolerance);
  EXPECT_NEAR(end, start + length, EndTolerance);
}

// Period k + 7 has the lord of period k.
template <class NameOf>
void CheckCycles(NameOf name, int count) {
  for (int k = 1; k + 7 <= count; ++k) EXPECT_EQ(name(k + 7), name(k)) << "period " << k;
}

class PeriodProperties : public ::testing::Test {
protected:
  void ForEachChart(const std::function<void(const Chart &)> &check) {
    std::mt19937 rng(20);
    for (int n = 0; n < Charts && !HasFatalFailure(); ++n) {
      const Chart c = RandomChart(rng);
      SCOPED_TRACE("chart " + std::to_string(n));
      check(c);
      if (HasFailure()) break;  // one chart's failures say enough
    }
  }
};

TEST_F(PeriodProperties, Decennials) {
  ForEachChart([](const Chart &c) {
    TPXDecennia y;
    SetPositions(y, c);
    y.SetAscPos(c.asc), y.SetIsDiurnal(c.day), y.SetUseValens(c.useSwitch);
    y.SetSunHouse(c.sunHouse), y.SetMoonHouse(c.moonHouse), y.SetChremaHouses(c.houses);
    y.SetStartJD(c.jd), y.SetNumOfPeriods(15);
    y.SetAllEntered(true);
    CheckCycles([&](int k) { return y.PeriodName(k); }, 15);
    TPXDecenniaMonth m;
    TPXDecenniaDay d;
    TPXDecenniaHour h;
    TPXValensDecenniaDay v;
    SetPositions(m, c), SetPositions(d, c), SetPositions(h, c), SetPositions(v, c);
    const TCalendar calendar = c.day ? ctEgypt : ctModern;
    m.SetCalendar(calendar), d.SetCalendar(calendar);
    const double general = TimeLords::MajorPeriodDays<double>(calendar);
    for (int k = 1; k <= 7; ++k) {
      m.SetPlanetName(y.PeriodName(k));
      m.SetMajorPeriodStart(y.PeriodStart(k));
      m.SetAllEntered(true);
      CheckDivision(c, y.PeriodName(k), static_cast<double>(y.PeriodStart(k)), general,
                    {[&](int i) { return m.PeriodName(i); },
                     [&](int i) { return static_cast<double>(m.PeriodStart(i)); }, {}});
      for (int i = 1; i <= 7; ++i) {
        const double month = general * TimeLords::MinorYears(m.PeriodName(i)) / 129;
        d.SetPlanetName(m.PeriodName(i));
        d.SetMonthPeriodStart(static_cast<double>(m.PeriodStart(i)));
        d.SetAllEntered(true);
        CheckDivision(c, m.PeriodName(i), static_cast<double>(m.PeriodStart(i)), month,
                      {[&](int j) { return d.PeriodName(j); },
                       [&](int j) { return d.PeriodStart(j); },
                       [&](int j) { return d.PeriodLength(j); }});
        for (int j = 1; j <= 7; ++j) {
          h.SetPlanetName(d.PeriodName(j));
          h.SetDayPeriodStart(d.PeriodStart(j));
          h.SetDayPeriodLength(d.PeriodLength(j));
          h.SetAllEntered(true);
          CheckDivision(c, d.PeriodName(j), d.PeriodStart(j), d.PeriodLength(j),
                        {[&](int x) { return h.PeriodName(x); },
                         [&](int x) { return static_cast<double>(h.PeriodStart(x)); }, {}});
        }
        // Valens: every span of 129 days is divided like any other period.
        v.SetPlanetName(static_cast<TPlanetName>(PlanetIndex(m.PeriodName(i))));
        v.SetStartJD(static_cast<double>(m.PeriodStart(i)));
        v.SetAllEntered(true);
        for (int s = 1; s <= v.SpanCount(); ++s) {
          v.SetSubName(v.PeriodName(s));
          v.SetSubJD(v.PeriodStart(s));
          v.SetSubEntered(true);
          CheckDivision(c, v.PeriodName(s), v.PeriodStart(s), 129,
                        {[&](int x) { return v.PartName(x); },
                         [&](int x) { return v.PartStart(x); }, {}});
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
    CheckCycles([&](int k) { return y.PeriodName(k); }, 15);
    TPX129YearSystemMonth m;
    TPX129YearSystemDay d;
    TPX129YearSystemHour h;
    SetPositions(m, c), SetPositions(d, c), SetPositions(h, c);
    m.SetCalendar(calendar), d.SetCalendar(calendar), h.SetCalendar(calendar);
    for (int k = 1; k <= 7; ++k) {
      const std::string p = y.PeriodName(k);
      EXPECT_NEAR(y.PeriodStart(k + 1) - y.PeriodStart(k), y.LordPeriodDays(p), EndTolerance);
      m.SetMajPerPlanetName(p);
      m.SetMajorPeriodStart(y.PeriodStart(k));
      m.SetAllEntered(true);
      CheckDivision(c, p, y.PeriodStart(k), y.LordPeriodDays(p),
                    {[&](int i) { return m.PeriodName(i); },
                     [&](int i) { return m.PeriodStart(i); }, {}});
      d.SetMajPeriodName(p), h.SetMajPeriodName(p);
      for (int i = 1; i <= 7; ++i) {
        const std::string q = m.PeriodName(i);
        d.SetSubPeriodName(q), h.SetSubPeriodName(q);
        d.SetPeriodStart(m.PeriodStart(i));
        d.SetAllEntered(true);
        const double sub = static_cast<double>(d.SubPeriodDays(p, q));
        CheckDivision(c, q, m.PeriodStart(i), sub,
                      {[&](int j) { return d.PeriodName(j); },
                       [&](int j) { return static_cast<double>(d.PeriodStart(j)); }, {}});
        for (int j = 1; j <= 7; ++j) {
          const std::string r = d.PeriodName(j);
          h.SetSubL3PeriodName(r);
          h.SetPeriodStart(d.PeriodStart(j));
          h.SetAllEntered(true);
          CheckDivision(c, r, static_cast<double>(d.PeriodStart(j)),
                        static_cast<double>(h.SubL3PeriodDays(p, q, r)),
                        {[&](int x) { return h.PeriodName(x); },
                         [&](int x) { return static_cast<double>(h.PeriodStart(x)); }, {}});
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
    CheckCycles([&](int k) { return y.PeriodName(k); }, 15);
    const auto fromLuna = TimeLords::ZodiacalOrderFrom<double>(c.pos, c.luna);
    EXPECT_EQ(y.PeriodName(1), fromLuna.Name(1));
    for (int k = 1; k < 15; ++k) {
      // Three places on in the zodiacal order from the lunation.
      int place = 0;
      while (fromLuna.Name(place + 1) != y.PeriodName(k)) ++place;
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
      EXPECT_NEAR(y.PeriodStart(k + 1) - y.PeriodStart(k), majorYears * yearLength, EndTolerance);
      CheckDivision(c, y.PeriodName(k), y.PeriodStart(k), majorYears * yearLength,
                    {[&](int i) { return m.PeriodName(i); },
                     [&](int i) { return m.PeriodStart(i); }, {}});
      for (int i = 1; i <= 7; ++i) {
        d.SetL2PeriodName(m.PeriodName(i));
        d.SetL2PeriodStart(m.PeriodStart(i));
        d.Calculate();
        const double part = majorYears * yearLength * TimeLords::MinorYears(m.PeriodName(i)) / 129;
        CheckDivision(c, m.PeriodName(i), m.PeriodStart(i), part,
                      {[&](int j) { return d.PeriodName(j); },
                       [&](int j) { return d.PeriodStart(j); },
                       [&](int j) { return d.PeriodLength(j); }});
        for (int j = 1; j <= 7; ++j) {
          h.SetL3PeriodName(d.PeriodName(j));
          h.SetL3PeriodStart(d.PeriodStart(j));
          h.SetL3PeriodLength(d.PeriodLength(j));
          h.Calculate();
          CheckDivision(c, d.PeriodName(j), d.PeriodStart(j), d.PeriodLength(j),
                        {[&](int x) { return h.PeriodName(x); },
                         [&](int x) { return h.PeriodStart(x); }, {}});
        }
      }
    }
  });
}

TEST_F(PeriodProperties, Balbillus) {
  ForEachChart([](const Chart &c) {
    TPXBalbillus y;
    SetPositions(y, c);
    const std::string first = TimeLords::PlanetOrder[c.sunHouse % 7];
    y.SetStartPlanet(first), y.SetCalendar(c.day ? ctEgypt : ctModern);
    y.SetStartJD(c.jd), y.SetNumOfPeriods(15);
    y.SetAllEntered(true);
    EXPECT_EQ(y.PeriodName(1), first);
    CheckCycles([&](int k) { return y.PeriodName(k); }, 15);
    TPXBalbillusMonth m;
    SetPositions(m, c);
    for (int k = 1; k <= 7; ++k) {
      EXPECT_NEAR(y.PeriodStart(k + 1), y.PeriodStart(k) + y.PeriodLength(k), EndTolerance);
      EXPECT_GE(y.PeriodLength(k), TimeLords::MinorYears(y.PeriodName(k)) * 180);
      m.SetStartPlanet(y.PeriodName(k)), m.SetStartJD(y.PeriodStart(k));
      m.SetMajPeriodLength(y.PeriodLength(k));
      m.SetAllEntered(true);
      CheckDivision(c, y.PeriodName(k), y.PeriodStart(k), y.PeriodLength(k),
                    {[&](int i) { return m.MonthPeriodName(i); },
                     [&](int i) { return m.MonthPeriodStart(i); },
                     [&](int i) { return m.MonthPeriodLength(i); }});
      for (int i = 1; i <= 7; ++i) {
        m.SetStartDayPL(m.MonthPeriodName(i)), m.SetStartDayJD(m.MonthPeriodStart(i));
        m.SetDivLength(m.MonthPeriodLength(i));
        m.SetDailySubEntered(true);
        CheckDivision(c, m.MonthPeriodName(i), m.MonthPeriodStart(i), m.MonthPeriodLength(i),
                      {[&](int j) { return m.DayPeriodName(j); },
                       [&](int j) { return m.DayPeriodStart(j); },
                       [&](int j) { return m.DayPeriodLength(j); }});
        for (int j = 1; j <= 7; ++j) {
          m.SetStartHrPL(m.DayPeriodName(j)), m.SetStartHrJD(m.DayPeriodStart(j));
          m.SetDyDivLength(m.DayPeriodLength(j));
          m.SetHourlySubEntered(true);
          CheckDivision(c, m.DayPeriodName(j), m.DayPeriodStart(j), m.DayPeriodLength(j),
                        {[&](int x) { return m.HourPeriodName(x); },
                         [&](int x) { return m.HourPeriodStart(x); }, {}});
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
    for (int cycle = 0; cycle < 9; ++cycle) {
      SCOPED_TRACE("cycle " + std::to_string(cycle + 1));
      const int first = 7 * cycle + 1;
      CheckDivision(c, y.PeriodName(first), y.PeriodStart(first), 28 * yearLength,
                    {[&](int i) { return y.PeriodName(first - 1 + i); },
                     [&](int i) { return y.PeriodStart(first - 1 + i); },
                     [&](int i) { return y.MonomoiriaYears(y.PeriodName(first - 1 + i)); }},
                    false);
      if (cycle == 0) continue;
      for (int j = 1; j <= 7; ++j)
        EXPECT_EQ(y.PeriodName(first - 1 + j), y.PeriodName(first - 7 + j % 7)) << j;
    }
  });
}

}  // namespace
