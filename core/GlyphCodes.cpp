#include "core/GlyphCodes.h"

#include "platform/TextRuns.h"
#include "platform/Utf8.h"

#include <array>

const char *SignAbbreviation(int sign) {
  static const char *const abbr[12] = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sa", "Cp", "Aq", "Pi"};
  return sign >= 1 && sign <= 12 ? abbr[sign - 1] : "";
}

int SignCode(int sign, bool euroCapricorn) {
  if (sign < 1 || sign > 12) return GlyphCode::Degree;
  if (sign == 10) return euroCapricorn ? GlyphCode::CapricornEuro : GlyphCode::CapricornOther;
  return GlyphCode::Aries + sign - 1;
}

int SignGlyphCode(const std::string &letter, bool euroCapricorn) {
  if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'L') return GlyphCode::Degree;
  return SignCode(letter[0] - 'A' + 1, euroCapricorn);
}

namespace {
struct TNamed {
  const char *name;
  int code;
};
constexpr std::array<TNamed, 18> kPointNames{{
    {"Sun", 208}, {"Moon", 209}, {"Mercury", 210}, {"Venus", 211}, {"Mars", 212}, {"Jupiter", 213},
    {"Saturn", 214}, {"Uranus", 215}, {"Neptune", 216}, {"Pluto", 217}, {"Fortune", 190},
    {"Spirit", 182}, {"Exalt", 184}, {"Basis", 183}, {"Asc", 175}, {"Mc", 176}, {"NN", 187}, {"SN", 189},
}};
constexpr std::array<TNamed, 3> kMarkNames{{{"R", 204}, {"Deg", 173}, {"Min", 174}}};
constexpr std::array<const char *, 12> kSignNames{"Aries", "Taurus", "Gemini", "Cancer",
                                                   "Leo", "Virgo", "Libra", "Scorpio",
                                                   "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
}  // namespace

int GlyphCodeOf(const std::string &name, bool euroCapricorn) {
  for (const auto &p : kPointNames)
    if (name == p.name) return p.code;
  for (const auto &m : kMarkNames)
    if (name == m.name) return m.code;
  for (int i = 0; i < 12; ++i)
    if (name == SignAbbreviation(i + 1) || name == kSignNames[i]) return SignCode(i + 1, euroCapricorn);
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'L') return SignGlyphCode(name, euroCapricorn);
  if (name == "-") return '-';
  return GlyphCode::Aries;
}

char32_t GlyphChar(int code) { return GlyphFontChar(code); }

std::string GlyphText(int code) {
  std::string out;
  AppendUtf8(out, GlyphChar(code));
  return out;
}

std::string GlyphString(const std::string &codes) {
  std::string out;
  for (unsigned char c : codes) out += GlyphText(c);
  return out;
}
