#pragma once
// The one document model for text output: lines of runs, each run one stretch of text in one
// format. Reports, exported lists and the Export Editor build it; the RTF codec and the
// rich-text control both read and write it. Plain C++, so engines can build documents too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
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

// How a tab stop places the text after its tab: from the stop on, or with the first "." of that
// text at the stop (a column of numbers lined up on their decimal points, however wide the
// digits, signs and blanks before it are).
enum TTabKind : uint8_t { tkLeft, tkDecimal };

// The tab stops of a paragraph, in twips (1/1440 inch) from the left margin, ascending, each of
// a kind. Lines with the same stops share one list: a long document of short paragraphs would
// otherwise hold a copy of its tab list in every line, many times the size of the file. A change
// makes a list of the line's own.
class TTabStops {
public:
  using value_type = int;
  using const_iterator = std::vector<int>::const_iterator;
  using iterator = const_iterator;

  TTabStops() = default;
  TTabStops(std::initializer_list<int> stops) : TTabStops(std::vector<int>(stops)) {}
  // kinds: one a stop, or none for stops that are all left stops.
  explicit TTabStops(std::vector<int> stops, std::vector<TTabKind> kinds = {}) {
    if (stops.empty()) return;
    kinds.resize(stops.size(), tkLeft);
    if (std::find(kinds.begin(), kinds.end(), tkDecimal) == kinds.end()) kinds.clear();
    list_ = std::make_shared<const TList>(TList{std::move(stops), std::move(kinds)});
  }

  const std::vector<int> &Stops() const {
    static const std::vector<int> none;
    return list_ ? list_->stops : none;
  }
  TTabKind Kind(size_t i) const { return list_ && i < list_->kinds.size() ? list_->kinds[i] : tkLeft; }
  // Every stop's kind, one a stop.
  std::vector<TTabKind> Kinds() const {
    std::vector<TTabKind> out(size(), tkLeft);
    for (size_t i = 0; i < out.size(); ++i) out[i] = Kind(i);
    return out;
  }
  const_iterator begin() const { return Stops().begin(); }
  const_iterator end() const { return Stops().end(); }
  size_t size() const { return Stops().size(); }
  bool empty() const { return Stops().empty(); }
  int operator[](size_t i) const { return Stops()[i]; }
  void push_back(int stop, TTabKind kind = tkLeft) {
    std::vector<int> own = Stops();
    std::vector<TTabKind> kinds = Kinds();
    own.push_back(stop);
    kinds.push_back(kind);
    *this = TTabStops(std::move(own), std::move(kinds));
  }
  // Whether two lines hold the very same list (not only equal stops).
  bool SharedWith(const TTabStops &o) const { return list_ == o.list_; }

  bool operator==(const TTabStops &o) const {
    if (list_ == o.list_) return true;
    if (Stops() != o.Stops()) return false;
    for (size_t i = 0; i < size(); ++i)
      if (Kind(i) != o.Kind(i)) return false;
    return true;
  }
  // Left stops at these places.
  bool operator==(const std::vector<int> &o) const { return Stops() == o && (!list_ || list_->kinds.empty()); }

private:
  struct TList {
    std::vector<int> stops;
    std::vector<TTabKind> kinds;  // empty when every stop is a left stop
  };
  std::shared_ptr<const TList> list_;
};

struct TTextLine {
  std::vector<TTextRun> Runs;  // an empty line: none, or one run of no text in its mark's format
  TTextAlign Align = taLeft;
  TTabStops Tabs;
  // Printed on the page of the line after it: a heading is never left alone at a page's foot.
  bool KeepWithNext = false;

  std::string Text() const {
    std::string t;
    for (const TTextRun &r : Runs) t += r.Text;
    return t;
  }
  bool operator==(const TTextLine &o) const {
    return Runs == o.Runs && Align == o.Align && Tabs == o.Tabs && KeepWithNext == o.KeepWithNext;
  }
};

struct TTextDocument {
  std::vector<TTextLine> Lines;
  // What the file it was read from held that no line keeps: a mask of TRtfLoss (RtfCodec.h).
  unsigned Lost = 0;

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
