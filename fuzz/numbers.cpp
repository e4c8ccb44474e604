// The number converters, which read every number of the chart files, the retained charts and the
// settings: the text as a number of each kind, and its first eight bytes as a double. What the
// writer makes of any finite double the reader takes back, and writing what it read changes
// nothing more.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "platform/Convert.h"

namespace {
void CheckWritten(double value) {
  if (!std::isfinite(value)) return;
  const std::string text = FloatToStr(value);
  double back = 0;
  FUZZ_CHECK(TryStrToFloat(text, back), "FloatToStr wrote \"" + text + "\", which does not read");
  FUZZ_CHECK(FloatToStr(back) == text, "\"" + text + "\" read and written again gives \"" + FloatToStr(back) + "\"");
  FUZZ_CHECK(StoredStrToFloat(text) == back, text);
  for (int decimals : {0, 2, 6}) {
    const std::string fixed = FloatToStrFixed(value, decimals, 12);
    FUZZ_CHECK(TryStrToFloat(fixed, back), "FloatToStrFixed wrote \"" + fixed + "\", which does not read");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(InputText(data, size));
  int i = 0;
  if (TryStrToInt(text, i)) {
    FUZZ_CHECK(StrToInt(IntToStr(i)) == i, text);
    FUZZ_CHECK(StrToIntDef(text, i == 0) == i, text);
  } else {
    try {
      StrToInt(text);
      FUZZ_CHECK(false, "StrToInt took \"" + text + "\", which TryStrToInt refused");
    } catch (const EConvertError &) {
    }
  }
  double d = 0;
  if (TryStrToFloat(text, d)) {
    FUZZ_CHECK(std::isfinite(d), text);
    CheckWritten(d);
  }
  if (TryStoredStrToFloat(text, d)) CheckWritten(d);
  try {
    StoredStrToFloat(text);
  } catch (const EConvertError &) {
  }
  if (size >= sizeof(double)) {
    std::memcpy(&d, data, sizeof d);
    CheckWritten(d);
  }
  FUZZ_CHECK(MessageField(text).size() <= MessageFieldLength + 3, "a message field of " + std::to_string(MessageField(text).size()));
  Trim(text);
  SameText(UpperCase(text), LowerCase(text));
  return 0;
}
