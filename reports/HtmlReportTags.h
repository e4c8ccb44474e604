#pragma once
// The tags of the HTML report page: what each of the 223 names of a report template stands for,
// read from the published chart, the printing and HTML options and the eminence evaluation.
//
// One page is one source: the eminence is evaluated once, when the source is made, and every tag
// of the template reads those same values; the lot tags read the lots the chart was cast with. Chart texts
// are HTML-escaped, image paths percent-encoded; only the user's copyright line goes in as the
// HTML the user typed.
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "reports/HtmlTemplate.h"

class TPXBirthChart;
struct HtmlPrintSettings;

// The eminence fields by name ("lightoftime", "trigon1", "emrate" ...), as one evaluation of
// the chart gave them; empty text for a name it does not hold.
using TEminenceFields = std::function<std::string(const std::string &name)>;
// Evaluates a chart once and gives its fields.
using TEminenceSource = std::function<TEminenceFields(const TPXBirthChart &chart)>;
// The eminence evaluation of the reports, run on the page's own evaluator: no reports window is
// made for it, and the reports window's record is left alone.
TEminenceSource EminenceEvaluation();

struct THtmlReportInputs {
  std::string ChartName;       // as the chart list holds it
  std::string ChartStem;       // the chart's file stem (ChartFileStem), for the image's path
  const TPXBirthChart *Chart = nullptr;  // the published inner chart, with its lots
  const HtmlPrintSettings *Html = nullptr;
  TEminenceSource Eminence;    // none: the eminence tags are empty
  std::mt19937 *Random = nullptr;  // the trigon links and the footers; none: never linked, first footer
};

class THtmlReportTags {
public:
  explicit THtmlReportTags(const THtmlReportInputs &inputs);

  // The replacement of one tag; empty for a name that is no tag.
  std::string operator()(std::string_view name);
  TTagSource Source() {
    return [this](std::string_view name) { return (*this)(name); };
  }

  // The 223 tag names, in the order of their families.
  static const std::vector<std::string> &TagNames();
  // The addresses of the links: the trigon tags' and the footers'.
  static const char *const TrigonLinks[3];

private:
  std::string LordImage(const std::string &lord) const;
  std::string TrigonImage(int n);
  std::string Credits();

  THtmlReportInputs in_;
  TEminenceFields eminence_;
};

// The page: the template filled for one chart.
std::string BuildHtmlReportPage(std::string_view templateText, const THtmlReportInputs &inputs);
