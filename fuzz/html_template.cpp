// An HTML report template of the user's, filled for a chart whose name comes from outside too:
// the input's first line is the chart's name, the rest the template. The name's file stem must
// name a file in the report folder and nothing else.
#include <random>

#include "FuzzSupport.h"
#include "core/HtmlPrintSettings.h"
#include "core/PXBirthChart.h"
#include "reports/HtmlReportTags.h"
#include "reports/HtmlTemplate.h"

namespace {
TPXBirthChart *chart = nullptr;
HtmlPrintSettings *html = nullptr;

void CheckStem(const std::string &name) {
  const std::optional<std::string> stem = ChartFileStem(name);
  if (!stem) return;
  FUZZ_CHECK(!stem->empty() && stem->front() != '.', "stem \"" + *stem + "\"");
  FUZZ_CHECK(stem->size() <= MaxFileStemBytes, "stem of " + std::to_string(stem->size()) + " bytes");
  for (const char c : *stem)
    FUZZ_CHECK(c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20, "stem \"" + *stem + "\"");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // A night chart placed by hand: the tags read a chart, not the ephemeris that fills one.
  chart = new TPXBirthChart;
  chart->SetSunrise("6:00");
  chart->SetSunset("18:00");
  chart->SetChartLocalTime("22:00");
  chart->SetAscPos(50);
  chart->SetMCPos(320);
  chart->SetSunPos(100);
  chart->SetMoonPos(200);
  chart->SetMercuryPos(110);
  chart->SetVenusPos(90);
  chart->SetMarsPos(300);
  chart->SetJupiterPos(10);
  chart->SetSaturnPos(150);
  chart->CalcLots();
  html = new HtmlPrintSettings;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text = InputText(data, size);
  const size_t end = text.find('\n');
  const std::string name(text.substr(0, end));
  const std::string_view templ = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  CheckStem(name);
  HtmlEscape(name);
  UrlAttribute(name);
  std::mt19937 random(1);
  THtmlReportInputs in;
  in.ChartName = name;
  in.ChartStem = ChartFileStem(name).value_or("chart");
  in.Chart = chart;
  in.Html = html;
  in.Eminence = EminenceEvaluation();
  in.Random = &random;
  const std::string page = BuildHtmlReportPage(templ, in);
  if (templ.find("<#") == std::string_view::npos) FUZZ_CHECK(page == templ, "a template without tags changed");
  return 0;
}
