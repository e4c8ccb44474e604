#pragma once
// Lines of a text file as other programs leave them: ended by CR LF, by LF alone or by CR alone
// (old Macintosh editors and some mail programs), all three alike, never a line end kept.
#include <string_view>

// The line that starts at `start`, which then moves past its end; false at the end of the text.
// A text that ends with a line end has no empty line after it.
inline bool NextTextLine(std::string_view text, size_t &start, std::string_view &line) {
  if (start >= text.size()) return false;
  // A loop of two comparisons: find_first_of looks each byte up in its set with a call.
  size_t end = start;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  line = text.substr(start, end - start);
  start = end + 1;
  if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  return true;
}
