// What reading a rich-text document costs in memory, against its size on disk, for files just
// under the limit the windows open: short paragraphs under one long tab list (every paragraph
// takes the list of the one before), a file of nothing but empty paragraphs, and short
// paragraphs each followed by two empty ones. The file is read as the Export Editor and the
// reports window read one, then put into a Qt rich-text document as they show it, line by line
// from the bytes. The figures are heap bytes held (glibc's own count) divided by the file's
// bytes: with the bytes read, with the document filled beside them, and with the document alone
// once the bytes are gone. The window's layout of the lines comes on top; the time the editor
// takes to open each file and lay it out is the second benchmark.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <string>

#include "platform/RichTextDocument.h"
#include "shell/forms/HoEditorF.h"
#include "support/TestEnv.h"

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

std::string ParagraphsAndBlanksRtf(size_t bytes) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\plain\\f0\\fs20 ";
  for (int n = 0; rtf.size() < bytes; ++n) rtf += "Row " + std::to_string(n) + "\\tab Sun\\par\\par\\par\r\n";
  return rtf + "}";
}

// The file of the benchmark's argument (0, 1 or 2, in the order above) at `path`.
std::string WriteBenchFile(const QString &path, int64_t kind) {
  const size_t size = static_cast<size_t>(MaxTextFileSize) - (64 << 10);
  const std::string rtf = kind == 0 ? ParagraphsRtf(size) : kind == 1 ? EmptyParagraphsRtf(size) : ParagraphsAndBlanksRtf(size);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(rtf.data(), static_cast<qint64>(rtf.size()));
  return rtf;
}

void BM_RichTextMemory(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("long.rtf");
  const std::string rtf = WriteBenchFile(path, state.range(0));
  double read = 0, loading = 0, document = 0;
  size_t lines = 0, blocks = 0;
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
    lines = size_t(doc->lineCount());
    blocks = size_t(doc->blockCount());
    read = double(afterRead - before) / double(rtf.size());
    loading = double(filled - before) / double(rtf.size());
    document = double(kept - before) / double(rtf.size());
    doc.reset();
  }
  state.counters["file_MB"] = double(rtf.size()) / (1 << 20);
  state.counters["lines"] = double(lines);
  state.counters["blocks"] = double(blocks);
  state.counters["read_per_byte"] = read;
  state.counters["loading_per_byte"] = loading;
  state.counters["document_per_byte"] = document;
}
BENCHMARK(BM_RichTextMemory)->Arg(0)->Arg(1)->Arg(2)->ArgName("file")->Unit(benchmark::kMillisecond)->Iterations(1);

// The same files opened in the Export Editor: milliseconds until the window shows its first page
// (open_ms) and until the last line is laid out (laid_out_ms), when the scroll bar settles.
void BM_RichTextEditorOpen(benchmark::State &state) {
  TTestEnv env;
  WriteBenchFile("long.rtf", state.range(0));
  TFormExportEdit editor;
  double open = 0, laidOut = 0, height = 0;
  for (auto _ : state) {
    editor.tbtnNewClick();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    if (!editor.OpenTextInEditor("long.rtf")) {
      state.SkipWithError("not opened");
      return;
    }
    QApplication::processEvents();
    open = double(clock.nsecsElapsed()) / 1e6;
    QTextDocument &doc = *editor.RichEdit->document();
    height = doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom();
    laidOut = double(clock.nsecsElapsed()) / 1e6;
  }
  state.counters["open_ms"] = open;
  state.counters["laid_out_ms"] = laidOut;
  state.counters["height_px"] = height;
}
BENCHMARK(BM_RichTextEditorOpen)->Arg(0)->Arg(1)->Arg(2)->ArgName("file")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
