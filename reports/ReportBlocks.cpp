#include "reports/ReportBlocks.h"

#include "core/GlyphCodes.h"
#include "core/SwissEph.h"

std::string GlyphCell(int code) { return code >= 128 ? GlyphText(code) : std::string(1, static_cast<char>(code)); }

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
  const double longitude = birth.LongDir() == "W" ? -birth.DecimalLongitude() : birth.DecimalLongitude();
  src.ChartAt = [driver = &d, latitude, longitude](double jd) -> const TPXBirthChart & {
    driver->CalculateGraphicEphChart(jd, latitude, longitude);
    return driver->GraphicEphChart();
  };
  src.BeginChartRun = [driver = &d]() -> std::shared_ptr<void> {
    driver->BeginGraphicEphScan();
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

void TReportWriter::Add(const std::string &text) {
  TTextLine &line = doc_.NewLine();
  TTextRun run = format_;
  run.Text = text;
  line.Runs.push_back(std::move(run));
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
  if (outer && layout.OuterOpensWithBlank) w.Add(" ");
  if (layout.BlackText) w.SetColor(0x000000);
  ReportChartHeader(w, texts, layout.Spacer);
  if (layout.Title) {
    w.SetBold(true);
    w.Add(layout.Title);
    w.Add(layout.Spacer);
  }
  w.SetBold(true);
  w.Add(layout.Columns);
  w.Add(layout.Spacer);
  rows(w, outer);
  switch (layout.Closing) {
    case TReportLayout::clBlank: w.Add(" "); break;
    case TReportLayout::clEmpty: w.Add(""); break;
    case TReportLayout::clSmallEmpty:
      w.SetSize(8);
      w.Add("");
      break;
  }
}

}  // namespace

void WriteReportBlocks(TReportWriter &w, const TReportSource &src, const TReportLayout &layout,
                       const std::function<void(TReportWriter &, bool outer)> &rows) {
  WriteBlock(w, src.Inner, layout, false, rows);
  if (src.BiWheelShown && !layout.InnerOnly) WriteBlock(w, src.Outer, layout, true, rows);
}

TTextDocument ReportBlocks(const TReportSource &src, const TReportLayout &layout,
                           const std::function<void(TReportWriter &, bool outer)> &rows) {
  TTextDocument doc;
  TReportWriter w(doc);
  WriteReportBlocks(w, src, layout, rows);
  return doc;
}
