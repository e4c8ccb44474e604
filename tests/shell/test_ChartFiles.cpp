#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "core/PXBirthCharts.h"
#include "core/PXDateTime.h"
#include "platform/Convert.h"
#include "platform/SaveFile.h"
#include "platform/TextLines.h"
#include "shell/ChartFiles.h"
#include "support/DesktopLocale.h"
#include "support/TestEnv.h"

namespace {
std::string Fixture(const std::string &name) { return std::string(HORION_TEST_DATA_DIR) + "/charts/" + name; }
std::string Bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(ChartFiles, CurrentLayoutRoundTripsByteForByte) {
  TTestEnv env;
  const auto lines = ChartFiles::ReadLines(Fixture("Menard.cht"));
  const TChartFileRecord r = ChartFiles::ParseChartFile(lines);
  EXPECT_FALSE(r.Legacy);
  EXPECT_EQ(r.Name, "Zoé Ménard");
  EXPECT_EQ(r.StoredDate, "-321/6/10");
  EXPECT_EQ(r.Time, "11:30:00 AM");
  EXPECT_EQ(r.Place, "Pélla");
  EXPECT_EQ(r.Latitude, "40N45 0");
  EXPECT_EQ(r.Longitude, "22E31 0");
  EXPECT_DOUBLE_EQ(r.Zone, -1.5);
  EXPECT_EQ(r.ZoneInfo, "LMT");

  TChartFileFields f{r.Name, r.StoredDate, r.Time, r.Place, r.Latitude, r.Longitude, r.Zone, r.ZoneInfo};
  ChartFiles::WriteLines("out.cht", ChartFiles::ChartFileLines(f));
  EXPECT_EQ(Bytes("out.cht"), Bytes(Fixture("Menard.cht")));
}

TEST(ChartFiles, LegacyLayoutZoneIndexesAndDaylight) {
  const TChartFileRecord r = ChartFiles::ParseChartFile(ChartFiles::ReadLines(Fixture("Legacy.cht")));
  EXPECT_TRUE(r.Legacy);
  EXPECT_EQ(r.Name, "Old Chart");
  EXPECT_EQ(r.Time, "4:15:00 PM");
  EXPECT_EQ(r.Day + "|" + r.Month + "|" + r.Year, "10|6|2004");
  EXPECT_DOUBLE_EQ(r.Zone, 4);  // index 22 is 5 hours, less the daylight hour
  EXPECT_EQ(r.ZoneInfo, "Zone +5");
  EXPECT_EQ(r.Latitude, "40N42 51");
  EXPECT_EQ(r.Longitude, "74W0 23");

  struct Case { const char *index, *daylight; double zone; const char *info; };
  const Case cases[] = {
      {"3", "0", -9.5, "Zone -9.5"}, {"16", "", 0, "Zone +0"},  {"30", "1", -1, "Zone +0"},
      {"0", "yes", -12, "Zone -12"}, {"29", "1", 10, "Zone +11"}, {"-1", "", 0, "Zone +0"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> lines(16, "");
    lines[1] = "";
    lines[6] = c.index;
    lines[7] = c.daylight;
    const auto rec = ChartFiles::ParseChartFile(lines);
    EXPECT_TRUE(rec.Legacy);
    EXPECT_DOUBLE_EQ(rec.Zone, c.zone) << c.index;
    EXPECT_EQ(rec.ZoneInfo, c.info) << c.index;
  }
}

TEST(ChartFiles, ShortAndLfOnlyFilesReadMissingLinesAsEmpty) {
  const TChartFileRecord r = ChartFiles::ParseChartFile(ChartFiles::ReadLines(Fixture("ShortLf.cht")));
  EXPECT_EQ(r.Longitude, "4W5 6");
  EXPECT_DOUBLE_EQ(r.Zone, 5.5);
  EXPECT_EQ(r.ZoneInfo, "");
  // Without a zone line the reading stops with the conversion message.
  try {
    ChartFiles::ParseChartFile({"a", "2004/1/1", "", "", "", ""});
    FAIL();
  } catch (const EChartFileError &e) {
    EXPECT_STREQ(e.what(), "line 7: Zone: '' is not a valid floating point value");
  }
}

// The conversion message with the line and field, which the caller puts after the file's name.
TEST(ChartFiles, UnreadableZoneAndIndexGiveTheConversionMessages) {
  try {
    ChartFiles::ParseChartFile(ChartFiles::ReadLines(Fixture("BadZone.cht")));
    FAIL();
  } catch (const EChartFileError &e) {
    EXPECT_STREQ(e.what(), "line 7: Zone: 'five' is not a valid floating point value");
  }
  for (const char *zone : {"nan", "inf", "-inf", "NAN", "infinity"}) {
    try {
      ChartFiles::ParseChartFile({"a", "2004/1/1", "", "", "", "", zone, ""});
      ADD_FAILURE() << zone;
    } catch (const EChartFileError &e) {
      EXPECT_EQ(e.what(), "line 7: Zone: '" + std::string(zone) + "' is not a valid floating point value");
    }
  }
  std::vector<std::string> legacy(16, "");
  legacy[6] = "5.5";
  try {
    ChartFiles::ParseChartFile(legacy);
    FAIL();
  } catch (const EChartFileError &e) {
    EXPECT_STREQ(e.what(), "line 7: Zone index: '5.5' is not a valid integer value");
  }
}

TEST(ChartFiles, NamesZonesAndDateLines) {
  EXPECT_EQ(ChartFiles::StripChtExtension("MR1.cht"), "MR1");
  EXPECT_EQ(ChartFiles::StripChtExtension("MR1.CHT"), "MR1.CHT");
  EXPECT_EQ(ChartFiles::StripChtExtension("MR1.txt"), "MR1.txt");
  EXPECT_EQ(ChartFiles::BaseName("/a/b/MR1.cht"), "MR1.cht");
  EXPECT_EQ(ChartFiles::DateLine(2004, 6, 10), "2004/6/10");
  EXPECT_EQ(ChartFiles::DateLine(-321, 6, 10), "-321/6/10");
  for (auto [h, text] : {std::pair{5.0, "5"}, {-1.0, "-1"}, {5.5, "5.5"}, {3.25, "3.25"}, {75.5 / 15, "5.03333333333333"}})
    EXPECT_EQ(ChartFiles::ZoneText(h), text);
}

// Stored dates in every order, against the date model reading each as the converter always did:
// every day of the years 1 to 9999 (the plain lines the writer makes), the reform's skipped days,
// and texts the model reads another way or not at all.
TEST(ChartFiles, StoredDatesComeOutAsTheDateModelReadsThem) {
  TPXDateTime model;
  model.SetDateStyle(dsScientific);
  const auto expected = [&model](const std::string &text, int style) {
    model.SetDateException(false);
    model.SetLocalDate(text);
    model.SetDateException(false);
    const std::string d = IntToStr(model.LocalDay()), m = IntToStr(model.LocalMonth()), y = IntToStr(model.LocalYear());
    return style == 0 ? d + "." + m + "." + y : style == 1 ? m + "/" + d + "/" + y : text;
  };
  TChartDateConverters converters;
  std::vector<std::string> odd{"1582/10/4", "1582/10/5", "1582/10/14", "1582/10/15", "9999/12/31", "10000/1/1",
                               "-321/6/10", "0/1/1",     "2004/06/10", " 2004/6/10", "2004/6/10 ", "2004.6.10",
                               "12345/1/1", "2004/2/30", "2004/13/1", "junk",       "",           "2004/6/10x"};
  int failures = 0;
  for (int year = 1; year <= 9999 && failures < 5; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= TPXDateTime::DaysInMonth(month, year); ++day) {
        const std::string text = ChartFiles::DateLine(year, month, day);
        const int style = (year + month + day) % 3;
        const std::string got = converters.FormatStoredDate(text, style);
        if (got != expected(text, style) && ++failures < 5) ADD_FAILURE() << text << " gave " << got;
      }
  // After a plain date, a text that does not read gives the date read last.
  for (const std::string &text : odd)
    for (const std::string &before : {std::string("2004/6/10"), std::string("1582/10/5")})
      for (int style = 0; style < 3; ++style) {
        expected(before, style);
        converters.FormatStoredDate(before, style);
        EXPECT_EQ(converters.FormatStoredDate(text, style), expected(text, style)) << before << " then " << text;
      }
}

TEST(ChartFiles, RetainedChartsRoundTripAndOnlyTrueMeansSaved) {
  TTestEnv env;
  std::vector<TChartFileRecord> read;
  ChartFiles::ParseRetainedCharts(ChartFiles::ReadLines(Fixture("Charts.ret")),
                                  [&](const TChartFileRecord &r) { read.push_back(r); });
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Name, "Mars Return");
  EXPECT_EQ(read[0].Place, "Besançon");
  EXPECT_DOUBLE_EQ(read[0].Zone, -1);
  EXPECT_TRUE(read[0].Saved);
  EXPECT_FALSE(read[1].Saved);  // "true" is not "True"

  std::vector<TChartFileFields> fields;
  std::vector<bool> saved;
  for (const auto &r : read) {
    fields.push_back({r.Name, r.StoredDate, r.Time, r.Place, r.Latitude, r.Longitude, r.Zone, r.ZoneInfo});
    saved.push_back(r.Saved);
  }
  const auto lines = ChartFiles::RetainedChartsLines(fields, saved);
  EXPECT_EQ(lines.size(), 1u + 2 * 9);
  ChartFiles::WriteLines(ChartFiles::RetainedFileName, lines);
  // The second chart comes back "False": its "true" never counted as saved.
  std::string expected = Bytes(Fixture("Charts.ret"));
  expected.replace(expected.rfind("true"), 4, "False");
  EXPECT_EQ(Bytes(ChartFiles::RetainedFileName), expected);
}

namespace {
// A retained-charts file of `count` charts a day apart from 2004/1/1, named "1" to "count".
std::vector<std::string> RetainedLines(int count) {
  std::vector<std::string> lines{IntToStr(count)};
  for (int i = 1; i <= count; ++i)
    for (const std::string &l : {IntToStr(i), ChartFiles::DateLine(2004, 1, i), std::string("12:00"), std::string("Here"),
                                 std::string("1N0 0"), std::string("1W0 0"), std::string("5"), std::string("EST"),
                                 std::string("True")})
      lines.push_back(l);
  return lines;
}

// The names read and the messages of the records left out.
std::pair<std::vector<std::string>, std::vector<std::string>> ReadRetained(const std::vector<std::string> &lines) {
  std::vector<std::string> names;
  auto refused = ChartFiles::ParseRetainedCharts(lines, [&](const TChartFileRecord &r) { names.push_back(r.Name); });
  return {names, refused};
}
}  // namespace

// One record that does not read costs only itself: the records after it are read on, and each
// one left out is told with its line and field.
TEST(ChartFiles, RetainedChartsReadOnPastABadRecord) {
  std::vector<std::string> lines = RetainedLines(17);
  lines[1 + 6 * 9 + 1] = "1700/2/29";  // record 7: no leap day in the Gregorian 1700
  auto [names, refused] = ReadRetained(lines);
  EXPECT_EQ(names.size(), 16u);
  EXPECT_EQ(names[6], "8");
  EXPECT_EQ(refused, std::vector<std::string>{
                         "line 57: Date: \"1700/2/29\" is not a day of the calendar (February 1700 has 28 days)."});

  lines = RetainedLines(4);
  lines[1 + 1 * 9 + 6] = "x";          // a zone that is no number
  lines[1 + 2 * 9 + 1] = "-4800/1/1";  // a year before the first
  std::tie(names, refused) = ReadRetained(lines);
  EXPECT_EQ(names, (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(refused, (std::vector<std::string>{"line 17: Zone: 'x' is not a valid floating point value",
                                               "line 21: Date: \"-4800/1/1\": This year does not exist in any calendar."}));
  // A count beyond the records the file holds is told once; one that is no number reads nothing.
  lines = RetainedLines(2);
  lines[0] = "5";
  std::tie(names, refused) = ReadRetained(lines);
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(refused, std::vector<std::string>{"line 20: the file ends after 2 of the 5 charts its first line counts."});
  try {
    ReadRetained({"two"});
    ADD_FAILURE() << "read";
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "line 1: 'two' is not a valid integer value");
  }
}

// Zones that a build writing by the desktop's decimal separator stored with a comma read as the
// numbers they meant, in a chart file and in the retained charts; what is written again, on a
// decimal-comma desktop too, has the point, and nothing else of the file changes.
TEST(ChartFiles, ZonesStoredWithACommaReadAsMeantAndAreWrittenWithThePoint) {
  TTestEnv env;
  TDesktopLocale desktop;
  const std::vector<std::string> cht{"Mumbai", "1990/3/4", "12:00:00 PM", "Mumbai, India", "19N4 34",
                                     "72E52 55", "-5,5", "IST"};
  TChartFileRecord r = ChartFiles::ParseChartFile(cht);
  EXPECT_DOUBLE_EQ(r.Zone, -5.5);
  TChartFileFields f{r.Name, r.StoredDate, r.Time, r.Place, r.Latitude, r.Longitude, r.Zone, r.ZoneInfo};
  std::vector<std::string> expected = cht;
  expected[6] = "-5.5";
  EXPECT_EQ(ChartFiles::ChartFileLines(f), expected);

  std::vector<std::string> lines = RetainedLines(3);
  const char *zones[] = {"-5,5", "-10,5", "-0,155833"};  // India, Adelaide, Paris before standard time
  for (int i = 0; i < 3; ++i) lines[1 + i * 9 + 6] = zones[i];
  std::vector<TChartFileFields> fields;
  auto refused = ChartFiles::ParseRetainedCharts(lines, [&](const TChartFileRecord &c) {
    fields.push_back({c.Name, c.StoredDate, c.Time, c.Place, c.Latitude, c.Longitude, c.Zone, c.ZoneInfo});
  });
  EXPECT_TRUE(refused.empty()) << refused.front();
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_DOUBLE_EQ(fields[2].Zone, -0.155833);
  const auto written = ChartFiles::RetainedChartsLines(fields, {true, true, true});
  for (int i = 0; i < 3; ++i) {
    std::string zone = zones[i];
    zone[zone.find(',')] = '.';
    lines[1 + i * 9 + 6] = zone;
  }
  EXPECT_EQ(written, lines);
}

// Every day the date model takes, written as a file writes it and read back as the chart entry
// gets it, is the same day in every order (but for the ten days the calendar reform skipped,
// which the model reads as Gregorian and gives back as Julian); the years before are refused by
// every reader.
TEST(ChartFiles, EveryDayOfTheModelIsWrittenAndReadBackAsItself) {
  TChartDateConverters converters;
  TBirthChartItem item(nullptr);
  int failures = 0;
  for (int style = 0; style < 3; ++style) {
    item.SetDateStyle(style == 0 ? "European" : style == 1 ? "American" : "Scientific");
    for (int year = TPXDateTime::FirstYear; year <= 9999 && failures < 5; ++year)
      for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= TPXDateTime::DaysInMonth(month, year); ++day) {
          if (year == 1582 && month == 10 && day >= 5 && day <= 14) continue;
          const std::string d = IntToStr(day), m = IntToStr(month), y = IntToStr(year);
          const std::string typed = style == 0 ? d + "." + m + "." + y : style == 1 ? m + "/" + d + "/" + y
                                                                                     : y + "/" + m + "/" + d;
          item.SetDate(typed);
          std::string line;
          if (!converters.DateLineOf(item, style, line) || line != ChartFiles::DateLine(year, month, day) ||
              converters.FormatStoredDate(line, style) != typed)
            if (++failures <= 5) ADD_FAILURE() << typed << " was written as " << line;
        }
  }
  EXPECT_EQ(failures, 0);
  // The edge years through the retained charts' own check, and the years before refused there
  // and in a chart file of either layout.
  std::vector<std::string> lines{"0"};
  int count = 0;
  for (int year : {-4712, -4700, 9990, 9999})
    for (int month : {1, 2, 12}) {
      for (const std::string &l : {std::string("c"), ChartFiles::DateLine(year, month, TPXDateTime::DaysInMonth(month, year)),
                                   std::string("23:59"), std::string(""), std::string("1N0 0"), std::string("1E0 0"),
                                   std::string("-14"), std::string(""), std::string("True")})
        lines.push_back(l);
      ++count;
    }
  lines[0] = IntToStr(count);
  const auto [read, refused] = ReadRetained(lines);
  EXPECT_EQ(read.size(), static_cast<size_t>(count));
  EXPECT_EQ(refused, std::vector<std::string>{});
  for (const char *date : {"-4713/12/31", "-4715/1/1", "-5000/1/3"}) {
    EXPECT_THROW(ChartFiles::ParseChartFile({"c", date, "12:00", "", "1N0 0", "1W0 0", "0", ""}), EChartFileError);
    const std::string y = std::string(date).substr(0, 5);
    EXPECT_THROW(ChartFiles::ParseChartFile({"c", "legacy", "12:00", "1", "1", y, "16", "0", "1", "N", "0", "0", "1",
                                             "W", "0", "0"}),
                 EChartFileError);
  }
}

// A retained chart with a field the chart entry would replace by another moment or place is
// left out with its line and field, the others kept; the file is never written.
TEST(ChartFiles, RetainedChartsWithAFieldOutOfRangeAreRefused) {
  struct Case {
    int field;  // line of the record, 0 the name
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      {6, "1e308", "line 17: Zone: \"1e308\" is out of range"},
      {6, "-24.5", "line 17: Zone: \"-24.5\" is out of range"},
      {1, "2004/2/30", "line 12: Date: \"2004/2/30\" is not a day of the calendar (February 2004 has 29 days)."},
      {1, "yesterday", "line 12: Date: \"yesterday\" is not a date of the calendar"},
      {2, "25:00", "line 13: Time: \"25:00\" is not a time of day."},
      {2, "", "line 13: Time: \"\" is not a time of day."},
      {4, "91N0 0", "line 15: Latitude: \"91N0 0\" is not a latitude"},
      {4, "45N60 0", "line 15: Latitude: \"45N60 0\" is not a latitude"},
      {5, "181E0 0", "line 16: Longitude: \"181E0 0\" is not a longitude"},
      {5, "", "line 16: Longitude: \"\" is not a longitude"},
  };
  const std::vector<std::string> good{"A", "2004/1/1", "12:00", "Here", "1N0 0", "1W0 0", "5", "EST", "True"};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines{"2"};
    lines.insert(lines.end(), good.begin(), good.end());
    std::vector<std::string> bad = good;
    bad[0] = "B";
    bad[static_cast<size_t>(c.field)] = c.text;
    lines.insert(lines.end(), bad.begin(), bad.end());
    const auto [names, refused] = ReadRetained(lines);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].rfind(c.message, 0), 0u) << refused[0];
    EXPECT_EQ(names, std::vector<std::string>{"A"});
  }
  // The edges of the ranges are places and moments.
  std::vector<std::string> edge{"1", "E", "-4000/1/1", "23:59:59", "", "90N0 0", "180W0 0", "-24", "", "True"};
  int added = 0;
  ChartFiles::ParseRetainedCharts(edge, [&](const TChartFileRecord &) { ++added; });
  EXPECT_EQ(added, 1);
  // A chart file's zone out of range is refused too, before the chart entry sees it.
  std::vector<std::string> cht{"c", "2004/1/1", "12:00", "", "1N0 0", "1W0 0", "1e308", ""};
  EXPECT_THROW(ChartFiles::ParseChartFile(cht), EChartFileError);
}

// A place the atlas names with letters the code page lacks is taken without their marks, and
// one the code page holds stays as it is.
TEST(ChartFiles, PlacesTakeAFormTheFileCanKeep) {
  const std::pair<const char *, const char *> cases[] = {
      {"Łódź, Poland", "Lodz, Poland"},         {"Hyderābād, India", "Hyderabad, India"},
      {"İzmir, Turkey", "Izmir, Turkey"},       {"Gdańsk, Poland", "Gdansk, Poland"},
      {"Đà Nẵng, Vietnam", "Da Nang, Vietnam"}, {"Besançon, France", "Besançon, France"},
      {"Straße, Øster Ålle", "Straße, Øster Ålle"}, {"Þórshöfn, Iceland ŧ", "Thorshofn, Iceland t"},
      {"東京, Japan", "??, Japan"},               {"😀 Ōsaka", "? Osaka"},
  };
  for (const auto &[atlas, kept] : cases) {
    EXPECT_EQ(ChartFiles::KeepableForm(atlas), kept) << atlas;
    EXPECT_TRUE(ChartFiles::Keepable(ChartFiles::KeepableForm(atlas))) << atlas;
  }
}

TEST(ChartFiles, AFailedWriteLeavesTheOldFile) {
  TTestEnv env;
  const mode_t mask = ::umask(022);
  ChartFiles::WriteLines("keep.cht", {"old"});
  ::umask(mask);
  // Written with the ordinary mode, not the temporary file's private one.
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status("keep.cht").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // A text outside the code page is refused before anything is written.
  EXPECT_THROW(ChartFiles::WriteLines("keep.cht", {"Łódź"}), EChartFileError);
  EXPECT_EQ(Bytes("keep.cht"), "old\r\n");
  // The rename onto a folder fails: the folder stays and the temporary file goes.
  std::filesystem::create_directory("dir.cht");
  EXPECT_THROW(ChartFiles::WriteLines("dir.cht", {"x"}), EChartFileError);
  EXPECT_TRUE(std::filesystem::is_directory("dir.cht"));
  for (const auto &entry : std::filesystem::directory_iterator("."))
    EXPECT_EQ(entry.path().filename().string().find(".cht."), std::string::npos) << entry.path();
  EXPECT_THROW(ChartFiles::WriteLines("no/such/x.cht", {"x"}), EChartFileError);
  EXPECT_THROW(ChartFiles::ReadLines("missing.cht"), EChartFileError);
}

// The records are what counts: every one is read whatever the first line says, and a count
// that differs is told, so that the next Retain loses none of them.
TEST(ChartFiles, RetainedChartsAreReadWhateverTheirCountSays) {
  struct Case {
    const char *count;
    size_t names;
    const char *note;
    size_t refused;  // "the file ends after ..."
  } cases[] = {
      {"1", 3, "its first line counts 1 chart; 3 were found and read.", 0},
      {"0", 3, "its first line counts 0 charts; 3 were found and read.", 0},
      {"-2", 3, "its first line counts -2 charts; 3 were found and read.", 0},
      {"3", 3, "", 0},
      {"5", 3, "", 1},
  };
  for (const Case &c : cases) {
    std::vector<std::string> lines = RetainedLines(3);
    lines[0] = c.count;
    lines.push_back("");  // an empty line at the end is no record
    std::string note = "stale";
    std::vector<std::string> names;
    const auto refused =
        ChartFiles::ParseRetainedCharts(lines, [&](const TChartFileRecord &r) { names.push_back(r.Name); }, &note);
    EXPECT_EQ(names.size(), c.names) << c.count;
    EXPECT_EQ(note, c.note) << c.count;
    EXPECT_EQ(refused.size(), c.refused) << c.count;
  }
  // A record cut short after the counted ones is read as far as it goes, and told.
  std::vector<std::string> lines = RetainedLines(2);
  lines[0] = "1";
  lines.resize(lines.size() - 4);
  auto [names, refused] = ReadRetained(lines);
  EXPECT_EQ(names, std::vector<std::string>{"1"});
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].rfind("line 17: Zone: ", 0), 0u) << refused[0];
}

// CR LF, LF and a lone CR (old Macintosh editors, some mail programs) end a line alike, in
// every line-based file the program reads.
TEST(ChartFiles, EveryLineEndReadsAlike) {
  const std::pair<const char *, std::vector<std::string>> cases[] = {
      {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},      {"a\rb\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}}, {"a\n\r\nb\r", {"a", "", "b"}}, {"\r\n", {""}},
      {"", {}},                   {"a\n\rb", {"a", "", "b"}},
  };
  for (const auto &[text, expected] : cases) {
    std::vector<std::string> got;
    std::string_view line;
    for (size_t start = 0; NextTextLine(text, start, line);) got.emplace_back(line);
    EXPECT_EQ(got, expected) << ::testing::PrintToString(std::string(text));
  }
  // Lines longer than the stretch the search looks at in one go, the end past its edge.
  const std::string longLine(600, 'x');
  for (const char *end : {"\r\n", "\r", "\n"}) {
    const std::string text = longLine + end + "b" + end + longLine + "\r" + longLine + "\n";
    std::vector<std::string> got;
    std::string_view line;
    for (size_t start = 0; NextTextLine(text, start, line);) got.emplace_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{longLine, "b", longLine, longLine})) << ::testing::PrintToString(end);
  }
  TTestEnv env;
  std::string crlf = Bytes(Fixture("Charts.ret"));
  ASSERT_NE(crlf.find("\r\n"), std::string::npos);
  for (const char *end : {"\n", "\r"}) {
    std::string other = crlf;
    for (size_t at = other.find("\r\n"); at != std::string::npos; at = other.find("\r\n", at + 1))
      other.replace(at, 2, end);
    std::ofstream(ChartFiles::RetainedFileName, std::ios::binary) << other;
    EXPECT_EQ(ChartFiles::ReadLines(ChartFiles::RetainedFileName), ChartFiles::ReadLines(Fixture("Charts.ret")))
        << (end[0] == '\r' ? "CR" : "LF");
  }
}

// A file saved by another editor in UTF-8 reads as UTF-8, each text in the form the code page
// keeps; a file that is no text at all is said to be none, without its bytes.
TEST(ChartFiles, AFileOfAnotherEncodingOrNoTextAtAll) {
  TTestEnv env;
  const std::string chart = "Łódź\r\n2004/6/10\r\n12:00\r\nKöln\r\n50N56 0\r\n6E57 0\r\n-1\r\nCET\r\n";
  for (const std::string &bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
    std::ofstream("utf8.cht", std::ios::binary) << bom << chart;
    const auto lines = ChartFiles::ReadLines("utf8.cht");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Lodz");
    EXPECT_EQ(lines[3], "Köln");
  }
  // Code page 1252 stays code page 1252, the end-of-file mark of old editors no line.
  std::ofstream("cp1252.cht", std::ios::binary) << "Z\xE9 M\xE9nard\r\n2004/6/10\r\n\x1A";
  EXPECT_EQ(ChartFiles::ReadLines("cp1252.cht"), (std::vector<std::string>{"Zé Ménard", "2004/6/10"}));

  const std::string binaries[] = {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                                  std::string("3\0\r\0\n\0A\0", 8),  // UTF-16
                                  std::string(40, 'x') + "\x01\x02\x03\x04\x05"};
  for (const std::string &bytes : binaries) {
    std::ofstream(ChartFiles::RetainedFileName, std::ios::binary) << bytes;
    try {
      ChartFiles::ReadLines(ChartFiles::RetainedFileName, "chart list");
      ADD_FAILURE() << "read";
    } catch (const EChartFileError &e) {
      EXPECT_STREQ(e.what(), "The file \"Charts.ret\" is no chart list: it holds bytes that are not text.");
    }
  }
}

// A stray control character (a byte of a torn copy) reads as a blank: kept, charts with a few of
// them would make the next Retain a file that reads as no text at all. None is ever written.
TEST(ChartFiles, StrayControlCharactersReadAsBlanksAndAreNeverWritten) {
  TTestEnv env;
  std::ofstream("cp1252.cht", std::ios::binary) << "A\x0E\r\n2004/6/10\r\n12:00\x7F\r\n" << std::string(200, 'x');
  EXPECT_EQ(ChartFiles::ReadLines("cp1252.cht")[0], "A ");
  EXPECT_EQ(ChartFiles::ReadLines("cp1252.cht")[2], "12:00 ");
  std::ofstream("utf8.cht", std::ios::binary) << "\xC5\x81\x0F\r\n" << std::string(200, 'x');
  EXPECT_EQ(ChartFiles::ReadLines("utf8.cht")[0], "L ");
  for (const char *text : {"a\x01", "a\nb", "a\rb", "\x7F"}) {
    EXPECT_FALSE(ChartFiles::Keepable(text)) << text;
    EXPECT_TRUE(ChartFiles::Keepable(ChartFiles::KeepableForm(text))) << text;
  }
  EXPECT_TRUE(ChartFiles::Keepable("tab\tform feed\f"));
  EXPECT_THROW(ChartFiles::WriteLines("written.cht", {"A\x0E"}), EChartFileError);
  EXPECT_FALSE(std::filesystem::exists("written.cht"));
}

// Retain writes nothing the next start cannot read: a list of 250,000 charts (beyond the 16 MB
// the reader once stopped at) reads back whole, and a file past the reader's limit is refused
// before anything is written.
TEST(ChartFiles, RetainWritesOnlyWhatTheNextStartReads) {
  TTestEnv env;
  constexpr int Count = 250000;
  std::vector<TChartFileFields> fields(Count, TChartFileFields{"", "2004/6/10", "12:00:00 PM", "Besançon, France",
                                                                "47N14 0", "6E1 0", -1, "CET -1:00"});
  for (int i = 0; i < Count; ++i) fields[static_cast<size_t>(i)].Name = "Chart number " + IntToStr(i + 1);
  ChartFiles::WriteLines(ChartFiles::RetainedFileName,
                         ChartFiles::RetainedChartsLines(fields, std::vector<bool>(Count, true)));
  EXPECT_GT(std::filesystem::file_size(ChartFiles::RetainedFileName), uintmax_t(16u << 20));
  size_t read = 0;
  std::string last;
  const auto refused = ChartFiles::ParseRetainedCharts(ChartFiles::ReadLines(ChartFiles::RetainedFileName),
                                                       [&](const TChartFileRecord &r) {
                                                         ++read;
                                                         last = r.Name;
                                                       });
  EXPECT_EQ(read, size_t(Count));
  EXPECT_EQ(last, "Chart number 250000");
  EXPECT_TRUE(refused.empty());

  const std::string before = Bytes(ChartFiles::RetainedFileName);
  const std::vector<std::string> tooMuch(ChartFiles::MaxFileBytes / (1 << 20) + 1, std::string(1 << 20, 'x'));
  try {
    ChartFiles::WriteLines(ChartFiles::RetainedFileName, tooMuch);
    ADD_FAILURE() << "written";
  } catch (const EChartFileError &e) {
    EXPECT_STREQ(e.what(), "Cannot write file \"Charts.ret\". It would be larger than 64 MB, the most that can be "
                           "read back; nothing was written.");
  }
  EXPECT_EQ(Bytes(ChartFiles::RetainedFileName), before);
}

// A line of its own: a field that holds a line end would read back as two lines and move every
// field after it. The writer refuses it, naming the text, and the old file stays.
TEST(ChartFiles, NoLineHoldsALineEnd) {
  TTestEnv env;
  ChartFiles::WriteLines("keep.cht", {"old"});
  for (const char *name : {"Mars\nReturn", "Mars\rReturn", "Mars\r\nReturn"}) {
    try {
      ChartFiles::WriteLines("keep.cht", {name, "2004/6/10"});
      ADD_FAILURE() << "written";
    } catch (const EChartFileError &e) {
      EXPECT_NE(std::string(e.what()).find("\"" + ChartFiles::ShownLineEnds(name) + "\" holds a line break"),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(Bytes("keep.cht"), "old\r\n");
  }
  TChartFileFields fields{"Name", "2004/6/10", "12:00:00", "Here", "1N0 0", "1W0 0", 5, "EST"};
  EXPECT_EQ(ChartFiles::FieldWithLineEnd(fields), nullptr);
  fields.ZoneInfo = "E\nST";
  EXPECT_STREQ(ChartFiles::FieldWithLineEnd(fields), "zone info");
}

// Charts.ret and chart files were renamed into place with no flush: a power cut after a save
// could leave an empty file. Each is on the disk before its rename, and its folder after.
TEST(ChartFiles, WritesAreOnTheDiskBeforeTheirRename) {
  TTestEnv env;
  std::vector<std::string> steps;
  SetDurabilityObserver([&](const std::string &step, const std::string &target) {
    steps.push_back(step + " " + ChartFiles::BaseName(target));
  });
  ChartFiles::WriteLines("Mars.cht", {"Mars"});
  ChartFiles::WriteLines(ChartFiles::RetainedFileName, {"0"});
  SetDurabilityObserver({});
  EXPECT_EQ(steps, (std::vector<std::string>{"file Mars.cht", "rename Mars.cht", "folder Mars.cht", "file Charts.ret",
                                             "rename Charts.ret", "folder Charts.ret"}));
}
