#include "display/PXGlyphSeparation.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <utility>

const char *TPXGlyphSeparation::Key(TGlyphPoint p) { return ChartPoint(GlyphPointSource[p]).Converter; }

double TPXGlyphSeparation::NormalizeDegree(double x) {
  if (x < 0) return x + 360.0;
  if (x > 360) return x - 360.0;
  return x;
}

int TPXGlyphSeparation::CountVisible() const {
  int n = 0;
  for (bool v : visible_) n += v ? 1 : 0;
  return n;
}

void TPXGlyphSeparation::Separate() {
  count_ = CountVisible();
  points_.assign(count_, gpAsc);
  sorted_.assign(count_, 0.0);
  if (count_ == 0) return;
  CollectVisible();
  SortByPosition();
  SpreadGlyphs();
}

void TPXGlyphSeparation::CollectVisible() {
  int j = 0;
  for (int p = 0; p < gpCount && j < count_; ++p) {
    if (!visible_[p]) continue;
    points_[j] = static_cast<TGlyphPoint>(p);
    sorted_[j] = pos_[p];
    ++j;
  }
}

// A stable sort (only a strictly greater neighbour is swapped), so that points at the same
// longitude keep the table's order and the earlier one keeps its place.
void TPXGlyphSeparation::SortByPosition() {
  const int n = count_;
  for (int p = 0; p < n; ++p) {
    for (int i = 0; i + 1 < n - p; ++i) {
      if (sorted_[i] > sorted_[i + 1]) {
        std::swap(sorted_[i], sorted_[i + 1]);
        std::swap(points_[i], points_[i + 1]);
      }
    }
  }
}

void TPXGlyphSeparation::SpreadGlyphs() {
  const int n = count_;
  // Lay the glyphs out from the point after the widest empty arc, so that a crowd is pushed
  // into free space; the wrap-around gap is looked at first and wins a tie.
  double best = 0.0;
  int start = 0;
  for (int i = 0; i < n; ++i) {
    const double gap = i == 0 ? sorted_[0] + 360.0 - sorted_[n - 1] : sorted_[i] - sorted_[i - 1];
    if (gap > best) {
      best = gap;
      start = i;
    }
  }

  rotated_.assign(n, 0.0);
  for (int j = 0; j < n; ++j) rotated_[j] = sorted_[(start + j) % n];
  for (int k = 1; k < n; ++k)
    if (rotated_[k] < rotated_[k - 1]) rotated_[k] += 360.0;
  // Pushed against the already pushed predecessor, so a crowd spreads as a chain; exactly one
  // spacing apart is left alone, and the last is not compared with the first across the gap.
  std::vector<TGlyphPoint> points(n);
  for (int j = 0; j < n; ++j) points[j] = points_[(start + j) % n];
  for (int k = 0; k < n; ++k) {
    if (k > 0) {
      double spacing = glyphSeparation_;
      if (spacing_) {
        spacingRoom_ = rotated_[k] - rotated_[k - 1];
        spacing = std::max(spacing, spacing_(points[k - 1], points[k], Reduce360(rotated_[k - 1])));
      }
      if (rotated_[k] - rotated_[k - 1] < spacing) rotated_[k] = rotated_[k - 1] + spacing;
    }
    if (clearance_) rotated_[k] += clearance_(points[k], Reduce360(rotated_[k]));
  }
  for (int k = 0; k < n; ++k) rotated_[k] = spacing_ || clearance_ ? Reduce360(rotated_[k]) : NormalizeDegree(rotated_[k]);

  results_.assign(n, 0.0);
  for (int e = 0; e < n; ++e) results_[e] = rotated_[(n + e - start) % n];

  for (int e = 0; e < n; ++e) result_[points_[e]] = results_[e];
}
