#include "reports/HtmlTemplate.h"

#include <algorithm>

std::string FillTemplate(std::string_view text, const TTagSource &tag) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find("<#", pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find('>', open + 2);
    if (close == std::string_view::npos) break;  // an unclosed tag is copied as text
    out.append(text.substr(pos, open - pos));
    std::string_view inside = text.substr(open + 2, close - open - 2);
    const size_t blank = inside.find_first_of(" \t\r\n");
    const std::string_view name = blank == std::string_view::npos ? inside : inside.substr(0, blank);
    if (tag) out += tag(name);
    pos = close + 1;
  }
  out.append(text.substr(pos));
  return out;
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // A control character (a NUL in a chart name) has no place in a page, not even as a
      // reference: it shows as the replacement character, as a browser would show it.
      default:
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
          out += "\xEF\xBF\xBD";
        else
          out += c;
    }
  }
  return out;
}

std::string UrlAttribute(std::string_view path) {
  static const char *hex = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return HtmlEscape(encoded);
}

namespace {
// The names Windows keeps for its devices, with or without an extension.
bool WindowsDeviceName(const std::string &stem) {
  std::string upper;
  for (const char c : stem.substr(0, stem.find('.'))) upper += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();
  for (const char *name : {"CON", "PRN", "AUX", "NUL"})
    if (upper == name) return true;
  return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) && upper[3] >= '1' &&
         upper[3] <= '9';
}
}  // namespace

std::optional<std::string> ChartFileStem(std::string_view name) {
  std::string stem;
  stem.reserve(name.size());
  // Besides the folder marks, what Windows and FAT refuse in a name, so that a Reports folder can
  // be copied to such a disk or zipped for Windows.
  for (unsigned char c : name)
    stem += (c < 32 || c == 127 || std::string_view("/\\\":*?<>|").find(static_cast<char>(c)) != std::string_view::npos)
                ? '_'
                : static_cast<char>(c);
  if (stem.empty() || stem.front() == '.') return std::nullopt;
  // Windows refuses such a name whatever follows its first dot.
  if (WindowsDeviceName(stem)) stem.insert(std::min(stem.find('.'), stem.size()), 1, '_');
  // Room for the longest extension and a save's temporary suffix within the 255 bytes of a name,
  // cut where a character begins.
  if (stem.size() > MaxFileStemBytes) {
    size_t cut = MaxFileStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    // Bytes that begin no character at all are no UTF-8: any cut is one.
    stem.resize(cut > 0 ? cut : MaxFileStemBytes);
  }
  return stem;
}
