#pragma once
// The command line, read before any window: Horion takes only the options every Qt program takes
// (-platform, -style, -display and the like, which the application object reads itself) and
// answers --help, --version and a mistake on the terminal, as Qt programs do, without needing a
// display.
#include <optional>

// Nothing when the program is to start; else the exit code, once the answer is written (help and
// version on standard output, a mistake on standard error).
std::optional<int> AnswerCommandLine(int &argc, char **argv);
