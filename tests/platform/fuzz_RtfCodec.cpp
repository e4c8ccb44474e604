// The RTF reader's fuzz loop as a program of its own, built with the address and
// undefined-behaviour sanitizers: any out-of-bounds read or overflow stops it with a report.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/RtfFuzz.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_RtfCodec seed.rtf\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  if (ss.str().empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  size_t lines = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) lines += FuzzRtfReader(ss.str(), 5000, seed);
  std::printf("%zu lines read\n", lines);
  return 0;
}
