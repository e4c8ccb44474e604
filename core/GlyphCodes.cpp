#include "core/GlyphCodes.h"

#include "core/ChartPoints.h"
#include "platform/GlyphCharacters.h"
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
// The points named by their converter stem: the planets, the angles, the principal lots and
// the node, and the node's opposite, which is no point of its own.
constexpr bool NamedPoint(const TChartPointRow &r) {
  return r.Family == pfPlanet || r.Family == pfAngle || r.Family == pfPrincipalLot || r.Family == pfNode;
}
constexpr TNamed kSouthNode{"SN", GlyphCode::SouthNode};

// The glyph font's table says each point's glyph in the point's own name: a point's glyph has its
// entry there, named as the catalogue names it ("Lot of " before a lot's), and every point entry
// of the table is a point's own glyph (the South Node's aside).
constexpr bool Named(const char *spoken, const TChartPointRow &r) {
  if (r.Kind == pkLot) {
    for (const char *lot = "Lot of "; *lot; ++lot, ++spoken)
      if (*spoken != *lot) return false;
  }
  return SameStem(spoken, r.Name);
}
constexpr bool OwnGlyph(const TChartPointRow &r) {
  return r.Glyph != GlyphCode::None && !(r.Kind == pkLot && r.Lot.Hermetic);
}
constexpr bool FontNamesThePoints() {
  for (const TChartPointRow &r : ChartPoints) {
    if (!OwnGlyph(r)) continue;
    int entries = 0;
    for (const TGlyphCharacter &g : GlyphCodeTable) {
      if (g.code != r.Glyph) continue;
      ++entries;
      if (!Named(g.name, r)) return false;
    }
    if (entries != 1) return false;
  }
  for (const TGlyphCharacter &g : GlyphCodeTable) {
    const bool sign =
        g.code == GlyphCode::CapricornOther || (g.code >= GlyphCode::Aries && g.code < GlyphCode::Aries + 12);
    const bool mark = g.code == GlyphCode::Degree || g.code == GlyphCode::Minute || g.code == GlyphCode::Retrograde;
    if (sign || mark || g.code == kSouthNode.code) continue;
    bool point = false;
    for (const TChartPointRow &r : ChartPoints) point = point || (OwnGlyph(r) && r.Glyph == g.code);
    if (!point) return false;
  }
  return true;
}
static_assert(FontNamesThePoints(),
              "the glyph font's table (platform/GlyphCharacters.h) names each point's glyph as the catalogue does");
constexpr std::array<TNamed, 3> kMarkNames{{{"R", 204}, {"Deg", 173}, {"Min", 174}}};
constexpr std::array<const char *, 12> kSignNames{"Aries", "Taurus", "Gemini", "Cancer",
                                                   "Leo", "Virgo", "Libra", "Scorpio",
                                                   "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
}  // namespace

int GlyphCodeOf(const std::string &name, bool euroCapricorn) {
  for (const TChartPointRow &r : ChartPoints)
    if (NamedPoint(r) && name == r.Converter) return r.Glyph;
  if (name == kSouthNode.name) return kSouthNode.code;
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
