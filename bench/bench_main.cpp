// The one entry point of the benchmark program; every bench/*.cpp registers its benchmarks.
// The application object lives here, in main, so that it outlives every benchmark and goes
// before the fonts and the rest of the program's statics; the offscreen platform keeps the
// program headless. Started with "--start-child=main" or "=view", the program instead starts its
// windows once and says "shown" (for the peak memory of a start, read from outside).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstring>

#include "BenchX.h"

// bench_shell.cpp: the program's windows started once in this process.
int RunStartChild(const char *kind);
constexpr const char *StartChildOption = "--start-child=";

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 1 && std::strncmp(argv[1], StartChildOption, std::strlen(StartChildOption)) == 0)
    return RunStartChild(argv[1] + std::strlen(StartChildOption));
  if (argc > 1 && std::strncmp(argv[1], ViewChildOption, std::strlen(ViewChildOption)) == 0)
    return RunViewChild(argv[1] + std::strlen(ViewChildOption));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
