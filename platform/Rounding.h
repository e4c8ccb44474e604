#pragma once
// The rounding pair of the whole program: every pixel and every converter uses these,
// never std::round or qRound, so that drawings and texts come out the same everywhere.
// Every input has a defined result: NaN gives 0, and a value beyond the integer type's range
// gives the nearest end of that range, so that no hostile number reaches an undefined cast.
#include <climits>
#include <cmath>

namespace RoundingDetail {
// An integral-valued double into [lo, hi], NaN as 0.
template <typename T>
inline T Clamped(double v) {
  if (std::isnan(v)) return 0;
  constexpr T lo = sizeof(T) == sizeof(long long) ? LLONG_MIN : INT_MIN;
  constexpr T hi = sizeof(T) == sizeof(long long) ? LLONG_MAX : INT_MAX;
  // The double next below 2^63 (or 2^31) is the last one that converts safely.
  if (v >= static_cast<double>(hi)) return hi;
  if (v <= static_cast<double>(lo)) return lo;
  return static_cast<T>(v);
}

inline double RoundHalfEven(double x) {
  // Worked out by hand rather than by nearbyint, which follows the current rounding mode and
  // costs a read of it at every call; x - floor(x) is exact for every double, so this is
  // round-half-even in any mode. Infinities and NaN come out as themselves.
  double f = std::floor(x);
  double d = x - f;
  if (d == 0.5) [[unlikely]] return std::fmod(f, 2.0) == 0.0 ? f : f + 1;
  // Above or below the half is a coin toss for a pixel's coordinate: the one is added as the
  // comparison's value rather than by a branch that would be mispredicted every other time.
  return f + static_cast<double>(d > 0.5);
}
}  // namespace RoundingDetail

namespace RoundingDetail {
// Within the integer type's range, worked out on the integer: the conversion truncates exactly,
// and every pixel of a drawing is rounded this way, thousands of times.
template <typename T>
inline T RoundedInRange(double x) {
  // Both steps by flags rather than branches, which a pixel's coordinate would mispredict.
  const T truncated = static_cast<T>(x);
  const T down = static_cast<double>(truncated) > x;
  const T t = truncated - down;
  const double d = x - static_cast<double>(t);
  return t + static_cast<T>((d > 0.5) | ((d == 0.5) & ((t & 1) != 0)));
}
}  // namespace RoundingDetail

// Nearest integer, an exact half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline long long RoundL(double x) {
  // Beyond 2^62 every double is a whole number; NaN fails both comparisons.
  if (x > -0x1p62 && x < 0x1p62) return RoundingDetail::RoundedInRange<long long>(x);
  return RoundingDetail::Clamped<long long>(RoundingDetail::RoundHalfEven(x));
}
inline int Round(double x) {
  if (x > -2147483648.0 && x < 2147483647.0) return RoundingDetail::RoundedInRange<int>(x);
  return RoundingDetail::Clamped<int>(RoundingDetail::RoundHalfEven(x));
}

// Toward zero.
// The conversion itself truncates wherever the result fits; NaN fails both comparisons.
inline long long TruncL(double x) {
  if (x > -0x1p63 && x < 0x1p63) return static_cast<long long>(x);
  return RoundingDetail::Clamped<long long>(std::trunc(x));
}
inline int Trunc(double x) {
  if (x > -2147483649.0 && x < 2147483648.0) return static_cast<int>(x);
  return RoundingDetail::Clamped<int>(std::trunc(x));
}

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
