/*
 * Finds the ascension times of the twelve signs and the dates on which a chosen releaser reaches
 * the bounds and the planets' aspect points, all from differences of oblique ascension.
 * SetAllEntered(true) runs everything, so the inputs must be set first. It stores the zodiac
 * shift, the obliquity and the latitude's tangent, which PointOA reads for every point, and then
 * fills the sign times, bounds and rays. A point that never rises travels as an empty optional,
 * and each list decides what that means for it.
 */
#include "timelords/PXAscensions.h"

#include <swephexp.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "timelords/MinorYears.h"

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

// The eight aspect points of each planet: offset from the planet and the name's ending.
constexpr double RayOffsets[8] = {0, 60, 90, 120, 180, 240, 270, 300};
// One index k reads both tables, so the names must keep the order of RayOffsets.
constexpr const char *RayNames[8] = {" - conj",         " - superior sextile", " - superior square",
                                     " - superior trine", " - opposition",     " - inferior trine",
                                     " - inferior square", " - inferior sextile"};

// Entry 8 * p + k belongs to planet p and offset k, the same number ListRays stores: 10 is the
// Moon's superior square. The table is built once, on first use.
const std::array<std::string, TPXAscensions::AspectPointTotal> &AspectPointNames() {
  static const auto names = [] {
    std::array<std::string, TPXAscensions::AspectPointTotal> n;
    for (int p = 0; p < 7; ++p)
      for (int k = 0; k < 8; ++k) n[8 * p + k] = std::string(TimeLords::PlanetOrder[p]) + RayNames[k];
    return n;
  }();
  return names;
}

// A tangent product this far past 1 is rounding at the polar circle itself, not a point that
// never rises.
constexpr double RisingSlack = 1e-12;

}  // namespace

// The mode is a setting of the library and not of this object, so storing it is not enough.
void TPXAscensions::SetSiderealMode(TSidMode v) {
  siderealMode_ = v;
  ApplySiderealMode();
}

void TPXAscensions::ApplySiderealMode() {
  // The zodiac's ordinal is the library's own number of the mode.
  if (Sidereal()) swe_set_sid_mode(siderealMode_, 0.0, 0.0);
}

double TPXAscensions::FoldDegrees(double x) {
  // fmod keeps the sign of x: -30 stays -30 and becomes 330 below.
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;  // -1e-17 + 360 rounds to 360
}

std::optional<double> TPXAscensions::ObliqueAscension(double ra, double declination, double latitude) {
  return ObliqueAscensionAt(ra, declination, std::tan(latitude * DegToRad));
}

// Takes the tangent ready made, so that a run over many points computes it once.
std::optional<double> TPXAscensions::ObliqueAscensionAt(double ra, double declination, double tanLatitude) {
  const double x = std::tan(declination * DegToRad) * tanLatitude;
  // The negated test also catches a NaN, which fails every comparison. At declination 23.44 and
  // latitude 70 the product is about 1.19, so the point has no ascension.
  if (!(std::fabs(x) <= 1.0 + RisingSlack) || !std::isfinite(ra)) return std::nullopt;
  // The clamp is needed because the slack lets through values just above 1, for which asin gives
  // NaN. With right ascension 90, declination 23.44 and latitude 45 the result is about 64.3.
  return ra - std::asin(std::clamp(x, -1.0, 1.0)) / DegToRad;
}

double TPXAscensions::GetObliquity(double jd) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  // A failure does not stop the run: the library's message goes to note_ and a rounded obliquity
  // is used.
  if (swe_calc(jd, SE_ECL_NUT, 0, x, serr) < 0) {
    note_ = serr;
    return 23.44;
  }
  return x[0];
}

void TPXAscensions::GetRascDecl(double latitude, double longitude, double obliquity) {
  // The library expects longitude before latitude, the reverse of this method's parameters.
  double ecliptic[3] = {longitude, latitude, 1.0};
  double equatorial[3];
  // The negative obliquity selects the turn from ecliptic to equator; a positive one would turn
  // the other way.
  swe_cotrans(ecliptic, equatorial, -obliquity);
  ra_ = equatorial[0];
  decl_ = equatorial[1];
}

double TPXAscensions::GetAyanamsa(double jd) {
  if (!Sidereal()) return 0.0;
  double ayanamsa = 0.0;
  char serr[AS_MAXCH] = "";
  // With the nutation, as the chart's sidereal positions are measured.
  if (swe_get_ayanamsa_ex_ut(jd, SEFLG_SWIEPH, &ayanamsa, serr) < 0) note_ = serr;
  return ayanamsa;
}

std::optional<double> TPXAscensions::PointOA(double longitude, double latitude) {
  // Adding the shift turns a sidereal longitude into the tropical one that the turn to the equator
  // needs. Each call overwrites ra_ and decl_.
  GetRascDecl(latitude, FoldDegrees(longitude + shift_), obliquity_);
  return ObliqueAscensionAt(ra_, decl_, tanLatitude_);
}

void TPXAscensions::SetAllEntered(bool v) {
  allEntered_ = v;
  if (!v) return;
  // Cleared before the library calls below, which may write a new message.
  note_.clear();
  // Closing the library after a chart forgets the mode, so it is set again for this run.
  ApplySiderealMode();
  // A moment that is no number places no point: every ascension comes out undefined.
  const bool moment = std::isfinite(startJD_);
  shift_ = moment ? GetAyanamsa(startJD_) : 0.0;
  obliquity_ = moment ? GetObliquity(startJD_) : std::numeric_limits<double>::quiet_NaN();
  tanLatitude_ = std::tan(geoLatitude_ * DegToRad);
  AscensionTimes();
  Circumambulate();
}

void TPXAscensions::AscensionTimes() {
  double oa[12];
  ascensionsDefined_ = true;
  // The first sign start without an ascension ends the loop and makes all twelve times undefined,
  // since each time needs two neighbouring starts.
  for (int k = 0; k < 12 && ascensionsDefined_; ++k) {
    const auto a = PointOA(30.0 * k, 0.0);
    if (a) oa[k] = *a;
    else ascensionsDefined_ = false;
  }
  // A sign takes the difference between its own start and the next one's. Folding carries it
  // across 360: from 350 to 5 is 15 degrees.
  for (int k = 0; k < 12; ++k)
    ascensionTimes_[k] = ascensionsDefined_ ? FoldDegrees(oa[(k + 1) % 12] - oa[k]) : 0.0;
}

double TPXAscensions::SignAscensionTime(int i) const { return i >= 0 && i < 12 ? ascensionTimes_[i] : 0.0; }

std::string TPXAscensions::SignAscensionText(int i) const {
  if (i < 0 || i >= 12) return {};
  if (!ascensionsDefined_) return "undefined";
  char buf[32];
  // to_chars ignores the locale and writes no closing zero, so the text is cut at the returned
  // pointer.
  const auto r = std::to_chars(buf, buf + sizeof buf, ascensionTimes_[i], std::chars_format::fixed, 2);
  return std::string(buf, r.ptr);
}

std::array<TPXAscensions::TPlace, 7> TPXAscensions::Planets() const {
  return {{{SunLong_, SunLat_},
           {MoonLong_, MoonLat_},
           {MercuryLong_, MercuryLat_},
           {VenusLong_, VenusLat_},
           {MarsLong_, MarsLat_},
           {JupiterLong_, JupiterLat_},
           {SaturnLong_, SaturnLat_}}};
}

TPXAscensions::TPlace TPXAscensions::Releaser() const {
  const std::array<TPlace, 7> planets = Planets();
  TPlace releaser{};
  switch (predominator_) {
    case prSun: releaser = planets[0]; break;
    case prMoon: releaser = planets[1]; break;
    case prMercury: releaser = planets[2]; break;
    case prVenus: releaser = planets[3]; break;
    case prMars: releaser = planets[4]; break;
    case prJupiter: releaser = planets[5]; break;
    case prSaturn: releaser = planets[6]; break;
    // The angles, lots and lunation have no latitude input and are placed on the ecliptic.
    case prAsc: releaser = {AscLong_, 0}; break;
    case prMc: releaser = {McLong_, 0}; break;
    case prFortune: releaser = {FortuneLong_, 0}; break;
    case prSpirit: releaser = {SpiritLong_, 0}; break;
    case prPreLuna: releaser = {PrenatalLunationLong_, 0}; break;
  }
  if (!useEclipticLat_) releaser.latitude = 0;
  return releaser;
}

void TPXAscensions::Circumambulate() {
  // Emptied before the early return, so that a releaser without an ascension leaves no dates from
  // an earlier run.
  boundsDefined_ = false;
  boundDates_.clear();
  boundLords_.clear();
  rayDates_.clear();
  rayPoints_.clear();
  const TPlace releaser = Releaser();
  const auto releaserOA = PointOA(releaser.longitude, releaser.latitude);
  if (!releaserOA) return;
  ListBounds(*releaserOA);
  ListRays(*releaserOA);
}

// Bounds: the date each start is reached, in zodiacal order, then listed from the first one
// reached after the releaser's own bound.
void TPXAscensions::ListBounds(double releaserOA) {
  const TBoundType kind = BoundTypeOf(boundType_);
  const std::vector<TBoundSpan> bounds = Dignity::BoundList(kind, isDiurnal_);
  const std::size_t n = bounds.size();
  std::vector<double> dates(n);
  boundsDefined_ = true;
  for (std::size_t j = 0; j < n && boundsDefined_; ++j) {
    const auto oa = PointOA(bounds[j].startLongitude, 0.0);
    // The folded arc lies from 0 up to 360, so no bound is dated before the start and each is
    // reached within one turn.
    if (oa) dates[j] = startJD_ + ArcToDays(FoldDegrees(*oa - releaserOA));
    else boundsDefined_ = false;
  }
  // One undefined start leaves the bound lists empty; the rays are still listed.
  if (!boundsDefined_) return;
  // Dates rise along the zodiac except for one drop, at the releaser's place. With arcs 300, 340,
  // 20, 60 the drop makes h 2, the first bound reached; without a drop h stays 0.
  std::size_t h = 0;
  for (std::size_t j = 0; j + 1 < n; ++j)
    if (dates[j + 1] < dates[j]) {
      h = j + 1;
      break;
    }
  boundDates_.reserve(n);
  boundLords_.reserve(n);
  // Entry 0 is the bound the releaser already stands in, running from the start date under the
  // lord given as input.
  boundDates_.push_back(startJD_);
  boundLords_.push_back(startBound_);
  for (std::size_t i = 1; i < n; ++i) {
    // Counts on from h and wraps round. With n 4 and h 2 it takes 2, 3, 0 and leaves out 1, the
    // releaser's own bound, which entry 0 already covers.
    const std::size_t k = (h + i - 1) % n;
    boundDates_.push_back(dates[k]);
    boundLords_.push_back(bounds[k].lord);
  }
}

// Rays: the conjunction keeps the planet's latitude when asked, the other points lie on the
// ecliptic. A stable sort keeps equal arcs in table order.
void TPXAscensions::ListRays(double releaserOA) {
  const std::array<TPlace, 7> planets = Planets();
  struct TRay {
    double arc;
    int point;
  };
  std::vector<TRay> rays;
  rays.reserve(AspectPointTotal);
  for (int p = 0; p < 7; ++p)
    for (int k = 0; k < 8; ++k) {
      const double latitude = k == 0 && useEclipticLat_ ? planets[p].latitude : 0.0;
      const auto oa = PointOA(FoldDegrees(planets[p].longitude + RayOffsets[k]), latitude);
      // A point that never rises is skipped without affecting the others, so the lists can be
      // shorter than AspectPointTotal.
      if (oa) rays.push_back({FoldDegrees(*oa - releaserOA), 8 * p + k});
    }
  std::stable_sort(rays.begin(), rays.end(), [](const TRay &a, const TRay &b) { return a.arc < b.arc; });
  rayDates_.reserve(rays.size());
  rayPoints_.reserve(rays.size());
  for (const TRay &r : rays) {
    rayDates_.push_back(startJD_ + ArcToDays(r.arc));
    rayPoints_.push_back(r.point);
  }
}

double TPXAscensions::BoundStart(int i) const {
  return i >= 0 && i < BoundCount() ? boundDates_[static_cast<std::size_t>(i)] : 0.0;
}

std::string TPXAscensions::BoundLord(int i) const {
  return i >= 0 && i < BoundCount() ? boundLords_[static_cast<std::size_t>(i)] : std::string();
}

double TPXAscensions::AspectPointDate(int i) const {
  return i >= 0 && i < AspectPointCount() ? rayDates_[static_cast<std::size_t>(i)] : 0.0;
}

std::string TPXAscensions::AspectPointName(int i) const {
  // Here i is the rank by date; rayPoints_ turns it into the number of the point in the name
  // table.
  return i >= 0 && i < AspectPointCount() ? AspectPointNames()[static_cast<std::size_t>(rayPoints_[static_cast<std::size_t>(i)])]
                                          : std::string();
}
