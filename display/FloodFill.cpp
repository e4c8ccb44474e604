#include "display/FloodFill.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void FillPixels(QRgb *p, qsizetype n, QRgb c) {
  if (n <= 0) return;
  if (n < 8) {
    for (qsizetype i = 0; i < n; ++i) p[i] = c;
    return;
  }
  const unsigned char b = c & 0xFF;
  if (((c >> 8) & 0xFF) == b && ((c >> 16) & 0xFF) == b && (c >> 24) == b) {
    std::memset(p, b, size_t(n) * sizeof(QRgb));
    return;
  }
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(c));
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i), v);
  for (; i < n; ++i) p[i] = c;
#else
  std::fill(p, p + n, c);
#endif
}

int FloodFillSurface(QImage &image, int x, int y, QRgb fill) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_RGB32);
  fill |= 0xFF000000u;
  // One detach and the stride: the rows are reached by arithmetic, not by scanLine per pixel.
  uchar *const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  auto row = [bits, stride](int yy) { return reinterpret_cast<QRgb *>(bits + yy * stride); };
  const QRgb surface = row(y)[x] | 0xFF000000u;
  if (surface == fill) return 0;

  // Scanline fill: each popped seed fills its whole run, then queues one seed for each run of
  // the surface in the rows above and below it. A seed remembers the run that queued it: that
  // run is filled already, so its row is scanned only beyond it.
  constexpr QRgb opaque = 0xFF000000u;
  struct TSeed {
    int x, y, parentY, parentLeft, parentRight;
  };
  int filled = 0;
  static thread_local std::vector<TSeed> stack;
  stack.clear();
  stack.push_back({x, y, -1, 0, -1});
  const int w = image.width(), h = image.height();
  while (!stack.empty()) {
    const TSeed seed = stack.back();
    stack.pop_back();
    QRgb *const line = row(seed.y);
    if ((line[seed.x] | opaque) != surface) continue;
    int left = seed.x, right = seed.x;
    while (left > 0 && (line[left - 1] | opaque) == surface) --left;
    while (right < w - 1 && (line[right + 1] | opaque) == surface) ++right;
    FillPixels(line + left, right - left + 1, fill);
    filled += right - left + 1;
    auto scan = [&](int ny, int from, int to) {
      const QRgb *const next = row(ny);
      for (int i = from; i <= to;) {
        while (i <= to && (next[i] | opaque) != surface) ++i;
        if (i > to) break;
        stack.push_back({i, ny, seed.y, left, right});
        while (i <= to && (next[i] | opaque) == surface) ++i;
      }
    };
    for (const int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= h) continue;
      if (ny != seed.parentY) {
        scan(ny, left, right);
      } else {
        scan(ny, left, std::min(right, seed.parentLeft - 1));
        scan(ny, std::max(left, seed.parentRight + 1), right);
      }
    }
  }
  return filled;
}
