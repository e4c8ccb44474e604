/*
 * Turns toolbar bars and a dock state into line-based text and back. The reader returns an empty
 * layout unless the first line matches the header, then takes bar and state lines in whatever
 * order they come. The writer puts the bars first and one state line last, so a change to either
 * side's format needs the same change in the other.
 */
#include "shell/ToolbarLayoutText.h"

#include "platform/SealedBlob.h"
#include "platform/TextLines.h"

namespace {
constexpr std::string_view Header = "Horion toolbar layout 1";

// Splits at spaces only, so a tab stays inside its word. The views point into the line's text and
// must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < line.size();) {
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t from = at;
    while (at < line.size() && line[at] != ' ') ++at;
    if (at > from) words.push_back(line.substr(from, at - from));
  }
  return words;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}
}  // namespace

TToolbarLayoutText ReadToolbarLayoutText(std::string_view text) {
  TToolbarLayoutText layout;
  size_t at = 0;
  std::string_view line;
  if (!NextTextLine(text, at, line) || Trimmed(line) != Header) return layout;
  layout.Ours = true;
  while (NextTextLine(text, at, line)) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() >= 2 && words[0] == "state") {
      // The last state line counts, as it did before the checksum.
      const size_t from = line.find("state") + 5;
      layout.StateRefused = !OpenSealedBlob(line.substr(from), layout.State);
      continue;
    }
    if (words.size() < 2 || words[0] != "bar") continue;
    TToolbarLayoutBar bar;
    bar.Name = words[1];
    for (size_t w = 2; w < words.size(); ++w) {
      const std::string_view word = words[w];
      const size_t colon = word.find(':');
      const std::string_view name = word.substr(0, colon);
      if (name.empty()) continue;
      // "Lot:0" is hidden; "Lot:1", "Lot:" and a bare "Lot" are shown. The npos test comes first
      // because npos + 1 wraps to 0 and would compare the whole word.
      bar.Buttons.emplace_back(std::string(name), colon == std::string_view::npos || word.substr(colon + 1) != "0");
    }
    layout.Bars.push_back(std::move(bar));
  }
  return layout;
}

std::string ToolbarLayoutText(const std::vector<TToolbarLayoutBar> &bars, std::string_view state) {
  std::string text(Header);
  text += '\n';
  for (const TToolbarLayoutBar &bar : bars) {
    // Names go out unescaped: a space in one would split it on reading.
    text += "bar " + bar.Name;
    for (const auto &[name, shown] : bar.Buttons) text += ' ' + name + (shown ? ":1" : ":0");
    text += '\n';
  }
  text += "state " + SealedBlobText(state) + '\n';
  return text;
}
