#include "core/ChartDesignSettings.h"

#include <algorithm>
#include <cstdio>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"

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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadWhole(const TSettingsStore &store, const char *section, const std::string &name, int &value) {
  return TryStrToInt(store.ReadString(section, name, ""), value);
}

int ReadClamped(const TSettingsStore &store, const std::string &name, int deflt, int lo, int hi) {
  int v = deflt;
  if (!ReadWhole(store, ChartDesignSettings::OptionsSection, name, v)) v = deflt;
  return std::clamp(v, lo, hi);
}

bool ReadSwitch(const TSettingsStore &store, const char *section, const std::string &name, bool deflt) {
  int v = 0;
  return ReadWhole(store, section, name, v) ? v != 0 : deflt;
}

}  // namespace

std::string ColorToSettingsText(TColor color) {
  for (const TNamedColor &c : kStandardColors)
    if (c.color == color) return c.name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
  return buf;
}

bool SettingsTextToColor(const std::string &text, TColor &color) {
  const std::string t = Trim(text);
  for (const TNamedColor &c : kStandardColors)
    if (SameText(t, c.name)) {
      color = c.color;
      return true;
    }
  if (t.size() < 2 || t.size() > 9 || t[0] != '$') return false;
  TColor v = 0;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const int d = HexDigit(t[i]);
    if (d < 0) return false;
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

std::string ReadGlyphSeparation(const TSettingsStore &store, const std::string &section, const std::string &name,
                                const std::string &deflt) {
  const std::string text = store.ReadString(section, name, deflt);
  return IsGlyphSeparation(text) ? text : deflt;
}

const char *const ChartDesignSettings::VisibleStems[vpCount] = {
    "Sun",    "Moon",   "Mercury", "Venus",  "Mars",   "Jupiter", "Saturn",   "Uranus",
    "Neptune", "Pluto", "Asc",     "Mc",     "Fortune", "Spirit", "Exalt",    "Basis",
    "Nn",     "Chiron", "Ceres",   "Pallas", "Juno",   "Vesta",   "Cupido",   "Hades",
    "Zeus",   "Kronos", "Apollon", "Admetos", "Vulcanus", "Poseidon", "Transpluto"};

const char *const ChartDesignSettings::ColorStems[dcCount] = {
    "Sun",      "Moon",       "Mercury",    "Venus",     "Mars",       "Jupiter",  "Saturn",
    "Uranus",   "Neptune",    "Pluto",      "Asc",       "Mc",         "Aries",    "Taurus",
    "Gemini",   "Cancer",     "Leo",        "Virgo",     "Libra",      "Scorpio",  "Sagittarius",
    "Capricorn", "Aquarius",  "Pisces",     "Nn",        "Fortune",    "Spirit",   "Exalt",
    "Basis",    "Chiron",     "Ceres",      "Pallas",    "Juno",       "Vesta",    "Cupido",
    "Hades",    "Zeus",       "Kronos",     "Apollon",   "Admetos",    "Vulcanus", "Poseidon",
    "Transpluto", "SunLim",   "MoonLim",    "MercuryLim", "VenusLim",  "MarsLim",  "JupiterLim",
    "SaturnLim"};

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
  for (int p = 0; p < vpCount; ++p) Visible[p] = Visible2[p] = p < vpChiron;
}

void ChartDesignSettings::Load(const TSettingsStore &store, bool screen96Dpi) {
  const ChartDesignSettings d(screen96Dpi);
  EuroCapricorn = ReadSwitch(store, OptionsSection, "EuroCapricorn", d.EuroCapricorn);
  FontSize = ReadClamped(store, "FontSize", d.FontSize, MinFontSize, MaxFontSize);
  AsMcFontSize = ReadClamped(store, "AsMcFontSize", d.AsMcFontSize, MinFontSize, MaxFontSize);
  GlyphFontSize = ReadClamped(store, "GlyphFontSize", d.GlyphFontSize, MinFontSize, MaxFontSize);
  GlyphSep = ReadGlyphSeparation(store, OptionsSection, "GlyphSep", d.GlyphSep);
  GlyphSepInner = ReadGlyphSeparation(store, OptionsSection, "GlyphSepInner", d.GlyphSepInner);
  GlyphSepOuter = ReadGlyphSeparation(store, OptionsSection, "GlyphSepOuter", d.GlyphSepOuter);
  BiWhStyle = ReadSwitch(store, OptionsSection, "BiWhStyle", d.BiWhStyle);
  UnWhStyle = ReadSwitch(store, OptionsSection, "UnWhStyle", d.UnWhStyle);
  PrintBoundOnly = ReadSwitch(store, OptionsSection, "PrintBoundOnly", d.PrintBoundOnly);
  AngleWidth = ReadClamped(store, "AngleWidth", d.AngleWidth, MinAngleWidth, MaxAngleWidth);
  DrawLines = ReadSwitch(store, OptionsSection, "DrawLines", d.DrawLines);
  for (int c = 0; c < dcCount; ++c) {
    TColor color = d.Colors[c];
    const std::string text = store.ReadString(ColorsSection, ColorValueName(TDesignColor(c)), "");
    if (!SettingsTextToColor(text, color)) color = d.Colors[c];
    Colors[c] = color;
  }
  for (int p = 0; p < vpCount; ++p) {
    Visible[p] = ReadSwitch(store, VisibleSection, VisibleValueName(TVisiblePoint(p), false), d.Visible[p]);
    Visible2[p] = ReadSwitch(store, VisibleSection, VisibleValueName(TVisiblePoint(p), true), d.Visible2[p]);
  }
}

void ChartDesignSettings::Save(TSettingsStore &store) const {
  TSettingsBatch batch(store);
  store.WriteBool(OptionsSection, "EuroCapricorn", EuroCapricorn);
  store.WriteInteger(OptionsSection, "FontSize", FontSize);
  store.WriteInteger(OptionsSection, "AsMcFontSize", AsMcFontSize);
  store.WriteInteger(OptionsSection, "GlyphFontSize", GlyphFontSize);
  store.WriteString(OptionsSection, "GlyphSep", GlyphSep);
  store.WriteString(OptionsSection, "GlyphSepInner", GlyphSepInner);
  store.WriteString(OptionsSection, "GlyphSepOuter", GlyphSepOuter);
  store.WriteBool(OptionsSection, "BiWhStyle", BiWhStyle);
  store.WriteBool(OptionsSection, "UnWhStyle", UnWhStyle);
  store.WriteBool(OptionsSection, "PrintBoundOnly", PrintBoundOnly);
  store.WriteInteger(OptionsSection, "AngleWidth", AngleWidth);
  store.WriteBool(OptionsSection, "DrawLines", DrawLines);
  for (int c = 0; c < dcCount; ++c)
    store.WriteString(ColorsSection, ColorValueName(TDesignColor(c)), ColorToSettingsText(Colors[c]));
  for (int p = 0; p < vpCount; ++p)
    store.WriteBool(VisibleSection, VisibleValueName(TVisiblePoint(p), false), Visible[p]);
  for (int p = 0; p < vpCount; ++p)
    store.WriteBool(VisibleSection, VisibleValueName(TVisiblePoint(p), true), Visible2[p]);
  batch.Commit();
}
