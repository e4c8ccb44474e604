/*
 * Turns longitudes written one by one into signs, houses, lords and lots. SetPos stores a body's
 * longitude as given and derives the rest through Shifted, using the sect, systems and Ascendant's
 * sign held at that moment. CastLot combines stored longitudes into lot positions, whose signs and
 * lords are worked out when asked for. The sect has two sources, clock times or Julian days, and
 * the setter called last selects which one UpdateSect compares.
 */
#include "core/PXBirthChart.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/DignityTables.h"
#include "core/GlyphCodes.h"
#include "platform/Rounding.h"
#include "platform/Utf8.h"
#include "core/TimeText.h"

namespace {

// The time of day of a clock time text; false (and time untouched) when it is no clock time.
bool ReadClockTime(const std::string &text, double &time) {
  double t = 0;
  if (!TryStrToTime(text, t)) return false;
  // Drops whole days, so the result lies in [0, 1): 1.25 becomes 0.25.
  time = t - std::floor(t);
  return true;
}

// The arc from b to a, taken forward: a - b plus 360 if negative.
double ForwardArc(double a, double b) {
  double d = a - b;
  // One added turn is enough for two longitudes in [0, 360): from 350 to 10 the difference is -340
  // and the arc 20.
  if (d < 0) d += 360.0;
  return d;
}

}  // namespace

// --- settings ---------------------------------------------------------------------------------

void TPXBirthChart::SetSunrise(const std::string &timeText) {
  // Goes back to clock times even if the text is unreadable. The sect is not settled here, so
  // sunrise and sunset should be written before the chart's local time, whose setter does that.
  sunMoments_ = false;
  ReadClockTime(timeText, sunrise_);
}

void TPXBirthChart::SetSunset(const std::string &timeText) {
  sunMoments_ = false;
  ReadClockTime(timeText, sunset_);
}

void TPXBirthChart::SetChartLocalTime(const std::string &timeText) {
  sunMoments_ = false;
  ReadClockTime(timeText, chartLocalTime_);
  UpdateSect();
}

void TPXBirthChart::SetSunMoments(double sunrise, double sunset) {
  sunMoments_ = true;
  sunriseMoment_ = sunrise;
  sunsetMoment_ = sunset;
  // Compares with the Julian day already stored; SetJulianDate does not settle the sect, so it has
  // to come first.
  UpdateSect();
}

void TPXBirthChart::UpdateSect() {
  // Both tests include sunrise and exclude sunset: with 0.25 and 0.75, a chart at 0.25 is diurnal
  // and one at 0.75 is not.
  if (sunMoments_)
    isDiurnal_ = sunriseMoment_ <= julianDate_ && julianDate_ < sunsetMoment_;
  else
    isDiurnal_ = sunrise_ <= chartLocalTime_ && chartLocalTime_ < sunset_;
}

// --- rules ------------------------------------------------------------------------------------

double TPXBirthChart::Shifted(double x) const {
  if (!useSidereal_) return x;
  // At Julian day 2451544.5 the last term is zero and only the ayanamsa is taken off; each
  // 365.2564 days earlier adds precessRate_ once. Longitude 10 with ayanamsa 24 gives -14, which
  // wraps to 346.
  x = x - ayanamsa_ + (2451544.5 - julianDate_) / 365.2564 * precessRate_;
  // Only a negative result is brought into the zodiac here.
  return x < 0 ? Reduce360(x) : x;
}

int TPXBirthChart::SignOf(double longitude) const { return Dignity::SignOfLongitude(Shifted(longitude)); }

int TPXBirthChart::HouseOf(int sign, int referenceSign) const {
  // Counts inclusively, so the reference sign itself is house 1. Sign 2 from reference 11 gives
  // -8, then 4.
  int h = sign - referenceSign + 1;
  if (h <= 0) h += 12;
  // Only a sign of 0 (a longitude outside the zodiac, or an Ascendant never written) can reach
  // 13; keep such meaningless houses inside 1..12 like the others.
  if (h > 12) h -= 12;
  return h;
}

int TPXBirthChart::SignCount(int a, int b) const {
  // Inclusive like HouseOf: 1 from 10 gives -9, then 3, then 4. A difference of 12 or more yields
  // 0 instead of wrapping, as for sign 12 against an unwritten Ascendant of 0.
  int d = a - b;
  if (d >= 12) return 0;
  while (d < 0) d += 12;
  return d + 1;
}

std::string TPXBirthChart::DomicileLordOf(double longitude) const {
  return Dignity::DomicileLordOf(Shifted(longitude));
}

std::string TPXBirthChart::ExaltationLordOf(double longitude) const {
  return Dignity::ExaltationLordOf(Shifted(longitude), exaltNNGemini_);
}

std::string TPXBirthChart::TrigonLordOf(double longitude) const {
  return Dignity::TrigonLordOf(Shifted(longitude), trigonSystem_, isDiurnal_);
}

std::string TPXBirthChart::BoundLordOf(double longitude) const {
  return Dignity::BoundLordOf(Shifted(longitude), boundSystem_, isDiurnal_);
}

// This and the following named variants ignore the chosen trigon or bound system and store
// nothing, so tables can be compared side by side. The sect still matters where isDiurnal_ is
// passed.
std::string TPXBirthChart::DorotheanTrigonLord(double longitude) const {
  return Dignity::DorotheanTrigonLord(Shifted(longitude), isDiurnal_);
}

std::string TPXBirthChart::PtolemaicTrigonLord(double longitude) const {
  return Dignity::PtolemaicTrigonLord(Shifted(longitude), isDiurnal_);
}

std::string TPXBirthChart::EgyptianBoundLord(double longitude) const {
  return Dignity::EgyptianBoundLord(Shifted(longitude));
}

std::string TPXBirthChart::PtolemaicBoundLord(double longitude) const {
  return Dignity::PtolemaicBoundLord(Shifted(longitude));
}

std::string TPXBirthChart::ValensBoundLord(double longitude) const {
  return Dignity::ValensBoundLord(Shifted(longitude), isDiurnal_);
}

std::string TPXBirthChart::FormatPosition(bool useGlyph, double longitude) const {
  std::string out;
  AppendPosition(out, useGlyph, longitude);
  return out;
}

void TPXBirthChart::AppendPosition(std::string &out, bool useGlyph, double longitude) const {
  int d = Trunc(longitude);
  // Rounding can reach 60, which must carry into the degree: 59.995 becomes 60 degrees 0 minutes
  // and prints as "0 Ge 0".
  int m = Round(Frac(longitude) * 60);
  if (m == 60) {
    m = 0;
    d += 1;
  }
  // Has to follow the carry, so that 359.995 prints as "0 Ar 0" and does not fall into the
  // out-of-range branch.
  if (d == 360) d = 0;
  auto number = [&out](int n) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  };
  // Only longitudes in [0, 360) are expected; anything else is shown with its raw degree and no
  // sign rather than read past the table.
  if (d < 0 || d >= 360) {
    number(d);
    out += "  ";
    number(m);
    return;
  }
  // For 95.5, s is 3, the degree is 95 - 90 = 5 and the text reads "5 Cn 30".
  const int s = d / 30;
  number(d - 30 * s);
  out += ' ';
  if (!useGlyph) out += SignAbbreviation(s + 1);
  else AppendUtf8(out, GlyphChar(SignCode(s + 1, euroCapricorn_)));
  out += ' ';
  number(m);
}

// --- bodies -----------------------------------------------------------------------------------

void TPXBirthChart::SetPos(TChartBody b, double x) {
  if (b < 0 || b >= cbCount) return;
  // Writing a position brings an omitted body back.
  omitted_ &= ~(1ull << b);
  pos_[b] = x;
  domicile_[b] = DomicileLordOf(x);
  exalt_[b] = ExaltationLordOf(x);
  // Any other system number leaves the lord from the previous write in place.
  if (trigonSystem_ == 0 || trigonSystem_ == 1) trigon_[b] = TrigonLordOf(x);
  if (boundSystem_ >= 0 && boundSystem_ <= 2) bound_[b] = BoundLordOf(x);
  sign_[b] = SignOf(x);
  // Uses the Ascendant's stored sign; while that is still 0, a body in sign 5 gets house 6 instead
  // of its real one. The Ascendant's own house stays 0.
  if (b != cbAsc) house_[b] = HouseOf(sign_[b], sign_[cbAsc]);
}

void TPXBirthChart::OmitBody(TChartBody b) {
  if (b < 0 || b >= cbCount) return;
  // The flag is needed because the cleared position 0.0 is also a valid longitude, the start of
  // Aries.
  omitted_ |= 1ull << b;
  pos_[b] = 0.0;
  sign_[b] = 0;
  house_[b] = 0;
  domicile_[b].clear();
  exalt_[b].clear();
  trigon_[b].clear();
  bound_[b].clear();
}

std::string TPXBirthChart::TenthSignDom() const { return Dignity::DomicileLordOfSign(TenthFromAsc()); }

// --- lots -------------------------------------------------------------------------------------

void TPXBirthChart::CastLot(TChartLot l) {
  const TLotFormula &f = ChartPoint(PointOfLot(l)).Lot;
  // Lots are cast from unshifted longitudes; the sidereal shift is applied once, when a lot's sign
  // or lord is read.
  const double A = pos_[cbAsc];
  // A + from - to by day, A + to - from by night: the arc reverses with the sect.
  auto bySect = [&](double dayFrom, double dayTo) { return isDiurnal_ ? A + dayFrom - dayTo : A + dayTo - dayFrom; };
  double x = 0;
  switch (f.Rule) {
    case lrArc: {
      TChartPoint plus = f.Plus, minus = f.Minus;
      // The Halbrecht reading casts a hermetic lot one way in both sects: the planet added.
      const bool halbrecht = f.Hermetic && useHalbrecht_;
      if (halbrecht ? ChartPoint(plus).Kind == pkLot : f.NightReverses && !isDiurnal_) std::swap(plus, minus);
      // PointPos gives a lot as last cast, so a lot used in the formula must be cast earlier. From
      // 100, plus 50, minus 200 gives -50, stored as 310.
      x = PointPos(f.From) + PointPos(plus) - PointPos(minus);
      break;
    }
    case lrExaltation: x = isDiurnal_ ? A + 19 - pos_[cbSun] : A + 33 - pos_[cbMoon]; break;
    case lrBasis: {
      const double fortune = lotPos_[lotFortune], spirit = lotPos_[lotSpirit];
      // Takes the shorter way between the two lots: Fortune 350 and Spirit 10 give arcs of 340 and
      // 20, so 20 is added to the Ascendant.
      const double c = ForwardArc(fortune, spirit);
      const double d = ForwardArc(spirit, fortune);
      x = A + (d < c ? d : c);
      break;
    }
    case lrFather: {
      // From Saturn unless Saturn is under the Sun's beams (within 17 degrees either way).
      const double sun = pos_[cbSun], saturn = pos_[cbSaturn];
      const double e1 = ForwardArc(saturn, sun), e2 = ForwardArc(sun, saturn);
      // Both directions are tested because the nearness may span 0 Aries: Saturn 350 and Sun 5
      // give 345 and 15, so Saturn is replaced. Exactly 17 still uses Saturn. The Greek substitute
      // does not reverse by night.
      if (e1 >= 17 && e2 >= 17) x = bySect(saturn, sun);
      else if (useGreek_) x = A + pos_[cbJupiter] - pos_[cbMars];
      else x = bySect(pos_[cbJupiter], sun);
      break;
    }
  }
  SetLotPos(l, Reduce360(x));
}

void TPXBirthChart::CalcFortune() { CastLot(lotFortune); }
void TPXBirthChart::CalcSpirit() { CastLot(lotSpirit); }
void TPXBirthChart::CalcExaltationLot() { CastLot(lotExalt); }
void TPXBirthChart::CalcBasis() { CastLot(lotBasis); }

// Basis reads Fortune and Spirit, so those two are cast before it.
void TPXBirthChart::CalcLots() {
  CalcFortune();
  CalcSpirit();
  CalcExaltationLot();
  CalcBasis();
  CalcOtherLots();
}

// The principal lots are cast when the chart is published; the others, cast from them, here.
void TPXBirthChart::CalcOtherLots() {
  // Casts in catalogue order; a lot drawing on another of this family sees its new position only
  // if that row comes earlier.
  for (const TChartPointRow &r : ChartPoints)
    if (r.Family == pfLot) CastLot(LotOf(r.Id));
}

// --- lords by chart point index ---------------------------------------------------------------

namespace {
using TBodyLord = const std::string &(TPXBirthChart::*)(TChartBody) const;
using TLotLord = std::string (TPXBirthChart::*)(TChartLot) const;

std::string LordOfPoint(const TPXBirthChart &c, unsigned index, TBodyLord body, TLotLord lot) {
  // The check precedes the cast, so a bad index never reaches the catalogue. A body returns the
  // lord stored at its last write, while a lot's is worked out now under the current sect and
  // systems.
  if (index >= ChartPointIndexCount) return std::string();
  const auto p = static_cast<TChartPoint>(index);
  return ChartPoint(p).Kind == pkLot ? (c.*lot)(LotOf(p)) : (c.*body)(BodyOf(p));
}
}  // namespace

std::string TPXBirthChart::DomicileLordOfPoint(unsigned index) const {
  return LordOfPoint(*this, index, &TPXBirthChart::Domicile, &TPXBirthChart::LotDomicile);
}

std::string TPXBirthChart::ExaltationLordOfPoint(unsigned index) const {
  return LordOfPoint(*this, index, &TPXBirthChart::Exalt, &TPXBirthChart::LotExalt);
}

std::string TPXBirthChart::TrigonLordOfPoint(unsigned index) const {
  return LordOfPoint(*this, index, &TPXBirthChart::Trigon, &TPXBirthChart::LotTrigon);
}

std::string TPXBirthChart::BoundLordOfPoint(unsigned index) const {
  return LordOfPoint(*this, index, &TPXBirthChart::Bound, &TPXBirthChart::LotBound);
}
