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

// Decodes one UTF-8 sequence at i; false for a malformed one.
bool NextUtf8(const std::string &s, size_t &i, char32_t &c) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra;
  if (b < 0x80) { c = b; extra = 0; }
  else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
  else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
  else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
  else return false;
  if (i + extra >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) return false;
    c = (c << 6) | (n & 0x3F);
  }
  i += extra + 1;
  return true;
}

}  // namespace

std::string Cp1252ToUtf8(const std::string &bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? High[b - 0x80] : static_cast<char32_t>(b));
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
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    int found = -1;
    for (int k = 0; k < 32; ++k)
      if (High[k] == c) found = k;
    if (found < 0) return false;
    out += static_cast<char>(0x80 + found);
  }
  bytes = std::move(out);
  return true;
}
