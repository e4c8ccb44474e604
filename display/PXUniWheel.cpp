#include "display/PXUniWheel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Rounding.h"

void TPXUniWheel::SetInnerPos(TWheelPoint p, double value) {
  if (p == wpAsc)
    SetAscPos(value);
  else
    inner_[p] = value;
}

void TPXUniWheel::StoreRadius(double &field, double value) {
  // Written this way round so that a NaN fails the test too.
  if (!(value >= 0.0 && value <= 1.0)) {
    if (reporter_) reporter_(WheelRadiusRangeMessage);
    return;
  }
  field = value;
}

void TPXUniWheel::CalcCenter() {
  centerX_ = canvasWidth_ / 2;
  centerY_ = canvasWidth_ / 2;
}

double TPXUniWheel::NormalizeDegree(double x) const {
  if (x < 0) return x + 360.0;
  if (x > 360) return x - 360.0;
  return x;
}

double TPXUniWheel::OppositeDegree(double x) const {
  double o = x - 180.0;
  if (o < 0) o += 360.0;
  return o;
}

double TPXUniWheel::ScreenAngle(double asc, double lon) const {
  double a = asc - 180.0;
  if (a < 0) a += 360.0;
  double s = a - lon;
  if (s < 0) s += 360.0;
  return s;
}

void TPXUniWheel::RadiusRect(int width, TRect &rect, double r) const {
  const double h = width / 2.0;
  const double c = h * r;
  const int d = Round(h - c);
  const int e = d + Round(2.0 * c);
  rect = TRect{d, d, e, e};
}

int TPXUniWheel::PointLeft(double lon, double asc, double r) const {
  const double theta = ScreenAngle(asc, lon) * std::numbers::pi / 180.0;
  return centerX_ + Round(std::cos(theta) * ((canvasWidth_ / 2) * r));
}

int TPXUniWheel::PointTop(double lon, double asc, double r) const {
  const double theta = ScreenAngle(asc, lon) * std::numbers::pi / 180.0;
  return centerY_ + Round(std::sin(theta) * ((canvasWidth_ / 2) * r));
}

double TPXUniWheel::InnerRadius(TWheelPoint p, TWheelFamily f) const {
  switch (f) {
    case wfGlyph: return (p == wpAsc || p == wpMC) ? HCuspRadius_ : PlanetRadius_;
    case wfDegree: return PlanetDegRadius_;
    case wfSign: return PlanetSignRadius_;
    case wfMinutes: return PlanetMinRadius_;
    case wfRetrograde: return RetrogradeRadius_;
  }
  return 0.0;
}

double TPXUniWheel::OuterRadius(TWheelFamily f) const {
  switch (f) {
    case wfGlyph: return Planet2Radius_;
    case wfDegree: return Planet2DegRadius_;
    case wfSign: return Planet2SignRadius_;
    case wfMinutes: return Planet2MinRadius_;
    case wfRetrograde: return Retrograde2Radius_;
  }
  return 0.0;
}

// Cusps 1 and 10 keep the full separation, because the Ascendant and Midheaven glyphs stand
// between their labels; the others take half. On the eastern and lower half (houses 1 to 6)
// the degree label lies behind the cusp, elsewhere ahead of it, so that it always reads first.
double TPXUniWheel::HouseDegLongitude(int house) const {
  const double cusp = HousePos(house);
  const double offset = (house == 1 || house == 10) ? glyphSeparation_ : glyphSeparation_ / 2.0;
  return NormalizeDegree(house <= 6 ? cusp - offset : cusp + offset);
}

double TPXUniWheel::HouseMinLongitude(int house) const {
  const double cusp = HousePos(house);
  const double offset = (house == 1 || house == 10) ? glyphSeparation_ : glyphSeparation_ / 2.0;
  return NormalizeDegree(house <= 6 ? cusp + offset : cusp - offset);
}

TPXUniWheel::TRay TPXUniWheel::RayAt(double lon) const {
  const double theta = ScreenAngle(AscPos(), lon) * std::numbers::pi / 180.0;
  return {std::cos(theta), std::sin(theta)};
}

// PointLeft and PointTop with the angle worked out once.
void TPXUniWheel::PolarXY(double lon, double r, int &x, int &y) const { RayXY(RayAt(lon), r, x, y); }

void TPXUniWheel::FillTicks(int row, int step, double r) {
  ticksFor_.reset();
  for (int d = 0; d < 360; d += step) PolarXY(d, r, tickTable_[row][d], tickTable_[row + 1][d]);
}

void TPXUniWheel::CalcTicks() {
  // A wheel drawn again at its size and turn has its ticks where they were.
  const TTickKey key{AscPos(), canvasWidth_, centerX_, centerY_, Circle1Radius_, Circle2Radius_, StandardTickRadius_,
                     DecanTickRadius_};
  if (ticksFor_ && *ticksFor_ == key) return;
  ticksFor_ = key;
  // Every degree's ray first: the six rows of a degree stand on its ray.
  TRay rays[360];
  for (int d = 0; d < 360; ++d) rays[d] = RayAt(d);
  auto fill = [&](int row, int step, double r) {
    for (int d = 0; d < 360; d += step) RayXY(rays[d], r, tickTable_[row][d], tickTable_[row + 1][d]);
  };
  fill(rowDegreeStart, 1, Circle2Radius_);
  fill(rowDegreeEnd, 1, StandardTickRadius_);
  fill(rowDecanStart, 10, Circle2Radius_);
  fill(rowDecanEnd, 10, DecanTickRadius_);
  fill(rowSignStart, 30, Circle2Radius_);
  fill(rowSignEnd, 30, Circle1Radius_);
}

void TPXUniWheel::LoadBounds(TBoundType kind) {
  // The chart core's one set of tables, entry for entry, so the ring shows the lords the
  // chart and the circumambulations use.
  if (boundsFor_ && boundsFor_->first == kind && boundsFor_->second == isDiurnal_) return;
  boundsFor_ = {kind, isDiurnal_};
  ++boundsLoaded_;
  const std::vector<TBoundSpan> entries = Dignity::BoundList(kind, isDiurnal_);
  const size_t n = entries.size();
  boundStartDegrees_.assign(n, 0.0);
  boundRulers_.assign(n, std::string());
  boundGlyphDegrees_.assign(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    boundStartDegrees_[i] = entries[i].startLongitude;
    boundRulers_[i] = entries[i].lord;
  }
  for (size_t i = 0; i < n; ++i) {
    const double next = i + 1 < n ? boundStartDegrees_[i + 1] : 360.0;
    boundGlyphDegrees_[i] = (boundStartDegrees_[i] + next) / 2.0;
  }
}

void TPXUniWheel::BoundRuler(int i, std::string &name) const {
  name = i >= 0 && i < static_cast<int>(boundRulers_.size()) ? boundRulers_[i] : std::string();
}

void TPXUniWheel::FillRing(TBoundDegI &xs, TBoundDegI &ys, const TBoundDeg &degrees, double r,
                           std::optional<TRingKey> &filledFor) const {
  // A ring drawn again at its wheel's size and turn, from the same tables, stands where it stood.
  const TRingKey key{AscPos(), r, canvasWidth_, centerX_, centerY_, RingCount(), boundsLoaded_};
  if (filledFor && *filledFor == key) return;
  filledFor = key;
  const int n = RingCount();
  xs.assign(n, 0);
  ys.assign(n, 0);
  // A table loaded for another kind than BoundType is the caller's error; stay inside it.
  const int m = std::min<int>(n, static_cast<int>(degrees.size()));
  for (int i = 0; i < m; ++i) PolarXY(degrees[i], r, xs[i], ys[i]);
}

void TPXUniWheel::CalcBoundGlyphs() {
  const double mid = BoundRadius_ + (Circle2Radius_ - BoundRadius_) / 2.0;
  FillRing(boundGlyphX_, boundGlyphY_, boundGlyphDegrees_, mid, glyphsFor_);
}

void TPXUniWheel::CalcBoundLineStarts() {
  FillRing(boundLineStartX_, boundLineStartY_, boundStartDegrees_, BoundRadius_, startsFor_);
}

void TPXUniWheel::CalcBoundLineEnds() {
  FillRing(boundLineEndX_, boundLineEndY_, boundStartDegrees_, Circle2Radius_, endsFor_);
}

namespace {
struct TStoredWheel {
  bool isDiurnal;
  double glyphSeparation;
  // Circle1, SignGlyph, Circle2, StandardTick, DecanTick, Bound, HCusp, Circle3, Planet,
  // PlanetDeg, PlanetSign, PlanetMin, Retrograde, Circle4, DividerCircle, Planet2, Planet2Deg,
  // Planet2Sign, Planet2Min, Retrograde2.
  double radii[20];
};

// By window, then by layout; the bound wheels are the same on both windows.
const TStoredWheel kStoredWheels[2][4] = {
    {
        {true, 4.0, {1.0, .955, .91, .9285, .94, 0, .875, .845, .8, .72, .66, .6, .55, .5, 0, 0, 0, 0, 0, 0}},
        {false, 6.0, {1.0, .96, .91, .9285, .94, 0, .875, .845, .5, .43, .38, .33, .28, .245, .545, .8, .73, .68, .63, .58}},
        {true, 4.0, {1.0, .955, .91, .9275, .94, .877, .842, .812, .767, .697, .627, .557, .507, .467, 0, 0, 0, 0, 0, 0}},
        {false, 6.0, {1.0, .96, .91, .9275, .94, .877, .845, .815, .47, .41, .35, .29, .24, .215, .515, .77, .71, .65, .59, .54}},
    },
    {
        {false, 0, {1.0, .955, .91, .9275, .94, 0, .875, .845, .8, .73, .66, .59, .54, .5, 0, 0, 0, 0, 0, 0}},
        {false, 0, {1.0, .96, .91, .9275, .94, 0, .875, .845, .5, .44, .38, .32, .27, .245, .545, .8, .74, .68, .62, .57}},
        {true, 4.0, {1.0, .955, .91, .9275, .94, .877, .842, .812, .767, .697, .627, .557, .507, .467, 0, 0, 0, 0, 0, 0}},
        {false, 6.0, {1.0, .96, .91, .9275, .94, .877, .845, .815, .47, .41, .35, .29, .24, .215, .515, .77, .71, .65, .59, .54}},
    },
};
}  // namespace

void LoadWheelLayout(TPXUniWheel &wheel, TWheelLayout layout, TWheelWindow window) {
  const TStoredWheel &v = kStoredWheels[window][layout];
  wheel.SetCanvasWidth(546);
  wheel.SetBoundType(btEgyptian);
  wheel.SetIsDiurnal(v.isDiurnal);
  wheel.SetGlyphSeparation(v.glyphSeparation);
  const double *r = v.radii;
  wheel.SetCircle1Radius(r[0]);
  wheel.SetSignGlyphRadius(r[1]);
  wheel.SetCircle2Radius(r[2]);
  wheel.SetStandardTickRadius(r[3]);
  wheel.SetDecanTickRadius(r[4]);
  wheel.SetBoundRadius(r[5]);
  wheel.SetHCuspRadius(r[6]);
  wheel.SetCircle3Radius(r[7]);
  wheel.SetPlanetRadius(r[8]);
  wheel.SetPlanetDegRadius(r[9]);
  wheel.SetPlanetSignRadius(r[10]);
  wheel.SetPlanetMinRadius(r[11]);
  wheel.SetRetrogradeRadius(r[12]);
  wheel.SetCircle4Radius(r[13]);
  wheel.SetDividerCircleRadius(r[14]);
  wheel.SetPlanet2Radius(r[15]);
  wheel.SetPlanet2DegRadius(r[16]);
  wheel.SetPlanet2SignRadius(r[17]);
  wheel.SetPlanet2MinRadius(r[18]);
  wheel.SetRetrograde2Radius(r[19]);
}
