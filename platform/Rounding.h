#pragma once
// The rounding pair of the whole program: every pixel and every converter uses these,
// never std::round or qRound, so that drawings and texts come out the same everywhere.
#include <cfenv>
#include <cmath>

// Nearest integer, an exact half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline long long RoundL(double x) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even unless
  // somebody changed it; the explicit fallback keeps the result right even then.
  if (std::fegetround() == FE_TONEAREST) return static_cast<long long>(std::nearbyint(x));
  double f = std::floor(x);
  double d = x - f;
  if (d > 0.5) return static_cast<long long>(f) + 1;
  if (d < 0.5) return static_cast<long long>(f);
  long long fi = static_cast<long long>(f);
  return (fi % 2 == 0) ? fi : fi + 1;
}
inline int Round(double x) { return static_cast<int>(RoundL(x)); }

// Toward zero.
inline long long TruncL(double x) { return static_cast<long long>(std::trunc(x)); }
inline int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

// The part after the point, with the sign of x (Frac(-1.25) is -0.25).
inline double Frac(double x) { return x - std::trunc(x); }
