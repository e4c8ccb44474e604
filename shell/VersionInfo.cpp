/*
 * Builds the version lines from compile-time macros and hands out single lines by index. The size
 * line takes index 0, so the block's entry n, counted from 0, becomes line n + 1, and reordering
 * the block changes what callers get.
 */
#include "shell/VersionInfo.h"

#include <array>
#include <utility>

#include "platform/Version.h"

std::vector<std::string> VersionInfoLines() {
  static const std::array<std::pair<const char *, const char *>, 10> block = {{
      {"CompanyName", HORION_COMPANY_NAME},
      {"FileDescription", HORION_FILE_DESCRIPTION},
      {"FileVersion", HORION_FILE_VERSION},
      {"InternalName", HORION_INTERNAL_NAME},
      {"LegalCopyright", HORION_LEGAL_COPYRIGHT},
      {"LegalTradeMarks", HORION_LEGAL_TRADEMARKS},
      {"OriginalFileName", HORION_ORIGINAL_FILENAME},
      {"ProductName", HORION_PRODUCT_NAME},
      {"ProductVersion", HORION_PRODUCT_VERSION},
      {"Comments", HORION_COMMENTS},
  }};
  // The size of the block as a string table of names and values with their terminators.
  std::size_t size = 0;
  // The 2 counts both terminators: "Comments" with a five-character value adds 8 + 5 + 2 = 15.
  for (const auto &[name, value] : block) size += std::string(name).size() + std::string(value).size() + 2;
  std::vector<std::string> lines;
  lines.push_back("VersionInfoSize = " + std::to_string(size));
  for (const auto &entry : block) lines.emplace_back(entry.second);
  return lines;
}

std::string VersionLine(const std::vector<std::string> &lines, int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(lines.size())) return {};
  return lines[static_cast<std::size_t>(index)];
}
