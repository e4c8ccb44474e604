#include "display/FloodFill.h"

#include <algorithm>
#include <utility>
#include <vector>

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
  // the surface in the rows above and below it.
  constexpr QRgb opaque = 0xFF000000u;
  int filled = 0;
  static thread_local std::vector<std::pair<int, int>> stack;
  stack.clear();
  stack.emplace_back(x, y);
  const int w = image.width(), h = image.height();
  while (!stack.empty()) {
    const auto [sx, sy] = stack.back();
    stack.pop_back();
    QRgb *const line = row(sy);
    if ((line[sx] | opaque) != surface) continue;
    int left = sx, right = sx;
    while (left > 0 && (line[left - 1] | opaque) == surface) --left;
    while (right < w - 1 && (line[right + 1] | opaque) == surface) ++right;
    std::fill(line + left, line + right + 1, fill);
    filled += right - left + 1;
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      const QRgb *const next = row(ny);
      for (int i = left; i <= right;) {
        while (i <= right && (next[i] | opaque) != surface) ++i;
        if (i > right) break;
        stack.emplace_back(i, ny);
        while (i <= right && (next[i] | opaque) == surface) ++i;
      }
    }
  }
  return filled;
}
