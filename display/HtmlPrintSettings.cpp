/*
 * Reads the image and print values from the store with a fallback for each, and writes them back
 * as they stand. Numbers go through one clamping reader and separations through
 * ReadGlyphSeparation; both take their defaults from an instance built for the given screen.
 */
#include "display/HtmlPrintSettings.h"

#include <algorithm>

#include "core/ChartDesignSettings.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"

namespace {
int ReadClamped(const TSettingsStore &store, const char *section, const char *name, int deflt, int lo, int hi) {
  int v = deflt;
  if (!TryStrToInt(store.ReadString(section, name, ""), v)) v = deflt;
  // An out-of-range number moves to the nearest bound, not to the default: for fDpi, 5000 gives
  // 2400 while "abc" gives 300.
  return std::clamp(v, lo, hi);
}
}  // namespace

HtmlPrintSettings::HtmlPrintSettings(bool screen96Dpi)
    : SignFontSize(screen96Dpi ? 20 : 16), GlyFontSize(screen96Dpi ? 18 : 14), AscMcFontSize(screen96Dpi ? 18 : 14) {}

void HtmlPrintSettings::Load(const TSettingsStore &store, bool screen96Dpi) {
  // Taken from a new instance, not from the current fields, so a repeated Load cannot fall back on
  // an old value.
  const HtmlPrintSettings d(screen96Dpi);
  UniWidth = ReadClamped(store, HtmlSection, "fUniWidth", d.UniWidth, MinUniWidth, MaxUniWidth);
  BiWidth = ReadClamped(store, HtmlSection, "fBiWidth", d.BiWidth, MinBiWidth, MaxBiWidth);
  // A separation the image drawing could not read, or one out of range, gives its default.
  UniGlySep = ReadGlyphSeparation(store, HtmlSection, "fUniGlySep", d.UniGlySep);
  InnerGlySep = ReadGlyphSeparation(store, HtmlSection, "fInnerGlySep", d.InnerGlySep);
  OuterGlySep = ReadGlyphSeparation(store, HtmlSection, "fOuterGlySep", d.OuterGlySep);
  SignFontSize = ReadClamped(store, HtmlSection, "fSignFontSize", d.SignFontSize, MinFontSize, MaxFontSize);
  GlyFontSize = ReadClamped(store, HtmlSection, "fGlyFontSize", d.GlyFontSize, MinFontSize, MaxFontSize);
  AscMcFontSize = ReadClamped(store, HtmlSection, "fAscMcFontSize", d.AscMcFontSize, MinFontSize, MaxFontSize);
  Dpi = ReadClamped(store, PrintSection, "fDpi", d.Dpi, MinDpi, MaxDpi);
}

// An out-of-range number is stored unchanged and clamped only at the next Load. The names are
// spelled out in both methods and must stay the same.
void HtmlPrintSettings::Save(TSettingsStore &store) const {
  store.WriteInteger(HtmlSection, "fUniWidth", UniWidth);
  store.WriteInteger(HtmlSection, "fBiWidth", BiWidth);
  store.WriteString(HtmlSection, "fUniGlySep", UniGlySep);
  store.WriteString(HtmlSection, "fInnerGlySep", InnerGlySep);
  store.WriteString(HtmlSection, "fOuterGlySep", OuterGlySep);
  store.WriteInteger(HtmlSection, "fSignFontSize", SignFontSize);
  store.WriteInteger(HtmlSection, "fGlyFontSize", GlyFontSize);
  store.WriteInteger(HtmlSection, "fAscMcFontSize", AscMcFontSize);
  store.WriteInteger(PrintSection, "fDpi", Dpi);
}
