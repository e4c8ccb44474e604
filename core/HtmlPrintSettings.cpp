/*
 * Ties each option to a section and key of the settings store through one shared table, so Load
 * and Save use the same keys, ranges and checks. The table bounds each number by itself, but the
 * range of a page width depends on a second field, its type. Load therefore corrects both widths
 * after the table has filled them, and Save corrects them in a copy before the table writes.
 */
#include "core/HtmlPrintSettings.h"

#include <algorithm>

#include "core/ChartDesignSettings.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

namespace {
// A folder loses a closing "/" or "\".
bool AcceptFolder(std::string &path) {
  // The size check keeps a lone "/" as it is instead of emptying it. One separator goes at most:
  // "Reports/" becomes "Reports", "Reports//" becomes "Reports/".
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return true;
}
}  // namespace

HtmlPrintSettings::HtmlPrintSettings(bool screen96Dpi)
    : SignFontSize(screen96Dpi ? 20 : 16), GlyFontSize(screen96Dpi ? 18 : 14), AscMcFontSize(screen96Dpi ? 18 : 14) {}

const TSettingsTable<HtmlPrintSettings> &HtmlPrintSettings::Table() {
  using M = HtmlPrintSettings;
  using T = TSettingsTable<M>;
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const T table = [] {
    const char *h = HtmlSection, *p = PrintSection;
    // Wide bounds, because 90 is a valid width in per cent but becomes 400 in pixels; ClampWidth
    // decides once the type is known.
    constexpr int anyWidth = 1000000;
    T t;
    t.Int(h, "fUniWidth", &M::UniWidth, T::ClampOutside, MinUniWidth, MaxUniWidth)
        .Int(h, "fBiWidth", &M::BiWidth, T::ClampOutside, MinBiWidth, MaxBiWidth)
        // A separation the image drawing could not read, or one out of range, gives its default.
        .Text(h, "fUniGlySep", &M::UniGlySep, AcceptGlyphSeparation)
        .Text(h, "fInnerGlySep", &M::InnerGlySep, AcceptGlyphSeparation)
        .Text(h, "fOuterGlySep", &M::OuterGlySep, AcceptGlyphSeparation)
        .Int(h, "fSignFontSize", &M::SignFontSize, T::ClampOutside, MinFontSize, MaxFontSize)
        .Int(h, "fGlyFontSize", &M::GlyFontSize, T::ClampOutside, MinFontSize, MaxFontSize)
        .Int(h, "fAscMcFontSize", &M::AscMcFontSize, T::ClampOutside, MinFontSize, MaxFontSize)
        .Int(p, "fDpi", &M::Dpi, T::ClampOutside, MinDpi, MaxDpi)
        .Text(h, "fTemplate", &M::TemplateName)
        .Bool(h, "fViewRpt", &M::ViewReport)
        .Text(h, "fTempPath", &M::TemplateDir, AcceptFolder)
        .Text(h, "fRptPath", &M::ReportDir, AcceptFolder)
        .Text(p, "fPdfPath", &M::PdfDir, AcceptFolder)
        .Int(h, "fTableWidth", &M::TableWidth, T::ClampOutside, -anyWidth, anyWidth)
        .Int(h, "fHrWidth", &M::HrWidth, T::ClampOutside, -anyWidth, anyWidth)
        .Int(h, "fTableWidthType", &M::TableWidthType, T::ClampOutside, wtPixels, wtPercent)
        .Int(h, "fHrWidthType", &M::HrWidthType, T::ClampOutside, wtPixels, wtPercent)
        .Text(h, "fCopyright", &M::Copyright);
    // The accessor captures i by value because it outlives the loop; index 0 is stored as
    // "fEditLine1".
    for (int i = 0; i < 6; ++i)
      t.Text(p, "fEditLine" + std::to_string(i + 1), [i](auto &m) -> auto & { return m.EditLine[i]; });
    return t;
  }();
  return table;
}

void HtmlPrintSettings::Load(const TSettingsStore &store, bool screen96Dpi) {
  // Defaults come from a fresh object, not from the values this one holds.
  Table().Load(store, *this, HtmlPrintSettings(screen96Dpi));
  TableWidth = ClampWidth(TableWidth, TableWidthType);
  HrWidth = ClampWidth(HrWidth, HrWidthType);
}

int HtmlPrintSettings::ClampWidth(int width, int type) {
  return type == wtPercent ? std::clamp(width, 0, MaxPercentWidth) : std::clamp(width, MinPixelWidth, MaxPixelWidth);
}

std::string HtmlPrintSettings::WidthText(int width, int type) {
  return std::to_string(ClampWidth(width, type)) + (type == wtPercent ? "%" : "");
}

bool HtmlPrintSettings::ParseSeparation(const std::string &text, double &value) { return TryStrToFloat(text, value); }

void HtmlPrintSettings::Save(TSettingsStore &store) const {
  // Only the copy is corrected, so the widths in memory can differ from the stored ones.
  HtmlPrintSettings stored = *this;
  stored.TableWidth = ClampWidth(TableWidth, TableWidthType);
  stored.HrWidth = ClampWidth(HrWidth, HrWidthType);
  Table().Save(store, stored);
}
