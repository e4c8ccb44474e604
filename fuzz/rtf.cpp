// A document from a word processor, read as the Export Editor and the reports window read one:
// through the codec into the editor's document, and out again as a save writes it. What the
// codec reads it must write so that it reads back with the same text, line for line.
#include <QGuiApplication>
#include <QTextDocument>

#include "FuzzSupport.h"
#include "platform/RichTextDocument.h"
#include "platform/RtfCodec.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "horion-fuzz";
  static char *argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // never destroyed: Qt must not end before its users at exit
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string bytes(InputText(data, size));
  TTextFile file;
  file.Rich = IsRtf(bytes);
  if (!file.Rich) {
    file.Plain = QString::fromStdString(PlainFileText(bytes));
  } else {
    const TTextDocument read = ReadRtf(bytes);
    const TTextDocument back = ReadRtf(WriteRtf(read));
    FUZZ_CHECK(back.Lines.size() == read.Lines.size(),
               std::to_string(read.Lines.size()) + " lines written, " + std::to_string(back.Lines.size()) + " read back");
    for (size_t i = 0; i < read.Lines.size(); ++i)
      FUZZ_CHECK(back.Lines[i].Text() == read.Lines[i].Text(),
                 "line " + std::to_string(i) + " \"" + read.Lines[i].Text() + "\" read back as \"" +
                     back.Lines[i].Text() + "\"");
    file.Rtf = bytes;
  }
  QTextDocument doc;
  SetDocumentText(doc, file);
  ReadRtf(WriteRtf(RunsOfDocument(doc)));
  return 0;
}
