#pragma once
// The retained-charts file read by plain C++, as a bare program would read it: the file whole,
// its lines cut at their ends, nine a chart, the date, time and zone read as numbers. None of
// Horion's code; the start's floor (BareStart.cpp) and the restore's (bench_shell.cpp) share it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

struct TBareRetained {
  std::string name, place, latitude, longitude, zoneInfo;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double zone = 0;
  bool pm = false, saved = false;
};

inline std::vector<TBareRetained> BareParseRetained(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  std::vector<TBareRetained> charts;
  if (lines.empty()) return charts;
  const int count = std::atoi(std::string(lines[0]).c_str());
  charts.reserve(std::size_t(std::max(count, 0)));
  for (int i = 0; i < count && 1 + std::size_t(i) * 9 + 8 < lines.size(); ++i) {
    const std::string_view *f = &lines[1 + std::size_t(i) * 9];
    TBareRetained c;
    c.name = f[0];
    std::sscanf(std::string(f[1]).c_str(), "%d/%d/%d", &c.year, &c.month, &c.day);
    std::sscanf(std::string(f[2]).c_str(), "%d:%d:%d", &c.hour, &c.minute, &c.second);
    c.pm = f[2].find("PM") != std::string_view::npos;
    c.place = f[3];
    c.latitude = f[4];
    c.longitude = f[5];
    c.zone = std::strtod(std::string(f[6]).c_str(), nullptr);
    c.zoneInfo = f[7];
    c.saved = f[8] == "True";
    charts.push_back(std::move(c));
  }
  return charts;
}
