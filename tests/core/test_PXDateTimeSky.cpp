// The sky of the moment, against the astronomical literature (Meeus, Astronomical Algorithms)
// and the Swiss Ephemeris test program swetest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/PXDateTime.h"
#include "core/TimeText.h"

namespace {
constexpr double kJ2000Platform = 36526.5;

double Hms(double h, double m, double s) { return h + m / 60 + s / 3600; }
double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

// Minutes between two clock times of day, the shorter way round midnight.
double ClockMinutes(const std::string &a, const std::string &b) {
  double d = (StrToTime(a) - StrToTime(b)) * 1440;
  if (d > 720) d -= 1440;
  if (d < -720) d += 1440;
  return d;
}

struct TLoad {
  const char *lat, *lon, *date;
  double zone;
  const char *time;
  bool dst = false;
};

void Load(TPXDateTime &m, const TLoad &l) {
  m.SetLatitude(l.lat);
  m.SetLongitude(l.lon);
  m.SetLocalDate(l.date);
  m.SetTimeZone(l.zone);
  m.SetDSTime(l.dst);
  m.SetTimeLMT(l.time);
  m.SetAllEntered(true);
}

double AngleDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d < 0) d += 360.0;
  return d > 180.0 ? 360.0 - d : d;
}

const char *const kChaldean[7] = {"Saturn", "Jupiter", "Mars", "Sun", "Venus", "Mercury", "Moon"};
int ChaldeanIndex(const std::string &p) {
  for (int i = 0; i < 7; ++i)
    if (p == kChaldean[i]) return i;
  return -1;
}
}  // namespace

TEST(PXDateTimeSky, SiderealTimesAtJ2000AndInMeeus) {
  TPXDateTime m(kJ2000Platform);
  m.SetLongitude("0W0 0");
  m.SetAllEntered(true);
  EXPECT_NEAR(m.TimeGSTMeeus(), 280.46061837 / 15, 1e-9);
  // the 1900-epoch formula runs 0.07 seconds of time behind
  EXPECT_NEAR(m.TimeGST(), 18.6973545, 2e-7);
  EXPECT_NEAR((m.TimeGSTMeeus() - m.TimeGST()) * 3600, 0.07, 0.01);
  EXPECT_DOUBLE_EQ(m.TimeLST(), m.TimeGST());

  // Meeus 12.a: 1987 April 10, 0h UT, mean sidereal time 13h10m46.3668s.
  m.SetJulianDate(2446895.5);
  m.SetAllEntered(true);
  EXPECT_NEAR(m.TimeGSTMeeus(), Hms(13, 10, 46.3668), 1e-7);
  // Meeus 12.b: the same day 19h21m UT, 8h34m57.0896s.
  m.SetUTDateTime(1987, 4, "19:21:00", 10);
  m.SetAllEntered(true);
  EXPECT_NEAR(m.TimeGSTMeeus(), Hms(8, 34, 57.0896), 2e-6);
  EXPECT_NEAR(m.TimeGST(), Hms(8, 34, 57.0896), 2.0 / 3600);
}

TEST(PXDateTimeSky, LocalSiderealTimeFollowsTheLongitude) {
  for (double hourUT : {0.5, 12.0, 23.5}) {
    TPXDateTime m(kJ2000Platform);
    m.SetUTDateTime(2004, 10, TimeToStr(hourUT / 24), 6);
    m.SetLongitude("15E0 0");
    m.SetAllEntered(true);
    double gst = m.TimeGST();
    EXPECT_NEAR(m.TimeLST(), std::fmod(gst + 1, 24), 1e-12) << hourUT;
    m.SetLongitude("15W0 0");
    m.SetAllEntered(true);
    EXPECT_NEAR(m.TimeLST(), std::fmod(gst - 1 + 24, 24), 1e-12) << hourUT;
    EXPECT_GE(m.TimeLST(), 0.0);
    EXPECT_LT(m.TimeLST(), 24.0);
  }
}

TEST(PXDateTimeSky, SunLongitudeByTheEpoch1980Elements) {
  TPXDateTime m(kJ2000Platform);
  EXPECT_NEAR(m.SunLongitudeAt(TPXDateTime::JulianDayOf(1980, 1, 0.0)), 278.7078, 5e-5);
  // swetest -b<date> -ut<h> -p0 -fl: apparent geocentric longitude. The fixed elliptic orbit
  // of 1980 without perturbations, nutation or aberration keeps within a few hundredths.
  struct Case { double jd; double swe; };
  const Case cases[] = {
      {2451545.0, 280.3689187},                                 // 2000-01-01 12h
      {TPXDateTime::JulianDayOf(2004, 10, 6.0), 193.0749163},  // 2004-10-06 0h
      {TPXDateTime::JulianDayOf(1980, 6, 21.0), 89.7700912},   // 1980-06-21 0h
      {TPXDateTime::JulianDayOf(1950, 3, 15.25), 354.0887759}, // 1950-03-15 6h
  };
  for (const Case &c : cases) {
    m.SetJulianDate(c.jd);
    m.SetAllEntered(true);
    EXPECT_NEAR(AngleDiff(static_cast<double>(m.SunEclLong()), c.swe), 0, 0.04) << c.jd;
  }
}

// Meeus 22.a: 1987 April 10 0h, nutation -3.788" and +9.443", mean obliquity 23°26'27.407",
// true obliquity 23°26'36.850".
TEST(PXDateTimeSky, NutationAndObliquityOfMeeus) {
  TPXDateTime m(kJ2000Platform);
  m.SetJulianDate(2446895.5);
  m.SetAllEntered(true);
  // the short series leaves out terms of a few hundredths of a second each
  EXPECT_NEAR(m.NutLong() * 3600, -3.788, 0.1);
  EXPECT_NEAR(m.NutObl() * 3600, 9.443, 0.1);
  EXPECT_NEAR(m.MeanObl(), Dms(23, 26, 27.407), 0.1 / 3600);
  EXPECT_NEAR(m.TrueObl(), Dms(23, 26, 36.850), 0.1 / 3600);
  EXPECT_DOUBLE_EQ(m.TrueObl(), m.MeanObl() + m.NutObl());
  EXPECT_DOUBLE_EQ(m.MeanRasc(), m.TimeLST() * 15);
}

// swetest -b<date> -ut<h> -house<lon>,<lat>,P: ARMC, Ascendant, MC and Vertex.
TEST(PXDateTimeSky, AnglesAgreeWithTheSwissEphemeris) {
  struct Case {
    TLoad load;
    double armc, asc, mc, vertex;
  };
  const Case cases[] = {
      {{"51N30 0", "0W0 0", "1/1/2000", 0, "12:00:00"},
       Dms(280, 27, 25.4608), Dms(24, 17, 14.2983), Dms(279, 36, 39.9161), Dms(188, 28, 15.9802)},
      {{"38N53 42", "77W2 12", "10/5/2004", 5, "22:00:00"},
       Dms(343, 4, 41.9125), Dms(93, 13, 25.5723), Dms(341, 39, 15.4210), Dms(231, 31, 53.9335)},
      {{"33S51 0", "151E12 0", "10/6/2004", -10, "13:00:00"},
       Dms(211, 18, 53.6725), Dms(311, 2, 18.0390), Dms(213, 32, 52.6961), Dms(82, 15, 1.2237)},
  };
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    Load(m, c.load);
    EXPECT_NEAR(AngleDiff(m.TrueRasc(), c.armc), 0, 0.002) << c.load.lat;
    EXPECT_NEAR(AngleDiff(static_cast<double>(m.Ascendant()), c.asc), 0, 0.01) << c.load.lat;
    EXPECT_NEAR(AngleDiff(static_cast<double>(m.Midheaven()), c.mc), 0, 0.01) << c.load.lat;
    EXPECT_NEAR(AngleDiff(static_cast<double>(m.Vertex()), c.vertex), 0, 0.01) << c.load.lat;
  }
}

TEST(PXDateTimeSky, AscendantIsDefinedForEveryInput) {
  // Where equator and ecliptic coincide the rising point is a quarter turn ahead of the
  // sidereal angle, in every quadrant, including the angles whose divisor vanishes.
  for (int a = -360; a <= 720; a += 15)
    EXPECT_NEAR(AngleDiff(TPXDateTime::AscendantFor(a, 0, 0), a + 90.0), 0, 1e-9) << a;

  for (double lat : {-90.0, -89.99, -66.56, -45.0, 0.0, 45.0, 66.56, 89.99, 90.0, 95.0})
    for (double eps : {0.0, 23.44})
      for (int a = 0; a < 360; a += 5) {
        double asc = TPXDateTime::AscendantFor(a, lat, eps);
        ASSERT_TRUE(std::isfinite(asc)) << a << " " << lat << " " << eps;
        ASSERT_GE(asc, 0.0);
        ASSERT_LT(asc, 360.0);
      }
  // the poles are taken a hundredth of a degree short
  EXPECT_DOUBLE_EQ(TPXDateTime::AscendantFor(100, 90, 23.44), TPXDateTime::AscendantFor(100, 89.99, 23.44));
  EXPECT_DOUBLE_EQ(TPXDateTime::AscendantFor(100, -90, 23.44), TPXDateTime::AscendantFor(100, -89.99, 23.44));

  // The whole computation at the pole and on the equator.
  for (const char *lat : {"90N0 0", "90S0 0", "0N0 0"}) {
    TPXDateTime m(kJ2000Platform);
    Load(m, {lat, "0E0 0", "3/20/2004", 0, "6:00:00"});
    EXPECT_TRUE(std::isfinite(static_cast<double>(m.Ascendant()))) << lat;
    EXPECT_TRUE(std::isfinite(static_cast<double>(m.Vertex()))) << lat;
    EXPECT_FALSE(m.PlanetaryHr().empty()) << lat;
  }
}

// swetest -rise -b<date> -p0 -geopos<lon>,<lat>,0 -norefrac -disccenter: the centre of the
// disc on the horizon without refraction. The model takes the Sun once at 6:00 and at 18:00
// without refinement and has its own Sun, so a minute is its honest tolerance.
TEST(PXDateTimeSky, SunriseAndSunsetOfTheLocalDay) {
  struct Case {
    TLoad load;
    double rise, set, setY, riseT;  // local clock, hours
  };
  const Case cases[] = {
      // London, midsummer, zone 0
      {{"51N30 0", "0W0 0", "6/21/2004", 0, "12:00:00"},
       Hms(3, 49, 39.6), Hms(20, 13, 59.8), Hms(20, 13, 47.6), Hms(3, 49, 54.5)},
      // New York, midwinter, zone 5 west
      {{"40N42 46", "74W0 22", "12/21/2004", 5, "12:00:00"},
       Hms(7, 21, 58.3), Hms(16, 26, 52.3), Hms(16, 26, 22.8), Hms(7, 22, 27.1)},
      // the same in the evening, when UT is already on the next day
      {{"40N42 46", "74W0 22", "12/21/2004", 5, "21:30:00"},
       Hms(7, 21, 58.3), Hms(16, 26, 52.3), Hms(16, 26, 22.8), Hms(7, 22, 27.1)},
      // Sydney, zone 10 east; in the morning UT is still on the day before
      {{"33S51 0", "151E12 0", "10/6/2004", -10, "7:00:00"},
       Hms(5, 29, 42.8), Hms(17, 57, 28.9), Hms(17, 56, 44.2), Hms(5, 28, 23.0)},
      {{"33S51 0", "151E12 0", "10/6/2004", -10, "15:00:00"},
       Hms(5, 29, 42.8), Hms(17, 57, 28.9), Hms(17, 56, 44.2), Hms(5, 28, 23.0)},
      // Sydney under daylight time on New Year's morning, when UT is still in the old year
      {{"33S51 0", "151E12 0", "1/1/2005", -10, "8:00:00", true},
       Hms(5, 52, 16.8), Hms(20, 4, 53.5), Hms(20, 4, 41.2), Hms(5, 53, 1.7)},
      {{"33S51 0", "151E12 0", "1/1/2005", -10, "12:00:00", true},
       Hms(5, 52, 16.8), Hms(20, 4, 53.5), Hms(20, 4, 41.2), Hms(5, 53, 1.7)},
      // Honolulu, zone 10 west: every sunset falls on the next UT date
      {{"21N18 25", "157W51 30", "6/21/2004", 10, "10:00:00"},
       Hms(5, 54, 22.5), Hms(19, 12, 20.9), Hms(19, 12, 8.3), Hms(5, 54, 36.4)},
      // Christchurch, zone 12 east: every sunrise falls on the UT date before
      {{"43S32 0", "172E38 0", "12/21/2004", -12, "23:00:00"},
       Hms(4, 50, 5.4), Hms(20, 4, 58.2), Hms(20, 4, 26.8), Hms(4, 50, 34.4)},
  };
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    Load(m, c.load);
    const std::string where = std::string(c.load.lat) + " " + c.load.time;
    EXPECT_NEAR(ClockMinutes(m.SunRiseTime(), TimeToStr(c.rise / 24)), 0, 1) << where << " " << m.SunRiseTime();
    EXPECT_NEAR(ClockMinutes(m.SunSetTime(), TimeToStr(c.set / 24)), 0, 1) << where << " " << m.SunSetTime();
    EXPECT_NEAR(ClockMinutes(m.SunSetY(), TimeToStr(c.setY / 24)), 0, 1) << where << " " << m.SunSetY();
    EXPECT_NEAR(ClockMinutes(m.SunRiseT(), TimeToStr(c.riseT / 24)), 0, 1) << where << " " << m.SunRiseT();
    EXPECT_FALSE(m.NoRiseSet()) << where;
  }
}

TEST(PXDateTimeSky, TheSunOfOneLocalDayDoesNotDependOnTheHour) {
  // Whichever side of UT midnight the clock stands, the day's sunrise and sunset are the same.
  for (double zone : {-10.0, 5.0, 9.5}) {
    TPXDateTime m(kJ2000Platform);
    std::vector<std::string> rises, sets;
    for (const char *time : {"0:30", "6:00", "12:00", "18:00", "23:30"}) {
      Load(m, {"45N0 0", "30W0 0", "1/31/2004", zone, time});
      ASSERT_EQ(m.LocalDate(), "1/31/2004");
      rises.push_back(m.SunRiseTime());
      sets.push_back(m.SunSetTime());
    }
    for (size_t i = 1; i < rises.size(); ++i) {
      EXPECT_NEAR(ClockMinutes(rises[i], rises[0]), 0, 0.05) << zone << " " << rises[i] << " " << rises[0];
      EXPECT_NEAR(ClockMinutes(sets[i], sets[0]), 0, 0.05) << zone << " " << sets[i] << " " << sets[0];
    }
  }
}

TEST(PXDateTimeSky, PolarDayAndNightHaveDefinedTimes) {
  TPXDateTime summer(kJ2000Platform);
  Load(summer, {"80N0 0", "15E0 0", "6/21/2004", -1, "3:00:00"});
  EXPECT_TRUE(summer.NoRiseSet());
  EXPECT_EQ(summer.SunRiseTime(), "12:00:00 AM");
  EXPECT_EQ(summer.SunSetTime(), "11:59:59 PM");
  // under the midnight sun every hour of the clock is a day hour
  EXPECT_EQ(summer.SectWatcher(), "Moon");  // Monday
  EXPECT_EQ(summer.PlanetaryHr(), "Saturn");  // 3:00 lies in the 2nd twelfth of the day

  TPXDateTime winter(kJ2000Platform);
  Load(winter, {"80N0 0", "15E0 0", "12/21/2004", -1, "12:00:00"});
  EXPECT_TRUE(winter.NoRiseSet());
  EXPECT_EQ(winter.SunRiseTime(), winter.SunSetTime());
  // in the polar night not even noon is a day hour
  EXPECT_EQ(winter.SectWatcher(), "Saturn");  // Tuesday, night after "sunset"
  EXPECT_FALSE(winter.PlanetaryHr().empty());

  // the flag stays until a caller clears it
  Load(winter, {"40N0 0", "15E0 0", "12/21/2004", -1, "12:00:00"});
  EXPECT_TRUE(winter.NoRiseSet());
  winter.SetNoRiseSet(false);
  winter.SetAllEntered(true);
  EXPECT_FALSE(winter.NoRiseSet());
}

TEST(PXDateTimeSky, WeekdayOfTheLocalDate) {
  struct Case { double jd; double zone; const char *day; };
  const Case cases[] = {
      {2451545.0, 0, "Saturday"},     // 2000-01-01
      {2299160.5, 0, "Friday"},       // 1582-10-15, the first Gregorian day
      {2299159.5, 0, "Thursday"},     // 1582-10-04, the last Julian one
      {2434923.5, 0, "Wednesday"},    // 1954-06-30, Meeus 7.e
      {2451544.3, -10, "Saturday"},   // UT Friday evening is Saturday morning east of Greenwich
      {2451544.6, 5, "Friday"},       // and Saturday early UT still Friday in New York
  };
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    m.SetTimeZone(c.zone);
    m.SetJulianDate(c.jd);
    EXPECT_EQ(m.DayOfWeek(), c.day) << c.jd;
  }
}

TEST(PXDateTimeSky, PlanetaryHoursRunInChaldeanOrderThroughTheDay) {
  // London, Monday 21 June 2004: sunrise 3:49:40, sunset 20:14:00 (swetest, as above); the
  // day hours are 82 minutes, the night hours of that evening 38.
  struct Case { const char *time; const char *watcher; const char *ruler; };
  const Case cases[] = {
      {"4:10", "Moon", "Moon"},       // first day hour, ruled by the day's ruler
      {"12:40", "Moon", "Mercury"},   // hour 7 (12:02 - 13:24)
      {"20:40", "Venus", "Venus"},    // first night hour, Monday evening
      {"23:30", "Venus", "Mars"},     // hour 6 of the night (23:24 - 0:02)
      {"2:15", "Jupiter", "Sun"},     // hour 10 of the night before sunrise, from Sunday's sunset
  };
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    Load(m, {"51N30 0", "0W0 0", "6/21/2004", 0, c.time});
    EXPECT_EQ(m.DayOfWeek(), "Monday");
    EXPECT_EQ(m.SectWatcher(), c.watcher) << c.time;
    EXPECT_EQ(m.PlanetaryHr(), c.ruler) << c.time;
  }

  // A sweep of the whole day: the ruler only ever passes to the next planet of the Chaldean
  // order, each change is handed over once, and the minutes add up to the hour.
  TPXDateTime m(kJ2000Platform);
  int handOvers = 0;
  std::string last;
  m.OnHandOver = [&](TPXDateTime *sender) {
    EXPECT_EQ(sender, &m);
    if (!last.empty()) { EXPECT_EQ(ChaldeanIndex(sender->PlanetaryHr()), (ChaldeanIndex(last) + 1) % 7) << last; }
    last = sender->PlanetaryHr();
    ++handOvers;
  };
  for (int minute = 0; minute < 1440; minute += 2) {
    Load(m, {"51N30 0", "0W0 0", "6/21/2004", 0, TimeToStr(minute / 1440.0).c_str()});
    double length = StrToTime(m.PHrEnds()) - StrToTime(m.PHrBegins());
    if (length < 0) length += 1;
    ASSERT_GE(m.MinElapsed(), 0) << m.TimeLMT();
    ASSERT_GE(m.MinRemain(), 0) << m.TimeLMT();
    ASSERT_NEAR(m.MinElapsed() + m.MinRemain(), length * 1440, 2) << m.TimeLMT();
    ASSERT_LE(ClockMinutes(m.PHrBegins(), m.TimeLMT()), 0) << m.TimeLMT();
    ASSERT_GE(ClockMinutes(m.PHrEnds(), m.TimeLMT()), 0) << m.TimeLMT();
  }
  // hours 7 to 12 of the night before sunrise, 12 day hours and 6 hours of the night after
  // sunset, plus the first call
  EXPECT_GE(handOvers, 24);
  EXPECT_LE(handOvers, 26);

  // Writing the same moment again hands nothing over.
  int before = handOvers;
  m.SetAllEntered(true);
  EXPECT_EQ(handOvers, before);
  // The boundaries of the hours being worked out are the twelve ends of the current night.
  const auto &b = TPXDateTime::PlanetaryHourBoundaries();
  for (int i = 1; i < 12; ++i) EXPECT_GT(b[i], b[i - 1]);
}

TEST(PXDateTimeSky, EquatorialCoordinatesAndPrecession) {
  TPXDateTime m(kJ2000Platform);
  // Meeus 21.a: theta Persei, 2h44m11.986s +49°13'42.48" (J2000) and, rigorously, for 2028
  // Nov 13.19 2h46m11.331s +49°20'54.54" with proper motion of +0.03425s and -0.0895" a year;
  // without it, over 29 years: +118.93s and +436.7".
  m.SetEquRAsc(Hms(2, 44, 11.986));
  m.SetEquDecl(Dms(49, 13, 42.48));
  m.SetStdEpoch(2029);
  EXPECT_EQ(m.StdEpoch(), 2029);
  EXPECT_NEAR((m.EquRAsc() - Hms(2, 44, 11.986)) * 3600, 118.93, 0.5);
  EXPECT_NEAR((m.EquDecl() - Dms(49, 13, 42.48)) * 3600, 436.7, 3);

  // The Sun at the equinox of 2000: longitude 0 lies on the equator at 0h.
  m.SetStdEpoch(2000);
  m.SetEclLat(0);
  m.SetEclLong(360);
  EXPECT_EQ(m.EclLong(), 0.0);
  m.EclipticToEquatorial();
  EXPECT_NEAR(m.EquRAsc(), 0, 1e-12);
  EXPECT_NEAR(m.EquDecl(), 0, 1e-12);
  m.SetEclLong(90 + 720);
  EXPECT_NEAR(m.EclLong(), 90, 1e-12);
  m.EclipticToEquatorial();
  EXPECT_NEAR(m.EquRAsc(), 6, 1e-12);
  EXPECT_NEAR(m.EquDecl(), 23.4392911, 2e-5);  // the obliquity of J2000
  m.SetEclLong(-30);
  EXPECT_NEAR(m.EclLong(), 330, 1e-12);
}

TEST(PXDateTimeSky, TheSkyDependsOnTheMomentNotOnTheZone) {
  // The same moment written in different zones, many of them at UT midnight exactly.
  for (int zoneHalfHours = -24; zoneHalfHours <= 24; ++zoneHalfHours) {
    const double zone = zoneHalfHours / 2.0;
    for (int minute : {0, 1, 719, 720, 1439}) {
      TPXDateTime ut(kJ2000Platform);
      ut.SetLongitude("10E0 0");
      ut.SetLatitude("45N0 0");
      ut.SetUTDateTime(2004, 3, TimeToStr(minute / 1440.0), 1);
      ut.SetAllEntered(true);

      TPXDateTime local(kJ2000Platform);
      local.SetLongitude("10E0 0");
      local.SetLatitude("45N0 0");
      local.SetTimeZone(zone);
      local.SetJulianDate(ut.JulianDate());
      // written again as local date and clock, the way a chart is loaded
      local.SetLocalDateTime(local.LocalYear(), local.LocalMonth(), local.TimeLMT(), local.LocalDay());
      local.SetAllEntered(true);
      ASSERT_NEAR(local.JulianDate(), ut.JulianDate(), 1e-8) << zone << " " << minute;
      ASSERT_NEAR(local.TimeGST(), ut.TimeGST(), 1e-6) << zone << " " << minute;
      ASSERT_NEAR(local.TimeLST(), ut.TimeLST(), 1e-6) << zone << " " << minute;
      ASSERT_NEAR(static_cast<double>(local.Ascendant()), static_cast<double>(ut.Ascendant()), 1e-5)
          << zone << " " << minute;
    }
  }
}
