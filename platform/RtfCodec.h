#pragma once
// Rich Text Format to and from the document model (TextRuns.h), in plain C++.
//
// The writer writes ANSI RTF in code page 1252 with a font and a colour table: characters of the
// code page as \'hh, others as \uN with "?" as the fallback. A glyph of the glyph font
// "QuillGlyphs" leaves as its standard Unicode character (platform/GlyphCharacters.h) in that
// face, which the font table gives a common symbol face as its alternative, or as its word where
// it has none; the blanks, digits and words of a glyph run go in font 0, so that a reader without
// the glyph font reads them. Where the character alone would not tell the program which glyph it
// stands for (Capricorn's second form, a word), the group carries the code in a control word of
// the program's own, which other readers skip. Every paragraph is left to right. The font table
// names each family once, whatever the case of its spellings; sizes are written for complex
// scripts as well (\afs), bold and italic too (\ab, \ai).
//
// The reader reads both what this writer writes and what it wrote before: a glyph face in the
// symbol character set (\fcharset2), or named without a character set, takes each byte as a
// glyph code, and \uN of a private-use glyph character or of a glyph's standard character gives
// that glyph.
//
// The reader takes what word processors write and never fails: unknown control words and
// {\*...} destinations are skipped, as are \info, pictures and \binN data, though the document
// tells what it could not keep (`Lost`, TRtfLoss); a table row reads as one left-aligned line of
// its cells parted by tabs, a list item as its bullet or number and a tab; styles give their formats where they are applied;
// \ucN is honoured; unbalanced braces and a cut-off file give what was read; nesting is bounded
// and read without recursion; font and colour indexes outside their tables give the defaults.
#include <functional>
#include <string>

#include "platform/TextRuns.h"

// The face the font table names as the glyph font's alternative, and the control word that
// carries a glyph's code.
inline constexpr const char *GlyphFallbackFace = "Segoe UI Symbol";
inline constexpr const char *GlyphCodeWord = "horionglyph";

struct TRtfWriteOptions {
  std::string DefaultFace = "Arial";  // font 0, the face of runs that name none
  double DefaultSize = 0;             // points for runs of no size; 0 leaves the reader's default
  // The family the font table names for a face (a generic name such as "Sans Serif" means
  // nothing to a word processor); the face itself where this is empty.
  std::function<std::string(const std::string &face)> FamilyOf;
  // The width in twips of a run's text as a reader lays it out in the run's face and size. Where
  // it is given, a table's column whose cells the file writes wider than the screen shows them (a
  // glyph's word is wider than the glyph) moves its next tab stop, and the stops after it, on in
  // every line of the table, so that each cell still stands in its column.
  std::function<double(const TTextRun &run)> Measure;
};

std::string WriteRtf(const TTextDocument &doc, const TRtfWriteOptions &options = {});
// What a file held that the document model cannot keep, which writing the document over the
// file removes there: a mask of these.
enum TRtfLoss : unsigned {
  rlPictures = 1,  // pictures, drawn shapes, embedded objects
  rlFields = 2,    // fields other than links (page numbers, dates), read as their last text
  rlNotes = 4,     // footnotes, comments, headers and footers
  rlTables = 8,    // tables, read as lines of cells parted by tabs (borders and shading gone)
  rlLists = 16,    // lists, read as their bullet or number characters
  rlLinks = 32,    // links, read as their text without their targets
};

TTextDocument ReadRtf(const std::string &bytes);
// The lines one by one as they are read, so that a long file needs no model of its own beside
// the document it fills; the TRtfLoss mask of what the file held that the model cannot keep.
unsigned ReadRtf(const std::string &bytes, const std::function<void(TTextLine &&)> &line);

// True when the bytes begin with "{\rtf": any other file is plain text.
bool IsRtf(const std::string &bytes);

// The text of a plain file: UTF-8 when the bytes are valid UTF-8 (a byte order mark dropped),
// else code page 1252.
std::string PlainFileText(const std::string &bytes);
