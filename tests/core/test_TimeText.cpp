/*
 * Checks the conversions between clock text and a time held as a fraction of a day, where 0.5 is
 * noon. Tables of cases pin down writing, reading, refusal and format letters, and a sweep over
 * the whole day ties writer and reader together. The last test compares the current time with the
 * C library's local clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "core/TimeText.h"
#include "platform/Convert.h"

namespace {
double Hms(int h, int m, int s) { return (h * 3600.0 + m * 60.0 + s) / 86400.0; }
}  // namespace

TEST(TimeText, WritesTheLongTimeFormat) {
  struct Case { double t; const char *text; };
  // A negative value still counts forward from the start of its day: -0.25 less its floor of -1 is
  // 0.75, which is 18:00.
  const Case cases[] = {
      {Hms(4, 2, 35), "4:02:35 AM"},
      {0.0, "12:00:00 AM"},
      {0.5, "12:00:00 PM"},
      {Hms(12, 0, 1), "12:00:01 PM"},
      {Hms(23, 59, 59), "11:59:59 PM"},
      {4.0 / 24.0, "4:00:00 AM"},              // a computed hour must not show as 3:59:59
      {Hms(13, 5, 9) - 0.4 / 86400, "1:05:08 PM"},   // seconds are not rounded up
      {1.0 - 1e-10, "11:59:59 PM"},           // never the midnight of the next day
      {1.25, "6:00:00 AM"},                    // outside [0, 1): its time of day
      {-0.25, "6:00:00 PM"},
  };
  for (const Case &c : cases) EXPECT_EQ(TimeToStr(c.t), c.text) << c.t;
}

TEST(TimeText, ReadsTwelveAndTwentyFourHourClocks) {
  struct Case { const char *text; double t; };
  const Case cases[] = {
      {"4:02:35 AM", Hms(4, 2, 35)}, {"4:02:35 pm", Hms(16, 2, 35)}, {"16:02:35", Hms(16, 2, 35)},
      {"4 PM", Hms(16, 0, 0)},       {"4:07", Hms(4, 7, 0)},         {"pm 4:07", Hms(16, 7, 0)},
      {"12:30 am", Hms(0, 30, 0)},   {"12:30 PM", Hms(12, 30, 0)},   {"  7 : 05  ", Hms(7, 5, 0)},
      {"0:00:00", 0.0},              {"23:59:59", Hms(23, 59, 59)},  {"1:02:03.5", Hms(1, 2, 3) + 0.5 / 86400},
  };
  for (const Case &c : cases) {
    // -1 lies outside the day, so a reader that returns true without storing a result fails the
    // comparison.
    double t = -1;
    ASSERT_TRUE(TryStrToTime(c.text, t)) << c.text;
    EXPECT_NEAR(t, c.t, 1e-12) << c.text;
  }
}

TEST(TimeText, RefusesWhatIsNoTime) {
  const char *bad[] = {"",      "abc",   "24:00", "13 pm",    "0 am",   "4:60", "4:02:60",
                       "4.02.35", "4:",  "4:02 xm", "12345:00", "-1:00", "4::05", "4:02:35 AM extra"};
  for (const char *text : bad) {
    // A refused text must leave the caller's value untouched, hence a start value that no reset to
    // zero could imitate.
    double t = 0.125;
    EXPECT_FALSE(TryStrToTime(text, t)) << text;
    EXPECT_EQ(t, 0.125) << text;
  }
  try {
    StrToTime("half past");
    FAIL() << "no error";
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "'half past' is not a valid time");
  }
}

TEST(TimeText, EverySecondOfTheDayReadsBackAsWritten) {
  // Most of these fractions have no exact binary form, so plain truncation could lose a second.
  // One second is about 1.16e-5 of a day, far above the 1e-12 allowed.
  for (int s = 0; s < 86400; ++s) {
    double t = s / 86400.0;
    double back = -1;
    ASSERT_TRUE(TryStrToTime(TimeToStr(t), back)) << TimeToStr(t);
    ASSERT_NEAR(back, t, 1e-12) << TimeToStr(t);
  }
}

TEST(TimeText, FormatsByThePlatformLetters) {
  struct Case { const char *format; double t; const char *text; };
  // Without an am/pm marker the hour runs to 23, so 16:02:05 stays 16.
  const Case cases[] = {
      {"hh:mm am/pm", Hms(4, 2, 35), "04:02 am"},   {"hh:mm am/pm", Hms(16, 2, 35), "04:02 pm"},
      {"hh:nn AM/PM", Hms(0, 9, 0), "12:09 AM"},    {"h:nn:ss", Hms(16, 2, 5), "16:02:05"},
      {"hh:nn ampm", Hms(12, 0, 0), "12:00 PM"},    {"h:n:s a/p", Hms(21, 3, 4), "9:3:4 p"},
      {"hh\"h\"nn", Hms(7, 45, 0), "07h45"},
  };
  for (const Case &c : cases) EXPECT_EQ(FormatTimeText(c.format, c.t), c.text) << c.format;
}

TEST(TimeText, NowIsTheComputersClockReading) {
  std::time_t secs = std::time(nullptr);
  std::tm local{};
  localtime_r(&secs, &local);
  double now = NowDateTime();
  // Days since 1899-12-30 of today's date by the computer's own calendar.
  std::tm noon = local;
  // timegm takes the local fields as if they were UTC, so the floor gives the local calendar day
  // whatever the zone offset.
  int daysFrom1970 = static_cast<int>(std::floor((timegm(&noon) / 86400.0)));
  EXPECT_EQ(static_cast<int>(std::floor(now)), daysFrom1970 + 25569);
  double frac = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
  // The clock is read twice and secs drops fractions, so a small gap is normal.
  EXPECT_NEAR(now - std::floor(now), frac, 3.0 / 86400);
}
