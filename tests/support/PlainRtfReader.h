#pragma once
// The text a plain RTF reader makes of a file, written apart from the program's own reader and
// as simply as a reader of another program would go about it: groups, \uN with its \ucN
// fallback, \'hh in the font's character set (the symbol set, \fcharset2, as the private-use
// characters U+F000 + hh, as word processors read symbol fonts), \par and \tab; destinations,
// hidden text (\v), the font, colour and style tables and every other control word give no text.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

inline QString PlainRtfText(const QByteArray &rtf) {
  struct TGroup {
    int font = -1, uc = 1;
    bool skip = false;
  };
  static const QStringList tables = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable",
                                     "listoverridetable", "generator"};
  // CP1252's bytes 0x80..0x9F; the others are Latin-1.
  static const char16_t cp1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0xFFFD};
  std::map<int, int> charsets;
  std::vector<TGroup> stack(1);
  int tableFont = -1, pendingSkip = 0;
  QString out;
  const auto put = [&](char16_t c) {
    if (stack.back().skip) return;
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    out += QChar(c);
  };
  for (int i = 0; i < rtf.size(); ++i) {
    const char ch = rtf[i];
    if (ch == '{') {
      stack.push_back(stack.back());
      if (i + 2 < rtf.size() && rtf[i + 1] == '\\' && rtf[i + 2] == '*') stack.back().skip = true;
    } else if (ch == '}') {
      if (stack.size() > 1) stack.pop_back();
      pendingSkip = 0;
    } else if (ch == '\\') {
      const char next = i + 1 < rtf.size() ? rtf[i + 1] : 0;
      if (next == '\'') {
        const int b = rtf.mid(i + 2, 2).toInt(nullptr, 16);
        i += 3;
        const bool symbol = charsets[stack.back().font] == 2;
        put(symbol ? char16_t(0xF000 + b) : b >= 0x80 && b < 0xA0 ? cp1252[b - 0x80] : char16_t(b));
        continue;
      }
      if (!QChar::isLetter(next)) {
        ++i;
        if (next == '\\' || next == '{' || next == '}') put(char16_t(next));
        continue;
      }
      int j = i + 1;
      while (j < rtf.size() && QChar::isLetter(rtf[j])) ++j;
      const QString word = QString::fromLatin1(rtf.mid(i + 1, j - i - 1));
      int k = j;
      if (k < rtf.size() && (rtf[k] == '-' || QChar::isDigit(rtf[k]))) ++k;
      while (k < rtf.size() && QChar::isDigit(rtf[k])) ++k;
      const bool hasValue = k > j;
      const int value = rtf.mid(j, k - j).toInt();
      i = (k < rtf.size() && rtf[k] == ' ') ? k : k - 1;
      if (tables.contains(word)) stack.back().skip = true;
      if (word == "f" && hasValue) {
        if (stack.back().skip) tableFont = value;
        else stack.back().font = value;
      } else if (word == "fcharset" && tableFont >= 0) {
        charsets[tableFont] = value;
      } else if (word == "v") {
        stack.back().skip = !hasValue || value != 0;
      } else if (word == "uc") {
        stack.back().uc = value;
      } else if (word == "u" && hasValue) {
        put(char16_t(value < 0 ? value + 65536 : value));
        pendingSkip = stack.back().uc;
      } else if (word == "par" || word == "line") {
        put(u'\n');
      } else if (word == "tab") {
        put(u'\t');
      }
    } else if (ch != '\r' && ch != '\n') {
      put(char16_t(static_cast<unsigned char>(ch)));
    }
  }
  return out;
}

// The private-use characters of a text.
inline int PrivateUseCount(const QString &text) {
  int n = 0;
  for (QChar c : text)
    if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) ++n;
  return n;
}
