#include <gtest/gtest.h>

#include "platform/CodePage1252.h"

// Byte values from the code page's published table.
TEST(CodePage1252, ReadsLatinAndTheWindowsBlock) {
  EXPECT_EQ(Cp1252ToUtf8("Z\xFCrich \xC9vora"), "Zürich Évora");
  EXPECT_EQ(Cp1252ToUtf8("\x80\x8A\x9C\x9F\x96"), "€ŠœŸ–");
  EXPECT_EQ(Cp1252ToUtf8("S\xE3o Jo\xE3o"), "São João");
}

TEST(CodePage1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), back));
  EXPECT_EQ(back, all);
}

TEST(CodePage1252, RefusesCharactersOutsideTheCodePage) {
  std::string bytes = "old";
  EXPECT_FALSE(Utf8ToCp1252("Łódź", bytes));  // Ł is not in the code page
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(Utf8ToCp1252("\xE2\x82", bytes));  // cut UTF-8 sequence
  // No UTF-8 either: overlong forms of "%" and "/", a surrogate, a code beyond Unicode.
  for (const char *text : {"\xC0\xA5", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(Utf8ToCp1252(text, bytes)) << text;
  ASSERT_TRUE(Utf8ToCp1252("Œuvre €5", bytes));
  EXPECT_EQ(bytes, "\x8Cuvre \x80" "5");
}
