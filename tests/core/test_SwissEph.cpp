// The ephemeris driver against the Swiss Ephemeris' own test program swetest, run at test
// time over the same ephemeris folder, and against lunations of the literature.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "platform/Convert.h"
#include "support/DesktopLocale.h"

namespace {

// swetest's lines "name, v1, v2, ..." by name ("Sun", "house  1", "Ascendant", "MC", ...).
using TSweLines = std::map<std::string, std::vector<double>>;

// The numbers are read as swetest writes them, with the point, whatever the desktop's locale.
double SwetestNumber(const std::string &field) {
  const char *first = field.data(), *last = field.data() + field.size();
  while (first < last && (*first == ' ' || *first == '+')) ++first;
  double v = 0;
  std::from_chars(first, last, v);
  return v;
}

TSweLines Swetest(const std::string &args) {
  const std::string cmd = "LC_ALL=C swetest -edir" HORION_EPHE_DIR " " + args + " -head -g, 2>/dev/null";
  TSweLines lines;
  FILE *pipe = popen(cmd.c_str(), "r");
  if (!pipe) return lines;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) {
    std::stringstream row(buf);
    std::string name, field;
    if (!std::getline(row, name, ',')) continue;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::vector<double> values;
    while (std::getline(row, field, ',')) values.push_back(SwetestNumber(field));
    if (!values.empty()) lines[name] = values;
  }
  pclose(pipe);
  return lines;
}

double AngleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

struct TDriverRig {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  std::vector<std::pair<std::string, bool>> notes;
  std::vector<bool> published;  // outer flag of each publishing

  TDriverRig() {
    options.HideSENotify = false;
    QObject::connect(&driver, &TFormSwissEph::Note,
                     [this](const std::string &line, bool show) { notes.emplace_back(line, show); });
    QObject::connect(&driver, &TFormSwissEph::Published, [this](TPXBirthChart *, bool outer) { published.push_back(outer); });
  }
  void ShowAllMinorBodies(bool outer) {
    for (int p = vpChiron; p <= vpTranspluto; ++p) (outer ? design.Visible2 : design.Visible)[p] = true;
  }
  int Add(const std::string &date, const std::string &time, double zone, const std::string &lat,
          const std::string &lon, const std::string &style = "American") {
    charts.BirthChartSet()->AddChart("Chart", "Place", date, time, zone, "Zone", lat, lon, false, style);
    return charts.BirthChartSet()->Count() - 1;
  }
};

struct TBodyCheck {
  const char *swetestName;
  int body;
};
const TBodyCheck kBodies[] = {{"Sun", 0},        {"Moon", 1},     {"Mercury", 2},   {"Venus", 3},
                              {"Mars", 4},       {"Jupiter", 5},  {"Saturn", 6},    {"Uranus", 7},
                              {"Neptune", 8},    {"Pluto", 9},    {"mean Node", 10}, {"true Node", 11},
                              {"Chiron", 15},    {"Ceres", 17},   {"Pallas", 18},   {"Juno", 19},
                              {"Vesta", 20},     {"Cupido", 40},  {"Hades", 41},    {"Zeus", 42},
                              {"Kronos", 43},    {"Apollon", 44}, {"Admetos", 45},  {"Vulcanus", 46},
                              {"Poseidon", 47},  {"Isis-Transpluto", 48}};
// swetest prints seven decimals.
constexpr double kCuspTol = 2e-7;
const char *const kSwetestBodies = "-p0123456789mtDFGHIJKLMNOPQR";

// Longitude, latitude and speed of every computed body against swetest's l, b, s columns, and
// right ascension and declination against its a, d columns (from a geocentric run).
void ExpectBodiesMatch(const TFormSwissEph &driver, const TSweLines &ecl, const TSweLines &equ,
                       const std::string &what, TEphChart chart = ecInner, double tol = 2e-7) {
  const TBodyResultTable &r = driver.BodyResultTable();
  int compared = 0;
  for (const TBodyCheck &b : kBodies) {
    if (driver.BodyOmitted(chart, b.body)) continue;
    auto e = ecl.find(b.swetestName);
    auto q = equ.find(b.swetestName);
    ASSERT_TRUE(e != ecl.end() && q != equ.end()) << what << " " << b.swetestName;
    const int i = b.body + 1;
    EXPECT_NEAR(AngleGap(r.Longitude[i], e->second[0]), 0.0, tol) << what << " " << b.swetestName;
    EXPECT_NEAR(r.Latitude[i], e->second[1], tol) << what << " " << b.swetestName;
    EXPECT_NEAR(r.Speed[i], e->second[2], tol) << what << " " << b.swetestName;
    EXPECT_NEAR(AngleGap(r.RightAscension[i], q->second[3]), 0.0, tol) << what << " " << b.swetestName;
    EXPECT_NEAR(r.Declination[i], q->second[4], tol) << what << " " << b.swetestName;
    ++compared;
  }
  EXPECT_GE(compared, 12) << what;
}

// Whether an item text names what the library calls name: every word of the item but those in
// brackets begins (first two letters or digits) somewhere in the name, and both hold the same
// digits ("Babylon Kugler2" is "Babylonian/Kugler 2", not "Babylonian/Kugler 1").
bool NamesTheSame(const std::string &item, const char *name) {
  const auto squeeze = [](const std::string &text, bool digitsOnly) {
    std::string out;
    for (unsigned char ch : text)
      if (digitsOnly ? std::isdigit(ch) != 0 : std::isalnum(ch) != 0) out += static_cast<char>(std::tolower(ch));
    return out;
  };
  const std::string library = squeeze(name, false);
  std::istringstream words(item);
  std::string word;
  while (words >> word)
    if (word[0] != '(' && library.find(squeeze(word, false).substr(0, 2)) == std::string::npos) return false;
  return squeeze(item, true) == squeeze(name, true);
}

}  // namespace

// Each row's letter or mode is the one the library knows by the row's name, and no two rows share
// one, so a row added with a wrong letter or mode is caught here.
TEST(SwissEphTables, EachHouseDivisionAndZodiacIsTheLibrarysOwn) {
  std::string letters;
  for (const THouseSystem &h : ProgramOptions::HouseSystems) {
    EXPECT_TRUE(NamesTheSame(h.Item, swe_house_name(h.Letter))) << h.Item << " / " << swe_house_name(h.Letter);
    EXPECT_EQ(letters.find(h.Letter), std::string::npos) << h.Item;
    letters += h.Letter;
  }
  EXPECT_EQ(ProgramOptions::Zodiacs[0].SiderealMode, TZodiac::Tropical);
  std::vector<int> modes;
  for (int k = 1; k < ProgramOptions::ZodiacCount; ++k) {
    const TZodiac &z = ProgramOptions::Zodiacs[k];
    ASSERT_GE(z.SiderealMode, 0) << z.Item;
    EXPECT_TRUE(NamesTheSame(z.Item, swe_get_ayanamsa_name(z.SiderealMode)))
        << z.Item << " / " << swe_get_ayanamsa_name(z.SiderealMode);
    EXPECT_EQ(std::count(modes.begin(), modes.end(), z.SiderealMode), 0) << z.Item;
    modes.push_back(z.SiderealMode);
  }
  for (int k = 0; k < 9; ++k) EXPECT_EQ(UranianBodyNumbers[k], 40 + k);
}

// One chart per row: the driver's bodies and cusps against swetest for the same UT moment.
// The driver computes on a decimal-comma desktop as swetest does in the C locale: the library
// reads the hypothetical bodies' elements by the C library's numbers.
TEST(SwissEph, ChartsAgreeWithSwetest) {
  TDesktopLocale desktop;
  struct TCase {
    const char *what;
    const char *date, *time;
    double zone;
    const char *lat, *lon, *style;
    int zodiac, hsys, coord;
    const char *swetestMoment;  // the same moment in UT, as swetest reads it
    double latDeg, lonDeg;      // the place in decimal degrees, east positive
  };
  const TCase cases[] = {
      {"Paris 1985, Placidus", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8", "American", 0, 0, 0,
       "-b15.6.1985 -ut12:30:00", 48.0 + 51 / 60.0 + 24 / 3600.0, 2.0 + 21 / 60.0 + 8 / 3600.0},
      {"Alexandria AD 150, Julian calendar", "20.3.150", "12:00:00", -2.0, "31N12 0", "29E55 0", "European", 0,
       1, 0, "-b20.3.150 -ut10:00:00", 31.2, 29.0 + 55 / 60.0},
      {"New York 1962, Lahiri sidereal, Koch", "1962/2/4", "5:45:00", 5.0, "40N42 51", "74W0 21", "Scientific", 2,
       1, 0, "-b4.2.1962 -ut10:45:00 -sid1", 40.0 + 42 / 60.0 + 51 / 3600.0, -(74.0 + 21 / 3600.0)},
      {"Sydney 2010, topocentric, Regiomontanus", "23.11.2010", "21:05:30", -11.0, "33S52 4", "151E12 26",
       "European", 0, 3, 1, "-b23.11.2010 -ut10:05:30", -(33.0 + 52 / 60.0 + 4 / 3600.0),
       151.0 + 12 / 60.0 + 26 / 3600.0},
      {"Rome 1582-09-30, Julian date before the switch", "9/30/1582", "9:00:00 AM", -1.0, "41N54 0", "12E29 0",
       "American", 0, 0, 0, "-b30.9.1582 -ut8:00:00", 41.9, 12.0 + 29 / 60.0},
      {"Rome 1582-10-15, first Gregorian day", "10/15/1582", "9:00:00 AM", -1.0, "41N54 0", "12E29 0",
       "American", 0, 0, 0, "-b15.10.1582 -ut8:00:00", 41.9, 12.0 + 29 / 60.0},
      {"Fagan-Bradley with topocentric chosen stays geocentric", "3/3/2003", "3:03:03 AM", 0.0, "51N30 0",
       "0W7 0", "American", 1, 5, 1, "-b3.3.2003 -ut3:03:03 -sid0", 51.5, -7 / 60.0},
  };
  for (const TCase &c : cases) {
    TDriverRig rig;
    rig.ShowAllMinorBodies(false);
    rig.options.Zodiac = c.zodiac;
    rig.options.HouseSys = c.hsys;
    rig.options.Coord = c.coord;
    rig.options.DateStyle = 1;  // the chart list's own order must win
    const int i = rig.Add(c.date, c.time, c.zone, c.lat, c.lon, c.style);
    rig.driver.CalculateChart(i, true);

    const bool topo = c.coord == 1 && c.zodiac == 0;
    const std::string place = FloatToStrFixed(c.lonDeg, 7) + "," + FloatToStrFixed(c.latDeg, 7);
    const std::string moment = c.swetestMoment;
    const TSweLines ecl = Swetest(moment + " " + kSwetestBodies + " -fPlbsad" + (topo ? std::string(" -topo") + place + ",0" : ""));
    const TSweLines equ = Swetest(moment + " " + kSwetestBodies + " -fPlbsad");
    ExpectBodiesMatch(rig.driver, ecl, equ, c.what);

    const std::string letter(1, ProgramOptions::HouseSystems[c.hsys].Letter);
    const TSweLines houses = Swetest(moment + " -p0 -fPl -house" + place + "," + letter);
    for (int h = 1; h <= 12; ++h) {
      char name[16];
      std::snprintf(name, sizeof name, "house %2d", h);
      ASSERT_TRUE(houses.count(name)) << c.what << " " << name;
      EXPECT_NEAR(AngleGap(rig.driver.HouseCusps(h), houses.at(name)[0]), 0.0, kCuspTol) << c.what << " " << h;
    }
    EXPECT_NEAR(AngleGap(rig.driver.PXBirthChart1().AscPos(), houses.at("Ascendant")[0]), 0.0, kCuspTol) << c.what;
    EXPECT_NEAR(AngleGap(rig.driver.PXBirthChart1().MCPos(), houses.at("MC")[0]), 0.0, kCuspTol) << c.what;

    // The chart holds what the table holds, the node by the node option, at the one moment
    // the chart list keeps.
    const TPXBirthChart &chart = rig.driver.PXBirthChart1();
    const double kept = rig.charts.BirthChartSet()->Items(i)->JulianDay();
    EXPECT_EQ(chart.JulianDate(), kept) << c.what;
    EXPECT_EQ(rig.driver.PXDateTime1().JulianDate(), kept) << c.what;
    EXPECT_NEAR(AngleGap(chart.SunPos(), ecl.at("Sun")[0]), 0.0, 2e-7) << c.what;
    EXPECT_NEAR(chart.MoonSpeed(), ecl.at("Moon")[2], 2e-7) << c.what;
    EXPECT_NEAR(AngleGap(chart.NNodePos(), ecl.at("true Node")[0]), 0.0, 2e-7) << c.what;
    EXPECT_EQ(chart.MarsRetro(), ecl.at("Mars")[2] < 0) << c.what;
    EXPECT_NEAR(chart.SaturnDecl(), equ.at("Saturn")[4], 2e-7) << c.what;
    EXPECT_TRUE(rig.published.empty()) << c.what;
    for (const auto &n : rig.notes)
      EXPECT_NE(n.first.find("left out"), std::string::npos) << c.what << ": unexpected note " << n.first;
  }
}

// Every house division the options offer, tropical, on one modern chart.
TEST(SwissEph, EveryHouseDivisionAgreesWithSwetest) {
  TDriverRig rig;
  const int i = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  const std::string place = "2.3522222,48.8566667";
  for (int h = 0; h < ProgramOptions::HouseSysCount; ++h) {
    rig.options.HouseSys = h;
    rig.driver.CalculateChart(i, true);
    const TSweLines houses = Swetest(std::string("-b15.6.1985 -ut12:30:00 -p0 -fPl -house") + place + "," +
                                     ProgramOptions::HouseSystems[h].Letter);
    for (int k = 1; k <= 12; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "house %2d", k);
      ASSERT_TRUE(houses.count(name)) << ProgramOptions::HouseSystems[h].Item;
      EXPECT_NEAR(AngleGap(rig.driver.HouseCusps(k), houses.at(name)[0]), 0.0, kCuspTol)
          << ProgramOptions::HouseSystems[h].Item << " cusp " << k;
    }
  }
}

TEST(SwissEph, MeanNodeAndDamagedIndexesUseTheirDefaults) {
  TDriverRig rig;
  const int i = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  rig.driver.CalculateChart(i, true);
  const double sun = rig.driver.PXBirthChart1().SunPos();
  const double asc = rig.driver.PXBirthChart1().AscPos();
  const double cusp2 = rig.driver.HouseCusps(2);

  // A stored zodiac, house or coordinates index outside its list is the tropical zodiac,
  // Placidus and geocentric, also right after a sidereal chart.
  rig.options.Zodiac = 2;
  rig.driver.CalculateChart(i, true);
  rig.options.Zodiac = 25;
  rig.options.HouseSys = 40;
  rig.options.Coord = 7;
  rig.options.NodeType = 1;
  rig.driver.CalculateChart(i, true);
  EXPECT_DOUBLE_EQ(rig.driver.PXBirthChart1().SunPos(), sun);
  EXPECT_DOUBLE_EQ(rig.driver.PXBirthChart1().AscPos(), asc);
  EXPECT_DOUBLE_EQ(rig.driver.HouseCusps(2), cusp2);
  EXPECT_EQ(rig.driver.CalcFlags() & SweFlag::Sidereal, 0);
  const TSweLines ecl = Swetest("-b15.6.1985 -ut12:30:00 -pm -fPls");
  EXPECT_NEAR(rig.driver.PXBirthChart1().NNodePos(), ecl.at("mean Node")[0], 2e-7);
  EXPECT_EQ(rig.driver.PXBirthChart1().NNodeRetro(), ecl.at("mean Node")[1] < 0);
}

// The date order of the options must not swap day and month of stored charts.
TEST(SwissEph, EachChartIsReadInItsOwnDateOrder) {
  TDriverRig rig;
  const int european = rig.Add("10.6.2004", "1:16:11 AM", 0.0, "0N0 0", "0E0 0", "European");
  const int american = rig.Add("6/10/2004", "1:16:11 AM", 0.0, "0N0 0", "0E0 0", "American");
  const int scientific = rig.Add("2004/6/10", "1:16:11 AM", 0.0, "0N0 0", "0E0 0", "Scientific");
  const TSweLines ecl = Swetest("-b10.6.2004 -ut1:16:11 -p0 -fPl");
  for (int style = 0; style < 3; ++style) {
    rig.options.DateStyle = style;
    for (int i : {european, american, scientific}) {
      rig.driver.CalculateChart(i, true);
      EXPECT_NEAR(rig.driver.PXBirthChart1().SunPos(), ecl.at("Sun")[0], 2e-7) << style << " " << i;
      EXPECT_EQ(rig.driver.InnerChartDate(), rig.charts.BirthChartSet()->Items(i)->Date());
      EXPECT_EQ(rig.driver.PXDateTime1().LocalDate(), style == 0 ? "10/6/2004" : style == 1 ? "6/10/2004" : "2004/6/10");
    }
    EXPECT_EQ(rig.driver.PXDateTime1().DateStyle(), style == 0 ? dsEuropean : style == 1 ? dsAmerican : dsScientific);
  }
}

TEST(SwissEph, BodiesOutsideTheirRangeAreLeftOutWithANote) {
  TDriverRig rig;
  rig.options.HideSENotify = true;  // the note is kept all the same, with the window left shut
  rig.ShowAllMinorBodies(false);
  const int modern = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  const int ancient = rig.Add("20.3.150", "12:00:00", -2.0, "31N12 0", "29E55 0", "European");
  rig.driver.CalculateChart(modern, true);
  const double chiron = rig.driver.PXBirthChart1().ChironPos();
  EXPECT_FALSE(rig.driver.BodyOmitted(ecInner, 15));
  EXPECT_TRUE(rig.notes.empty());

  rig.driver.CalculateChart(ancient, true);
  EXPECT_TRUE(rig.driver.BodyOmitted(ecInner, 15));
  EXPECT_FALSE(rig.driver.BodyOmitted(ecInner, 17));  // Ceres has its files for the era
  // Nothing of the chart before stands in for it, and no reader takes it for 0 Aries.
  const TPXBirthChart &c = rig.driver.PXBirthChart1();
  EXPECT_NE(chiron, 0.0);
  EXPECT_TRUE(c.IsOmitted(cbChiron));
  EXPECT_FALSE(c.IsOmitted(cbCeres));
  EXPECT_EQ(c.ChironPos(), 0.0);
  EXPECT_EQ(c.ChironSign(), 0);
  EXPECT_EQ(c.ChironHouse(), 0);
  EXPECT_EQ(c.ChironDomicile(), "");
  EXPECT_EQ(c.ChironLat(), 0.0);
  EXPECT_FALSE(c.ChironRetro());
  EXPECT_EQ(rig.driver.OmissionText(ecInner).rfind("Chiron is left out of the chart: ", 0), 0u);
  ASSERT_EQ(rig.notes.size(), 1u);
  EXPECT_EQ(rig.notes[0].first.rfind("Chiron is left out of the chart: ", 0), 0u) << rig.notes[0].first;
  EXPECT_NE(rig.notes[0].first.find("restricted"), std::string::npos);
  EXPECT_FALSE(rig.notes[0].second);
  EXPECT_EQ(rig.driver.SENotes().size(), 1u);

  rig.driver.CalculateChart(modern, true);
  EXPECT_FALSE(rig.driver.BodyOmitted(ecInner, 15));
  EXPECT_FALSE(rig.driver.PXBirthChart1().IsOmitted(cbChiron));
  EXPECT_EQ(rig.driver.PXBirthChart1().ChironPos(), chiron);
  EXPECT_EQ(rig.driver.OmissionText(ecInner), "");
}

TEST(SwissEph, NotesOnlyForRealErrorsOrAChangeOfEphemeris) {
  TDriverRig rig;
  const int i = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  rig.options.Zodiac = 2;  // sidereal answers carry an extra flag bit, which is no news
  rig.driver.CalculateChart(i, true);
  EXPECT_TRUE(rig.notes.empty());

  // Without the files the library falls back to its analytical ephemeris: said once, shown.
  rig.options.Zodiac = 0;
  rig.options.EphPath = "/nonexistent/ephe";
  rig.driver.CalculateChart(i, true);
  ASSERT_FALSE(rig.notes.empty());
  EXPECT_NE(rig.notes[0].first.find("Moshier"), std::string::npos) << rig.notes[0].first;
  EXPECT_TRUE(rig.notes[0].second);
  for (std::size_t k = 1; k < rig.notes.size(); ++k) EXPECT_NE(rig.notes[k].first, rig.notes[0].first);
  EXPECT_EQ(rig.driver.EphemerisPathBuffer(), "/nonexistent/ephe");

  // Hidden: body notes are not recorded at all.
  rig.notes.clear();
  rig.options.HideSENotify = true;
  rig.driver.CalculateChart(i, true);
  for (const auto &n : rig.notes) EXPECT_FALSE(n.second) << n.first;
  rig.options.EphPath = ProgramOptions::DefaultEphPath();
}

TEST(SwissEph, EphemerisPathIsCutTo83Characters) {
  TDriverRig rig;
  rig.driver.ApplyEphemerisPath(std::string(120, 'x'));
  EXPECT_EQ(rig.driver.EphemerisPathBuffer(), std::string(83, 'x'));
  rig.driver.ApplyEphemerisPath(ProgramOptions::DefaultEphPath());
}

// New and full moons of the literature and of swetest, with a search that crosses 0 Aries.
TEST(SwissEph, PrenatalLunation) {
  TDriverRig rig;
  struct TCase {
    const char *what, *date, *time;
    double expected;  // the Moon's longitude at the lunation before
  };
  const TCase cases[] = {
      // Meeus, Astronomical Algorithms, example 49.a: new moon 1977 Feb 18 3:37:42 TD; the Moon
      // then stands at 329.3743 (swetest -b18.2.1977 -t3:37:42 -p1).
      {"two days after a new moon", "2/20/1977", "12:00:00", 329.3743},
      // New moon 1990 Mar 26 19:48 UT at 5.886 (swetest -b26.3.1990 -ut19:48 -p1): the steps
      // meet the Sun in Pisces and the Moon in Aries; the plain difference gives 336.4, a month early.
      {"new moon just past 0 Aries", "3/30/1990", "12:00:00", 5.886},
      // Total lunar eclipse 2000 Jan 21 4:44 UT (swetest -b21.1.2000 -ut4:44 -p1: 120.434).
      {"after a full moon", "1/25/2000", "6:00:00", 120.434},
  };
  for (const TCase &c : cases) {
    const int i = rig.Add(c.date, c.time, 0.0, "0N0 0", "0E0 0");
    rig.driver.CalculateChart(i, true);
    EXPECT_NEAR(AngleGap(rig.driver.PXBirthChart1().PreLunaPos(), c.expected), 0.0, 0.05) << c.what;
    EXPECT_DOUBLE_EQ(rig.driver.PrenatalLunation(rig.driver.PXDateTime1().JulianDate()),
                     rig.driver.PXBirthChart1().PreLunaPos())
        << c.what;
  }
}

// After the library has let go of its state, the lunation tells it the place again.
TEST(SwissEph, LunationAfterCloseKeepsTheTopocentricPlace) {
  TDriverRig rig;
  rig.options.Coord = 1;
  const int i = rig.Add("1/25/2000", "6:00:00", 0.0, "35S0 0", "140E0 0");
  rig.driver.CalculateChart(i, true);
  const double inside = rig.driver.PXBirthChart1().PreLunaPos();
  EXPECT_NEAR(AngleGap(inside, 120.434), 0.0, 1.0);  // the Moon's parallax at most
  EXPECT_DOUBLE_EQ(rig.driver.PrenatalLunation(rig.driver.PXDateTime1().JulianDate()), inside);
}

TEST(SwissEph, AnglesForSiderealTimeAgreeWithSwetestAndTouchNoChart) {
  TDriverRig rig;
  const int i = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  rig.driver.CalculateChart(i, true);
  const auto cusps = rig.driver.HouseCuspArray();
  const double asc = rig.driver.PXBirthChart1().AscPos();

  const TSweLines t = Swetest("-b15.6.1985 -ut12:30:00 -p0 -fPl -house-74.0058,40.7128,K");
  const double jd = 2446232.0208333333;
  rig.driver.AnglesForSiderealTime(1, t.at("ARMC")[0] / 15.0, jd, 40.7128, -74.0058);
  // The true obliquity of the moment given as ephemeris time: a few milliarcseconds from swetest's.
  EXPECT_NEAR(AngleGap(rig.driver.AnglesAscPos(), t.at("Ascendant")[0]), 0.0, 1e-4);
  EXPECT_NEAR(AngleGap(rig.driver.AnglesMCPos(), t.at("MC")[0]), 0.0, 1e-4);

  rig.options.Zodiac = 2;
  const TSweLines s = Swetest("-b15.6.1985 -ut12:30:00 -p0 -fPl -sid1 -house-74.0058,40.7128,K");
  rig.driver.AnglesForSiderealTime(1, 99.0, jd, 40.7128, -74.0058);  // the sidereal time plays no part
  EXPECT_NEAR(AngleGap(rig.driver.AnglesAscPos(), s.at("Ascendant")[0]), 0.0, 2e-7);
  EXPECT_NEAR(AngleGap(rig.driver.AnglesMCPos(), s.at("MC")[0]), 0.0, 2e-7);

  EXPECT_EQ(rig.driver.HouseCuspArray(), cusps);
  EXPECT_EQ(rig.driver.PXBirthChart1().AscPos(), asc);
}

// Moments a fraction of a second off their second, as lengths in days added up give them: the
// texts name the nearest second (also across midnight), the chart keeps the moment itself.
TEST(SwissEph, TransitTextsNameTheNearestSecondInTheItemsZone) {
  TDriverRig rig;
  rig.charts.BirthChartSet()->AddChart("Ut", "Greenwich", "1/1/2000", "12:00:00", 0.0, "UT", "51N28 47", "0W0 0",
                                       false, "American");
  rig.charts.BirthChartSet()->AddChart("Cest", "Paris", "1/1/2000", "12:00:00", -2.0, "CEST -2:00", "48N51 24",
                                       "2E21 8", false, "American");
  const double noon = 2451545.0, second = 1.0 / 86400.0;
  const struct {
    int item;
    double jd;
    const char *date, *time, *zone;
  } cases[] = {
      {0, noon - 0.4 * second, "1/1/2000", "12:00:00 PM", "UT"},
      {0, noon - 0.6 * second, "1/1/2000", "11:59:59 AM", "UT"},
      {0, noon + 0.6 * second, "1/1/2000", "12:00:01 PM", "UT"},
      {0, noon + 0.5 - 0.3 * second, "1/2/2000", "12:00:00 AM", "UT"},
      {1, noon - 0.4 * second, "1/1/2000", "2:00:00 PM", "CEST -2:00"},
      {1, noon + 10.0 / 24 - 0.2 * second, "1/2/2000", "12:00:00 AM", "CEST -2:00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.time);
    rig.driver.LoadTransitChart(c.item, c.jd);
    EXPECT_EQ(rig.driver.OuterChartDate(), c.date);
    EXPECT_EQ(rig.driver.OuterChartTime(), c.time);
    EXPECT_EQ(rig.driver.OuterChartZoneInfo(), c.zone);
    EXPECT_EQ(rig.driver.PXDateTime2().JulianDate(), c.jd);
  }
}

TEST(SwissEph, PairTransitAndGraphicChartsFillTheOuterCharts) {
  TDriverRig rig;
  rig.ShowAllMinorBodies(true);  // the outer boxes only
  const int inner = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  const int outer = rig.Add("23.11.2010", "21:05:30", -11.0, "33S52 4", "151E12 26", "European");

  rig.driver.CalculateChartPair(inner, outer);
  EXPECT_EQ(rig.published, (std::vector<bool>{false, true}));
  const TSweLines paris = Swetest(std::string("-b15.6.1985 -ut12:30:00 -p0 -fPl -house2.3522222,48.8566667,P"));
  EXPECT_NEAR(AngleGap(rig.driver.PXBirthChart1().SunPos(), paris.at("Sun")[0]), 0.0, 2e-7);
  EXPECT_NEAR(AngleGap(rig.driver.HouseCusps(1), paris.at("house  1")[0]), 0.0, kCuspTol);
  const TSweLines sydney = Swetest(std::string("-b23.11.2010 -ut10:05:30 ") + kSwetestBodies + " -fPlbsad");
  ExpectBodiesMatch(rig.driver, sydney, sydney, "outer chart of a pair", ecOuter);
  EXPECT_NEAR(AngleGap(rig.driver.PXBirthChart2().ChironPos(), sydney.at("Chiron")[0]), 0.0, 2e-7);
  EXPECT_EQ(rig.driver.OuterChartDate(), "23.11.2010");

  // Transits at a moment, at the place of the inner chart.
  const double jd = 2460310.5;  // 2024-01-01 0:00 UT
  rig.published.clear();
  const auto cusps = rig.driver.HouseCuspArray();
  rig.driver.LoadTransitChart(inner, jd);
  EXPECT_EQ(rig.driver.OuterChartName(), "Transit Chart");
  EXPECT_EQ(rig.driver.OuterChartZoneInfo(), "Zone");  // the clock time is the item's zone's
  EXPECT_EQ(rig.driver.OuterChartPlace(), "Place");
  EXPECT_EQ(rig.driver.OuterChartDate(), "1/1/2024");
  EXPECT_EQ(rig.driver.OuterChartTime(), "2:00:00 AM");
  rig.driver.CalculateChart(inner, false);
  rig.driver.CalculateTransitChart(jd);
  EXPECT_EQ(rig.published, (std::vector<bool>{false, true}));
  EXPECT_EQ(rig.driver.TransitJulianDate(), jd);
  EXPECT_EQ(rig.driver.HouseCuspArray(), cusps);
  const TSweLines transit = Swetest(std::string("-bj2460310.5 -ut ") + kSwetestBodies +
                                    " -fPlbsad -house2.3522222,48.8566667,P");
  ExpectBodiesMatch(rig.driver, transit, transit, "transit chart", ecOuter);
  EXPECT_NEAR(AngleGap(rig.driver.PXBirthChart2().AscPos(), transit.at("Ascendant")[0]), 0.0, kCuspTol);
  EXPECT_NEAR(AngleGap(rig.driver.PXBirthChart2().VestaPos(), transit.at("Vesta")[0]), 0.0, 2e-7);

  // The graphic ephemeris: the Sun to Pluto and the node only, no houses, nothing published.
  rig.published.clear();
  const double jd2 = 2451545.0;
  const double vesta = rig.driver.BodyResultTable().Longitude[21];
  rig.driver.CalculateGraphicEphChart(jd2);
  EXPECT_TRUE(rig.published.empty());
  EXPECT_EQ(rig.driver.HouseCuspArray(), cusps);
  EXPECT_EQ(rig.driver.BodyResultTable().Longitude[21], vesta);
  const TSweLines g = Swetest("-bj2451545.0 -ut -p0123456789t -fPls");
  EXPECT_NEAR(rig.driver.GraphicEphChart().PlutoPos(), g.at("Pluto")[0], 2e-7);
  EXPECT_NEAR(rig.driver.GraphicEphChart().MercurySpeed(), g.at("Mercury")[1], 2e-7);
  EXPECT_NEAR(rig.driver.GraphicEphChart().NNodePos(), g.at("true Node")[0], 2e-7);
}

// Every chart the driver computes comes with its lots, published or not, by the lot rules the
// inner chart holds (the options set them there): Fortune by day Ascendant + Moon - Sun, by
// night Ascendant + Sun - Moon; Eros by Halbrecht Ascendant + Venus - Spirit in both sects, else
// by night Ascendant + Spirit - Venus.
TEST(SwissEph, EveryComputedChartComesWithItsLots) {
  TDriverRig rig;
  const int paris = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  const int sydney = rig.Add("23.11.2010", "21:05:30", -11.0, "33S52 4", "151E12 26", "European");
  const auto arc = [](double x) { return std::fmod(x + 720.0, 360.0); };
  const auto expectLots = [&](const TPXBirthChart &c, bool day, bool halbrecht, const char *what) {
    ASSERT_EQ(c.IsDiurnal(), day) << what;
    const double fortune = day ? c.AscPos() + c.MoonPos() - c.SunPos() : c.AscPos() + c.SunPos() - c.MoonPos();
    EXPECT_NEAR(AngleGap(c.FortunePos(), arc(fortune)), 0.0, 1e-9) << what;
    const double eros = halbrecht || day ? c.AscPos() + c.VenusPos() - c.SpiritPos()
                                         : c.AscPos() + c.SpiritPos() - c.VenusPos();
    EXPECT_NEAR(AngleGap(c.ErosPos(), arc(eros)), 0.0, 1e-9) << what;
  };
  rig.driver.PXBirthChart1().SetUseHalbrecht(true);
  rig.driver.CalculateChart(sydney, true);
  expectLots(rig.driver.PXBirthChart1(), false, true, "inner chart, not published");
  TPXBirthChart copy;
  TPXDateTime moment;
  ASSERT_TRUE(rig.driver.CalculateChartCopy(paris, copy, moment));
  expectLots(copy, true, true, "copy");
  rig.driver.CalculateChartPair(paris, sydney);
  expectLots(rig.driver.PXBirthChart1(), true, true, "inner chart of a pair");
  expectLots(rig.driver.PXBirthChart2(), false, false, "outer chart of a pair");
  EXPECT_EQ(rig.published, (std::vector<bool>{false, true}));
}

TEST(SwissEph, InnerChartTextsAndPublishing) {
  TDriverRig rig;
  rig.charts.BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00",
                                       "48N51 24", "2E21 8", true, "American");
  rig.driver.CalculateChart(0, false);
  EXPECT_EQ(rig.published, std::vector<bool>{false});
  EXPECT_EQ(rig.driver.InnerChartName(), "Ann");
  EXPECT_EQ(rig.driver.InnerChartDate(), "6/15/1985");
  EXPECT_EQ(rig.driver.InnerChartTime(), "2:30:00 PM");
  EXPECT_EQ(rig.driver.InnerChartLatitude(), "48N51 24");
  EXPECT_EQ(rig.driver.InnerChartLongitude(), "2E21 8");
  EXPECT_EQ(rig.driver.InnerChartPlace(), "Paris, France");
  EXPECT_EQ(rig.driver.InnerChartZoneInfo(), "CEST -2:00");
  // An index outside the list computes nothing and raises nothing.
  rig.driver.CalculateChart(5, false);
  rig.driver.CalculateChartPair(0, -1);
  EXPECT_EQ(rig.published, std::vector<bool>{false});
}

// What the library computed before, in whatever zodiac, place and node, changes no bit of a
// chart: the same charts one after another in one driver and each in a driver of its own agree
// exactly.
TEST(SwissEph, TheChartsBeforeChangeNoBitOfAChart) {
  const auto results = [](bool driverPerChart) {
    std::unique_ptr<TDriverRig> shared;
    std::vector<double> all;
    for (int coord : {0, 1})
      for (int zodiac : {0, 2})
        for (int node : {0, 1})
          for (int i = 0; i < 3; ++i) {
            if (driverPerChart || !shared) {
              shared = std::make_unique<TDriverRig>();
              shared->options.HideSENotify = true;
              shared->ShowAllMinorBodies(false);
              shared->Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
              shared->Add("11/23/2010", "9:05:30 PM", -11.0, "33S52 4", "151E12 26");
              shared->Add("3/1/1620", "6:00:00", 0.0, "51N30 0", "0W7 0");
            }
            TDriverRig &rig = *shared;
            rig.options.Coord = coord;
            rig.options.Zodiac = zodiac;
            rig.options.NodeType = node;
            rig.driver.CalculateChart(i, true);
            const TBodyResultTable &t = rig.driver.BodyResultTable();
            for (const auto *column : {t.Longitude, t.Latitude, t.Speed, t.RightAscension, t.Declination})
              all.insert(all.end(), column, column + TBodyResultTable::Size);
            const TPXBirthChart &c = rig.driver.PXBirthChart1();
            for (int b = 0; b < cbCount; ++b) all.push_back(c.Pos(static_cast<TChartBody>(b)));
            all.push_back(c.PreLunaPos());
            for (int n = 1; n <= 12; ++n) all.push_back(rig.driver.HouseCusps(n));
          }
    return all;
  };
  const std::vector<double> inTurn = results(false), alone = results(true);
  ASSERT_EQ(inTurn.size(), alone.size());
  EXPECT_EQ(std::memcmp(inTurn.data(), alone.data(), inTurn.size() * sizeof(double)), 0);
}

// Publishing comes after swe_close for a single chart, but before it for the outer ring of a
// pair and of a transit chart: each entry point that closes the library does so once, at its
// very end.
TEST(SwissEph, PublishingAndSweCloseFollowTheCallOrder) {
  TDriverRig rig;
  // Whether the planet file is still open when each publishing runs.
  std::vector<std::pair<bool, bool>> seen;  // (outer, file open)
  auto watch = [&seen](TPXBirthChart *, bool outer) {
    double start = 0, end = 0;
    int denum = 0;
    seen.emplace_back(outer, swe_get_current_file_data(0, &start, &end, &denum) != nullptr);
  };
  QObject::connect(&rig.driver, &TFormSwissEph::Published, watch);
  const int a = rig.Add("6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  const int b = rig.Add("11/23/2010", "9:05:30 PM", -11.0, "33S52 4", "151E12 26");
  using TSeen = std::vector<std::pair<bool, bool>>;

  rig.driver.CalculateChart(a, false);
  EXPECT_EQ(seen, (TSeen{{false, false}}));
  seen.clear();
  rig.driver.CalculateChartPair(a, b);
  EXPECT_EQ(seen, (TSeen{{false, true}, {true, true}}));
  seen.clear();
  rig.driver.LoadTransitChart(a, 2460310.5);
  rig.driver.CalculateChart(a, false);
  rig.driver.CalculateTransitChart(2460310.5);
  EXPECT_EQ(seen, (TSeen{{false, false}, {true, true}}));
}

namespace {

// The true altitude of the Sun's centre (no refraction: the horizon the rise and set times use).
double SunAltitude(double jdUT, double lat, double eastLon) {
  double xx[6], xaz[3], geopos[3] = {eastLon, lat, 0};
  char serr[256];
  swe_calc_ut(jdUT, SE_SUN, SEFLG_EQUATORIAL, xx, serr);
  swe_azalt(jdUT, SE_EQU2HOR, geopos, 0, 10, xx, xaz);
  return xaz[1];
}

std::string PlaceText(double v, char plus, char minus) {
  const double a = std::fabs(v);
  const int d = static_cast<int>(a), m = static_cast<int>((a - d) * 60);
  return std::to_string(d) + (v < 0 ? minus : plus) + std::to_string(m) + " 0";
}

}  // namespace

// The sect and the planetary hour compare moments: a day chart whose sunset falls after local
// midnight stays a day chart. Checked against the Sun's altitude from the library.
TEST(SwissEph, SectFollowsTheSunsAltitude) {
  TDriverRig rig;
  rig.options.HideSENotify = true;
  struct Case {
    const char *date, *time;
  };
  // Akureyri, 65N41 18W06, zone 0: noon in June, and local midnight of midsummer while the
  // Sun has not yet set.
  for (const Case &c : {Case{"6/15/2000", "12:00:00"}, Case{"6/21/2000", "0:00:00"}}) {
    const int i = rig.Add(c.date, c.time, 0, "65N41 0", "18W6 0");
    rig.driver.CalculateChart(i, true);
    const TPXDateTime &m = rig.driver.PXDateTime1();
    ASSERT_GT(SunAltitude(m.JulianDate(), m.DecimalLatitude(), -m.DecimalLongitude()), 0.0) << c.date;
    EXPECT_TRUE(rig.driver.PXBirthChart1().IsDiurnal()) << c.date << " " << c.time;
    EXPECT_TRUE(m.IsDayTime());
  }

  // Random charts from 70S to 70N, in zones up to three hours off their meridian, leaving out
  // those within ten minutes of a sunrise or sunset.
  unsigned seed = 14;
  auto next = [&seed](double lo, double hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + (hi - lo) * ((seed >> 8) & 0xFFFFFF) / double(0x1000000);
  };
  int checked = 0, diurnal = 0;
  for (int k = 0; k < 400; ++k) {
    const double lat = next(-70, 70), lon = next(-180, 180);
    const int zone = static_cast<int>(std::lround(-lon / 15.0 + next(-3.5, 3.5)));
    const int year = static_cast<int>(next(1800, 2200)), month = static_cast<int>(next(1, 13));
    const int day = static_cast<int>(next(1, 29)), minute = static_cast<int>(next(0, 1440));
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%d/%d/%d", month, day, year);
    std::snprintf(time, sizeof time, "%d:%02d:00", minute / 60, minute % 60);
    const int i = rig.Add(date, time, zone, PlaceText(lat, 'N', 'S'), PlaceText(lon, 'E', 'W'));
    rig.driver.CalculateChart(i, true);
    TPXDateTime &m = rig.driver.PXDateTime1();
    const double jd = m.JulianDate(), la = m.DecimalLatitude(), lo = m.DirectionalLong();
    const double alt = SunAltitude(jd, la, lo);
    const double margin = 10.0 / 1440.0;
    if ((SunAltitude(jd - margin, la, lo) > 0) != (alt > 0) || (SunAltitude(jd + margin, la, lo) > 0) != (alt > 0))
      continue;
    ++checked;
    diurnal += alt > 0;
    const std::string where = std::string(date) + " " + time + " " + m.Latitude() + " " + m.Longitude() +
                              " zone " + std::to_string(zone);
    ASSERT_EQ(rig.driver.PXBirthChart1().IsDiurnal(), alt > 0) << where << " altitude " << alt;
    // The planetary hours count from the same moments.
    ASSERT_EQ(m.IsDayTime(), alt > 0) << where;
    ASSERT_LE(m.SunriseMoment(), jd) << where;
    if (alt > 0) { ASSERT_LT(jd, m.SunsetMoment()) << where; }
  }
  EXPECT_GT(checked, 300);
  EXPECT_GT(diurnal, 100);
  EXPECT_LT(diurnal, checked - 100);
}
