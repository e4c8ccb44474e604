// The moment, its calendars, its texts and its range checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/PXDateTime.h"
#include "core/TimeText.h"
#include "platform/Convert.h"

namespace {
// 2000-01-01 12:00 as the platform's date-time number.
constexpr double kJ2000Platform = 36526.5;

// The moment with the texts and date fields decoded from it, compared exactly and as a whole. A
// refused write must leave all of it unchanged. Place, sidereal times and coordinates are not
// included, so tests that care about them compare them separately.
struct TSnapshot {
  double jd;
  std::string localDate, timeLMT, timeGMT;
  int ld, lm, ly, ud, um, uy;
  bool operator==(const TSnapshot &) const = default;
};

// The list fills the members by position and must keep their order of declaration. Two swapped
// ints would still compile.
TSnapshot Snap(const TPXDateTime &m) {
  return {m.JulianDate(), m.LocalDate(), m.TimeLMT(), m.TimeGMT(), m.LocalDay(), m.LocalMonth(),
          m.LocalYear(), m.UTDay(),     m.UTMonth(), m.UTYear()};
}
}  // namespace

// Meeus, Astronomical Algorithms, examples 7.a and 7.b and the dates of table 7.a, both ways.
TEST(PXDateTimeCalendar, JulianDaysOfTheLiterature) {
  // The day carries the time as its fraction: 4.81 is the 4th at 19:26:24. Years are counted with
  // a year 0, so -584 is 585 BC.
  struct Case { int y, m; double d; double jd; };
  const Case cases[] = {
      {1957, 10, 4.81, 2436116.31}, {333, 1, 27.5, 1842713.0},    {2000, 1, 1.5, 2451545.0},
      {1999, 1, 1.0, 2451179.5},    {1987, 1, 27.0, 2446822.5},   {1987, 6, 19.5, 2446966.0},
      {1988, 1, 27.0, 2447187.5},   {1988, 6, 19.5, 2447332.0},   {1900, 1, 1.0, 2415020.5},
      {1600, 1, 1.0, 2305447.5},    {1600, 12, 31.0, 2305812.5},  {837, 4, 10.3, 2026871.8},
      {-123, 12, 31.0, 1676496.5},  {-122, 1, 1.0, 1676497.5},    {-1000, 7, 12.5, 1356001.0},
      {-1000, 2, 29.0, 1355866.5},  {-1001, 8, 17.9, 1355671.4},  {-4712, 1, 1.5, 0.0},
      {-584, 5, 28.63, 1507900.13},
  };
  TPXDateTime m(kJ2000Platform);
  for (const Case &c : cases) {
    EXPECT_NEAR(TPXDateTime::JulianDayOf(c.y, c.m, c.d), c.jd, 1e-8) << c.y << "-" << c.m << "-" << c.d;
    m.SetJulianDate(c.jd);
    EXPECT_EQ(m.UTYear(), c.y) << c.jd;
    EXPECT_EQ(m.UTMonth(), c.m) << c.jd;
    EXPECT_EQ(m.UTDay(), static_cast<int>(c.d)) << c.jd;
    // The zone of a new model is 0, so the fraction of the day is the UT clock time without any
    // shift.
    EXPECT_EQ(m.TimeGMT(), TimeToStr(c.d - std::floor(c.d))) << c.jd;
  }
}

TEST(PXDateTimeCalendar, TheReformDropsTenDays) {
  EXPECT_EQ(TPXDateTime::JulianDayOf(1582, 10, 15.0) - TPXDateTime::JulianDayOf(1582, 10, 4.0), 1.0);
  EXPECT_EQ(TPXDateTime::JulianDayOf(1582, 10, 4.5), 2299160.0);
  EXPECT_EQ(TPXDateTime::JulianDayOf(1582, 10, 15.5), 2299161.0);
  // the last hour of 4 October is Julian, midnight of the 5th already Gregorian
  EXPECT_EQ(TPXDateTime::JulianDayOf(1582, 10, 4.0 + 23.0 / 24), 2299159.5 + 23.0 / 24);
  // from midnight of the 5th the date is Gregorian: the Julian 25 September
  EXPECT_EQ(TPXDateTime::JulianDayOf(1582, 10, 5.0), 2299150.5);

  // Julian days begin at noon, so a civil day begins at .5. 2299160.5 is the first midnight of the
  // new calendar, and a tenth of a day earlier it is still 21:36 on 4 October.
  TPXDateTime m(kJ2000Platform);
  m.SetJulianDate(2299160.5);
  EXPECT_EQ(m.LocalDate(), "10/15/1582");
  m.SetJulianDate(2299160.4);
  EXPECT_EQ(m.LocalDate(), "10/4/1582");
  // a date inside the dropped days is taken as Gregorian and shows as its Julian twin
  m.SetUTDateTime(1582, 10, "12:00:00", 10);
  // Gregorian 10 October is five days before the 15th, whose noon is 2299161. Counted back in the
  // Julian calendar, that is four days before 4 October, hence 30 September.
  EXPECT_EQ(m.JulianDate(), 2299156.0);
  EXPECT_EQ(m.UTDay(), 30);
  EXPECT_EQ(m.UTMonth(), 9);
}

TEST(PXDateTimeCalendar, LeapDaysFollowTheCalendarOfTheirDate) {
  TPXDateTime m(kJ2000Platform);
  struct Case { int year; bool leap; };
  // 1500 and 1000 are Julian leap years, 4 BC (year -3) is not, 1 BC (year 0) is.
  const Case cases[] = {{1500, true}, {1000, true}, {0, true}, {-3, false}, {1582, false},
                        {1700, false}, {1900, false}, {2000, true}, {2004, true}, {2100, false}};
  for (const Case &c : cases) {
    // The day is the last argument, after the time text. Starting on the 1st keeps this write
    // valid in leap and common years alike, so only the write of the 29th is under test.
    m.SetLocalDateTime(c.year, 2, "10:00:00", 1);
    if (c.leap) {
      EXPECT_NO_THROW(m.SetLocalDay(29)) << c.year;
      EXPECT_EQ(m.LocalDay(), 29) << c.year;
      EXPECT_EQ(m.LocalMonth(), 2) << c.year;
    } else {
      try {
        m.SetLocalDay(29);
        ADD_FAILURE() << c.year << " accepted 29 February";
      } catch (const EDateOutOfRange &e) {
        EXPECT_STREQ(e.what(), "This day does not exist in February") << c.year;
      }
      // The refused day must not be stored, not even in part.
      EXPECT_EQ(m.LocalDay(), 1) << c.year;
    }
  }
}

TEST(PXDateTimeMoment, CreationTakesTheClockAsUT) {
  TPXDateTime m(kJ2000Platform);
  // The platform's number counts days from another origin: 36526.5 + 2415018.5 = 2451545.0.
  EXPECT_EQ(m.JulianDate(), 2451545.0);
  EXPECT_EQ(m.LocalDate(), "1/1/2000");
  EXPECT_EQ(m.TimeLMT(), "12:00:00 PM");
  EXPECT_EQ(m.TimeGMT(), "12:00:00 PM");
  EXPECT_EQ(m.UTDay(), 1);
  EXPECT_EQ(m.TimeZone(), 0.0);
  EXPECT_FALSE(m.DSTime());
  EXPECT_EQ(m.StdEpoch(), 2000);
  EXPECT_EQ(m.DateStyle(), dsAmerican);
  EXPECT_FALSE(m.DateException() || m.TimeException() || m.LLException() || m.NoRiseSet());

  TPXDateTime now;
  // The clock is read once by the constructor and again here, so the two differ a little. A minute
  // leaves room for a slow machine.
  EXPECT_NEAR(now.JulianDate(), NowDateTime() + 2415018.5, 60.0 / 86400);
}

TEST(PXDateTimeMoment, ZonesWestArePositiveAndDaylightTakesAnHour) {
  TPXDateTime m(kJ2000Platform);
  m.SetLocalDate("1/1/2000");
  // The zone has to be set before the time, because a zone write alone does not move the moment;
  // the time write after it does.
  m.SetTimeZone(5);
  m.SetTimeLMT("23:00:00");
  // 23:00 plus 5 hours is 4:00 UT on the 2nd, 16 hours or two thirds of a day after noon of the
  // 1st.
  EXPECT_NEAR(m.JulianDate(), 2451545.0 + 2.0 / 3, 1e-9);
  EXPECT_EQ(m.TimeGMT(), "4:00:00 AM");
  EXPECT_EQ(m.UTDay(), 2);
  EXPECT_EQ(m.LocalDay(), 1);
  EXPECT_EQ(m.TimeLMT(), "11:00:00 PM");

  m.SetDSTime(true);
  m.SetTimeLMT("23:00:00");
  // UT is the clock plus the zone, less one hour for daylight time: 23 + 5 - 1 = 27, or 3:00 on
  // the next day.
  EXPECT_EQ(m.TimeGMT(), "3:00:00 AM");
  EXPECT_EQ(m.TimeLMT(), "11:00:00 PM");

  TPXDateTime east(kJ2000Platform);
  east.SetTimeZone(-10);
  // 5:00 less 10 hours is 19:00 on the day before, which carries the UT date back over the day,
  // the month and the year at once.
  east.SetLocalDateTime(2000, 1, "5:00", 1);
  EXPECT_EQ(east.UTYear(), 1999);
  EXPECT_EQ(east.UTMonth(), 12);
  EXPECT_EQ(east.UTDay(), 31);
  EXPECT_EQ(east.TimeGMT(), "7:00:00 PM");
  EXPECT_EQ(east.LocalDate(), "1/1/2000");
}

TEST(PXDateTimeMoment, AZoneWriteWaitsForTheNextDateOrTimeWrite) {
  TPXDateTime m(kJ2000Platform);
  m.SetLatitude("51N30 0");
  m.SetLongitude("0W7 0");
  m.SetLocalDate("6/21/2004");
  m.SetTimeLMT("10:00:00");
  m.SetAllEntered(true);
  const TSnapshot before = Snap(m);
  const double gst = m.TimeGST(), lst = m.TimeLST();
  const std::string rise = m.SunRiseTime(), hour = m.PlanetaryHr(), weekday = m.DayOfWeek();

  m.SetTimeZone(-3);
  m.SetDSTime(true);
  // The request is made again with the new zone already stored, so the sidereal times, sunrise,
  // planetary hour and weekday compared below would show it if the pending zone leaked into them.
  m.SetAllEntered(true);
  EXPECT_EQ(Snap(m), before);
  EXPECT_DOUBLE_EQ(m.TimeGST(), gst);
  EXPECT_DOUBLE_EQ(m.TimeLST(), lst);
  EXPECT_EQ(m.SunRiseTime(), rise);
  EXPECT_EQ(m.PlanetaryHr(), hour);
  EXPECT_EQ(m.DayOfWeek(), weekday);
  EXPECT_EQ(m.TimeZone(), -3.0);

  // the next time write reads the clock in the new zone
  m.SetTimeLMT("10:00:00");
  // 10:00 in zone -3 with daylight time is 10 - 3 - 1 = 6:00 UT, four hours before the moment
  // first stored under zone 0.
  EXPECT_EQ(m.TimeGMT(), "6:00:00 AM");
  EXPECT_NEAR(m.JulianDate(), before.jd - 4.0 / 24, 1e-9);
  // and a Julian-day write shows the same moment in it
  m.SetTimeZone(0);
  m.SetDSTime(false);
  m.SetJulianDate(before.jd);
  EXPECT_EQ(m.TimeLMT(), "10:00:00 AM");
}

TEST(PXDateTimeMoment, DateTextsFollowTheDateStyle) {
  struct Case { TDateStyle style; const char *text; int y, m, d; const char *shown; };
  // Each case gives a text, the date it must mean and the text shown afterwards. Dots and slashes
  // are both read, even mixed, but the text shown has slashes and no leading zeros, and words
  // after the date are ignored.
  const Case cases[] = {
      {dsAmerican, "10/6/2004", 2004, 10, 6, "10/6/2004"},
      {dsEuropean, "6.10.2004", 2004, 10, 6, "6/10/2004"},
      {dsScientific, "2004/10/6", 2004, 10, 6, "2004/10/6"},
      {dsAmerican, "  10/06/2004 evening", 2004, 10, 6, "10/6/2004"},
      {dsAmerican, "3/1/05", 5, 3, 1, "3/1/5"},          // two digits are a year of the first century
      {dsAmerican, "2/29/2004", 2004, 2, 29, "2/29/2004"},
      {dsEuropean, "29.2.1500", 1500, 2, 29, "29/2/1500"},  // a Julian leap year
      {dsEuropean, "1/1/-44", -44, 1, 1, "1/1/-44"},
      {dsAmerican, "10/6.2004", 2004, 10, 6, "10/6/2004"},
  };
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    m.SetDateStyle(c.style);
    // The time goes in before the date, so the last check of the loop proves that a date write
    // leaves the clock alone.
    m.SetTimeLMT("8:30:00");
    m.SetLocalDate(c.text);
    EXPECT_FALSE(m.DateException()) << c.text;
    EXPECT_EQ(m.LocalYear(), c.y) << c.text;
    EXPECT_EQ(m.LocalMonth(), c.m) << c.text;
    EXPECT_EQ(m.LocalDay(), c.d) << c.text;
    EXPECT_EQ(m.LocalDate(), c.shown) << c.text;
    EXPECT_EQ(m.TimeLMT(), "8:30:00 AM") << c.text;
  }
  // A style change shows at the next decoding.
  TPXDateTime m(kJ2000Platform);
  m.SetDateStyle(dsEuropean);
  EXPECT_EQ(m.LocalDate(), "1/1/2000");
  // 1/1/2000 looks the same in both orders. Only the write of day 2 tells them apart: day first
  // gives 2/1/2000, month first would give 1/2/2000.
  m.SetLocalDay(2);
  EXPECT_EQ(m.LocalDate(), "2/1/2000");
}

TEST(PXDateTimeMoment, ImpossibleDatesAreRefusedWithTheirReason) {
  struct Case { TDateStyle style; const char *text; const char *reason; };
  // The style decides which number is blamed: 13/45/2004 has month 45 when the day comes first and
  // month 13 when the month does. Day 0 gets the same reason as a day past the end of the month.
  const Case cases[] = {
      {dsAmerican, "2/31/2004", "February 2004 has 29 days"},
      {dsEuropean, "13/45/2004", "there is no month 45"},
      {dsAmerican, "13/45/2004", "there is no month 13"},
      {dsAmerican, "2/29/1900", "February 1900 has 28 days"},  // Gregorian: no leap year
      {dsScientific, "2001/4/31", "April 2001 has 30 days"},
      {dsAmerican, "0/10/2004", "there is no month 0"},
      {dsAmerican, "6/0/2004", "June 2004 has 30 days"},
      // Before the first year of the day count: refused, never shifted to another day.
      {dsAmerican, "3/1/-5000", "This year does not exist in any calendar"},
      {dsScientific, "-4800/1/1", "This year does not exist in any calendar"},
      {dsEuropean, "31.12.-4713", "This year does not exist in any calendar"},
      {dsAmerican, "1/1/-4715", "This year does not exist in any calendar"},
  };
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    m.SetDateStyle(c.style);
    const TSnapshot before = Snap(m);
    m.SetLocalDate(c.text);
    // A date text that fails raises no exception, unlike the numeric setters. It sets the flag,
    // and the reason is kept as a text beside it.
    EXPECT_TRUE(m.DateException()) << c.text;
    EXPECT_EQ(m.ImpossibleDate(), c.reason) << c.text;
    EXPECT_EQ(Snap(m), before) << c.text;
  }
  // An unreadable text is no impossible date, and a good one clears the reason.
  TPXDateTime m(kJ2000Platform);
  m.SetLocalDate("2/31/2004");
  // The good date empties the reason before the unreadable text is tried, so an empty reason after
  // "July" shows that unreadable text sets none.
  m.SetLocalDate("2/3/2004");
  EXPECT_EQ(m.ImpossibleDate(), "");
  m.SetLocalDate("July");
  EXPECT_EQ(m.ImpossibleDate(), "");
}

// Every day of the first and the last years the model takes, in every order and in zones either
// side of Greenwich, comes back as the text it was written as, one day after the day before.
TEST(PXDateTimeCalendar, EveryDayOfTheEdgeYearsReadsBackAsWritten) {
  int failures = 0;
  // The two ranges hold the first and last years accepted, where a shift by the zone can carry UT
  // outside the years that may be written.
  for (const auto &[from, to] : {std::pair{-4712, -4700}, std::pair{9990, 9999}})
    for (const double zone : {-14.0, -5.5, 0.0, 12.0})
      for (const TDateStyle style : {dsAmerican, dsEuropean, dsScientific}) {
        TPXDateTime m(kJ2000Platform);
        m.SetDateStyle(style);
        m.SetTimeZone(zone);
        // Daylight time is on for one zone only, which makes that shift -5.5 - 1 = -6.5 hours.
        m.SetDSTime(zone == -5.5);
        // The last second of the day is the hardest clock time here. In zone 12 the last day of
        // 9999 falls in UT year 10000, and in zone -14 the first day of -4712 gives a Julian day
        // just below 0. Both must still show the local date as written.
        m.SetTimeLMT("11:59:59 PM");
        // NAN marks that no day has been written yet, so the first day of each combination skips
        // the check of the one-day step.
        double before = NAN;
        for (int year = from; year <= to; ++year)
          for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= TPXDateTime::DaysInMonth(month, year); ++day) {
              const std::string text = TPXDateTime::DateText(day, month, year, style);
              // The flag has to be lowered by hand before each write, since the model leaves it up
              // and one failure would spoil every day after it.
              m.SetDateException(false);
              m.SetLocalDate(text);
              const bool same = !m.DateException() && m.LocalDate() == text && m.LocalYear() == year &&
                                m.LocalMonth() == month && m.LocalDay() == day && m.TimeLMT() == "11:59:59 PM" &&
                                (std::isnan(before) || std::fabs(m.JulianDate() - before - 1) < 1e-6);
              // Every failure is counted, but only the first five are reported, so a broken rule
              // does not print thousands of lines.
              if (!same && ++failures <= 5) ADD_FAILURE() << text << " zone " << zone << " gave " << m.LocalDate();
              before = m.JulianDate();
            }
      }
  EXPECT_EQ(failures, 0);
}

TEST(PXDateTimeMoment, AbsurdZonesGiveTheRangeMessageAndChangeNothing) {
  // 1e9 hours is already some 114,000 years. NAN and INFINITY are included because they can slip
  // through plain range comparisons.
  for (double zone : {1e9, -1e12, 1e300, double(NAN), double(INFINITY)}) {
    TPXDateTime m(kJ2000Platform);
    m.SetLocalDateTime(1990, 7, "15:45:10", 14);
    const TSnapshot before = Snap(m);
    m.SetTimeZone(zone);
    // The zone write itself raises nothing; trouble shows only when a date is worked out with it.
    // Two outcomes pass: a finite moment, or the range message with the former moment intact.
    try {
      m.SetLocalDateTime(1990, 7, "15:45:10", 14);
      // A zone that still gives a date in the calendar gives that date, decoded whole.
      EXPECT_TRUE(std::isfinite(m.JulianDate())) << zone;
      m.SetAllEntered(true);
    } catch (const EDateOutOfRange &e) {
      EXPECT_STREQ(e.what(), "This year does not exist in any calendar");
      EXPECT_EQ(Snap(m), before) << zone;
    }
    m.SetTimeLMT("10:00");  // a time write with such a zone only raises its flag
  }
}

TEST(PXDateTimeMoment, AFreshModelHasNoPlaceDirections) {
  TPXDateTime m(kJ2000Platform);
  EXPECT_EQ(m.LatDir(), "");
  EXPECT_EQ(m.LongDir(), "");
  // The text is degrees, direction, minutes, a space and seconds. With an empty direction the two
  // zeros meet, giving "00 0".
  EXPECT_EQ(m.Latitude(), "00 0");
  m.SetLatitude("51N30 0");
  EXPECT_EQ(m.Latitude(), "51N30 0");
}

TEST(PXDateTimeMoment, UnreadableTextsSetTheirFlagAndChangeNothing) {
  TPXDateTime m(kJ2000Platform);
  // With a zone other than 0 the local and UT fields differ, 15:45:10 against 19:45:10, so the
  // snapshot would show a change in either.
  m.SetTimeZone(4);
  m.SetLocalDateTime(1990, 7, "15:45:10", 14);
  const TSnapshot before = Snap(m);

  for (const char *text : {"July fourteenth", "", "14/7", "//", "1a/2/3"}) {
    m.SetDateException(false);
    m.SetLocalDate(text);
    EXPECT_TRUE(m.DateException()) << text;
    EXPECT_EQ(Snap(m), before) << text;
  }
  for (const char *text : {"noon", "25:00", "10:61", "", "3.15.00"}) {
    m.SetTimeException(false);
    m.SetTimeLMT(text);
    EXPECT_TRUE(m.TimeException()) << text;
    EXPECT_EQ(Snap(m), before) << text;
  }
  // A UT time that cannot be read raises EConvertError, where the local time setter only sets its
  // flag.
  EXPECT_THROW(m.SetTimeGMT("noon"), EConvertError);
  EXPECT_EQ(Snap(m), before);
  EXPECT_THROW(m.SetJulianDate(std::nan("")), EDateOutOfRange);
  EXPECT_EQ(Snap(m), before);
  // the model never clears a flag itself
  m.SetDateException(true);
  m.SetLocalDate("7/14/1990");
  EXPECT_TRUE(m.DateException());
}

TEST(PXDateTimeMoment, UTWritesMoveTheLocalDateToo) {
  TPXDateTime m(kJ2000Platform);
  m.SetTimeZone(-10);
  m.SetUTDateTime(1999, 12, "7:00:00 PM", 31);
  EXPECT_EQ(m.LocalDate(), "1/1/2000");
  EXPECT_EQ(m.TimeLMT(), "5:00:00 AM");
  // 19:00 UT on the 30th is 5:00 on the 31st in zone -10, so a write of the UT day moves the local
  // date back across the new year.
  m.SetUTDay(30);
  EXPECT_EQ(m.LocalDate(), "12/31/1999");
  m.SetUTMonth(2);
  EXPECT_EQ(m.UTMonth(), 3);  // 30 February 1999 runs on into March
  EXPECT_EQ(m.UTDay(), 2);
  m.SetUTYear(2000);
  EXPECT_EQ(m.UTYear(), 2000);
  m.SetTimeGMT("1:00:00 AM");
  EXPECT_EQ(m.TimeLMT(), "11:00:00 AM");
  EXPECT_EQ(m.TimeGMT(), "1:00:00 AM");
  // local writes keep the clock to the fraction of a second
  m.SetJulianDate(2451545.0 + 0.123456789);
  // The fraction stands for 2 h 57 min 46.67 s after noon. Rebuilding the clock from its text of
  // whole seconds would lose about 7.7e-6 of a day, far more than the 1e-9 allowed, so date writes
  // must carry the exact fraction along.
  const double fraction = m.JulianDate() - std::floor(m.JulianDate());
  m.SetLocalMonth(6);
  m.SetLocalYear(1950);
  m.SetLocalDay(3);
  EXPECT_NEAR(m.JulianDate() - std::floor(m.JulianDate()), fraction, 1e-9);
}

TEST(PXDateTimeChecks, BadRangesRaiseTheirFixedMessage) {
  // One refused write: a name for the failure output, the call itself and the message it must
  // raise.
  struct Case {
    const char *what;
    std::function<void(TPXDateTime &)> write;
    const char *message;
  };
  // The January messages rely on the model starting at 1 January 2000. A NaN compares false with
  // both bounds, so a check that only asks whether the value is below or above them would accept
  // it; the NaN case guards against that.
  const Case cases[] = {
      {"LocalDay 0", [](TPXDateTime &m) { m.SetLocalDay(0); }, "This day does not exist in January"},
      {"LocalDay 32", [](TPXDateTime &m) { m.SetLocalDay(32); }, "This day does not exist in January"},
      {"UTDay 0", [](TPXDateTime &m) { m.SetUTDay(0); }, "This day does not exist in January"},
      {"LocalMonth 0", [](TPXDateTime &m) { m.SetLocalMonth(0); }, "This month number is not recognized"},
      {"LocalMonth 13", [](TPXDateTime &m) { m.SetLocalMonth(13); }, "This month number is not recognized"},
      {"UTMonth 13", [](TPXDateTime &m) { m.SetUTMonth(13); }, "This month number is not recognized"},
      {"LocalYear", [](TPXDateTime &m) { m.SetLocalYear(-4713); }, "This year does not exist in any calendar"},
      {"UTYear", [](TPXDateTime &m) { m.SetUTYear(-4713); }, "This year does not exist in any calendar"},
      {"LocalYear huge", [](TPXDateTime &m) { m.SetLocalYear(2000000000); }, "This year does not exist in any calendar"},
      {"TimeGST", [](TPXDateTime &m) { m.SetTimeGST(24.001); }, "Only 24 sidereal hours in a day"},
      {"TimeLST", [](TPXDateTime &m) { m.SetTimeLST(-0.001); }, "Only 24 sidereal hours in a day"},
      {"TimeLST NaN", [](TPXDateTime &m) { m.SetTimeLST(std::nan("")); }, "Only 24 sidereal hours in a day"},
      {"LatDeg", [](TPXDateTime &m) { m.SetLatDeg(91); }, "Latitude degree not recognized"},
      {"LatDeg -1", [](TPXDateTime &m) { m.SetLatDeg(-1); }, "Latitude degree not recognized"},
      {"LongDeg", [](TPXDateTime &m) { m.SetLongDeg(181); }, "Longitude degree not recognized"},
      {"LatMin", [](TPXDateTime &m) { m.SetLatMin(60); }, "Only 60 minutes are in a degree"},
      {"LongMin", [](TPXDateTime &m) { m.SetLongMin(-1); }, "Only 60 minutes are in a degree"},
      {"LatSec", [](TPXDateTime &m) { m.SetLatSec(60); }, "Only 60 Seconds in a minute"},
      {"LongSec", [](TPXDateTime &m) { m.SetLongSec(-1); }, "Only 60 Seconds in a minute"},
      {"EclLat", [](TPXDateTime &m) { m.SetEclLat(90.5); }, "Value must be between +90 and -90 deg"},
      {"EquDecl", [](TPXDateTime &m) { m.SetEquDecl(-90.5); }, "Value must be between +90 and -90 deg"},
      {"HorAltitude", [](TPXDateTime &m) { m.SetHorAltitude(91); }, "Value must be between +90 and -90 deg"},
      {"EquRAsc", [](TPXDateTime &m) { m.SetEquRAsc(25); }, "Value must be between 0 and 24 hrs"},
      {"HourAngle", [](TPXDateTime &m) { m.SetHourAngle(-1); }, "Value must be between 0 and 24 hrs"},
      {"HorAzimuth", [](TPXDateTime &m) { m.SetHorAzimuth(360.5); }, "Value must be between 0 and 360 deg"},
  };
  // Each case gets its own model, so a write wrongly accepted in one case cannot disturb the next.
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    m.SetLatitude("12N34 56");
    m.SetLongitude("123E4 5");
    const TSnapshot before = Snap(m);
    const std::string lat = m.Latitude(), lon = m.Longitude();
    // The handler takes std::runtime_error because the cases raise several exception classes. The
    // classes themselves are checked after the loop.
    try {
      c.write(m);
      ADD_FAILURE() << c.what << " accepted";
    } catch (const std::runtime_error &e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
    EXPECT_EQ(Snap(m), before) << c.what;
    // The snapshot does not hold the place, so both coordinates are compared as texts.
    EXPECT_EQ(m.Latitude(), lat) << c.what;
    EXPECT_EQ(m.Longitude(), lon) << c.what;
    // Nothing has filled these values since the model was created, so anything but 0 means that a
    // refused value was stored.
    EXPECT_EQ(m.TimeGST(), 0.0) << c.what;
    EXPECT_EQ(m.TimeLST(), 0.0) << c.what;
    EXPECT_EQ(m.EquRAsc(), 0.0) << c.what;
    EXPECT_EQ(m.EquDecl(), 0.0) << c.what;
  }

  // The exception classes as well as the texts.
  TPXDateTime m(kJ2000Platform);
  EXPECT_THROW(m.SetLocalMonth(0), EDateOutOfRange);
  EXPECT_THROW(m.SetTimeGST(25), ESiderealTOutOfRange);
  EXPECT_THROW(m.SetLatDeg(91), ELocationOutOfRange);
  // The message names the month in force at the time of the write, so it must change from January
  // to April.
  m.SetLocalMonth(4);
  try {
    m.SetLocalDay(31);
    ADD_FAILURE();
  } catch (const EDateOutOfRange &e) {
    EXPECT_STREQ(e.what(), "This day does not exist in April");
  }
  m.SetUTMonth(12);
  EXPECT_THROW(m.SetUTDay(32), EDateOutOfRange);
  // the bounds themselves are accepted
  EXPECT_NO_THROW(m.SetLocalYear(-4712));
  EXPECT_NO_THROW(m.SetLocalMonth(12));
  // Hours, degrees and azimuth include their upper bound, while minutes and seconds stop at 59.
  // The 24 is kept as written and not turned into 0.
  EXPECT_NO_THROW(m.SetTimeGST(24));
  EXPECT_NO_THROW(m.SetTimeLST(0));
  EXPECT_NO_THROW(m.SetLatDeg(90));
  EXPECT_NO_THROW(m.SetLongDeg(180));
  EXPECT_NO_THROW(m.SetLatMin(59));
  EXPECT_NO_THROW(m.SetLongSec(59));
  EXPECT_NO_THROW(m.SetEquDecl(-90));
  EXPECT_NO_THROW(m.SetEquRAsc(24));
  EXPECT_NO_THROW(m.SetHorAzimuth(360));
  EXPECT_EQ(m.LatDeg(), 90);
  EXPECT_EQ(m.TimeGST(), 24.0);
}

TEST(PXDateTimePlace, CoordinateTextsAreTakenApart) {
  struct Case { const char *text; bool latitude; int deg, min, sec; const char *dir; };
  // Small letters and outer spaces are accepted, missing seconds count as 0, and only the first
  // two digits of the seconds are used, so 12345 gives 12. The text setter does not check the
  // range: 95N0 0 is taken apart and stored, although SetLatDeg(91) raises.
  const Case cases[] = {
      {"12N34 56", true, 12, 34, 56, "N"}, {"12N3", true, 12, 3, 0, "N"},     {"5S4 3", true, 5, 4, 3, "S"},
      {" 40n44 54 ", true, 40, 44, 54, "N"}, {"95N0 0", true, 95, 0, 0, "N"}, {"33S51 12345", true, 33, 51, 12, "S"},
      {"123E4 5", false, 123, 4, 5, "E"},  {"0W7 39", false, 0, 7, 39, "W"}, {"179w59 59", false, 179, 59, 59, "W"},
  };
  for (const Case &c : cases) {
    TPXDateTime m(kJ2000Platform);
    if (c.latitude) {
      m.SetLatitude(c.text);
      EXPECT_EQ(m.LatDeg(), c.deg) << c.text;
      EXPECT_EQ(m.LatMin(), c.min) << c.text;
      EXPECT_EQ(m.LatSec(), c.sec) << c.text;
      EXPECT_EQ(m.LatDir(), c.dir) << c.text;
    } else {
      m.SetLongitude(c.text);
      EXPECT_EQ(m.LongDeg(), c.deg) << c.text;
      EXPECT_EQ(m.LongMin(), c.min) << c.text;
      EXPECT_EQ(m.LongSec(), c.sec) << c.text;
      EXPECT_EQ(m.LongDir(), c.dir) << c.text;
    }
    EXPECT_FALSE(m.LLException()) << c.text;
  }

  TPXDateTime m(kJ2000Platform);
  m.SetLatitude("5S4 3");
  m.SetLongitude("123E4 5");
  EXPECT_EQ(m.Latitude(), "5S4 3");
  EXPECT_EQ(m.Longitude(), "123E4 5");
  // Seconds of longitude are negative to the east, like the zones: 123 * 3600 + 4 * 60 + 5 =
  // 443045. The signed decimal degrees below run the other way, with east positive.
  EXPECT_EQ(m.SecondsLongitude(), -443045);
  EXPECT_NEAR(m.DecimalLatitude(), -(5 + 4 / 60.0 + 3 / 3600.0), 1e-12);
  EXPECT_NEAR(m.DecimalLongitude(), 123 + 4 / 60.0 + 5 / 3600.0, 1e-12);
  EXPECT_NEAR(m.DirectionalLong(), 123 + 4 / 60.0 + 5 / 3600.0, 1e-12);
  // West turns both signs round: the seconds become positive and DirectionalLong negative.
  // DecimalLongitude stays above zero for either direction, so it cannot tell east from west.
  m.ParseLongitude("73W59 30");
  EXPECT_EQ(m.SecondsLongitude(), 73 * 3600 + 59 * 60 + 30);
  EXPECT_NEAR(m.DirectionalLong(), -(73 + 59 / 60.0 + 30 / 3600.0), 1e-12);
  EXPECT_GT(m.DecimalLongitude(), 0);

  // The latitude was south before this, so the N is a fallback for an unknown letter and not the
  // former direction kept.
  m.SetLatDir("x");
  EXPECT_EQ(m.LatDir(), "N");
  m.SetLongDir("");
  EXPECT_EQ(m.LongDir(), "W");
  m.SetLongDir("E");
  EXPECT_EQ(m.LongDir(), "E");
  EXPECT_FALSE(m.AllEntered());
  // The flag still reads false after true is written, so it cannot be used to find out whether the
  // request was made.
  m.SetAllEntered(true);
  EXPECT_FALSE(m.AllEntered());
}

TEST(PXDateTimePlace, UnreadableCoordinatesSetTheFlag) {
  TPXDateTime m(kJ2000Platform);
  m.SetLatitude("12N34 56");
  m.SetLongitude("123E4 5");
  for (const char *text : {"12X34", "", "north", "1234 56"}) {
    m.SetLLException(false);
    m.SetLatitude(text);
    EXPECT_TRUE(m.LLException()) << text;
    EXPECT_EQ(m.Latitude(), "12N34 56") << text;
  }
  // N is no direction for a longitude, and degrees and minutes are both required. Only the seconds
  // may be left out.
  for (const char *text : {"123N4 5", "   ", "E", "123E"}) {
    m.SetLLException(false);
    m.SetLongitude(text);
    EXPECT_TRUE(m.LLException()) << text;
    EXPECT_EQ(m.SecondsLongitude(), -443045) << text;
    EXPECT_EQ(m.LongDir(), "E") << text;
  }
  // Degrees far past the range, in seconds beyond what an int counts, are out of it all the same.
  TPXDateTime place(kJ2000Platform);
  // 620014 degrees are 2,232,050,400 seconds, above the int limit of 2,147,483,647, and 596524 is
  // the first whole degree to pass it. A wrapped product could look like a small angle. 180E1 is
  // too far by a single minute.
  for (const char *text : {"620014E0", "180E1", "181E0"}) EXPECT_FALSE(CoordinateTextReads(text, place, false)) << text;
  for (const char *text : {"596524N0", "91N0"}) EXPECT_FALSE(CoordinateTextReads(text, place, true)) << text;
  EXPECT_TRUE(CoordinateTextReads("180W0 0", place, false));
  // a failing part keeps the parts before it
  m.SetLLException(false);
  m.SetLatitude("40Nxx 5");
  EXPECT_TRUE(m.LLException());
  // The parts are stored from left to right: 40 replaces 12, then the minutes fail and keep their
  // former 34.
  EXPECT_EQ(m.LatDeg(), 40);
  EXPECT_EQ(m.LatMin(), 34);
  EXPECT_EQ(m.LatDir(), "N");
}

namespace {
// Meeus's decoding as he writes it, in reals.
CalendarDetail::TCalendarDate DecodedInReals(double j) {
  // The count is taken from midnight, so the half day between it and the Julian day must already
  // be added. The whole part is then the calendar day and the rest the time.
  double z = std::floor(j);
  CalendarDetail::TCalendarDate r;
  r.time = j - z;
  double a = z;
  if (z > 2299160.0) {
    // From 15 October 1582 on, the leap days dropped in Gregorian centuries are put back so that
    // the Julian steps below fit. For 2299161, alpha is 11 and a = z + 1 + 11 - 2, just the ten
    // days of the reform.
    double alpha = std::trunc((z - 1867216.25) / 36524.25);
    a = z + 1.0 + alpha - std::trunc(alpha / 4.0);
  }
  double b = a + 1524.0;
  // trunc cuts toward zero, as C++ integer division does. That matters for counts far below zero,
  // where floor would give another year.
  double c = std::trunc((b - 122.1) / 365.25);
  double d = std::trunc(365.25 * c);
  // 30.6001 stands in for 30.6, since 5 * 30.6 may come out just under 153 in reals and lose a
  // day.
  double e = std::trunc((b - d) / 30.6001);
  r.day = static_cast<int>(b - d - std::trunc(30.6001 * e));
  // The year runs from March here, so e = 14 and 15 are January and February of the next year.
  // That is why they take 4715 and not 4716 from c.
  r.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
  r.year = static_cast<int>(r.month > 2 ? c - 4716 : c - 4715);
  if (r.time < 0) r.time = 0;
  // For a count just under zero, such as -1e-20, floor gives -1 and the difference rounds to
  // exactly 1. A time of day must stay below 1.
  if (r.time >= 1) r.time = 0;
  return r;
}

// The time is compared with == on purpose: both decodings must reach the same double, not merely a
// close one.
bool SameDate(double j) {
  const CalendarDetail::TCalendarDate a = CalendarDetail::DecodeJD(j), b = DecodedInReals(j);
  return a.year == b.year && a.month == b.month && a.day == b.day && a.time == b.time;
}
}  // namespace

// The day count is decoded in whole numbers as Meeus decodes it in reals: every day from well
// before the first year to far beyond the last year of four digits, and counts drawn over the
// whole range the calendar takes, with and without a fraction of the day.
TEST(PXDateTimeCalendar, TheDecodingInWholeNumbersIsMeeussInReals) {
  int differ = 0;
  // Whole numbers of this size are exact in a double, so adding 1.0 millions of times gathers no
  // error. The loop gives up after ten differences.
  for (double z = -3000000.0; z <= 7000000.0 && differ < 10; z += 1.0)
    if (!SameDate(z) || !SameDate(z + 0.5) || !SameDate(z + 0.999)) {
      ADD_FAILURE() << "day count " << z;
      ++differ;
    }
  // The fixed seed draws the same counts on every run, so a failure can be repeated. Unsigned
  // overflow in the step wraps by definition.
  uint64_t seed = 0x9e3779b97f4a7c15ull;
  for (int k = 0; k < 2000000 && differ < 10; ++k) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits are what a double holds exactly, so no rounding can bring the quotient up to
    // 1.
    const double unit = double(seed >> 11) / double(1ull << 53);  // [0, 1)
    // Spreads the draw over -1e11 to 1e11 days. Such counts do not fit in 32 bits, and near the
    // ends neighbouring doubles lie over a second apart, so the whole day is also tried by itself.
    const double j = (2 * unit - 1) * 1e11;
    if (!SameDate(j) || !SameDate(std::floor(j))) {
      ADD_FAILURE() << "day count " << j;
      ++differ;
    }
  }
  EXPECT_EQ(differ, 0);
}
