/*
 * Appends hint rectangles, reordering corner arguments into the item's X and Y ranges, and
 * searches them linearly.
 */
#include "display/PXHints.h"

void THintCollection::AddHint(const std::string &hint, int lowX, int lowY, int highX, int highY) {
  items_.push_back(THintItem{hint, lowX, highX, lowY, highY});
}

const THintItem *THintCollection::HintAt(int x, int y) const {
  for (const THintItem &item : items_)
    if (item.Contains(x, y)) return &item;
  return nullptr;
}
