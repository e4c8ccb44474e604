// The help pages as shipped: every context number the windows open has its page (and anchor),
// and no page links to a page, anchor or image that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/HelpTopics.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = HORION_SOURCE_DIR;
// Built from kSource, so it must stay below it: namespace-scope objects in one file are
// initialised in the order they are written.
const fs::path kHelp = kSource / "resources" / "help";

// Reads the raw bytes without line-end translation. A file that cannot be opened gives an empty
// string rather than an error.
std::string ReadFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Collects link targets in two passes over the same text, first the names of a elements, then the
// id of any element; the set merges an anchor that is given both ways.
std::set<std::string> AnchorsOf(const std::string &html) {
  std::set<std::string> names;
  static const std::regex anchor(R"re(<a\s+name="([^"]+)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  // The leading \s keeps attributes that merely end in id, such as data-id="x", from counting as
  // anchors.
  static const std::regex id(R"re(\sid="([^"]+)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

// "page.html#anchor" names a page that exists and, where given, an anchor in it.
::testing::AssertionResult Resolves(const std::string &address, const std::string &from) {
  const auto hash = address.find('#');
  // Without a '#', hash is npos and substr returns the whole address; "a.html#b" gives "a.html".
  const std::string page = address.substr(0, hash);
  const fs::path file = kHelp / page;
  if (page.empty() || !fs::is_regular_file(file))
    return ::testing::AssertionFailure() << from << ": no page " << page;
  if (hash != std::string::npos) {
    const std::string anchor = address.substr(hash + 1);
    if (!AnchorsOf(ReadFile(file)).count(anchor))
      return ::testing::AssertionFailure() << from << ": no anchor " << anchor << " in " << page;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(HelpPages, EveryContextTheCodeOpensHasItsPage) {
  // Matches only calls with a literal number, optionally after one simple argument: both
  // SetHelpContext(3024) and ShowHelp(this, 3024) yield 3024, while a named constant is not picked
  // up.
  static const std::regex call(R"re((?:ShowHelp|SetHelpContext)\(\s*(?:[A-Za-z_>\-]+\s*,\s*)?(\d+)\s*\))re");
  std::set<int> used;
  for (const char *folder : {"shell", "display", "timelords", "reports", "platform", "core"}) {
    // recursive_directory_iterator throws on a missing folder, so absent ones are passed over.
    if (!fs::exists(kSource / folder)) continue;
    for (const auto &entry : fs::recursive_directory_iterator(kSource / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string text = ReadFile(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
        used.insert(std::stoi((*it)[1]));
    }
  }
  // The windows of the landed program open at least these.
  for (int known : {3024, 3043, 3052, 3068, 3166}) EXPECT_TRUE(used.count(known)) << known;
  for (int context : used) {
    const std::string address = Help::TopicAddress(context);
    ASSERT_FALSE(address.empty()) << "context " << context << " has no page";
    EXPECT_TRUE(Resolves(address, "context " + std::to_string(context)));
  }
  EXPECT_EQ(Help::TopicAddress(Help::ContentsContext), "index.html");
  // An unmapped context yields an empty address, which is what the ASSERT in the loop above relies
  // on.
  EXPECT_EQ(Help::TopicAddress(1), "");
}

TEST(HelpPages, EveryLinkAndImageResolvesAndEveryPageIsReachable) {
  // Group 2 may be empty, so href="" is also caught and then fails in Resolves as having no page.
  static const std::regex ref(R"re((href|src)="([^"]*)")re", std::regex::icase);
  // Seeded with the contents page, which needs no link from another page.
  std::set<std::string> linked{"index.html"};
  int pages = 0;
  for (const auto &entry : fs::directory_iterator(kHelp)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    const std::string name = entry.path().filename().string();
    const std::string html = ReadFile(entry.path());
    EXPECT_NE(html.find("<title>"), std::string::npos) << name << " has no title";
    for (auto it = std::sregex_iterator(html.begin(), html.end(), ref); it != std::sregex_iterator(); ++it) {
      std::string target = (*it)[2];
      ASSERT_EQ(target.find("://"), std::string::npos) << name << " links outside the help: " << target;
      // A link within the page gets its own page's name in front, so "#top" in index.html is
      // checked as "index.html#top".
      if (target.rfind('#', 0) == 0) target = name + target;
      EXPECT_TRUE(Resolves(target, name));
      linked.insert(target.substr(0, target.find('#')));
    }
  }
  // Keeps the test from passing on an empty or nearly empty help folder, where the loop would
  // check little.
  EXPECT_GE(pages, 5);
  // Needs a second pass, because linked is complete only once every page has been read.
  for (const auto &entry : fs::directory_iterator(kHelp))
    if (entry.path().extension() == ".html") {
      EXPECT_TRUE(linked.count(entry.path().filename().string())) << entry.path().filename() << " is linked from no page";
    }
}
