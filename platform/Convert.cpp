/*
 * Turns text into numbers and back with std::from_chars and std::to_chars, which ignore the
 * locale. The Try functions do the parsing; the raising and defaulting forms wrap them and differ
 * only in how they treat a failure. A parse must use up the whole trimmed text, and the caller's
 * value is written only on success. The stored-number readers retry with a decimal comma replaced
 * after the strict reading has failed.
 */
#include "platform/Convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Trim(const std::string &text) { return std::string(Trimmed(text)); }

bool TryStrToInt(std::string_view text, int &value) {
  const std::string_view t = Trimmed(text);
  if (t.empty()) return false;
  const char *first = t.data(), *last = t.data() + t.size();
  // std::from_chars accepts a minus sign but no plus, so a plus is stepped over here; a lone "+"
  // then has nothing left and is refused.
  if (*first == '+') ++first;
  if (first == last) return false;
  int v = 0;
  auto res = std::from_chars(first, last, v, 10);
  // An error code covers text without digits and numbers outside the range of int; the pointer
  // check refuses leftovers, as in "12x".
  if (res.ec != std::errc() || res.ptr != last) return false;
  value = v;
  return true;
}

int StrToInt(const std::string &text) {
  int v = 0;
  if (!TryStrToInt(text, v)) throw EConvertError("'" + MessageField(text) + "' is not a valid integer value");
  return v;
}

int StrToIntDef(const std::string &text, int deflt) {
  int v = 0;
  return TryStrToInt(text, v) ? v : deflt;
}

bool TryStrToFloat(std::string_view text, double &value) {
  const std::string_view t = Trimmed(text);
  if (t.empty()) return false;
  for (char c : t)
    if (IsBlank(c) || c == ',') return false;
  const char *first = t.data();
  const char *last = t.data() + t.size();
  // With the plus skipped, std::from_chars would take a following minus as the sign, so "+-5" is
  // refused here.
  if (*first == '+' && ++first != last && *first == '-') return false;
  if (first == last) return false;
  double v = 0;
  auto res = std::from_chars(first, last, v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != last) return false;
  // std::from_chars also reads "inf" and "nan", which are no numbers to the callers.
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string FloatConvertMessage(const std::string &text) {
  return "'" + MessageField(text) + "' is not a valid floating point value";
}

double StrToFloat(const std::string &text) {
  double v = 0;
  if (!TryStrToFloat(text, v)) throw EConvertError(FloatConvertMessage(text));
  return v;
}

double StrToFloatDef(const std::string &text, double deflt) {
  double v = 0;
  return TryStrToFloat(text, v) ? v : deflt;
}

bool TryStoredStrToFloat(const std::string &text, double &value) {
  if (TryStrToFloat(text, value)) return true;
  const size_t comma = text.find(',');
  // Two commas, or a comma beside a point, leave the separator unclear: "1,234.5" is refused,
  // while "-5,5" becomes "-5.5" and "1,234" reads as 1.234.
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
      text.find('.') != std::string::npos)
    return false;
  std::string dotted = text;
  dotted[comma] = '.';
  return TryStrToFloat(dotted, value);
}

double StoredStrToFloat(const std::string &text) {
  double v = 0;
  if (!TryStoredStrToFloat(text, v)) throw EConvertError(FloatConvertMessage(text));
  return v;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string FloatToStr(double value) {
  // std::to_chars, not printf: printf follows LC_NUMERIC and would write "5,5" on a decimal-comma
  // desktop, which no reader of ours takes back.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  // Within 15 digits of the largest double, rounding up passes it: such a value takes the digits
  // it needs, so that the reader takes back what was written.
  double back = 0;
  if (std::isfinite(value) && std::from_chars(buf, res.ptr, back).ec != std::errc())
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
  std::string s = UpperCase(std::string(buf, res.ptr));
  // The general format may write an exponent for very large or small values, which the class
  // library writes without a plus sign or leading zeros ("1E-5", "1E15").
  size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    int ex = 0;
    // The plus is skipped because std::from_chars refuses it, and reading the exponent as an
    // integer drops its leading zeros: "1E-05" gives -5 and so "1E-5".
    std::from_chars(exp.data() + (exp[0] == '+' ? 1 : 0), exp.data() + exp.size(), ex);
    return mant + "E" + (ex < 0 ? "-" : "") + std::to_string(std::abs(ex));
  }
  return s;
}

std::string FloatToStrFixed(double value, int decimals) {
  char buf[400];  // DBL_MAX in fixed notation is 309 digits before the point
  // The limit of 60 decimals keeps the longest result within the buffer: a sign, 309 digits, the
  // point and 60 decimals make 371 characters.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(decimals, 0, 60));
  return res.ec == std::errc() ? std::string(buf, res.ptr) : FloatToStr(value);
}

std::string FloatToStrFixed(double value, int decimals, int width) {
  std::string s = FloatToStrFixed(value, decimals);
  // Text already as wide as asked, or wider, is returned whole, never cut.
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::string UpperCase(const std::string &text) {
  std::string s = text;
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string LowerCase(const std::string &text) {
  std::string s = text;
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool SameText(const std::string &a, const std::string &b) { return LowerCase(a) == LowerCase(b); }

std::string MessageField(const std::string &text) {
  if (text.size() <= MessageFieldLength) return text;
  // The byte at n is the first one dropped. If it is a UTF-8 continuation byte, the cut would
  // split a character, so n moves back to that character's lead byte: a three-byte character
  // starting at 299 is left out whole.
  size_t n = MessageFieldLength;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n) + "...";
}
