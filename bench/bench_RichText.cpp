// What reading a rich-text document costs in memory, against its size on disk: a 5 MB RTF of
// short paragraphs under one long tab list (every paragraph takes the list of the one before),
// read into the document model as the Export Editor and the reports window read a file, and then
// put into a Qt rich-text document as they show it. The figures are heap bytes still held after
// each step, divided by the file's bytes (glibc's own count of the bytes it has handed out).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QTemporaryDir>
#include <QTextDocument>
#include <string>

#include "platform/RichTextDocument.h"

namespace {

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A document of about `bytes` bytes: one paragraph format of 64 tab stops, then short
// paragraphs, each a few words with a tab, in the format of the one before.
std::string ParagraphsRtf(size_t bytes) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n\\pard";
  for (int t = 1; t <= 64; ++t) rtf += "\\tx" + std::to_string(t * 180);
  rtf += ' ';
  for (int n = 0; rtf.size() < bytes; ++n) rtf += "Row " + std::to_string(n) + "\\tab Sun\\par\r\n";
  rtf += "}\r\n";
  return rtf;
}

void BM_RichTextMemoryOf5MB(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("long.rtf");
  const std::string rtf = ParagraphsRtf(5u << 20);
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(rtf.data(), static_cast<qint64>(rtf.size()));
  }
  double model = 0, document = 0;
  size_t lines = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    auto file = std::make_unique<TTextFile>();
    QString error;
    if (!ReadTextFile(path, *file, error)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    const size_t read = HeapInUse();
    auto doc = std::make_unique<QTextDocument>();
    SetDocumentText(*doc, *file);
    const size_t shown = HeapInUse();
    lines = file->Runs.Lines.size();
    model = double(read - before) / double(rtf.size());
    document = double(shown - read) / double(rtf.size());
    doc.reset();
    file.reset();
  }
  state.counters["file_MB"] = double(rtf.size()) / (1 << 20);
  state.counters["lines"] = double(lines);
  state.counters["model_per_byte"] = model;
  state.counters["document_per_byte"] = document;
}
BENCHMARK(BM_RichTextMemoryOf5MB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
