#pragma once
// The one document model for text output: lines of runs, each run one stretch of text in one
// format. Reports, exported lists and the Export Editor build it; the RTF codec and the
// rich-text control both read and write it. Plain C++, so engines can build documents too.
#include <cstdint>
#include <string>
#include <vector>

enum TTextAlign { taLeft, taCenter, taRight, taJustify };

struct TTextRun {
  std::string Text;   // UTF-8; a tab is "\t"
  std::string Face;   // font family; empty for the document's default
  double Size = 0;    // points; 0 for the document's default
  int32_t Color = -1; // 0xRRGGBB; -1 for the default colour
  bool Bold = false, Italic = false, Underline = false;

  bool SameFormat(const TTextRun &o) const {
    return Face == o.Face && Size == o.Size && Color == o.Color && Bold == o.Bold && Italic == o.Italic &&
           Underline == o.Underline;
  }
  bool operator==(const TTextRun &o) const { return Text == o.Text && SameFormat(o); }
};

struct TTextLine {
  std::vector<TTextRun> Runs;
  TTextAlign Align = taLeft;
  std::vector<int> Tabs;  // tab stops in twips (1/1440 inch) from the left margin, ascending

  std::string Text() const {
    std::string t;
    for (const TTextRun &r : Runs) t += r.Text;
    return t;
  }
  bool operator==(const TTextLine &o) const { return Runs == o.Runs && Align == o.Align && Tabs == o.Tabs; }
};

struct TTextDocument {
  std::vector<TTextLine> Lines;

  // Appends text in the given format to the last line (a first line when there is none),
  // joining it to the last run when the formats agree.
  void Append(const TTextRun &run) {
    if (Lines.empty()) Lines.emplace_back();
    std::vector<TTextRun> &runs = Lines.back().Runs;
    if (!runs.empty() && runs.back().SameFormat(run)) runs.back().Text += run.Text;
    else runs.push_back(run);
  }
  TTextLine &NewLine() { return Lines.emplace_back(); }
};

// The glyph font: a run in this face holds glyph characters, and each glyph code c is drawn by
// GlyphFontChar(c), U+F000 + c in the private use area; digits, blank and "-" stay at ASCII.
inline constexpr const char *GlyphFaceName = "QuillGlyphs";

inline char32_t GlyphFontChar(int code) {
  if ((code >= '0' && code <= '9') || code == ' ' || code == '-') return static_cast<char32_t>(code);
  return static_cast<char32_t>(0xF000 + (code & 0xFF));
}

// The glyph code a character of a glyph run draws; -1 for a character no code maps to.
inline int GlyphFontCode(char32_t c) {
  if (c >= 0xF000 && c <= 0xF0FF) return static_cast<int>(c - 0xF000);
  if ((c >= '0' && c <= '9') || c == ' ' || c == '-') return static_cast<int>(c);
  return -1;
}
