#pragma once
// Lines of a text file as other programs leave them: ended by CR LF, by LF alone or by CR alone
// (old Macintosh editors and some mail programs), all three alike, never a line end kept.
#include <algorithm>
#include <cstring>
#include <string_view>

// The line that starts at `start`, which then moves past its end; false at the end of the text.
// A text that ends with a line end has no empty line after it.
inline bool NextTextLine(std::string_view text, size_t &start, std::string_view &line) {
  if (start >= text.size()) return false;
  // The C library's search for either end, a stretch at a time: a text of CRs alone would have
  // the search for an LF run to its end for every line.
  constexpr size_t Stretch = 256;
  size_t end = start;
  while (end < text.size()) {
    const char *at = text.data() + end;
    const size_t length = std::min(Stretch, text.size() - end);
    const auto *lf = static_cast<const char *>(std::memchr(at, '\n', length));
    const auto *cr = static_cast<const char *>(std::memchr(at, '\r', lf ? static_cast<size_t>(lf - at) : length));
    if (cr || lf) {
      end += static_cast<size_t>((cr ? cr : lf) - at);
      break;
    }
    end += length;
  }
  line = text.substr(start, end - start);
  start = end + 1;
  if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  return true;
}
