#include "display/FloodFill.h"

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

  // Scanline fill: each popped seed fills its whole run, then queues the runs above and below.
  int filled = 0;
  std::vector<std::pair<int, int>> stack{{x, y}};
  const int w = image.width(), h = image.height();
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    QRgb *line = row(sy);
    auto matches = [surface](QRgb p) { return (p | 0xFF000000u) == surface; };
    if (!matches(line[sx])) continue;
    int left = sx, right = sx;
    while (left > 0 && matches(line[left - 1])) --left;
    while (right < w - 1 && matches(line[right + 1])) ++right;
    for (int i = left; i <= right; ++i) line[i] = fill;
    filled += right - left + 1;
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      const QRgb *next = row(ny);
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool m = matches(next[i]);
        if (m && !inRun) stack.emplace_back(i, ny);
        inRun = m;
      }
    }
  }
  return filled;
}
