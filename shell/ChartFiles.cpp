#include "shell/ChartFiles.h"

#include "core/ProgramOptions.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "core/PXBirthCharts.h"
#include "platform/CodePage1252.h"
#include "platform/Convert.h"
#include "platform/ReadFile.h"
#include "platform/SaveFile.h"
#include "platform/TextLines.h"
#include "platform/Utf8.h"

namespace ChartFiles {

namespace {
constexpr double LegacyZones[30] = {-12, -11, -10, -9.5, -9, -8, -7.5, -7, -6.5, -6, -5.5, -5, -4, -3, -2,
                                    -1,  0,   1,   2,    3,  3.5, 4,  5,    6,  7,    8,  9,    10, 10.5, 11};

std::string Line(const std::vector<std::string> &lines, size_t i) { return i < lines.size() ? lines[i] : std::string(); }

bool EndsWithCht(const std::string &s) {
  return s.size() >= 4 && s.compare(s.size() - 4, 4, ".cht") == 0;
}
}  // namespace

double LegacyZoneHours(int index) { return index >= 0 && index < 30 ? LegacyZones[index] : 0.0; }

std::string ZoneText(double hours) { return FloatToStr(hours); }

std::string LegacyZoneInfo(double hours) { return hours >= 0 ? "Zone +" + ZoneText(hours) : "Zone " + ZoneText(hours); }

std::string DateLine(int year, int month, int day) {
  return IntToStr(year) + "/" + IntToStr(month) + "/" + IntToStr(day);
}

std::string StripChtExtension(const std::string &name) {
  return EndsWithCht(name) ? name.substr(0, name.size() - 4) : name;
}

std::string BaseName(const std::string &path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {
// Bytes that no editor of text leaves in a line: the control characters but the tab, the form
// feed and the old end-of-file mark. A file that holds many of them reads as no text at all.
constexpr bool ControlByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && b != '\t' && b != '\f' && b != 0x1A) || b == 0x7F;
}
}  // namespace

bool Keepable(const std::string &text) {
  // A line end would part the field, other control characters would make the file look binary.
  if (std::any_of(text.begin(), text.end(), ControlByte)) return false;
  std::string bytes;
  return Utf8ToCp1252(text, bytes);
}

std::string KeepableForm(const std::string &text) {
  if (Keepable(text)) return text;
  // Letters whose mark is part of the letter itself, which a decomposition leaves as they are.
  static const std::pair<char16_t, const char *> Plain[] = {
      {u'Ł', "L"}, {u'ł', "l"}, {u'Đ', "D"}, {u'đ', "d"}, {u'Ħ', "H"}, {u'ħ', "h"}, {u'ı', "i"},  {u'Ŧ', "T"},
      {u'ŧ', "t"}, {u'Ŀ', "L"}, {u'ŀ', "l"}, {u'Ø', "O"}, {u'ø', "o"}, {u'ß', "ss"}, {u'Æ', "AE"}, {u'æ', "ae"},
      {u'Œ', "OE"}, {u'œ', "oe"}, {u'Þ', "Th"}, {u'þ', "th"}, {u'Ð', "D"}, {u'ð', "d"}, {u'ʻ', "'"}, {u'’', "'"},
  };
  const QString decomposed = QString::fromStdString(text).normalized(QString::NormalizationForm_KD);
  QString out;
  out.reserve(decomposed.size());
  for (qsizetype i = 0; i < decomposed.size(); ++i) {
    const QChar c = decomposed[i];
    if (c.isMark()) continue;
    if (c.isHighSurrogate() && i + 1 < decomposed.size()) ++i;  // one character, one "?"
    const char *plain = nullptr;
    for (const auto &[letter, ascii] : Plain)
      if (c.unicode() == letter) plain = ascii;
    if (plain) out += QLatin1String(plain);
    else if (c.unicode() < 0x80) out += ControlByte(static_cast<char>(c.unicode())) ? QLatin1Char(' ') : c;
    else out += QLatin1Char('?');
  }
  return out.toStdString();
}

namespace {
// A file that no editor of text leaves (a picture, an archive, a text in UTF-16): a NUL byte,
// or control characters in more than one byte of 64. Tabs, line ends, form feeds and the old
// end-of-file mark (0x1A) are text. The same pass tells whether every byte is ASCII and whether
// any line holds a stray control character.
bool LooksBinary(const std::string &bytes, bool &ascii, bool &strays) {
  // Looked up rather than compared: every byte of a list of a hundred thousand charts passes.
  static constexpr std::array<unsigned char, 256> strayBytes = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = ControlByte(static_cast<char>(b)) && b != '\n' && b != '\r';
    return table;
  }();
  if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) return true;
  size_t controls = 0;
  unsigned char high = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    high |= b;
    controls += strayBytes[b];
  }
  ascii = high < 0x80;
  strays = controls > 0;
  return controls * 64 > bytes.size();
}

// The line feeds of a text, each found by the C library's search.
size_t LineEnds(const std::string &text) {
  size_t count = 0;
  for (const char *at = text.data(), *end = at + text.size();
       (at = static_cast<const char *>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) != nullptr; ++at)
    ++count;
  return count;
}

// Valid UTF-8 with at least one character beyond ASCII: another editor saved the file so. Code
// page 1252 text that reads as such would need two accented letters in a row of just this kind,
// which names do not hold.
bool ReadsAsUtf8(const std::string &bytes) {
  bool beyondAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    if (!NextUtf8(bytes, i, c)) return false;
    beyondAscii = beyondAscii || c >= 0x80;
  }
  return beyondAscii;
}
}  // namespace

std::vector<std::string> ReadLines(const std::string &path, const char *kind) {
  std::string bytes;
  try {
    bytes = ReadFileWhole(path, MaxFileBytes);
  } catch (const EFileReadError &e) {
    throw EChartFileError(e.what());
  }
  // The end-of-file mark that old editors left is no line of the file.
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
  bool ascii = false, strays = false;
  if (LooksBinary(bytes, ascii, strays))
    throw EChartFileError("The file \"" + path + "\" is no " + kind + ": it holds bytes that are not text.");
  // ASCII reads the same in either code: taken as it is.
  const bool utf8 = !ascii && ReadsAsUtf8(bytes);
  const size_t bom = utf8 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const std::string text = ascii ? std::move(bytes) : utf8 ? bytes.substr(bom) : Cp1252ToUtf8(bytes);
  std::vector<std::string> lines;
  lines.reserve(LineEnds(text) + 1);
  std::string_view line;
  for (size_t start = 0; NextTextLine(text, start, line);) {
    // Each text in the form the code page keeps, as a place from the atlas takes it, and a stray
    // control character as the blank an editor shows, so that the next save writes what was read.
    if (!utf8 && !strays) {
      lines.emplace_back(line);
      continue;
    }
    std::string kept(line);
    std::replace_if(kept.begin(), kept.end(), ControlByte, ' ');
    lines.push_back(utf8 ? KeepableForm(kept) : std::move(kept));
  }
  return lines;
}

bool HoldsLineEnd(const std::string &text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string ShownLineEnds(const std::string &text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else shown += c;
  }
  return shown;
}

const char *FieldWithLineEnd(const TChartFileFields &f) {
  const std::pair<const std::string *, const char *> fields[] = {
      {&f.Name, "name"},          {&f.DateLine, "date"},       {&f.Time, "time"},        {&f.Place, "place"},
      {&f.Latitude, "latitude"}, {&f.Longitude, "longitude"}, {&f.ZoneInfo, "zone info"},
  };
  for (const auto &[text, name] : fields)
    if (HoldsLineEnd(*text)) return name;
  return nullptr;
}

void WriteLines(const std::string &path, const std::vector<std::string> &lines, const TWriteRules &rules) {
  std::string bytes;
  for (const auto &line : lines) {
    if (HoldsLineEnd(line))
      throw EChartFileError("Cannot write file \"" + path + "\". The text \"" + MessageField(ShownLineEnds(line)) +
                            "\" holds a line break, which no line of the file can hold; nothing was written.");
    std::string encoded;
    if (!Keepable(line) || !Utf8ToCp1252(line, encoded))
      throw EChartFileError("The text \"" + MessageField(line) + "\" holds characters that a chart file cannot keep");
    bytes += encoded;
    bytes += "\r\n";
  }
  // What the reader would refuse is not written: it would be lost at the next reading.
  if (bytes.size() > MaxFileBytes)
    throw EChartFileError("Cannot write file \"" + path + "\". It would be larger than " + ReadLimitText(MaxFileBytes) +
                          ", the most that can be read back; nothing was written.");
  try {
    WriteFileWhole(path, bytes, rules);
  } catch (const EFileWriteError &e) {
    throw EChartFileError(e.what());
  }
}

namespace {
std::string LineLabel(size_t line) { return "line " + IntToStr(static_cast<long long>(line)) + ": "; }

// A date line that reads as numbers but names no day of the calendar ("2004/2/31") would run on
// into another month: refused, naming its line (counted from 1).
void CheckDate(const std::string &text, TDateStyle style, size_t line) {
  TPXDateTime date;
  date.SetDateStyle(style);
  date.SetLocalDate(text);
  if (!date.ImpossibleDate().empty())
    throw EChartFileError(LineLabel(line) + TPXDateTime::ImpossibleDateMessage("Date", text, date.ImpossibleDate()));
}

// A zone beyond any on Earth (1e308) puts the moment outside the calendar, and the chart entry
// would then take the moment it was loaded at instead.
void CheckZone(double zone, const std::string &text, size_t line) {
  if (!ZoneInRange(zone))
    throw EChartFileError(LineLabel(line) + "Zone: \"" + MessageField(text) + "\" is out of range (" + ZoneRangeText +
                          ").");
}

// The fields of a retained chart that the chart entry would refuse and replace by another moment
// or place, refused here with their line: zone, date, time, latitude, longitude. One model
// serves every record of a file, so that the check stays cheap.
class TRecordCheck {
public:
  TRecordCheck() { model_.SetDateStyle(dsScientific); }

  // `first` is the line of the record's name (counted from 1).
  void Check(TChartFileRecord &r, const std::string &zoneText, size_t first) {
    CheckZone(r.Zone, zoneText, first + 6);
    model_.SetTimeZone(r.Zone);
    model_.SetDSTime(false);
    model_.SetDateException(false);
    model_.SetLocalDate(r.StoredDate);
    if (model_.DateException()) {
      const std::string &reason = model_.ImpossibleDate();
      throw EChartFileError(LineLabel(first + 1) +
                            (reason.empty() ? "Date: \"" + MessageField(r.StoredDate) +
                                                  "\" is not a date of the calendar (year/month/day)."
                                            : TPXDateTime::ImpossibleDateMessage("Date", r.StoredDate, reason)));
    }
    model_.SetTimeException(false);
    model_.SetTimeLMT(r.Time);
    if (model_.TimeException())
      throw EChartFileError(LineLabel(first + 2) + "Time: \"" + MessageField(r.Time) + "\" is not a time of day.");
    if (!CoordinateTextReads(r.Latitude, model_, true))
      throw EChartFileError(LineLabel(first + 4) + ChartFiles::CoordinateFault(true, r.Latitude) + ".");
    if (!CoordinateTextReads(r.Longitude, model_, false))
      throw EChartFileError(LineLabel(first + 5) + ChartFiles::CoordinateFault(false, r.Longitude) + ".");
    r.Checked = true;
  }

private:
  TPXDateTime model_;
};

// A number of a chart file's line: one that does not read is told with its line and field, so
// that the file's name, which only the caller knows, goes before it ("BadZone.cht, line 7: Zone:
// 'nan' is not a valid floating point value").
template <typename Read>
auto ReadLine(size_t line, const char *field, Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const EConvertError &e) {
    throw EChartFileError(LineLabel(line) + field + ": " + e.what());
  }
}
}  // namespace

std::string CoordinateFault(bool latitude, const std::string &text) {
  return latitude ? "Latitude: \"" + MessageField(text) +
                        "\" is not a latitude (degrees to 90, N or S, minutes, a blank, seconds)"
                  : "Longitude: \"" + MessageField(text) +
                        "\" is not a longitude (degrees to 180, E or W, minutes, a blank, seconds)";
}

std::string CoordinateLines(const TChartFileRecord &r, bool latitude) {
  if (!r.Legacy) return latitude ? "line 5" : "line 6";
  return latitude ? "lines 9 to 12" : "lines 13 to 16";
}

TChartFileRecord ParseChartFile(const std::vector<std::string> &lines) {
  TChartFileRecord r;
  r.Name = StripChtExtension(Line(lines, 0));
  const std::string second = Line(lines, 1);
  if (second.find_first_of("/.") != std::string::npos) {
    r.StoredDate = second;
    CheckDate(second, dsScientific, 2);
    r.Time = Line(lines, 2);
    r.Place = Line(lines, 3);
    r.Latitude = Line(lines, 4);
    r.Longitude = Line(lines, 5);
    r.Zone = ReadLine(7, "Zone", [&] { return StoredStrToFloat(Line(lines, 6)); });
    CheckZone(r.Zone, Line(lines, 6), 7);
    r.ZoneInfo = Line(lines, 7);
    return r;
  }
  r.Legacy = true;
  r.Time = Line(lines, 2);
  r.Day = Line(lines, 3);
  r.Month = Line(lines, 4);
  r.Year = Line(lines, 5);
  CheckDate(r.Year + "/" + r.Month + "/" + r.Day, dsScientific, 4);
  double hours = LegacyZoneHours(ReadLine(7, "Zone index", [&] { return StrToInt(Line(lines, 6)); }));
  r.ZoneInfo = LegacyZoneInfo(hours);
  if (Line(lines, 7) == "1") hours -= 1;
  r.Zone = hours;
  r.Latitude = Line(lines, 8) + Line(lines, 9) + Line(lines, 10) + " " + Line(lines, 11);
  r.Longitude = Line(lines, 12) + Line(lines, 13) + Line(lines, 14) + " " + Line(lines, 15);
  return r;
}

std::vector<std::string> ChartFileLines(const TChartFileFields &f) {
  return {f.Name, f.DateLine, f.Time, f.Place, f.Latitude, f.Longitude, ZoneText(f.Zone), f.ZoneInfo};
}

std::vector<std::string> ParseRetainedCharts(const std::vector<std::string> &lines,
                                             const std::function<void(const TChartFileRecord &)> &add,
                                             std::string *countNote) {
  int count = 0;
  try {
    count = StrToInt(Line(lines, 0));
  } catch (const EConvertError &e) {
    throw EConvertError(LineLabel(1) + e.what());
  }
  // The records are what counts, not the first line: another program, or a hand, may have
  // added charts or mended the count wrongly, and a chart not read here would be lost to the
  // next Retain. Empty lines at the end are no record.
  size_t filled = lines.size();
  while (filled > 1 && lines[filled - 1].empty()) --filled;
  const size_t found = filled > 1 ? (filled - 1 + 8) / 9 : 0;
  const size_t records = std::max<size_t>(found, count > 0 ? static_cast<size_t>(count) : 0);
  // A count beyond the records is told where the records end.
  if (countNote)
    *countNote = count >= 0 && static_cast<size_t>(count) >= found
                     ? std::string()
                     : "its first line counts " + IntToStr(count) + (count == 1 ? " chart; " : " charts; ") +
                           IntToStr(static_cast<long long>(found)) + (found == 1 ? " was" : " were") +
                           " found and read.";
  TRecordCheck check;
  std::vector<std::string> refused;
  for (size_t i = 0; i < records; ++i) {
    const size_t at = 1 + i * 9;
    // A count beyond the lines the file holds: the records that are not there are not charts.
    if (at >= filled) {
      refused.push_back(LineLabel(at + 1) + "the file ends after " + IntToStr(static_cast<long long>(i)) +
                        " of the " + IntToStr(count) + " charts its first line counts.");
      break;
    }
    TChartFileRecord r;
    r.Name = StripChtExtension(Line(lines, at));
    r.StoredDate = Line(lines, at + 1);
    r.Time = Line(lines, at + 2);
    r.Place = Line(lines, at + 3);
    r.Latitude = Line(lines, at + 4);
    r.Longitude = Line(lines, at + 5);
    r.ZoneInfo = Line(lines, at + 7);
    r.Saved = Line(lines, at + 8) == "True";
    // One record that does not read costs only itself: the charts after it are read on.
    try {
      r.Zone = ReadLine(at + 7, "Zone", [&] { return StoredStrToFloat(Line(lines, at + 6)); });
      check.Check(r, Line(lines, at + 6), at + 1);
    } catch (const EChartFileError &e) {
      refused.push_back(e.what());
      continue;
    }
    add(r);
  }
  return refused;
}

std::vector<std::string> RetainedChartsLines(const std::vector<TChartFileFields> &charts,
                                             const std::vector<bool> &saved) {
  std::vector<std::string> lines{IntToStr(static_cast<long long>(charts.size()))};
  for (size_t i = 0; i < charts.size(); ++i) {
    for (auto &l : ChartFileLines(charts[i])) lines.push_back(l);
    lines.push_back(i < saved.size() && saved[i] ? "True" : "False");
  }
  return lines;
}

TChartFileFields FieldsOf(const TBirthChartItem &item, const std::string &dateLine) {
  TChartFileFields f;
  f.Name = item.ChartName();
  f.DateLine = dateLine;
  f.Time = item.Time();
  f.Place = item.PlaceName();
  f.Latitude = item.Latitude();
  f.Longitude = item.Longitude();
  f.Zone = item.TimeZone();
  f.ZoneInfo = item.ZoneInfo();
  return f;
}

}  // namespace ChartFiles

TChartDateConverters::TChartDateConverters() { openDate_.SetDateStyle(dsScientific); }

namespace {
// A date line as the writer makes it, year/month/day in digits without leading zeros, of a day
// that the converter gives back unchanged: years 1 to 9999, the ten days the calendar reform
// skipped (1582/10/5 to 1582/10/14, read as Gregorian, given back as Julian) left out. Such a
// line needs no converter; anything else goes through it.
bool PlainStoredDate(const std::string &text, int &year, int &month, int &day) {
  int fields[3] = {0, 0, 0};
  size_t at = 0;
  for (int f = 0; f < 3; ++f) {
    const size_t from = at;
    while (at < text.size() && at - from < 4 && text[at] >= '0' && text[at] <= '9')
      fields[f] = fields[f] * 10 + (text[at++] - '0');
    if (at == from || text[from] == '0') return false;
    if (f < 2) {
      if (at >= text.size() || text[at] != '/') return false;
      ++at;
    }
  }
  if (at != text.size()) return false;
  year = fields[0];
  month = fields[1];
  day = fields[2];
  if (year > 9999 || month > 12 || day > TPXDateTime::DaysInMonth(month, year)) return false;
  return !(year == 1582 && month == 10 && day >= 5 && day <= 14);
}

void AppendNumber(std::string &out, int value) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string Joined(int a, char separator, int b, int c) {
  std::string out;
  out.reserve(16);
  AppendNumber(out, a);
  out += separator;
  AppendNumber(out, b);
  out += separator;
  AppendNumber(out, c);
  return out;
}
}  // namespace

std::string TChartDateConverters::FormatStoredDate(const std::string &text, int style) {
  int y = 0, m = 0, d = 0;
  if (PlainStoredDate(text, y, m, d)) {
    // The converter is told this date only when it next reads another, so that a text it
    // cannot read still leaves it holding the last date read.
    unread_.assign(text);
  } else {
    if (!unread_.empty()) {
      openDate_.SetDateException(false);
      openDate_.SetLocalDate(unread_);
      unread_.clear();
    }
    openDate_.SetDateException(false);
    openDate_.SetLocalDate(text);
    openDate_.SetDateException(false);
    d = openDate_.LocalDay();
    m = openDate_.LocalMonth();
    y = openDate_.LocalYear();
  }
  switch (style) {
    case 0: return Joined(d, '.', m, y);
    case 1: return Joined(m, '/', d, y);
    default: return text;
  }
}

std::string TChartDateConverters::LegacyDateText(const std::string &day, const std::string &month,
                                                 const std::string &year, int style) {
  switch (style) {
    case 0: return day + "." + month + "." + year;
    case 1: return month + "/" + day + "/" + year;
    default: return year + "/" + month + "/" + day;
  }
}

bool TChartDateConverters::DateLineOf(const TBirthChartItem &item, int style, std::string &line) {
  TDateStyle order = dsAmerican;
  ProgramOptions::DateStyleOfItem(style, order);
  ProgramOptions::DateStyleOfName(item.DateStyle(), order);
  saveDate_.SetDateStyle(order);
  saveDate_.SetDateException(false);
  saveDate_.SetLocalDate(item.Date());
  if (saveDate_.DateException()) {
    saveDate_.SetDateException(false);
    return false;
  }
  line = ChartFiles::DateLine(saveDate_.LocalYear(), saveDate_.LocalMonth(), saveDate_.LocalDay());
  return true;
}
