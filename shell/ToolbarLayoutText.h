#pragma once
// The text of the toolbar layout file, "toolsettings.fil":
//   Horion toolbar layout 1
//   bar <toolbar name> <action name>:<1 shown|0 hidden> ...
//   state <the main window's dock state, base64> <its SHA-256>
// Read as any file from outside is: any line ends, unknown lines skipped, and the dock state,
// which only Qt reads, taken only with the checksum this program wrote beside it (SealedBlob.h).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TToolbarLayoutBar {
  std::string Name;
  std::vector<std::pair<std::string, bool>> Buttons;  // action name, shown
};

struct TToolbarLayoutText {
  bool Ours = false;  // the first line is the file's own; otherwise nothing else was read
  std::vector<TToolbarLayoutBar> Bars;
  std::string State;          // the dock state to restore; empty: none, or none to trust
  bool StateRefused = false;  // a state line whose checksum is missing or does not hold
};

TToolbarLayoutText ReadToolbarLayoutText(std::string_view text);
std::string ToolbarLayoutText(const std::vector<TToolbarLayoutBar> &bars, std::string_view state);
