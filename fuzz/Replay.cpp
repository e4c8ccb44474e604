// The driver of the normal build: feeds every file it is given (folders read whole, in name
// order) to the target once, so that the suite runs the corpora without libFuzzer, which only
// clang has. An input that crashes, hangs or fails a check is named before the program stops.
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "FuzzSupport.h"

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {
std::string current;

void Name(int signal) {
  const char *what = signal == SIGALRM ? "hangs" : "crashes";
  (void)!::write(2, "input ", 6);
  (void)!::write(2, current.c_str(), current.size());
  (void)!::write(2, " ", 1);
  (void)!::write(2, what, std::strlen(what));
  (void)!::write(2, "\n", 1);
  std::signal(signal == SIGALRM ? SIGABRT : signal, SIG_DFL);
  std::raise(signal == SIGALRM ? SIGABRT : signal);
}
}  // namespace

int main(int argc, char **argv) {
  UseFuzzHome();
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    // Absolute, since a target may work in a folder of its own.
    const std::filesystem::path arg = std::filesystem::absolute(argv[i]);
    if (!std::filesystem::is_directory(arg)) {
      files.push_back(arg);
      continue;
    }
    std::vector<std::filesystem::path> found;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(arg))
      if (entry.is_regular_file()) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGALRM}) std::signal(s, Name);
  for (const auto &file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::cerr << "cannot read " << file << "\n";
      return 2;
    }
    current = file.string();
    ::alarm(60);  // far beyond what any input of a corpus takes: a minute is a hang
    static const uint8_t none = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
    ::alarm(0);
  }
  std::cout << files.size() << " inputs replayed\n";
  return files.empty() ? 1 : 0;
}
