// The settings file as an editor, another program or a torn write may leave it. Every value the
// store reads is read in every type; then one value is written, which rewrites the file, and the
// file written must give every value back as it was read.
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/TextLines.h"

namespace {
// The sections the file names, as a reader asks for them (the store offers no list of its own).
std::vector<std::string> SectionsNamed(std::string_view text) {
  std::vector<std::string> out{"General"};
  std::string_view line;
  for (size_t at = 0; NextTextLine(text, at, line) && out.size() < 64;) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() != '[') continue;
    line.remove_prefix(1);
    const size_t close = line.find(']');
    out.emplace_back(line.substr(0, close));
  }
  return out;
}

// Section, name -> value, of every value under the sections (and their sub-keys), each also read
// as a number and a switch.
std::map<std::pair<std::string, std::string>, std::string> Values(const TSettingsStore &store,
                                                                  const std::vector<std::string> &sections) {
  std::map<std::pair<std::string, std::string>, std::string> out;
  std::vector<std::string> todo = sections;
  for (size_t i = 0; i < todo.size() && i < 256; ++i) {
    const std::string section = todo[i];  // a copy: the list grows below
    for (const std::string &sub : store.ReadSubSections(section)) todo.push_back(section + "\\" + sub);
    for (const std::string &name : store.ReadSection(section)) {
      std::string value;
      FUZZ_CHECK(store.TryReadString(section, name, value), "[" + section + "] " + name + " listed, not read");
      try {
        store.ReadInteger(section, name, 0);
      } catch (const EConvertError &) {
      }
      try {
        store.ReadFloat(section, name, 0);
      } catch (const EConvertError &) {
      }
      store.ReadBool(section, name, false);
      out[{LowerCase(section), LowerCase(name)}] = value;
    }
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  TSettingsStore::SetNoticeHandler([](const std::string &) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string file = FuzzFolder() + "/Horion.ini", copy = FuzzFolder() + "/Copy.ini";
  const std::string_view text = InputText(data, size);
  PutInput(file, text);
  TSettingsStore store(file);
  // The same names asked before and after, ours among them, so that the bound on the sub-keys
  // followed cuts both lists at the same place.
  std::vector<std::string> sections = SectionsNamed(text);
  sections.push_back("Fuzz");
  auto before = Values(store, sections);
  try {
    store.WriteString("Fuzz", "Written", std::string(text.substr(0, 40)));
  } catch (const ESettingsStoreError &) {
    return 0;
  }
  std::string written;
  {
    // Through another name, so that nothing the store holds in memory answers for the file.
    FILE *f = std::fopen(file.c_str(), "rb");
    FUZZ_CHECK(f, "the settings file is gone");
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) written.append(buffer, n);
    std::fclose(f);
  }
  PutInput(copy, written);
  const TSettingsStore reread(copy);
  auto after = Values(reread, sections);
  const std::pair<std::string, std::string> ours("fuzz", "written");
  FUZZ_CHECK(after[ours] == text.substr(0, 40), "the value written did not read back");
  after.erase(ours);
  before.erase(ours);
  for (const auto &[key, value] : before) {
    const auto it = after.find(key);
    FUZZ_CHECK(it != after.end(), "[" + key.first + "] " + key.second + " lost in the rewrite\n" + written);
    FUZZ_CHECK(it->second == value, "[" + key.first + "] " + key.second + " = \"" + value + "\" came back as \"" +
                                        it->second + "\"\n" + written);
  }
  return 0;
}
