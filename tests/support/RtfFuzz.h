#pragma once
// A bounded fuzz loop over the RTF reader: a seed file mutated (bytes replaced by RTF's special
// characters, cut out, inserted, the file truncated) and pure random files. Returns the lines read,
// so that the work cannot be optimised away.
#include <random>
#include <string>

#include "platform/RtfCodec.h"

inline size_t FuzzRtfReader(const std::string &seed, int rounds, unsigned seedValue) {
  std::mt19937 rng(seedValue);
  const char alphabet[] = "{}\\'*uc0123456789abfintx;- \r\n\xff\x8f";
  const size_t letters = sizeof alphabet - 1;
  size_t lines = 0;
  for (int round = 0; round < rounds; ++round) {
    std::string s = seed;
    const int edits = 1 + static_cast<int>(rng() % 12);
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const size_t at = rng() % s.size();
      switch (rng() % 4) {
        case 0: s[at] = alphabet[rng() % letters]; break;
        case 1: s.erase(at, 1 + rng() % 8); break;
        case 2: s.insert(at, 1, static_cast<char>(rng())); break;
        default: s.resize(at); break;
      }
    }
    if (round % 3 == 0) {
      s.assign(rng() % 300, '\0');
      for (char &c : s) c = round % 2 ? static_cast<char>(rng()) : alphabet[rng() % letters];
      s.insert(0, "{\\rtf1");
    }
    lines += ReadRtf(s).Lines.size();
  }
  return lines;
}
