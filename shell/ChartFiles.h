#pragma once
// Chart files (".cht", one chart each, and the older sixteen-line layout) and the retained charts
// ("Charts.ret"). All are 8-bit text in code page 1252 with CR LF line ends, one field per line.
// Reading accepts any line ends and reads missing lines as empty; writing goes to a temporary
// file that then replaces the old one, so a failed write leaves the old file as it was.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PXDateTime.h"
#include "platform/SaveFile.h"

class TBirthChartItem;

// A file that cannot be opened, read or written, or a text that code page 1252 cannot hold.
class EChartFileError : public std::runtime_error {
public:
  explicit EChartFileError(const std::string &message) : std::runtime_error(message) {}
};

// What a reader hands to the chart entry, field by field.
struct TChartFileRecord {
  std::string Name;  // a trailing ".cht" removed
  bool Legacy = false;
  std::string StoredDate;        // year/month/day (current layout)
  std::string Day, Month, Year;  // lines 4, 5, 6 of the older layout
  std::string Time, Place, Latitude, Longitude;
  double Zone = 0;  // hours, west positive; daylight time already taken off
  std::string ZoneInfo;
  bool Saved = true;  // files always; a retained chart only when its line says "True"
  // The date, time, latitude and longitude were read by the file's check as the chart entry
  // reads them (a retained chart).
  bool Checked = false;
};

// The eight lines of a chart, for a file or the retained charts.
struct TChartFileFields {
  std::string Name, DateLine, Time, Place, Latitude, Longitude;
  double Zone = 0;
  std::string ZoneInfo;
};

namespace ChartFiles {
constexpr const char *RetainedFileName = "Charts.ret";
// The most characters a chart name holds, as the chart entry takes it: a longer one read is cut.
constexpr int NameLength = 50;

// Index 0 .. 29 of the older layout to hours, west positive; any other index 0.
double LegacyZoneHours(int index);
// "Zone +5", "Zone -9.5".
std::string LegacyZoneInfo(double hours);
// year "/" month "/" day, a year below 1 with "-": "2004/6/10", "-321/6/10".
std::string DateLine(int year, int month, int day);
// "chart.cht" gives "chart"; other names, "chart.CHT" too, keep their extension, as the main
// window's list does.
std::string StripChtExtension(const std::string &name);
std::string BaseName(const std::string &path);
// Zone hours in the general number format: 5, -1, 5.5, 3.25.
std::string ZoneText(double hours);

// Whether a chart file can keep the text (code page 1252 holds every character of it).
bool Keepable(const std::string &text);
// A text as a chart file can keep it: the text itself when it can; otherwise each letter without
// its marks ("Łódź, Poland" gives "Lodz, Poland", "İzmir" "Izmir"), and "?" for a character
// that has no such form.
std::string KeepableForm(const std::string &text);

// The most a chart file or the retained charts are read from (some seven hundred thousand
// charts); Retain writes no more than this.
constexpr size_t MaxFileBytes = 64u << 20;
// The lines of a regular file of at most MaxFileBytes, ended by CR LF, LF or CR alike, decoded
// from code page 1252, or from UTF-8 where another editor saved the file so (each text then in
// the form the code page keeps, KeepableForm). Raises EChartFileError naming the file and the
// reason (a folder, a pipe, a device, too large, or bytes that are no text: "is no <kind>").
std::vector<std::string> ReadLines(const std::string &path, const char *kind = "chart file");
// Lines to a file in code page 1252 with CR LF, whole, of at most MaxFileBytes (what the reader
// takes). Raises EChartFileError, also for a line that holds a line end of its own: it would read
// back as two lines, and every field after it would move.
void WriteLines(const std::string &path, const std::vector<std::string> &lines, const TWriteRules &rules = {});

// Tells the layouts apart by line 2. A zone that is not a number (nan and inf neither), an index
// that is not an integer, a zone beyond 24 hours either way, or a date that is no day of the
// calendar raises EChartFileError naming its line and field ("line 7: Zone: 'five' is not a
// valid floating point value").
TChartFileRecord ParseChartFile(const std::vector<std::string> &lines);
// "Latitude: \"91N0 0\" is not a latitude (degrees to 90, ...)", and so for a longitude.
std::string CoordinateFault(bool latitude, const std::string &text);
// Where a chart file keeps the record's latitude or longitude: "line 5", or "lines 9 to 12" in
// the older layout.
std::string CoordinateLines(const TChartFileRecord &record, bool latitude);
std::vector<std::string> ChartFileLines(const TChartFileFields &fields);

// Reads the retained charts and calls `add` for each in turn: every record the file holds,
// whatever its first line counts. Where the count differs, `countNote` gets "its first line
// counts 1 chart; 3 were found and read."; else it is emptied. A count that is not a number
// raises EConvertError naming its line, before anything is added. A record with a zone that is
// not a number, or a zone, date, time, latitude or longitude out of its range (one the chart
// entry would replace by another moment or place) is left out and the reading goes on with the
// next one: the messages of the records left out, each naming its line and field, are returned.
std::vector<std::string> ParseRetainedCharts(const std::vector<std::string> &lines,
                                             const std::function<void(const TChartFileRecord &)> &add,
                                             std::string *countNote = nullptr);
std::vector<std::string> RetainedChartsLines(const std::vector<TChartFileFields> &charts,
                                             const std::vector<bool> &saved);

// Whether the text holds a line end (CR or LF), which no field of a chart file can hold.
bool HoldsLineEnd(const std::string &text);
// The text with each line end written "\n" or "\r", as a message shows it.
std::string ShownLineEnds(const std::string &text);
// The name of the first field of a chart ("name", "date", ..., "zone info") that holds a line end,
// or nullptr.
const char *FieldWithLineEnd(const TChartFileFields &fields);

// The eight fields of a list item; the date line is given, built from the item's own date order.
TChartFileFields FieldsOf(const TBirthChartItem &item, const std::string &dateLine);
}  // namespace ChartFiles

// The two date converters of the chart files: one reads a list item's date for writing, the
// other reads stored year/month/day dates and keeps that order always.
class TChartDateConverters {
public:
  TChartDateConverters();

  // The stored text year/month/day as the date text of the options' order (0 European
  // day.month.year, 1 American month/day/year, 2 Scientific the text unchanged). A text that
  // does not read leaves the date the converter last held.
  std::string FormatStoredDate(const std::string &text, int optionsDateStyle);
  // The older layout's day, month and year as the date text of the options' order.
  static std::string LegacyDateText(const std::string &day, const std::string &month, const std::string &year,
                                    int optionsDateStyle);
  // The date line of a list item, its date read in the order it was typed in (its DateStyle;
  // an unknown name falls back on the options' order). False when the date does not read.
  bool DateLineOf(const TBirthChartItem &item, int optionsDateStyle, std::string &line);

private:
  TPXDateTime saveDate_;
  TPXDateTime openDate_;
  std::string unread_;  // the last date given back without openDate_, which has yet to read it
};
