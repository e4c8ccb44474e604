#pragma once
// The rounding pair of the whole program: every pixel and every converter uses these,
// never std::round or qRound, so that drawings and texts come out the same everywhere.
// Every input has a defined result: NaN gives 0, and a value beyond the integer type's range
// gives the nearest end of that range, so that no hostile number reaches an undefined cast.
#include <cmath>
#include <limits>

namespace RoundingDetail {
// An integral-valued double into [lo, hi], NaN as 0.
template <typename T>
inline T Clamped(double v) {
  if (std::isnan(v)) return 0;
  constexpr T lo = std::numeric_limits<T>::min();
  constexpr T hi = std::numeric_limits<T>::max();
  // The double next below 2^63 (or 2^31) is the last one that converts safely.
  if (v >= static_cast<double>(hi)) return hi;
  if (v <= static_cast<double>(lo)) return lo;
  return static_cast<T>(v);
}

// Not nearbyint, which follows whatever rounding mode is current: x - floor(x) is exact wherever
// a half is at stake, so this is half to even in any mode. Infinities and NaN stay themselves.
inline double RoundHalfEven(double x) {
  const double f = std::floor(x);
  const double d = x - f;
  if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) return f + 1.0;
  return f;
}
}  // namespace RoundingDetail

// Nearest integer, an exact half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline long long RoundL(double x) { return RoundingDetail::Clamped<long long>(RoundingDetail::RoundHalfEven(x)); }
inline int Round(double x) { return RoundingDetail::Clamped<int>(RoundingDetail::RoundHalfEven(x)); }

// Toward zero.
inline long long TruncL(double x) { return RoundingDetail::Clamped<long long>(std::trunc(x)); }
inline int Trunc(double x) { return RoundingDetail::Clamped<int>(std::trunc(x)); }

// The part after the point, with the sign of x (Frac(-1.25) is -0.25).
inline double Frac(double x) { return x - std::trunc(x); }

// An angle in degrees into [0, 360); a value that is not finite stays as it is.
inline double Reduce360(double x) {
  if (!std::isfinite(x)) return x;
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360.0;
  // fmod of a tiny negative value plus 360 can round up to 360 itself.
  if (r >= 360.0) r -= 360.0;
  return r;
}
