#pragma once
// The glyph-font character codes by name, and the character that draws a code. The table of every
// code with its standard character and its word is the glyph font's (platform/GlyphCharacters.h).
#include <string>

#include "platform/GlyphCharacters.h"

namespace GlyphCode {
// Signs; Capricorn has a European form (201) and another (143).
constexpr int Aries = 192, Taurus = 193, Gemini = 194, Cancer = 195, Leo = 196, Virgo = 197,
              Libra = 198, Scorpio = 199, Sagittarius = 200, CapricornEuro = 201, CapricornOther = 143,
              Aquarius = 202, Pisces = 203;
// Planets and points.
constexpr int Sun = 208, Moon = 209, Mercury = 210, Venus = 211, Mars = 212, Jupiter = 213, Saturn = 214,
              Uranus = 215, Neptune = 216, Pluto = 217, NorthNode = 187, SouthNode = 189, Fortune = 190,
              Spirit = 182, Exaltation = 184, Basis = 183, Chiron = 221, Ceres = 220, Pallas = 227, Juno = 224,
              Vesta = 229, Cupido = 222, Hades = 223, Zeus = 231, Kronos = 225, Apollon = 219, Admetos = 218,
              Vulcanus = 230, Poseidon = 228, Transpluto = 185, Ascendant = 175, Midheaven = 176;
// Marks of the image and the reports.
constexpr int Degree = 173, Minute = 174, Retrograde = 204;
// A point without a glyph of its own.
constexpr int None = 0;
}  // namespace GlyphCode

// The two-letter abbreviation of sign (1 Aries "Ar" .. 12 Pisces "Pi"); "" outside 1 .. 12.
const char *SignAbbreviation(int sign);

// The code of sign sign (1 Aries .. 12 Pisces) in the given Capricorn style.
int SignCode(int sign, bool euroCapricorn);

// Sign letter "A" .. "L" to 192 .. 203 ("J" 201 or 143 by euroCapricorn); any other text 173.
int SignGlyphCode(const std::string &letter, bool euroCapricorn);

// A point, mark or sign name to its code; "-" gives 45; any other text 192.
int GlyphCodeOf(const std::string &name, bool euroCapricorn = false);

// The character of the glyph font that draws code: U+F000 + code in the private use area,
// because several codes are control or soft-hyphen points that text shaping drops; digits,
// blank and "-" stay at their ASCII places.
char32_t GlyphChar(int code);
// GlyphChar as UTF-8 text.
std::string GlyphText(int code);
// Every character of text (byte codes of the glyph font) mapped through GlyphChar, as UTF-8.
std::string GlyphString(const std::string &codes);
