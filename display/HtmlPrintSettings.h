#pragma once
// The image values of the printing and HTML options: the side of the report's chart images,
// the glyph separations and glyph sizes used on them, and the print resolution. The options
// window edits one instance; the image target of the chart renderer reads it at every
// drawing. Kept in the settings store's sections "Html" and "Print".
#include <string>

class TSettingsStore;

struct HtmlPrintSettings {
  static constexpr const char *HtmlSection = "Html";
  static constexpr const char *PrintSection = "Print";

  static constexpr int MinUniWidth = 400, MaxUniWidth = 1200;
  static constexpr int MinBiWidth = 500, MaxBiWidth = 1200;
  static constexpr int MinFontSize = 10, MaxFontSize = 28;
  static constexpr int MinDpi = 300, MaxDpi = 2400;
  // What the separation check puts back when a value lies outside 0.0 .. 6.0.
  static constexpr const char *UniGlySepReset = "4";
  static constexpr const char *InnerGlySepReset = "6";
  static constexpr const char *OuterGlySepReset = "5";

  int UniWidth = 639;  // "fUniWidth": side of the uni-wheel and square-chart image
  int BiWidth = 639;   // "fBiWidth": side of the bi-wheel image
  // The separations in degrees, as the edits hold them ("." as decimal separator).
  std::string UniGlySep = "4";    // "fUniGlySep"
  std::string InnerGlySep = "6";  // "fInnerGlySep"
  std::string OuterGlySep = "4";  // "fOuterGlySep"
  int SignFontSize = 20;   // "fSignFontSize"
  int GlyFontSize = 18;    // "fGlyFontSize"
  int AscMcFontSize = 18;  // "fAscMcFontSize"
  int Dpi = 300;           // "fDpi", section "Print"

  // The font-size defaults depend on whether the screen has exactly 96 pixels per inch.
  explicit HtmlPrintSettings(bool screen96Dpi = true);

  // Reads the nine values. A missing value, or a number whose text is not a whole number,
  // gives its default; every number is brought to the nearest bound of its range; a separation
  // that is not a number from 0.0 to 6.0 gives its default.
  void Load(const TSettingsStore &store, bool screen96Dpi = true);
  void Save(TSettingsStore &store) const;
};
