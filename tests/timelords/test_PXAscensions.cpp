// Oblique ascensions against the library's own house code and the spherical formulas, and the
// circumambulation's bound and ray lists.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <numbers>
#include <string>

#include "timelords/PXAscensions.h"

namespace {

constexpr double J2000 = 2451545.0;
constexpr double Rad = std::numbers::pi / 180.0;

double Wrap180(double x) { return std::remainder(x, 360.0); }

// Right ascension of an ecliptic longitude on the ecliptic, straight from the spherical formula.
double RightAscensionOf(double longitude, double obliquity) {
  return std::atan2(std::cos(obliquity * Rad) * std::sin(longitude * Rad), std::cos(longitude * Rad)) / Rad;
}

TPXAscensions Tropical(double latitude, double jd = J2000) {
  TPXAscensions a;
  a.SetSiderealMode(smNone);
  a.SetGeoLatitude(latitude);
  a.SetStartJD(jd);
  return a;
}

TEST(Ascensions, EquatorTimes) {
  TPXAscensions a = Tropical(0.0);
  a.SetAllEntered(true);
  ASSERT_TRUE(a.AscensionsDefined());
  const char *texts[12] = {"27.91", "29.91", "32.18", "32.18", "29.91", "27.91",
                           "27.91", "29.91", "32.18", "32.18", "29.91", "27.91"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(a.SignAscensionText(i), texts[i]) << i;
  // At the equator a sign rises in the right ascension it spans.
  const double e = a.GetObliquity(J2000);
  EXPECT_NEAR(e, 23.4376, 1e-3);  // true obliquity of 2000 January 1
  EXPECT_NEAR(a.SignAscensionTime(0), RightAscensionOf(30, e), 1e-9);
}

TEST(Ascensions, TimesAtEveryLatitudeAddUpAndMirror) {
  TPXAscensions equator = Tropical(0.0);
  equator.SetAllEntered(true);
  for (double lat : {15.0, 30.0, 51.5, 60.0, 66.0}) {
    TPXAscensions north = Tropical(lat), south = Tropical(-lat);
    north.SetAllEntered(true);
    south.SetAllEntered(true);
    ASSERT_TRUE(north.AscensionsDefined()) << lat;
    double sum = 0;
    for (int i = 0; i < 12; ++i) {
      sum += north.SignAscensionTime(i);
      // Signs symmetric about 0 Aries rise alike: Aries and Pisces, Taurus and Aquarius, ...
      EXPECT_NEAR(north.SignAscensionTime(i), north.SignAscensionTime(11 - i), 1e-9) << lat << " " << i;
      EXPECT_NEAR((north.SignAscensionTime(i) + south.SignAscensionTime(i)) / 2, equator.SignAscensionTime(i), 1e-9)
          << lat << " " << i;
    }
    EXPECT_NEAR(sum, 360.0, 1e-9) << lat;
    EXPECT_LT(north.SignAscensionTime(0), equator.SignAscensionTime(0)) << lat;  // signs of short ascension
  }
}

// The Ascendant is the point whose oblique ascension is ARMC + 90: the library's house code and
// the engine's ascension must agree on it.
TEST(Ascensions, ObliqueAscensionOfTheLibrarysAscendant) {
  TPXAscensions a = Tropical(0.0);
  const double e = 23.4392911;
  for (double lat : {0.0, 30.0, 51.5, 60.0, -35.0})
    for (double armc = 5.0; armc < 360.0; armc += 35.0) {
      double cusps[13], ascmc[10];
      swe_houses_armc(armc, lat, e, 'P', cusps, ascmc);
      a.GetRascDecl(0.0, ascmc[0], e);
      const auto oa = TPXAscensions::ObliqueAscension(a.RightAscension(), a.Declination(), lat);
      ASSERT_TRUE(oa.has_value());
      EXPECT_NEAR(Wrap180(*oa - armc - 90.0), 0.0, 1e-9) << lat << " " << armc;
    }
}

TEST(Ascensions, SiderealAscendantOfTheLibrary) {
  TPXAscensions a;
  a.SetSiderealMode(smLahiri);
  const double jd = 2446232.0208333;
  for (double lat : {30.0, 51.5, -35.0}) {
    double cusps[13], ascmc[10];
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    swe_houses_ex(jd, SEFLG_SIDEREAL, lat, 2.35, 'P', cusps, ascmc);
    a.GetRascDecl(0.0, ascmc[0] + a.GetAyanamsa(jd), a.GetObliquity(jd));
    const auto oa = TPXAscensions::ObliqueAscension(a.RightAscension(), a.Declination(), lat);
    ASSERT_TRUE(oa.has_value());
    EXPECT_NEAR(Wrap180(*oa - ascmc[2] - 90.0), 0.0, 1e-6) << lat;
  }
}

// Sidereal signs start at whole sidereal degrees: Aries runs from the ayanamsa on in the
// tropical frame, whatever the library was told since the mode was chosen.
TEST(Ascensions, SiderealSignsStartAtTheAyanamsa) {
  TPXAscensions a;
  a.SetSiderealMode(smLahiri);
  a.SetGeoLatitude(0.0);
  a.SetStartJD(J2000);
  swe_close();  // forgets the sidereal mode
  a.SetAllEntered(true);
  const double ayanamsa = a.GetAyanamsa(J2000);
  EXPECT_NEAR(ayanamsa, 23 + 51 / 60.0 + 11.6009 / 3600, 1e-6);  // swetest -ay1, 2000 Jan 1 12h UT
  const double e = a.GetObliquity(J2000);
  EXPECT_NEAR(a.SignAscensionTime(0), RightAscensionOf(30 + ayanamsa, e) - RightAscensionOf(ayanamsa, e), 1e-9);
  double sum = 0;
  for (int i = 0; i < 12; ++i) sum += a.SignAscensionTime(i);
  EXPECT_NEAR(sum, 360.0, 1e-9);
}

TPXAscensions Releaser(double longitude, TBoundType bounds, double latitude = 40.0) {
  TPXAscensions a = Tropical(latitude);
  a.SetBoundType(bounds);
  a.SetPredominator(prAsc);
  a.SetAscLong(longitude);
  a.SetStartBound("Venus");
  return a;
}

TEST(Circumambulation, BoundsInTheOrderReached) {
  TPXAscensions a = Releaser(10.0, btEgyptian, 0.0);
  a.SetAllEntered(true);
  ASSERT_TRUE(a.BoundsDefined());
  ASSERT_EQ(a.BoundCount(), 60);
  EXPECT_DOUBLE_EQ(a.BoundStart(0), J2000);
  EXPECT_EQ(a.BoundLord(0), "Venus");
  EXPECT_EQ(a.BoundLord(1), "Mercury");
  EXPECT_EQ(a.BoundLord(2), "Mars");
  EXPECT_EQ(a.BoundLord(59), "Jupiter");
  // At the equator the arc is the difference of right ascensions.
  const double e = a.GetObliquity(J2000);
  EXPECT_NEAR(a.BoundStart(1), J2000 + (RightAscensionOf(12, e) - RightAscensionOf(10, e)) * 365.2425, 1e-6);
  EXPECT_NEAR(a.BoundStart(59), J2000 + (360 - RightAscensionOf(10, e)) * 365.2425, 1e-6);
  for (int i = 1; i < 60; ++i) EXPECT_GT(a.BoundStart(i), a.BoundStart(i - 1)) << i;
}

TEST(Circumambulation, ReleaserInTheLastBoundOrOnABoundStart) {
  TPXAscensions last = Releaser(29.0 + 330.0, btEgyptian);
  last.SetAllEntered(true);
  EXPECT_EQ(last.BoundLord(1), "Jupiter");  // 0 Aries, then the table in order
  EXPECT_EQ(last.BoundLord(2), "Venus");
  EXPECT_EQ(last.BoundLord(59), "Mars");    // 19 Pisces; Saturn's bound is the releaser's own

  TPXAscensions on = Releaser(20.0, btEgyptian);
  on.SetAllEntered(true);
  EXPECT_EQ(on.BoundLord(1), "Mars");
  EXPECT_DOUBLE_EQ(on.BoundStart(1), J2000);
  EXPECT_EQ(on.BoundLord(59), "Venus");  // the Mercury bound before 20 Aries is not listed
}

TEST(Circumambulation, ValensBoundsBySect) {
  TPXAscensions a = Releaser(1.0, btValens);
  a.SetIsDiurnal(true);
  a.SetAllEntered(true);
  ASSERT_EQ(a.BoundCount(), 84);
  EXPECT_EQ(a.BoundLord(1), "Jupiter");  // day: 3 Aries
  const double day = a.BoundStart(1);
  a.SetIsDiurnal(false);
  a.SetAllEntered(true);
  EXPECT_EQ(a.BoundLord(1), "Sun");  // night: 5 Aries
  EXPECT_GT(a.BoundStart(1), day);
}

// Longitude and latitude of the Sun .. Saturn.
void SetPlanets(TPXAscensions &a, const double (&pos)[7][2]) {
  a.SetSunLong(pos[0][0]), a.SetSunLat(pos[0][1]), a.SetMoonLong(pos[1][0]), a.SetMoonLat(pos[1][1]);
  a.SetMercuryLong(pos[2][0]), a.SetMercuryLat(pos[2][1]), a.SetVenusLong(pos[3][0]), a.SetVenusLat(pos[3][1]);
  a.SetMarsLong(pos[4][0]), a.SetMarsLat(pos[4][1]), a.SetJupiterLong(pos[5][0]), a.SetJupiterLat(pos[5][1]);
  a.SetSaturnLong(pos[6][0]), a.SetSaturnLat(pos[6][1]);
}

TEST(Circumambulation, RaysInDateOrder) {
  TPXAscensions a = Tropical(45.0);
  a.SetPredominator(prMars);
  a.SetUseEclipticLat(true);
  const double planets[7][2] = {{280, 0}, {95, 4.5}, {300, -2}, {250, 1.5}, {100, 1.2}, {40, -1}, {150, 2}};
  SetPlanets(a, planets);
  for (bool useLat : {true, false}) {
    a.SetUseEclipticLat(useLat);
    a.SetAllEntered(true);
    ASSERT_EQ(a.AspectPointCount(), 56);
    // On the ecliptic the Sun's opposition falls on Mars too; equal arcs keep table order.
    const int conj = useLat ? 0 : 1;
    if (!useLat) { EXPECT_EQ(a.AspectPointName(0), "Sun - opposition"); }
    EXPECT_EQ(a.AspectPointName(conj), "Mars - conj") << useLat;
    EXPECT_DOUBLE_EQ(a.AspectPointDate(conj), J2000);
    for (int i = 1; i < 56; ++i) EXPECT_GE(a.AspectPointDate(i), a.AspectPointDate(i - 1)) << i;
  }
  bool found = false;
  for (int i = 0; i < 56; ++i) found |= a.AspectPointName(i) == "Saturn - inferior sextile";
  EXPECT_TRUE(found);

  // Off: the previous results stay.
  const std::string first = a.AspectPointName(1);
  a.SetMarsLong(200);
  a.SetAllEntered(false);
  EXPECT_EQ(a.AspectPointName(1), first);
}

// A sidereal chart is the tropical one with every longitude less the ayanamsa: the rays, which
// move with the planets, come out on the same dates.
TEST(Circumambulation, SiderealRaysMatchTheTropicalChart) {
  swe_set_ephe_path(HORION_EPHE_DIR);
  const double jd = 2446232.0208333;
  const double et = jd + swe_deltat(jd);
  double tropical[7][2], sidereal[7][2];
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  for (int p = 0; p < 7; ++p) {
    double x[6];
    char serr[AS_MAXCH];
    ASSERT_GE(swe_calc(et, p, SEFLG_SWIEPH, x, serr), 0) << serr;
    tropical[p][0] = x[0];
    tropical[p][1] = x[1];
    ASSERT_GE(swe_calc(et, p, SEFLG_SWIEPH | SEFLG_SIDEREAL, x, serr), 0) << serr;
    sidereal[p][0] = x[0];
    sidereal[p][1] = x[1];
  }
  const auto run = [&](TSidMode mode, const double (&pos)[7][2]) {
    TPXAscensions a;
    a.SetSiderealMode(mode);
    a.SetStartJD(jd);
    a.SetGeoLatitude(48.85);
    a.SetUseEclipticLat(true);
    a.SetPredominator(prSun);
    SetPlanets(a, pos);
    swe_close();  // as the driver leaves the library after every chart
    a.SetAllEntered(true);
    return a;
  };
  const TPXAscensions t = run(smNone, tropical), s = run(smLahiri, sidereal);
  ASSERT_EQ(s.AspectPointCount(), 56);
  for (int i = 0; i < 56; ++i) {
    EXPECT_EQ(s.AspectPointName(i), t.AspectPointName(i)) << i;
    EXPECT_NEAR(s.AspectPointDate(i), t.AspectPointDate(i), 1e-5) << i;
  }
}

// The bounds are fixed in the sidereal zodiac: a releaser at sidereal 12 Aries stands on the
// start of the Egyptian Mercury bound.
TEST(Circumambulation, SiderealReleaserOnABoundStart) {
  TPXAscensions a;
  a.SetSiderealMode(smLahiri);
  a.SetStartJD(2446232.0208333);
  a.SetGeoLatitude(48.85);
  a.SetBoundType(btEgyptian);
  a.SetPredominator(prFortune);
  a.SetFortuneLong(12.0);
  a.SetAllEntered(true);
  EXPECT_EQ(a.BoundLord(1), "Mercury");
  EXPECT_DOUBLE_EQ(a.BoundStart(1), a.StartJD());
  EXPECT_EQ(a.BoundLord(59), "Jupiter");
}

bool HasNaN(const TPXAscensions &a) {
  for (int i = 0; i < 12; ++i)
    if (std::isnan(a.SignAscensionTime(i)) || a.SignAscensionText(i).find("nan") != std::string::npos) return true;
  for (int i = 0; i < a.BoundCount(); ++i)
    if (!std::isfinite(a.BoundStart(i))) return true;
  for (int i = 0; i < a.AspectPointCount(); ++i)
    if (!std::isfinite(a.AspectPointDate(i))) return true;
  return false;
}

TEST(Circumambulation, PointsThatNeverRise) {
  // Beyond the polar circle the solstitial signs never rise: nothing is defined but the rays
  // that do rise.
  TPXAscensions polar = Releaser(10.0, btValens, 70.0);
  polar.SetSunLong(88.0);  // its conjunction, square and opposition stay off the horizon
  polar.SetAllEntered(true);
  EXPECT_FALSE(polar.AscensionsDefined());
  EXPECT_EQ(polar.SignAscensionText(3), "undefined");
  EXPECT_FALSE(polar.BoundsDefined());
  EXPECT_EQ(polar.BoundCount(), 0);
  EXPECT_LT(polar.AspectPointCount(), 56);
  EXPECT_FALSE(HasNaN(polar));

  // Short of the polar circle the ecliptic rises everywhere, but a Moon 5 degrees north of the
  // summer solstice does not.
  TPXAscensions moon = Releaser(10.0, btEgyptian, 64.0);
  moon.SetUseEclipticLat(true);
  moon.SetMoonLong(90.0);
  moon.SetMoonLat(5.0);
  moon.SetAllEntered(true);
  EXPECT_TRUE(moon.AscensionsDefined());
  EXPECT_TRUE(moon.BoundsDefined());
  ASSERT_EQ(moon.AspectPointCount(), 55);
  for (int i = 0; i < 55; ++i) EXPECT_NE(moon.AspectPointName(i), "Moon - conj") << i;
  for (int i = 1; i < 55; ++i) EXPECT_GE(moon.AspectPointDate(i), moon.AspectPointDate(i - 1)) << i;

  // A releaser that never rises reaches nothing.
  moon.SetPredominator(prMoon);
  moon.SetAllEntered(true);
  EXPECT_FALSE(moon.BoundsDefined());
  EXPECT_EQ(moon.AspectPointCount(), 0);

  // Nor does a position that is not a number; no wild value leaves a NaN anywhere.
  for (double bad : {double(NAN), 1e300, -1e300}) {
    TPXAscensions a = Releaser(bad, btEgyptian, 40.0);
    a.SetAllEntered(true);
    if (std::isnan(bad)) { EXPECT_FALSE(a.BoundsDefined()); }
    EXPECT_FALSE(HasNaN(a)) << bad;
    a.SetAscLong(10.0);
    a.SetGeoLatitude(bad);
    a.SetAllEntered(true);
    EXPECT_FALSE(HasNaN(a)) << bad;
  }
  TPXAscensions noMoment = Releaser(10.0, btEgyptian, 40.0);
  noMoment.SetStartJD(NAN);
  noMoment.SetAllEntered(true);
  EXPECT_FALSE(noMoment.AscensionsDefined());
  EXPECT_FALSE(noMoment.BoundsDefined());
  EXPECT_EQ(noMoment.AspectPointCount(), 0);
}

TEST(Ascensions, FoldDegrees) {
  const double cases[][2] = {{0, 0}, {360, 0}, {-30, 330}, {725, 5}, {-1e-17, 0}, {359.5, 359.5}};
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(TPXAscensions::FoldDegrees(c[0]), c[1]) << c[0];
}

}  // namespace
