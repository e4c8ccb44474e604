#pragma once
// Oblique ascension at the birth place: the ascensional times of the twelve signs, and the
// circumambulation of a releaser through the bounds and the rays (aspect points) of the seven
// planets, one degree of oblique ascension being one year of 365.2425 days.
//
// Longitudes come in the chart's own zodiac: with a sidereal mode they are sidereal, the signs
// and bounds start at whole sidereal degrees, and every point is moved into the tropical frame
// of the equator by the true ayanamsa of the birth moment before it is turned into right
// ascension and declination.
//
// Beyond the polar circles some points never rise: they have no oblique ascension. When a sign
// start or the releaser is such a point, the ascensional times or the bound list are undefined
// (the Defined queries say so and the getters give nothing); an aspect point that never rises
// is left out of the rays.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/DignityTables.h"

// The zodiacs offered: the sidereal modes of the library in its own numbering, then smNone, the
// tropical zodiac.
enum TSidMode {
  smFaganBradley, smLahiri, smDeluce, smRaman, smUshashashi, smKrishnamurti, smDjwhalKhul, smYukteshwar,
  smJnBhasin, smBabylonKugler1, smBabylonKugler2, smBabylonKugler3, smBabylonHuber, smBabylonEtpsc,
  smAldebaran15Tau, smHipparchos, smSassanian, smGalcentOsag, smJ2000, smJ1900, smB1950, smNone
};

// The releaser.
enum TPredominator {
  prSun, prMoon, prAsc, prMc, prFortune, prSpirit, prMercury, prVenus, prMars, prJupiter, prSaturn, prPreLuna
};

class TPXAscensions {
public:
  static constexpr int AspectPointTotal = 56;
  static constexpr double DaysPerDegree = 365.2425;

  // A sidereal mode is also handed to the library at once (and again at every calculation,
  // since closing the library forgets it).
  void SetSiderealMode(TSidMode v);
  TPredominator Predominator() const { return predominator_; }
  void SetPredominator(TPredominator v) { predominator_ = v; }
  bool IsDiurnal() const { return isDiurnal_; }
  void SetIsDiurnal(bool v) { isDiurnal_ = v; }
  void SetUseEclipticLat(bool v) { useEclipticLat_ = v; }
  TBoundType BoundType() const { return boundType_; }
  void SetBoundType(TBoundType v) { boundType_ = v; }
  double GeoLatitude() const { return geoLatitude_; }
  void SetGeoLatitude(double v) { geoLatitude_ = v; }
  double StartJD() const { return startJD_; }
  void SetStartJD(double v) { startJD_ = v; }
  void SetStartBound(const std::string &v) { startBound_ = v; }
  bool AllEntered() const { return allEntered_; }
  // True runs the calculation; False only stores it.
  void SetAllEntered(bool v);

  // Positions in degrees: ecliptic longitudes in the chart's zodiac, ecliptic latitudes.
  void SetSunLong(double v) { SunLong_ = v; }
  double SunLat() const { return SunLat_; }
  void SetSunLat(double v) { SunLat_ = v; }
  void SetMoonLong(double v) { MoonLong_ = v; }
  double MoonLat() const { return MoonLat_; }
  void SetMoonLat(double v) { MoonLat_ = v; }
  void SetMercuryLong(double v) { MercuryLong_ = v; }
  double MercuryLat() const { return MercuryLat_; }
  void SetMercuryLat(double v) { MercuryLat_ = v; }
  void SetVenusLong(double v) { VenusLong_ = v; }
  double VenusLat() const { return VenusLat_; }
  void SetVenusLat(double v) { VenusLat_ = v; }
  void SetMarsLong(double v) { MarsLong_ = v; }
  double MarsLat() const { return MarsLat_; }
  void SetMarsLat(double v) { MarsLat_ = v; }
  void SetJupiterLong(double v) { JupiterLong_ = v; }
  double JupiterLat() const { return JupiterLat_; }
  void SetJupiterLat(double v) { JupiterLat_ = v; }
  void SetSaturnLong(double v) { SaturnLong_ = v; }
  double SaturnLat() const { return SaturnLat_; }
  void SetSaturnLat(double v) { SaturnLat_ = v; }
  void SetFortuneLong(double v) { FortuneLong_ = v; }
  void SetSpiritLong(double v) { SpiritLong_ = v; }
  void SetAscLong(double v) { AscLong_ = v; }
  void SetMcLong(double v) { McLong_ = v; }
  void SetPrenatalLunationLong(double v) { PrenatalLunationLong_ = v; }

  // Results of the last calculation.
  // Whether every sign start rises at the latitude; else the times are "undefined".
  bool AscensionsDefined() const { return ascensionsDefined_; }
  // Ascensional time of sign i (0 Aries .. 11 Pisces) in degrees, 0 when undefined.
  double SignAscensionTime(int i) const;
  // The same as text with two decimals, e.g. "27.91".
  std::string SignAscensionText(int i) const;
  // Whether the releaser and every bound start rise; else the bound list is empty.
  bool BoundsDefined() const { return boundsDefined_; }
  // Entry 0 is the releaser's own bound at StartJD, then the others in the order reached:
  // 60 entries, 84 for the Valens bounds.
  int BoundCount() const { return static_cast<int>(boundDates_.size()); }
  double BoundStart(int i) const;
  std::string BoundLord(int i) const;
  // The rays that rise, in date order (56 unless some never rise or the releaser does not).
  int AspectPointCount() const { return static_cast<int>(rayDates_.size()); }
  double AspectPointDate(int i) const;
  std::string AspectPointName(int i) const;

  // The operations of the calculation.
  // True obliquity of the ecliptic at a UT Julian day, degrees.
  double GetObliquity(double jd);
  // Ecliptic to equatorial: sets RightAscension() and Declination().
  void GetRascDecl(double latitude, double longitude, double obliquity);
  double RightAscension() const { return ra_; }
  double Declination() const { return decl_; }
  // True ayanamsa of the current sidereal mode at a UT Julian day; 0 in the tropical zodiac.
  double GetAyanamsa(double jd);
  // ra - asin(tan(declination) tan(latitude)), degrees, not folded; nothing for a point that
  // never rises or sets at that latitude.
  static std::optional<double> ObliqueAscension(double ra, double declination, double latitude);
  // Into [0, 360).
  static double FoldDegrees(double x);
  static double ArcToDays(double x) { return x * DaysPerDegree; }

private:
  bool Sidereal() const { return siderealMode_ >= smFaganBradley && siderealMode_ < smNone; }
  void ApplySiderealMode();
  // Oblique ascension of a point in the chart's zodiac, with the frame's shift and obliquity.
  std::optional<double> PointOA(double longitude, double latitude);
  static std::optional<double> ObliqueAscensionAt(double ra, double declination, double tanLatitude);
  void AscensionTimes();
  // The bounds' and the rays' dates from the releaser's oblique ascension.
  void Circumambulate();
  struct TPlace {
    double longitude, latitude;
  };
  // The seven planets' places, Sun to Saturn, and the releaser's (its latitude only when asked).
  std::array<TPlace, 7> Planets() const;
  TPlace Releaser() const;
  void ListBounds(double releaserOA);
  void ListRays(double releaserOA);

  TSidMode siderealMode_ = smFaganBradley;
  TPredominator predominator_ = prSun;
  bool isDiurnal_ = false;
  bool useEclipticLat_ = false;
  TBoundType boundType_ = btEgyptian;
  double geoLatitude_ = 0.0;
  double startJD_ = 0.0;
  std::string startBound_;
  bool allEntered_ = false;
  double SunLong_ = 0, SunLat_ = 0, MoonLong_ = 0, MoonLat_ = 0, MercuryLong_ = 0, MercuryLat_ = 0,
         VenusLong_ = 0, VenusLat_ = 0, MarsLong_ = 0, MarsLat_ = 0, JupiterLong_ = 0, JupiterLat_ = 0,
         SaturnLong_ = 0, SaturnLat_ = 0, FortuneLong_ = 0, SpiritLong_ = 0, AscLong_ = 0, McLong_ = 0,
         PrenatalLunationLong_ = 0;

  // Working values of one calculation.
  double shift_ = 0.0;      // ayanamsa added to every longitude
  double obliquity_ = 0.0;
  double tanLatitude_ = 0.0;
  double ra_ = 0.0, decl_ = 0.0;
  std::string note_;

  bool ascensionsDefined_ = false;
  double ascensionTimes_[12] = {};
  bool boundsDefined_ = false;
  std::vector<double> boundDates_;
  std::vector<std::string> boundLords_;
  std::vector<double> rayDates_;
  std::vector<int> rayPoints_;  // point 8p + k of each ray, in date order
};
