/*
 * Converts between a day fraction and the text of a time of day, and reads the computer's clock as
 * a day number. Writing first turns the fraction into whole milliseconds and cuts hour, minute and
 * second from that one integer. Reading moves a single position through the text with small
 * scanners, then checks the ranges and that nothing is left over. The throwing reader and the
 * hour-and-minute reader both rest on the one that returns false.
 */
#include "core/TimeText.h"

#include "platform/Rounding.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Convert.h"

namespace {

constexpr long long kMSecsPerDay = 86400000LL;

// Milliseconds since midnight of the time of day of `time`, rounded to the millisecond.
long long MSecsOfDay(double time) {
  // NaN and infinity count as midnight; converting them to an integer would be undefined.
  if (!std::isfinite(time)) return 0;
  // Rounding down keeps the fraction positive for negative times too: -0.25 gives 0.75, which is
  // 18:00.
  double frac = time - std::floor(time);
  long long ms = static_cast<long long>(std::nearbyint(frac * static_cast<double>(kMSecsPerDay)));
  // A time a fraction of a millisecond before midnight stays on its own day: a time text
  // never shows the next day's midnight beside the date it belongs to.
  if (ms >= kMSecsPerDay) ms = kMSecsPerDay - 1;
  if (ms < 0) ms = 0;
  return ms;
}

struct TClock {
  int hour, minute, second, msec;
};

// All parts come from one rounded integer, so no part can round up to 60 on its own. For 4:02:35
// it is 14555000 ms: hour 4, minute 242 % 60 = 2, second 14555 % 60 = 35.
TClock DecodeClock(double time) {
  long long ms = MSecsOfDay(time);
  TClock c;
  c.hour = static_cast<int>(ms / 3600000);
  c.minute = static_cast<int>(ms / 60000 % 60);
  c.second = static_cast<int>(ms / 1000 % 60);
  c.msec = static_cast<int>(ms % 1000);
  return c;
}

std::string Two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Folds ASCII letters only, so the locale has no say. A text that ends before the word does is no
// match.
bool StartsWithNoCase(const std::string &s, size_t pos, const char *word) {
  size_t i = 0;
  for (; word[i]; ++i) {
    if (pos + i >= s.size()) return false;
    char a = s[pos + i], b = word[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

void SkipBlanks(const std::string &s, size_t &pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
}

// Up to 4 digits after optional blanks.
bool ScanNumber(const std::string &s, size_t &pos, int &value) {
  SkipBlanks(s, pos);
  size_t start = pos;
  int v = 0;
  // Stopping at four digits keeps v at 9999 or below, so it cannot overflow.
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 4) {
    v = v * 10 + (s[pos] - '0');
    ++pos;
  }
  if (pos == start) return false;
  // a fifth digit means a number too long to be a part of a time
  if (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') return false;
  value = v;
  return true;
}

// Blanks stay consumed even when ch is not found; the scanners that follow skip blanks themselves.
bool ScanChar(const std::string &s, size_t &pos, char ch) {
  SkipBlanks(s, pos);
  if (pos < s.size() && s[pos] == ch) {
    ++pos;
    return true;
  }
  return false;
}

// -1 none, 0 AM, 12 PM
int ScanAmPm(const std::string &s, size_t &pos) {
  // Works on a copy, so pos moves only when a marker is found.
  size_t p = pos;
  SkipBlanks(s, p);
  if (StartsWithNoCase(s, p, "AM")) {
    pos = p + 2;
    return 0;
  }
  if (StartsWithNoCase(s, p, "PM")) {
    pos = p + 2;
    return 12;
  }
  return -1;
}

}  // namespace

std::string TimeToStr(double time) {
  TClock c = DecodeClock(time);
  // Hours 0 and 12 both show as 12: 0:05 is "12:05:00 AM", 12:05 is "12:05:00 PM".
  int h12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
  return std::to_string(h12) + ":" + Two(c.minute) + ":" + Two(c.second) + (c.hour < 12 ? " AM" : " PM");
}

std::string FormatTimeText(const std::string &format, double time) {
  TClock c = DecodeClock(time);
  // Twelve-hour clock when the format carries a marker anywhere.
  bool twelve = false;
  // The whole format is searched beforehand because the hour is usually written before the marker
  // is reached.
  for (size_t i = 0; i < format.size(); ++i)
    if (StartsWithNoCase(format, i, "AM/PM") || StartsWithNoCase(format, i, "A/P") ||
        StartsWithNoCase(format, i, "AMPM"))
      twelve = true;
  int hour = c.hour;
  if (twelve) hour = c.hour % 12 == 0 ? 12 : c.hour % 12;
  bool pm = c.hour >= 12;

  std::string out;
  // Makes "m" mean minutes once an hour has been written, across separators, until the minutes are
  // out. Without an hour before it, "m" is copied as text.
  bool afterHour = false;
  size_t i = 0;
  while (i < format.size()) {
    char ch = format[i];
    if (ch == '"' || ch == '\'') {
      size_t end = format.find(ch, i + 1);
      // An unclosed quote makes the rest of the format literal.
      if (end == std::string::npos) end = format.size();
      out += format.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    // Markers are tested before single letters; otherwise the "m" of "h am/pm" would be taken for
    // minutes.
    if (StartsWithNoCase(format, i, "AM/PM")) {
      std::string m = format.substr(i, 5);
      // the marker keeps the case of the format's letters
      out += pm ? m.substr(3, 2) : m.substr(0, 2);
      i += 5;
      continue;
    }
    if (StartsWithNoCase(format, i, "A/P")) {
      std::string m = format.substr(i, 3);
      out += pm ? m.substr(2, 1) : m.substr(0, 1);
      i += 3;
      continue;
    }
    if (StartsWithNoCase(format, i, "AMPM")) {
      out += pm ? "PM" : "AM";
      i += 4;
      continue;
    }
    char lc = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    // A pair counts whatever its case, so "Hh" is a two-digit hour.
    bool two = i + 1 < format.size() &&
               ((format[i + 1] >= 'A' && format[i + 1] <= 'Z') ? static_cast<char>(format[i + 1] - 'A' + 'a')
                                                                 : format[i + 1]) == lc;
    if (lc == 'h') {
      out += two ? Two(hour) : std::to_string(hour);
      afterHour = true;
    } else if (lc == 'n' || (lc == 'm' && afterHour)) {
      out += two ? Two(c.minute) : std::to_string(c.minute);
      afterHour = false;
    } else if (lc == 's') {
      out += two ? Two(c.second) : std::to_string(c.second);
    } else {
      out += ch;
      i += 1;
      continue;
    }
    i += two ? 2 : 1;
  }
  return out;
}

// Writes time only on success. "4:02:35 pm" becomes hour 16, 57755000 ms, about 0.66846.
bool TryStrToTime(const std::string &text, double &time) {
  const std::string &s = text;
  size_t pos = 0;
  int base = ScanAmPm(s, pos);
  int hour = 0, minute = 0, second = 0, msec = 0;
  if (!ScanNumber(s, pos, hour)) return false;
  if (ScanChar(s, pos, ':')) {
    if (!ScanNumber(s, pos, minute)) return false;
    if (ScanChar(s, pos, ':')) {
      if (!ScanNumber(s, pos, second)) return false;
      if (ScanChar(s, pos, '.')) {
        size_t start = pos;
        if (!ScanNumber(s, pos, msec)) return false;
        // ".5" is half a second, as a decimal fraction
        for (size_t digits = pos - start; digits < 3; ++digits) msec *= 10;
        if (msec > 999) return false;
      }
    }
  }
  // A marker behind is looked for only when none stood in front, so "AM 4 PM" fails at the check
  // for leftover text.
  if (base < 0) base = ScanAmPm(s, pos);
  if (base >= 0) {
    if (hour == 0 || hour > 12) return false;
    // 12 must become 0 before the base is added: 12 AM is hour 0 and 12 PM is 12, not 24.
    if (hour == 12) hour = 0;
    hour += base;
  }
  SkipBlanks(s, pos);
  if (pos != s.size()) return false;
  // "24:00" is refused, so the result stays below 1.
  if (hour > 23 || minute > 59 || second > 59) return false;
  time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / static_cast<double>(kMSecsPerDay);
  return true;
}

double StrToTime(const std::string &text) {
  double t = 0;
  if (!TryStrToTime(text, t)) throw EConvertError("'" + MessageField(text) + "' is not a valid time");
  return t;
}

double NowDateTime() {
  using namespace std::chrono;
  // Seconds and milliseconds come from this one reading; two readings could straddle a second.
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // The clock reading as written on the computer's own calendar, counted from 1899-12-30.
  long long y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
  // days from civil (proleptic Gregorian), 1970-01-01 = 0
  y -= m <= 2;
  // Years now start in March, which puts the leap day last, and 400 of them make 146097 days. For
  // 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080, so days is 584388 + 135080 -
  // 719468 = 0.
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long long days = era * 146097 + doe - 719468;
  double frac = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0) / 86400.0;
  // 25569 is the number of days from 1899-12-30 to 1970-01-01, so noon on that day gives 25569.5.
  return static_cast<double>(days + 25569) + frac;
}

bool HourAndMinuteOf(const std::string &text, int &hour, int &minute) {
  double t = 0;
  if (!TryStrToTime(text, t)) return false;
  // A whole minute read back from its text can lie a hair below itself.
  const long long minutes = TruncL((t - std::floor(t)) * 1440 + 1e-7);
  hour = static_cast<int>(minutes / 60);
  minute = static_cast<int>(minutes % 60);
  return true;
}
