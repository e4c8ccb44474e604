#pragma once
// One moment at one place: a Julian day in Universal Time with its local and UT calendar dates
// and times of day, the place as degrees, minutes, seconds and direction letters, and on request
// (SetAllEntered(true)) the sky of that moment: sidereal times, obliquity, nutation, the Sun,
// the angles, sunrise and sunset and the planetary hour, all by the model's own formulas.
//
// Zones are hours west positive: UT = local time + zone, one hour less under daylight time.
// A zone or daylight write takes effect at the next date or time write (or JulianDate write),
// so a moment is loaded as Latitude, Longitude, LocalDate, TimeZone, TimeLMT, AllEntered.
#include <array>
#include <functional>
#include <stdexcept>
#include <string>

enum TDateStyle { dsAmerican, dsEuropean, dsScientific };

class EDateOutOfRange : public std::runtime_error {
public:
  explicit EDateOutOfRange(const std::string &message) : std::runtime_error(message) {}
};
class ELocationOutOfRange : public std::runtime_error {
public:
  explicit ELocationOutOfRange(const std::string &message) : std::runtime_error(message) {}
};
class ESiderealTOutOfRange : public std::runtime_error {
public:
  explicit ESiderealTOutOfRange(const std::string &message) : std::runtime_error(message) {}
};

namespace CalendarDetail {
struct TCalendarDate {
  int year, month, day;
  double time;  // the fraction of the day, in [0, 1)
};
// The calendar date (Julian before the reform, Gregorian after) of the day count j, in days from
// noon, with the day's fraction past midnight: Meeus's decoding.
TCalendarDate DecodeJD(double j);
}  // namespace CalendarDetail

class TPXDateTime {
public:
  using TNotifyEvent = std::function<void(TPXDateTime *sender)>;

  // The computer's clock reading now, taken as UT (zone 0, no daylight time).
  TPXDateTime();
  // The same from a given platform date-time number (days since 1899-12-30), taken as UT.
  explicit TPXDateTime(double platformDateTime);
  virtual ~TPXDateTime() = default;

  // ---- Date and time ----
  const std::string &LocalDate() const { return localDate_; }
  // Parses the text in DateStyle order; an unreadable text sets DateException and changes nothing.
  // So does a date that is no day of the calendar (a month outside 1 .. 12, a day past its
  // month's end), which also leaves the reason in ImpossibleDate.
  void SetLocalDate(const std::string &text);
  // Why the last LocalDate text was refused as no day of the calendar ("February 2004 has 29
  // days", "there is no month 13"); empty when it was a day or could not be read at all.
  const std::string &ImpossibleDate() const { return dateProblem_; }
  static std::string ImpossibleDateReason(int day, int month, int year);
  // The first year of the calendar (the Julian day count begins on 1 January -4712) and the
  // refusal of an earlier one, also the reason ImpossibleDate gives for it.
  static constexpr int FirstYear = -4712;
  static constexpr const char *NoSuchYear = "This year does not exist in any calendar";
  // The message for a date field whose text is no day of the calendar, naming the field:
  // Date: "2/31/2004" is not a day of the calendar (February 2004 has 29 days); a year before
  // the first: Date: "3/1/-5000": This year does not exist in any calendar.
  static std::string ImpossibleDateMessage(const std::string &field, const std::string &text,
                                           const std::string &reason);
  int LocalDay() const { return localDay_; }
  void SetLocalDay(int value);
  int LocalMonth() const { return localMonth_; }
  void SetLocalMonth(int value);
  int LocalYear() const { return localYear_; }
  void SetLocalYear(int value);
  TDateStyle DateStyle() const { return dateStyle_; }
  void SetDateStyle(TDateStyle value) { dateStyle_ = value; }
  std::string TimeLMT() const;
  // An unreadable text sets TimeException and changes nothing.
  void SetTimeLMT(const std::string &text);
  std::string TimeGMT() const;
  // An unreadable text raises EConvertError.
  void SetTimeGMT(const std::string &text);
  int UTDay() const { return utDay_; }
  void SetUTDay(int value);
  int UTMonth() const { return utMonth_; }
  void SetUTMonth(int value);
  int UTYear() const { return utYear_; }
  void SetUTYear(int value);
  double JulianDate() const { return julianDate_; }
  void SetJulianDate(double value);
  double TimeZone() const { return zoneHours_; }
  void SetTimeZone(double hours) { zoneHours_ = hours; }
  bool DSTime() const { return dsTime_; }
  void SetDSTime(bool value) { dsTime_ = value; }
  std::string DayOfWeek();
  int StdEpoch() const { return stdEpoch_; }
  void SetStdEpoch(int value) { Precess(value); }
  bool AllEntered() const { return false; }
  void SetAllEntered(bool value);

  // ---- Place ----
  std::string Latitude() const;
  void SetLatitude(const std::string &text);
  std::string Longitude() const;
  void SetLongitude(const std::string &text);
  int LatDeg() const { return latDeg_; }
  void SetLatDeg(int value);
  int LatMin() const { return latMin_; }
  void SetLatMin(int value);
  int LatSec() const { return latSec_; }
  void SetLatSec(int value);
  int LongDeg() const { return longDeg_; }
  void SetLongDeg(int value);
  int LongMin() const { return longMin_; }
  void SetLongMin(int value);
  int LongSec() const { return longSec_; }
  void SetLongSec(int value);
  const std::string &LatDir() const { return latDir_; }
  void SetLatDir(const std::string &value);
  const std::string &LongDir() const { return longDir_; }
  void SetLongDir(const std::string &value);
  double DecimalLatitude() const;
  double DecimalLongitude() const;
  int SecondsLongitude() const { return secondsLongitude_; }
  void SetSecondsLongitude(int value) { secondsLongitude_ = value; }
  // East positive; the value read is also kept.
  double DirectionalLong();

  // ---- Flags ----
  bool LLException() const { return llException_; }
  void SetLLException(bool value) { llException_ = value; }
  bool DateException() const { return dateException_; }
  void SetDateException(bool value) { dateException_ = value; }
  bool TimeException() const { return timeException_; }
  void SetTimeException(bool value) { timeException_ = value; }
  bool NoRiseSet() const { return noRiseSet_; }
  void SetNoRiseSet(bool value) { noRiseSet_ = value; }

  // ---- Sky of the moment (as of the last SetAllEntered(true)) ----
  double TimeGST() const { return timeGST_; }
  void SetTimeGST(double hours);
  double TimeLST() const { return timeLST_; }
  void SetTimeLST(double hours);
  double TimeGSTMeeus() const { return timeGSTMeeus_; }
  double MeanObl() const { return meanObl_; }
  double MeanRasc() const { return meanRasc_; }
  double TrueObl() const { return trueObl_; }
  double TrueRasc() const { return trueRasc_; }
  double NutObl() const { return nutObl_; }
  double NutLong() const { return nutLong_; }
  long double SunEclLong() const { return sunEclLong_; }
  std::string SunRiseTime() const;
  std::string SunSetTime() const;
  std::string SunSetY() const;
  std::string SunRiseT() const;
  double EquRAsc() const { return equRAsc_; }
  void SetEquRAsc(double hours);
  double EquDecl() const { return equDecl_; }
  void SetEquDecl(double degrees);
  double EclLat() const { return eclLat_; }
  void SetEclLat(double degrees);
  double EclLong() const;
  void SetEclLong(double degrees);
  double HorAltitude() const { return horAltitude_; }
  void SetHorAltitude(double degrees);
  double HorAzimuth() const { return horAzimuth_; }
  void SetHorAzimuth(double degrees);
  double HourAngle() const { return hourAngle_; }
  void SetHourAngle(double hours);
  long double Ascendant() const { return ascendant_; }
  long double Midheaven() const { return midheaven_; }
  long double Vertex() const { return vertex_; }
  const std::string &PlanetaryHr() const { return planetaryHr_; }
  std::string PHrBegins() const;
  std::string PHrEnds() const;
  const std::string &SectWatcher() const { return sectWatcher_; }
  // The sunrise at or before the moment and the sunset after it, as UT Julian days: the moment
  // is in the day when it lies between them. Under the midnight sun the day runs from local
  // midnight to the next; in the polar night the two are one moment.
  double SunriseMoment() const { return riseMoment_; }
  double SunsetMoment() const { return setMoment_; }
  // Whether the Sun stands above the horizon at the moment.
  bool IsDayTime() const { return sunUp_; }
  int MinElapsed() const;
  int MinRemain() const;

  // ---- Events ----
  TNotifyEvent OnChange;
  TNotifyEvent OnHandOver;

  // ---- Operations ----
  void ParseLatitude(const std::string &text);
  void ParseLongitude(const std::string &text);
  // The moment from a local date and a local time text (zone and daylight time as now written);
  // an unreadable time raises EConvertError and changes nothing.
  void SetLocalDateTime(int year, int month, const std::string &localTime, int day);
  // The moment from a UT date and a UT time text; an unreadable time raises EConvertError.
  void SetUTDateTime(int year, int month, const std::string &utTime, int day);
  // Julian day of a calendar date (Gregorian from 1582-10-05 0:00, Julian before), the time of
  // day carried as the fraction of `day`; day and month may run past their ranges.
  static double JulianDayOf(int year, int month, double day);
  // A moment on the nearest whole second of UT: a Julian day near 2.45 million holds a clock
  // time only to some 40 microseconds, and moments added up from lengths in days fall a little
  // either side of their second, which a text read to the truncated second would show a second
  // (or, at midnight, a day) early. A moment beyond the calendars comes back as it was.
  static double ToTheSecond(double jd);
  // A calendar date as text in a date order: "d/m/y" European, "m/d/y" American, "y/m/d" Scientific.
  static std::string DateText(int day, int month, int year, TDateStyle style);
  // The computer's date today in that order.
  static std::string TodayText(TDateStyle style);
  // The length of a month (1 .. 12) of a year, Julian before 1582 and Gregorian after; 0 for
  // a month outside 1 .. 12.
  static int DaysInMonth(int month, int year);
  void DecodeLocalDate();
  void DecodeUTDate();
  virtual void Change();
  virtual void HandOver();

  // ---- Helpers of the sky computation ----
  // The Sun's ecliptic longitude (degrees) at a Julian day, epoch-1980 elements.
  double SunLongitudeAt(double julianDay) const;
  // EclLat/EclLong to EquRAsc/EquDecl with the obliquity of StdEpoch.
  void EclipticToEquatorial();
  // Mean obliquity of 1 January of a year, in radians.
  static double EpochObliquity(int year);
  // Rising and setting of the body at EquRAsc/EquDecl into StarRise/StarSet.
  void CalcRiseSet();
  // Local times of day of sunrise and sunset with the Sun taken at the Julian day.
  double SunRiseAt(double julianDay);
  double SunSetAt(double julianDay);
  // Greenwich sidereal time (hours) to UT on the current UT date, as a fraction of a day.
  double UTFromGST(double gstHours) const;
  // Ecliptic longitude (degrees, [0, 360)) rising for a sidereal angle, latitude and obliquity
  // (degrees); defined for every input, the poles included.
  static double AscendantFor(double siderealAngle, double latitude, double obliquity);
  // Precesses EquRAsc/EquDecl from StdEpoch to a new epoch year and makes it StdEpoch.
  void Precess(int newEpoch);

  // Ends of the twelve planetary hours last worked out, by any instance.
  static const std::array<double, 12> &PlanetaryHourBoundaries() { return planetaryHourBoundaries_; }

private:
  void Init(double platformDateTime);
  void SetLocalDateTimeValue(int year, int month, double timeOfDay, double day);
  void SetUTDateTimeValue(int year, int month, double timeOfDay, double day);
  void StoreJulianDate(double jd);
  void StoreAndDecode(double jd);
  double ZoneDays() const;
  double ActiveZoneDays() const;
  void CheckDay(int day, int month, int year) const;

  void CalcUTTime();
  void CalcGST();
  void CalcLST();
  void CalcGSTMeeus();
  void CalcSunLongitude();
  void CalcMeanObliquity();
  void CalcNutation();
  void CalcTrueRasc();
  void CalcDateTimeAngles();
  void CalcSunRiseSet();
  void CalcPlanetaryHour();
  int CalcWeekday();
  void CalcSunMoments();
  double LocalTimeOfDay(double moment) const;
  int WeekdayAt(double moment) const;
  double GSTFromLST(double lst) const;
  double OnEventDate(double raw, double eventLocalDay, double utDay, double z) const;
  double LocalFromUT(double ut) const;
  double GSTBase(double &t0) const;

  // date and time
  std::string localDate_;
  int localDay_ = 1, localMonth_ = 1, localYear_ = 2000;
  int utDay_ = 1, utMonth_ = 1, utYear_ = 2000;
  double localTime_ = 0;  // fraction of a day in [0, 1)
  double utTime_ = 0;
  TDateStyle dateStyle_ = dsAmerican;
  double julianDate_ = 0;
  double zoneHours_ = 0;
  bool dsTime_ = false;
  // the zone and daylight time of the last decoding: what the local parts are in
  double activeZoneHours_ = 0;
  bool activeDSTime_ = false;
  double created_ = 0;
  double workingJD_ = 0;
  int stdEpoch_ = 2000;
  int weekday_ = 0;
  std::string dayOfWeek_;
  std::string dateProblem_;

  // place
  std::string latitudeText_, longitudeText_;
  int latDeg_ = 0, latMin_ = 0, latSec_ = 0;
  int longDeg_ = 0, longMin_ = 0, longSec_ = 0;
  std::string latDir_, longDir_;  // empty until a place is written
  int secondsLongitude_ = 0;
  double directionalLong_ = 0, directionalLat_ = 0;

  bool llException_ = false, dateException_ = false, timeException_ = false, noRiseSet_ = false;

  // sky
  double timeGST_ = 0, timeLST_ = 0, timeGSTMeeus_ = 0;
  double meanObl_ = 0, meanRasc_ = 0, trueObl_ = 0, trueRasc_ = 0, nutObl_ = 0, nutLong_ = 0;
  long double sunEclLong_ = 0;
  long double ascendant_ = 0, midheaven_ = 0, vertex_ = 0;
  double sunRise_ = 0, sunSet_ = 0, sunSetY_ = 0, sunRiseT_ = 0;
  double starRise_ = 0, starSet_ = 0;
  double riseST_ = 0, setST_ = 0;  // rise and set sidereal times of the working body
  bool lastRiseSetFailed_ = false;
  bool lastBodyAlwaysUp_ = false;
  double equRAsc_ = 0, equDecl_ = 0, eclLat_ = 0, eclLong_ = 0;
  double horAltitude_ = 0, horAzimuth_ = 0, hourAngle_ = 0;
  std::string planetaryHr_, sectWatcher_;
  int hourNumber_ = 1;
  bool sunUp_ = false;
  int polarSun_ = 0;  // 1 midnight sun, -1 polar night
  double riseMoment_ = 0, setMoment_ = 0, prevSetMoment_ = 0, nextRiseMoment_ = 0;
  double hrBegins_ = 0, hrEnds_ = 0;
  int minElapsed_ = 0, minRemain_ = 0;

  static std::array<double, 12> planetaryHourBoundaries_;
};

// Whether a latitude or longitude text reads and names a place on Earth (at most 90 or 180
// degrees, minutes and seconds below 60, no longer than the entry fields take), as the chart
// entry accepts it; the model holds what it read.
bool CoordinateTextReads(const std::string &text, TPXDateTime &model, bool latitude);

// Zones of the world lie within half a day of Greenwich, a local mean time within as much: a zone
// beyond (1e308) puts the moment outside any calendar. False for nan.
bool ZoneInRange(double hours);
// The range as a message names it.
constexpr const char *ZoneRangeText = "hours from -24 to 24, west of Greenwich positive";
