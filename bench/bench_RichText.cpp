// What reading a rich-text document costs in memory, against its size on disk, for files just
// under the limit the windows open: short paragraphs under one long tab list (every paragraph
// takes the list of the one before), and a file of nothing but empty paragraphs. The file is read
// as the Export Editor and the reports window read one, then put into a Qt rich-text document as
// they show it, line by line from the bytes. The figures are heap bytes held (glibc's own count)
// divided by the file's bytes: with the bytes read, with the document filled beside them, and
// with the document alone once the bytes are gone. The window's layout of the lines comes on top.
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

std::string EmptyParagraphsRtf(size_t bytes) {
  std::string rtf = "{\\rtf1\\ansi ";
  while (rtf.size() < bytes) rtf += "\\par";
  return rtf + "}";
}

void BM_RichTextMemory(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("long.rtf");
  const size_t size = static_cast<size_t>(MaxTextFileSize) - (64 << 10);
  const std::string rtf = state.range(0) == 0 ? ParagraphsRtf(size) : EmptyParagraphsRtf(size);
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(rtf.data(), static_cast<qint64>(rtf.size()));
  }
  double read = 0, loading = 0, document = 0;
  size_t lines = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    auto file = std::make_unique<TTextFile>();
    QString error;
    if (!ReadTextFile(path, *file, error)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    const size_t afterRead = HeapInUse();
    auto doc = std::make_unique<QTextDocument>();
    SetDocumentText(*doc, *file);
    const size_t filled = HeapInUse();
    file.reset();
    const size_t kept = HeapInUse();
    lines = size_t(doc->blockCount());
    read = double(afterRead - before) / double(rtf.size());
    loading = double(filled - before) / double(rtf.size());
    document = double(kept - before) / double(rtf.size());
    doc.reset();
  }
  state.counters["file_MB"] = double(rtf.size()) / (1 << 20);
  state.counters["lines"] = double(lines);
  state.counters["read_per_byte"] = read;
  state.counters["loading_per_byte"] = loading;
  state.counters["document_per_byte"] = document;
}
BENCHMARK(BM_RichTextMemory)->Arg(0)->Arg(1)->ArgName("empty")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
