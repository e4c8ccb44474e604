/*
 * Holds the default look of a chart and moves it to and from a settings store. One table, built on
 * first use, ties each stored value's section and name to a field, and both loading and saving go
 * through it, so the two can't drift apart. Colours travel as text through a pair of converters
 * that share one list of names; a colour outside that list is written as hexadecimal.
 */
#include "core/ChartDesignSettings.h"

#include <algorithm>
#include <cstdio>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

using namespace StdColor;

namespace {

struct TNamedColor {
  const char *name;
  TColor color;
};

const TNamedColor kStandardColors[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon},         {"clGreen", clGreen},       {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple},         {"clTeal", clTeal},         {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},               {"clLime", clLime},         {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia},       {"clAqua", clAqua},         {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},     {"clMedGray", clMedGray}};

// Gives 0 to 15 for a digit in either case, and -1 for any other character, which the colour
// parser takes as a failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ColorToSettingsText(TColor color) {
  for (const TNamedColor &c : kStandardColors)
    if (c.color == color) return c.name;
  char buf[16];
  // Eight padded digits after the dollar sign make nine characters, the longest text the parser
  // accepts: 0x00FF8000 becomes "$00FF8000" and reads back as the same value.
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
  return buf;
}

// Tries the names first, then the hexadecimal form; color is written only on success, so a caller
// keeps its old value when false comes back.
bool SettingsTextToColor(const std::string &text, TColor &color) {
  const std::string t = Trim(text);
  for (const TNamedColor &c : kStandardColors)
    if (SameText(t, c.name)) {
      color = c.color;
      return true;
    }
  // At least one digit and at most eight, so the shifts below never carry more than 32 bits; a
  // lone "$" or an empty text is refused.
  if (t.size() < 2 || t.size() > 9 || t[0] != '$') return false;
  TColor v = 0;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const int d = HexDigit(t[i]);
    if (d < 0) return false;
    // Each digit moves the earlier ones up four bits: "$1F" gives 1, then 16 | 15 = 31.
    v = (v << 4) | static_cast<TColor>(d);
  }
  color = v;
  return true;
}

bool IsGlyphSeparation(const std::string &text) {
  double v = 0;
  // Written so that a NaN fails too.
  return TryStrToFloat(text, v) && v >= MinGlyphSeparation && v <= MaxGlyphSeparation;
}

// Indexed by TDesignColor, as the table's colour loop does, so the order must follow that
// enumeration; an entry left out would shift those after it and leave a zero at the end.
const TColor ChartDesignSettings::DefaultColors[dcCount] = {
    // planets
    clOlive, clGray, clGreen, clAqua, clRed, clPurple, clBlack, clOlive, clNavy, clMaroon,
    // angles
    clBlack, clBlack,
    // signs
    clRed, clGreen, clTeal, clGray, clOlive, clGray, clAqua, clMaroon, clFuchsia, clBlack, clBlack, clNavy,
    // node and lots
    clBlack, clBlack, clBlack, clBlack, clBlack,
    // planetoids
    clLime, clGreen, 0x00FF8000, clTeal, 0x00808040,
    // hypotheticals
    clFuchsia, clMaroon, 0x00400080, clOlive, clGray, 0x000080FF, 0x00004080, 0x00404000, clMaroon,
    // bounds
    clOlive, clGray, clGreen, clAqua, clRed, clFuchsia, clBlack};

ChartDesignSettings::ChartDesignSettings(bool screen96Dpi)
    : FontSize(DefaultFontSize(screen96Dpi)),
      AsMcFontSize(DefaultGlyphFontSize(screen96Dpi)),
      GlyphFontSize(DefaultGlyphFontSize(screen96Dpi)) {
  std::copy(std::begin(DefaultColors), std::end(DefaultColors), Colors);
  // Both sets of flags start alike: points before vpChiron are on, that one and those after it
  // off.
  for (int p = 0; p < vpCount; ++p) Visible[p] = Visible2[p] = p < vpChiron;
}

const TSettingsTable<ChartDesignSettings> &ChartDesignSettings::Table() {
  using M = ChartDesignSettings;
  using T = TSettingsTable<M>;
  static const T table = [] {
    const char *o = OptionsSection;
    T t;
    t.Bool(o, "EuroCapricorn", &M::EuroCapricorn)
        .Int(o, "FontSize", &M::FontSize, T::ClampOutside, MinFontSize, MaxFontSize)
        .Int(o, "AsMcFontSize", &M::AsMcFontSize, T::ClampOutside, MinFontSize, MaxFontSize)
        .Int(o, "GlyphFontSize", &M::GlyphFontSize, T::ClampOutside, MinFontSize, MaxFontSize)
        .Text(o, "GlyphSep", &M::GlyphSep, AcceptGlyphSeparation)
        .Text(o, "GlyphSepInner", &M::GlyphSepInner, AcceptGlyphSeparation)
        .Text(o, "GlyphSepOuter", &M::GlyphSepOuter, AcceptGlyphSeparation)
        .Bool(o, "BiWhStyle", &M::BiWhStyle)
        .Bool(o, "UnWhStyle", &M::UnWhStyle)
        .Bool(o, "PrintBoundOnly", &M::PrintBoundOnly)
        .Int(o, "AngleWidth", &M::AngleWidth, T::ClampOutside, MinAngleWidth, MaxAngleWidth)
        .Bool(o, "DrawLines", &M::DrawLines);
    // The index is captured by value because the accessors outlive the loop; their auto parameter
    // lets one accessor serve both a const and a mutable settings object.
    for (int c = 0; c < dcCount; ++c)
      t.Value(ColorsSection, ColorValueName(TDesignColor(c)), [c](auto &m) -> auto & { return m.Colors[c]; },
              SettingsTextToColor, ColorToSettingsText);
    for (int p = 0; p < vpCount; ++p)
      t.Bool(VisibleSection, VisibleValueName(TVisiblePoint(p), false), [p](auto &m) -> auto & { return m.Visible[p]; });
    // Shares the section with the loop above, so the flag passed to VisibleValueName is what tells
    // the second set's names from the first's.
    for (int p = 0; p < vpCount; ++p)
      t.Bool(VisibleSection, VisibleValueName(TVisiblePoint(p), true), [p](auto &m) -> auto & { return m.Visible2[p]; });
    return t;
  }();
  return table;
}

// The defaults come from a fresh object built for the given screen, since the font sizes depend on
// it.
void ChartDesignSettings::Load(const TSettingsStore &store, bool screen96Dpi) {
  Table().Load(store, *this, ChartDesignSettings(screen96Dpi));
}

void ChartDesignSettings::Save(TSettingsStore &store) const { Table().Save(store, *this); }
