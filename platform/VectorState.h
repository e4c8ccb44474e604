#pragma once
// The painter's raster paths can leave the upper halves of the vector registers dirty, and then
// every change between the maths library's AVX code and plain SSE code (ours, the ephemeris
// library's) pays for it: measured, a year of ephemeris samples took five times as long, and the
// wheel's angles three times. Clearing that state before such calls costs a few cycles.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace VectorStateDetail {
__attribute__((target("avx"))) inline void ZeroUpperAvx() { _mm256_zeroupper(); }
inline bool HasAvx() {
  static const bool avx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return avx;
}
}  // namespace VectorStateDetail

inline void ClearUpperVectorState() {
  if (VectorStateDetail::HasAvx()) VectorStateDetail::ZeroUpperAvx();
}
#else
inline void ClearUpperVectorState() {}
#endif
