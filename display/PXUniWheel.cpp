#include "display/PXUniWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Rounding.h"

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
  const double radius = (canvasWidth_ / 2) * r;
  return centerX_ + Round(std::cos(theta) * radius);
}

int TPXUniWheel::PointTop(double lon, double asc, double r) const {
  const double theta = ScreenAngle(asc, lon) * std::numbers::pi / 180.0;
  const double radius = (canvasWidth_ / 2) * r;
  return centerY_ + Round(std::sin(theta) * radius);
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

void TPXUniWheel::FillTicks(int row, int step, double r) {
  for (int d = 0; d < 360; d += step) {
    tickTable_[row][d] = PolarX(d, r);
    tickTable_[row + 1][d] = PolarY(d, r);
  }
}

void TPXUniWheel::LoadBounds(TBoundType kind) {
  // The chart core's one set of tables, entry for entry, so the ring shows the lords the
  // chart and the circumambulations use.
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

void TPXUniWheel::FillRing(TBoundDegI &xs, TBoundDegI &ys, const TBoundDeg &degrees, double r) const {
  const int n = RingCount();
  xs.assign(n, 0);
  ys.assign(n, 0);
  // A table loaded for another kind than BoundType is the caller's error; stay inside it.
  const int m = std::min<int>(n, static_cast<int>(degrees.size()));
  for (int i = 0; i < m; ++i) {
    xs[i] = PolarX(degrees[i], r);
    ys[i] = PolarY(degrees[i], r);
  }
}

void TPXUniWheel::CalcBoundGlyphs() {
  const double mid = BoundRadius_ + (Circle2Radius_ - BoundRadius_) / 2.0;
  FillRing(boundGlyphX_, boundGlyphY_, boundGlyphDegrees_, mid);
}

void TPXUniWheel::CalcBoundLineStarts() {
  FillRing(boundLineStartX_, boundLineStartY_, boundStartDegrees_, BoundRadius_);
}

void TPXUniWheel::CalcBoundLineEnds() {
  FillRing(boundLineEndX_, boundLineEndY_, boundStartDegrees_, Circle2Radius_);
}
