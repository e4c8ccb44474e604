#include "core/HtmlPrintSettings.h"

#include <algorithm>

#include "core/ChartDesignSettings.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"

namespace {
int ReadClamped(const TSettingsStore &store, const char *section, const char *name, int deflt, int lo, int hi) {
  int v = deflt;
  if (!TryStrToInt(store.ReadString(section, name, ""), v)) v = deflt;
  return std::clamp(v, lo, hi);
}

std::string Folder(std::string path) {
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}
}  // namespace

HtmlPrintSettings::HtmlPrintSettings(bool screen96Dpi)
    : SignFontSize(screen96Dpi ? 20 : 16), GlyFontSize(screen96Dpi ? 18 : 14), AscMcFontSize(screen96Dpi ? 18 : 14) {}

void HtmlPrintSettings::Load(const TSettingsStore &store, bool screen96Dpi) {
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
  TemplateName = store.ReadString(HtmlSection, "fTemplate", d.TemplateName);
  ViewReport = store.ReadBool(HtmlSection, "fViewRpt", d.ViewReport);
  TemplateDir = Folder(store.ReadString(HtmlSection, "fTempPath", d.TemplateDir));
  ReportDir = Folder(store.ReadString(HtmlSection, "fRptPath", d.ReportDir));
  PdfDir = Folder(store.ReadString(PrintSection, "fPdfPath", d.PdfDir));
  // Each type before its width, so that the width is held to its own type's range.
  TableWidthType = ReadClamped(store, HtmlSection, "fTableWidthType", d.TableWidthType, wtPixels, wtPercent);
  HrWidthType = ReadClamped(store, HtmlSection, "fHrWidthType", d.HrWidthType, wtPixels, wtPercent);
  TableWidth = ClampWidth(ReadClamped(store, HtmlSection, "fTableWidth", d.TableWidth, -1000000, 1000000), TableWidthType);
  HrWidth = ClampWidth(ReadClamped(store, HtmlSection, "fHrWidth", d.HrWidth, -1000000, 1000000), HrWidthType);
  Copyright = store.ReadString(HtmlSection, "fCopyright", d.Copyright);
  for (int i = 0; i < 6; ++i)
    EditLine[i] = store.ReadString(PrintSection, "fEditLine" + std::to_string(i + 1), d.EditLine[i]);
}

int HtmlPrintSettings::ClampWidth(int width, int type) {
  return type == wtPercent ? std::clamp(width, 0, MaxPercentWidth) : std::clamp(width, MinPixelWidth, MaxPixelWidth);
}

std::string HtmlPrintSettings::WidthText(int width, int type) {
  return std::to_string(ClampWidth(width, type)) + (type == wtPercent ? "%" : "");
}

std::string HtmlPrintSettings::Dotted(std::string text) {
  for (char &c : text)
    if (c == ',') c = '.';
  return text;
}

bool HtmlPrintSettings::ParseSeparation(const std::string &text, double &value) {
  const std::string dotted = Dotted(text);
  return !dotted.empty() && TryStrToFloat(dotted, value);
}

void HtmlPrintSettings::Save(TSettingsStore &store) const {
  TSettingsBatch batch(store);
  store.WriteInteger(HtmlSection, "fUniWidth", UniWidth);
  store.WriteInteger(HtmlSection, "fBiWidth", BiWidth);
  store.WriteString(HtmlSection, "fUniGlySep", UniGlySep);
  store.WriteString(HtmlSection, "fInnerGlySep", InnerGlySep);
  store.WriteString(HtmlSection, "fOuterGlySep", OuterGlySep);
  store.WriteInteger(HtmlSection, "fSignFontSize", SignFontSize);
  store.WriteInteger(HtmlSection, "fGlyFontSize", GlyFontSize);
  store.WriteInteger(HtmlSection, "fAscMcFontSize", AscMcFontSize);
  store.WriteInteger(PrintSection, "fDpi", Dpi);
  store.WriteString(HtmlSection, "fTemplate", TemplateName);
  store.WriteBool(HtmlSection, "fViewRpt", ViewReport);
  store.WriteString(HtmlSection, "fTempPath", TemplateDir);
  store.WriteString(HtmlSection, "fRptPath", ReportDir);
  store.WriteString(PrintSection, "fPdfPath", PdfDir);
  store.WriteInteger(HtmlSection, "fTableWidth", ClampWidth(TableWidth, TableWidthType));
  store.WriteInteger(HtmlSection, "fHrWidth", ClampWidth(HrWidth, HrWidthType));
  store.WriteInteger(HtmlSection, "fTableWidthType", TableWidthType);
  store.WriteInteger(HtmlSection, "fHrWidthType", HrWidthType);
  store.WriteString(HtmlSection, "fCopyright", Copyright);
  for (int i = 0; i < 6; ++i) store.WriteString(PrintSection, "fEditLine" + std::to_string(i + 1), EditLine[i]);
  batch.Commit();
}
