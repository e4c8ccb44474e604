#include "platform/SettingsStore.h"

#include <sys/stat.h>

#include <QDir>
#include <QLockFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/Convert.h"
#include "platform/ReadFile.h"
#include "platform/SaveFile.h"
#include "platform/TextLines.h"
#include "platform/XdgFolders.h"

namespace {

// --- names -----------------------------------------------------------------------------------

bool IsAscii(const std::string &s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The form in which names are compared: case folded.
std::string Fold(const std::string &s) {
  if (IsAscii(s)) {
    std::string out = s;
    for (char &c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toCaseFolded().toStdString();
}

// "A/B\\\\C" -> "A\\B\\C": parts split at either slash, empty parts dropped.
std::string SectionPath(const std::string &section) {
  std::string out, part;
  auto flush = [&] {
    if (part.empty()) return;
    if (!out.empty()) out += '\\';
    out += part;
    part.clear();
  };
  for (char c : section) {
    if (c == '\\' || c == '/') flush();
    else part += c;
  }
  flush();
  return out;
}

// --- escaping ----------------------------------------------------------------------------------

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t Utf8Length(const std::string &s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned min = 0, cp = 0;
  if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool ValidUtf8(const std::string &s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void AppendHex(std::string &out, unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 15];
}

// Our escapes; `name` also escapes what would end a name or begin another kind of line.
std::string Escape(const std::string &s, bool name) {
  std::string out;
  out.reserve(s.size() + 8);
  const size_t firstKept = s.find_first_not_of(" \t");
  const size_t lastKept = s.find_last_not_of(" \t");
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool edge = firstKept == std::string::npos || i < firstKept || i > lastKept;
    if (c >= 0x80) {
      const size_t n = Utf8Length(s, i);
      if (n == 0) {
        AppendHex(out, c);  // a byte that is not UTF-8 still comes back as it was
        ++i;
      } else {
        out.append(s, i, n);
        i += n;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += edge ? "\\x09" : "\\t"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F || (c == ' ' && edge) ||
        (name && (c == '=' || c == ']' || (i == 1 && (c == '[' || c == ';' || c == '#')))))
      AppendHex(out, c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads our escapes back; a backslash that begins none of them stands for itself (a path typed
// by hand). False for a double quote that no backslash escapes.
bool Unescape(const std::string &s, std::string &out) {
  out.clear();
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') return false;
    if (c != '\\' || i + 1 >= s.size()) {
      out += c;
      continue;
    }
    const char e = s[i + 1];
    switch (e) {
      case '\\': out += '\\'; ++i; continue;
      case '"': out += '"'; ++i; continue;
      case 'n': out += '\n'; ++i; continue;
      case 'r': out += '\r'; ++i; continue;
      case 't': out += '\t'; ++i; continue;
      default: break;
    }
    if (e == 'x' && i + 3 < s.size() + 0 && HexDigit(s[i + 2]) >= 0 && HexDigit(s[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3]));
      i += 3;
      continue;
    }
    out += c;
  }
  return true;
}

std::string TrimBlanks(const std::string &s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// A value as it stands after "=": blanks around it dropped, and a value wholly in double quotes
// (as other writers of INI files put it) read without them.
bool ParseValue(const std::string &raw, std::string &value) {
  std::string text = TrimBlanks(raw);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"' && text[text.size() - 2] != '\\')
    text = text.substr(1, text.size() - 2);
  return Unescape(text, value);
}

// --- the document ------------------------------------------------------------------------------

struct TEntry {
  std::string Name, Value;
};

struct TSection {
  std::string Name;  // the stored spelling of the whole path
  std::vector<TEntry> Entries;
  std::unordered_map<std::string, size_t> Index;  // folded name -> entry

  void Reindex() {
    Index.clear();
    for (size_t i = 0; i < Entries.size(); ++i) Index[Fold(Entries[i].Name)] = i;
  }
};

struct TSignature {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  long long Modified = 0, Changed = 0;  // nanoseconds
  bool operator==(const TSignature &) const = default;
};

TSignature SignatureOf(const std::string &file) {
  TSignature s;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return s;
  s.Exists = true;
  s.Device = st.st_dev;
  s.Inode = st.st_ino;
  s.Size = st.st_size;
  s.Modified = st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec;
  s.Changed = st.st_ctim.tv_sec * 1000000000ll + st.st_ctim.tv_nsec;
  return s;
}

struct TDocument {
  std::string File;
  bool Loaded = false;
  TSignature Signature;
  std::string Unreadable;  // why a file that exists could not be read: never overwritten
  int BrokenLines = 0;       // of the text as read; copied aside before the first rewrite
  int BatchDepth = 0;
  bool Dirty = false;
  // The writes not yet in the file, in order: at the next write of the file they go over what
  // the file holds then, so that what another program wrote meanwhile stays.
  struct TChange {
    bool Erase = false;
    std::string Path, Name, Value;
  };
  std::vector<TChange> Pending;
  std::vector<TSection> Sections;
  std::unordered_map<std::string, size_t> Index;  // folded path -> section

  void Clear() {
    Sections.clear();
    Index.clear();
    Unreadable.clear();
    BrokenLines = 0;
  }

  TSection *Find(const std::string &path) {
    auto it = Index.find(Fold(path));
    return it == Index.end() ? nullptr : &Sections[it->second];
  }

  TSection &Get(const std::string &path) {
    if (TSection *s = Find(path)) return *s;
    Index[Fold(path)] = Sections.size();
    Sections.push_back(TSection{path, {}, {}});
    return Sections.back();
  }

  void Reindex() {
    Index.clear();
    for (size_t i = 0; i < Sections.size(); ++i) Index[Fold(Sections[i].Name)] = i;
  }

  void Parse(const std::string &text) {
    TSection *current = nullptr;
    bool inHeader = false;  // lines before the first section belong to "General"
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string_view line;
    while (NextTextLine(text, start, line)) {
      if (line.size() > TSettingsStore::MaxLineLength) ++BrokenLines;
      else ParseLine(std::string(line), current, inHeader);
    }
  }

  void ParseLine(const std::string &raw, TSection *&current, bool &inHeader) {
    const std::string line = TrimBlanks(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    if (!ValidUtf8(line)) {
      ++BrokenLines;
      return;
    }
    if (line[0] == '[') {
      inHeader = true;
      const bool closed = line.back() == ']';
      std::string name;
      const std::string inner = TrimBlanks(line.substr(1, line.size() - (closed ? 2 : 1)));
      if (!closed) ++BrokenLines;  // "[Colors": still the section it names
      if (!Unescape(inner, name) || SectionPath(name).empty()) {
        if (closed) ++BrokenLines;
        current = nullptr;  // its values belong nowhere
        return;
      }
      current = &Get(SectionPath(name));
      return;
    }
    const size_t eq = line.find('=');
    std::string name, value;
    if (eq == std::string::npos || !Unescape(TrimBlanks(line.substr(0, eq)), name) || name.empty() ||
        !ParseValue(line.substr(eq + 1), value)) {
      ++BrokenLines;
      return;
    }
    if (!current) {
      if (inHeader) {
        ++BrokenLines;
        return;
      }
      current = &Get("General");
    }
    // A name given twice (also in two spellings of one section): the first one stands.
    if (!current->Index.count(Fold(name))) Set(*current, name, value);
  }

  // True when the value changed.
  static bool Set(TSection &s, const std::string &name, const std::string &value) {
    const std::string key = Fold(name);
    auto it = s.Index.find(key);
    if (it != s.Index.end()) {
      std::string &v = s.Entries[it->second].Value;
      if (v == value) return false;
      v = value;
      return true;
    }
    s.Index[key] = s.Entries.size();
    s.Entries.push_back(TEntry{name, value});
    return true;
  }

  std::string Text() const {
    std::string out;
    for (const TSection &s : Sections) {
      if (s.Entries.empty()) continue;
      if (!out.empty()) out += '\n';
      out += '[' + Escape(s.Name, true) + "]\n";
      for (const TEntry &e : s.Entries) out += Escape(e.Name, true) + '=' + Escape(e.Value, false) + '\n';
    }
    return out;
  }

  void Load() {
    Clear();
    Loaded = true;
    Signature = SignatureOf(File);
    if (!Signature.Exists) return;
    std::string text;
    try {
      // A pipe in its place would hang the program at its start, a huge file fill the memory.
      text = ReadFileWhole(File, TSettingsStore::MaxFileSize);
    } catch (const EFileReadError &e) {
      Unreadable = e.Reason();
      if (!Unreadable.empty() && Unreadable.back() == '.') Unreadable.pop_back();
      return;
    }
    Parse(text);
  }

  // Brings the memory up to the file, unless it holds writes not yet written.
  void Refresh() {
    if (Dirty) return;
    if (!Loaded || !(SignatureOf(File) == Signature)) Load();
  }

  void CheckWritable() const {
    if (!Unreadable.empty())
      throw ESettingsStoreError("The settings file \"" + File + "\" cannot be read (" + Unreadable +
                                "); nothing was written.");
  }

  void KeepBrokenFileAside() {
    if (BrokenLines == 0 || !Signature.Exists) return;
    const std::string backup = File + ".bak";
    // Written as the file itself is, whole: a pipe in the backup's place would hang a copy. An
    // older backup open to all takes the file's mode, or a private file's values would show.
    try {
      struct stat file {};
      TWriteRules rules;
      rules.OwnFile = true;
      if (::stat(File.c_str(), &file) == 0) rules.Mode = static_cast<int>(file.st_mode & 0777);
      WriteFileWhole(backup, ReadFileWhole(File, TSettingsStore::MaxFileSize), rules);
    } catch (const std::exception &e) {
      throw ESettingsStoreError("The settings file \"" + File + "\" holds lines that cannot be read and could not " +
                                "be copied to \"" + backup + "\" (" + e.what() + "); nothing was written.");
    }
    TSettingsStore::Notice(IntToStr(BrokenLines) + " line(s) of the settings file \"" + File +
                           "\" could not be read and were left out; the file as it was is kept as \"" + backup + "\".");
    BrokenLines = 0;
  }

  // Applies a change to the memory; true when it changed anything.
  bool Apply(const TChange &c) {
    if (!c.Erase) return Set(Get(c.Path), c.Name, c.Value);
    const std::string path = Fold(c.Path);
    const size_t before = Sections.size();
    std::erase_if(Sections, [&](const TSection &sec) {
      const std::string f = Fold(sec.Name);
      return f == path || (f.size() > path.size() + 1 && f.compare(0, path.size(), path) == 0 && f[path.size()] == '\\');
    });
    if (Sections.size() == before) return false;
    Reindex();
    return true;
  }

  void Flush();
};

std::atomic<long long> fileWrites{0};

void TDocument::Flush() {
  if (!Dirty) return;
  std::vector<TChange> changes;
  changes.swap(Pending);
  Dirty = false;
  try {
    QDir().mkpath(QString::fromStdString(std::filesystem::path(File).parent_path().string()));
    // Another instance of the program may be writing the same file: each reads what the file
    // holds, puts its own changes over it and writes it back, one at a time.
    // The lock's check of a stale lock reads what stands there, and a pipe in its place would
    // hang the program for good, past the lock's own time-out.
    const std::string lockFile = File + ".lock";
    struct stat there {};
    if (::lstat(lockFile.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
      throw ESettingsStoreError("The settings file \"" + File + "\" could not be written: its lock file \"" + lockFile +
                                "\" is not a regular file. Remove it, and the settings are written again.");
    QLockFile lock(QString::fromStdString(lockFile));
    // A lock that cannot be made at all (a folder that cannot be written) leaves the write to
    // fail with its own reason.
    if (!lock.tryLock(10000) && lock.error() == QLockFile::LockFailedError)
      throw ESettingsStoreError("The settings file \"" + File + "\" could not be written: its lock file \"" + File +
                                ".lock\" is held by another program.");
    // The memory holds the changes over the file as it was read; a file changed since is read
    // again and takes them anew, and one they no longer change is left as it is.
    const bool reread = !Loaded || !(SignatureOf(File) == Signature);
    if (reread) Load();
    CheckWritable();
    bool changed = !reread;
    if (reread)
      for (const TChange &c : changes) changed = Apply(c) || changed;
    if (!changed) return;
    KeepBrokenFileAside();
    // A link that only the user can have laid (a dotfile manager's) is the user's choice of
    // where the settings live, and written through, as any file of the user's is; one that
    // another user may have laid is not: it could lead anywhere.
    TWriteRules own;
    own.OwnFile = !LinkOfTheUsersOwn(File);
    WriteFileWhole(File, Text(), own);
    ++fileWrites;
    Signature = SignatureOf(File);
  } catch (const EFileIsLink &e) {
    // Not written through a link that another user may have laid, wherever it leads.
    Loaded = false;
    throw ESettingsStoreError("The settings file \"" + File + "\" is a symbolic link to \"" + e.LeadsTo +
                              "\" that is another user's or lies in a folder other users may write; Horion writes "
                              "no settings through such a link, and the settings were not written. Put the file the "
                              "link leads to in its place to have them kept.");
  } catch (const EFileReadOnly &) {
    // Write-protected by the user: kept so, and said once with the file's name.
    Loaded = false;
    throw ESettingsStoreError("The settings file \"" + File + "\" is read-only; the settings were not written.");
  } catch (const std::exception &e) {
    // The memory goes back to what the file holds.
    Loaded = false;
    throw ESettingsStoreError(std::string(e.what()).find("settings file") != std::string::npos
                                  ? e.what()
                                  : "The settings file \"" + File + "\" could not be written. " + e.what());
  }
}

std::mutex &Lock() {
  static std::mutex m;
  return m;
}

// The document of a file, brought up to date; the caller holds the lock.
TDocument &Doc(const std::string &file) {
  static std::map<std::string, std::unique_ptr<TDocument>> documents;
  std::unique_ptr<TDocument> &d = documents[file];
  if (!d) {
    d = std::make_unique<TDocument>();
    d->File = file;
  }
  d->Refresh();
  return *d;
}

// A change into the memory and the pending writes; written at once outside a batch.
void Change(TDocument &d, TDocument::TChange change) {
  if (!d.Apply(change)) return;
  d.Pending.push_back(std::move(change));
  d.Dirty = true;
  if (d.BatchDepth == 0) d.Flush();
}

const TEntry *FindEntry(TDocument &d, const std::string &section, const std::string &name) {
  TSection *s = d.Find(SectionPath(section));
  if (!s) return nullptr;
  auto it = s->Index.find(Fold(name));
  return it == s->Index.end() ? nullptr : &s->Entries[it->second];
}

bool Lookup(const std::string &file, const std::string &section, const std::string &name, std::string &value) {
  std::lock_guard<std::mutex> guard(Lock());
  const TEntry *e = FindEntry(Doc(file), section, name);
  if (!e) return false;
  value = e->Value;
  return true;
}

// Whether the folded path lies under the folded parent ("a\b" under "a").
bool Under(const std::string &path, const std::string &parent) {
  return path.size() > parent.size() + 1 && path.compare(0, parent.size(), parent) == 0 && path[parent.size()] == '\\';
}

}  // namespace

std::string TSettingsStore::DefaultFileName() {
  return XdgConfigHome() + "/Quillfen Technologies/Horion.ini";
}

TSettingsStore::TSettingsStore() : file_(DefaultFileName()) {}
TSettingsStore::TSettingsStore(std::string iniFile) : file_(std::move(iniFile)) {}

long long TSettingsStore::FileWrites() { return fileWrites; }

namespace {
std::function<void(const std::string &)> &NoticeHandler() {
  static std::function<void(const std::string &)> handler;
  return handler;
}
}  // namespace

void TSettingsStore::SetNoticeHandler(std::function<void(const std::string &)> handler) {
  NoticeHandler() = std::move(handler);
}

void TSettingsStore::Notice(const std::string &text) {
  if (NoticeHandler()) NoticeHandler()(text);
  else std::fprintf(stderr, "Horion: %s\n", text.c_str());
}

std::string TSettingsStore::ReadString(const std::string &section, const std::string &name,
                                       const std::string &deflt) const {
  std::string value;
  return Lookup(file_, section, name, value) ? value : deflt;
}

bool TSettingsStore::TryReadString(const std::string &section, const std::string &name, std::string &value) const {
  return Lookup(file_, section, name, value);
}

namespace {
std::string SettingLabel(const std::string &file, const std::string &section, const std::string &name) {
  return "The setting \"" + name + "\" of [" + section + "] in \"" + file + "\"";
}

// The conversion message with the setting it came from, so that the user can find it.
template <class Convert>
auto Converted(const std::string &file, const std::string &section, const std::string &name, const std::string &value,
               Convert convert) {
  try {
    return convert(value);
  } catch (const EConvertError &e) {
    throw EConvertError(SettingLabel(file, section, name) + ": " + e.what());
  }
}
}  // namespace

std::string TSettingsStore::SettingName(const std::string &section, const std::string &name) const {
  return SettingLabel(file_, section, name);
}

int TSettingsStore::ReadInteger(const std::string &section, const std::string &name, int deflt) const {
  std::string value;
  if (!Lookup(file_, section, name, value)) return deflt;
  return Converted(file_, section, name, value, [](const std::string &v) { return StrToInt(v); });
}

double TSettingsStore::ReadFloat(const std::string &section, const std::string &name, double deflt) const {
  std::string value;
  if (!Lookup(file_, section, name, value)) return deflt;
  return Converted(file_, section, name, value, [](const std::string &v) { return StoredStrToFloat(v); });
}

bool TSettingsStore::ReadBool(const std::string &section, const std::string &name, bool deflt) const {
  std::string value;
  if (!Lookup(file_, section, name, value)) return deflt;
  int v = 0;
  if (!TryStrToInt(value, v)) return deflt;
  return v != 0;
}

void TSettingsStore::WriteString(const std::string &section, const std::string &name, const std::string &value) {
  const std::string path = SectionPath(section);
  if (path.empty() || name.empty()) return;  // no key to write under
  std::lock_guard<std::mutex> guard(Lock());
  TDocument &d = Doc(file_);
  d.CheckWritable();
  Change(d, {false, path, name, value});
}

void TSettingsStore::WriteInteger(const std::string &section, const std::string &name, int value) {
  WriteString(section, name, IntToStr(value));
}

void TSettingsStore::WriteFloat(const std::string &section, const std::string &name, double value) {
  WriteString(section, name, FloatToStr(value));
}

void TSettingsStore::WriteBool(const std::string &section, const std::string &name, bool value) {
  WriteString(section, name, value ? "1" : "0");
}

bool TSettingsStore::SectionExists(const std::string &section) const {
  const std::string path = Fold(SectionPath(section));
  if (path.empty()) return false;
  std::lock_guard<std::mutex> guard(Lock());
  TDocument &d = Doc(file_);
  for (const TSection &s : d.Sections) {
    if (s.Entries.empty()) continue;
    const std::string f = Fold(s.Name);
    if (f == path || Under(f, path)) return true;
  }
  return false;
}

bool TSettingsStore::ValueExists(const std::string &section, const std::string &name) const {
  std::string value;
  return Lookup(file_, section, name, value);
}

std::vector<std::string> TSettingsStore::ReadSection(const std::string &section) const {
  std::lock_guard<std::mutex> guard(Lock());
  std::vector<std::string> out;
  if (const TSection *s = Doc(file_).Find(SectionPath(section)))
    for (const TEntry &e : s->Entries) out.push_back(e.Name);
  return out;
}

std::vector<std::string> TSettingsStore::ReadSubSections(const std::string &section) const {
  const std::string parent = SectionPath(section);
  const std::string folded = Fold(parent);
  std::lock_guard<std::mutex> guard(Lock());
  std::map<std::string, std::string> children;  // folded -> stored spelling
  if (folded.empty()) return {};
  for (const TSection &s : Doc(file_).Sections) {
    if (s.Entries.empty() || !Under(Fold(s.Name), folded)) continue;
    // The stored spelling of the part just below the parent, found by counting parts: a name and
    // its folded form may differ in length ("\u023A" folds to the longer "\u2C65").
    size_t at = 0;
    for (size_t parts = std::count(parent.begin(), parent.end(), '\\') + 1; parts > 0; --parts)
      at = s.Name.find('\\', at) + 1;
    const std::string child = s.Name.substr(at, s.Name.find('\\', at) - at);
    children.emplace(Fold(child), child);
  }
  std::vector<std::string> out;
  for (const auto &[key, name] : children) out.push_back(name);
  return out;
}

void TSettingsStore::EraseSection(const std::string &section) {
  const std::string path = Fold(SectionPath(section));
  if (path.empty()) return;
  std::lock_guard<std::mutex> guard(Lock());
  TDocument &d = Doc(file_);
  d.CheckWritable();
  Change(d, {true, SectionPath(section), "", ""});
}

// --- batches -----------------------------------------------------------------------------------

TSettingsBatch::TSettingsBatch() : TSettingsBatch(TSettingsStore()) {}

TSettingsBatch::TSettingsBatch(const TSettingsStore &store) : file_(store.FileName()) {
  std::lock_guard<std::mutex> guard(Lock());
  ++Doc(file_).BatchDepth;
}

void TSettingsBatch::Commit() {
  if (!open_) return;
  open_ = false;
  std::lock_guard<std::mutex> guard(Lock());
  TDocument &d = Doc(file_);
  if (d.BatchDepth > 0) --d.BatchDepth;
  if (d.BatchDepth == 0) d.Flush();
}

TSettingsBatch::~TSettingsBatch() {
  try {
    Commit();
  } catch (const std::exception &e) {
    TSettingsStore::Notice(e.what());
  }
}
