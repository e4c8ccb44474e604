/*
 * Recomputes both parts whenever the position is set, through one formula that differs only in its
 * factor.
 */
#include "core/PXTwelfthParts.h"

#include <cmath>

void TPXTwelfthParts::SetPosition(double v) {
  position_ = v;
  CalcTwelfthPart();
  CalcThirteenthPart();
}

double TPXTwelfthParts::Part(double factor) const {
  if (!std::isfinite(position_)) return position_;
  const double s = std::trunc(std::trunc(position_) / 30.0);
  const double d = position_ - 30.0 * s;
  double x = 30.0 * s + factor * d;
  // 359 has s = 11 and d = 29, so factor 12 gives 678, reduced to 318.
  if (x >= 360.0) x = std::fmod(x, 360.0);
  return x;
}

void TPXTwelfthParts::CalcTwelfthPart() { twelfthPart_ = Part(12); }

void TPXTwelfthParts::CalcThirteenthPart() { thirteenthPart_ = Part(13); }
