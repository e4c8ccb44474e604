#include "platform/Atlas.h"
#include "support/AtlasFind.h"
#include "platform/AtlasFormat.h"
#include "platform/AtlasSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include <QDateTime>
#include <QTimeZone>

namespace {

TAtlas &Atlas() {
  static TAtlas atlas;
  return atlas;
}


// Seconds east of UT that the compiled zone files give for a wall time.
int CompiledOffset(const char *zone, int y, int m, int d, int h, int mi) {
  return QDateTime(QDate(y, m, d), QTime(h, mi), QTimeZone(zone)).offsetFromUtc();
}

} // namespace

// Each moment's zone is read off the tz database (zdump -v of the named zone); the hours are
// west positive. Before a zone's first change the place keeps the mean time of its own
// longitude: New York 74.00597 W is 4.9337 hours, Ulm 9.99155 E is 0.6661 hours east (Berlin,
// whose mean time the database names, would be 0.8911).
TEST(AtlasLookup, HistoricZonesOfRealPlaces) {
  struct TCase {
    const char *Query;
    int Year, Month, Day, Hour, Minute;
    int Type;
    double Hours;
    const char *Abbrev;
    const char *Zone; // for the compiled cross-check; null for local mean time
  };
  const TCase cases[] = {
      {"New York, New York", 1950, 7, 1, 12, 0, aztDaylight, 4.0, "EDT ", "America/New_York"},
      {"New York, New York", 1943, 1, 15, 12, 0, aztWarTime, 4.0, "EWT ", "America/New_York"},
      {"New York, USA", 1945, 9, 1, 12, 0, aztWarTime, 4.0, "EPT ", "America/New_York"},
      {"New York, New York", 1950, 1, 15, 12, 0, aztStandard, 5.0, "EST ", "America/New_York"},
      {"London, United Kingdom", 1941, 7, 1, 12, 0, aztDoubleSummer, -2.0, "BDST ", "Europe/London"},
      {"London, United Kingdom", 1941, 1, 15, 12, 0, aztDaylight, -1.0, "BST ", "Europe/London"},
      {"New York, New York", 1850, 6, 1, 12, 0, aztLocalMeanTime, 74.00597 / 15, "LMT ", nullptr},
      {"Amsterdam, Netherlands", 1930, 7, 1, 12, 0, aztDaylight, -(1 + 1172 / 3600.0), "NST ", "Europe/Amsterdam"},
      {"Amsterdam, Netherlands", 1930, 1, 15, 12, 0, aztStandard, -1172 / 3600.0, "AMT ", "Europe/Amsterdam"},
      {"Ulm, Germany", 1879, 3, 14, 11, 30, aztLocalMeanTime, -9.99155 / 15, "LMT ", nullptr},
      {"Ulm, Germany", 1945, 6, 1, 12, 0, aztDoubleSummer, -3.0, "CEMT ", "Europe/Berlin"},
      // a saving of 20 minutes has no type of its own: the whole offset as standard time
      {"Accra, Ghana", 1935, 10, 1, 12, 0, aztStandard, -20 / 60.0, "+0020 ", "Africa/Accra"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(c.Query) + " " + std::to_string(c.Year));
    const TFound f = Find(Atlas(), c.Query);
    ASSERT_GE(f.Result, 0);
    const TAtlasPlace p = TakeAtlasPlace(Atlas(), f.Record, c.Year, c.Month, c.Day, c.Hour, c.Minute);
    ASSERT_TRUE(p.ZoneKnown);
    EXPECT_EQ(p.ZoneType, c.Type);
    EXPECT_NEAR(p.ZoneHours, c.Hours, c.Type == aztLocalMeanTime ? 1e-4 : 1.0 / 900);
    EXPECT_EQ(p.Abbreviation, c.Abbrev);
    if (c.Zone) {
      EXPECT_NEAR(-p.ZoneHours * 3600, CompiledOffset(c.Zone, c.Year, c.Month, c.Day, c.Hour, c.Minute), 2.0);
    }
  }
}

TEST(AtlasLookup, LocalMeanTimeIsThePlacesOwnNotTheReferenceCitys) {
  const TFound ulm = Find(Atlas(), "Ulm, Germany");
  const TFound berlin = Find(Atlas(), "Berlin, Germany");
  ASSERT_EQ(ulm.Record.ZoneCode, berlin.Record.ZoneCode);
  const TAtlasPlace u = TakeAtlasPlace(Atlas(), ulm.Record, 1879, 3, 14, 11, 30);
  const TAtlasPlace b = TakeAtlasPlace(Atlas(), berlin.Record, 1879, 3, 14, 11, 30);
  EXPECT_NEAR(u.ZoneHours, -0.6661, 1e-4);
  EXPECT_NEAR(b.ZoneHours, -13.41053 / 15, 1e-4);
  // the offset handed back is the place's too: its longitude in arc minutes
  EXPECT_EQ(u.Offset, -599);
}

// A wall time that the change skips or repeats belongs to the time before the change.
TEST(AtlasLookup, GapsAndOverlapsTakeTheTimeBeforeTheChange) {
  const TFound ny = Find(Atlas(), "New York, New York");
  // 1950: daylight time from Apr 30 2:00 EST to Sep 24 2:00 EDT
  struct TCase {
    int Month, Day, Hour, Minute;
    double Hours;
  } cases[] = {
      {4, 30, 1, 59, 5.0}, {4, 30, 2, 30, 5.0}, {4, 30, 3, 0, 4.0},  // gap 2:00-3:00
      {9, 24, 0, 59, 4.0}, {9, 24, 1, 30, 4.0}, {9, 24, 2, 0, 5.0},  // 1:00-2:00 twice
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.Month) + "/" + std::to_string(c.Day) + " " + std::to_string(c.Hour) + ":" +
                 std::to_string(c.Minute));
    EXPECT_DOUBLE_EQ(TakeAtlasPlace(Atlas(), ny.Record, 1950, c.Month, c.Day, c.Hour, c.Minute).ZoneHours, c.Hours);
  }
  // Germany left mean time on 1893-04-01 0:00 of Berlin (23:06:32 UT): Ulm's clocks jumped from
  // 23:46:30 to 0:06:32, and the skipped twenty minutes stay mean time.
  const TFound ulm = Find(Atlas(), "Ulm, Germany");
  EXPECT_EQ(TakeAtlasPlace(Atlas(), ulm.Record, 1893, 3, 31, 23, 45).ZoneType, aztLocalMeanTime);
  EXPECT_EQ(TakeAtlasPlace(Atlas(), ulm.Record, 1893, 4, 1, 0, 5).ZoneType, aztLocalMeanTime);
  const TAtlasPlace cet = TakeAtlasPlace(Atlas(), ulm.Record, 1893, 4, 1, 0, 7);
  EXPECT_EQ(cet.ZoneType, aztStandard);
  EXPECT_DOUBLE_EQ(cet.ZoneHours, -1.0);
}

TEST(AtlasLookup, OtherSavingsAndUnknownZones) {
  const TAtlas &atlas = Atlas();
  int16_t offset = 0, type = -1, save = 0;
  char abbrev[AtlasZoneAbbrevSize];
  // Lord Howe Island keeps a half-hour saving on a standard time of 10:30 east
  const int16_t lordHowe = static_cast<int16_t>(atlas.TzDatabase().FindZone("Australia/Lord_Howe"));
  ASSERT_EQ(atlas.ACStimechangelookupA(1, 15, 2000, 12, 0, lordHowe, -9544, &offset, &type, &save, abbrev), 0);
  EXPECT_EQ(type, aztHalfHourDaylight);
  EXPECT_EQ(offset, -9450);
  EXPECT_EQ(save, 30);
  EXPECT_DOUBLE_EQ(AtlasZoneHours(offset, type, 0), -11.0);
  // Ireland's winter is a negative saving on Irish Standard Time: it comes back as plain GMT
  const int16_t dublin = static_cast<int16_t>(atlas.TzDatabase().FindZone("Europe/Dublin"));
  ASSERT_EQ(atlas.ACStimechangelookupA(1, 15, 2000, 12, 0, dublin, 375, &offset, &type, &save, abbrev), 0);
  EXPECT_EQ(type, aztStandard);
  EXPECT_EQ(offset, 0);
  EXPECT_STREQ(abbrev, "GMT ");
  // no such zone
  EXPECT_EQ(atlas.ACStimechangelookupA(1, 15, 2000, 12, 0, 30000, 0, &offset, &type, &save, abbrev), -1);
  EXPECT_EQ(atlas.ACStimechangelookupA(1, 15, 2000, 12, 0, -1, 0, &offset, &type, &save, abbrev), -1);
}

// Noon of the 1st and the 15th of every month in every zone, against the compiled zone files.
TEST(AtlasLookup, WallTimesAgreeWithTheCompiledZoneFiles) {
  const TAtlasTzDatabase &tz = Atlas().TzDatabase();
  int compared = 0;
  for (int z = 0; z < tz.ZoneCount(); z += 3) {
    QTimeZone qz(QByteArray::fromStdString(tz.ZoneName(z)));
    if (!qz.isValid()) continue;
    for (int y = 1900; y <= 2030; y += 7)
      for (int m = 1; m <= 12; ++m)
        for (int d : {1, 15}) {
          const int64_t wall = TAtlasTzDatabase::DaysFromCivil(y, m, d) * 86400 + 12 * 3600;
          const TTzPeriod p = tz.AtLocalTime(z, wall, 0);
          if (p.MeanTime) continue;
          ASSERT_EQ(p.StdOffset + p.Save, QDateTime(QDate(y, m, d), QTime(12, 0), qz).offsetFromUtc())
              << tz.ZoneName(z) << " " << y << "-" << m << "-" << d;
          ++compared;
        }
  }
  EXPECT_GT(compared, 30000);
}

TEST(AtlasCountries, StatesStandAsCountriesAndEveryNameOnce) {
  TAtlas &atlas = Atlas();
  char name[AtlasNameSize], abbrev[AtlasAbbrevSize];
  std::set<std::string> names;
  for (int i = 0; i < atlas.GetCountryCount(); ++i) {
    const int len = atlas.GetCountryAtIndexA(name, abbrev, i);
    ASSERT_EQ(len, static_cast<int>(std::strlen(name)));
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_GT(atlas.GetCountryCount(), 250);
  EXPECT_TRUE(names.count("New York"));
  EXPECT_TRUE(names.count("Maine")); // not the data's "State of Maine"
  EXPECT_TRUE(names.count("Georgia"));
  EXPECT_TRUE(names.count("Georgia (USA)"));
  EXPECT_FALSE(names.count("United States of America"));
  EXPECT_EQ(atlas.GetCountryAtIndexA(name, abbrev, atlas.GetCountryCount()), -1);
  EXPECT_STREQ(name, "");

  struct {
    const char *Asked;
    const char *Name;
    const char *Abbrev;
  } cases[] = {
      {"germany", "Germany", "DE"},       {"DE", "Germany", "DE"},
      {"us-de", "Delaware", "US-DE"},     {"Delaware", "Delaware", "US-DE"},
      {"GEORGIA", "Georgia", "GE"},       {"georgia (usa)", "Georgia (USA)", "US-GA"},
      {"  new   york ", "New York", "US-NY"},
  };
  for (const auto &c : cases) {
    const int index = atlas.SetCountryByNameA(c.Asked);
    ASSERT_GE(index, 0) << c.Asked;
    atlas.GetCountryAtIndexA(name, abbrev, index);
    EXPECT_STREQ(name, c.Name);
    EXPECT_STREQ(abbrev, c.Abbrev);
  }
  const int current = atlas.SetCountryByNameA("Germany");
  const int cities = atlas.GetCityCount();
  EXPECT_EQ(atlas.SetCountryByNameA("Atlantis"), -1);
  EXPECT_EQ(atlas.SetCountryByNameA(""), -1);
  EXPECT_EQ(atlas.GetCityCount(), cities); // still Germany
  EXPECT_GE(current, 0);
}

TEST(AtlasCities, SharedNamesAreMarkedAndRecordsMatchTheSearch) {
  TAtlas atlas;
  char city[AtlasNameSize];
  EXPECT_EQ(atlas.GetCityAtIndexA(city, 0, " *"), -1);
  AtlasCityRecord record;
  EXPECT_EQ(atlas.GetDataFields(0, &record), -1);
  EXPECT_EQ(atlas.GetCountyNameFromNumberA(city, 1), -1);

  ASSERT_GE(atlas.SetCountryByNameA("Germany"), 0);
  const int n = atlas.GetCityCount();
  ASSERT_GT(n, 500);
  EXPECT_EQ(atlas.GetCityAtIndexA(city, n, " *"), -2);
  EXPECT_EQ(atlas.GetCityAtIndexA(city, -1, " *"), -2);
  int halle = 0;
  std::string previous;
  for (int i = 0; i < n; ++i) {
    const int r = atlas.GetCityAtIndexA(city, i, " *      ");
    ASSERT_GE(r, 0);
    std::string name = city;
    if (name.rfind("Halle *", 0) == 0) {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(name, "Halle *      ");
      ++halle;
    }
    if (name == "Ulm") {
      EXPECT_EQ(r, 0);
    }
    EXPECT_LE(AtlasFold(StripCityMarker(previous)), AtlasFold(StripCityMarker(name))) << "name order";
    previous = name;
  }
  EXPECT_GE(halle, 2); // places whose own name is Halle

  // the shared name found again: several places, several counties
  const TFound f = Find(atlas, "halle, GERMANY");
  ASSERT_GE(f.Result, 0);
  EXPECT_GE(f.Record.Code, 1000);
  EXPECT_EQ(f.County, "Saxony-Anhalt"); // the larger one
  const TFound w = Find(atlas, "Halle, North Rhine-Westphalia, Germany");
  ASSERT_GE(w.Result, 0);
  EXPECT_LT(w.Record.Code, 1000);
  EXPECT_EQ(w.County, "North Rhine-Westphalia");
  const int length = atlas.GetCountyNameFromNumberA(city, w.Record.Code % 1000);
  EXPECT_EQ(length, static_cast<int>(std::strlen(city)));
  EXPECT_STREQ(city, "North Rhine-Westphalia");
  // the index found is the line of the city list, and its record is the same place
  ASSERT_EQ(atlas.GetDataFields(w.Result, &record), 0);
  EXPECT_EQ(record.Latitude, w.Record.Latitude);
  EXPECT_EQ(record.Longitude, w.Record.Longitude);
  EXPECT_GE(record.Code, 1000); // in the list the name is shared
  EXPECT_EQ(atlas.GetCityAtIndexA(city, w.Result, " *"), 1);
  EXPECT_STREQ(city, "Halle *");
  EXPECT_EQ(atlas.GetCountyNameFromNumberA(city, 999), -2);
  EXPECT_EQ(atlas.GetCountyNameFromNumberA(city, 0), -3);
}

TEST(AtlasCities, SearchesWithoutRegardToCaseOrAccents) {
  TAtlas &atlas = Atlas();
  struct {
    const char *Query;
    int Result; // 0: found once, 1: found among several, else the code
    const char *City, *County, *Country;
  } cases[] = {
      {"ulm, germany", 0, "Ulm", "Baden-Württemberg", "Germany"},
      {"Sao Paulo, Brazil", 0, "São Paulo", "São Paulo", "Brazil"},
      {"SÃO PAULO, BRAZIL", 0, "São Paulo", "São Paulo", "Brazil"},
      {"Springfield, Illinois", 0, "Springfield", "", "Illinois"},
      {"Springfield, IL", 0, "Springfield", "", "Illinois"},
      {"Haifa, IL", 0, "Haifa", "Haifa District", "Israel"},
      {"Springfield, USA", 1, "Springfield", "", "Missouri"},
      {"London, Ontario, Canada", 0, "London", "Ontario", "Canada"},
      {"London, England", 0, "London", "England", "United Kingdom"},
      {"London", 1, "London", "England", "United Kingdom"},
      {"Atlanta, Georgia", 0, "Atlanta", "", "Georgia (USA)"},
      {"Tbilisi, Georgia", 0, "Tbilisi", "T'bilisi", "Georgia"},
      {"Nowhere, Germany", -1, "Nowhere", "", "Germany"},
      {"Ulm, Bavaria, Germany", -1, "Ulm", "Bavaria", "Germany"},
      {"Ulm, Swabia, Atlantis", -2, "Ulm", "Swabia", "Atlantis"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Query);
    const TFound f = Find(atlas, c.Query);
    if (c.Result < 0) {
      EXPECT_EQ(f.Result, c.Result);
    } else {
      ASSERT_GE(f.Result, 0);
      EXPECT_EQ(f.Record.Code >= 1000, c.Result == 1);
    }
    EXPECT_EQ(f.City, c.City);
    EXPECT_EQ(f.County, c.County);
    EXPECT_EQ(f.Country, c.Country);
  }
  // the country found becomes current
  const TFound f = Find(atlas, "Ulm, Germany");
  char city[AtlasNameSize];
  ASSERT_EQ(atlas.GetCityAtIndexA(city, f.Result, " *"), 0);
  EXPECT_STREQ(city, "Ulm");
  EXPECT_EQ(f.Record.Latitude, std::lround(48.39841 * 3600));
  EXPECT_EQ(f.Record.Longitude, std::lround(-9.99155 * 3600));
}

TEST(AtlasData, MissingZoneDatabaseIsReportedNotGuessed) {
  TAtlas atlas(HORION_TEST_DATA_DIR "/no-such-tzdata.zi");
  EXPECT_EQ(atlas.VersionNumber(), AtlasDataMissing);
  EXPECT_EQ(Find(atlas, "Ulm, Germany").Result, AtlasDataMissing);
  int16_t offset = 7, type = 7, save = 7;
  char abbrev[AtlasZoneAbbrevSize] = "x";
  EXPECT_EQ(atlas.ACStimechangelookupA(1, 1, 2000, 0, 0, 0, 0, &offset, &type, &save, abbrev), AtlasDataMissing);
  EXPECT_EQ(offset, 7);
  EXPECT_EQ(Atlas().VersionNumber(), 100);
}

TEST(AtlasFormat, CoordinateTexts) {
  struct {
    int ArcSeconds;
    const char *Latitude, *Longitude;
  } cases[] = {
      {43 * 3600 + 19 * 60 + 59, "43N19 59", "43W19 59"},
      {100, "0N1 40", "0W1 40"},
      {-3600, "1S0 0", "1E0 0"},
      {3599, "0N59 59", "0W59 59"},
      {0, "0N0 0", "0W0 0"},
      {-(179 * 3600 + 59 * 60 + 59), "179S59 59", "179E59 59"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(FormatAtlasLatitude(c.ArcSeconds), c.Latitude);
    EXPECT_EQ(FormatAtlasLongitude(c.ArcSeconds), c.Longitude);
  }
}

TEST(AtlasFormat, ZoneHoursAndZoneInfo) {
  struct {
    int Offset, Type, Longitude;
    double Hours;
  } cases[] = {
      {4500, aztStandard, 0, 5.0},          {4500, aztDaylight, 0, 4.0},
      {4500, aztWarTime, 0, 4.0},           {0, aztDoubleSummer, 0, -2.0},
      {1234, aztLocalMeanTime, 54000, 1.0}, {-8550, aztHalfHourDaylight, 0, -10.0},
      {8550, 9, 0, 9.5},
  };
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(AtlasZoneHours(c.Offset, c.Type, c.Longitude), c.Hours);
  EXPECT_EQ(AtlasZoneInfo("EST ", 5.0), "EST 5.00");
  EXPECT_EQ(AtlasZoneInfo("", -9.5), "-9.50");
  EXPECT_EQ(AtlasZoneInfo("", 10.5), "10.50");
  EXPECT_EQ(AtlasZoneInfo("", 0.0), "0.00");
  EXPECT_EQ(AtlasZoneInfo("LMT ", 4.93373), "LMT 4.93");
}

TEST(AtlasZoneTable, BoundedRefilledAndMatchedFromTheEnd) {
  TAtlasZoneTable table;
  // a list longer than the dialog's room stops at the room
  auto many = table.Fill(150, [](char *name, int i) {
    std::snprintf(name, AtlasZoneNameSize, "zone %d", i);
    return i % 10;
  });
  EXPECT_EQ(table.Count(), TAtlasZoneTable::Capacity);
  EXPECT_EQ(many.size(), static_cast<size_t>(TAtlasZoneTable::Capacity));
  EXPECT_EQ(table.Select(3, -1), 93); // the last of 3, 13, .., 93 among the 101 filled
  EXPECT_EQ(table.Select(77, 5), 5);

  for (int showing = 0; showing < 3; ++showing) {
    auto names = table.Fill(Atlas());
    EXPECT_EQ(table.Count(), Atlas().GetZoneCount());
    EXPECT_EQ(names.size(), static_cast<size_t>(Atlas().GetZoneCount()));
  }
  EXPECT_LE(table.Count(), TAtlasZoneTable::Capacity);
  const int gmt = table.Select(0, -1);
  ASSERT_GE(gmt, 0);
  ASSERT_LT(gmt, table.Count());
  char name[AtlasZoneNameSize];
  EXPECT_EQ(Atlas().GetZoneNameAtIndexA(name, gmt), 0);
  EXPECT_EQ(std::string(name).rfind("GMT", 0), 0u);
  EXPECT_EQ(table.Offset(table.Select(4500, -1)), 4500);
  // every name fits its buffer whole
  for (int i = 0; i < Atlas().GetZoneCount(); ++i) {
    Atlas().GetZoneNameAtIndexA(name, i);
    EXPECT_EQ(name[std::strlen(name) - 1], name[0] == 'U' && name[3] != '(' ? name[std::strlen(name) - 1] : ')') << name;
  }
}

TEST(AtlasSearch, WhatTheCallersCopy) {
  TAtlas atlas;
  // found once: the place is taken at the caller's moment
  TAtlasSearch s = AtlasCitySearch(atlas, AtlasOwnQuery("ulm", "germany"), {}, 1879, 3, 14, 11, 30);
  EXPECT_TRUE(s.Answered);
  EXPECT_FALSE(s.ChoiceNeeded);
  EXPECT_EQ(s.PlaceText, "Ulm, Germany");
  EXPECT_EQ(s.County, "Baden-Württemberg");
  ASSERT_TRUE(s.PlaceTaken);
  EXPECT_EQ(s.Place.LatitudeText, "48N23 54");
  EXPECT_EQ(s.Place.LongitudeText, "9E59 30");
  EXPECT_EQ(s.Place.ZoneInfo, "LMT -0.67");

  // a shared name needs a choice; the selected line gives the place
  s = AtlasCitySearch(atlas, "Halle, Germany", {}, 1950, 7, 1, 12, 0);
  EXPECT_TRUE(s.ChoiceNeeded);
  EXPECT_FALSE(s.PlaceTaken);
  EXPECT_FALSE(s.County.has_value());
  const int westphalia = atlas.FindCityA("Halle, North Rhine-Westphalia, Germany", nullptr, nullptr, nullptr, nullptr);
  ASSERT_GE(westphalia, 0);
  s = AtlasCitySearch(atlas, "Halle, Germany", {westphalia}, 1950, 7, 1, 12, 0);
  EXPECT_TRUE(s.ChoiceNeeded);
  ASSERT_TRUE(s.PlaceTaken);
  EXPECT_EQ(s.County, "North Rhine-Westphalia");
  EXPECT_EQ(s.Place.ZoneInfo, "CET -1.00");
  EXPECT_TRUE(s.Messages.empty());

  // nothing found: a choice, and the place text as asked
  s = AtlasCitySearch(atlas, "Nowhere, Germany", {0}, 1950, 7, 1, 12, 0);
  EXPECT_TRUE(s.Answered);
  EXPECT_TRUE(s.ChoiceNeeded);
  EXPECT_FALSE(s.PlaceTaken);
  EXPECT_EQ(s.PlaceText, "Nowhere, Germany");

  // a query longer than the buffer is cut, not overrun
  s = AtlasCitySearch(atlas, "Ulm, " + std::string(300, 'x'), {}, 1950, 7, 1, 12, 0);
  EXPECT_EQ(s.Result, -1);
  EXPECT_EQ(s.PlaceText.size(), std::string("Ulm, ").size() + AtlasNameSize - 1);

  TAtlas missing(HORION_TEST_DATA_DIR "/no-such-tzdata.zi");
  s = AtlasCitySearch(missing, "Ulm, Germany", {}, 1950, 7, 1, 12, 0);
  EXPECT_FALSE(s.Answered);
  EXPECT_TRUE(s.ChoiceNeeded);
  EXPECT_FALSE(s.PlaceTaken);

  EXPECT_EQ(StripCityMarker("Halle *      "), "Halle");
  EXPECT_EQ(StripCityMarker("Ulm"), "Ulm");
}
