#pragma once
// What each glyph of the glyph font stands for outside the program. On screen and in the
// program's own prints a glyph is its private-use character (GlyphFontChar, TextRuns.h) in the
// glyph face; whatever leaves the program (files, the clipboard, the accessibility interface)
// carries the glyph's standard Unicode character instead, and its word where Unicode has no
// character that the common symbol faces draw. The glyph font carries each glyph at its standard
// character too, so the same face draws both forms.
//
// The table sits with the font, below every reader and writer of rich text; core/GlyphCodes.h
// names the codes.
#include <string>
#include <string_view>

struct TGlyphCharacter {
  int code;           // the glyph font's code
  const char *name;   // what the glyph is called when it is spoken ("Lot of Fortune", "Ascendant")
  char32_t standard;  // its standard character; 0 where it has none
  const char *word;   // the text that stands for it where it has no standard character ("As")
};

// Every code of the glyph font: signs first (both Capricorn forms), then points, then marks. A
// chart point's name here is its name in the catalogue (core/ChartPoints.h), "Lot of " before a
// lot's, which core/GlyphCodes.cpp checks when it compiles.
//
// The symbols of Unicode's Miscellaneous Symbols block that the usual symbol faces (Segoe UI
// Symbol, DejaVu Sans, Apple Symbols) draw: planets, signs, nodes and the asteroids. The lots
// but Fortune, the angles and the Uranian points have words: Unicode has characters for the
// Uranian points and Transpluto, but only a rare face draws them, and a reader would see boxes.
inline constexpr TGlyphCharacter GlyphCodeTable[] = {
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
inline constexpr int GlyphCodeTableCount = static_cast<int>(sizeof GlyphCodeTable / sizeof GlyphCodeTable[0]);

// The entry of a code; nullptr for a code the table does not hold.
const TGlyphCharacter *GlyphCharacterOf(int code);

// The glyph code a standard character stands for in a glyph run: the first entry that has it
// (Capricorn's standard character gives its European form, 201); -1 for any other character.
int GlyphCodeOfStandard(char32_t c);

// The text of a glyph code as it leaves the program: its standard character or its word, UTF-8;
// a code outside the table gives "".
std::string GlyphOutsideText(int code);

// Whether a glyph code's text outside the program reads back as that code (its standard
// character is its own, not another code's, and it has one at all).
bool GlyphReadsBack(int code);

// The text with every glyph-font character (the private-use characters of GlyphFontChar) as it
// leaves the program; everything else stays as it is.
std::string OutsideText(const std::string &utf8);

// The glyph code of one character as the glyph font draws it: a private-use glyph character, or
// -1. Digits, blank and "-" keep their places in the font and are no glyphs of their own.
int GlyphCodeOfPrivate(char32_t c);

// What a screen reader is given for a glyph: its name in words ("Jupiter", "South Node", "Lot of
// Fortune"), which speech engines say where they skip the symbols; "" for a code the table does
// not hold.
std::string GlyphSpokenText(int code);

// The glyph a character stands for when it is spoken: a glyph-font character, or the standard
// symbol of a planet, sign, node, lot or asteroid (the degree and minute marks, which speech says
// as they are, stay marks); -1 for any other character.
int SpokenGlyphCode(char32_t c);

// The text as a screen reader is given it: every glyph as its name, a blank between the name
// and a word or number beside it.
std::string SpokenText(const std::string &utf8);

// Whether the text after a glyph without a standard character names that glyph already, as the
// lots' rows do (" (Spirit)" after Spirit's glyph): outside the program its word would say it
// twice, and it is left out.
bool GlyphNamedAfter(int code, std::string_view after);
