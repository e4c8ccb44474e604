#pragma once
// The tz database read from its source form (the zic input that Debian ships as
// /usr/share/zoneinfo/tzdata.zi), so that every period keeps what the compiled files lose:
// the standard offset and the daylight saving apart. That split is what tells daylight,
// war and double summer time from a change of standard zone.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One stretch of a zone's history: from StartUt (seconds since 1970-01-01 0:00 UT) on,
// clocks show UT + StdOffset + Save. Offsets in seconds, east positive.
struct TTzPeriod {
  int64_t StartUt = 0;
  int StdOffset = 0;
  int Save = 0;
  std::string Abbreviation;
  // A local mean time line of the database (abbreviation "LMT"): the mean time of the
  // zone's reference city, which a caller replaces by the mean time of its own place.
  bool MeanTime = false;
};

class TAtlasTzDatabase {
public:
  static constexpr const char *DefaultPath = "/usr/share/zoneinfo/tzdata.zi";
  // The first stretch of every zone starts here: "since ever".
  static constexpr int64_t BeginningOfTime = INT64_MIN / 4;

  // Reads the whole source; false when the file cannot be read or holds no zone
  // (the database then stays empty).
  bool Load(const std::string &path = DefaultPath);
  bool Loaded() const { return !Zones.empty(); }

  // Zones by their own names, sorted; links are resolved by FindZone only.
  int ZoneCount() const { return static_cast<int>(Zones.size()); }
  const std::string &ZoneName(int zone) const { return Zones[zone].Name; }
  // Index of a zone or link name; -1 when the database has neither.
  int FindZone(const std::string &name) const;

  // The zone's history up to the end of the given year at least, in time order.
  const std::vector<TTzPeriod> &Periods(int zone, int throughYear) const;

  // The stretch in force at a local wall time (seconds since 1970-01-01 0:00 of the wall
  // clock) for a place whose own mean time is placeMeanOffset seconds east of UT; mean-time
  // stretches are read with that offset. A wall time in a gap or an overlap belongs to the
  // stretch before the change: the later stretch starts only when the wall clock has passed
  // the change under both offsets.
  TTzPeriod AtLocalTime(int zone, int64_t wallSeconds, int placeMeanOffset) const;

  // Days from 1970-01-01 of a proleptic Gregorian date.
  static int64_t DaysFromCivil(int64_t year, int month, int day);

private:
  struct TDaySpec {
    enum TKind { Fixed, LastWeekday, WeekdayOnOrAfter, WeekdayOnOrBefore } Kind = Fixed;
    int Day = 1;
    int Weekday = 0; // 0 Sunday .. 6 Saturday
  };
  // A clock time with its suffix: 'w' wall, 's' standard, 'u' universal.
  struct TClock {
    int Seconds = 0;
    char Base = 'w';
  };
  struct TRule {
    int From = 0, To = 0;
    int Month = 1;
    TDaySpec On;
    TClock At;
    int Save = 0;
    bool IsDst = false;
    std::string Letters;
  };
  struct TZoneLine {
    int StdOffset = 0;
    std::string Rules; // empty: no rules
    int FixedSave = 0;
    bool FixedIsDst = false;
    std::string Format;
    bool HasUntil = false;
    int UntilYear = 0, UntilMonth = 1;
    TDaySpec UntilDay;
    TClock UntilAt;
  };
  struct TZone {
    std::string Name;
    std::vector<TZoneLine> Lines;
  };
  struct TCache {
    int ThroughYear = -1;
    std::vector<TTzPeriod> Periods;
  };

  // What a line of a zone begins with when it begins where the line before it ended.
  struct TLineStart {
    bool Use = false;
    int Offset = 0;
    std::string Abbreviation;
    bool HaveAbbreviation = false;
  };

  static TZoneLine ParseZoneLine(const std::vector<std::string> &fields, size_t at);
  static TRule ParseRuleLine(const std::vector<std::string> &fields);
  static int64_t LocalSeconds(int year, int month, const TDaySpec &on, int atSeconds);
  static std::string Abbreviate(const TZoneLine &line, const std::string &letters, bool isDst, int save);
  static std::vector<TTzPeriod> RuleChanges(const TZoneLine &line, const std::vector<TRule> &rules, int throughYear,
                                            int64_t startTime, int &save, TLineStart &start);
  static std::vector<TTzPeriod> Tidied(std::vector<TTzPeriod> periods);
  std::vector<TTzPeriod> Build(const TZone &zone, int throughYear) const;

  std::vector<TZone> Zones;
  std::map<std::string, int> ZoneIndex;    // zone and link names
  std::map<std::string, std::vector<TRule>> RuleSets;
  mutable std::vector<TCache> Cache;
};
