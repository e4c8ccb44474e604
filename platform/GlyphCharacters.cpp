/*
 * Turns glyph codes into text for use outside the program and for speech, and maps characters back
 * to codes. OutsideText and SpokenText walk UTF-8 text one character at a time, ask the lookups
 * whether it is a glyph, and write its replacement or the character itself. All lookups rest on
 * GlyphCodeTable, by code through a shared index built at first use, by standard character through
 * a scan.
 */
#include "platform/GlyphCharacters.h"

#include "platform/TextRuns.h"
#include "platform/Utf8.h"

namespace {
// The entry of each of the 256 codes, found without a walk through the table.
struct TByCode {
  const TGlyphCharacter *entry[256] = {};
  TByCode() {
    for (int i = 0; i < GlyphCodeTableCount; ++i) entry[GlyphCodeTable[i].code & 0xFF] = &GlyphCodeTable[i];
  }
};
const TByCode &ByCode() {
  static const TByCode table;
  return table;
}
}  // namespace

const TGlyphCharacter *GlyphCharacterOf(int code) { return code >= 0 && code < 256 ? ByCode().entry[code] : nullptr; }

int GlyphCodeOfStandard(char32_t c) {
  // Entries without a standard character hold 0, so without this test a NUL would match the first
  // of them, code 182.
  if (c == 0) return -1;
  for (int i = 0; i < GlyphCodeTableCount; ++i)
    if (GlyphCodeTable[i].standard == c) return GlyphCodeTable[i].code;
  return -1;
}

std::string GlyphOutsideText(int code) {
  const TGlyphCharacter *g = GlyphCharacterOf(code);
  if (!g) return {};
  if (!g->standard) return g->word;
  std::string out;
  AppendUtf8(out, g->standard);
  return out;
}

bool GlyphReadsBack(int code) {
  const TGlyphCharacter *g = GlyphCharacterOf(code);
  // Code 143 fails here: its U+2651 is found first at 201, so only 201 reads back.
  return g && g->standard && GlyphCodeOfStandard(g->standard) == code;
}

int GlyphCodeOfPrivate(char32_t c) {
  if (c < 0xF000 || c > 0xF0FF) return -1;
  const int code = static_cast<int>(c - 0xF000);
  return GlyphCharacterOf(code) ? code : -1;
}

bool GlyphNamedAfter(int code, std::string_view after) {
  const TGlyphCharacter *g = GlyphCharacterOf(code);
  if (!g || g->standard) return false;
  const std::string named = std::string(" (") + g->word + ")";
  return after.substr(0, named.size()) == named;
}

std::string GlyphSpokenText(int code) {
  const TGlyphCharacter *g = GlyphCharacterOf(code);
  return g ? g->name : "";
}

int SpokenGlyphCode(char32_t c) {
  // This comes before the range test, so a private-use degree glyph (U+F0AD, code 173) is spoken
  // by name while a plain U+00B0 stays a mark.
  if (const int code = GlyphCodeOfPrivate(c); code >= 0) return code;
  if (c < 0x2000 || c == U'\u2032') return -1;
  return GlyphCodeOfStandard(c);
}

namespace {
bool LetterOrDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x2000);
}
}  // namespace

std::string SpokenText(const std::string &utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  bool lastWord = false;  // the last thing written ends in a letter or digit
  for (size_t i = 0; i < utf8.size();) {
    char32_t c;
    if (!NextUtf8(utf8, i, c)) {
      // A byte that does not decode is copied as it is, and stepping past it keeps the loop
      // moving.
      out += utf8[i++];
      lastWord = false;
      continue;
    }
    const int code = SpokenGlyphCode(c);
    if (code < 0) {
      if (c >= 0xF020 && c < 0xF07F) c -= 0xF000;
      AppendUtf8(out, c);
      lastWord = LetterOrDigit(c);
      continue;
    }
    if (lastWord) out += ' ';
    out += GlyphSpokenText(code);
    // A glyph after it is parted by its own blank.
    size_t next = i;
    char32_t n;
    if (next < utf8.size() && NextUtf8(utf8, next, n) && LetterOrDigit(n) && SpokenGlyphCode(n) < 0) out += ' ';
    lastWord = true;
  }
  return out;
}

std::string OutsideText(const std::string &utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t from = i;
    char32_t c;
    if (!NextUtf8(utf8, i, c)) {
      out += utf8[i++];
      continue;
    }
    if (const int code = GlyphCodeOfPrivate(c); code >= 0) {
      // The code 182 glyph before " (Spirit)" writes nothing, leaving " (Spirit)" to follow.
      if (!GlyphNamedAfter(code, std::string_view(utf8).substr(i))) out += GlyphOutsideText(code);
    }
    // The font's number characters at their private places (a file of another writer may hold
    // them) are the numbers themselves.
    else if (c >= 0xF020 && c < 0xF07F) out += static_cast<char>(c - 0xF000);
    else out.append(utf8, from, i - from);
  }
  return out;
}
