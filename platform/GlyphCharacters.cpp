#include "platform/GlyphCharacters.h"

#include "platform/TextRuns.h"
#include "platform/Utf8.h"

// The symbols of Unicode's Miscellaneous Symbols block that the usual symbol faces (Segoe UI
// Symbol, DejaVu Sans, Apple Symbols) draw: planets, signs, nodes and the asteroids. The lots
// but Fortune, the angles and the Uranian points have words: Unicode has characters for the
// Uranian points and Transpluto, but only a rare face draws them, and a reader would see boxes.
const TGlyphCharacter GlyphCodeTable[] = {
    {192, "Aries", U'\u2648', "Aries"},
    {193, "Taurus", U'\u2649', "Taurus"},
    {194, "Gemini", U'\u264A', "Gemini"},
    {195, "Cancer", U'\u264B', "Cancer"},
    {196, "Leo", U'\u264C', "Leo"},
    {197, "Virgo", U'\u264D', "Virgo"},
    {198, "Libra", U'\u264E', "Libra"},
    {199, "Scorpio", U'\u264F', "Scorpio"},
    {200, "Sagittarius", U'\u2650', "Sagittarius"},
    {201, "Capricorn", U'\u2651', "Capricorn"},
    {143, "Capricorn", U'\u2651', "Capricorn"},
    {202, "Aquarius", U'\u2652', "Aquarius"},
    {203, "Pisces", U'\u2653', "Pisces"},
    {208, "Sun", U'\u2609', "Sun"},
    {209, "Moon", U'\u263D', "Moon"},
    {210, "Mercury", U'\u263F', "Mercury"},
    {211, "Venus", U'\u2640', "Venus"},
    {212, "Mars", U'\u2642', "Mars"},
    {213, "Jupiter", U'\u2643', "Jupiter"},
    {214, "Saturn", U'\u2644', "Saturn"},
    {215, "Uranus", U'\u2645', "Uranus"},
    {216, "Neptune", U'\u2646', "Neptune"},
    {217, "Pluto", U'\u2647', "Pluto"},
    {187, "North Node", U'\u260A', "NN"},
    {189, "South Node", U'\u260B', "SN"},
    // The circled cross, the tradition's sign of Fortune, is in every symbol face.
    {190, "Lot of Fortune", U'\u2297', "Fortune"},
    {182, "Lot of Spirit", 0, "Spirit"},
    {184, "Lot of Exaltation", 0, "Exalt"},
    {183, "Lot of Basis", 0, "Basis"},
    {221, "Chiron", U'\u26B7', "Chiron"},
    {220, "Ceres", U'\u26B3', "Ceres"},
    {227, "Pallas", U'\u26B4', "Pallas"},
    {224, "Juno", U'\u26B5', "Juno"},
    {229, "Vesta", U'\u26B6', "Vesta"},
    {222, "Cupido", 0, "Cupido"},
    {223, "Hades", 0, "Hades"},
    {231, "Zeus", 0, "Zeus"},
    {225, "Kronos", 0, "Kronos"},
    {219, "Apollon", 0, "Apollon"},
    {218, "Admetos", 0, "Admetos"},
    {230, "Vulcanus", 0, "Vulcanus"},
    {228, "Poseidon", 0, "Poseidon"},
    {185, "Transpluto", 0, "Transpluto"},
    {175, "Ascendant", 0, "As"},
    {176, "Midheaven", 0, "Mc"},
    {173, "degree", U'\u00B0', "deg"},
    {174, "minute", U'\u2032', "min"},
    {204, "retrograde", U'\u211E', "R"},
};
const int GlyphCodeTableCount = static_cast<int>(sizeof GlyphCodeTable / sizeof GlyphCodeTable[0]);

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
      if (!GlyphNamedAfter(code, std::string_view(utf8).substr(i))) out += GlyphOutsideText(code);
    }
    // The font's number characters at their private places (a file of another writer may hold
    // them) are the numbers themselves.
    else if (c >= 0xF020 && c < 0xF07F) out += static_cast<char>(c - 0xF000);
    else out.append(utf8, from, i - from);
  }
  return out;
}
