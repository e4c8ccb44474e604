#pragma once
// What every tabular report shares: the read-only source it reads, the writer that appends lines
// in the current insertion attributes (face, size, bold, colour), the chart header and the block
// layout of header, title, column header, rows and closing line, for the inner chart and, while
// a bi-wheel is shown, the outer chart.
//
// Lines are UTF-8 runs of the one document model (platform/TextRuns.h). A line in the glyph face
// mixes glyph characters with tabs, digits and words: a glyph goes in through GlyphCell, every
// other character stays itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PXDateTime.h"
#include "platform/TextRuns.h"

class TFormSwissEph;
class TPXBirthChart;
class TViewChartPoints;

// The texts of one chart as the chart list holds them, copied by the ephemeris driver.
struct TReportChartTexts {
  std::string Name, Date, Time, ZoneInfo, Place, Latitude, Longitude;
};

// How wide a run's text is where the pane lays it out, in twips (1/1440 inch).
using TTextMeasure = std::function<double(const TTextRun &run)>;

struct TReportSource {
  TPXBirthChart *Chart1 = nullptr;  // the inner chart; the Lots report works out its further lots
  TPXBirthChart *Chart2 = nullptr;  // the outer chart
  TReportChartTexts Inner, Outer;
  const TViewChartPoints *Points = nullptr;  // the chart as displayed
  bool BiWheelShown = false;
  bool EuroCapricorn = false;  // the chart designer's Capricorn glyph, for the lords' and parts' signs
  TDateStyle DateStyle = dsAmerican;
  double BirthJulianDate = 0;  // UT Julian day of the inner chart's moment
  // A chart of the Sun to Saturn at a UT Julian day, seen from the inner chart's place (the
  // heliacal scan); the reference stays valid until the next call.
  std::function<const TPXBirthChart &(double jd)> ChartAt;
  // Called around a run of ChartAt calls; the token's end ends the run (may be empty).
  std::function<std::shared_ptr<void>()> BeginChartRun;
  // The pane's measure of its fonts, for the tab stops of the columns; without one the lines
  // keep no stops of their own.
  TTextMeasure Measure;
};

// What the ephemeris driver gives a report: both charts, their texts, the birth moment, and the
// graphic-ephemeris chart seen from the birth place (whatever place the outer model holds). The
// chart view's part (points, bi-wheel, designer, date style) is the caller's to fill.
TReportSource ReportSourceOf(TFormSwissEph &driver);

// The report faces: the text face as the reports write it, and the glyph font's face.
inline constexpr const char *ReportTextFace = "Ms Sans Serif";
inline constexpr const char *ReportGlyphFace = "quillglyphs";

// The character that draws a glyph code in a glyph-face line: codes 128 and above are the
// font's glyphs, anything lower (the hyphen of "no lord") stays itself.
std::string GlyphCell(int code);

// The gap between the widest cell of a column and the start of the next one, in twips: room for
// the printer's unhinted glyphs, which run a little wider or narrower than the screen's.
inline constexpr int ReportColumnGap = 180;

class TReportWriter {
public:
  explicit TReportWriter(TTextDocument &doc, TTextMeasure measure = {}) : doc_(doc), measure_(std::move(measure)) {}

  void SetSize(double points) { format_.Size = points; }
  void SetBold(bool bold) { format_.Bold = bold; }
  void SetColor(int32_t rgb) { format_.Color = rgb; }
  // "Ms Sans Serif", 8 points, bold.
  void SetTextAttributes();
  // The glyph face at 12 points; bold stays as it is.
  void SetGlyphAttributes();
  // One line of text in the current attributes. Within a table the line is one of its rows: the
  // k-th cell between tabs stands in column columns[k] (cell k in column k where columns says
  // nothing); kGapCell marks an empty cell of a double tab, which stands in the gap before the
  // column of the cell after it. A row's cells lose the blanks at their ends before a tab.
  void Add(const std::string &text, std::vector<int> columns = {});
  const TTextRun &Format() const { return format_; }
  // The lines added from BeginKeeping to EndKeeping, and `more` lines after, are printed each on
  // the page of the line after it: a heading starts a page rather than end one apart from the
  // rows it heads.
  void BeginKeeping() { keeping_ = true; }
  void EndKeeping(int more = 0) { keeping_ = false, more_ = more; }

  // The lines added between BeginTable and EndTable share columns: EndTable gives each of them
  // tab stops that start every cell where its column starts, the column as wide as its widest
  // cell that a later cell of the same line follows, in the cell's own font. In a column of
  // numbers (decimals) a cell holding a "." stands on a decimal stop instead: every such cell's
  // point where the widest text before a point in that column ends.
  static constexpr int kGapCell = -1;
  void BeginTable(std::vector<int> decimals = {});
  void EndTable();

private:
  struct TRow {
    std::size_t line;
    std::vector<int> columns;
  };
  TTextDocument &doc_;
  TTextMeasure measure_;
  TTextRun format_{"", ReportTextFace, 8, -1, false, false, false};
  bool inTable_ = false;
  bool keeping_ = false;
  int more_ = 0;
  std::vector<TRow> rows_;
  std::vector<int> decimals_;
};

// The five header lines of a block: name; date, time and zone; place; latitude and longitude;
// the closing line (one blank, or empty in the Lots report).
void ReportChartHeader(TReportWriter &w, const TReportChartTexts &chart, const std::string &closing);

// How one report fills the shared block layout.
struct TReportLayout {
  const char *Title = nullptr;   // none in the Lots report
  const char *Columns = "";
  std::vector<int> HeaderColumns{};  // the column of each header cell, as TReportWriter::Add takes it
  std::vector<int> DecimalColumns{};  // the columns of numbers, lined up on their points
  const char *Spacer = " ";      // the header's closing line and the line after the title and columns
  bool BlackText = false;        // sets the default text colour to black first
  bool OuterOpensWithBlank = false;
  enum TClosing { clBlank, clEmpty, clSmallEmpty } Closing = clBlank;
  bool InnerOnly = false;
};

// One block for the inner chart, then one for the outer chart while a bi-wheel is shown; rows
// adds the rows of a block (outer tells which chart), each after SetGlyphAttributes.
void WriteReportBlocks(TReportWriter &w, const TReportSource &src, const TReportLayout &layout,
                       const std::function<void(TReportWriter &, bool outer)> &rows);
// The same into a document of its own.
TTextDocument ReportBlocks(const TReportSource &src, const TReportLayout &layout,
                           const std::function<void(TReportWriter &, bool outer)> &rows);
