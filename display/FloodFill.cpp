#include "display/FloodFill.h"

#include <utility>
#include <vector>

int FloodFillSurface(QImage &image, int x, int y, QRgb fill) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_RGB32);
  fill |= 0xFF000000u;
  auto row = [&](int yy) { return reinterpret_cast<QRgb *>(image.scanLine(yy)); };
  const QRgb surface = row(y)[x] | 0xFF000000u;
  if (surface == fill) return 0;
  auto matches = [&](int xx, int yy) { return (row(yy)[xx] | 0xFF000000u) == surface; };

  // Scanline fill: each popped seed fills its whole run, then queues the runs above and below.
  int filled = 0;
  std::vector<std::pair<int, int>> stack{{x, y}};
  const int w = image.width(), h = image.height();
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!matches(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && matches(left - 1, sy)) --left;
    while (right < w - 1 && matches(right + 1, sy)) ++right;
    QRgb *line = row(sy);
    for (int i = left; i <= right; ++i) line[i] = fill;
    filled += right - left + 1;
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool m = matches(i, ny);
        if (m && !inRun) stack.emplace_back(i, ny);
        inRun = m;
      }
    }
  }
  return filled;
}
