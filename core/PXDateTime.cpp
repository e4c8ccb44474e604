#include "core/PXDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/Rounding.h"
#include "core/TimeText.h"
#include "platform/Convert.h"

std::array<double, 12> TPXDateTime::planetaryHourBoundaries_{};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kDeg = 180.0 / kPi;
// The platform's date-time number 0 (1899-12-30 0:00) as a Julian day.
constexpr double kPlatformEpochJD = 2415018.5;
// Julian days beyond this decode to years outside the integer range: refused.
constexpr double kMaxAbsJD = 1e11;
// The daily drift of the sidereal-to-UT conversion, which always works on the current UT date.
constexpr double kDrift = 0.00273148148;

const char *const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char *const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char *const kChaldean[7] = {"Saturn", "Jupiter", "Mars", "Sun", "Venus", "Mercury", "Moon"};
// Ruler of the first hour of the day and of the night after sunset, by weekday from Sunday (the
// night before sunrise is the night after the sunset before).
const char *const kDayRuler[7] = {"Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn"};
const char *const kNightAfterRuler[7] = {"Jupiter", "Venus", "Saturn", "Sun", "Moon", "Mars", "Mercury"};

// The sun's stand-ins where it does not rise or set: all day above the horizon from 0:00 to
// the last millisecond of the day, or below it with sunrise and sunset both at noon, so that
// a clock time of day is diurnal under the midnight sun and nocturnal in the polar night.
constexpr double kPolarDayRise = 0.0;
constexpr double kPolarDaySet = 86399999.0 / 86400000.0;
constexpr double kPolarNight = 0.5;

bool IsLeapYear(int year) {
  // Dates before the calendar reform are Julian, where every fourth year is a leap year.
  if (year < 1582) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

// ---------------------------------------------------------------- construction

TPXDateTime::TPXDateTime() { Init(NowDateTime()); }

TPXDateTime::TPXDateTime(double platformDateTime) { Init(platformDateTime); }

void TPXDateTime::Init(double platformDateTime) {
  // Time texts always use ":" in this program (TimeText), so there is no separator to set.
  created_ = platformDateTime;
  zoneHours_ = 0;
  dsTime_ = false;
  StoreJulianDate(platformDateTime + kPlatformEpochJD);
  DecodeLocalDate();
  DecodeUTDate();
  equRAsc_ = equDecl_ = horAltitude_ = horAzimuth_ = eclLat_ = eclLong_ = hourAngle_ = 0;
  stdEpoch_ = 2000;
}

// ---------------------------------------------------------------- calendar

double TPXDateTime::ToTheSecond(double jd) {
  // Seconds counted from a UT midnight, so that whole seconds fall on the clock's.
  const double seconds = RoundingDetail::RoundHalfEven((jd + 0.5) * 86400.0);
  return std::isfinite(seconds) && std::fabs(jd) <= kMaxAbsJD ? seconds / 86400.0 - 0.5 : jd;
}

double TPXDateTime::JulianDayOf(int year, int month, double day) {
  bool gregorian = year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 5.0)));
  double y = year, m = month;
  if (month <= 2) {
    y = year - 1.0;
    m = month + 12.0;
  }
  double jd = std::trunc(365.25 * (y + 4716.0)) + std::trunc(30.6001 * (m + 1.0)) + day - 1524.5;
  if (gregorian) {
    double a = std::trunc(y / 100.0);
    jd += 2.0 - a + std::trunc(a / 4.0);
  }
  return jd;
}

namespace CalendarDetail {
// Meeus's decoding in whole numbers: each of his real quotients either never comes out whole (its
// divisor shares no factor that its numerator can reach) or is computed exactly by his reals, so
// a whole division, which truncates toward zero as his truncation does, gives the same day,
// month and year for every count of the calendar's range (|j| <= kMaxAbsJD).
TCalendarDate DecodeJD(double j) {
  const double zd = std::floor(j);
  TCalendarDate r;
  r.time = j - zd;
  const int64_t z = static_cast<int64_t>(zd);
  int64_t a = z;
  if (z > 2299160) {
    // (z - 1867216.25) / 36524.25
    const int64_t alpha = (4 * z - 7468865) / 146097;
    a = z + 1 + alpha - alpha / 4;
  }
  const int64_t b = a + 1524;
  const int64_t c = (20 * b - 2442) / 7305;    // (b - 122.1) / 365.25
  const int64_t d = 1461 * c / 4;              // 365.25 c
  const int64_t e = (b - d) * 10000 / 306001;  // (b - d) / 30.6001
  r.day = static_cast<int>(b - d - 306001 * e / 10000);
  r.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
  r.year = static_cast<int>(r.month > 2 ? c - 4716 : c - 4715);
  if (r.time < 0) r.time = 0;
  if (r.time >= 1) r.time = 0;
  return r;
}
}  // namespace CalendarDetail

using CalendarDetail::DecodeJD;
using CalendarDetail::TCalendarDate;

int TPXDateTime::DaysInMonth(int month, int year) {
  switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    default: return 0;
  }
}

std::string TPXDateTime::DateText(int day, int month, int year, TDateStyle style) {
  // Written in one buffer: every change of a moment decodes its local date into this text.
  char text[40];
  char *at = text, *const end = text + sizeof text;
  const auto put = [&](int value, bool last) {
    at = std::to_chars(at, end, value).ptr;
    if (!last && at != end) *at++ = '/';
  };
  switch (style) {
    case dsEuropean: put(day, false), put(month, false), put(year, true); break;
    case dsScientific: put(year, false), put(month, false), put(day, true); break;
    default: put(month, false), put(day, false), put(year, true); break;
  }
  return std::string(text, at);
}

std::string TPXDateTime::TodayText(TDateStyle style) {
  const TPXDateTime now(NowDateTime());
  return DateText(now.LocalDay(), now.LocalMonth(), now.LocalYear(), style);
}

double TPXDateTime::ZoneDays() const { return zoneHours_ / 24.0 - (dsTime_ ? 1.0 / 24.0 : 0.0); }

double TPXDateTime::ActiveZoneDays() const {
  return activeZoneHours_ / 24.0 - (activeDSTime_ ? 1.0 / 24.0 : 0.0);
}

void TPXDateTime::DecodeLocalDate() {
  // A zone that is no number, or one of a billion hours, puts the local date outside every
  // calendar: refused before any of it reaches an integer.
  const double local = julianDate_ + 0.5 - (zoneHours_ / 24.0 - (dsTime_ ? 1.0 / 24.0 : 0.0));
  if (!std::isfinite(local) || std::fabs(local) > kMaxAbsJD)
    throw EDateOutOfRange("This year does not exist in any calendar");
  activeZoneHours_ = zoneHours_;
  activeDSTime_ = dsTime_;
  TCalendarDate d = DecodeJD(local);
  localDay_ = d.day;
  localMonth_ = d.month;
  localYear_ = d.year;
  localTime_ = d.time;
  localDate_ = DateText(d.day, d.month, d.year, dateStyle_);
}

void TPXDateTime::DecodeUTDate() {
  TCalendarDate d = DecodeJD(julianDate_ + 0.5);
  utDay_ = d.day;
  utMonth_ = d.month;
  utYear_ = d.year;
  utTime_ = d.time;
}

void TPXDateTime::StoreJulianDate(double jd) {
  if (!std::isfinite(jd) || std::fabs(jd) > kMaxAbsJD)
    throw EDateOutOfRange("This year does not exist in any calendar");
  julianDate_ = jd;
}

// A moment whose local date cannot be decoded changes nothing.
void TPXDateTime::StoreAndDecode(double jd) {
  const double before = julianDate_;
  StoreJulianDate(jd);
  try {
    DecodeLocalDate();
  } catch (const EDateOutOfRange &) {
    julianDate_ = before;
    throw;
  }
  DecodeUTDate();
}

void TPXDateTime::SetJulianDate(double value) { StoreAndDecode(value); }

void TPXDateTime::SetLocalDateTimeValue(int year, int month, double timeOfDay, double day) {
  double d = day + timeOfDay + ZoneDays();
  StoreAndDecode(JulianDayOf(year, month, d));
}

void TPXDateTime::SetUTDateTimeValue(int year, int month, double timeOfDay, double day) {
  StoreAndDecode(JulianDayOf(year, month, day + timeOfDay));
}

void TPXDateTime::SetLocalDateTime(int year, int month, const std::string &localTime, int day) {
  SetLocalDateTimeValue(year, month, StrToTime(localTime), day);
}

void TPXDateTime::SetUTDateTime(int year, int month, const std::string &utTime, int day) {
  SetUTDateTimeValue(year, month, StrToTime(utTime), day);
}

void TPXDateTime::CheckDay(int day, int month, int year) const {
  int m = (month >= 1 && month <= 12) ? month : 1;
  if (day < 1 || day > DaysInMonth(m, year))
    throw EDateOutOfRange(std::string("This day does not exist in ") + kMonthNames[m - 1]);
}

// The local and UT setters carry the time of day as the stored fraction rather than its text,
// which only holds whole seconds, so that moving a date never moves the clock.
void TPXDateTime::SetLocalDay(int value) {
  CheckDay(value, localMonth_, localYear_);
  SetLocalDateTimeValue(localYear_, localMonth_, localTime_, value);
}

void TPXDateTime::SetLocalMonth(int value) {
  if (value < 1 || value > 12) throw EDateOutOfRange("This month number is not recognized");
  SetLocalDateTimeValue(localYear_, value, localTime_, localDay_);
}

void TPXDateTime::SetLocalYear(int value) {
  if (value < FirstYear) throw EDateOutOfRange(NoSuchYear);
  SetLocalDateTimeValue(value, localMonth_, localTime_, localDay_);
}

void TPXDateTime::SetUTDay(int value) {
  CheckDay(value, utMonth_, utYear_);
  SetUTDateTimeValue(utYear_, utMonth_, utTime_, value);
}

void TPXDateTime::SetUTMonth(int value) {
  if (value < 1 || value > 12) throw EDateOutOfRange("This month number is not recognized");
  SetUTDateTimeValue(utYear_, value, utTime_, utDay_);
}

void TPXDateTime::SetUTYear(int value) {
  if (value < FirstYear) throw EDateOutOfRange(NoSuchYear);
  SetUTDateTimeValue(value, utMonth_, utTime_, utDay_);
}

std::string TPXDateTime::TimeLMT() const { return TimeToStr(localTime_); }

std::string TPXDateTime::TimeGMT() const { return TimeToStr(utTime_); }

void TPXDateTime::SetTimeLMT(const std::string &text) {
  double t = 0;
  if (!TryStrToTime(text, t)) {
    timeException_ = true;
    return;
  }
  try {
    SetLocalDateTimeValue(localYear_, localMonth_, t, localDay_);
  } catch (const EDateOutOfRange &) {
    timeException_ = true;
  }
}

void TPXDateTime::SetTimeGMT(const std::string &text) {
  SetUTDateTimeValue(utYear_, utMonth_, StrToTime(text), utDay_);
}

std::string TPXDateTime::ImpossibleDateReason(int day, int month, int year) {
  // Before the first year the day count and its decoding part ways: such a date came back as
  // another one.
  if (year < FirstYear) return NoSuchYear;
  if (month < 1 || month > 12) return "there is no month " + IntToStr(month);
  const int days = DaysInMonth(month, year);
  if (day < 1 || day > days)
    return std::string(kMonthNames[month - 1]) + " " + IntToStr(year) + " has " + IntToStr(days) + " days";
  return std::string();
}

std::string TPXDateTime::ImpossibleDateMessage(const std::string &field, const std::string &text,
                                               const std::string &reason) {
  if (reason == NoSuchYear) return field + ": \"" + Trim(text) + "\": " + NoSuchYear + ".";
  return field + ": \"" + Trim(text) + "\" is not a day of the calendar (" + reason + ").";
}

void TPXDateTime::SetLocalDate(const std::string &text) {
  dateProblem_.clear();
  std::string_view s = Trimmed(text);
  if (s.size() > 11) s = s.substr(0, 11);
  size_t sep1 = std::string::npos, sep2 = std::string::npos;
  size_t scanned = 0;
  while (scanned < s.size()) {
    char c = s[scanned];
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/')) break;
    if (c == '/' || c == '.') {
      if (sep1 == std::string::npos)
        sep1 = scanned;
      else
        sep2 = scanned;
    }
    ++scanned;
  }
  if (sep1 == std::string::npos) sep1 = 2;
  if (sep2 == std::string::npos) sep2 = 5;
  // Fields never reach past the scanned characters.
  auto field = [&](size_t from, size_t to) -> std::string_view {
    if (to > scanned) to = scanned;
    if (from >= to) return std::string_view();
    return s.substr(from, to - from);
  };
  const std::string_view f1 = field(0, sep1), f2 = field(sep1 + 1, sep2), f3 = field(sep2 + 1, scanned);
  int v1 = 0, v2 = 0, v3 = 0;
  if (!TryStrToInt(f1, v1) || !TryStrToInt(f2, v2) || !TryStrToInt(f3, v3)) {
    dateException_ = true;
    return;
  }
  int day = 0, month = 0, year = 0;
  switch (dateStyle_) {
    case dsEuropean: day = v1; month = v2; year = v3; break;
    case dsScientific: year = v1; month = v2; day = v3; break;
    default: month = v1; day = v2; year = v3; break;
  }
  // A date that is no day of the calendar ("2/31/2004", a thirteenth month) would otherwise
  // run on into the next month or year.
  dateProblem_ = ImpossibleDateReason(day, month, year);
  if (!dateProblem_.empty()) {
    dateException_ = true;
    return;
  }
  try {
    SetLocalDateTimeValue(year, month, localTime_, day);
  } catch (const EDateOutOfRange &) {
    dateException_ = true;
  }
}

std::string TPXDateTime::DayOfWeek() {
  CalcWeekday();
  return dayOfWeek_;
}

int TPXDateTime::CalcWeekday() {
  long long n = TruncL(julianDate_ + 1.5 - ActiveZoneDays()) % 7;
  if (n >= 0) {
    weekday_ = static_cast<int>(n);
    dayOfWeek_ = kWeekdays[n];
  }
  return weekday_;
}

// ---------------------------------------------------------------- place

namespace {
// The character at k, and the one after it too unless that one is a blank; ends at the text's end.
std::string_view TwoCharField(std::string_view s, size_t k) {
  if (k >= s.size()) return std::string_view();
  return s.substr(k, k + 1 < s.size() && s[k + 1] != ' ' ? 2 : 1);
}

struct TParsedPlace {
  bool found = false;
  char letter = 0;
  std::string_view deg, min, sec;
};

// The fields are views of the text: a place is read for every chart a list restores.
TParsedPlace SplitPlace(std::string_view text, size_t maxChars, char a, char b) {
  std::string_view s = Trimmed(text);
  if (s.size() > maxChars) s = s.substr(0, maxChars);
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  size_t p = std::string::npos, blank = std::string::npos;
  TParsedPlace r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (upper(s[i]) == a || upper(s[i]) == b) {
      r.letter = upper(s[i]);
      p = i;
    }
    if (s[i] == ' ') blank = i;
  }
  if (p == std::string::npos) return r;
  r.found = true;
  r.deg = s.substr(0, p);
  r.min = TwoCharField(s, p + 1);
  r.sec = blank == std::string::npos ? std::string_view("0") : TwoCharField(s, blank + 1);
  return r;
}

// Takes the fields in order, as far as they read: a field that does not read leaves itself and
// the ones after it as they were, and the answer is false.
bool ReadPlace(const std::string &text, size_t maxChars, char a, char b, int &deg, int &min, int &sec,
               std::string &dir) {
  const TParsedPlace p = SplitPlace(text, maxChars, a, b);
  if (!p.found) return false;
  int v = 0;
  if (!TryStrToInt(p.deg, v)) return false;
  deg = v;
  if (!TryStrToInt(p.min, v)) return false;
  min = v;
  if (!TryStrToInt(p.sec, v)) return false;
  sec = v;
  dir.assign(1, p.letter);
  return true;
}
}  // namespace

void TPXDateTime::ParseLatitude(const std::string &text) {
  if (!ReadPlace(text, 8, 'N', 'S', latDeg_, latMin_, latSec_, latDir_)) llException_ = true;
}

void TPXDateTime::ParseLongitude(const std::string &text) {
  if (!ReadPlace(text, 9, 'E', 'W', longDeg_, longMin_, longSec_, longDir_)) {
    llException_ = true;
    return;
  }
  long long secs = static_cast<long long>(longDeg_) * 3600 + static_cast<long long>(longMin_) * 60 + longSec_;
  if (longDir_ == "E") secs = -secs;
  secondsLongitude_ = static_cast<int>(secs);
}

std::string TPXDateTime::Latitude() const {
  return IntToStr(latDeg_) + latDir_ + IntToStr(latMin_) + " " + IntToStr(latSec_);
}

std::string TPXDateTime::Longitude() const {
  return IntToStr(longDeg_) + longDir_ + IntToStr(longMin_) + " " + IntToStr(longSec_);
}

void TPXDateTime::SetLatitude(const std::string &text) {
  latitudeText_ = text;
  ParseLatitude(text);
}

void TPXDateTime::SetLongitude(const std::string &text) {
  longitudeText_ = text;
  ParseLongitude(text);
}

void TPXDateTime::SetLatDeg(int value) {
  if (value < 0 || value > 90) throw ELocationOutOfRange("Latitude degree not recognized");
  latDeg_ = value;
}

void TPXDateTime::SetLongDeg(int value) {
  if (value < 0 || value > 180) throw ELocationOutOfRange("Longitude degree not recognized");
  longDeg_ = value;
}

void TPXDateTime::SetLatMin(int value) {
  if (value < 0 || value >= 60) throw ELocationOutOfRange("Only 60 minutes are in a degree");
  latMin_ = value;
}

void TPXDateTime::SetLongMin(int value) {
  if (value < 0 || value >= 60) throw ELocationOutOfRange("Only 60 minutes are in a degree");
  longMin_ = value;
}

void TPXDateTime::SetLatSec(int value) {
  if (value < 0 || value >= 60) throw ELocationOutOfRange("Only 60 Seconds in a minute");
  latSec_ = value;
}

void TPXDateTime::SetLongSec(int value) {
  if (value < 0 || value >= 60) throw ELocationOutOfRange("Only 60 Seconds in a minute");
  longSec_ = value;
}

void TPXDateTime::SetLatDir(const std::string &value) { latDir_ = value == "S" ? "S" : "N"; }

void TPXDateTime::SetLongDir(const std::string &value) { longDir_ = value == "E" ? "E" : "W"; }

double TPXDateTime::DecimalLatitude() const {
  double v = latDeg_ + latMin_ / 60.0 + (latSec_ / 60.0) / 60.0;
  return latDir_ == "S" ? -v : v;
}

double TPXDateTime::DecimalLongitude() const { return longDeg_ + longMin_ / 60.0 + (longSec_ / 60.0) / 60.0; }

double TPXDateTime::DirectionalLong() {
  double v = DecimalLongitude();
  directionalLong_ = longDir_ == "W" ? -v : v;
  return directionalLong_;
}

// ---------------------------------------------------------------- range-checked sky writes

void TPXDateTime::SetTimeGST(double hours) {
  if (!InRange(hours, 0, 24)) throw ESiderealTOutOfRange("Only 24 sidereal hours in a day");
  timeGST_ = hours;
}

void TPXDateTime::SetTimeLST(double hours) {
  if (!InRange(hours, 0, 24)) throw ESiderealTOutOfRange("Only 24 sidereal hours in a day");
  timeLST_ = hours;
}

void TPXDateTime::SetEquRAsc(double hours) {
  if (!InRange(hours, 0, 24)) throw ELocationOutOfRange("Value must be between 0 and 24 hrs");
  equRAsc_ = hours;
}

void TPXDateTime::SetHourAngle(double hours) {
  if (!InRange(hours, 0, 24)) throw ELocationOutOfRange("Value must be between 0 and 24 hrs");
  hourAngle_ = hours;
}

void TPXDateTime::SetEquDecl(double degrees) {
  if (!InRange(degrees, -90, 90)) throw ELocationOutOfRange("Value must be between +90 and -90 deg");
  equDecl_ = degrees;
}

void TPXDateTime::SetEclLat(double degrees) {
  if (!InRange(degrees, -90, 90)) throw ELocationOutOfRange("Value must be between +90 and -90 deg");
  eclLat_ = degrees;
}

void TPXDateTime::SetHorAltitude(double degrees) {
  if (!InRange(degrees, -90, 90)) throw ELocationOutOfRange("Value must be between +90 and -90 deg");
  horAltitude_ = degrees;
}

void TPXDateTime::SetHorAzimuth(double degrees) {
  if (!InRange(degrees, 0, 360)) throw ELocationOutOfRange("Value must be between 0 and 360 deg");
  horAzimuth_ = degrees;
}

void TPXDateTime::SetEclLong(double degrees) {
  // 360 itself is kept: it reads back as 0.
  eclLong_ = degrees > 360.0 || degrees < 0.0 ? Reduce360(degrees) : degrees;
}

double TPXDateTime::EclLong() const {
  double v = eclLong_;
  if (v >= 360.0) v -= 360.0;
  if (v < 0.0) v += 360.0;
  return v;
}

std::string TPXDateTime::SunRiseTime() const { return TimeToStr(sunRise_); }
std::string TPXDateTime::SunSetTime() const { return TimeToStr(sunSet_); }
std::string TPXDateTime::SunSetY() const { return TimeToStr(sunSetY_); }
std::string TPXDateTime::SunRiseT() const { return TimeToStr(sunRiseT_); }
std::string TPXDateTime::PHrBegins() const { return TimeToStr(hrBegins_); }
std::string TPXDateTime::PHrEnds() const { return TimeToStr(hrEnds_); }

int TPXDateTime::MinElapsed() const { return minElapsed_ < -1000 ? minElapsed_ + 1440 : minElapsed_; }

int TPXDateTime::MinRemain() const { return minRemain_ > 1000 ? minRemain_ - 1440 : minRemain_; }

void TPXDateTime::Change() {
  if (OnChange) OnChange(this);
}

void TPXDateTime::HandOver() {
  if (OnHandOver) OnHandOver(this);
}

// ---------------------------------------------------------------- sky of the moment

void TPXDateTime::SetAllEntered(bool value) {
  if (!value) return;
  CalcUTTime();
  CalcGST();
  CalcLST();
  CalcGSTMeeus();
  CalcSunLongitude();
  meanRasc_ = timeLST_ * 15.0;
  CalcMeanObliquity();
  CalcNutation();
  CalcTrueRasc();
  trueObl_ = meanObl_ + nutObl_;
  CalcDateTimeAngles();
  CalcSunRiseSet();
  CalcPlanetaryHour();
}

// The UT time of day is the local one plus the zone. Added up again from the local time it can
// land a rounding error short of 1 at UT midnight, a whole day away from the UT date beside it,
// which puts the sidereal time four minutes out; the decoding of the Julian day gives the same
// time of day together with its own date.
void TPXDateTime::CalcUTTime() { DecodeUTDate(); }

// T0 of the current UT date: the sidereal time at 0h UT less 24 hours times the years since 1900.
double TPXDateTime::GSTBase(double &t0) const {
  double j0 = JulianDayOf(utYear_, utMonth_, utDay_ + 0.0);
  double j1 = JulianDayOf(utYear_, 1, 1.0);
  double d = std::trunc(j0) + 0.5 - j1;
  double t = (j1 - 2415020.0) / 36525.0;
  double r = 6.6460656 + 2400.051262 * t + 0.00002581 * t * t;
  double b = 24.0 - r + 24.0 * (utYear_ - 1900.0);
  t0 = 0.0657098 * d - b;
  return j1;
}

void TPXDateTime::CalcGST() {
  double t0 = 0;
  workingJD_ = GSTBase(t0);
  double gst = t0 + 1.002738 * (utTime_ * 24.0);
  if (gst < 0) gst += 24.0;
  if (gst > 24) gst -= 24.0;
  timeGST_ = gst;
}

void TPXDateTime::CalcLST() {
  double shift = DecimalLongitude() / 15.0;
  double lst = longDir_ != "W" ? timeGST_ + shift : timeGST_ - shift;
  if (lst > 24) lst -= 24.0;
  if (lst < 0) lst += 24.0;
  timeLST_ = lst;
}

void TPXDateTime::CalcGSTMeeus() {
  double t = (std::trunc(julianDate_) - 2451545.0) / 36525.0;
  double theta = 280.46061837 + 360.98564736629 * (julianDate_ - 2451545.0) + 0.000387933 * t * t -
                 t * t * t / 3.871e7;
  timeGSTMeeus_ = Reduce360(theta) / 15.0;
}

double TPXDateTime::SunLongitudeAt(double julianDay) const {
  double e0 = JulianDayOf(1980, 1, 0.0);
  double d = julianDay - e0;
  double n = 360.0 * d / 365.2422;
  if (d >= 0) {
    if (n > 360.0) {
      n = std::fmod(n, 360.0);
      if (n == 0.0) n = 360.0;  // repeated subtraction stops at 360, not 0
    }
  } else if (n < 0) {
    n = std::fmod(n, 360.0);
    if (n < 0) n += 360.0;
  }
  double m = n + 278.83354 - 282.596403;
  if (m < 0) m += 360.0;
  double lambda = n + (360.0 / kPi) * 0.016718 * std::sin(m * kRad) + 278.83354;
  if (lambda >= 360.0) lambda -= 360.0;
  return lambda;
}

void TPXDateTime::CalcSunLongitude() { sunEclLong_ = SunLongitudeAt(julianDate_); }

void TPXDateTime::CalcMeanObliquity() {
  double t = (julianDate_ - 2451545.0) / 36525.0;
  meanObl_ = 23.4378694 + 0.85142 * std::sin((0.095 - 0.8751 * t) * kRad);
}

void TPXDateTime::CalcNutation() {
  double d = julianDate_ - 2451545.0;
  double t = d / 36525.0;
  double t2 = t * t, t3 = t2 * t;
  double om = (125.0445222222 - 0.052953764841433 * d + 0.002070833333333 * t2 + 2.222222222e-6 * t3) * kRad;
  double l = (280.4664568589 + 0.985647360102874 * d + 0.000303203535605 * t2 + 2.0053523e-8 * t3) * kRad;
  double lp = (218.3164325 + 13.17639647754579 * d - 0.001611666666667 * t2 + 5.2777778e-6 * t3) * kRad;
  double m = (357.5277233 + 0.985600283093772 * d - 0.000160277777778 * t2 - 3.3333333e-6 * t3) * kRad;
  double deps = 9.2025 * std::cos(om) - 0.0895 * std::cos(2 * om) + 0.5736 * std::cos(2 * l) +
                0.0977 * std::cos(2 * lp) + 0.0054 * std::cos(m) + 0.0224 * std::cos(2 * l + m) -
                0.0095 * std::cos(2 * l - m) - 0.007 * std::cos(2 * l - om) + 0.02 * std::cos(2 * lp - om);
  double dpsi = (-17.1996 - 0.01742 * t) * std::sin(om) + 0.2062 * std::sin(2 * om) - 1.3187 * std::sin(2 * l) -
                0.2274 * std::sin(2 * lp) + 0.1426 * std::sin(m) - 0.0517 * std::sin(2 * l + m) +
                0.0217 * std::sin(2 * l - m) + 0.0129 * std::sin(2 * l - om) - 0.0386 * std::sin(2 * lp - om);
  nutObl_ = deps / 3600.0;
  nutLong_ = dpsi / 3600.0;
}

void TPXDateTime::CalcTrueRasc() { trueRasc_ = meanRasc_ + nutLong_ * std::cos(meanObl_ * kRad); }

double TPXDateTime::AscendantFor(double siderealAngle, double latitude, double obliquity) {
  // tan 90 is infinite: the poles are taken a hundredth of a degree short of themselves.
  double phi = latitude;
  if (phi == 90.0) phi = 89.99;
  if (phi == -90.0) phi = -89.99;
  double th = siderealAngle * kRad, eps = obliquity * kRad;
  double d = -(std::sin(th) * std::cos(eps) + std::tan(phi * kRad) * std::sin(eps));
  // The two-argument arc tangent puts the result in its quadrant without dividing by d.
  double a = std::atan2(std::cos(th), d) * kDeg;
  double r = Reduce360(a);
  return std::isfinite(r) ? r : 0.0;
}

void TPXDateTime::CalcDateTimeAngles() {
  midheaven_ = AscendantFor(trueRasc_ - 90.0, 0.0, trueObl_);
  ascendant_ = AscendantFor(trueRasc_, DecimalLatitude(), trueObl_);
  vertex_ = AscendantFor(trueRasc_ + 180.0, 90.0 - DecimalLatitude(), trueObl_);
}

double TPXDateTime::EpochObliquity(int year) {
  double j = JulianDayOf(year, 1, 0.0);
  double t = (j - 2415020.0) / 36525.0;
  double eps = 23.452294 - (46.825 * t + 0.0059 * t * t - 0.00181 * t * t * t) / 3600.0;
  return eps * kRad;
}

void TPXDateTime::EclipticToEquatorial() {
  double beta = eclLat_ * kRad, lambda = EclLong() * kRad;
  double eps = EpochObliquity(stdEpoch_);
  equDecl_ = std::asin(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda)) * kDeg;
  double ra = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps), std::cos(lambda)) * kDeg /
              15.0;
  if (ra < 0) ra += 24.0;
  equRAsc_ = ra;
}

void TPXDateTime::Precess(int newEpoch) {
  double alpha = equRAsc_ * 15.0 * kRad, delta = equDecl_ * kRad;
  double t = (newEpoch - 1900.0) / 100.0;
  double n = 20.0468 - 0.0085 * t;
  double m = 3.07234 + 0.00186 * t;
  double years = static_cast<double>(newEpoch) - stdEpoch_;
  equRAsc_ += (m + n / 15.0 * std::sin(alpha) * std::tan(delta)) * years / 3600.0;
  equDecl_ += n * std::cos(alpha) * years / 3600.0;
  // keep the right ascension a time of the sidereal day
  if (std::isfinite(equRAsc_)) {
    equRAsc_ = std::fmod(equRAsc_, 24.0);
    if (equRAsc_ < 0) equRAsc_ += 24.0;
  }
  stdEpoch_ = newEpoch;
}

double TPXDateTime::UTFromGST(double gstHours) const {
  double t0 = 0;
  GSTBase(t0);
  if (t0 < 0) t0 += 24.0;
  if (t0 > 24) t0 -= 24.0;
  double a = gstHours - t0;
  if (a < 0) a += 24.0;
  return a * 0.99727 / 24.0;
}

double TPXDateTime::GSTFromLST(double lst) const {
  double shift = DecimalLongitude() / 15.0;
  double g = longDir_ != "W" ? lst - shift : lst + shift;
  if (g > 24) g -= 24.0;
  if (g < 0) g += 24.0;
  return g;
}

double TPXDateTime::LocalFromUT(double ut) const {
  double l = ut - ActiveZoneDays();
  if (l >= 1.0) l -= 1.0;
  if (l < 0.0) l += 1.0;
  return l;
}

void TPXDateTime::CalcRiseSet() {
  double phi = DecimalLatitude() * kRad, delta = equDecl_ * kRad;
  double a = std::sin(delta) / std::cos(phi);
  double b = std::tan(phi) * std::tan(delta);
  if (!InRange(a, -1, 1) || !InRange(b, -1, 1)) {
    noRiseSet_ = true;
    lastRiseSetFailed_ = true;
    // the body stays above the horizon when it lies on the side of the visible pole
    lastBodyAlwaysUp_ = phi * delta > 0;
    return;
  }
  lastRiseSetFailed_ = false;
  double h = std::acos(-b) * kDeg / 15.0;
  riseST_ = equRAsc_ + 24.0 - h;
  setST_ = equRAsc_ + h;
  if (riseST_ > 24) riseST_ -= 24.0;
  if (setST_ > 24) setST_ -= 24.0;
  starRise_ = LocalFromUT(UTFromGST(GSTFromLST(riseST_)));
  starSet_ = LocalFromUT(UTFromGST(GSTFromLST(setST_)));
}

double TPXDateTime::SunRiseAt(double julianDay) {
  double lambda = SunLongitudeAt(julianDay);
  eclLat_ = 0;
  eclLong_ = lambda;
  EclipticToEquatorial();
  CalcRiseSet();
  if (lastRiseSetFailed_) return lastBodyAlwaysUp_ ? kPolarDayRise : kPolarNight;
  return starRise_;
}

double TPXDateTime::SunSetAt(double julianDay) {
  double lambda = SunLongitudeAt(julianDay);
  eclLat_ = 0;
  eclLong_ = lambda;
  EclipticToEquatorial();
  CalcRiseSet();
  if (lastRiseSetFailed_) return lastBodyAlwaysUp_ ? kPolarDaySet : kPolarNight;
  return starSet_;
}

// The sidereal-to-UT conversion works on the current UT date, and each later date moves its
// result earlier by one daily drift. An event is set right by the drift times the days between
// the current UT date and the UT date on which the event itself happens, which follows from
// its local date, its local time and the zone. (Taking the event's local date for its UT date
// is a day wrong for a sunrise east of Greenwich before UT midnight, or a sunset far west
// after it, and put those times four minutes out.)
double TPXDateTime::OnEventDate(double raw, double eventLocalDay, double utDay, double z) const {
  double k = std::floor(eventLocalDay + raw + z) - utDay;
  double corrected = raw - k * kDrift;
  double k1 = std::floor(eventLocalDay + corrected + z) - utDay;
  if (k1 != k) corrected = raw - k1 * kDrift;
  return corrected;
}

void TPXDateTime::CalcSunRiseSet() {
  // Day numbers (Julian day at noon) of the local and the UT calendar date.
  const double localDay = JulianDayOf(localYear_, localMonth_, localDay_ + 0.0) + 0.5;
  const double utDay = JulianDayOf(utYear_, utMonth_, utDay_ + 0.0) + 0.5;
  const double j = localDay - 0.5;  // 0h of the local date, counted as UT
  const double z = ActiveZoneDays();
  // The Sun is taken once, at local 6:00 for a sunrise and 18:00 for a sunset. A sun that does
  // not rise or set gets its stand-in times, which no drift applies to.
  double v = SunRiseAt(j + 0.25 + z);
  sunRise_ = lastRiseSetFailed_ ? v : OnEventDate(v, localDay, utDay, z);
  v = SunSetAt(j + 0.75 + z);
  sunSet_ = lastRiseSetFailed_ ? v : OnEventDate(v, localDay, utDay, z);
  v = SunSetAt(j - 1.0 + 0.75 + z);
  sunSetY_ = lastRiseSetFailed_ ? v : OnEventDate(v, localDay - 1.0, utDay, z);
  v = SunRiseAt(j + 1.0 + 0.25 + z);
  sunRiseT_ = lastRiseSetFailed_ ? v : OnEventDate(v, localDay + 1.0, utDay, z);
}

// The sunrises and sunsets around the moment, as Julian days. The Sun's hour angle at the moment
// and its half day arc above the horizon (the centre on the horizon without refraction, as for
// the rise and set times) give how long ago the Sun last rose or set and how long until it next
// does; the arcs run at 360 degrees a solar day. Comparing moments, not clock times, keeps the
// day whole where the sunset falls after local midnight or the sunrise before it.
void TPXDateTime::CalcSunMoments() {
  const double jd = julianDate_;
  eclLat_ = 0;
  eclLong_ = SunLongitudeAt(jd);
  EclipticToEquatorial();
  const double phi = DecimalLatitude() * kRad, delta = equDecl_ * kRad;
  const double c = -std::tan(phi) * std::tan(delta);
  double h = std::fmod(timeLST_ - equRAsc_, 24.0) * 15.0;  // hour angle, degrees
  if (!std::isfinite(h)) h = 0;
  if (h < 0) h += 360.0;
  polarSun_ = 0;
  if (c <= -1.0 || c >= 1.0) {
    // Midnight sun: a day from local midnight to the next; polar night: a night from one local
    // noon to the next.
    polarSun_ = c <= -1.0 ? 1 : -1;
    const double z = ActiveZoneDays();
    const double midnight = std::floor(jd + 0.5 - z) - 0.5 + z;
    if (polarSun_ > 0) {
      sunUp_ = true;
      riseMoment_ = midnight;
      setMoment_ = midnight + 1.0;
      prevSetMoment_ = midnight;
      nextRiseMoment_ = midnight + 1.0;
    } else {
      sunUp_ = false;
      const double noon = jd >= midnight + 0.5 ? midnight + 0.5 : midnight - 0.5;
      prevSetMoment_ = noon;
      nextRiseMoment_ = noon + 1.0;
      riseMoment_ = setMoment_ = noon;
    }
    return;
  }
  const double h0 = std::acos(c) * kDeg;  // half the day arc
  const double dayLength = 2.0 * h0 / 360.0, nightLength = 1.0 - dayLength;
  if (h <= h0 || h >= 360.0 - h0) {
    const double sinceNoon = h <= h0 ? h : h - 360.0;
    sunUp_ = true;
    riseMoment_ = jd - (sinceNoon + h0) / 360.0;
    setMoment_ = riseMoment_ + dayLength;
    prevSetMoment_ = riseMoment_ - nightLength;
    nextRiseMoment_ = setMoment_ + nightLength;
  } else {
    sunUp_ = false;
    prevSetMoment_ = jd - (h - h0) / 360.0;
    nextRiseMoment_ = prevSetMoment_ + nightLength;
    setMoment_ = prevSetMoment_;
    riseMoment_ = prevSetMoment_ - dayLength;
  }
}

// The local time of day of a moment.
double TPXDateTime::LocalTimeOfDay(double moment) const {
  const double l = moment - ActiveZoneDays() + 0.5;
  return l - std::floor(l);
}

int TPXDateTime::WeekdayAt(double moment) const {
  long long n = static_cast<long long>(std::floor(moment + 1.5 - ActiveZoneDays())) % 7;
  if (n < 0) n += 7;
  return static_cast<int>(n);
}

void TPXDateTime::CalcPlanetaryHour() {
  std::string before = planetaryHr_;
  CalcWeekday();
  CalcSunMoments();
  // The planetary day begins at sunrise: its ruler is that of the weekday on which the Sun rose,
  // and its night follows on the same ruler's order.
  double start = 0, length = 0;
  if (sunUp_) {
    start = riseMoment_;
    length = (setMoment_ - riseMoment_) / 12.0;
    sectWatcher_ = kDayRuler[WeekdayAt(riseMoment_)];
  } else {
    start = prevSetMoment_;
    length = (nextRiseMoment_ - prevSetMoment_) / 12.0;
    // The day this night belongs to: the local date of the sunrise before its sunset (in the
    // polar night, the date of the noon it starts at).
    sectWatcher_ = kNightAfterRuler[WeekdayAt(polarSun_ < 0 ? prevSetMoment_ : riseMoment_)];
  }
  hourNumber_ = 1;
  if (length > 0) {
    const double k = std::floor((julianDate_ - start) / length);
    hourNumber_ = k < 0 ? 1 : (k > 11 ? 12 : static_cast<int>(k) + 1);
  }
  const double midnight = julianDate_ - localTime_;  // local 0:00 of the chart's date, as UT
  for (int i = 1; i <= 12; ++i) planetaryHourBoundaries_[i - 1] = start + i * length - midnight;
  const double begin = start + (hourNumber_ - 1) * length, end = begin + length;
  minElapsed_ = Trunc((julianDate_ - begin) * 1440.0);
  minRemain_ = Trunc((end - julianDate_) * 1440.0);
  hrBegins_ = LocalTimeOfDay(begin);
  hrEnds_ = LocalTimeOfDay(end);
  int first = 0;
  for (int i = 0; i < 7; ++i)
    if (sectWatcher_ == kChaldean[i]) first = i;
  planetaryHr_ = kChaldean[(first + hourNumber_ - 1) % 7];
  if (planetaryHr_ != before) HandOver();
}

namespace {
// The parser stores its parts without range checks; a place beyond the poles or past the date
// line would be cast as if it were real.
// The degrees are bounded before they are counted in seconds, which would overflow for a text of
// six digits ("620014E0") and come out in range.
bool LatitudeInRange(const TPXDateTime &m) {
  return m.LatDeg() >= 0 && m.LatDeg() <= 90 && m.LatMin() >= 0 && m.LatSec() >= 0 && m.LatMin() < 60 &&
         m.LatSec() < 60 && m.LatDeg() * 3600 + m.LatMin() * 60 + m.LatSec() <= 90 * 3600;
}
bool LongitudeInRange(const TPXDateTime &m) {
  return m.LongDeg() >= 0 && m.LongDeg() <= 180 && m.LongMin() >= 0 && m.LongSec() >= 0 && m.LongMin() < 60 &&
         m.LongSec() < 60 && m.LongDeg() * 3600 + m.LongMin() * 60 + m.LongSec() <= 180 * 3600;
}
}  // namespace

bool ZoneInRange(double hours) { return std::fabs(hours) <= 24; }

bool CoordinateTextReads(const std::string &text, TPXDateTime &model, bool latitude) {
  const size_t maxLength = latitude ? 9 : 10;  // this many characters or more are refused at once
  if (text.size() >= maxLength) return false;
  model.SetLLException(false);
  if (latitude) model.SetLatitude(text);
  else model.SetLongitude(text);
  return !model.LLException() && (latitude ? LatitudeInRange(model) : LongitudeInRange(model));
}
