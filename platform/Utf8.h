#pragma once
// UTF-8 encoding and decoding of single characters, for the engines' std::string texts.
#include <string>

inline void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 sequence at i into c and moves i past it; false (i unchanged) for a
// malformed, overlong or cut-off sequence.
inline bool NextUtf8(const std::string &s, size_t &i, char32_t &c) {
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
  // An overlong form ("\xC0\xAF" for "/"), a surrogate or a code beyond Unicode is no UTF-8: it
  // would pass a check of the text as one character and come out as another.
  static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (c < least[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
  i += extra + 1;
  return true;
}
