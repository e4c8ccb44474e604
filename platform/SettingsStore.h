#pragma once
// The per-user settings store: an INI file "Horion.ini" in
// $XDG_CONFIG_HOME/Quillfen Technologies/. A section is a key under the program's key;
// a sub-key is written "Parent\Child". Section and value names are matched without regard
// to case, as the original registry does. Values are text: switches "0"/"1", numbers with ".".
// Every read names its default, which it returns when the value is missing.
#include <stdexcept>
#include <string>
#include <vector>

class ESettingsStoreError : public std::runtime_error {
public:
  explicit ESettingsStoreError(const std::string &message) : std::runtime_error(message) {}
};

class TSettingsStore {
public:
  // The store of the current environment ($XDG_CONFIG_HOME, else ~/.config).
  TSettingsStore();
  // A store over the given INI file (tests).
  explicit TSettingsStore(std::string iniFile);

  static std::string DefaultFileName();
  const std::string &FileName() const { return file_; }

  std::string ReadString(const std::string &section, const std::string &name, const std::string &deflt) const;
  // A stored text that does not read as a number raises EConvertError.
  int ReadInteger(const std::string &section, const std::string &name, int deflt) const;
  double ReadFloat(const std::string &section, const std::string &name, double deflt) const;
  // "0" is False, any other integer True; an unreadable text gives the default.
  bool ReadBool(const std::string &section, const std::string &name, bool deflt) const;

  // Writes go to the file at once, whole (temporary file, then rename). A file that exists but
  // cannot be read or parsed is never overwritten: the write raises ESettingsStoreError.
  void WriteString(const std::string &section, const std::string &name, const std::string &value);
  void WriteInteger(const std::string &section, const std::string &name, int value);
  void WriteFloat(const std::string &section, const std::string &name, double value);
  void WriteBool(const std::string &section, const std::string &name, bool value);

  bool SectionExists(const std::string &section) const;
  bool ValueExists(const std::string &section, const std::string &name) const;
  std::vector<std::string> ReadSection(const std::string &section) const;  // value names
  std::vector<std::string> ReadSubSections(const std::string &section) const;
  void DeleteKey(const std::string &section, const std::string &name);
  void EraseSection(const std::string &section);

private:
  std::string file_;
};
