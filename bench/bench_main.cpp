// The one entry point of the benchmark program; every bench/*.cpp registers its benchmarks.
// The application object lives here, in main, so that it outlives every benchmark and goes
// before the fonts and the rest of the program's statics; the offscreen platform keeps the
// program headless. Started with "--start-child=main" or "=view", the program instead starts its
// windows once and says "shown" (for the peak memory of a start, read from outside).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchX.h"

// bench_shell.cpp: the program's windows started once in this process.
int RunStartChild(const char *kind);
constexpr const char *StartChildOption = "--start-child=";

namespace {

// The console's report, and at its end every ratio of the run once more in one table: the
// median of the pairs, their spread (first and third quartile) where the benchmark gives it,
// the goal its label names and whether the ratio meets it.
class TRatioTable : public benchmark::ConsoleReporter {
public:
  explicit TRatioTable(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const auto ratio = run.counters.find("ratio");
      if (run.error_occurred || ratio == run.counters.end()) continue;
      TLine line{run.benchmark_name(), ratio->second.value, -1, -1, -1};
      if (const auto p = run.counters.find("ratio_p25"); p != run.counters.end()) line.low = p->second.value;
      if (const auto p = run.counters.find("ratio_p75"); p != run.counters.end()) line.high = p->second.value;
      // "(goal <= 1.3)" in the label.
      if (const std::size_t at = run.report_label.find("goal <= "); at != std::string::npos)
        line.goal = std::strtod(run.report_label.c_str() + at + 8, nullptr);
      lines_.push_back(line);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (lines_.empty()) return;
    std::FILE *out = stdout;
    std::fprintf(out, "\nRatios of this run: median of the pairs [first - third quartile], goal\n");
    for (const TLine &l : lines_) {
      std::fprintf(out, "  %-64s %7.3f", l.name.c_str(), l.ratio);
      if (l.low >= 0) std::fprintf(out, "  [%6.3f - %6.3f]", l.low, l.high);
      else std::fprintf(out, "  %19s", "");
      if (l.goal > 0) std::fprintf(out, "  goal <= %-5g %s", l.goal, l.ratio <= l.goal ? "met" : "NOT MET");
      std::fputc('\n', out);
    }
    std::fflush(out);
  }

private:
  struct TLine {
    std::string name;
    double ratio, low, high, goal;
  };
  std::vector<TLine> lines_;
};

// A flag's value as the library reads it: "0", "f", "n", "false", "no" and "off" in any case are
// false, every other text is true.
bool Truthy(std::string value) {
  for (char &c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
  return !value.empty() && value != "0" && value != "f" && value != "n" && value != "false" && value != "no" &&
         value != "off";
}

// The console's options as --benchmark_color and --benchmark_counters_tabular ask for them: the
// library applies them only to a console reporter of its own making, and this one is ours.
benchmark::ConsoleReporter::OutputOptions OptionsOf(int argc, char **argv) {
  std::string color = "auto";
  bool tabular = true;  // as this table has always printed them
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--benchmark_color=", 0) == 0) color = arg.substr(18);
    else if (arg.rfind("--benchmark_counters_tabular=", 0) == 0) tabular = Truthy(arg.substr(29));
    else if (arg == "--benchmark_counters_tabular") tabular = true;
  }
  const char *term = std::getenv("TERM");
  const bool colored = color == "auto" ? isatty(STDOUT_FILENO) && term && *term && std::strcmp(term, "dumb") != 0
                                       : Truthy(color);
  int options = benchmark::ConsoleReporter::OO_None;
  if (colored) options |= benchmark::ConsoleReporter::OO_Color;
  if (tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
  return benchmark::ConsoleReporter::OutputOptions(options);
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 1 && std::strncmp(argv[1], StartChildOption, std::strlen(StartChildOption)) == 0)
    return RunStartChild(argv[1] + std::strlen(StartChildOption));
  if (argc > 1 && std::strncmp(argv[1], ViewChildOption, std::strlen(ViewChildOption)) == 0)
    return RunViewChild(argv[1] + std::strlen(ViewChildOption));
  const benchmark::ConsoleReporter::OutputOptions options = OptionsOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioTable table(options);
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return 0;
}
