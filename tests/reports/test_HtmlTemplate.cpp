// The page filler: tags replaced by name, everything else copied; the chart's texts escaped;
// one safe file stem for a chart's files.
#include <gtest/gtest.h>

#include <map>

#include "reports/HtmlTemplate.h"

namespace {

std::string Fill(std::string_view text) {
  const std::map<std::string, std::string, std::less<>> tags = {{"chartname", "Test"}, {"width", "90%"}};
  return FillTemplate(text, [&](std::string_view name) {
    const auto it = tags.find(name);
    return it == tags.end() ? std::string() : it->second;
  });
}

}  // namespace

TEST(HtmlTemplate, TagsByNameTheRestCopied) {
  struct TCase {
    const char *text, *page;
  } cases[] = {
      {"<h1><#chartname></h1>", "<h1>Test</h1>"},
      {"<#ChartName>", ""},                      // names are case-sensitive
      {"<#chartname a=1 b>|<#width>", "Test|90%"},  // parameters ignored
      {"<#unknown>x", "x"},
      {"a <#chartname", "a <#chartname"},           // an unclosed tag is text
      {"<p>no tags</p>", "<p>no tags</p>"},
      {"<#>", ""},
      {"<#chartname><#chartname>", "TestTest"},
      {"<# chartname>", ""},  // the name comes right after "<#"
  };
  for (const TCase &c : cases) EXPECT_EQ(Fill(c.text), c.page) << c.text;
  EXPECT_EQ(FillTemplate("<#x>", nullptr), "");
}

TEST(HtmlTemplate, ChartTextsAreEscapedAndPathsEncoded) {
  EXPECT_EQ(HtmlEscape("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(HtmlEscape("A & \"B\" 'C'"), "A &amp; &quot;B&quot; &#39;C&#39;");
  // Control characters never reach the page raw; tabs and line ends are text.
  EXPECT_EQ(HtmlEscape(std::string("An\0n\x01\x7F\tx\n", 9)), "An\xEF\xBF\xBDn\xEF\xBF\xBD\xEF\xBF\xBD\tx\n");
  EXPECT_EQ(UrlAttribute("ChtImg/Ann Lee #2?.gif"), "ChtImg/Ann%20Lee%20%232%3F.gif");
  EXPECT_EQ(UrlAttribute("ChtImg/<script>.gif"), "ChtImg/%3Cscript%3E.gif");
  EXPECT_EQ(UrlAttribute("ChtImg/\"x\".gif").find('"'), std::string::npos);
  EXPECT_EQ(UrlAttribute("ChtImg/Jos\xC3\xA9.gif"), "ChtImg/Jos%C3%A9.gif");
}

TEST(HtmlTemplate, OneSafeFileStem) {
  EXPECT_EQ(ChartFileStem("Ann Lee"), "Ann Lee");
  EXPECT_EQ(ChartFileStem("../x"), std::nullopt);  // begins with "."
  EXPECT_EQ(ChartFileStem("a/../../x"), "a_.._.._x");
  EXPECT_EQ(ChartFileStem("a\\b\tc\n"), "a_b_c_");
  EXPECT_EQ(ChartFileStem(""), std::nullopt);
  EXPECT_EQ(ChartFileStem(".hidden"), std::nullopt);
  EXPECT_EQ(ChartFileStem("<script>alert(1)</script>"), "_script_alert(1)__script_");
  // What Windows and FAT refuse, and its device names, which it refuses with any extension.
  EXPECT_EQ(ChartFileStem("Ann: \"1\" *?|"), "Ann_ _1_ ___");
  EXPECT_EQ(ChartFileStem("nul"), "nul_");
  EXPECT_EQ(ChartFileStem("COM1.x"), "COM1_.x");
  EXPECT_EQ(ChartFileStem("Console"), "Console");
  // Cut within the length of a name, where a character begins.
  const std::string greek = std::string("\xCE\xB1", 2) + std::string(300, 'x');
  EXPECT_EQ(ChartFileStem(greek)->size(), MaxFileStemBytes);
  std::string alphas;
  for (int i = 0; i < 101; ++i) alphas += "\xCE\xB1";
  EXPECT_EQ(*ChartFileStem("x" + alphas), "x" + alphas.substr(0, 198));
  EXPECT_EQ(*ChartFileStem("CON." + std::string(300, 'x')), "CON_." + std::string(MaxFileStemBytes - 5, 'x'));
  EXPECT_EQ(*ChartFileStem(std::string(300, '\x80')), std::string(MaxFileStemBytes, '\x80'));  // no UTF-8
}
