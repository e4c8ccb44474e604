#include "platform/RtfCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "platform/CodePage1252.h"
#include "platform/GlyphCharacters.h"
#include "platform/Utf8.h"

namespace {

bool SameFace(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsGlyphFace(std::string_view face) { return SameFace(face, GlyphFaceName); }

// --- writing ------------------------------------------------------------------------------------

void AppendHexByte(std::string &out, int b) {
  static const char hex[] = "0123456789abcdef";
  out += "\\'";
  out += hex[(b >> 4) & 15];
  out += hex[b & 15];
}

void AppendUnicode(std::string &out, char32_t c) {
  auto unit = [&out](int u) {
    out += "\\u" + std::to_string(u > 32767 ? u - 65536 : u) + "?";
  };
  if (c >= 0x10000) {
    const char32_t v = c - 0x10000;
    unit(static_cast<int>(0xD800 + (v >> 10)));
    unit(static_cast<int>(0xDC00 + (v & 0x3FF)));
  } else {
    unit(static_cast<int>(c));
  }
}

// Text of a run or a font name; `unicode` writes every character beyond ASCII as \\uN (the
// standard characters of the glyph face, which a byte would give in the wrong face's code page).
void AppendText(std::string &out, const std::string &text, bool unicode, bool fontName = false) {
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    if (!NextUtf8(text, i, c)) {
      ++i;  // a stray byte of malformed text is dropped
      continue;
    }
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t' && !fontName) {
      out += "\\tab ";
    } else if (c == ';' && fontName) {
      AppendHexByte(out, ';');
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      // other control characters have no place in a paragraph
    } else if (const int b = unicode ? -1 : Cp1252Byte(c); b >= 0) {
      AppendHexByte(out, b);
    } else {
      AppendUnicode(out, c);
    }
  }
}

std::string HalfPoints(double points) {
  const double hp = points * 2.0;
  const long v = static_cast<long>(hp + 0.5);
  return std::to_string(std::clamp(v, 1L, 3276L));
}

// --- reading ------------------------------------------------------------------------------------

enum TDest { dText, dSkip, dFontTable, dColorTable, dStyleSheet, dDefaults };

struct TFont {
  std::string Name;
  int Charset = 0;
  bool CharsetGiven = false;
  bool named = false;  // the name ended by its ";"
};

struct TState {
  TDest Dest = dText;
  int Font = -1;  // font table number, -1 none
  int HalfPt = 0;
  int ColorIndex = 0;
  bool Bold = false, Italic = false, Underline = false;
  int Uc = 1;
  TTextAlign Align = taLeft;
  std::vector<int> Tabs;
  std::vector<int> DecimalTabs;  // those of the stops that are decimal stops
  TTabKind NextTabKind = tkLeft;   // of the stop the next \tx places
  bool KeepNext = false;
  // The glyph this group's text stands for (GlyphCodeWord), -1 none; and whether it was given.
  int GlyphCode = -1;
  bool GlyphGiven = false;
};

constexpr size_t MaxDepth = 256;
constexpr size_t MaxTableEntries = 4096;
constexpr size_t MaxTabs = 64;
constexpr size_t MaxStyleWords = 64;
constexpr int MaxStyleDepth = 16;

template <size_t N>
bool Among(std::string_view w, const char *const (&words)[N]) {
  for (const char *x : words)
    if (w == x) return true;
  return false;
}

bool IsSkippedDestination(std::string_view w) {
  static const char *const words[] = {
      "info",     "pict",       "object",     "header",   "headerl",     "headerr",
      "headerf",    "footer",   "footerl",    "footerr",    "footerf",  "footnote",    "annotation",
      "fldinst",    "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
      "listtable",  "listoverridetable", "rsidtbl", "generator", "mmathPr", "pgdsctbl", "revtbl",
      "filetbl",    "userprops", "nonshppict", "shppict", "private", "xe", "tc", "txe", "bkmkstart",
      "bkmkend",    "atnid",    "atnauthor", "shprslt"};
  return Among(w, words);
}

// What the document model cannot keep of a word's content, 0 for what it keeps: a file that
// held it loses it when it is written back. A field's kind is told by its instruction.
unsigned LossOfWord(std::string_view w) {
  static const char *const pictures[] = {"pict", "shppict", "nonshppict", "object", "shp"};
  static const char *const notes[] = {"footnote", "annotation", "header",  "headerl", "headerr",
                                      "headerf",  "footer",     "footerl", "footerr", "footerf"};
  // A row read as one line of its cells, a list item as its bullet or number and a tab.
  static const char *const tables[] = {"trowd", "intbl", "cell", "row", "nestcell", "nestrow"};
  static const char *const lists[] = {"listtext", "pntext", "pn", "ls", "ilvl"};
  if (Among(w, pictures)) return rlPictures;
  if (Among(w, notes)) return rlNotes;
  if (Among(w, tables)) return rlTables;
  if (Among(w, lists)) return rlLists;
  return 0;
}

bool IsUnderlineWord(std::string_view w) {
  static const char *const words[] = {"uld",     "uldash", "uldashd", "uldashdd", "uldb",     "ulhwave",
                                      "ulldash", "ulth",   "ulthd",   "ulthdash", "ulthdashd", "ulthdashdd",
                                      "ulthldash", "ululdbwave", "ulw", "ulwave"};
  return Among(w, words);
}

// A word of a style's definition, played again where the style is applied.
struct TStyleWord {
  std::string Word;
  bool HasParam = false;
  int Value = 0;
};

struct TStyle {
  int BasedOn = -1;
  std::vector<TStyleWord> Words;
};

class TRtfReader {
public:
  TRtfReader(const std::string &in, const std::function<void(TTextLine &&)> &sink) : in_(in), sink_(sink) {}

  unsigned Lost() const { return lost_; }

  void Read() {
    stack_.emplace_back();
    const size_t n = in_.size();
    while (pos_ < n) {
      const char ch = in_[pos_];
      if (Cur().Dest == dSkip && ch != '{' && ch != '}' && ch != '\\') {
        ++pos_;
        continue;
      }
      const bool atGroupStart = groupStart_;
      groupStart_ = false;
      switch (ch) {
        case '{': ++pos_; Push(); break;
        case '}': ++pos_; Pop(); break;
        case '\\': ++pos_; ControlSequence(atGroupStart); break;
        case '\r':
        case '\n': ++pos_; break;
        default:
          ++pos_;
          Byte(static_cast<unsigned char>(ch));
          break;
      }
    }
    EndLine(true);
  }

private:
  TState &Cur() { return stack_.back(); }

  void Push() {
    if (stack_.size() >= MaxDepth) {
      ++overflow_;  // deeper groups change nothing: their formats stay those of the last kept one
      return;
    }
    Flush();
    stack_.push_back(stack_.back());
    groupStart_ = true;
  }

  void Pop() {
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.size() <= 1) return;  // a stray "}" closes nothing
    Flush();
    const TDest leaving = Cur().Dest;
    stack_.pop_back();
    if (leaving == dFontTable && Cur().Dest != dFontTable) fontOpen_ = false;
    pendingSkip_ = 0;
  }

  // A backslash was read.
  void ControlSequence(bool first) {
    const size_t n = in_.size();
    if (pos_ >= n) return;
    const char c = in_[pos_];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      const size_t start = pos_;
      while (pos_ < n && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z'))) ++pos_;
      const std::string_view word(in_.data() + start, std::min<size_t>(pos_ - start, 32));
      bool hasParam = false, negative = false;
      int64_t value = 0;
      if (pos_ < n && in_[pos_] == '-' && pos_ + 1 < n && in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
        negative = true;
        ++pos_;
      }
      int digits = 0;
      while (pos_ < n && in_[pos_] >= '0' && in_[pos_] <= '9') {
        if (digits < 10) value = value * 10 + (in_[pos_] - '0');
        ++digits;
        ++pos_;
        hasParam = true;
      }
      value = std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
      if (pos_ < n && in_[pos_] == ' ') ++pos_;
      Word(word, hasParam, static_cast<int>(value), first);
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        int b = 0;
        for (int k = 0; k < 2; ++k) {
          const int d = pos_ < n ? Hex(in_[pos_]) : -1;
          if (d < 0) return;  // a broken escape gives nothing
          b = b * 16 + d;
          ++pos_;
        }
        if (Cur().Dest != dSkip) Byte(static_cast<unsigned char>(b), true);
        break;
      }
      case '*':
        if (first) {
          const std::string_view next = NextWord();
          if (next == "defchp") break;  // the document's default character format, read
          // Only what the text holds: a style or a list's definition loses nothing.
          if (Cur().Dest == dText) lost_ |= next == "fldinst" ? FieldLoss() : LossOfWord(next);
          Cur().Dest = dSkip;
        }
        break;
      case '\\':
      case '{':
      case '}':
        if (Cur().Dest != dSkip) Byte(static_cast<unsigned char>(c), true);
        break;
      case '~': Char(0xA0); break;
      case '_': Char(0x2011); break;
      case '\r':
      case '\n':
        if (Cur().Dest == dText) EndLine(false);
        break;
      default: break;  // \- and other symbols show nothing
    }
  }

  // A field's instruction, which follows its "fldinst" (at pos_), in a group of its own or not:
  // a link keeps its text and loses its target, any other field (a page number, a date) its
  // working. Only the instruction's first word is looked at, within the field's group.
  unsigned FieldLoss() const {
    const size_t end = std::min(in_.size(), pos_ + 512);
    size_t p = pos_;
    while (p < end) {
      const char c = in_[p];
      if (c == '}') break;
      if (c == '{' || c == ' ' || c == '\r' || c == '\n') {
        ++p;
      } else if (c == '\\') {  // a control word before the instruction
        ++p;
        while (p < end && in_[p] != ' ' && in_[p] != '\\' && in_[p] != '{' && in_[p] != '}') ++p;
      } else {
        return in_.compare(p, 9, "HYPERLINK") == 0 ? rlLinks : rlFields;
      }
    }
    return rlFields;
  }

  // The name of the control word that follows "\\*", if one does.
  std::string_view NextWord() const {
    size_t p = pos_;
    while (p < in_.size() && (in_[p] == '\r' || in_[p] == '\n')) ++p;
    if (p >= in_.size() || in_[p] != '\\') return {};
    const size_t start = ++p;
    while (p < in_.size() && p - start < 32 && ((in_[p] >= 'a' && in_[p] <= 'z') || (in_[p] >= 'A' && in_[p] <= 'Z'))) ++p;
    return std::string_view(in_.data() + start, p - start);
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void Word(std::string_view w, bool hasParam, int v, bool first) {
    TState &s = Cur();
    if (w == "bin") {
      // Binary data, in any destination: its bytes are no RTF.
      const size_t len = hasParam && v > 0 ? static_cast<size_t>(v) : 0;
      pos_ += std::min(len, in_.size() - pos_);
      return;
    }
    if (s.Dest == dSkip) return;
    if (w != "u") pendingSkip_ = 0;
    if (OpensDestination(s, w)) return;
    (void)first;
    if (w == "deff") {
      deff_ = hasParam ? v : -1;
      return;
    }
    switch (s.Dest) {
      case dFontTable: FontTableWord(w, hasParam, v); return;
      case dStyleSheet: StyleSheetWord(w, hasParam, v); return;
      case dDefaults:
        if (w == "fs" && hasParam && v > 0) defaultHalfPt_ = std::min(v, 3276);
        return;
      case dColorTable: ColorTableWord(w, v); return;
      default: TextWord(s, w, hasParam, v); return;
    }
  }

  // A word that starts a destination of its own (a table, the defaults, one skipped); what the
  // text cannot take in is counted on the way.
  bool OpensDestination(TState &s, std::string_view w) {
    if (w == "fonttbl") {
      s.Dest = dFontTable;
      fontOpen_ = false;
      return true;
    }
    if (w == "colortbl") {
      s.Dest = dColorTable;
      ResetColor();
      return true;
    }
    if (w == "stylesheet") {
      s.Dest = dStyleSheet;
      return true;
    }
    if (w == "defchp") {
      s.Dest = dDefaults;
      return true;
    }
    if (s.Dest == dText) lost_ |= w == "fldinst" ? FieldLoss() : LossOfWord(w);
    if (IsSkippedDestination(w)) {
      s.Dest = dSkip;
      return true;
    }
    return false;
  }

  void FontTableWord(std::string_view w, bool hasParam, int v) {
    if (w == "f" && hasParam) {
      curFont_ = v;
      fontOpen_ = fonts_.size() < MaxTableEntries || fonts_.count(v);
      if (fontOpen_) fonts_[v] = TFont{};
    } else if (w == "fcharset" && fontOpen_) {
      fonts_[curFont_].Charset = v;
      fonts_[curFont_].CharsetGiven = true;
    } else if (w == "u" && hasParam) {
      Unicode(v);
    }
  }

  // Each entry names its number first ("\\s2", "\\cs10"), then its formats.
  void StyleSheetWord(std::string_view w, bool hasParam, int v) {
    if ((w == "s" || w == "cs" || w == "ds" || w == "ts") && hasParam) {
      styleOpen_ = styles_.size() < MaxTableEntries || styles_.count(v);
      curStyle_ = v;
      if (styleOpen_) styles_[v] = TStyle{};
    } else if (styleOpen_ && w == "sbasedon" && hasParam) {
      styles_[curStyle_].BasedOn = v;
    } else if (styleOpen_ && styles_[curStyle_].Words.size() < MaxStyleWords) {
      styles_[curStyle_].Words.push_back({std::string(w), hasParam, v});
    }
  }

  void ColorTableWord(std::string_view w, int v) {
    const int c = std::clamp(v, 0, 255);
    if (w == "red") red_ = c, colorGiven_ = true;
    else if (w == "green") green_ = c, colorGiven_ = true;
    else if (w == "blue") blue_ = c, colorGiven_ = true;
  }

  void TextWord(TState &s, std::string_view w, bool hasParam, int v) {
    if (w == GlyphCodeWord) {
      if (hasParam && v >= 0 && v < 256) s.GlyphCode = v, s.GlyphGiven = false;
      return;
    }
    if (w == "par" || w == "line") EndLine(false);
    else if (w == "tab") Char('\t');
    else if (w == "u" && hasParam) Unicode(v);
    else if (w == "uc") s.Uc = std::clamp(hasParam ? v : 1, 0, 16);
    // A table row is one line, its cells parted by tabs at the cells' right edges.
    else if (w == "cell" || w == "nestcell") {
      Flush();
      ++cellTabs_;
    } else if (w == "row" || w == "nestrow") {
      cellTabs_ = 0;
      EndLine(false, true);
    } else if (w == "trowd") cellEdges_.clear();
    else if (w == "cellx" && hasParam) {
      if (cellEdges_.size() < MaxTabs) cellEdges_.push_back(std::clamp(v, 0, 1000000));
    } else if ((w == "s" || w == "cs") && hasParam) ApplyStyle(v, 0);
    else Format(w, hasParam, v);
  }

  // A style's formats, those of the style it is based on first.
  void ApplyStyle(int n, int depth) {
    const auto it = styles_.find(n);
    if (it == styles_.end() || depth > MaxStyleDepth) return;
    if (it->second.BasedOn >= 0 && it->second.BasedOn != n) ApplyStyle(it->second.BasedOn, depth + 1);
    for (const TStyleWord &sw : it->second.Words) Format(sw.Word, sw.HasParam, sw.Value);
  }

  // The character and paragraph formats.
  void Format(std::string_view w, bool hasParam, int v) {
    TState &s = Cur();
    if (w == "plain") {
      s.Font = -1, s.HalfPt = 0, s.ColorIndex = 0;
      s.Bold = s.Italic = s.Underline = false;
    } else if (w == "pard") {
      s.Align = taLeft;
      s.Tabs.clear();
      s.DecimalTabs.clear();
      s.NextTabKind = tkLeft;
      s.KeepNext = false;
    } else if (w == "f") s.Font = hasParam ? v : -1;
    else if (w == "fs") s.HalfPt = hasParam && v > 0 ? std::min(v, 3276) : 0;
    else if (w == "cf") s.ColorIndex = hasParam ? v : 0;
    else if (w == "b") s.Bold = !hasParam || v != 0;
    else if (w == "i") s.Italic = !hasParam || v != 0;
    else if (w == "ul") s.Underline = !hasParam || v != 0;
    else if (w == "ulnone") s.Underline = false;
    else if (IsUnderlineWord(w)) s.Underline = !hasParam || v != 0;
    else if (w == "ql") s.Align = taLeft;
    else if (w == "qc") s.Align = taCenter;
    else if (w == "qr") s.Align = taRight;
    else if (w == "qj") s.Align = taJustify;
    else if (w == "tqdec") s.NextTabKind = tkDecimal;
    else if (w == "keepn") s.KeepNext = !hasParam || v != 0;
    else if (w == "tx" && hasParam) {
      const int t = std::clamp(v, 0, 1000000);
      auto it = std::lower_bound(s.Tabs.begin(), s.Tabs.end(), t);
      if ((it == s.Tabs.end() || *it != t) && s.Tabs.size() < MaxTabs) {
        s.Tabs.insert(it, t);
        if (s.NextTabKind == tkDecimal) s.DecimalTabs.push_back(t);
      }
      s.NextTabKind = tkLeft;
    } else if (w == "emdash") Char(0x2014);
    else if (w == "endash") Char(0x2013);
    else if (w == "bullet") Char(0x2022);
    else if (w == "lquote") Char(0x2018);
    else if (w == "rquote") Char(0x2019);
    else if (w == "ldblquote") Char(0x201C);
    else if (w == "rdblquote") Char(0x201D);
    // anything else: a word we do not need, skipped
  }

  void ResetColor() {
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
  }

  const TFont *CurrentFont() const {
    const TState &s = stack_.back();
    auto it = fonts_.find(s.Font >= 0 ? s.Font : deff_);
    return it == fonts_.end() ? nullptr : &it->second;
  }

  bool GlyphRun() const {
    const TFont *f = CurrentFont();
    return f && (f->Charset == 2 || IsGlyphFace(f->Name));
  }

  // Whether the bytes of the current glyph run are glyph codes: in the symbol character set,
  // or where the file gives none (as the program wrote and other writers write the glyph face);
  // else they are characters of the code page, as a word processor writes a standard character.
  bool GlyphBytesAreCodes() const {
    const TFont *f = CurrentFont();
    return f && (f->Charset == 2 || !f->CharsetGiven);
  }

  // A character of a glyph run as the glyph it draws: a private-use glyph character, or in the
  // glyph face a glyph's standard character (another symbol font's are its own); any other
  // character stays itself.
  char32_t GlyphOfChar(char32_t u) const {
    int code = GlyphFontCode(u);
    if (code < 0 && IsGlyphFace(CurrentFont()->Name)) code = GlyphCodeOfStandard(u);
    return code >= 0 ? GlyphFontChar(code) : u;
  }

  // One byte of text: a literal character, an escaped symbol or \'hh.
  void Byte(unsigned char b, bool escaped = false) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    TState &s = Cur();
    if (s.Dest == dFontTable) {
      if (!fontOpen_) return;
      TFont &f = fonts_[curFont_];
      if (b == ';' && !escaped) {
        f.named = true;
        fontOpen_ = false;
      } else if (!f.named && f.Name.size() < 256 && b >= 0x20) {
        // A control byte is no part of a name: the writer leaves it out, and the name kept with it
        // would name another face than the one written, the glyph face among them.
        AppendUtf8(f.Name, f.Charset == 2 ? static_cast<char32_t>(b) : Cp1252Char(b));
      }
      return;
    }
    if (s.Dest == dColorTable) {
      if (b == ';') {
        if (colors_.size() < MaxTableEntries)
          colors_.push_back(colorGiven_ ? (red_ << 16) | (green_ << 8) | blue_ : -1);
        ResetColor();
      }
      return;
    }
    if (s.Dest != dText) return;
    // In a symbol font every escaped byte is a code, the control range too.
    const bool glyphs = GlyphRun(), codes = glyphs && GlyphBytesAreCodes();
    if (codes && escaped) Char(GlyphFontChar(b), true);
    else if (b == '\t') Char('\t', true);
    else if (b < 0x20) return;
    else if (codes) Char(GlyphFontChar(b), true);
    else Char(glyphs ? GlyphOfChar(Cp1252Char(b)) : Cp1252Char(b), true);
  }

  void Unicode(int v) {
    char32_t u = static_cast<char32_t>(v < 0 ? v + 65536 : v) & 0xFFFF;
    const int skip = Cur().Uc;
    if (u >= 0xD800 && u <= 0xDBFF) {
      highSurrogate_ = u;
      pendingSkip_ = skip;
      return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
      if (highSurrogate_) u = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (u - 0xDC00);
      else u = 0xFFFD;
    }
    highSurrogate_ = 0;
    if (Cur().Dest == dFontTable) {
      if (fontOpen_ && fonts_[curFont_].Name.size() < 256 && u >= 0x20) AppendUtf8(fonts_[curFont_].Name, u);
    } else if (Cur().Dest == dText && (u >= 0x20 || u == '\t')) {
      if (GlyphRun()) {
        Char(GlyphOfChar(u), true);
      } else {
        Char(u, true);
      }
    }
    pendingSkip_ = skip;
  }

  void Char(char32_t c, bool raw = false) {
    if (!raw && pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (Cur().Dest != dText) return;
    TState &s = Cur();
    // A group that stands for a glyph gives that glyph once, whatever text it holds.
    if (s.GlyphCode >= 0) {
      if (s.GlyphGiven) return;
      s.GlyphGiven = true;
      c = GlyphFontChar(s.GlyphCode);
    }
    if (!pending_.empty() && !SameKey(s)) Flush();
    if (pending_.empty()) key_ = s;
    // The tabs of the cells before, now that the row goes on.
    for (; cellTabs_ > 0; --cellTabs_) pending_ += '\t';
    AppendUtf8(pending_, c);
  }

  bool SameKey(const TState &s) const {
    return s.Font == key_.Font && s.HalfPt == key_.HalfPt && s.ColorIndex == key_.ColorIndex &&
           s.Bold == key_.Bold && s.Italic == key_.Italic && s.Underline == key_.Underline &&
           (s.GlyphCode >= 0) == (key_.GlyphCode >= 0);
  }

  // A run of the text in the format of the key.
  TTextRun RunOf(const TState &key, std::string text) const {
    TTextRun run;
    run.Text = std::move(text);
    if (key.GlyphCode >= 0) run.Face = GlyphFaceName;
    else if (auto it = fonts_.find(key.Font >= 0 ? key.Font : deff_); it != fonts_.end()) run.Face = it->second.Name;
    run.Size = (key.HalfPt > 0 ? key.HalfPt : defaultHalfPt_) / 2.0;
    if (key.ColorIndex > 0 && static_cast<size_t>(key.ColorIndex) < colors_.size()) run.Color = colors_[key.ColorIndex];
    run.Bold = key.Bold;
    run.Italic = key.Italic;
    run.Underline = key.Underline;
    return run;
  }

  void Flush() {
    if (pending_.empty()) return;
    TTextRun run = RunOf(key_, std::move(pending_));
    pending_.clear();
    if (!line_.Runs.empty() && line_.Runs.back().SameFormat(run)) line_.Runs.back().Text += run.Text;
    else line_.Runs.push_back(std::move(run));
  }

  // The one list of these stops for every line that has them; a file of ever new lists keeps
  // only the last ones it saw.
  TTabStops SharedTabs(const std::vector<int> &stops, const std::vector<int> &decimals) {
    if (stops.empty()) return {};
    std::vector<TTabKind> kinds;
    for (int t : stops)
      kinds.push_back(std::find(decimals.begin(), decimals.end(), t) != decimals.end() ? tkDecimal : tkLeft);
    const TTabStops wanted(stops, std::move(kinds));
    if (lastTabs_ == wanted) return lastTabs_;
    const std::pair key(stops, wanted.Kinds());
    auto it = tabLists_.find(key);
    if (it == tabLists_.end()) {
      if (tabLists_.size() >= MaxTableEntries) tabLists_.clear();
      it = tabLists_.emplace(key, wanted).first;
    }
    lastTabs_ = it->second;
    return lastTabs_;
  }

  // Ends the paragraph; at the end of the file only when it holds text. An empty paragraph keeps
  // the size of its mark, which gives its height. A table row's stops are its cells' edges.
  void EndLine(bool atEnd, bool row = false) {
    Flush();
    cellTabs_ = 0;
    if (atEnd && line_.Runs.empty()) return;
    if (line_.Runs.empty()) line_.Runs.push_back(RunOf(Cur(), {}));
    // A row's line stands where its cells do, from the left margin: the alignment of a cell's
    // paragraph (a centred header) would move the whole line away from the cells' edges.
    line_.Align = row ? taLeft : Cur().Align;
    line_.KeepWithNext = Cur().KeepNext;
    if (row && cellEdges_.size() > 1)
      line_.Tabs = SharedTabs(std::vector<int>(cellEdges_.begin(), cellEdges_.end() - 1), {});
    else line_.Tabs = SharedTabs(Cur().Tabs, Cur().DecimalTabs);
    sink_(std::move(line_));
    line_ = TTextLine{};
  }

  const std::string &in_;
  size_t pos_ = 0;
  std::vector<TState> stack_;
  size_t overflow_ = 0;
  bool groupStart_ = false;
  int pendingSkip_ = 0;
  char32_t highSurrogate_ = 0;

  std::map<int, TFont> fonts_;
  int curFont_ = 0;
  int deff_ = -1;
  bool fontOpen_ = false;
  std::vector<int32_t> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorGiven_ = false;

  const std::function<void(TTextLine &&)> &sink_;
  unsigned lost_ = 0;
  std::map<int, TStyle> styles_;
  int curStyle_ = 0;
  bool styleOpen_ = false;
  int defaultHalfPt_ = 0;
  int cellTabs_ = 0;
  std::vector<int> cellEdges_;
  TTextLine line_;
  TTabStops lastTabs_;
  std::map<std::pair<std::vector<int>, std::vector<TTabKind>>, TTabStops> tabLists_;
  std::string pending_;
  TState key_;
};

}  // namespace

namespace {

// A glyph run's text in stretches: the font's glyphs, which only the glyph face draws, and the
// blanks, digits and words between them, which any text face draws as well.
std::vector<std::pair<std::string, bool>> GlyphStretches(const std::string &text) {
  std::vector<std::pair<std::string, bool>> out;
  for (size_t i = 0; i < text.size();) {
    const size_t from = i;
    char32_t c;
    const bool glyph = NextUtf8(text, i, c) && c >= 0xF000 && c <= 0xF0FF;
    if (i == from) ++i;
    if (out.empty() || out.back().second != glyph) out.emplace_back(std::string(), glyph);
    out.back().first.append(text, from, i - from);
  }
  return out;
}

// How one glyph goes into the file: its standard character in the glyph face, or its word in
// the text face; `code` is the glyph code the program reads it back as where the character
// alone would not tell (Capricorn's second form, a word), else -1.
// A word the text after it says already (GlyphNamedAfter) is hidden: the program reads the
// glyph back from it, other readers show the text after it alone.
struct TGlyphPiece {
  std::string text;
  bool inGlyphFace;
  int code;
  bool hidden = false;
};

// The glyphs of a stretch, and the text of the run after the stretch.
std::vector<TGlyphPiece> GlyphPieces(const std::string &glyphs, std::string_view after) {
  std::vector<TGlyphPiece> out;
  for (size_t i = 0; i < glyphs.size();) {
    char32_t c;
    if (!NextUtf8(glyphs, i, c)) {
      ++i;
      continue;
    }
    const int code = static_cast<int>(c - 0xF000);
    const TGlyphCharacter *g = GlyphCharacterOf(code);
    std::string text;
    if (!g) {
      // A code of no glyph (a file of another writer may hold one): a letter or sign as itself,
      // any other as the character it is, which the program reads back as that code.
      if (code >= 0x20 && code < 0x7F) {
        out.push_back({std::string(1, static_cast<char>(code)), false, code});
        continue;
      }
      AppendUtf8(text, c);
      out.push_back({text, true, -1});
      continue;
    }
    if (!g->standard) {
      out.push_back({g->word, false, code, i == glyphs.size() && GlyphNamedAfter(code, after)});
      continue;
    }
    AppendUtf8(text, g->standard);
    const int mark = GlyphReadsBack(code) ? -1 : code;
    // Glyphs that read back alone share one group.
    if (mark < 0 && !out.empty() && out.back().inGlyphFace && out.back().code < 0) out.back().text += text;
    else out.push_back({text, true, mark});
  }
  return out;
}

// What a run puts into the file, stretch by stretch: a text run whole in its own face; a glyph
// run's glyphs in the glyph face as their standard characters (or their words in the text face),
// and its blanks, digits and words in the text face, so that a reader without the glyph font
// reads them.
struct TWrittenPiece {
  enum TFace { fOwn, fGlyph, fText } face;
  std::string text;
  int code = -1;
  bool hidden = false;
};

std::vector<TWrittenPiece> WrittenPieces(const TTextRun &run) {
  std::vector<TWrittenPiece> out;
  if (run.Text.empty()) return out;
  if (!IsGlyphFace(run.Face)) {
    out.push_back({TWrittenPiece::fOwn, run.Text});
    return out;
  }
  size_t at = 0;
  for (const auto &[text, glyphs] : GlyphStretches(run.Text)) {
    at += text.size();
    if (!glyphs) {
      out.push_back({TWrittenPiece::fText, text});
      continue;
    }
    for (TGlyphPiece &piece : GlyphPieces(text, std::string_view(run.Text).substr(at)))
      out.push_back({piece.inGlyphFace ? TWrittenPiece::fGlyph : TWrittenPiece::fText, std::move(piece.text), piece.code,
                     piece.hidden});
  }
  return out;
}

// --- tab stops for the written widths --------------------------------------------------------

// A cell of a line as the file writes it: its stretches in the faces they are written in.
using TWrittenCell = std::vector<TTextRun>;

// Adds a stretch of text in the format of part to the cells, a tab starting the next cell.
void AddToCells(std::vector<TWrittenCell> &cells, TTextRun part, const std::string &text) {
  size_t from = 0;
  for (size_t tab = text.find('\t');; tab = text.find('\t', from)) {
    part.Text = text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    if (!part.Text.empty()) cells.back().push_back(part);
    if (tab == std::string::npos) break;
    cells.emplace_back();
    from = tab + 1;
  }
}

// The cells as the file writes them, or with `shown` as the line shows them on the screen.
std::vector<TWrittenCell> CellsOf(const TTextLine &line, const TRtfWriteOptions &options, bool shown) {
  std::vector<TWrittenCell> cells(1);
  for (const TTextRun &run : line.Runs) {
    TTextRun part = run;
    if (part.Size <= 0) part.Size = options.DefaultSize;
    if (shown) {
      if (part.Face.empty()) part.Face = options.DefaultFace;
      AddToCells(cells, part, run.Text);
      continue;
    }
    for (const TWrittenPiece &piece : WrittenPieces(run)) {
      if (piece.hidden) continue;
      part.Face = piece.face == TWrittenPiece::fGlyph ? std::string(GlyphFaceName)
                  : piece.face == TWrittenPiece::fOwn && !run.Face.empty() ? run.Face
                                                                             : options.DefaultFace;
      AddToCells(cells, part, piece.text);
    }
  }
  return cells;
}

// The cell's width, or with `beforePoint` that of its text before its first "." (all of it
// where it has none).
double CellWidth(const TWrittenCell &cell, const TRtfWriteOptions &options, bool beforePoint = false) {
  double width = 0;
  for (TTextRun run : cell) {
    const size_t point = beforePoint ? run.Text.find('.') : std::string::npos;
    if (point != std::string::npos) run.Text.resize(point);
    if (!run.Text.empty()) width += options.Measure(run);
    if (point != std::string::npos) break;
  }
  return width;
}

// Whether a line belongs to the table around it: it has tab stops, or holds nothing to see (the
// spacer between a table's header and its rows).
bool TableLine(const TTextLine &line) {
  if (!line.Tabs.empty()) return true;
  const std::string text = line.Text();
  return text.find_first_not_of(' ') == std::string::npos;
}

// The tables of a document: runs of table lines, joined where they have equal stops (the
// inner and the outer block of a report), each as the indexes of its lines with stops.
std::vector<std::vector<size_t>> Tables(const TTextDocument &doc) {
  std::vector<std::vector<size_t>> runs;
  for (size_t i = 0; i < doc.Lines.size(); ++i) {
    if (!TableLine(doc.Lines[i])) continue;
    if (i == 0 || !TableLine(doc.Lines[i - 1])) runs.emplace_back();
    if (!doc.Lines[i].Tabs.empty()) runs.back().push_back(i);
  }
  std::vector<size_t> joined(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) joined[r] = r;
  const auto root = [&joined](size_t r) {
    while (joined[r] != r) r = joined[r] = joined[joined[r]];
    return r;
  };
  std::map<std::pair<std::vector<int>, std::vector<TTabKind>>, size_t> byStops;
  for (size_t r = 0; r < runs.size(); ++r)
    for (size_t i : runs[r]) {
      const TTabStops &tabs = doc.Lines[i].Tabs;
      const auto [it, added] = byStops.emplace(std::make_pair(tabs.Stops(), tabs.Kinds()), r);
      if (!added) joined[root(r)] = root(it->second);
    }
  std::map<size_t, std::vector<size_t>> tables;
  for (size_t r = 0; r < runs.size(); ++r) {
    std::vector<size_t> &lines = tables[root(r)];
    lines.insert(lines.end(), runs[r].begin(), runs[r].end());
  }
  std::vector<std::vector<size_t>> out;
  for (auto &[r, lines] : tables)
    if (!lines.empty()) out.push_back(std::move(lines));
  return out;
}

// The tab stops each line is written with: its own, or in a table whose written cells need more
// room than its stops give, the stops moved on by one mapping of places for the whole table.
std::vector<TTabStops> WrittenStops(const TTextDocument &doc, const TRtfWriteOptions &options) {
  std::vector<TTabStops> out;
  out.reserve(doc.Lines.size());
  for (const TTextLine &line : doc.Lines) out.push_back(line.Tabs);
  if (!options.Measure) return out;
  // The room kept between a cell and the stop after it, in twips: the screen's, up to the room
  // the reports give their columns (a reader's face for a word may run wider than the one
  // measured here).
  constexpr double kGap = 180;
  for (const std::vector<size_t> &table : Tables(doc)) {
    struct TRow {
      const TTextLine *line;
      std::vector<TWrittenCell> cells;
    };
    std::vector<TRow> rows;
    struct TUse {
      size_t row, stop;
      double room;  // between the cell's end and the stop, on the screen
    };
    std::map<int, std::vector<TUse>> atStop;
    for (size_t i : table) {
      const TTextLine &line = doc.Lines[i];
      rows.push_back({&line, CellsOf(line, options, false)});
      // Only a cell that the screen shows before its stop keeps to its column in the file: one
      // that runs past it there runs past it here too.
      const std::vector<TWrittenCell> shown = CellsOf(line, options, true);
      for (size_t k = 0; k < line.Tabs.size() && k + 1 < rows.back().cells.size() && k + 1 < shown.size(); ++k) {
        double start = 0;
        if (k > 0) start = line.Tabs[k - 1] - (line.Tabs.Kind(k - 1) == tkDecimal ? CellWidth(shown[k], options, true) : 0);
        double end = start + CellWidth(shown[k], options);
        if (line.Tabs.Kind(k) == tkDecimal) end += CellWidth(shown[k + 1], options, true);
        if (end <= line.Tabs[k]) atStop[line.Tabs[k]].push_back({rows.size() - 1, k, line.Tabs[k] - end});
      }
    }
    // Place by place from the left: each stop at least where its cell ends, after the places
    // before it have moved; never less far on than the stop before it moved.
    std::map<int, double> moved;
    // Where a place lands: moved as the nearest place at or before it.
    const auto mapped = [&moved](int p) {
      auto it = moved.upper_bound(p);
      if (it == moved.begin()) return static_cast<double>(p);
      --it;
      return p + (it->second - it->first);
    };
    double shift = 0;
    for (const auto &[place, uses] : atStop) {
      double to = place + shift;
      for (const auto &[r, k, room] : uses) {
        const TTextLine &line = *rows[r].line;
        const std::vector<TWrittenCell> &cells = rows[r].cells;
        double start = 0;
        if (k > 0) {
          start = mapped(line.Tabs[k - 1]);
          if (line.Tabs.Kind(k - 1) == tkDecimal) start -= CellWidth(cells[k], options, true);
        }
        double end = start + CellWidth(cells[k], options) + std::min(kGap, room);
        if (line.Tabs.Kind(k) == tkDecimal) end += CellWidth(cells[k + 1], options, true);
        to = std::max(to, end);
      }
      moved[place] = to;
      shift = to - place;
    }
    if (shift <= 0) continue;
    for (size_t i : table) {
      const TTabStops &tabs = doc.Lines[i].Tabs;
      std::vector<int> stops;
      for (int stop : tabs) stops.push_back(static_cast<int>(std::ceil(mapped(stop))));
      out[i] = TTabStops(std::move(stops), tabs.Kinds());
    }
  }
  return out;
}

}  // namespace

namespace {

// One document written: its font and colour tables, then its lines.
class TRtfWriter {
public:
  explicit TRtfWriter(const TRtfWriteOptions &options) : options_(options) {
    faces_.push_back(Family(options.DefaultFace));
    faceIndexes_.emplace(Key(faces_[0]), 0);
  }

  // Tables first: font 0 is the default face; colour 0 is the default colour. A family is named
  // once, however its runs spell it; the glyph face always in the font's own spelling.
  void CollectTables(const TTextDocument &doc) {
    for (const TTextLine &line : doc.Lines)
      for (const TTextRun &run : line.Runs) {
        if (!run.Face.empty()) FaceIndex(run.Face);
        if (run.Color >= 0) ColorIndex(run.Color & 0xFFFFFF);
      }
  }

  void WriteHeader() {
    out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (size_t k = 0; k < faces_.size(); ++k) {
      out_ += "{\\f" + std::to_string(k) + "\\fnil\\fcharset0 ";
      AppendText(out_, faces_[k], false, true);
      // A reader without the glyph font shows the glyphs' standard characters in a common face.
      if (IsGlyphFace(faces_[k])) out_ += std::string("{\\*\\falt ") + GlyphFallbackFace + "}";
      out_ += ";}";
    }
    out_ += "}\r\n";
    if (!colors_.empty()) {
      out_ += "{\\colortbl ;";
      for (int32_t c : colors_)
        out_ += "\\red" + std::to_string((c >> 16) & 255) + "\\green" + std::to_string((c >> 8) & 255) + "\\blue" +
                std::to_string(c & 255) + ";";
      out_ += "}\r\n";
    }
    if (options_.DefaultSize > 0) out_ += "{\\*\\defchp" + Size(options_.DefaultSize) + "}";
    out_ += "\\viewkind4";
  }

  void WriteLine(const TTextLine &line, const TTabStops &tabs) {
    static const char *const align[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    // Left to right whatever the reader's default: a row of symbols and digits holds no letter
    // that would tell its direction.
    out_ += "\\pard\\ltrpar";
    out_ += align[std::clamp(static_cast<int>(line.Align), 0, 3)];
    if (line.KeepWithNext) out_ += "\\keepn";
    for (size_t i = 0; i < tabs.size(); ++i)
      out_ += (tabs.Kind(i) == tkDecimal ? "\\tqdec\\tx" : "\\tx") + std::to_string(std::max(0, tabs[i]));
    // The paragraph mark in the face and size of the line's end, so that an empty line keeps
    // its height.
    if (!line.Runs.empty()) {
      const TTextRun &end = line.Runs.back();
      out_ += "\\plain";
      if (!end.Face.empty()) out_ += "\\f" + std::to_string(FaceIndex(end.Face));
      if (end.Size > 0) out_ += Size(end.Size);
    }
    out_ += ' ';
    for (const TTextRun &run : line.Runs) WriteRun(run);
    out_ += "\\par\r\n";
  }

  std::string Finish() { return out_ + "}\r\n"; }

private:
  std::string Family(const std::string &face) const {
    if (IsGlyphFace(face)) return std::string(GlyphFaceName);
    return options_.FamilyOf ? options_.FamilyOf(face) : face;
  }
  static std::string Key(std::string name) {
    for (char &c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return name;
  }
  int FaceIndex(const std::string &face) {
    const std::string name = Family(face);
    auto [it, added] = faceIndexes_.emplace(Key(name), static_cast<int>(faces_.size()));
    if (added) faces_.push_back(name);
    return it->second;
  }
  int ColorIndex(int32_t c) {
    auto [it, added] = colorIndexes_.emplace(c, static_cast<int>(colors_.size() + 1));
    if (added) colors_.push_back(c);
    return it->second;
  }
  // A size is written for right-to-left and other complex scripts too (\afs), which word
  // processors size apart from Latin text.
  static std::string Size(double points) {
    const std::string hp = HalfPoints(points);
    return "\\fs" + hp + "\\afs" + hp;
  }

  void WriteRun(const TTextRun &run) {
    for (const TWrittenPiece &piece : WrittenPieces(run))
      Stretch(run, piece.face == TWrittenPiece::fOwn ? (run.Face.empty() ? -1 : FaceIndex(run.Face))
                   : piece.face == TWrittenPiece::fGlyph ? FaceIndex(run.Face) : 0,
              piece.text, piece.code, piece.hidden);
  }

  // Each stretch in a group of its own, so that what it sets ends with it.
  void Stretch(const TTextRun &run, int font, const std::string &text, int glyphCode, bool hidden = false) {
    out_ += '{';
    // What a run leaves to the document's defaults must not come from the paragraph mark's face
    // and size, set before the runs: text would read back in the glyph face of a line's end.
    if (font < 0 || run.Size <= 0) out_ += "\\plain";
    if (font >= 0) out_ += "\\f" + std::to_string(font);
    if (run.Size > 0) out_ += Size(run.Size);
    if (run.Color >= 0) out_ += "\\cf" + std::to_string(ColorIndex(run.Color & 0xFFFFFF));
    if (run.Bold) out_ += "\\b\\ab";
    if (run.Italic) out_ += "\\i\\ai";
    if (run.Underline) out_ += "\\ul";
    if (hidden) out_ += "\\v";
    // A word the program reads back as the glyph it stands for; other readers skip the word.
    if (glyphCode >= 0) out_ += "\\" + std::string(GlyphCodeWord) + std::to_string(glyphCode);
    // The blank ends a control word; after the brace alone it would be text of the run.
    if (out_.back() != '{') out_ += ' ';
    AppendText(out_, text, font >= 0 && IsGlyphFace(faces_[font]));
    out_ += '}';
  }

  const TRtfWriteOptions &options_;
  std::vector<std::string> faces_;
  std::vector<int32_t> colors_;
  std::map<std::string, int> faceIndexes_;
  std::map<int32_t, int> colorIndexes_;
  std::string out_;
};

}  // namespace

std::string WriteRtf(const TTextDocument &doc, const TRtfWriteOptions &options) {
  TRtfWriter writer(options);
  writer.CollectTables(doc);
  writer.WriteHeader();
  const std::vector<TTabStops> stops = WrittenStops(doc, options);
  for (size_t i = 0; i < doc.Lines.size(); ++i) writer.WriteLine(doc.Lines[i], stops[i]);
  return writer.Finish();
}

unsigned ReadRtf(const std::string &bytes, const std::function<void(TTextLine &&)> &line) {
  TRtfReader reader(bytes, line);
  reader.Read();
  return reader.Lost();
}

TTextDocument ReadRtf(const std::string &bytes) {
  TTextDocument doc;
  doc.Lost = ReadRtf(bytes, [&doc](TTextLine &&line) { doc.Lines.push_back(std::move(line)); });
  return doc;
}

bool IsRtf(const std::string &bytes) { return bytes.rfind("{\\rtf", 0) == 0; }

std::string PlainFileText(const std::string &bytes) {
  std::string_view v(bytes);
  if (v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
  const std::string text(v);
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    if (!NextUtf8(text, i, c)) return Cp1252ToUtf8(bytes);
  }
  return text;
}
