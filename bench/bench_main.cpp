// The one entry point of the benchmark program; every bench/*.cpp registers its benchmarks.
// The application object lives here, in main, so that it outlives every benchmark and goes
// before the fonts and the rest of the program's statics; the offscreen platform keeps the
// program headless.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/GlyphFont.h"

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterGlyphFontFromResource();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
