#pragma once
// The printing and HTML options: the side of the report's chart images, the glyph separations
// and glyph sizes used on them, the template and output folders, the page's widths and
// copyright line, and the print resolution. The options window edits one instance; the image
// target of the chart renderer and the HTML report read it whenever they work. Kept in the
// settings store's sections "Html" and "Print".
#include <string>

class TSettingsStore;
template <class Model>
class TSettingsTable;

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
  // The outer ring's reset value is not its default ("4").
  static constexpr const char *OuterGlySepReset = "5";
  // The widths of the page: pixels, or per cent of the browser's window.
  static constexpr int MinPixelWidth = 400, MaxPixelWidth = 1200, MaxPercentWidth = 100;
  enum TWidthType { wtPixels = 0, wtPercent = 1 };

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

  std::string TemplateName = "Template.html";  // "fTemplate"
  bool ViewReport = true;                      // "fViewRpt"
  // Folders relative to the working folder unless the user chose others.
  std::string TemplateDir = "Templates";  // "fTempPath"
  std::string ReportDir = "Reports";      // "fRptPath"
  std::string PdfDir = "Reports";         // "fPdfPath", section "Print"
  int TableWidth = 640;                   // "fTableWidth"
  int HrWidth = 640;                      // "fHrWidth"
  int TableWidthType = wtPixels;          // "fTableWidthType"
  int HrWidthType = wtPixels;             // "fHrWidthType"
  std::string Copyright = DefaultCopyright;  // "fCopyright"
  static constexpr const char *DefaultCopyright = "<b>&copy; 2026 [please type your name here]</b>";
  // "fEditLine1" .. "fEditLine6", section "Print": stored, read by nobody else.
  std::string EditLine[6] = {"Your Name", "Street and number", "Town and postcode",
                             "Telephone", "E-mail", "Web site"};

  // A width brought into the range of its type.
  static int ClampWidth(int width, int type);
  // The text of a width for the page: digits, and "%" for a width in per cent.
  static std::string WidthText(int width, int type);
  // A separation as typed, "." the decimal separator: false for an empty text or no number
  // ("4,5" too, which the key filter lets through).
  static bool ParseSeparation(const std::string &text, double &value);

  // The font-size defaults depend on whether the screen has exactly 96 pixels per inch.
  explicit HtmlPrintSettings(bool screen96Dpi = true);

  // The stored values in the order they are saved; the widths are brought into their types'
  // ranges by Load and Save around the table.
  static const TSettingsTable<HtmlPrintSettings> &Table();
  // Reads every value. A missing value, or a number whose text is not a whole number, gives its
  // default; every number is brought to the nearest bound of its range (a width to that of its
  // type); a separation that is not a number from 0.0 to 6.0 gives its default; a folder loses
  // a closing "/" or "\".
  void Load(const TSettingsStore &store, bool screen96Dpi = true);
  void Save(TSettingsStore &store) const;
};
