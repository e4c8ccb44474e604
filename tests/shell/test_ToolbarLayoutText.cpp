#include <gtest/gtest.h>

#include <string>

#include "shell/ToolbarLayoutText.h"

namespace {
// The dock states of damaged files: the first killed the program inside Qt at every start, the
// others held it for 25 to 100 seconds of work.
const char *const DamagedStates[] = {
    "state AAAA/wAAAAD9ABAAAACPwAABAAAAAACPwPw",
    "state AAAA/wAAAAD8IAAAAAAA",
    "state AAAA/wAAAAD8f////wAA",
};
}  // namespace

TEST(ToolbarLayoutText, WhatIsWrittenReadsBack) {
  // Any bytes at all, NUL and 0xFF among them, as Qt's state holds them.
  std::string state("\x00\x00\x00\xff\x00\x00\x00\x00\xfd\x01\x02", 11);
  const std::vector<TToolbarLayoutBar> bars = {{"tbFileOptions", {{"actNewCht", true}, {"actOpenCht", false}}},
                                               {"tbHelp", {}}};
  for (const char *end : {"\n", "\r\n", "\r"}) {
    std::string text = ToolbarLayoutText(bars, state);
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += std::char_traits<char>::length(end))
      text.replace(at, 1, end);
    const TToolbarLayoutText read = ReadToolbarLayoutText(text);
    EXPECT_TRUE(read.Ours);
    EXPECT_FALSE(read.StateRefused);
    EXPECT_EQ(read.State, state);
    ASSERT_EQ(read.Bars.size(), 2u);
    EXPECT_EQ(read.Bars[0].Name, "tbFileOptions");
    EXPECT_EQ(read.Bars[0].Buttons, bars[0].Buttons);
    EXPECT_TRUE(read.Bars[1].Buttons.empty());
  }
}

// Only a state with the checksum written beside it reaches Qt: the damaged files' states, an
// unsealed state of an earlier build, a changed byte or a changed checksum are refused, and the
// bars' lines still read.
TEST(ToolbarLayoutText, OnlyAStateWithItsChecksumIsTaken) {
  const std::string sealed = ToolbarLayoutText({}, std::string("\x00\x01\x02\x03", 4));
  std::string stateLine = sealed.substr(sealed.find("state "));
  stateLine.pop_back();  // its line end
  std::string changedByte = stateLine, changedSum = stateLine;
  changedByte[6] = changedByte[6] == 'A' ? 'B' : 'A';
  changedSum.back() = changedSum.back() == '0' ? '1' : '0';
  std::vector<std::string> refused(std::begin(DamagedStates), std::end(DamagedStates));
  refused.insert(refused.end(), {"state AAECAw==", changedByte, changedSum, stateLine + " more",
                                 "state !!!! " + std::string(64, '0')});
  for (const std::string &line : refused) {
    const TToolbarLayoutText read =
        ReadToolbarLayoutText("Horion toolbar layout 1\nbar tbHelp actAbout:1 actContents:0\n" + line + "\n");
    EXPECT_TRUE(read.StateRefused) << line;
    EXPECT_TRUE(read.State.empty()) << line;
    ASSERT_EQ(read.Bars.size(), 1u) << line;
    EXPECT_EQ(read.Bars[0].Buttons.size(), 2u) << line;
  }
  // Not the file's own first line: nothing of it is read.
  const TToolbarLayoutText foreign = ReadToolbarLayoutText("\x01\x02garbage\n" + stateLine);
  EXPECT_FALSE(foreign.Ours);
  EXPECT_TRUE(foreign.State.empty());
}
