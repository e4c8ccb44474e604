#include "platform/AtlasTz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

const TAtlasTzDatabase &Db() {
  static TAtlasTzDatabase db = [] {
    TAtlasTzDatabase d;
    d.Load();
    return d;
  }();
  return db;
}

// The changes of a compiled zone file (/usr/share/zoneinfo/<zone>), read from its 64-bit part.
struct TCompiledChange {
  int64_t At;
  int Offset;
  bool IsDst;
  std::string Abbreviation;
};

bool ReadCompiled(const std::string &zone, std::vector<TCompiledChange> &changes) {
  std::ifstream in("/usr/share/zoneinfo/" + zone, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto be = [&](size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(data.at(at + i));
    return bytes == 4 ? static_cast<int64_t>(static_cast<int32_t>(v)) : static_cast<int64_t>(v);
  };
  if (data.size() < 44 || data.compare(0, 4, "TZif") != 0 || data[4] < '2') return false;
  auto counts = [&](size_t at, int64_t c[6]) {
    for (int i = 0; i < 6; ++i) c[i] = be(at + 20 + 4 * i, 4);
  };
  int64_t c[6]; // isut, isstd, leap, time, type, char
  counts(0, c);
  size_t at = 44 + c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
  counts(at, c);
  at += 44;
  const size_t times = at, indexes = times + c[3] * 8, types = indexes + c[3], chars = types + c[4] * 6;
  for (int64_t i = 0; i < c[3]; ++i) {
    const size_t t = types + 6 * static_cast<unsigned char>(data.at(indexes + i));
    changes.push_back({be(times + 8 * i, 8), static_cast<int>(be(t, 4)), data.at(t + 4) != 0,
                       std::string(data.c_str() + chars + static_cast<unsigned char>(data.at(t + 5)))});
  }
  return true;
}

} // namespace

// The compiled zone files are zic's own reading of the same source: every change that they
// hold, with its total offset, abbreviation and daylight flag, must come out of our reading too.
TEST(AtlasTzDatabase, AgreesWithTheCompiledZoneFiles) {
  ASSERT_TRUE(Db().Loaded());
  const int64_t from = TAtlasTzDatabase::DaysFromCivil(1800, 1, 1) * 86400;
  const int64_t to = TAtlasTzDatabase::DaysFromCivil(2037, 12, 31) * 86400;
  int zonesCompared = 0;
  long changesCompared = 0;
  for (int z = 0; z < Db().ZoneCount(); ++z) {
    const std::string &name = Db().ZoneName(z);
    std::vector<TCompiledChange> compiled;
    if (!ReadCompiled(name, compiled)) continue;
    ++zonesCompared;
    const auto &periods = Db().Periods(z, 2040);
    int mismatches = 0;
    for (const TCompiledChange &t : compiled) {
      if (t.At < from || t.At > to) continue;
      ++changesCompared;
      size_t k = 0;
      while (k + 1 < periods.size() && periods[k + 1].StartUt <= t.At) ++k;
      const TTzPeriod &p = periods[k];
      if (p.StdOffset + p.Save != t.Offset || p.Abbreviation != t.Abbreviation || (p.Save != 0) != t.IsDst) {
        if (++mismatches <= 3)
          ADD_FAILURE() << name << " at " << t.At << ": compiled " << t.Offset << " " << t.Abbreviation
                        << (t.IsDst ? " dst" : "") << ", ours " << p.StdOffset << "+" << p.Save << " "
                        << p.Abbreviation;
      }
    }
  }
  EXPECT_GT(zonesCompared, 300);
  EXPECT_GT(changesCompared, 20000);
}

// Savings that the compiled files cannot tell apart from a change of standard time.
TEST(AtlasTzDatabase, KeepsStandardTimeAndSavingApart) {
  struct {
    const char *Zone;
    int Year, Month, Day;
    int StdOffset, Save;
    const char *Abbreviation;
  } cases[] = {
      {"Europe/London", 1941, 7, 1, 0, 7200, "BDST"},
      {"Europe/London", 1941, 1, 1, 0, 3600, "BST"},     // British summer time all winter
      {"Europe/Paris", 1945, 5, 1, 0, 7200, "WEMT"},     // France on mean Western time, doubled
      {"Europe/Moscow", 1919, 6, 15, 9079, 7200, "MDST"}, // Moscow mean time 2:31:19, doubled
      {"America/New_York", 1944, 7, 1, -18000, 3600, "EWT"},
      {"America/Argentina/Buenos_Aires", 2000, 1, 1, -14400, 3600, "-03"},
      {"Europe/Dublin", 2000, 1, 1, 3600, -3600, "GMT"}, // a negative saving in winter
  };
  for (const auto &c : cases) {
    const int zone = Db().FindZone(c.Zone);
    ASSERT_GE(zone, 0) << c.Zone;
    const TTzPeriod p = Db().AtLocalTime(zone, TAtlasTzDatabase::DaysFromCivil(c.Year, c.Month, c.Day) * 86400 + 43200, 0);
    EXPECT_EQ(p.StdOffset, c.StdOffset) << c.Zone << " " << c.Year;
    EXPECT_EQ(p.Save, c.Save) << c.Zone << " " << c.Year;
    EXPECT_EQ(p.Abbreviation, c.Abbreviation) << c.Zone << " " << c.Year;
  }
  // links lead to their zone; unknown names to none
  EXPECT_EQ(Db().FindZone("Asia/Calcutta"), Db().FindZone("Asia/Kolkata"));
  EXPECT_EQ(Db().FindZone("Mars/Olympus_Mons"), -1);
}

TEST(AtlasTzDatabase, UnreadableSourceLeavesTheDatabaseEmpty) {
  TAtlasTzDatabase db;
  EXPECT_FALSE(db.Load(HORION_TEST_DATA_DIR "/no-such-tzdata.zi"));
  EXPECT_FALSE(db.Loaded());
  EXPECT_FALSE(db.Load(HORION_TEST_DATA_DIR "/atlas/broken-tzdata.zi"));
  EXPECT_FALSE(db.Loaded());
  EXPECT_EQ(db.FindZone("Europe/Berlin"), -1);
}
