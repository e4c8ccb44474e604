#pragma once
// The look of the chart wheels as the chart designer sets it: which points each ring shows,
// the colour of every glyph and bound, glyph font sizes, glyph separations, the bounds ring,
// the house and angle lines and the Capricorn glyph style. The designer window edits one
// instance; the ephemeris driver, the chart view, the renderer and the reports read it.
// Kept in the settings store's sections "Options", "Colors" and "Visible".
#include <cstdint>
#include <string>

class TSettingsStore;
template <class Model>
class TSettingsTable;

// A colour as the settings keep it: 0x00BBGGRR.
using TColor = std::uint32_t;

namespace StdColor {
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
}

// The settings text of a colour: a standard name ("clOlive") where the colour is one exactly,
// else "$" and eight hexadecimal digits, blue, green, red ("$00FF8000").
std::string ColorToSettingsText(TColor color);
// Reads either form (names without regard to case, "$" with one to eight hexadecimal digits).
// Any other text leaves color unchanged and answers false.
bool SettingsTextToColor(const std::string &text, TColor &color);

// Whether a glyph separation text reads as a number of degrees from 0.0 to 6.0 ("." as the
// decimal separator), the bounds included.
bool IsGlyphSeparation(const std::string &text);
constexpr double MinGlyphSeparation = 0.0, MaxGlyphSeparation = 6.0;
// The check of a stored separation in a settings table (the text stays as it is).
inline bool AcceptGlyphSeparation(std::string &text) { return IsGlyphSeparation(text); }

// The points of a ring, in the order of the designer's visibility boxes.
enum TVisiblePoint {
  vpSun, vpMoon, vpMercury, vpVenus, vpMars, vpJupiter, vpSaturn, vpUranus, vpNeptune, vpPluto,
  vpAsc, vpMc, vpFortune, vpSpirit, vpExalt, vpBasis, vpNn,
  vpChiron, vpCeres, vpPallas, vpJuno, vpVesta,
  vpCupido, vpHades, vpZeus, vpKronos, vpApollon, vpAdmetos, vpVulcanus, vpPoseidon, vpTranspluto,
  vpCount
};

// The glyph and bound samples that carry a colour, in the order of their defaults.
enum TDesignColor {
  dcSun, dcMoon, dcMercury, dcVenus, dcMars, dcJupiter, dcSaturn, dcUranus, dcNeptune, dcPluto,
  dcAsc, dcMc,
  dcAries, dcTaurus, dcGemini, dcCancer, dcLeo, dcVirgo, dcLibra, dcScorpio, dcSagittarius,
  dcCapricorn, dcAquarius, dcPisces,
  dcNn, dcFortune, dcSpirit, dcExalt, dcBasis,
  dcChiron, dcCeres, dcPallas, dcJuno, dcVesta,
  dcCupido, dcHades, dcZeus, dcKronos, dcApollon, dcAdmetos, dcVulcanus, dcPoseidon, dcTranspluto,
  dcSunLim, dcMoonLim, dcMercuryLim, dcVenusLim, dcMarsLim, dcJupiterLim, dcSaturnLim,
  dcCount
};

// The parts of the designer's settings that a window can change before they are saved.
enum TDesignPart {
  // The three glyph font sizes: the samples and the chart view's labels follow at once.
  dpFontSizes,
  // The glyph font is registered: its characters go on the designer's samples and the chart
  // view's labels, Capricorn in the designer's style.
  dpGlyphFont,
  // Any other value (colours, visibility, separations, the Capricorn style, the rings): in force
  // at once, drawn at the chart's next drawing.
  dpValues,
};

struct ChartDesignSettings {
  static constexpr const char *OptionsSection = "Options";
  static constexpr const char *ColorsSection = "Colors";
  static constexpr const char *VisibleSection = "Visible";

  // The stem of each visibility box name: "Sun" is the box CBSun, stored as "viSun", and its
  // outer-ring twin CBSun2, stored as "viSun2".
  static constexpr const char *VisibleStems[vpCount] = {
      "Sun",    "Moon",   "Mercury", "Venus",  "Mars",   "Jupiter", "Saturn",   "Uranus",
      "Neptune", "Pluto", "Asc",     "Mc",     "Fortune", "Spirit", "Exalt",    "Basis",
      "Nn",     "Chiron", "Ceres",   "Pallas", "Juno",   "Vesta",   "Cupido",   "Hades",
      "Zeus",   "Kronos", "Apollon", "Admetos", "Vulcanus", "Poseidon", "Transpluto"};
  // The stem of each colour sample name: "Sun" is the sample CPSun, stored as "clSun".
  static constexpr const char *ColorStems[dcCount] = {
      "Sun",      "Moon",       "Mercury",    "Venus",     "Mars",       "Jupiter",  "Saturn",
      "Uranus",   "Neptune",    "Pluto",      "Asc",       "Mc",         "Aries",    "Taurus",
      "Gemini",   "Cancer",     "Leo",        "Virgo",     "Libra",      "Scorpio",  "Sagittarius",
      "Capricorn", "Aquarius",  "Pisces",     "Nn",        "Fortune",    "Spirit",   "Exalt",
      "Basis",    "Chiron",     "Ceres",      "Pallas",    "Juno",       "Vesta",    "Cupido",
      "Hades",    "Zeus",       "Kronos",     "Apollon",   "Admetos",    "Vulcanus", "Poseidon",
      "Transpluto", "SunLim",   "MoonLim",    "MercuryLim", "VenusLim",  "MarsLim",  "JupiterLim",
      "SaturnLim"};
  static const TColor DefaultColors[dcCount];

  static constexpr int MinFontSize = 10, MaxFontSize = 40;
  static constexpr int MinAngleWidth = 1, MaxAngleWidth = 3;
  static constexpr const char *DefaultGlyphSep = "3.5";
  static constexpr const char *DefaultGlyphSepInner = "5.5";
  static constexpr const char *DefaultGlyphSepOuter = "3.5";

  bool EuroCapricorn = false;
  int FontSize = 20;       // the 12 sign glyphs
  int AsMcFontSize = 18;   // Ascendant and Midheaven
  int GlyphFontSize = 18;  // planets, node, lots and minor bodies
  // The separations as the edits hold them (degrees, "." as decimal separator).
  std::string GlyphSep = DefaultGlyphSep;
  std::string GlyphSepInner = DefaultGlyphSepInner;
  std::string GlyphSepOuter = DefaultGlyphSepOuter;
  bool BiWhStyle = true;        // bounds ring in the bi-wheel
  bool UnWhStyle = true;        // bounds ring in the uni-wheel
  bool PrintBoundOnly = false;  // bounds ring on the report image only
  int AngleWidth = 1;
  bool DrawLines = true;
  TColor Colors[dcCount];
  bool Visible[vpCount];   // uni-wheel and inner ring
  bool Visible2[vpCount];  // outer ring of the bi-wheel

  // The defaults; the font sizes depend on whether the screen has exactly 96 pixels per inch.
  explicit ChartDesignSettings(bool screen96Dpi = true);
  static int DefaultFontSize(bool screen96Dpi) { return screen96Dpi ? 20 : 16; }
  static int DefaultGlyphFontSize(bool screen96Dpi) { return screen96Dpi ? 18 : 14; }

  static std::string ColorValueName(TDesignColor c) { return std::string("cl") + ColorStems[c]; }
  static std::string VisibleValueName(TVisiblePoint p, bool outer) {
    return std::string("vi") + VisibleStems[p] + (outer ? "2" : "");
  }
  bool IsVisible(TVisiblePoint p, bool outer) const { return outer ? Visible2[p] : Visible[p]; }

  // The 124 stored values of the three sections, "EuroCapricorn" first.
  static const TSettingsTable<ChartDesignSettings> &Table();
  // Reads every value of the three sections. A missing value, or an integer or switch whose
  // text is not a whole number, gives its default; sizes and the angle width are clamped to
  // their ranges; a separation that is not a number from 0.0 to 6.0 gives its default, so that
  // no drawing meets an unreadable one.
  void Load(const TSettingsStore &store, bool screen96Dpi = true);
  void Save(TSettingsStore &store) const;
};
