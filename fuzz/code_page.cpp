// Code page 1252, in which chart files are written: any bytes read as text and written back are
// the same bytes; a UTF-8 text the code page holds goes there and back unchanged; the form a
// chart file keeps of any text is one it can keep.
#include "FuzzSupport.h"
#include "platform/CodePage1252.h"
#include "platform/RtfCodec.h"
#include "platform/Utf8.h"
#include "shell/ChartFiles.h"

namespace {
bool ValidUtf8(const std::string &text) {
  char32_t c = 0;
  for (size_t at = 0; at < text.size();)
    if (!NextUtf8(text, at, c)) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  for (int b = 0; b < 256; ++b)
    FUZZ_CHECK(Cp1252Byte(Cp1252Char(static_cast<unsigned char>(b))) == b, "byte " + std::to_string(b));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string bytes(InputText(data, size));
  const std::string text = Cp1252ToUtf8(bytes);
  FUZZ_CHECK(ValidUtf8(text), "Cp1252ToUtf8 gave invalid UTF-8");
  std::string back;
  FUZZ_CHECK(Utf8ToCp1252(text, back) && back == bytes, "the bytes did not come back");
  if (Utf8ToCp1252(bytes, back)) FUZZ_CHECK(Cp1252ToUtf8(back) == bytes, "the text did not come back");
  else FUZZ_CHECK(back.empty(), "a refused text left bytes");
  if (ValidUtf8(bytes)) {
    const std::string kept = ChartFiles::KeepableForm(bytes);
    FUZZ_CHECK(ChartFiles::Keepable(kept), "KeepableForm gave \"" + kept + "\", which a chart file cannot keep");
  }
  FUZZ_CHECK(ValidUtf8(PlainFileText(bytes)), "PlainFileText gave invalid UTF-8");
  return 0;
}
