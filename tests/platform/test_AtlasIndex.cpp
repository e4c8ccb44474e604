// The place list of GeoNames' cities500 through our index: found by any of a place's names,
// without regard to case or accents; places of one name by population; bad lines skipped; the
// index rebuilt only when its source changes, and read safely when it is damaged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <zlib.h>

#include "platform/Atlas.h"
#include "support/AtlasFind.h"
#include "support/TestHome.h"
#include "platform/AtlasIndex.h"
#include "platform/AtlasTz.h"
#include "support/DesktopLocale.h"

namespace {


// The fixture copied into a folder of the test's own, since the index is written beside it.
class AtlasFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    source_ = dir_.filePath("cities500.txt").toStdString();
    ASSERT_TRUE(QFile::copy(HORION_TEST_DATA_DIR "/atlas/cities500-fixture.txt", QString::fromStdString(source_)));
    QFile::setPermissions(QString::fromStdString(source_), QFile::ReadOwner | QFile::WriteOwner);
  }
  QTemporaryDir dir_;
  std::string source_;
};

}  // namespace

TEST_F(AtlasFixture, PlacesAreFoundByAnyOfTheirNames) {
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
  ASSERT_TRUE(atlas.FullPlaceList());
  EXPECT_EQ(atlas.PlaceListNote(), "cities500: 4 lines could not be read");
  const TFound munich = Find(atlas, "Munich, Germany");
  ASSERT_GE(munich.Result, 0);
  EXPECT_EQ(munich.City, "Munich");
  EXPECT_LT(munich.Record.Code, 1000);
  EXPECT_EQ(munich.Record.Latitude, std::lround(48.13743 * 3600));
  for (const char *query : {"München, Germany", "Munchen", "MÜNCHEN", "muenchen, de"}) {
    SCOPED_TRACE(query);
    const TFound f = Find(atlas, query);
    ASSERT_GE(f.Result, 0);
    EXPECT_EQ(f.City, "Munich");
    EXPECT_EQ(f.Country, "Germany");
    EXPECT_EQ(f.Record.Latitude, munich.Record.Latitude);
    EXPECT_EQ(f.Record.Longitude, munich.Record.Longitude);
  }
  const TFound koeln = Find(atlas, "Koln");
  EXPECT_EQ(koeln.City, "Köln");
  EXPECT_EQ(koeln.Country, "Germany");
  const TFound moscow = Find(atlas, "Moskva, Russia");
  ASSERT_GE(moscow.Result, 0);
  EXPECT_EQ(moscow.City, "Moscow");
  EXPECT_LT(moscow.Record.Code, 1000);  // Moscow, Idaho is no "Moskva"
  // A village of a few thousand, which the shorter list does not hold.
  const TFound village = Find(atlas, "Oberammergau, Germany");
  ASSERT_GE(village.Result, 0);
  EXPECT_EQ(village.Record.Latitude, std::lround(47.59812 * 3600));
  // The zone of the place's IANA zone, as before.
  char abbrev[AtlasZoneAbbrevSize];
  int16_t offset = 0, type = 0, save = 0;
  ASSERT_EQ(atlas.ACStimechangelookupA(7, 1, 1990, 12, 0, static_cast<int16_t>(village.Record.ZoneCode),
                                       static_cast<int16_t>(village.Record.TimeChangeCode), &offset, &type, &save,
                                       abbrev),
            0);
  EXPECT_EQ(offset, -900);  // one hour east, in 1/900 hour west
  EXPECT_EQ(type, aztDaylight);
}

TEST_F(AtlasFixture, PlacesOfOneNameAreOfferedLargestFirst) {
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
  const TFound any = Find(atlas, "Springfield");
  ASSERT_GE(any.Result, 0);
  EXPECT_GE(any.Record.Code, 1000);  // a choice for the user
  EXPECT_EQ(any.Country, "Missouri");  // the largest Springfield
  const TFound ma = Find(atlas, "Springfield, Massachusetts");
  EXPECT_EQ(ma.Country, "Massachusetts");
  EXPECT_LT(ma.Record.Code, 1000);
  // Within one country the list holds the shared name once per place, larger first.
  ASSERT_GE(atlas.SetCountryByNameA("Australia"), 0);
  std::vector<AtlasCityRecord> springfields;
  char city[AtlasNameSize];
  for (int i = 0; i < atlas.GetCityCount(); ++i) {
    ASSERT_GE(atlas.GetCityAtIndexA(city, i, " *"), 0);
    if (std::string(city) != "Springfield *") continue;
    AtlasCityRecord r;
    ASSERT_EQ(atlas.GetDataFields(i, &r), 0);
    springfields.push_back(r);
  }
  ASSERT_EQ(springfields.size(), 2u);
  EXPECT_EQ(springfields[0].Latitude, std::lround(-27.65365 * 3600));  // 6,705 people, Queensland
}

TEST_F(AtlasFixture, BadAndTruncatedLinesAreSkippedTheRestRead) {
  int skipped = 0;
  const std::vector<TGeoNamesPlace> places = ReadGeoNamesFile(source_, &skipped);
  EXPECT_EQ(skipped, 4);  // a text line, a latitude of 91.5, a latitude "abc", the cut last line
  EXPECT_EQ(places.size(), 67u);
  TGeoNamesPlace p;
  EXPECT_FALSE(ParseGeoNamesLine("", p));
  EXPECT_FALSE(ParseGeoNamesLine(std::string(1 << 20, '\t'), p));
  EXPECT_FALSE(ParseGeoNamesLine("1\tX\tX\t\tnan\t1\tP\tPPL\tDE\t\t01\t\t\t\t1\t\t1\tEurope/Berlin\t2020", p));
  EXPECT_TRUE(ParseGeoNamesLine("1\tX\tX\t\t1e1\t1\tP\tPPL\tDE\t\t01\t\t\t\t1e9\t\t1\tEurope/Berlin\t2020", p));
  EXPECT_EQ(p.Population, 0u);  // a population that is no whole number counts as unknown
}

TEST_F(AtlasFixture, TheIndexIsRebuiltOnlyWhenItsSourceChanges) {
  const QString index = QString::fromStdString(AtlasIndexPathFor(source_));
  { TAtlas first(TAtlasTzDatabase::DefaultPath, source_); }
  ASSERT_TRUE(QFileInfo::exists(index));
  const QDateTime built = QFileInfo(index).lastModified();
  QThread::msleep(20);
  {
    TAtlas again(TAtlasTzDatabase::DefaultPath, source_);
    EXPECT_TRUE(again.FullPlaceList());
  }
  EXPECT_EQ(QFileInfo(index).lastModified(), built);
  // The source grows by one place: the index follows.
  {
    std::ofstream out(source_, std::ios::app);
    out << "\n9\tNewtown\tNewtown\t\t50.0\t8.0\tP\tPPL\tDE\t\t05\t\t\t\t600\t\t100\tEurope/Berlin\t2024-01-01\n";
  }
  TAtlas grown(TAtlasTzDatabase::DefaultPath, source_);
  EXPECT_GE(Find(grown, "Newtown, Germany").Result, 0);
  EXPECT_NE(QFileInfo(index).lastModified(), built);
}

// An index that cannot be written (a full disk; here a folder stands in its place) is not held
// in memory for the run: the shorter list serves, and the note says why.
TEST_F(AtlasFixture, AnIndexThatCannotBeWrittenGivesTheShorterListAndSaysSo) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(AtlasIndexPathFor(source_))));
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
  EXPECT_FALSE(atlas.FullPlaceList());
  EXPECT_NE(atlas.PlaceListNote().find("the index of cities500 could not be written ("), std::string::npos)
      << atlas.PlaceListNote();
  EXPECT_NE(atlas.PlaceListNote().find("libgeonames' list"), std::string::npos);
  EXPECT_TRUE(atlas.DataPresent());
  EXPECT_GE(Find(atlas, "Ulm, Germany").Result, 0);
}

TEST_F(AtlasFixture, ADamagedIndexIsRebuiltAndNeverReadOutside) {
  const std::string index = AtlasIndexPathFor(source_);
  { TAtlas first(TAtlasTzDatabase::DefaultPath, source_); }
  std::string bytes;
  {
    std::ifstream in(index, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 200u);
  // Random damage: whatever opens must answer every question from inside the image.
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    std::string damaged = bytes;
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int k = 0; k < flips; ++k) damaged[rng() % damaged.size()] = static_cast<char>(rng());
    if (round % 10 == 0) damaged.resize(rng() % damaged.size());
    TAtlasImage image;
    if (!image.OpenBytes(damaged)) continue;
    for (uint32_t c = 0; c < image.CountryCount(); ++c) {
      const TAtlasImage::TCountry country = image.Country(c);
      for (uint32_t k = 0; k < std::min<uint32_t>(country.CityCount, 50); ++k)
        (void)image.City(country.FirstCity + k).Name.size();
      (void)image.CountyName(c, 1);
    }
    (void)image.CitiesNamed("springfield");
    (void)image.ZoneName(0);
  }
  // A truncated index on disk is taken for stale: rebuilt, and the places are there again.
  {
    std::ofstream out(index, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), 100);
  }
  TAtlas rebuilt(TAtlasTzDatabase::DefaultPath, source_);
  EXPECT_TRUE(rebuilt.FullPlaceList());
  EXPECT_GE(Find(rebuilt, "Munich").Result, 0);
}

namespace {
std::string FileText(const std::string &path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes));
  return bytes;
}
void PutText(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

// An index whose checksum holds but whose countries list places they do not hold (another
// build's, or one made by hand): a place found by its name outside its country's list is none.
TEST_F(AtlasFixture, APlaceOutsideItsCountrysListIsNotFound) {
  { TAtlas first(TAtlasTzDatabase::DefaultPath, source_); }
  const std::string index = AtlasIndexPathFor(source_);
  std::string bytes = FileText(index);
  uint32_t countries = 0, count = 0;
  std::memcpy(&countries, bytes.data() + 32 + 4, 4);  // the offset of the countries' records
  std::memcpy(&count, bytes.data() + 56 + 4, 4);      // and their count
  const uint32_t far = 0x80000000u;
  for (uint32_t c = 0; c < count; ++c) std::memcpy(bytes.data() + countries + c * 44 + 24, &far, 4);
  std::memset(bytes.data() + 84, 0, 4);
  const auto crc = static_cast<uint32_t>(::crc32(0L, reinterpret_cast<const Bytef *>(bytes.data()), bytes.size()));
  std::memcpy(bytes.data() + 84, &crc, 4);
  PutText(index, bytes);
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
  ASSERT_TRUE(atlas.FullPlaceList()) << atlas.PlaceListNote();
  EXPECT_EQ(Find(atlas, "Munich, Germany").Result, -1);
  EXPECT_EQ(Find(atlas, "Munich").Result, -1);
}

// Any one byte changed, in the header or in any section (pool, countries, counties, places,
// names, zones) or the padding between them, and the image is no longer taken for an index.
TEST_F(AtlasFixture, EveryFlippedByteOfTheIndexIsFound) {
  const std::string index = AtlasIndexPathFor(source_);
  { TAtlas first(TAtlasTzDatabase::DefaultPath, source_); }
  const std::string bytes = FileText(index);
  ASSERT_TRUE(TAtlasImage().OpenBytes(bytes));
  std::string damaged = bytes;
  for (size_t i = 0; i < bytes.size(); ++i) {
    damaged[i] = static_cast<char>(bytes[i] ^ 0x10);
    ASSERT_FALSE(TAtlasImage().OpenBytes(damaged)) << "byte " << i << " of " << bytes.size();
    damaged[i] = bytes[i];
  }
  // On disk, in the loader's reading: a place moved by one changed latitude byte has its place
  // again, since the damaged index is rebuilt as it was.
  TFound london;
  {
    TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
    london = Find(atlas, "London");
  }
  ASSERT_GE(london.Result, 0);
  ASSERT_EQ(london.Record.Latitude, std::lround(51.50853 * 3600));
  damaged = bytes;
  damaged[bytes.size() / 2] ^= 0x01;
  PutText(index, damaged);
  TAtlas rebuilt(TAtlasTzDatabase::DefaultPath, source_);
  EXPECT_EQ(Find(rebuilt, "London").Record.Latitude, london.Record.Latitude);
  EXPECT_EQ(FileText(index), bytes);
}

// The list is checked against its checksum when it is indexed: one that does not match (cut
// short) is not indexed and the shorter list is used, saying so; skipped lines are counted and
// told, also at later starts from the index.
TEST_F(AtlasFixture, TheListIsCheckedAgainstItsChecksumWhenIndexed) {
  const std::string whole = FileText(source_);
  const std::string sha = Sha256Hex(whole);
  {
    TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_, sha);
    EXPECT_TRUE(atlas.FullPlaceList());
    EXPECT_EQ(atlas.SkippedLines(), 4);
    EXPECT_EQ(atlas.PlaceListNote(), "cities500: 4 lines could not be read");
  }
  TAtlas again(TAtlasTzDatabase::DefaultPath, source_, sha);  // from the index
  EXPECT_EQ(again.PlaceListNote(), "cities500: 4 lines could not be read");

  QFile::remove(QString::fromStdString(AtlasIndexPathFor(source_)));
  PutText(source_, whole.substr(0, whole.size() / 2));
  TAtlas cut(TAtlasTzDatabase::DefaultPath, source_, sha);
  EXPECT_FALSE(cut.FullPlaceList());
  EXPECT_EQ(cut.PlaceListNote().rfind("cities500 does not match its checksum", 0), 0u) << cut.PlaceListNote();
  EXPECT_NE(cut.PlaceListNote().find("libgeonames' list"), std::string::npos);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(AtlasIndexPathFor(source_))));
  EXPECT_GE(Find(cut, "Ulm, Germany").Result, 0);
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// The coordinates read alike on a decimal-comma desktop. An index that holds no places, or far
// fewer than its list (an earlier build on such a desktop read one place of cities500), is built
// again; a list that mostly does not read is not indexed at all.
TEST_F(AtlasFixture, AnIndexFarShortOfItsListIsBuiltAgainOnEveryDesktop) {
  TDesktopLocale desktop;
  const std::string index = AtlasIndexPathFor(source_);
  const TAtlasSourceStamp stamp = AtlasSourceStampOf(source_);
  TAtlasBuildPlace one;
  one.Name = "Ulm";
  one.Names = {"Ulm"};
  one.CountryKey = one.CountryAbbrev = "DE";
  one.CountryName = "Germany";
  one.TimeZone = "Europe/Berlin";
  const struct {
    const char *kind;
    std::vector<TAtlasBuildPlace> places;
    uint32_t skipped;
  } stale[] = {{"no places", {}, 0}, {"one place, the rest unreadable", {one}, 70}};
  for (const auto &c : stale) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(WriteAtlasIndex(index, BuildAtlasImage(c.places, stamp, c.skipped)));
    TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
    EXPECT_TRUE(atlas.FullPlaceList());
    EXPECT_EQ(atlas.SkippedLines(), 4);
    const TFound ulm = Find(atlas, "Ulm, Germany");
    ASSERT_GE(ulm.Result, 0);
    EXPECT_EQ(ulm.Record.Latitude, std::lround(48.39841 * 3600));
    TAtlasImage rebuilt;
    ASSERT_TRUE(rebuilt.OpenFile(index));
    EXPECT_EQ(rebuilt.CityCount(), 67u);
  }
  EXPECT_TRUE(AtlasIndexHoldsItsList(1, 1));
  EXPECT_FALSE(AtlasIndexHoldsItsList(1, 2));

  // Every coordinate written with a comma: nothing reads, nothing is indexed, and the note says so.
  QFile::remove(QString::fromStdString(index));
  std::string text = FileText(source_);
  for (char &ch : text)
    if (ch == '.') ch = ',';
  PutText(source_, text);
  TAtlas commas(TAtlasTzDatabase::DefaultPath, source_);
  EXPECT_FALSE(commas.FullPlaceList());
  EXPECT_EQ(commas.PlaceListNote(), "cities500 unreadable: libgeonames' list");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(index)));
}

// A list without a checksum of its own (one the user named) that ends in the middle of a line
// was cut short: it is not taken for the whole list, and the note names the file and why. Its
// line ends may be CR, LF or CR LF alike.
TEST_F(AtlasFixture, AListCutShortIsToldAndAnyLineEndsRead) {
  const std::string whole = FileText(source_);
  size_t half = whole.size() / 2;
  while (whole[half] == '\n' || whole[half - 1] == '\n') ++half;
  PutText(source_, whole.substr(0, half));
  {
    TAtlas cut(TAtlasTzDatabase::DefaultPath, source_);
    EXPECT_FALSE(cut.FullPlaceList());
    EXPECT_EQ(cut.PlaceListNote().rfind("cities500 was cut short (" + source_ + " ends in the middle of a line, after ", 0),
              0u)
        << cut.PlaceListNote();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(AtlasIndexPathFor(source_))));
  }
  for (const char *end : {"\r", "\r\n"}) {
    std::string other;
    for (const char c : whole) other += c == '\n' ? std::string(end) : std::string(1, c);
    PutText(source_, other);
    QFile::remove(QString::fromStdString(AtlasIndexPathFor(source_)));
    TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
    EXPECT_TRUE(atlas.FullPlaceList()) << end[1];
    EXPECT_EQ(atlas.PlaceListNote(), "cities500: 4 lines could not be read");
    EXPECT_EQ(Find(atlas, "Munich, Germany").City, "Munich");
  }
}

// A list is read a stretch of a megabyte at a time: a line, or a CR LF, that runs across the end
// of a stretch reads as it would whole.
TEST(AtlasSource, LinesAcrossTheStretchesOfTheReadingReadWhole) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("lines.txt").toStdString();
  for (const char *end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(end[1] ? "CR LF" : end[0] == '\n' ? "LF" : "CR");
    // The first line's end is the last byte of the first stretch (the middle of a CR LF); then
    // lengths that put line ends at and about the later stretches' ends.
    std::vector<std::string> lines{std::string((size_t(1) << 20) - 1, 'x')};
    std::string text = lines[0] + end;
    for (size_t k = 0; text.size() < (size_t(3) << 20); ++k) {
      lines.push_back(std::string(1 + (k * 7919) % 4093, char('a' + k % 26)));
      text += lines.back() + end;
    }
    lines.push_back("last, without an end");
    text += lines.back();
    std::ofstream(path, std::ios::binary) << text;
    std::vector<std::string> read;
    std::string bytes, unended;
    ASSERT_TRUE(ReadTextFileLines(
        path, [&](std::string_view b) { bytes += b; },
        [&](std::string_view l) {
          if (!l.empty()) read.emplace_back(l);
        },
        &unended));
    EXPECT_EQ(bytes, text);
    EXPECT_EQ(read, lines);
    EXPECT_EQ(unended, lines.back());
  }
  EXPECT_FALSE(ReadTextFileLines(dir.filePath("none").toStdString(), {}, [](std::string_view) {}));
}

// More zone names than 16 bits can number: every place keeps its own.
TEST(AtlasImage, ZonesPastSixtyFiveThousandKeepTheirPlaces) {
  std::vector<TAtlasBuildPlace> places;
  constexpr int n = 70000;
  places.reserve(n);
  for (int i = 0; i < n; ++i) {
    TAtlasBuildPlace p;
    p.Name = "P" + std::to_string(i);
    p.Names = {p.Name};
    p.CountryKey = p.CountryAbbrev = "XX";
    p.CountryName = "Testland";
    p.TimeZone = "Zone/" + std::to_string(i);
    places.push_back(std::move(p));
  }
  TAtlasImage image;
  ASSERT_TRUE(image.OpenBytes(BuildAtlasImage(std::move(places), {})));
  ASSERT_EQ(image.ZoneCount(), static_cast<uint32_t>(n));
  for (const int i : {0, 65535, 65536, n - 1}) {
    const std::vector<TAtlasImage::TNamed> named = image.CitiesNamed("p" + std::to_string(i));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(image.ZoneName(image.City(named[0].City).Zone), "Zone/" + std::to_string(i));
  }
}

TEST(AtlasFallback, AMissingSourceGivesTheShorterListAndSaysSo) {
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, "/nonexistent/cities500.txt");
  EXPECT_FALSE(atlas.FullPlaceList());
  EXPECT_NE(atlas.PlaceListNote().find("libgeonames"), std::string::npos);
  EXPECT_TRUE(atlas.DataPresent());
  EXPECT_GE(Find(atlas, "Ulm, Germany").Result, 0);
  EXPECT_EQ(Find(atlas, "München, Germany").Result, -1);  // no alternate names there
}

// With the installed data, the issue's own places.
TEST(AtlasInstalled, RealPlacesByOtherSpellings) {
  const std::string source = MachineAtlasSource();
  if (source.empty()) GTEST_SKIP() << "cities500 is not installed with its index";
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source);
  ASSERT_TRUE(atlas.FullPlaceList());
  EXPECT_GT(atlas.PlaceCount(), 190000);
  for (const char *query : {"München, Germany", "Munchen", "Munich"}) EXPECT_EQ(Find(atlas, query).City, "Munich") << query;
  EXPECT_EQ(Find(atlas, "Köln").City, "Köln");
  EXPECT_EQ(Find(atlas, "Moskva, Russia").City, "Moscow");
  const TFound village = Find(atlas, "Oberammergau, Germany");
  EXPECT_GE(village.Result, 0);
  const TFound spring = Find(atlas, "Springfield");
  EXPECT_GE(spring.Record.Code, 1000);
  EXPECT_EQ(spring.Country, "Missouri");
}

namespace {
// The kilobytes of the files mapped from a folder that stand in this process's memory.
long ResidentKbIn(const std::string &folder) {
  std::ifstream maps("/proc/self/smaps");
  long total = 0;
  bool inFolder = false;
  for (std::string line; std::getline(maps, line);) {
    // A mapping's first line begins with its range of addresses, a field's with its name.
    const std::string first = line.substr(0, line.find(' '));
    const bool range = first.find('-') != std::string::npos &&
                       first.find_first_not_of("0123456789abcdef-") == std::string::npos;
    if (range)
      inFolder = line.find(' ' + folder + '/') != std::string::npos;
    else if (inFolder && line.rfind("Rss:", 0) == 0)
      total += std::stol(line.substr(4));
  }
  return total;
}
}  // namespace

TEST_F(AtlasFixture, TheIndexLetsItsPagesGoAndAnswersAlikeAfter) {
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
  ASSERT_TRUE(atlas.FullPlaceList());
  const std::string folder = std::filesystem::path(AtlasIndexPathFor(source_)).parent_path().string();
  // The opening reads the whole index for its checksum and keeps none of it.
  EXPECT_EQ(ResidentKbIn(folder), 0);
  const TFound before = Find(atlas, "Munich, Germany");
  ASSERT_GE(before.Result, 0);
  EXPECT_GT(ResidentKbIn(folder), 0);
  atlas.ReleasePages();
  EXPECT_EQ(ResidentKbIn(folder), 0);
  const TFound after = Find(atlas, "Munich, Germany");
  EXPECT_EQ(after.City, before.City);
  EXPECT_EQ(after.Country, before.Country);
  EXPECT_EQ(after.Record.Latitude, before.Record.Latitude);
  EXPECT_EQ(after.Record.Longitude, before.Record.Longitude);
}

namespace {
// What this process has written to files so far, as the kernel counts it.
long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  for (std::string line; std::getline(io, line);)
    if (line.rfind("write_bytes:", 0) == 0) return std::stoll(line.substr(12));
  return -1;
}
}  // namespace

// An everyday start maps the index where it lies: it wrote a private copy of it (25 MB) before.
TEST_F(AtlasFixture, OpeningAnIndexWritesNothing) {
  { const TAtlas first(TAtlasTzDatabase::DefaultPath, source_); }
  const long long before = BytesWritten();
  if (before < 0) GTEST_SKIP() << "the kernel counts no writes here";
  const TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
  ASSERT_TRUE(atlas.FullPlaceList());
  EXPECT_LT(BytesWritten() - before, 4096);
}

// Another program cut the index, or copied other bytes over it, while the atlas was open (a backup
// restored, a sync tool): the next search killed the program with SIGBUS. The search now answers
// what it can (nothing, for a cut), the atlas tells that its index changed, and it reads it again;
// the program's own rewrites, by rename, change nothing open.
TEST_F(AtlasFixture, AnIndexChangedUnderneathIsToldAndReadAgain) {
  const std::string index = AtlasIndexPathFor(source_);
  TAtlas atlas(TAtlasTzDatabase::DefaultPath, source_);
  ASSERT_TRUE(atlas.FullPlaceList());
  const TFound before = Find(atlas, "Munich, Germany");
  ASSERT_GE(before.Result, 0);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(index, bytes));
  ASSERT_TRUE(WriteAtlasIndex(index, bytes));
  EXPECT_FALSE(atlas.PlacesChanged());
  EXPECT_EQ(Find(atlas, "Munich, Germany").City, before.City);
  atlas.ReadPlacesAgain();  // the file now at the index's path
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cut" : "copied over");
    atlas.ReleasePages();  // what the search reads next comes from the file behind the mapping
    if (cut) {
      std::filesystem::resize_file(index, 0);
    } else {
      std::ofstream over(index, std::ios::binary | std::ios::trunc);
      over << std::string(bytes.size(), 'x');
    }
    const TFound meanwhile = Find(atlas, "Munich, Germany");
    if (cut) {
      EXPECT_LT(meanwhile.Result, 0);
    }
    Find(atlas, "Oberammergau, Germany");
    char name[AtlasNameSize], abbrev[AtlasAbbrevSize];
    for (int c = 0; c < atlas.GetCountryCount(); ++c) atlas.GetCountryAtIndexA(name, abbrev, c);
    EXPECT_TRUE(atlas.PlacesChanged());
    atlas.ReadPlacesAgain();
    EXPECT_FALSE(atlas.PlacesChanged());
    ASSERT_TRUE(atlas.FullPlaceList());
    const TFound after = Find(atlas, "Munich, Germany");
    EXPECT_EQ(after.City, before.City);
    EXPECT_EQ(after.Record.Latitude, before.Record.Latitude);
    EXPECT_GE(Find(atlas, "Oberammergau, Germany").Result, 0);
    EXPECT_EQ(std::filesystem::file_size(index), bytes.size());
  }
}
