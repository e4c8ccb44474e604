#include "platform/Atlas.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

// gio names a member "signals", which Qt takes for its keyword: gio first
#include <geonames.h>

#include <QCryptographicHash>
#include <QLocale>
#include <QString>

#include "platform/CLocaleScope.h"
#include "platform/Rounding.h"

namespace {

constexpr int Version = 100;

// Copies text into a caller's buffer of `size` bytes, cutting only between UTF-8 characters.
void CopyOut(char *buffer, int size, const std::string &text) {
  if (!buffer || size <= 0) return;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

std::string Trimmed(const std::string &s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

struct TUsState {
  const char *Name;
  const char *Code;
};
const TUsState UsStates[] = {
    {"Alabama", "AL"},        {"Alaska", "AK"},         {"Arizona", "AZ"},        {"Arkansas", "AR"},
    {"California", "CA"},     {"Colorado", "CO"},       {"Connecticut", "CT"},    {"Delaware", "DE"},
    {"District of Columbia", "DC"}, {"Florida", "FL"},  {"Georgia", "GA"},        {"Hawaii", "HI"},
    {"Idaho", "ID"},          {"Illinois", "IL"},       {"Indiana", "IN"},        {"Iowa", "IA"},
    {"Kansas", "KS"},         {"Kentucky", "KY"},       {"Louisiana", "LA"},      {"Maine", "ME"},
    {"Maryland", "MD"},       {"Massachusetts", "MA"},  {"Michigan", "MI"},       {"Minnesota", "MN"},
    {"Mississippi", "MS"},    {"Missouri", "MO"},       {"Montana", "MT"},        {"Nebraska", "NE"},
    {"Nevada", "NV"},         {"New Hampshire", "NH"},  {"New Jersey", "NJ"},     {"New Mexico", "NM"},
    {"New York", "NY"},       {"North Carolina", "NC"}, {"North Dakota", "ND"},   {"Ohio", "OH"},
    {"Oklahoma", "OK"},       {"Oregon", "OR"},         {"Pennsylvania", "PA"},   {"Rhode Island", "RI"},
    {"South Carolina", "SC"}, {"South Dakota", "SD"},   {"Tennessee", "TN"},      {"Texas", "TX"},
    {"Utah", "UT"},           {"Vermont", "VT"},        {"Virginia", "VA"},       {"Washington", "WA"},
    {"West Virginia", "WV"},  {"Wisconsin", "WI"},      {"Wyoming", "WY"},
};

// The named standard zones for a choice by hand: hours and minutes east of Greenwich
// (seconds where a historic mean time was the legal time of a whole country).
struct TNamedZone {
  const char *Name;
  int SecondsEast;
};
constexpr int H = 3600, M = 60;
const TNamedZone NamedZones[] = {
    {"UTC-12 International Date Line West", -12 * H},
    {"SST Samoa Standard (UTC-11)", -11 * H},
    {"HST Hawaii, historic (UTC-10:30)", -10 * H - 30 * M},
    {"HST Hawaii-Aleutian Standard (UTC-10)", -10 * H},
    {"MART Marquesas (UTC-9:30)", -9 * H - 30 * M},
    {"AKST Alaska Standard (UTC-9)", -9 * H},
    {"PST Pacific Standard (UTC-8)", -8 * H},
    {"MST Mountain Standard (UTC-7)", -7 * H},
    {"CST Central Standard (UTC-6)", -6 * H},
    {"EST Eastern Standard (UTC-5)", -5 * H},
    {"VET Venezuela, historic (UTC-4:30)", -4 * H - 30 * M},
    {"AST Atlantic Standard (UTC-4)", -4 * H},
    {"NST Newfoundland Standard (UTC-3:30)", -3 * H - 30 * M},
    {"BRT Brasilia (UTC-3)", -3 * H},
    {"UTC-2 South Georgia", -2 * H},
    {"AZOT Azores (UTC-1)", -1 * H},
    {"DMT Dublin Mean Time (UTC-0:25:21)", -25 * M - 21},
    {"GMT Greenwich Mean Time (UTC)", 0},
    {"PMT Paris Mean Time (UTC+0:09:21)", 9 * M + 21},
    {"AMT Amsterdam Mean Time (UTC+0:19:32)", 19 * M + 32},
    {"NET Netherlands, historic (UTC+0:20)", 20 * M},
    {"CET Central European (UTC+1)", 1 * H},
    {"EET Eastern European (UTC+2)", 2 * H},
    {"MSK Moscow (UTC+3)", 3 * H},
    {"IRST Iran Standard (UTC+3:30)", 3 * H + 30 * M},
    {"GST Gulf Standard (UTC+4)", 4 * H},
    {"AFT Afghanistan (UTC+4:30)", 4 * H + 30 * M},
    {"PKT Pakistan Standard (UTC+5)", 5 * H},
    {"IST India Standard (UTC+5:30)", 5 * H + 30 * M},
    {"NPT Nepal (UTC+5:45)", 5 * H + 45 * M},
    {"BST Bangladesh Standard (UTC+6)", 6 * H},
    {"MMT Myanmar (UTC+6:30)", 6 * H + 30 * M},
    {"ICT Indochina (UTC+7)", 7 * H},
    {"MYT Malaya, historic (UTC+7:30)", 7 * H + 30 * M},
    {"CST China Standard (UTC+8)", 8 * H},
    {"KST Korea, historic (UTC+8:30)", 8 * H + 30 * M},
    {"ACWST Australia Central West (UTC+8:45)", 8 * H + 45 * M},
    {"JST Japan Standard (UTC+9)", 9 * H},
    {"ACST Australian Central (UTC+9:30)", 9 * H + 30 * M},
    {"AEST Australian Eastern (UTC+10)", 10 * H},
    {"LHST Lord Howe Standard (UTC+10:30)", 10 * H + 30 * M},
    {"UTC+11 Solomon Islands", 11 * H},
    {"NZMT New Zealand, historic (UTC+11:30)", 11 * H + 30 * M},
    {"NZST New Zealand Standard (UTC+12)", 12 * H},
    {"CHAST Chatham Standard (UTC+12:45)", 12 * H + 45 * M},
    {"UTC+13 Tonga", 13 * H},
    {"UTC+14 Line Islands", 14 * H},
};
constexpr int NamedZoneCount = static_cast<int>(sizeof NamedZones / sizeof NamedZones[0]);
static_assert(NamedZoneCount <= AtlasZoneRoom, "the zone list fits the dialog");

// Seconds east to 1/900 hour (4 seconds) west, the unit of the lookup.
int ToUnitsWest(int secondsEast) { return Round(-secondsEast / 4.0); }

const std::set<std::string> &UnitedStatesNames() {
  static const std::set<std::string> names = {"usa", "us", "u.s.a.", "u.s.", "united states",
                                               "united states of america", "america"};
  return names;
}

} // namespace

std::string AtlasFold(const std::string &text) {
  const QString decomposed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                 .normalized(QString::NormalizationForm_KD);
  QString out;
  out.reserve(decomposed.size());
  bool blank = true; // drops leading blanks and runs of blanks
  for (QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    if (c.isSpace()) {
      if (!blank) out += QLatin1Char(' ');
      blank = true;
      continue;
    }
    blank = false;
    // letters without a decomposition
    switch (c.unicode()) {
    case 0x00DF: out += QLatin1String("ss"); continue; // ß
    case 0x00C6: case 0x00E6: out += QLatin1String("ae"); continue;
    case 0x0152: case 0x0153: out += QLatin1String("oe"); continue;
    case 0x00D8: case 0x00F8: out += QLatin1Char('o'); continue;
    case 0x0110: case 0x0111: out += QLatin1Char('d'); continue;
    case 0x0141: case 0x0142: out += QLatin1Char('l'); continue;
    case 0x0131: out += QLatin1Char('i'); continue;
    case 0x00DE: case 0x00FE: out += QLatin1String("th"); continue;
    case 0x2018: case 0x2019: case 0x02BC: out += QLatin1Char('\''); continue;
    default: break;
    }
    out += c.toCaseFolded();
  }
  while (out.endsWith(QLatin1Char(' '))) out.chop(1);
  return out.toStdString();
}

TAtlas::TAtlas() : TAtlas(TAtlasTzDatabase::DefaultPath) {}

TAtlas::TAtlas(const std::string &tzdataPath)
    : TAtlas(tzdataPath, DefaultAtlasSourcePath(), DefaultAtlasSourceChecksum()) {}

TAtlas::TAtlas(const std::string &tzdataPath, const std::string &sourcePath, const std::string &sourceSha256)
    : sourcePath_(sourcePath), sourceSha256_(sourceSha256) {
  Tz.Load(tzdataPath);
  ReadPlacesAgain();
}

void TAtlas::ReadPlacesAgain() {
  Image = TAtlasImage();
  Current = -1;
  fullList_ = false;
  listWanted_ = false;
  note_.clear();
  skipped_ = 0;
  LoadPlaces(sourcePath_, sourceSha256_);
  if (!fullList_) LoadFallbackPlaces();
  MapZones();
  Image.ReleasePages();
}

namespace {

// Country names and the names of first-level divisions, from libgeonames where it has them,
// gathered as the GeoNames file's places are read one by one. libgeonames names a division for
// its own cities only, so a division takes its name from the first libgeonames city that stands
// at the same name and place in the GeoNames file.
class TNameTablesOfPlaces {
public:
  TNameTablesOfPlaces() {
    // Its names go into the index that every later start serves, whatever that start's language.
    const TCLocaleScope english;
    const int n = geonames_get_n_cities();
    for (int i = 0; i < n; ++i) {
      GeonamesCity *g = geonames_get_city(i);
      if (!g) continue;
      const std::string code = geonames_city_get_country_code(g);
      const std::string country = geonames_city_get_country(g);
      if (!code.empty() && !country.empty()) countries_.emplace(code, country);
      std::string state = geonames_city_get_state(g);
      if (!state.empty() && code != "US")
        libCities_[code + "|" + AtlasFold(geonames_city_get_name(g))].push_back(
            {geonames_city_get_latitude(g), geonames_city_get_longitude(g), std::move(state)});
      geonames_city_free(g);
    }
  }
  void Note(const TGeoNamesPlace &p) {
    codes_.insert(p.CountryCode);
    if (p.Admin1Code.empty() || p.CountryCode == "US") return;
    const std::string division = p.CountryCode + "." + p.Admin1Code;
    if (divisions_.count(division)) return;
    const auto it = libCities_.find(p.CountryCode + "|" + AtlasFold(p.Name));
    if (it == libCities_.end()) return;
    for (const TNamed &c : it->second)
      if (std::fabs(c.Latitude - p.Latitude) < 0.3 && std::fabs(c.Longitude - p.Longitude) < 0.3) {
        divisions_.emplace(division, c.State);
        break;
      }
  }
  TAtlasNameTables Tables() && {
    // Codes libgeonames has no city for keep the name Qt knows them by.
    for (const std::string &code : codes_)
      if (!countries_.count(code)) {
        const QLocale::Territory t = QLocale::codeToTerritory(QString::fromStdString(code));
        countries_.emplace(code, t == QLocale::AnyTerritory ? code : QLocale::territoryToString(t).toStdString());
      }
    TAtlasNameTables names;
    names.Countries.assign(countries_.begin(), countries_.end());
    names.Divisions.assign(divisions_.begin(), divisions_.end());
    return names;
  }

private:
  struct TNamed {
    double Latitude, Longitude;
    std::string State;
  };
  std::map<std::string, std::string> countries_, divisions_;
  std::map<std::string, std::vector<TNamed>> libCities_;  // "DE|munchen"
  std::set<std::string> codes_;
};

}  // namespace

namespace {

std::string SkippedNote(int skipped) {
  return "cities500: " + std::to_string(skipped) + (skipped == 1 ? " line" : " lines") + " could not be read";
}

// Why the list did not serve, and whether it is still wanted (gone, unreadable, damaged).
struct TListRefusal {
  bool ListWanted;
  std::string Note;
};

auto HashInto(QCryptographicHash &hash) {
  return [&hash](std::string_view bytes) { hash.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); };
}

// What the first reading of the list found.
struct TListSurvey {
  QByteArray Digest;
  int Places = 0, Skipped = 0;
  TAtlasNameTables Names;
};

// The first reading: the list's checksum, its count and the names of its countries and
// divisions, libgeonames' cities let go before the places are indexed.
std::optional<TListRefusal> SurveyList(const std::string &sourcePath, const std::string &sourceSha256,
                                       TListSurvey &survey) {
  auto tables = std::make_unique<TNameTablesOfPlaces>();
  QCryptographicHash checked(QCryptographicHash::Sha256);
  std::string unended;
  TGeoNamesPlace g;
  if (!ReadTextFileLines(sourcePath, HashInto(checked),
                         [&](std::string_view line) {
                           if (line.empty()) return;
                           if (!ParseGeoNamesLine(line, g)) {
                             ++survey.Skipped;
                             return;
                           }
                           ++survey.Places;
                           tables->Note(g);
                         },
                         &unended))
    return TListRefusal{true, "cities500 unreadable: libgeonames' list"};
  survey.Digest = checked.result().toHex();
  // A damaged or truncated list would give a partial atlas: not indexed, the shorter list instead.
  if (!sourceSha256.empty() && survey.Digest.toStdString() != sourceSha256) {
    std::string note = "cities500 does not match its checksum";
    if (survey.Skipped > 0)
      note += " (" + std::to_string(survey.Skipped) + (survey.Skipped == 1 ? " line" : " lines") + " unreadable)";
    return TListRefusal{true, note + ": libgeonames' list"};
  }
  // A list that ends in the middle of a line was cut short (a download or a copy that stopped):
  // indexed, it would count as the whole list without every place after the cut.
  TGeoNamesPlace last;
  if (!unended.empty() && !ParseGeoNamesLine(unended, last))
    return TListRefusal{true, "cities500 was cut short (" + sourcePath + " ends in the middle of a line, after " +
                                  std::to_string(survey.Places) + " places): libgeonames' list"};
  if (!AtlasIndexHoldsItsList(static_cast<uint32_t>(survey.Places), static_cast<uint32_t>(survey.Skipped)))
    return TListRefusal{true, "cities500 unreadable: libgeonames' list"};
  survey.Names = std::move(*tables).Tables();
  return std::nullopt;
}

std::string UnwrittenIndexNote(const std::string &error) {
  return "the index of cities500 could not be written" + (error.empty() ? std::string() : " (" + error + ")") +
         ": libgeonames' list";
}

// The second reading: the places go into the index as they are read, and it must find the
// bytes of the first. The index is written, and its bytes let go, before it is opened.
std::optional<TListRefusal> IndexList(const std::string &sourcePath, const TAtlasSourceStamp &stamp,
                                      const TListSurvey &survey, const std::string &index) {
  QCryptographicHash indexed(QCryptographicHash::Sha256);
  TAtlasImageBuilder builder(stamp.Size);
  TGeoNamesPlace g;
  if (!ReadTextFileLines(sourcePath, HashInto(indexed),
                         [&](std::string_view line) {
                           if (!line.empty() && ParseGeoNamesLine(line, g))
                             builder.AddPlace(ResolveGeoNamesPlace(std::move(g), survey.Names));
                         }) ||
      indexed.result().toHex() != survey.Digest)
    return TListRefusal{false, "cities500 changed while it was read: libgeonames' list"};
  const std::string bytes = std::move(builder).Build(stamp, static_cast<uint32_t>(survey.Skipped));
  std::string error;
  // A full disk: the image is not held in memory for the run, and the shorter list serves, as
  // it does without the list.
  if (!WriteAtlasIndex(index, bytes, &error)) return TListRefusal{false, UnwrittenIndexNote(error)};
  return std::nullopt;
}

}  // namespace

void TAtlas::LoadPlaces(const std::string &sourcePath, const std::string &sourceSha256) {
  const TAtlasSourceStamp stamp = AtlasSourceStampOf(sourcePath);
  if (stamp.Size == 0) {
    listWanted_ = true;
    note_ = "cities500 not installed: libgeonames' list";
    return;
  }
  const std::string index = AtlasIndexPathFor(sourcePath);
  // The index was built from a list that was checked then; its own checksum is checked here.
  if (Image.OpenFile(index) && Image.SourceStamp() == stamp &&
      AtlasIndexHoldsItsList(Image.CityCount(), Image.SkippedLines())) {
    fullList_ = true;
    skipped_ = static_cast<int>(std::min<uint32_t>(Image.SkippedLines(), INT32_MAX));
    if (skipped_ > 0) note_ = SkippedNote(skipped_);
    return;
  }
  // Without an index the whole list would be held in memory and built again at every start: a
  // folder that cannot take one is said at once, and the shorter list serves.
  const std::string folder = std::filesystem::path(index).parent_path().string();
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
    note_ = "the index of cities500 cannot be written to " + folder + " (" + std::strerror(errno) +
            "): libgeonames' list";
    return;
  }
  // The list is read twice, a stretch at a time, and never held whole (a first start would
  // otherwise hold some 300 MB at its peak): once for its checksum, its count and the names of
  // its countries and divisions, then for the places themselves, which go into the index as
  // they are read.
  TListSurvey survey;
  std::optional<TListRefusal> refusal = SurveyList(sourcePath, sourceSha256, survey);
  if (!refusal) refusal = IndexList(sourcePath, stamp, survey, index);
  if (!refusal && (!Image.OpenFile(index) || Image.SourceStamp() != stamp))
    refusal = TListRefusal{false, UnwrittenIndexNote({})};
  if (!refusal && Image.CityCount() == 0) refusal = TListRefusal{true, "cities500 unreadable: libgeonames' list"};
  if (refusal) {
    listWanted_ = listWanted_ || refusal->ListWanted;
    note_ = refusal->Note;
    return;
  }
  fullList_ = true;
  skipped_ = survey.Skipped;
  if (skipped_ > 0) note_ = SkippedNote(skipped_);
}

void TAtlas::LoadFallbackPlaces() {
  const TCLocaleScope english;
  const int n = geonames_get_n_cities();
  std::map<std::string, std::string> usCodes;
  for (const TUsState &s : UsStates) usCodes[s.Name] = s.Code;
  std::vector<TAtlasBuildPlace> places;
  places.reserve(n > 0 ? n : 0);
  for (int i = 0; i < n; ++i) {
    GeonamesCity *g = geonames_get_city(i);
    if (!g) continue;
    TAtlasBuildPlace p;
    p.Name = geonames_city_get_name(g);
    p.Names = {p.Name};
    std::string state = geonames_city_get_state(g);
    const std::string code = geonames_city_get_country_code(g);
    p.Latitude = geonames_city_get_latitude(g);
    p.Longitude = geonames_city_get_longitude(g);
    p.Population = geonames_city_get_population(g);
    p.TimeZone = geonames_city_get_timezone(g);
    p.UsState = code == "US";
    if (p.UsState) {
      if (state.rfind("State of ", 0) == 0) state = state.substr(9);
      p.CountryName = state;
      p.CountryKey = "US-" + state;
      auto c = usCodes.find(state);
      p.CountryAbbrev = c != usCodes.end() ? "US-" + c->second : "US";
    } else {
      p.CountryName = geonames_city_get_country(g);
      p.CountryKey = code;
      p.CountryAbbrev = code;
      p.Division = std::move(state);
    }
    geonames_city_free(g);
    if (p.Name.empty() || p.CountryName.empty()) continue;
    places.push_back(std::move(p));
  }
  Image.OpenBytes(BuildAtlasImage(std::move(places), {}));
}

void TAtlas::MapZones() {
  ZoneOfImage.assign(Image.ZoneCount(), -1);
  for (uint32_t z = 0; z < Image.ZoneCount(); ++z) ZoneOfImage[z] = Tz.FindZone(std::string(Image.ZoneName(z)));
}

int TAtlas::VersionNumber() const { return DataPresent() ? Version : AtlasDataMissing; }

int TAtlas::GetCountryCount() const { return static_cast<int>(Image.CountryCount()); }

int TAtlas::GetCountryAtIndexA(char *name, char *abbrev, int index) const {
  if (index < 0 || index >= GetCountryCount()) {
    CopyOut(name, AtlasNameSize, "");
    CopyOut(abbrev, AtlasAbbrevSize, "");
    return -1;
  }
  const TAtlasImage::TCountry c = Image.Country(static_cast<uint32_t>(index));
  CopyOut(name, AtlasNameSize, std::string(c.Name));
  CopyOut(abbrev, AtlasAbbrevSize, std::string(c.Abbrev));
  return name ? static_cast<int>(std::strlen(name)) : static_cast<int>(c.Name.size());
}

int TAtlas::SetCountryByNameA(const char *nameOrAbbrev) {
  if (!nameOrAbbrev) return -1;
  const std::string f = AtlasFold(nameOrAbbrev);
  if (f.empty()) return -1;
  for (auto field : {&TAtlasImage::TCountry::Folded, &TAtlasImage::TCountry::FoldedAbbrev,
                     &TAtlasImage::TCountry::FoldedBare})
    for (uint32_t i = 0; i < Image.CountryCount(); ++i)
      if (Image.Country(i).*field == f) {
        Current = static_cast<int>(i);
        return Current;
      }
  return -1;
}

int TAtlas::GetCityCount() const { return Current < 0 ? 0 : GetCityCountOf(Current); }

int TAtlas::GetCityCountOf(int country) const {
  if (country < 0 || country >= GetCountryCount()) return 0;
  return static_cast<int>(Image.Country(static_cast<uint32_t>(country)).CityCount);
}

int TAtlas::GetCityAtIndexA(char *city, int index, const char *suffix) const {
  return GetCityOfCountryAtIndexA(city, Current, index, suffix);
}

int TAtlas::GetCityOfCountryAtIndexA(char *city, int country, int index, const char *suffix) const {
  if (country < 0 || country >= GetCountryCount()) return -1;
  const TAtlasImage::TCountry c = Image.Country(static_cast<uint32_t>(country));
  if (index < 0 || index >= static_cast<int>(c.CityCount)) return -2;
  const TAtlasImage::TCity t = Image.City(c.FirstCity + static_cast<uint32_t>(index));
  if (!t.Shared) {
    CopyOut(city, AtlasNameSize, std::string(t.Name));
    return 0;
  }
  // the suffix must survive a long name, so the name gives way
  const std::string tail = suffix ? suffix : "";
  const int room = AtlasNameSize - static_cast<int>(tail.size());
  std::vector<char> head(std::max(room, 1));
  CopyOut(head.data(), static_cast<int>(head.size()), std::string(t.Name));
  CopyOut(city, AtlasNameSize, std::string(head.data()) + tail);
  return 1;
}

void TAtlas::FillRecord(uint32_t city, bool shared, AtlasCityRecord *record) const {
  if (!record) return;
  const TAtlasImage::TCity t = Image.City(city);
  record->Code = static_cast<int32_t>(std::min<uint32_t>(t.County, 999)) + (shared ? 1000 : 0);
  record->Latitude = Round(t.Latitude * 3600.0);
  record->Longitude = Round(-t.Longitude * 3600.0);
  record->TimeChangeCode = Round(-t.Longitude * 60.0);
  record->ZoneCode = t.Zone < ZoneOfImage.size() ? ZoneOfImage[t.Zone] : -1;
  record->CountryIndex = static_cast<int32_t>(t.Country);
}

int TAtlas::FindCityA(const char *query, char *city, char *county, char *country, AtlasCityRecord *record) {
  std::vector<std::string> parts;
  {
    std::string q = query ? query : "";
    if (q.size() > AtlasQuerySize - 1) q.resize(AtlasQuerySize - 1);
    size_t start = 0;
    for (;;) {
      size_t comma = q.find(',', start);
      parts.push_back(Trimmed(q.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  const std::string askedCity = parts.front();
  const std::string askedCountry = parts.size() > 1 ? parts.back() : "";
  CopyOut(city, AtlasNameSize, askedCity);
  CopyOut(county, AtlasNameSize, parts.size() > 2 ? parts[1] : "");
  CopyOut(country, AtlasNameSize, askedCountry);
  if (!DataPresent()) return AtlasDataMissing;

  const std::string cityKey = AtlasFold(askedCity);
  std::string countyKey = parts.size() > 2 ? AtlasFold(parts[1]) : "";
  std::vector<bool> candidate;  // empty: every country
  if (parts.size() > 1) {
    const std::string key = AtlasFold(askedCountry);
    const bool us = UnitedStatesNames().count(key) > 0;
    candidate.assign(Image.CountryCount(), false);
    bool any = false;
    for (uint32_t i = 0; i < Image.CountryCount(); ++i) {
      const TAtlasImage::TCountry c = Image.Country(i);
      if ((us && c.UsState) || c.Folded == key || c.FoldedAbbrev == key || c.FoldedBare == key ||
          (!c.FoldedPostal.empty() && c.FoldedPostal == key)) {
        candidate[i] = true;
        any = true;
      }
    }
    if (!any) {
      if (parts.size() > 2) return -2;
      // "London, England": a state or province stands for its country
      countyKey = key;
      candidate.clear();
    }
  }

  // Every place known by that name (its own, its ASCII form or an alternate): the largest is
  // found. The name counts as shared, and the user is offered the list, only when several
  // places bear it as their own: "London, England" is the one London there, though other
  // places are known as London too.
  int best = -1, matches = 0;
  for (const TAtlasImage::TNamed &n : Image.CitiesNamed(cityKey)) {
    const TAtlasImage::TCity t = Image.City(n.City);
    if (!candidate.empty() && (t.Country >= candidate.size() || !candidate[t.Country])) continue;
    if (!countyKey.empty() && Image.CountyFolded(t.Country, t.County) != countyKey) continue;
    if (n.Own) ++matches;
    if (best < 0) best = static_cast<int>(n.City);
  }
  if (best < 0) return -1;
  const TAtlasImage::TCity found = Image.City(static_cast<uint32_t>(best));
  const TAtlasImage::TCountry home = Image.Country(found.Country);
  // A place outside its country's list has no index there to give: a damaged index's, no place.
  if (static_cast<uint32_t>(best) - home.FirstCity >= home.CityCount) return -1;
  Current = static_cast<int>(found.Country);
  CopyOut(city, AtlasNameSize, std::string(found.Name));
  CopyOut(county, AtlasNameSize, std::string(Image.CountyName(found.Country, found.County)));
  CopyOut(country, AtlasNameSize, std::string(home.Name));
  FillRecord(static_cast<uint32_t>(best), matches > 1, record);
  return best - static_cast<int>(home.FirstCity);
}

int TAtlas::GetDataFields(int index, AtlasCityRecord *record) const {
  if (Current < 0 || !record) return -1;
  const TAtlasImage::TCountry c = Image.Country(static_cast<uint32_t>(Current));
  if (index < 0 || index >= static_cast<int>(c.CityCount)) return -1;
  const uint32_t city = c.FirstCity + static_cast<uint32_t>(index);
  FillRecord(city, Image.City(city).Shared, record);
  return 0;
}

int TAtlas::GetCountyNameFromNumberA(char *county, int number) const {
  if (Current < 0) return -1;
  if (number == 0) return -3;
  const TAtlasImage::TCountry c = Image.Country(static_cast<uint32_t>(Current));
  if (number < 0 || number > static_cast<int>(c.CountyCount)) return -2;
  CopyOut(county, AtlasNameSize, std::string(Image.CountyName(static_cast<uint32_t>(Current), static_cast<uint32_t>(number))));
  return std::max(1, county ? static_cast<int>(std::strlen(county)) : 1);
}

int16_t TAtlas::ACStimechangelookupA(int16_t month, int16_t day, int16_t year, int16_t hour, int16_t minute,
                                     int16_t zoneCode, int16_t timeChangeCode, int16_t *zoneOffset,
                                     int16_t *zoneType, int16_t *saveMinutes, char *abbrev) const {
  if (!Tz.Loaded()) return AtlasDataMissing;
  if (zoneCode < 0 || zoneCode >= Tz.ZoneCount() || month < 1 || month > 12 || day < 1 || day > 31) return -1;
  const int64_t wall = TAtlasTzDatabase::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
  // the place's mean time, east positive seconds, from its longitude in arc minutes west
  const int placeMean = -timeChangeCode * 4;
  const TTzPeriod p = Tz.AtLocalTime(zoneCode, wall, placeMean);

  int16_t type = aztStandard;
  int offset = 0;
  std::string name = p.Abbreviation;
  if (p.MeanTime) {
    type = aztLocalMeanTime;
    offset = timeChangeCode;
  } else {
    offset = ToUnitsWest(p.StdOffset);
    const bool threeLetters = name.size() == 3;
    const bool war = threeLetters && (name.compare(1, 2, "WT") == 0 || name.compare(1, 2, "PT") == 0);
    switch (p.Save) {
    case 0: type = aztStandard; break;
    case 1800: type = aztHalfHourDaylight; break;
    case 3600: type = war ? aztWarTime : aztDaylight; break;
    case 7200: type = aztDoubleSummer; break;
    default:
      // a saving the types cannot carry (20 minutes, negative): the whole offset as standard
      type = aztStandard;
      offset = ToUnitsWest(p.StdOffset + p.Save);
    }
  }
  if (zoneOffset) *zoneOffset = static_cast<int16_t>(offset);
  if (zoneType) *zoneType = type;
  if (saveMinutes) *saveMinutes = static_cast<int16_t>(p.MeanTime ? 0 : p.Save / 60);
  CopyOut(abbrev, AtlasZoneAbbrevSize, name + " ");
  return 0;
}

int TAtlas::GetZoneCount() const { return NamedZoneCount; }

int TAtlas::GetZoneNameAtIndexA(char *name, int index) const {
  if (index < 0 || index >= NamedZoneCount) {
    CopyOut(name, AtlasZoneNameSize, "");
    return 0;
  }
  CopyOut(name, AtlasZoneNameSize, NamedZones[index].Name);
  return ToUnitsWest(NamedZones[index].SecondsEast);
}
