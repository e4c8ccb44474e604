/*
 * Reads time zone source text, the input of zic, and answers which offset, saving and abbreviation
 * a zone had at a local time. Load parses the text into zones, rule sets and links and has to
 * succeed before the rest is of use. FindZone turns a name into the index that Periods and
 * AtLocalTime take unchecked. Periods has Build walk the zone's lines, with RuleChanges for those
 * that name rules and Tidied for the result, and keeps the list in Cache for later calls.
 */
#include "platform/AtlasTz.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

constexpr int64_t SecondsPerDay = 86400;

// Splits a line at blanks and drops what follows an unquoted '#'. Quotes only switch the meaning
// of blanks and '#' and are not kept themselves. No field that comes out is empty, which lets the
// parsers read a field's first character without a test.
std::vector<std::string> Fields(const std::string &line) {
  std::vector<std::string> out;
  std::string current;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && c == '#') break;
    if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

std::string Lower(std::string s) {
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The source abbreviates its keywords to any unambiguous beginning ("Ap", "lastSu", "o").
int MatchWord(const std::string &token, const std::vector<std::string> &words) {
  // "jun" gives 5, while "ju" begins both june and july and gives -1. A word matched in full wins
  // over mere beginnings.
  std::string t = Lower(token);
  if (t.empty()) return -1;
  int found = -1;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].compare(0, t.size(), t) == 0) {
      if (words[i].size() == t.size()) return static_cast<int>(i);
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
  }
  return found;
}

const std::vector<std::string> MonthWords = {"january", "february", "march",     "april",   "may",      "june",
                                             "july",    "august",   "september", "october", "november", "december"};
// Sunday is 0, the numbering WeekdayOfDays gives too; LocalSeconds subtracts one from the other,
// so the two must stay alike.
const std::vector<std::string> WeekdayWords = {"sunday",   "monday", "tuesday", "wednesday",
                                               "thursday", "friday", "saturday"};

int ParseMonth(const std::string &token) {
  int m = MatchWord(token, MonthWords);
  if (m < 0) throw std::runtime_error("bad month " + token);
  return m + 1;
}

int ParseWeekday(const std::string &token) {
  int d = MatchWord(token, WeekdayWords);
  if (d < 0) throw std::runtime_error("bad weekday " + token);
  return d;
}

// [-]h[:mm[:ss]] with an optional suffix; "-" is zero.
int ParseHms(const std::string &text, char *suffix) {
  if (suffix) *suffix = 0;
  if (text == "-") return 0;
  size_t i = 0;
  // The sign is kept apart from the hours because "-0:30" has hours of zero and would otherwise
  // lose it; it gives -1800.
  int sign = 1;
  if (i < text.size() && text[i] == '-') {
    sign = -1;
    ++i;
  }
  int parts[3] = {0, 0, 0};
  int n = 0;
  std::string digits;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c == ':') {
      if (n >= 2) throw std::runtime_error("bad time " + text);
      parts[n++] = digits.empty() ? 0 : std::stoi(digits);
      digits.clear();
    } else if (c == '.') {
      // fractions of a second are dropped, as zic rounds them away
      parts[n++] = digits.empty() ? 0 : std::stoi(digits);
      digits.clear();
      while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) ++i;
      n = 3;
    } else {
      if (suffix) *suffix = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      break;
    }
  }
  // The last number has no colon after it and is stored here: "2:30s" puts 2 in the loop and 30
  // here, so the result is 9000 with suffix 's'.
  if (n < 3) parts[n] = digits.empty() ? 0 : std::stoi(digits);
  return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

// Division rounds down, not towards zero, so that moments before 1970 fall on the right day:
// second -1 belongs to day -1, not day 0. The divisor is positive in FloorMod.
int FloorDiv(int64_t a, int64_t b) { return static_cast<int>(a / b - ((a % b != 0) && ((a < 0) != (b < 0)))); }

int64_t FloorMod(int64_t a, int64_t b) {
  int64_t m = a % b;
  return m < 0 ? m + b : m;
}

int WeekdayOfDays(int64_t days) { return static_cast<int>(FloorMod(days + 4, 7)); } // 1970-01-01 was a Thursday

int YearOfDays(int64_t z) {
  // civil_from_days of Howard Hinnant's calendar algorithms, year only
  z += 719468;
  // Years are counted from 1 March in eras of 400 years (146097 days), which puts the leap day
  // last. January and February therefore belong to the counted year before and get one added at
  // the end: day 0 gives yoe 369 in era 4 and m 1, so 1969 + 1 = 1970.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 19800 gives "+0530", -3600 gives "-01" and 0 gives "+00".
std::string OffsetText(int seconds) {
  // zic's %z: sign, two-digit hours, then minutes and seconds only where needed
  char sign = '+';
  if (seconds < 0) {
    sign = '-';
    seconds = -seconds;
  }
  int s = seconds % 60, m = (seconds / 60) % 60, h = seconds / 3600;
  char buf[16];
  if (s != 0)
    std::snprintf(buf, sizeof buf, "%c%02d%02d%02d", sign, h, m, s);
  else if (m != 0)
    std::snprintf(buf, sizeof buf, "%c%02d%02d", sign, h, m);
  else
    std::snprintf(buf, sizeof buf, "%c%02d", sign, h);
  return buf;
}

} // namespace

// Days from 1970-01-01 in the Gregorian calendar, the reverse of YearOfDays and with the same
// March-based year. The day is not checked against the month's length; one too large runs on into
// the next month.
int64_t TAtlasTzDatabase::DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  // Taking 399 off first makes the truncating division round down for negative years, which rules
  // open at their beginning do reach (RuleChanges starts as early as -5000).
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Seconds since 1970 as a local clock would show them, with no offset applied; ToUt does that
// later, when the saving is known. A time of 24:00 or more, or a negative one, simply moves into a
// neighbouring day.
int64_t TAtlasTzDatabase::LocalSeconds(int year, int month, const TDaySpec &on, int atSeconds) {
  int64_t days = 0;
  switch (on.Kind) {
  case TDaySpec::Fixed:
    days = DaysFromCivil(year, month, on.Day);
    break;
  case TDaySpec::LastWeekday: {
    // Starts from the month's last day, found as the day before the next month's first, and steps
    // back: 31 October 2024 is a Thursday (4), so the last Sunday (0) lies 4 days earlier, on the
    // 27th.
    days = (month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1)) - 1;
    days -= FloorMod(WeekdayOfDays(days) - on.Weekday, 7);
    break;
  }
  case TDaySpec::WeekdayOnOrAfter:
    days = DaysFromCivil(year, month, on.Day);
    // For Sun>=8 in March 2024 the 8th is a Friday (5), and FloorMod(0 - 5, 7) = 2 gives the 10th.
    // The step may cross the end of the month, as the one below may cross its beginning.
    days += FloorMod(on.Weekday - WeekdayOfDays(days), 7);
    break;
  case TDaySpec::WeekdayOnOrBefore:
    days = DaysFromCivil(year, month, on.Day);
    days -= FloorMod(WeekdayOfDays(days) - on.Weekday, 7);
    break;
  }
  return days * SecondsPerDay + atSeconds;
}

namespace {

// Reads the ON forms "lastSun", "Sun>=8", "Sun<=25" and a plain day number. Text that is none of
// these throws, which makes Load fail.
template <class TSpec> TSpec ParseDay(const std::string &text) {
  TSpec spec;
  if (text.size() > 4 && Lower(text.substr(0, 4)) == "last") {
    spec.Kind = TSpec::LastWeekday;
    spec.Weekday = ParseWeekday(text.substr(4));
    return spec;
  }
  size_t ge = text.find(">=");
  size_t le = text.find("<=");
  if (ge != std::string::npos || le != std::string::npos) {
    size_t at = ge != std::string::npos ? ge : le;
    spec.Kind = ge != std::string::npos ? TSpec::WeekdayOnOrAfter : TSpec::WeekdayOnOrBefore;
    spec.Weekday = ParseWeekday(text.substr(0, at));
    spec.Day = std::stoi(text.substr(at + 2));
    return spec;
  }
  spec.Day = std::stoi(text);
  return spec;
}

// The suffixes u, g and z all mean universal time; no suffix, or one not listed, means the wall
// clock.
template <class TClockT> TClockT ParseClock(const std::string &text) {
  TClockT clock;
  char suffix = 0;
  clock.Seconds = ParseHms(text, &suffix);
  switch (suffix) {
  case 's':
    clock.Base = 's';
    break;
  case 'u':
  case 'g':
  case 'z':
    clock.Base = 'u';
    break;
  default:
    clock.Base = 'w';
  }
  return clock;
}

// SAVE, with zic's optional 's' (standard time) or 'd' (daylight time) mark.
void ParseSave(const std::string &text, int &save, bool &isDst) {
  char suffix = 0;
  save = ParseHms(text, &suffix);
  // Without a mark, any saving other than zero counts as daylight time, a negative one too:
  // "-1:00" gives -3600 and true, "1:00s" gives 3600 and false.
  isDst = suffix == 'd' ? true : suffix == 's' ? false : save != 0;
}

// A local time read in its clock ('u' universal, 's' standard, 'w' the wall) as universal time.
int64_t ToUt(int64_t local, char base, int stdoff, int save) {
  // 02:00 on the wall with an hour of standard offset and an hour of saving is 7200 - 3600 - 3600
  // = 0, midnight universal; read as standard time it would be 01:00.
  if (base != 'u') local -= stdoff;
  if (base == 'w') local -= save;
  return local;
}

} // namespace

// STDOFF RULES FORMAT [UNTIL], from field `at` of a zone line or its continuation.
TAtlasTzDatabase::TZoneLine TAtlasTzDatabase::ParseZoneLine(const std::vector<std::string> &f, size_t at) {
  if (f.size() < at + 3) throw std::runtime_error("short zone line");
  TZoneLine line;
  line.StdOffset = ParseHms(f[at], nullptr);
  // The RULES column is "-" for neither rules nor saving, an amount of saving when it begins with
  // a digit (after a minus or not), or else the name of a rule set.
  const std::string &r = f[at + 1];
  if (r == "-") {
  } else if (std::isdigit(static_cast<unsigned char>(r[0])) ||
             (r[0] == '-' && r.size() > 1 && std::isdigit(static_cast<unsigned char>(r[1])))) {
    ParseSave(r, line.FixedSave, line.FixedIsDst);
  } else {
    line.Rules = r;
  }
  line.Format = f[at + 2];
  if (f.size() > at + 3) {
    line.HasUntil = true;
    line.UntilYear = std::stoi(f[at + 3]);
    // UNTIL may stop after any of its parts; those left out keep the defaults of TZoneLine.
    if (f.size() > at + 4) line.UntilMonth = ParseMonth(f[at + 4]);
    if (f.size() > at + 5) line.UntilDay = ParseDay<TDaySpec>(f[at + 5]);
    if (f.size() > at + 6) line.UntilAt = ParseClock<TClock>(f[at + 6]);
  }
  return line;
}

// Rule NAME FROM TO - IN ON AT SAVE LETTER/S
TAtlasTzDatabase::TRule TAtlasTzDatabase::ParseRuleLine(const std::vector<std::string> &f) {
  if (f.size() < 10) throw std::runtime_error("short rule line");
  TRule rule;
  int fromWord = MatchWord(f[2], {"minimum", "maximum"});
  // The years -999999 and 999999 stand for an open beginning and end. "maximum" as FROM or
  // "minimum" as TO is not accepted: std::stoi throws on the word.
  rule.From = fromWord == 0 ? -999999 : std::stoi(f[2]);
  int toWord = MatchWord(f[3], {"only", "maximum", "minimum"});
  rule.To = toWord == 0 ? rule.From : toWord == 1 ? 999999 : std::stoi(f[3]);
  rule.Month = ParseMonth(f[5]);
  rule.On = ParseDay<TDaySpec>(f[6]);
  rule.At = ParseClock<TClock>(f[7]);
  ParseSave(f[8], rule.Save, rule.IsDst);
  rule.Letters = f[9] == "-" ? "" : f[9];
  return rule;
}

// Empties the database first and fills it only after the whole text has parsed, so a failed Load
// leaves no zones behind. It also drops the cached lists, and with them the references Periods has
// returned.
bool TAtlasTzDatabase::Load(const std::string &path) {
  Zones.clear();
  ZoneIndex.clear();
  RuleSets.clear();
  Cache.clear();
  std::ifstream in(path);
  if (!in) return false;
  std::vector<TZone> zones;
  std::map<std::string, std::vector<TRule>> rules;
  std::vector<std::pair<std::string, std::string>> links; // name, target
  try {
    std::string text;
    bool inZone = false;
    while (std::getline(in, text)) {
      std::vector<std::string> f = Fields(text);
      if (f.empty()) continue;
      std::string kind = Lower(f[0]);
      if (kind == "r" || kind == "rule") {
        TRule rule = ParseRuleLine(f);
        rules[f[1]].push_back(rule);
        inZone = false;
      } else if (kind == "z" || kind == "zone") {
        if (f.size() < 5) throw std::runtime_error("short zone line");
        TZone zone;
        zone.Name = f[1];
        zone.Lines.push_back(ParseZoneLine(f, 2));
        zones.push_back(zone);
        // A line with an UNTIL is followed by a continuation line, which has no keyword and starts
        // directly with its offset. The first line without UNTIL ends the zone.
        inZone = zones.back().Lines.back().HasUntil;
      } else if (kind == "l" || kind == "link") {
        // The source gives the target first and the new name second; the pair is stored the other
        // way round.
        if (f.size() >= 3) links.emplace_back(f[2], f[1]);
        inZone = false;
      } else if (inZone) {
        zones.back().Lines.push_back(ParseZoneLine(f, 0));
        inZone = zones.back().Lines.back().HasUntil;
      }
    }
  } catch (const std::exception &) {
    return false;
  }
  std::sort(zones.begin(), zones.end(), [](const TZone &a, const TZone &b) { return a.Name < b.Name; });
  Zones = std::move(zones);
  RuleSets = std::move(rules);
  for (size_t i = 0; i < Zones.size(); ++i) ZoneIndex[Zones[i].Name] = static_cast<int>(i);
  // a link may point at another link
  for (int pass = 0; pass < 4; ++pass)
    for (const auto &[name, target] : links) {
      // Each pass resolves the links whose target is already known, so a chain of up to four links
      // resolves whatever their order in the file. A name that is already known keeps its zone,
      // and a link whose target stays unknown is dropped.
      auto t = ZoneIndex.find(target);
      if (t != ZoneIndex.end() && !ZoneIndex.count(name)) ZoneIndex[name] = t->second;
    }
  // One entry for each zone, under the same index; Periods relies on it.
  Cache.assign(Zones.size(), TCache{});
  return !Zones.empty();
}

// A link's name gives the index of the zone it leads to. The match is exact, case included, and -1
// must not be passed on to Periods or AtLocalTime.
int TAtlasTzDatabase::FindZone(const std::string &name) const {
  auto it = ZoneIndex.find(name);
  return it == ZoneIndex.end() ? -1 : it->second;
}

std::string TAtlasTzDatabase::Abbreviate(const TZoneLine &line, const std::string &letters, bool isDst, int save) {
  const std::string &format = line.Format;
  size_t slash = format.find('/');
  // A pair such as "GMT/BST" is chosen by isDst alone, and % is not expanded in it. Otherwise
  // "E%sT" with the letters "D" gives "EDT".
  if (slash != std::string::npos) return isDst ? format.substr(slash + 1) : format.substr(0, slash);
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      char spec = format[++i];
      if (spec == 's')
        out += letters;
      else if (spec == 'z')
        out += OffsetText(line.StdOffset + save);
      else
        out += spec;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The changes a line's rules make through the line's last year, in the order zic takes them
// (the earliest in universal time first); `save` is the saving in force, carried from line to
// line, and `start` what the line begins with when it begins at the end of the one before.
std::vector<TTzPeriod> TAtlasTzDatabase::RuleChanges(const TZoneLine &line, const std::vector<TRule> &rules,
                                                     int throughYear, int64_t startTime, int &save,
                                                     TLineStart &start) {
  const bool useUntil = line.HasUntil;
  const int stdoff = line.StdOffset;
  const int64_t untilLocal =
      useUntil ? LocalSeconds(line.UntilYear, line.UntilMonth, line.UntilDay, line.UntilAt.Seconds) : 0;
  // Captures save by reference: each change applied below alters how the following wall times, and
  // the line's UNTIL, convert to universal time.
  auto toUt = [&](int64_t local, char base) { return ToUt(local, base, stdoff, save); };
  std::vector<TTzPeriod> mine;
  int firstYear = 999999;
  for (const TRule &r : rules) firstYear = std::min(firstYear, r.From);
  // Keeps a rule set with a "minimum" year from being walked through from -999999.
  firstYear = std::max(firstYear, -5000);
  const int lastYear = useUntil ? line.UntilYear : throughYear;
  std::vector<int64_t> temp(rules.size());
  std::vector<bool> todo(rules.size());
  for (int year = firstYear; year <= lastYear; ++year) {
    for (size_t j = 0; j < rules.size(); ++j) {
      todo[j] = year >= rules[j].From && year <= rules[j].To;
      // Kept as local time, since its universal time depends on the saving in force when its turn
      // comes.
      if (todo[j]) temp[j] = LocalSeconds(year, rules[j].Month, rules[j].On, rules[j].At.Seconds);
    }
    for (;;) {
      int k = -1;
      int64_t ktime = 0;
      for (size_t j = 0; j < rules.size(); ++j) {
        if (!todo[j]) continue;
        // Converted anew on every round, because the change taken last may have altered save. Of
        // two changes at the same moment the earlier rule in the list goes first.
        int64_t jtime = toUt(temp[j], rules[j].At.Base);
        if (k < 0 || jtime < ktime) {
          k = static_cast<int>(j);
          ktime = jtime;
        }
      }
      if (k < 0) break;
      const TRule &rule = rules[k];
      todo[k] = false;
      if (useUntil && ktime >= toUt(untilLocal, line.UntilAt.Base)) {
        // A change that comes too late for this line can still lend its abbreviation, if it has
        // the offset the line begins with.
        if (!start.HaveAbbreviation && stdoff + rule.Save == start.Offset) {
          start.Abbreviation = Abbreviate(line, rule.Letters, rule.IsDst, rule.Save);
          start.HaveAbbreviation = true;
        }
        break;
      }
      // Set for changes before the line's start too, so that a line beginning in July knows the
      // saving that began in spring.
      save = rule.Save;
      // A change exactly at the line's start takes the place of the opening period, and Build then
      // adds none.
      if (start.Use && ktime == startTime) start.Use = false;
      if (start.Use) {
        if (ktime < startTime) {
          start.Offset = stdoff + save;
          start.Abbreviation = Abbreviate(line, rule.Letters, rule.IsDst, rule.Save);
          start.HaveAbbreviation = true;
          continue;
        }
        if (!start.HaveAbbreviation && start.Offset == stdoff + save) {
          start.Abbreviation = Abbreviate(line, rule.Letters, rule.IsDst, rule.Save);
          start.HaveAbbreviation = true;
        }
      }
      mine.push_back({ktime, stdoff, rule.Save, Abbreviate(line, rule.Letters, rule.IsDst, rule.Save), false});
    }
  }
  return mine;
}

// zic's tidying of the result: a stretch that the wall clock never shows (it ends, in its
// own offset, no later than it began in the offset before it) gives way to the next one,
// and a change to the same clock is no change.
std::vector<TTzPeriod> TAtlasTzDatabase::Tidied(std::vector<TTzPeriod> out) {
  std::stable_sort(out.begin(), out.end(),
                   [](const TTzPeriod &a, const TTzPeriod &b) { return a.StartUt < b.StartUt; });
  std::vector<TTzPeriod> merged;
  auto total = [](const TTzPeriod &p) { return static_cast<int64_t>(p.StdOffset) + p.Save; };
  for (TTzPeriod &p : out) {
    p.MeanTime = p.Abbreviation == "LMT";
    if (merged.size() >= 2) {
      const TTzPeriod &last = merged.back();
      const TTzPeriod &before = merged[merged.size() - 2];
      // Both sides are wall times: if the last stretch began under an offset of 3600, has offset 0
      // and ends 1800 seconds later, then 1800 + 0 <= 0 + 3600 holds and it is dropped, with the
      // next one taking over its start.
      if (p.StartUt + total(last) <= last.StartUt + total(before)) {
        const int64_t at = last.StartUt;
        merged.back() = p;
        merged.back().StartUt = at;
        continue;
      }
    }
    if (!merged.empty()) {
      const TTzPeriod &b = merged.back();
      if (b.StdOffset == p.StdOffset && b.Save == p.Save && b.Abbreviation == p.Abbreviation) continue;
    }
    merged.push_back(p);
  }
  return merged;
}

// zic's own walk through a zone's lines and rules (its "outzone"), keeping for every
// stretch the standard offset and the saving apart.
std::vector<TTzPeriod> TAtlasTzDatabase::Build(const TZone &zone, int throughYear) const {
  std::vector<TTzPeriod> out;
  // Carried from line to line, since a line's wall-clock UNTIL and the first changes of the next
  // line are read with the saving then in force.
  int save = 0;
  int64_t startTime = BeginningOfTime;
  for (size_t i = 0; i < zone.Lines.size(); ++i) {
    const TZoneLine &line = zone.Lines[i];
    const int stdoff = line.StdOffset;
    TLineStart start;
    start.Use = i > 0;
    start.Offset = stdoff;
    auto it = line.Rules.empty() ? RuleSets.end() : RuleSets.find(line.Rules);
    // A rule name with no rule set is treated like a line without rules: one period with the
    // line's fixed saving.
    if (it == RuleSets.end()) {
      save = line.FixedSave;
      out.push_back({start.Use ? startTime : BeginningOfTime, stdoff, save,
                     Abbreviate(line, "", line.FixedIsDst, save), false});
    } else {
      const std::vector<TRule> &rules = it->second;
      const std::vector<TTzPeriod> mine = RuleChanges(line, rules, throughYear, startTime, save, start);
      if (start.Use) {
        // RuleChanges has left in start.Offset the whole offset at the line's start; what exceeds
        // the standard offset is the saving.
        bool isDst = start.Offset != stdoff;
        if (!start.HaveAbbreviation) start.Abbreviation = Abbreviate(line, "", isDst, start.Offset - stdoff);
        out.push_back({startTime, stdoff, start.Offset - stdoff, start.Abbreviation, false});
      } else if (i == 0) {
        // a zone that starts with rules: before its first change, its standard time
        std::string letters;
        for (const TRule &r : rules)
          if (r.Save == 0) {
            letters = r.Letters;
            break;
          }
        out.push_back({BeginningOfTime, stdoff, 0, Abbreviate(line, letters, false, 0), false});
      }
      out.insert(out.end(), mine.begin(), mine.end());
    }
    // The line ends at its UNTIL, read with the saving in force at its end.
    if (line.HasUntil)
      startTime = ToUt(LocalSeconds(line.UntilYear, line.UntilMonth, line.UntilDay, line.UntilAt.Seconds),
                       line.UntilAt.Base, stdoff, save);
  }
  return Tidied(std::move(out));
}

const std::vector<TTzPeriod> &TAtlasTzDatabase::Periods(int zone, int throughYear) const {
  TCache &cache = Cache[zone];
  if (cache.ThroughYear < throughYear) {
    // Building through 2100 at least lets requests for earlier years share one list; asking for
    // 2150 builds it anew. The returned reference is to the cached list, whose content such a
    // rebuild replaces.
    cache.ThroughYear = std::max(throughYear, 2100);
    cache.Periods = Build(Zones[zone], cache.ThroughYear);
  }
  return cache.Periods;
}

// wallSeconds counts local clock time from 1970-01-01 00:00. Local mean time periods are compared
// with the place's own mean offset, but the period returned still carries the zone's, so the
// caller has to look at MeanTime.
TTzPeriod TAtlasTzDatabase::AtLocalTime(int zone, int64_t wallSeconds, int placeMeanOffset) const {
  const int year = YearOfDays(FloorDiv(wallSeconds, SecondsPerDay));
  // One year more, so that a change just after New Year in universal time is in the list.
  const std::vector<TTzPeriod> &periods = Periods(zone, year + 1);
  auto offsetOf = [&](const TTzPeriod &p) { return p.MeanTime ? placeMeanOffset : p.StdOffset + p.Save; };
  size_t chosen = 0;
  for (size_t k = 1; k < periods.size(); ++k) {
    // The list is in order of time and no offset comes near two days, so later changes cannot
    // apply yet.
    if (periods[k].StartUt > wallSeconds + 2 * SecondsPerDay) break;
    // The larger offset settles both kinds of change for the earlier period. At 01:00 universal,
    // going from 3600 to 7200 or back, the new period begins at 03:00 on the wall, so 02:30,
    // skipped in one case and shown twice in the other, still gets the old one.
    const int64_t wallOfChange = periods[k].StartUt + std::max(offsetOf(periods[k - 1]), offsetOf(periods[k]));
    if (wallSeconds >= wallOfChange) chosen = k;
  }
  return periods.empty() ? TTzPeriod{} : periods[chosen];
}
