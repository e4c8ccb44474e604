#include "display/FloodFill.h"

#include <algorithm>
#include <vector>

namespace {
constexpr QRgb Opaque = 0xFF000000u;

// The colour being filled over, with the alpha byte ignored as the fill ignores it.
struct TSurface {
  QRgb Colour;
  explicit TSurface(QRgb c) : Colour(c | Opaque) {}
  bool Is(QRgb c) const { return (c | Opaque) == Colour; }
  // The first pixel from i on, before end, that is of the surface (Of) or is not (or end).
  template <bool Of>
  int Find(const QRgb *line, int i, int end) const {
    while (i < end && Is(line[i]) != Of) ++i;
    return i;
  }
  int RunEnd(const QRgb *line, int i, int end) const { return Find<false>(line, i, end); }
  int NextOf(const QRgb *line, int i, int end) const { return Find<true>(line, i, end); }
  // The first pixel of the run of the surface that holds pixel i.
  int RunStart(const QRgb *line, int i) const {
    while (i > 0 && Is(line[i - 1])) --i;
    return i;
  }
};

void FillRun(QRgb *p, int n, QRgb c) { std::fill(p, p + n, c); }
}  // namespace

int FloodFillSurface(QImage &image, int x, int y, QRgb fill) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_RGB32);
  fill |= 0xFF000000u;
  // One detach and the stride: the rows are reached by arithmetic, not by scanLine per pixel.
  uchar *const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  auto row = [bits, stride](int yy) { return reinterpret_cast<QRgb *>(bits + yy * stride); };
  const TSurface surface(row(y)[x]);
  if (surface.Colour == fill) return 0;
  const int w = image.width(), h = image.height();

  // Span fill: a span is a stretch of a row, just outside a run already filled, whose surface
  // pixels are to be filled with the runs they belong to. Every run is found once, filled at
  // once, and hands on the stretch beyond it in the row it came from and its whole width in
  // the row it goes to; a pixel is read about twice, whatever the shape.
  struct TSpan {
    int x1, x2, y, dy;
  };
  std::vector<TSpan> stack;
  auto push = [&](const TSpan &s) { stack.push_back(s); };
  QRgb *const seedLine = row(y);
  const int left = surface.RunStart(seedLine, x), right = surface.RunEnd(seedLine, x, w) - 1;
  FillRun(seedLine + left, right - left + 1, fill);
  int filled = right - left + 1;
  if (y > 0) push({left, right, y - 1, -1});
  if (y + 1 < h) push({left, right, y + 1, 1});
  TSpan s;
  bool held = false;  // s is the span to work next, without the round trip through the stack
  while (held || !stack.empty()) {
    if (!held) {
      s = stack.back();
      stack.pop_back();
    }
    held = false;
    QRgb *const line = row(s.y);
    const int ahead = s.y + s.dy, back = s.y - s.dy;
    TSpan next;
    for (int i = s.x1; i <= s.x2;) {
      if (!surface.Is(line[i])) {
        i = surface.NextOf(line, i + 1, s.x2 + 1);
        continue;
      }
      // Only the run at the span's left end can reach beyond it on that side: the others
      // begin after a pixel that is not of the surface.
      const int l = i == s.x1 ? surface.RunStart(line, i) : i;
      const int r = surface.RunEnd(line, i + 1, w) - 1;
      FillRun(line + l, r - l + 1, fill);
      filled += r - l + 1;
      if (ahead >= 0 && ahead < h) {
        if (held) push(next);
        next = {l, r, ahead, s.dy};
        held = true;
      }
      // The row behind is filled over the span's parent run, and the pixel just past each end
      // of that run is not of the surface; what this run reaches beyond them is still to do.
      if (l < s.x1 - 1) push({l, s.x1 - 2, back, -s.dy});
      if (r > s.x2 + 1) push({s.x2 + 2, r, back, -s.dy});
      i = r + 2;
    }
    if (held) s = next;
  }
  return filled;
}
