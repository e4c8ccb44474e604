#pragma once
// The help pages and the context numbers that the windows open them at. A context is a page,
// or a page and an anchor in it; the pages are HTML files carried in the program's resources.
#include <string>
#include <vector>

namespace Help {

inline constexpr int ContentsContext = 3000;

struct TTopic {
  int context;
  const char *page;    // file name below the help folder
  const char *anchor;  // empty for the top of the page
};

// Every context number the program knows, with its page.
const std::vector<TTopic> &Topics();

// The address of a context within the help folder ("chartentry.html", "x.html#y"); empty
// for a number the program does not know.
std::string TopicAddress(int context);

}  // namespace Help
