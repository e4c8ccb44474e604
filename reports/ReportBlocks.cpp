/*
 * Builds tabular reports in two steps: lines are appended with their tabs in the current
 * attributes, then, when a table ends, its rows are measured together and given common tab stops.
 * The block functions drive the writer through header, title, column headings, rows and closing
 * line, with a callback supplying the rows. Attributes live in the writer and carry over from line
 * to line, and from the inner block to the outer. A separate function gathers the charts, their
 * texts and the chart-casting calls from the ephemeris driver.
 */
#include "reports/ReportBlocks.h"

#include <algorithm>
#include <cmath>

#include "core/GlyphCodes.h"
#include "core/SwissEph.h"

std::string GlyphCell(int code) { return code >= 128 ? GlyphText(code) : std::string(1, static_cast<char>(code)); }

// The source holds plain pointers to the driver's charts, and its two closures hold one to the
// driver, so the driver must outlive the source and its copies.
TReportSource ReportSourceOf(TFormSwissEph &d) {
  TReportSource src;
  src.Chart1 = &d.PXBirthChart1();
  src.Chart2 = &d.PXBirthChart2();
  src.Inner = {d.InnerChartName(),  d.InnerChartDate(),     d.InnerChartTime(),     d.InnerChartZoneInfo(),
               d.InnerChartPlace(), d.InnerChartLatitude(), d.InnerChartLongitude()};
  src.Outer = {d.OuterChartName(),  d.OuterChartDate(),     d.OuterChartTime(),     d.OuterChartZoneInfo(),
               d.OuterChartPlace(), d.OuterChartLatitude(), d.OuterChartLongitude()};
  TPXDateTime &birth = d.PXDateTime1();
  src.BirthJulianDate = birth.JulianDate();
  src.DateStyle = birth.DateStyle();
  const double latitude = birth.DecimalLatitude();
  // West becomes negative: 74 W is passed on as -74. The closure below copies both coordinates, so
  // a later change to the birth data does not move its charts.
  const double longitude = birth.LongDir() == "W" ? -birth.DecimalLongitude() : birth.DecimalLongitude();
  src.ChartAt = [driver = &d, latitude, longitude](double jd) -> const TPXBirthChart & {
    driver->CalculateGraphicEphChart(jd, latitude, longitude);
    return driver->GraphicEphChart();
  };
  src.BeginChartRun = [driver = &d]() -> std::shared_ptr<void> {
    driver->BeginGraphicEphScan();
    // A shared_ptr runs its deleter even on a null pointer, so the run ends when the token's last
    // copy goes. The token tests false as a condition, and a caller that does not keep it ends the
    // run at once.
    return std::shared_ptr<void>(nullptr, [driver](void *) { driver->EndGraphicEphScan(); });
  };
  return src;
}

void TReportWriter::SetTextAttributes() {
  format_.Face = ReportTextFace;
  format_.Size = 8;
  format_.Bold = true;
}

void TReportWriter::SetGlyphAttributes() {
  format_.Face = ReportGlyphFace;
  format_.Size = 12;
}

namespace {

// A row's cells without the blanks that padded them out to a column in a fixed-width font: the
// tab stops place the columns, and a padded cell that a word processor's wider face draws past
// its stop pushes the rest of the row one column on.
std::string WithoutPadding(const std::string &row) {
  std::string out;
  out.reserve(row.size());
  for (char ch : row) {
    // Popping stops at an earlier tab, so just this cell loses its trailing blanks; blanks after
    // the row's last tab stay.
    if (ch == '\t')
      while (!out.empty() && out.back() == ' ') out.pop_back();
    out += ch;
  }
  return out;
}

}  // namespace

void TReportWriter::Add(const std::string &text, std::vector<int> columns) {
  const bool row = inTable_ && text.find('\t') != std::string::npos;
  // Taken before NewLine, so the size is the index the new line will get.
  if (row) rows_.push_back({doc_.Lines.size(), std::move(columns)});
  TTextLine &line = doc_.NewLine();
  // The flag is set before the countdown: after EndKeeping(1) the next line is still kept with its
  // follower, and the one after that is not.
  line.KeepWithNext = keeping_ || more_ > 0;
  if (!keeping_ && more_ > 0) --more_;
  TTextRun run = format_;
  run.Text = row ? WithoutPadding(text) : text;
  line.Runs.push_back(std::move(run));
}

void TReportWriter::BeginTable(std::vector<int> decimals) {
  inTable_ = true;
  rows_.clear();
  decimals_ = std::move(decimals);
}

namespace {

std::vector<std::string> SplitCells(const std::string &text) {
  // Starting with one cell, n tabs give n + 1 cells, empty ones included, and cell k follows the
  // k-th tab.
  std::vector<std::string> cells(1);
  for (char ch : text) {
    if (ch == '\t') cells.emplace_back();
    else cells.back() += ch;
  }
  return cells;
}

// The column of every cell of a row: as given, else one past the column before.
std::vector<int> CellColumns(const std::vector<int> &given, std::size_t cells) {
  std::vector<int> out(cells);
  int last = -1;
  for (std::size_t k = 0; k < cells; ++k) {
    out[k] = k < given.size() ? given[k] : last + 1;
    // A gap does not advance the count: {0, -1, 1} given for five cells yields 0, -1, 1, 2, 3.
    if (out[k] != TReportWriter::kGapCell) last = out[k];
  }
  return out;
}

}  // namespace

void TReportWriter::EndTable() {
  inTable_ = false;
  if (!measure_ || rows_.empty()) return;
  struct TCells {
    TTextLine *line;
    std::vector<std::string> cells;
    std::vector<int> columns;
  };
  std::vector<TCells> table;
  int count = 0;
  for (const TRow &r : rows_) {
    // The table below keeps pointers to these lines, so no line may be added to the document until
    // the stops are set.
    TTextLine &line = doc_.Lines[r.line];
    std::vector<std::string> cells = SplitCells(line.Text());
    std::vector<int> columns = CellColumns(r.columns, cells.size());
    for (int c : columns) count = std::max(count, c + 1);
    table.push_back({&line, std::move(cells), std::move(columns)});
  }
  const auto decimal = [this](int column, const std::string &cell) {
    return column >= 0 && cell.find('.') != std::string::npos &&
           std::find(decimals_.begin(), decimals_.end(), column) != decimals_.end();
  };
  // A line's last cell runs on freely; every other cell must end before the next column. A
  // number's part before its point and the rest are measured apart, since the widest of each
  // may come from different lines.
  std::vector<double> widest(count, 0), before(count, 0), after(count, 0);
  for (const TCells &t : table) {
    // Add gives a row a single run, so the first run's font serves for all its cells.
    TTextRun run = t.line->Runs.front();
    for (std::size_t k = 0; k < t.cells.size(); ++k) {
      const int column = t.columns[k];
      if (column < 0) continue;
      const bool last = k + 1 == t.cells.size();
      if (decimal(column, t.cells[k])) {
        const std::size_t point = t.cells[k].find('.');
        run.Text = t.cells[k].substr(0, point);
        // Measured even in a line's last cell, because the decimal stop depends on the widest part
        // before the point.
        before[column] = std::max(before[column], measure_(run));
        if (last) continue;
        run.Text = t.cells[k].substr(point);
        after[column] = std::max(after[column], measure_(run));
      } else if (!last) {
        run.Text = t.cells[k];
        widest[column] = std::max(widest[column], measure_(run));
      }
    }
  }
  // With 123.4 and 5.678 in a column, the width is that of "123" plus that of ".678", more than
  // either number needs alone.
  for (int c = 0; c < count; ++c) widest[c] = std::max(widest[c], before[c] + after[c]);
  std::vector<int> start(count, 0);
  // Widths are rounded up to whole twips: a widest cell of 1000.2 in column 0 starts column 1 at
  // 1001 + 180 = 1181.
  for (int c = 1; c < count; ++c)
    start[c] = start[c - 1] + static_cast<int>(std::ceil(widest[c - 1])) + ReportColumnGap;
  for (TCells &t : table) {
    std::vector<int> tabs;
    std::vector<TTabKind> kinds;
    // The first cell stands at the line's start with no tab before it, so stops begin with cell 1.
    for (std::size_t k = 1; k < t.cells.size(); ++k) {
      int column = t.columns[k];
      int stop;
      TTabKind kind = tkLeft;
      if (decimal(column, t.cells[k])) {
        stop = start[column] + static_cast<int>(std::ceil(before[column]));
        kind = tkDecimal;
      } else if (column != kGapCell) stop = start[column];
      else {
        // Halfway into the gap before the next cell's column.
        std::size_t next = k + 1;
        while (next < t.cells.size() && t.columns[next] == kGapCell) ++next;
        column = next < t.cells.size() ? t.columns[next] : count;
        // This before is a single position and hides the vector of the same name. If column 0 ends
        // at 1000, the gap's stop is 1090 and column 1 starts at 1180, so each of the two tabs has
        // its own stop.
        const int before = column > 0 ? start[column - 1] + static_cast<int>(std::ceil(widest[column - 1])) : 0;
        stop = before + ReportColumnGap / 2;
      }
      if (tabs.empty() || stop > tabs.back()) {
        tabs.push_back(stop);
        kinds.push_back(kind);
      }
    }
    t.line->Tabs = TTabStops(std::move(tabs), std::move(kinds));
  }
  rows_.clear();
}

void ReportChartHeader(TReportWriter &w, const TReportChartTexts &chart, const std::string &closing) {
  w.SetTextAttributes();
  w.Add(chart.Name);
  w.Add(chart.Date + ", " + chart.Time + " " + chart.ZoneInfo);
  w.Add(chart.Place);
  w.Add(chart.Latitude + ", " + chart.Longitude);
  w.Add(closing);
}

namespace {

void WriteBlock(TReportWriter &w, const TReportChartTexts &texts, const TReportLayout &layout, bool outer,
                const std::function<void(TReportWriter &, bool)> &rows) {
  // Comes before the header resets the attributes, so this line takes the face and size the inner
  // block ended with.
  if (outer && layout.OuterOpensWithBlank) w.Add(" ");
  if (layout.BlackText) w.SetColor(0x000000);
  // The chart's name and the headings print with the first two rows of the table under them.
  w.BeginKeeping();
  ReportChartHeader(w, texts, layout.Spacer);
  if (layout.Title) {
    w.SetBold(true);
    w.Add(layout.Title);
    w.Add(layout.Spacer);
  }
  w.SetBold(true);
  w.BeginTable(layout.DecimalColumns);
  w.Add(layout.Columns, layout.HeaderColumns);
  w.Add(layout.Spacer);
  w.EndKeeping(1);
  // Called while the table is open, so the tabbed lines it adds share columns with the heading,
  // each measured in its own font.
  rows(w, outer);
  w.EndTable();
  switch (layout.Closing) {
    case TReportLayout::clBlank: w.Add(" "); break;
    case TReportLayout::clEmpty: w.Add(""); break;
    case TReportLayout::clSmallEmpty:
      // The rows may have left a larger size, such as the glyph face's 12 points, which would make
      // the empty line taller.
      w.SetSize(8);
      w.Add("");
      break;
  }
}

}  // namespace

// The outer block depends on the flags alone, not on Chart2 being set. The callback is called
// without a test, so it must not be empty.
void WriteReportBlocks(TReportWriter &w, const TReportSource &src, const TReportLayout &layout,
                       const std::function<void(TReportWriter &, bool outer)> &rows) {
  WriteBlock(w, src.Inner, layout, false, rows);
  if (src.BiWheelShown && !layout.InnerOnly) WriteBlock(w, src.Outer, layout, true, rows);
}

TTextDocument ReportBlocks(const TReportSource &src, const TReportLayout &layout,
                           const std::function<void(TReportWriter &, bool outer)> &rows) {
  TTextDocument doc;
  TReportWriter w(doc, src.Measure);
  WriteReportBlocks(w, src, layout, rows);
  return doc;
}
