// The heliacal phenomena report of a chart at 1 April 2024 12:00 UT at Greenwich, checked against
// the Swiss Ephemeris called here directly: Mercury's stations found by bisecting the sign of its
// speed, phase changes by the elongations at the two samples around them, the speed classes by
// the library's speeds against the mean motions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <swephexp.h>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/ViewChartPoints.h"
#include "platform/Convert.h"
#include "reports/HeliacalScan.h"
#include "reports/Reports.h"

namespace {

struct TDriverRig {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  // Takes the addresses of the three members above, so they have to be declared first: they are
  // then built before the driver and destroyed after it.
  TFormSwissEph driver{&charts, &options, &design};
  TViewChartPoints points;

  TDriverRig() {
    charts.BirthChartSet()->AddChart("Greenwich", "Greenwich, England", "4/1/2024", "12:00:00", 0.0, "GMT",
                                     "51N28 38", "0W0 5", true, "American");
    // Index 1, at the same moment as Greenwich and with the same zone, so that a difference
    // between the two charts can come only from the place.
    charts.BirthChartSet()->AddChart("Sydney", "Sydney, Australia", "4/1/2024", "12:00:00", 0.0, "GMT",
                                     "33S52 0", "151E12 0", true, "American");
    // Connected before any calculation, since the points are filled only from this signal. Outer
    // charts are passed over, so a transit chart does not reach them.
    QObject::connect(&driver, &TFormSwissEph::Published, [this](TPXBirthChart *c, bool outer) {
      if (!outer) points.Publish(driver, *c, outer);
    });
  }
  // The source borrows the rig's points by address and must not outlive the rig.
  TReportSource Source() {
    driver.CalculateChart(0, false);
    TReportSource src = ReportSourceOf(driver);
    src.Points = &points;
    return src;
  }
};

double Birth() { return swe_julday(2024, 4, 1, 12.0, SE_GREG_CAL); }

// The library's longitude and speed at a UT moment, as the driver asks for them.
void Calc(double jdUT, int body, double out[6], int32_t flags = SEFLG_SPEED) {
  char err[256];
  swe_set_ephe_path(const_cast<char *>(HORION_EPHE_DIR));
  // swe_calc wants ephemeris time, so delta T, in days, is added to the UT. A negative return is
  // an error. ASSERT_GE needs a void function, which is why the result goes out through the array.
  ASSERT_GE(swe_calc(jdUT + swe_deltat(jdUT), body, flags, out, err), 0) << err;
}

double Speed(double jd, int body) {
  double x[6];
  Calc(jd, body, x);
  // Element 3 is the longitude speed in degrees a day, negative while the body is retrograde.
  return x[3];
}

// Sun minus body, in [0, 360): with the Sun at 10, a body at 355 gives 15 and one at 25 gives 345.
double Elongation(double jd, int body) {
  double sun[6], b[6];
  Calc(jd, SE_SUN, sun);
  Calc(jd, body, b);
  return std::fmod(sun[0] - b[0] + 360.0, 360.0);
}

// The moment in [a, b] where the body's speed changes sign.
double Station(double a, double b, int body) {
  // Needs one sign change in the bracket. Here a keeps the sign it started with and b the other,
  // so the change stays between them; 60 halvings of a few days go below what a double Julian date
  // can resolve.
  const bool startRetro = Speed(a, body) < 0;
  for (int i = 0; i < 60; ++i) {
    const double m = (a + b) / 2;
    ((Speed(m, body) < 0) == startRetro ? a : b) = m;
  }
  return (a + b) / 2;
}

std::string AmericanDate(double jd) {
  int y, m, d;
  double h;
  swe_revjul(jd, SE_GREG_CAL, &y, &m, &d, &h);
  return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

// Whether the elongation passes the boundary on its way from d0 to d1 (the short way round).
bool Crosses(double d0, double d1, double boundary) {
  // Folds an arc into -180 to 180, so a step from 350 to 10 counts as +20 and not -340.
  auto signedArc = [](double a) { return std::remainder(a, 360.0); };
  const double step = signedArc(d1 - d0), to = signedArc(boundary - d0);
  // From 10 to 20 the step is +10: boundary 15 lies at +5 and is passed, 345 lies at -25 and is
  // not. A boundary exactly on either sample counts; no motion crosses nothing.
  return step != 0 && (to == 0 || (std::signbit(to) == std::signbit(step) && std::fabs(to) <= std::fabs(step)));
}

}  // namespace

TEST(HeliacalReport, MercurysStationsAtTheFirstSampleAfterTheBisectedMoment) {
  TDriverRig rig;
  THeliacalScan scan;
  const TTextDocument doc = HeliacalReport(rig.Source(), scan);
  std::vector<std::string> lines;
  for (const TTextLine &l : doc.Lines) lines.push_back(l.Text());

  const double j = Birth(), first = j - THeliacalScan::Span;
  const double retro = Station(j - 0.5, j + 1.0, SE_MERCURY), direct = Station(j + 23, j + 26, SE_MERCURY);
  // Fixed times, to within half an hour, keep a wrong bracket from passing unnoticed.
  EXPECT_NEAR(retro, swe_julday(2024, 4, 1, 22.25, SE_GREG_CAL), 0.5 / 24);
  EXPECT_NEAR(direct, swe_julday(2024, 4, 25, 12.0 + 55.0 / 60, SE_GREG_CAL), 0.5 / 24);
  // Samples lie half a day apart from the scan's start. The retrograde station, about 0.43 days
  // after birth, falls to the sample at 0.5, which is 2 April 0:00.
  auto sampleAfter = [first](double t) { return first + 0.5 * std::ceil((t - first) / 0.5); };
  // Events less than 7.5 days from birth carry the stars: the station sampled at 0.5 days does,
  // the one at 24.5 does not.
  auto mark = [j](double sample) { return std::fabs(sample - j) < 7.5 ? "  ***" : ""; };
  const std::string sr = "Mercury:  Stationary Retrograde - " + AmericanDate(sampleAfter(retro)) + mark(sampleAfter(retro));
  const std::string sd = "Mercury:  Stationary Direct - " + AmericanDate(sampleAfter(direct)) + mark(sampleAfter(direct));
  // The literals check the helpers above as well, before their strings are looked for in the
  // report.
  EXPECT_EQ(sr, "Mercury:  Stationary Retrograde - 4/2/2024  ***");
  EXPECT_EQ(sd, "Mercury:  Stationary Direct - 4/26/2024");
  EXPECT_NE(std::find(lines.begin(), lines.end(), sr), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), sd), lines.end());

  // The layout around the events, and nothing left in the scan for the next run.
  EXPECT_EQ(lines.at(5), "Heliacal Phenomena");
  EXPECT_EQ(lines.at(7), "Object\tPhase / Direction");
  EXPECT_EQ(lines.at(16), "Object / Phasis Date");
  EXPECT_EQ(lines.back(), " ");
  EXPECT_EQ(scan.PXHints().HintSet().Count(), 0);
  EXPECT_EQ(scan.Body(hbMoon).HeliacalPhaseSet()->Count(), 0);
}

TEST(HeliacalReport, EveryEventLiesBetweenSamplesThatBracketItsChange) {
  TDriverRig rig;
  THeliacalScan scan;
  const TReportSource src = rig.Source();
  // Indexed by the event's body, so the order must follow the hb constants.
  const int bodies[hbCount] = {SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN};
  const auto &events = scan.Run(src.BirthJulianDate, dsAmerican, src.ChartAt);
  ASSERT_GE(events.size(), 5u);
  double last = 0;
  for (const THeliacalEvent &e : events) {
    SCOPED_TRACE(e.Text);
    EXPECT_GE(e.JulianDate, last);  // in time order
    last = e.JulianDate;
    // One sampling step back, the last moment at which the change had not yet been seen.
    const double before = e.JulianDate - 0.5;
    const int body = bodies[e.Body];
    // A station shows as a change in the sign of the speed; the elongation says nothing about it.
    if (e.Station) {
      EXPECT_NE(Speed(before, body) < 0, Speed(e.JulianDate, body) < 0);
      continue;
    }
    const double d0 = Elongation(before, body), d1 = Elongation(e.JulianDate, body);
    const bool superior = e.Body >= hbMars;
    // Phases turn 15 degrees either side of the Sun, and for Mars and beyond also 7.5 degrees
    // either side of the opposition. Any of these passes; the event's text is not compared with
    // the boundary crossed.
    bool crossed = Crosses(d0, d1, 15) || Crosses(d0, d1, 345);
    if (superior) crossed = crossed || Crosses(d0, d1, 172.5) || Crosses(d0, d1, 187.5);
    EXPECT_TRUE(crossed) << d0 << " -> " << d1;
  }
}

TEST(HeliacalReport, TheScanIsSeenFromTheBirthPlaceWhateverTheTransitPlace) {
  TDriverRig rig;
  // Set before Source calculates the chart. Only seen from the surface does the Moon's longitude
  // depend on the place.
  rig.options.Coord = 1;  // topocentric
  THeliacalScan scan;
  TReportSource src = rig.Source();
  auto moonEvents = [&scan, &src] {
    std::vector<std::string> out;
    for (const THeliacalEvent &e : scan.Run(src.BirthJulianDate, dsAmerican, src.ChartAt))
      if (e.Body == hbMoon) out.push_back(e.Text);
    return out;
  };
  const auto alone = moonEvents();
  // Without this, two empty lists would compare equal below.
  ASSERT_FALSE(alone.empty());
  rig.driver.LoadTransitChart(1, src.BirthJulianDate);  // the outer model now stands in Sydney
  EXPECT_EQ(moonEvents(), alone);

  const double moon = src.ChartAt(src.BirthJulianDate).MoonPos();
  double x[6];
  // Longitude comes first, east and north positive: 0W0 5 is -5/3600. The place is global state in
  // the library, so it is set right before each direct calculation.
  swe_set_topo(-5.0 / 3600, 51 + 28.0 / 60 + 38.0 / 3600, 0);
  Calc(src.BirthJulianDate, SE_MOON, x, SEFLG_SPEED | SEFLG_TOPOCTR);
  EXPECT_NEAR(moon, x[0], 1e-7);
  swe_set_topo(151.2, -33 - 52.0 / 60, 0);
  Calc(src.BirthJulianDate, SE_MOON, x, SEFLG_SPEED | SEFLG_TOPOCTR);
  // Sydney must give a clearly different Moon, or the match with Greenwich would prove nothing.
  EXPECT_GT(std::fabs(moon - x[0]), 0.1);
}

TEST(SpeedReport, ClassesAndMotionsMatchTheLibrarysSpeeds) {
  TDriverRig rig;
  const TTextDocument doc = SpeedReport(rig.Source());
  const int bodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  // Mean motions in degrees a day, in the order of the bodies; Mercury and Venus share the Sun's.
  const double mean[] = {0.9856465, 13.1506849, 0.9856465, 0.9856465, 0.5057845, 0.0828971, 0.0334685, 0.0117339, 0.0059554, 0.0039664};
  for (int i = 0; i < 10; ++i) {
    const double speed = Speed(Birth(), bodies[i]);
    std::string line = doc.Lines.at(9 + i).Text();
    // The class stands between the first two tabs, the actual motion after the last.
    const auto tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1), tab3 = line.rfind('\t');
    // A speed equal to the mean counts as Fast.
    EXPECT_EQ(line.substr(tab1 + 1, tab2 - tab1 - 1), speed >= mean[i] ? "Fast" : "Slow") << i;
    EXPECT_NEAR(StrToFloat(line.substr(tab3 + 1)), speed, 1e-7) << i;
  }
}
