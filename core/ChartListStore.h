#pragma once
// The lines of the chart list as the main window numbers them, and the chart that is chosen.
// Line i always stands for item i of the chart list. The main window writes the lines and its
// current line here; the chart view, the bi-wheel setup and the time-lord views read them, and a
// window that chooses another chart says so here, so that the main window follows.
#include <functional>
#include <string>
#include <vector>

class ChartListStore {
public:
  using TListener = std::function<void(int index)>;

  const std::vector<std::string> &Lines() const { return lines_; }
  int Count() const { return static_cast<int>(lines_.size()); }
  void AddLine(const std::string &line) { lines_.push_back(line); }
  // A line outside the list is left alone.
  void DeleteLine(int index);
  // No lines, and no chart chosen.
  void Clear();

  // The index of the chosen chart, -1 for none.
  int Chosen() const { return chosen_; }
  // Makes index (-1: none) the chosen chart and tells every listener, in the order they were
  // added, also when it was chosen already: a choice puts the main window's selection to that
  // one line whatever it held.
  void Choose(int index);
  void OnChosen(TListener listener) { listeners_.push_back(std::move(listener)); }

private:
  std::vector<std::string> lines_;
  int chosen_ = -1;
  std::vector<TListener> listeners_;
};
