#include "core/ChartListStore.h"

void ChartListStore::DeleteLine(int index) {
  if (index < 0 || index >= Count()) return;
  lines_.erase(lines_.begin() + index);
}

void ChartListStore::Clear() {
  lines_.clear();
  chosen_ = -1;
}

void ChartListStore::Choose(int index) {
  chosen_ = index;
  for (const TListener &listener : listeners_) listener(index);
}
