#pragma once
// The flood fill of a connected area of one colour: every pixel reachable from the seed
// through up, down, left and right neighbours of the seed's colour takes the fill colour.
// Four-connected, so that a one-pixel line drawn without antialiasing (whose pixels touch
// only diagonally at places) still closes an area.
#include <QImage>
#include <QRgb>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Returns the number of pixels filled: 0 when the seed lies outside the image or already has
// the fill colour. Works on 32-bit images; other formats are converted in place first.
int FloodFillSurface(QImage &image, int x, int y, QRgb fill);

// n pixels from p on set to c, as fast as a memory fill: the drawing sets runs of one colour by
// the thousand (a sector's rows, a circle's steps, a cleared row), most of them a few pixels
// long, so the call must cost next to nothing for those.
inline void FillPixels(QRgb *p, qsizetype n, QRgb c) {
  if (n < 4) {
    for (qsizetype i = 0; i < n; ++i) p[i] = c;
    return;
  }
  if (n >= 256) {
    const unsigned char b = c & 0xFF;
    if (((c >> 8) & 0xFF) == b && ((c >> 16) & 0xFF) == b && (c >> 24) == b) {
      std::memset(p, b, size_t(n) * sizeof(QRgb));
      return;
    }
  }
#if defined(__SSE2__)
  // Four pixels a store; the last store may overlap the one before it, which sets nothing twice
  // that it should not set once.
  const __m128i v = _mm_set1_epi32(static_cast<int>(c));
  for (qsizetype i = 0; i + 4 < n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i), v);
  _mm_storeu_si128(reinterpret_cast<__m128i *>(p + n - 4), v);
#else
  for (qsizetype i = 0; i < n; ++i) p[i] = c;
#endif
}
