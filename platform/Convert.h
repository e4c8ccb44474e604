#pragma once
// Text and number conversions of the class library, with "." as the decimal separator
// whatever the locale, and the conversion error with its own texts.
#include <stdexcept>
#include <string>
#include <string_view>

class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const std::string &message) : std::runtime_error(message) {}
};

// "'abc' is not a valid integer value"
int StrToInt(const std::string &text);
int StrToIntDef(const std::string &text, int deflt);
bool TryStrToInt(std::string_view text, int &value);
// "'abc' is not a valid floating point value"
double StrToFloat(const std::string &text);
// The message StrToFloat raises for text, for callers that show it without raising.
std::string FloatConvertMessage(const std::string &text);
double StrToFloatDef(const std::string &text, double deflt);
bool TryStrToFloat(std::string_view text, double &value);
// A number that this program wrote to a file or setting. Earlier builds wrote them with the
// desktop's decimal separator ("-5,5" on a German desktop): a text with one comma and no point
// reads as the number it meant, so that those files come back. Anything else as StrToFloat.
double StoredStrToFloat(const std::string &text);
bool TryStoredStrToFloat(const std::string &text, double &value);

std::string IntToStr(long long value);
// Shortest text that reads back as the same value, at most 15 significant digits ("365.25", "0.1", "12").
std::string FloatToStr(double value);
// Fixed number of decimals ("5.00"); with a width, blanks in front up to that many characters.
std::string FloatToStrFixed(double value, int decimals);
std::string FloatToStrFixed(double value, int decimals, int width);

// A text from a file as a message shows it: cut, between UTF-8 characters, to at most
// MessageFieldLength bytes with "..." after it, so that a huge field never builds a huge box.
constexpr size_t MessageFieldLength = 300;
std::string MessageField(const std::string &text);

std::string Trim(const std::string &text);
// The same text within its blanks, as a view of it: for readers that only look.
inline std::string_view Trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}
std::string UpperCase(const std::string &text);
std::string LowerCase(const std::string &text);
// ASCII letters compared without regard to case.
bool SameText(const std::string &a, const std::string &b);
