#include "platform/SaveFile.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "<stem>.tmp-" is followed by at most ten digits of a pid, a "-" and six letters: 22 bytes.
constexpr size_t MaxNameBytes = 255, TemporaryTail = 22;

TDurabilityObserver &Observer() {
  static TDurabilityObserver observer;
  return observer;
}

void Tell(const char *step, const std::string &target) {
  if (Observer()) Observer()(step, target);
}

struct TFd {
  int fd = -1;
  ~TFd() {
    if (fd >= 0) ::close(fd);
  }
};

// "<pid>-XXXXXX" after the prefix: the pid of the process that wrote it, or -1 when the name
// is not one of ours.
long TemporaryOwner(const std::string &rest) {
  size_t i = 0;
  long pid = 0;
  while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i < 10) pid = pid * 10 + (rest[i++] - '0');
  if (i == 0 || i >= rest.size() || rest[i] != '-' || rest.size() - i - 1 != 6) return -1;
  for (size_t k = i + 1; k < rest.size(); ++k)
    if (!std::isalnum(static_cast<unsigned char>(rest[k]))) return -1;
  return pid;
}

bool ProcessGone(long pid) {
  if (pid == static_cast<long>(::getpid())) return true;  // our saves finish or clean up before returning
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The temporaries of ours whose process had ended, found in a folder at its first save of this
// run, by the name of the file each was for. A process that has ended writes nothing more, and
// our own saves clean up before they return, so none can appear there later in the run: the
// folder is looked through once, however many reports are saved into it.
using TStaleByTarget = std::map<std::string, std::vector<fs::path>>;

TStaleByTarget StaleTemporariesIn(const fs::path &folder) {
  TStaleByTarget found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) continue;
    const long pid = TemporaryOwner(name.substr(mark + 5));
    if (pid <= 0 || !ProcessGone(pid)) continue;
    std::error_code type;
    if (it->is_regular_file(type)) found[name.substr(0, mark)].push_back(it->path());
  }
  return found;
}

}  // namespace

int RemoveStaleTemporaries(const std::string &path) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::vector<fs::path> stale;
  {
    static std::mutex guard;
    static std::map<std::string, TStaleByTarget> seen;
    const std::lock_guard<std::mutex> lock(guard);
    auto [at, first] = seen.try_emplace(folder.string());
    if (first) at->second = StaleTemporariesIn(folder);
    const auto mine = at->second.find(TemporaryStem(target.filename().string()));
    if (mine == at->second.end()) return 0;
    stale = std::move(mine->second);
    at->second.erase(mine);
  }
  int removed = 0;
  for (const fs::path &file : stale) {
    std::error_code rm;
    if (fs::is_regular_file(file, rm) && fs::remove(file, rm)) ++removed;
  }
  return removed;
}

std::string FileBehindLinks(const std::string &path) {
  fs::path at(path);
  // As many links as the system itself follows; a loop ends there and fails at the rename.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at.string();
}

bool GroupOfTheUserAlone(unsigned gid, unsigned uid) {
  const struct group *g = ::getgrgid(gid);
  const struct passwd *p = ::getpwuid(uid);
  return g && p && p->pw_gid == gid && std::strcmp(g->gr_name, p->pw_name) == 0 &&
         (!g->gr_mem[0] || (std::strcmp(g->gr_mem[0], p->pw_name) == 0 && !g->gr_mem[1]));
}

bool LinkOfTheUsersOwn(const std::string &path) {
  const uid_t me = ::geteuid();
  fs::path at(path);
  struct stat link {};
  if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
  // As many links as the system itself follows: a loop is no one's file.
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    if (link.st_uid != me) return false;
    const fs::path folder = at.has_parent_path() ? at.parent_path() : fs::path(".");
    struct stat in {};
    if (::stat(folder.c_str(), &in) != 0 || (in.st_uid != me && in.st_uid != 0) || (in.st_mode & S_IWOTH) ||
        ((in.st_mode & S_IWGRP) && !GroupOfTheUserAlone(in.st_gid, me)))
      return false;
    std::error_code ec;
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) return false;
    at = to.is_absolute() ? to : folder / to;
  }
  return false;
}

std::optional<std::string> LinkAt(const std::string &path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return std::nullopt;
  const fs::path to = fs::read_symlink(path, ec);
  return ec ? std::string() : to.string();
}

std::string KeepFileAside(const std::string &path, const std::string &suffix) {
  for (int n = 1; n <= 100; ++n) {
    const std::string aside = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    // A file system that cannot rename without replacing: a second name, then the first goes.
    if (errno == EINVAL && ::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      return aside;
    }
    if (errno == EEXIST) continue;
    throw EFileWriteError("Cannot rename file \"" + path + "\" to \"" + aside + "\". " + std::strerror(errno));
  }
  throw EFileWriteError("Cannot rename file \"" + path + "\": every name of the form \"" + path + suffix +
                        "-N\" is taken.");
}

void SetDurabilityObserver(TDurabilityObserver observer) { Observer() = std::move(observer); }

std::string TemporaryStem(const std::string &name) {
  if (name.size() + TemporaryTail <= MaxNameBytes) return name;
  size_t n = MaxNameBytes - TemporaryTail;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;  // whole characters
  return name.substr(0, n);
}

namespace {

bool WriteProtectedAt(int folder, const std::string &name, const struct stat &st) {
  // The superuser may write to any file, yet one that nobody may write to was protected by hand.
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

std::string RandomLetters() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
  std::string out(6, 'a');
  for (char &c : out) c = letters[random() % (sizeof letters - 1)];
  return out;
}

}  // namespace

bool WriteProtected(const std::string &path) {
  const std::string target = FileBehindLinks(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return WriteProtectedAt(AT_FDCWD, target, st);
}

void WriteFileWhole(const std::string &path, const std::string &bytes, bool durable, int newFileMode) {
  TWriteRules rules;
  rules.Durable = durable;
  rules.NewFileMode = newFileMode;
  WriteFileWhole(path, bytes, rules);
}

namespace {

// The file a save replaces, found relative to its folder, and what stands there now.
struct TSaveTarget {
  std::string target;  // where the caller's links lead
  std::string name;    // its name within the folder
  TFd folder;
  bool exists = false;
  struct stat there {};
};

// Opens the folder of the file behind path's links (of path itself, for a file of the program's
// own, which refuses a link in its place) and refuses what must not be replaced: a path
// that is not a regular file, one that cannot be looked at, a write-protected one (unless the
// rules allow) and one another program changed since it was read.
void OpenSaveTarget(const std::string &path, const TWriteRules &rules, TSaveTarget &t) {
  // The messages name the file as the caller named it; the bytes go where its links lead, but for
  // a file of the program's own, which stays in its folder.
  t.target = rules.OwnFile ? path : FileBehindLinks(path);
  const fs::path targetPath(t.target);
  t.name = targetPath.filename().string();
  const std::string folderName = targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
  // The temporary file is made, renamed and flushed relative to its folder, so that its name adds
  // nothing to the length of a path.
  t.folder.fd = ::open(folderName.empty() ? "/" : folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (t.folder.fd < 0) throw EFileWriteError("Cannot create file \"" + path + "\". " + std::strerror(errno));
  // A rename would put a regular file in place of a pipe, a socket, a device or a folder, and
  // what a user or the system keeps there would be gone: only a regular file is replaced.
  t.exists = !t.name.empty() &&
             ::fstatat(t.folder.fd, t.name.c_str(), &t.there, rules.OwnFile ? AT_SYMLINK_NOFOLLOW : 0) == 0;
  if (t.exists && S_ISLNK(t.there.st_mode)) {
    const std::string leadsTo = LinkAt(t.target).value_or(std::string());
    if (!rules.ReplaceLink)
      throw EFileIsLink("\"" + path + "\" is a symbolic link to \"" + leadsTo +
                            "\"; Horion writes its own files only in their folder, never through a link. Nothing was "
                            "written.",
                        leadsTo);
    t.exists = false;  // the link goes, and the file it led to stays as it was: a new file here
    errno = ENOENT;
  }
  // Only what is not there at all is made anew: a loop of links, taken for nothing, would have
  // the rename put a plain file in place of the link.
  if (const int why = errno; !t.name.empty() && !t.exists && why != ENOENT)
    throw EFileWriteError("Cannot write file \"" + path + "\". " + std::strerror(why));
  if (t.name.empty() || (t.exists && !S_ISREG(t.there.st_mode)))
    throw EFileWriteError("Cannot write file \"" + path + "\". Not a regular file");
  // The rename would replace it all the same, as the folder allows, and the user's protection
  // would be gone without a word.
  if (t.exists && !rules.ReplaceReadOnly && WriteProtectedAt(t.folder.fd, t.name, t.there))
    throw EFileReadOnly("\"" + path + "\" is read-only; nothing was written.");
  if (rules.Unchanged && t.exists && !(FileStampOf(t.target) == *rules.Unchanged))
    throw EFileChanged("\"" + path + "\" was changed by another program since it was read here; nothing was written.");
}

// A new temporary file beside the target, named after it and this process; its name in temp.
int MakeTemporary(const TSaveTarget &t, const std::string &path, std::string &temp) {
  RemoveStaleTemporaries(t.target);
  const std::string stem = TemporaryStem(t.name) + ".tmp-" + std::to_string(::getpid()) + "-";
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = stem + RandomLetters();
    fd = ::openat(t.folder.fd, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw EFileWriteError("Cannot create file \"" + path + "\". " + std::strerror(errno));
  return fd;
}

// The new file takes the rules' mode, else the old file's (and its owner and group where we may
// give them: root may; a user keeps his own), else the rules' mode for a new file, else the
// umask's.
void TakeMode(int fd, const TSaveTarget &t, const TWriteRules &rules) {
  if (t.exists && ::fchown(fd, t.there.st_uid, t.there.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), t.there.st_gid) != 0) {
    // Neither is ours to give: the new file stays the user's own.
  }
  mode_t mode = 0;
  if (rules.Mode >= 0) {
    mode = static_cast<mode_t>(rules.Mode) & 07777;
  } else if (t.exists) {
    mode = t.there.st_mode & 07777;
  } else if (rules.NewFileMode >= 0) {
    mode = static_cast<mode_t>(rules.NewFileMode) & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
}

// Writes the bytes whole (and flushed, when durable) and closes fd; 0, or the errno of the
// failure.
int WriteAndClose(int fd, const std::string &bytes, bool durable, const std::string &target) {
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  int failure = errno;
  if (ok && durable) {
    ok = ::fsync(fd) == 0;
    failure = errno;
    if (ok) Tell("file", target);
  }
  const bool closed = ::close(fd) == 0;
  if (ok && !closed) failure = errno;
  return ok && closed ? 0 : (failure ? failure : EIO);
}

}  // namespace

void WriteFileWhole(const std::string &path, const std::string &bytes, const TWriteRules &rules) {
  TSaveTarget t;
  OpenSaveTarget(path, rules, t);
  std::string temp;
  const int fd = MakeTemporary(t, path, temp);
  const auto removeTemp = [&] { ::unlinkat(t.folder.fd, temp.c_str(), 0); };
  TakeMode(fd, t, rules);
  if (const int failure = WriteAndClose(fd, bytes, rules.Durable, t.target)) {
    removeTemp();
    throw EFileWriteError("Cannot write file \"" + path + "\". " + std::strerror(failure));
  }
  if (::renameat(t.folder.fd, temp.c_str(), t.folder.fd, t.name.c_str()) != 0) {
    const int failure = errno;
    removeTemp();
    throw EFileWriteError("Cannot write file \"" + path + "\". " + std::strerror(failure));
  }
  Tell("rename", t.target);
  if (!rules.Durable) return;
  // The new name itself is on the disk only once the folder is: a folder that cannot be read
  // cannot be flushed, and the file is in place all the same.
  const TFd entries{::openat(t.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (entries.fd >= 0 && ::fsync(entries.fd) == 0) Tell("folder", t.target);
}
