#pragma once
// The Windows code page 1252, in which users' chart files are written: 8-bit text to UTF-8 and back.
#include <string>

// Every byte has a character: the five bytes that the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, as Windows reads them, so that
// any file reads and writes back byte for byte.
std::string Cp1252ToUtf8(const std::string &bytes);

// Characters outside the code page cannot be written: such a text gives false and leaves
// `bytes` empty. Invalid UTF-8 also gives false.
bool Utf8ToCp1252(const std::string &text, std::string &bytes);

// One byte to its character, as Cp1252ToUtf8 reads it.
char32_t Cp1252Char(unsigned char byte);
// One character to its byte, -1 when the code page has none.
int Cp1252Byte(char32_t c);
