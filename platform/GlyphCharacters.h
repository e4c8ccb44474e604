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

// Every code of the glyph font: signs first (both Capricorn forms), then points, then marks.
extern const TGlyphCharacter GlyphCodeTable[];
extern const int GlyphCodeTableCount;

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
