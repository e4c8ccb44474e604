#pragma once
// The per-user settings store: an INI file "Horion.ini" in
// $XDG_CONFIG_HOME/Quillfen Technologies/. A section is a key under the program's key;
// a sub-key is written "Parent\Child". Section and value names are matched without regard
// to case, as the original registry does. Values are text: switches "0"/"1", numbers with ".".
// Every read names its default, which it returns when the value is missing.
//
// The file is read once into memory (and again when it changed on disk) and written whole. It
// is read line by line: "[section]", "name=value", comments after ";" or "#". A line that does
// not read (no "=", an unclosed quote, invalid UTF-8, a line longer than MaxLineLength) loses
// only its own value; before such a file is first rewritten it is copied aside as
// "<file>.bak", and the store's notice says so. Values are written with escapes of our own:
// "\\", "\n", "\r", "\t", "\"" and "\xHH" for other control bytes and for blanks at either
// end; a value wholly in double quotes reads without them.
//
// Writes outside a batch go to the file at once. Within a batch (TSettingsBatch) they are
// kept in memory and the file is written once, when the outermost batch of that file commits.
// Each write of the file holds the lock file "<file>.lock" while it reads what the file holds
// then, puts this process's changes over it and writes it back, so that two instances of the
// program writing different values both keep theirs.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ESettingsStoreError : public std::runtime_error {
public:
  explicit ESettingsStoreError(const std::string &message) : std::runtime_error(message) {}
};

class TSettingsStore {
public:
  // Longer lines (an 8 MB value) are not read.
  static constexpr size_t MaxLineLength = 1 << 20;
  // A larger file is not read at all, and never overwritten.
  static constexpr long long MaxFileSize = 64ll << 20;

  // The store of the current environment ($XDG_CONFIG_HOME, else ~/.config).
  TSettingsStore();
  // A store over the given INI file (tests).
  explicit TSettingsStore(std::string iniFile);

  static std::string DefaultFileName();
  const std::string &FileName() const { return file_; }
  // How a message names a setting: "The setting \"fTimeZone\" of [DefLocation] in \"<file>\"".
  std::string SettingName(const std::string &section, const std::string &name) const;

  std::string ReadString(const std::string &section, const std::string &name, const std::string &deflt) const;
  // The stored text into value; false, with value untouched, when none is stored.
  bool TryReadString(const std::string &section, const std::string &name, std::string &value) const;
  // A stored text that does not read as a number raises EConvertError, whose message names the
  // setting, its section and the file. A float that an earlier build wrote with the desktop's
  // decimal comma reads as the number it meant (StoredStrToFloat).
  int ReadInteger(const std::string &section, const std::string &name, int deflt) const;
  double ReadFloat(const std::string &section, const std::string &name, double deflt) const;
  // "0" is False, any other integer True; an unreadable text gives the default.
  bool ReadBool(const std::string &section, const std::string &name, bool deflt) const;

  // Writes go to the file whole (temporary file, then rename), at once or at the end of the
  // batch; a write that changes nothing writes nothing. A file that exists but cannot be read
  // is never overwritten: the write raises ESettingsStoreError.
  void WriteString(const std::string &section, const std::string &name, const std::string &value);
  void WriteInteger(const std::string &section, const std::string &name, int value);
  void WriteFloat(const std::string &section, const std::string &name, double value);
  void WriteBool(const std::string &section, const std::string &name, bool value);

  bool SectionExists(const std::string &section) const;
  bool ValueExists(const std::string &section, const std::string &name) const;
  std::vector<std::string> ReadSection(const std::string &section) const;  // value names, in stored order
  // Names of the sub-keys, in alphabetical order without regard to case.
  std::vector<std::string> ReadSubSections(const std::string &section) const;
  // Also erases the section's sub-keys.
  void EraseSection(const std::string &section);

  // How many times this process has written a settings file (each a whole file).
  static long long FileWrites();

  // What the store tells the user on its own (lines left out of a file that was then rewritten,
  // a batch that failed with no caller left to answer it) goes to the handler, which the
  // program sets to show it; without one it goes to standard error.
  static void SetNoticeHandler(std::function<void(const std::string &)> handler);
  static void Notice(const std::string &text);

private:
  std::string file_;
};

// Keeps the writes to one settings file in memory until the outermost batch of that file
// commits; then the file is written once, if anything changed. Every store object of the same
// file takes part. Commit raises ESettingsStoreError; a batch left without Commit (by an
// exception) still writes what it holds, reporting a failure on standard error.
class TSettingsBatch {
public:
  TSettingsBatch();  // the store of the current environment
  explicit TSettingsBatch(const TSettingsStore &store);
  ~TSettingsBatch();
  TSettingsBatch(const TSettingsBatch &) = delete;
  TSettingsBatch &operator=(const TSettingsBatch &) = delete;

  void Commit();

private:
  std::string file_;
  bool open_ = true;
};
