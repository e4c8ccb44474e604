/*
 * Turns an evaluated chart into lines of tabbed text. One function builds the body as a fixed
 * sequence of strings from a record; the other evaluates a chart, writes its header and feeds that
 * body line by line to the report writer. The two are tied by position: tables and trigon rows are
 * named by their index in the body, so adding, removing or moving a body line means changing those
 * indexes too.
 */
#include "reports/EminenceReport.h"

#include <algorithm>
#include <iterator>

#include "core/PXBirthChart.h"

std::vector<std::string> EminenceReportBody(const EminenceRecord &r) {
  // The double tab makes an empty second cell, so a trigon row has five cells where the heading
  // and the lot rows have four.
  const auto lord = [](const std::string &trigon, const std::string &cosmic, const std::string &regfort,
                       const std::string &famsit) { return trigon + "\t\t" + cosmic + "\t" + regfort + "\t" + famsit; };
  const auto lot = [](const char *label, const std::string &cosmic, const std::string &regfort,
                      const std::string &famsit) { return label + cosmic + "\t" + regfort + "\t" + famsit; };
  return {
      "Trigon Lords of the Light of the Time:\t" + r.lightoftime,
      "",
      "Trigon Lords:\tCosmic State:\tFrom Fortune:\tFamiliar:",
      "",
      lord(r.trigon1, r.cosmic1, r.regfort1, r.famsit1),
      lord(r.trigon2, r.cosmic2, r.regfort2, r.famsit2),
      lord(r.trigon3, r.cosmic3, r.regfort3, r.famsit3),
      "",
      "The Four Lots:",
      "",
      // Fortune is always in the first place from itself: its column holds a dash.
      lot("Fortune:    \t", r.cosmic4, "-                ", r.famsit4),
      lot("Spirit:        \t", r.cosmic5, r.regfort5, r.famsit5),
      lot("Exaltation: \t", r.cosmic6, r.regfort6, r.famsit6),
      lot("Basis:         \t", r.cosmic7, r.regfort7, r.famsit7),
      "",
      "Valens Lot Eminence Indicators:",
      " ",
      "Lord of Fortune in 10th from Fortune:\t" + r.stf10,
      "Lord of Spirit in 10th from Fortune:\t" + r.sts10,
      "Lord of Exalt in 10th from Fortune:\t" + r.ste10,
      "Lord of Basis in 10th from Fortune:\t" + r.stb10,
      "",
      "Lord of Fortune in own domicile:    \t" + r.stfhome,
      "Lord of Fortune hands over to Spirit:\t" + r.stftos,
      "Lord of Fortune hands over to Exalt:\t" + r.stftoe,
      "Lord of Fortune hands over to Basis:\t" + r.stftob,
      "",
      "Lord of Spirit in own domicile:     \t" + r.stshome,
      "Lord of Spirit hands over to Fortune:\t" + r.ststof,
      "Lord of Spirit hands over to Exalt:\t" + r.ststoe,
      "Lord of Spirit hands over to Basis:\t" + r.ststob,
      "",
      "Lord of Exalt in own domicile:      \t" + r.stehome,
      "Lord of Exalt hands over to Fortune:\t" + r.stetof,
      "Lord of Exalt hands over to Spirit:\t" + r.stetos,
      "Lord of Exalt hands over to Basis:\t" + r.stetob,
      "",
      "Lord of Basis in own domicile:      \t" + r.stbhome,
      "Lord of Basis hands over to Fortune:\t" + r.stbtof,
      "Lord of Basis hands over to Spirit:\t" + r.stbtos,
      "Lord of Basis hands over to Exalt:\t" + r.stbtoe,
      "",
      "Miscellaneous Eminence Indicators:",
      "",
      "Ascendant Lord in 10th House:     \t" + r.stascin10,
      "Lord of 10th in the Ascendant:    \t" + r.st10inasc,
      "",
      "Overall Score:\t" + r.emscore + ":  " + r.emrate,
      "",
  };
}

namespace {

// The body's tables, by line: the light of the time; the trigon lords and the four lots under
// their four headers; the indicators with their answers.
struct TBodyTable {
  std::size_t first, last;
};
constexpr TBodyTable kBodyTables[] = {{0, 0}, {2, 13}, {15, 47}};
// A trigon lord's row reaches the cosmic state with two tabs: the empty cell stands in the gap.
constexpr std::size_t kTrigonRows[] = {4, 5, 6};

}  // namespace

TTextDocument EminenceReport(const TReportSource &src, TEminenceEvaluator &eminence) {
  TTextDocument doc;
  TReportWriter w(doc, src.Measure);
  const auto block = [&](const TPXBirthChart &chart, const TReportChartTexts &texts) {
    // Must run before Record() is read below. The outer chart's evaluation replaces the inner
    // chart's values, whose lines are already in the document by then.
    eminence.Evaluate(chart);
    w.SetColor(0x000000);
    w.BeginKeeping();
    ReportChartHeader(w, texts, "");
    w.EndKeeping(1);
    w.SetTextAttributes();
    const std::vector<std::string> body = EminenceReportBody(eminence.Record());
    for (std::size_t i = 0; i < body.size(); ++i) {
      // Opening is tested before the line is added and closing after it, so a table that starts
      // and ends on one line still holds that line.
      for (const TBodyTable &t : kBodyTables)
        if (t.first == i) w.BeginTable();
      const bool trigon = std::find(std::begin(kTrigonRows), std::end(kTrigonRows), i) != std::end(kTrigonRows);
      // The columns 0, gap, 1, 2, 3 put the cosmic state in column 1, under its heading; with an
      // empty list the cells take columns 0, 1, 2 and so on.
      w.Add(body[i], trigon ? std::vector<int>{0, TReportWriter::kGapCell, 1, 2, 3} : std::vector<int>{});
      for (const TBodyTable &t : kBodyTables)
        if (t.last == i) w.EndTable();
    }
  };
  // Without an inner chart the document stays empty, even if there is an outer one.
  if (!src.Chart1) return doc;
  block(*src.Chart1, src.Inner);
  if (src.BiWheelShown && src.Chart2) block(*src.Chart2, src.Outer);
  return doc;
}
