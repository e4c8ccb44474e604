#pragma once
// The version lines of the program: "VersionInfoSize = n", then one line per entry of the
// version block (CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
// LegalTradeMarks, OriginalFileName, ProductName, ProductVersion, Comments). The splash
// screen and the about box read lines 3 (file version), 4 (internal name) and 5 (copyright).
#include <string>
#include <vector>

std::vector<std::string> VersionInfoLines();

// Line i of the lines, or an empty text when there is no such line.
std::string VersionLine(const std::vector<std::string> &lines, int index);
