/*
 * Converts both ways through one 32-entry table for bytes 0x80 to 0x9F and by equal numbers for
 * the other bytes, so that the two directions stay inverse. The string functions go character by
 * character through the single-character ones and leave the UTF-8 coding to AppendUtf8 and
 * NextUtf8.
 */
#include "platform/CodePage1252.h"

#include "platform/Utf8.h"

namespace {

// Bytes 0x80 .. 0x9F; the rest of the code page is Latin-1.
constexpr char32_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

}  // namespace

char32_t Cp1252Char(unsigned char b) { return b >= 0x80 && b < 0xA0 ? High[b - 0x80] : static_cast<char32_t>(b); }

int Cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  // The position in the table gives the byte: U+20AC stands at 0 and gives 0x80. U+0080 is in
  // neither the ranges above nor the table, so it gives -1.
  for (int k = 0; k < 32; ++k)
    if (High[k] == c) return 0x80 + k;
  return -1;
}

std::string Cp1252ToUtf8(const std::string &bytes) {
  std::string out;
  out.reserve(bytes.size());
  // A file's text is mostly ASCII, the same bytes in both: copied a run at a time.
  for (size_t i = 0; i < bytes.size();) {
    size_t end = i;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
    out.append(bytes, i, end - i);
    if (end < bytes.size()) AppendUtf8(out, Cp1252Char(static_cast<unsigned char>(bytes[end++])));
    i = end;
  }
  return out;
}

bool Utf8ToCp1252(const std::string &text, std::string &bytes) {
  bytes.clear();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    if (!NextUtf8(text, i, c)) return false;
    const int b = Cp1252Byte(c);
    if (b < 0) return false;
    out += static_cast<char>(b);
  }
  // Handed over only after the last character has converted, so a failure midway leaves no partial
  // text.
  bytes = std::move(out);
  return true;
}
