#pragma once
// Rectangular regions of a picture, each with a hint text: the drawing fills them and the
// mouse handler asks which one a point lies in. The heliacal report uses the list as plain texts.
#include <string>
#include <vector>

struct THintItem {
  std::string Hint;
  int LowX = 0, HighX = 0, LowY = 0, HighY = 0;  // inclusive

  bool Contains(int x, int y) const { return LowX <= x && x <= HighX && LowY <= y && y <= HighY; }
};

class THintCollection {
public:
  // In the argument order the drawing uses: text, left, top, right, bottom.
  void AddHint(const std::string &hint, int lowX, int lowY, int highX, int highY);
  int Count() const { return static_cast<int>(items_.size()); }
  const THintItem &Items(int index) const { return items_[static_cast<size_t>(index)]; }
  void Clear() { items_.clear(); }
  // The first region added that holds the point, or null: overlaps go to the earlier one.
  const THintItem *HintAt(int x, int y) const;

private:
  std::vector<THintItem> items_;
};

class TPXHints {
public:
  const THintCollection &HintSet() const { return hintSet_; }
  THintCollection &HintSet() { return hintSet_; }
  // Copies the other collection's items into this component's own collection.
  void SetHintSet(const THintCollection &other) { hintSet_ = other; }

private:
  THintCollection hintSet_;
};
