#pragma once
// The tips of the tip-of-the-day dialog.
#include <array>
#include <string>

constexpr int TipCount = 75;
const std::array<std::string, TipCount> &TipTable();

// A stored "LastTip" brought into -1 .. TipCount - 1; anything outside starts again before
// the first tip.
int TipIndexInRange(int index);
