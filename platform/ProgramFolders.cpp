#include "platform/ProgramFolders.h"

#include <dirent.h>
#include <grp.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileWrite.h"
#include "platform/ReadFile.h"
#include "platform/SaveFile.h"
#include "platform/TextLines.h"
#include "platform/XdgFolders.h"

#ifndef HORION_SHARED_FROM_PROGRAM
#define HORION_SHARED_FROM_PROGRAM "../share/com.quillfen.Horion"
#endif
#ifndef HORION_BUILD_FROM_PROGRAM
#define HORION_BUILD_FROM_PROGRAM ".."
#endif

namespace fs = std::filesystem;

namespace {

std::string Local(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString FromLocal(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What the program makes in its folder beside the shipped files: the folder the chart dialogs
// start in, and the chart images of the HTML report.
const char *const kOwnFolders[] = {"Charts", "Reports/ChtImg"};

// The earlier program's own file in its working folder: not the user's, and not brought along.
constexpr const char *kEarlierProgram = "horion";

// The retained charts: a user's folder without them holds no charts of the user's, and an earlier
// folder's files are brought into it.
constexpr const char *kRetainedCharts = "Charts.ret";

// Flushes every file written below `folder` to the disk in one call, before a record or a rename
// that says they are whole.
void SyncFilesBelow(const std::string &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

struct TCopyFailure {
  QString Message;
  bool Reading = false;  // a file of the source could not be read; else the target took no more
};

TCopyFailure ReadFailure(const std::string &path, int error) {
  return {QString("Cannot open file \"%1\". %2").arg(FromLocal(path), Reason(error)), true};
}
TCopyFailure WriteFailure(const std::string &path, int error) {
  return {QString("Cannot write file \"%1\". %2").arg(FromLocal(path), Reason(error)), false};
}

// Copies one regular file into the new file `to`, with its permission bits and times.
std::optional<TCopyFailure> CopyFile(const std::string &from, const std::string &to, const struct stat &st) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return ReadFailure(from, errno);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return WriteFailure(to, error);
  }
  std::optional<TCopyFailure> failure;
  std::vector<char> buffer(1 << 16);
  while (!failure) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failure = ReadFailure(from, errno);
    if (got <= 0) break;
    for (ssize_t done = 0; done < got && !failure;) {
      const ssize_t put = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) failure = WriteFailure(to, errno);
      else done += put;
    }
  }
  if (!failure) {
    ::fchmod(out, st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
  }
  ::close(in);
  if (::close(out) != 0 && !failure) failure = WriteFailure(to, errno);
  return failure;
}

// Makes `to` a symbolic link to where the link `from` points.
std::optional<TCopyFailure> CopyLink(const std::string &from, const std::string &to) {
  std::error_code ec;
  const fs::path link = fs::read_symlink(from, ec);
  if (ec) return ReadFailure(from, ec.value());
  if (::symlink(link.c_str(), to.c_str()) != 0) return WriteFailure(to, errno);
  return std::nullopt;
}

// The names in `folder`, "." and ".." aside.
std::optional<TCopyFailure> FolderNames(const std::string &folder, std::vector<std::string> &names) {
  DIR *dir = ::opendir(folder.c_str());
  if (!dir) return ReadFailure(folder, errno);
  std::optional<TCopyFailure> failure;
  for (;;) {
    errno = 0;
    const dirent *entry = ::readdir(dir);
    if (!entry) {
      if (errno) failure = ReadFailure(folder, errno);
      break;
    }
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return failure;
}

// Copies the folder `from` into the new, empty folder `to`: folders, files and symbolic links,
// each with its permission bits and times. Pipes, sockets and devices hold nothing to bring.
std::optional<TCopyFailure> CopyTree(const std::string &from, const std::string &to, bool top) {
  std::vector<std::string> names;
  std::optional<TCopyFailure> failure = FolderNames(from, names);
  std::vector<std::string> folders;  // their times are set once their contents are in
  for (const std::string &name : names) {
    if (failure) break;
    const std::string source = from + "/" + name, target = to + "/" + name;
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0) {
      failure = ReadFailure(source, errno);
      break;
    }
    if (S_ISDIR(st.st_mode)) {
      if (::mkdir(target.c_str(), 0700) != 0) failure = WriteFailure(target, errno);
      else failure = CopyTree(source, target, false);
      if (!failure) {
        ::chmod(target.c_str(), st.st_mode & 07777);
        folders.push_back(name);
      }
    } else if (S_ISREG(st.st_mode)) {
      if (top && name == kEarlierProgram && (st.st_mode & 0111)) continue;
      failure = CopyFile(source, target, st);
    } else if (S_ISLNK(st.st_mode)) {
      failure = CopyLink(source, target);
    }
    if (failure) break;
  }
  for (const std::string &name : folders) {
    struct stat st;
    if (::lstat((from + "/" + name).c_str(), &st) != 0) continue;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, (to + "/" + name).c_str(), times, 0);
  }
  return failure;
}

// The outcome of bringing an earlier version's folder into the user's new folder.
struct TBrought {
  QString Notice;        // what the user is told
  QString CannotMake;    // why the user's folder could not be made; empty when it was
  bool Brought = false;  // the user's folder was made from the old one
};

// The copy of an earlier version's folder is made beside the user's folder under a name of this
// form, and renamed to the user's folder once whole. The run making it holds a lock on it, which
// ends with the run however it ends: a staging folder that nobody holds was left by a run killed
// or cut off midway, and holds nothing but copies of a folder that is still there.
std::string StagingPrefix(const fs::path &user) { return "." + user.filename().string() + "-staging-"; }
// The files an earlier version's folder adds to a user's folder that is there already are copied
// into a staging folder of this name inside it first, each then renamed into place.
constexpr const char *BroughtStagingPrefix = ".horion-brought-";
// Earlier builds named it without "staging-" and held no lock.
std::string EarlierStagingPrefix(const fs::path &user) { return "." + user.filename().string() + "-"; }
// What stands for an earlier build's copy still under way: a folder changed this recently.
constexpr time_t EarlierStagingAge = 10 * 60;

// Whether `name` is the prefix and the six letters or digits that mkdtemp puts in place of XXXXXX.
bool StagingName(const std::string &name, const std::string &prefix) {
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The folder's descriptor with this process's lock on it, or -1 when another holds it (or it is
// gone, or not a folder of ours).
int LockFolder(const std::string &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  // A folder removed before the lock was taken is not the one named any more.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0 || st.st_uid != ::geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Removes the staging folders in `folder` that ended runs left; only the program's own, by their
// name, their owner and the lock that no run holds (for an earlier build's, named with `earlier`,
// their age).
void RemoveEndedStagingFolders(const fs::path &folder, const std::string &prefix, const std::string &earlier = {}) {
  std::vector<std::string> ended;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool ours = StagingName(name, prefix);
    if (!ours && (earlier.empty() || !StagingName(name, earlier))) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (!ours && std::time(nullptr) - st.st_mtime < EarlierStagingAge) continue;
    ended.push_back(it->path().string());
  }
  for (const std::string &path : ended) {
    const int fd = LockFolder(path);
    if (fd < 0) continue;
    fs::remove_all(path, ec);  // its links go, never what they lead to
    ::close(fd);
  }
}

// A new staging folder from the mkdtemp template `pattern`, locked for this run: its path and
// the lock's descriptor, or -1. A start that cleans up at the same moment may take a new folder
// for an ended run's before its lock is taken: then it is gone, and another one is made.
int MakeStagingFolder(const std::string &pattern, std::string &staging) {
  int lock = -1;
  for (int attempt = 0; lock < 0 && attempt < 3; ++attempt) {
    staging = pattern;
    if (!::mkdtemp(staging.data())) return -1;
    lock = LockFolder(staging);
  }
  return lock;
}

// Closes the lock of a staging folder when the copy is done, however it ends.
struct TStagingLock {
  int Fd;
  ~TStagingLock() {
    if (Fd >= 0) ::close(Fd);
  }
};

// The files of the program's own state in the user's folder (the record of the folders brought
// in): never written through a link.
bool WriteOwnFile(const QString &path, const QByteArray &bytes, QString &error) {
  TWriteRules own;
  own.OwnFile = true;
  return WriteFileWhole(path, bytes, error, own);
}

TBrought BringOldFolder(const std::string &user, const QString &old) {
  TBrought r;
  const fs::path target(user);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  std::string staging;
  const TStagingLock lock{ec ? -1 : MakeStagingFolder((target.parent_path() / (StagingPrefix(target) + "XXXXXX")).string(), staging)};
  if (ec || lock.Fd < 0) {
    r.CannotMake = ec ? FromLocal(ec.message()) : Reason(errno);
    return r;
  }
  std::optional<TCopyFailure> failure = CopyTree(Local(old), staging, true);
  if (!failure) {
    QString error;
    if (!WriteOwnFile(FromLocal(staging + "/" + BroughtListName), old.toUtf8() + "\n", error))
      failure = TCopyFailure{error, false};
  }
  if (!failure) {
    SyncFilesBelow(staging);
    if (::rename(staging.c_str(), user.c_str()) == 0) {
      SyncFilesBelow(target.parent_path().string());
      r.Brought = true;
      r.Notice = QString("Horion now keeps your charts, texts and reports in \"%1\".\n"
                         "The files of \"%2\" were copied there; that folder is left as it was.")
                     .arg(FromLocal(user), old);
      return r;
    }
    // Another start of the program made the folder meanwhile: it serves.
    if (errno != EEXIST && errno != ENOTEMPTY) r.CannotMake = Reason(errno);
  }
  fs::remove_all(staging, ec);
  if (failure && failure->Reading)
    r.Notice = QString("The folder \"%1\" of an earlier Horion could not be read whole (%2).\n"
                       "Nothing was copied from it, and it is left as it is.")
                   .arg(old, failure->Message);
  else if (failure)
    r.CannotMake = failure->Message;
  if (!r.CannotMake.isEmpty())
    r.Notice = QString("The files of \"%1\" are left as they are; they are brought in at the next start "
                       "that can make the folder.")
                   .arg(old);
  return r;
}

// Why `path` cannot serve as the working folder; empty when it can. Made when missing.
QString MakeFolder(const std::string &path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? QString() : QString("a file stands in its place");
  if (errno != ENOENT) return Reason(errno);
  // A link whose folder is away (an unmounted disk) is the user's: never replaced.
  if (::lstat(path.c_str(), &st) == 0) return QString("it is a link to a folder that is not there");
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) return FromLocal(ec.message());
  // The user's own files: private, as the base directory rules have it for what is made there.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return Reason(errno);
  return {};
}

// Why users other than this one may write into the working folder, or empty when none may: a
// folder open to all, to a group that is not the user's own, or of another owner. Such a user
// could put a link there in place of a file the program writes.
QString OthersMayWrite() {
  struct stat st;
  if (::stat(".", &st) != 0) return {};
  if (st.st_uid != ::geteuid()) return QString("it belongs to another user, %1").arg(st.st_uid);
  const QString mode = QString::number(st.st_mode & 07777, 8).rightJustified(4, '0');
  if (st.st_mode & S_IWOTH) return QString("its permissions are %1: every user may write into it").arg(mode);
  if (st.st_mode & S_IWGRP) {
    // The user's private group, as Debian gives every user, is the user alone.
    const struct group *g = ::getgrgid(st.st_gid);
    if (!GroupOfTheUserAlone(st.st_gid, st.st_uid))
      return QString("its permissions are %1: the users of the group %2 may write into it")
          .arg(mode, g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid));
  }
  return {};
}

void MakeOwnFolders() {
  for (const char *folder : kOwnFolders) QDir::current().mkpath(folder);  // a failure shows at use
}

QByteArray Sha256Of(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  return hash.result().toHex();
}

}  // namespace

std::vector<std::pair<QByteArray, QString>> ReadShippedList(std::string_view text) {
  std::vector<std::pair<QByteArray, QString>> entries;
  std::string_view line;
  for (size_t at = 0; NextTextLine(text, at, line);) {
    if (line.size() < 67 || line.substr(64, 2) != "  ") continue;
    const std::string_view sum = line.substr(0, 64);
    if (!std::all_of(sum.begin(), sum.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
      continue;
    const std::string_view name = line.substr(66);
    // A NUL would end the name where the system reads it, another one than the list names.
    if (name.find('\0') != std::string_view::npos) continue;
    const QString path = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (path.toUtf8() != QByteArray(name.data(), static_cast<qsizetype>(name.size()))) continue;  // not UTF-8
    if (QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path || path == "." || path.startsWith("..")) continue;
    entries.emplace_back(QByteArray(sum.data(), 64), path);
  }
  return entries;
}

namespace {

// The entries below `from` (relative paths, each folder before what it holds), as CopyTree takes
// them; a failure to read stops the listing.
struct TOldEntry {
  std::string Path;
  struct stat St;
};
std::optional<TCopyFailure> ListTree(const std::string &from, const std::string &below, std::vector<TOldEntry> &out) {
  std::vector<std::string> names;
  std::optional<TCopyFailure> failure = FolderNames(below.empty() ? from : from + "/" + below, names);
  for (const std::string &name : names) {
    if (failure) break;
    TOldEntry e{below.empty() ? name : below + "/" + name, {}};
    if (::lstat((from + "/" + e.Path).c_str(), &e.St) != 0) {
      failure = ReadFailure(from + "/" + e.Path, errno);
      break;
    }
    if (below.empty() && S_ISREG(e.St.st_mode) && name == kEarlierProgram && (e.St.st_mode & 0111)) continue;
    out.push_back(e);
    if (S_ISDIR(e.St.st_mode)) failure = ListTree(from, e.Path, out);
  }
  return failure;
}

// Whether two regular files hold the same bytes (a file that cannot be read holds none).
bool SameBytes(const std::string &a, const std::string &b) {
  std::string x, y;
  try {
    x = ReadFileWhole(a, 64 << 20);
    y = ReadFileWhole(b, 64 << 20);
  } catch (const EFileReadError &) {
    return false;
  }
  return x == y;
}

bool ListsFolder(const std::string &list, const QString &folder) {
  for (const QByteArray &line : QByteArray::fromStdString(list).split('\n'))
    if (QString::fromUtf8(line) == folder) return true;
  return false;
}

// The files of the old folder to bring: those the user's folder lacks, and those it holds only as
// the program put them there; `kept` counts the user's own, which stay.
std::vector<const TOldEntry *> FilesToBring(const std::string &user, const QString &old,
                                            const std::vector<TOldEntry> &entries, int &kept) {
  std::map<QString, QByteArray> laidOut;
  try {
    for (const auto &[sum, path] : ReadShippedList(ReadFileWhole(user + "/" + LaidOutListName, 1 << 20)))
      laidOut[path] = sum;
  } catch (const EFileReadError &) {
  }
  std::vector<const TOldEntry *> bring;
  for (const TOldEntry &e : entries) {
    const QString path = FromLocal(e.Path);
    // What describes the old folder itself, and the glyph font the program writes at every start.
    if (path == LaidOutListName || path == BroughtListName || path == "quillfont.ttf" || S_ISDIR(e.St.st_mode) ||
        !(S_ISREG(e.St.st_mode) || S_ISLNK(e.St.st_mode)))
      continue;
    const std::string target = user + "/" + e.Path;
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) bring.push_back(&e);
      else ++kept;
      continue;
    }
    if (S_ISREG(st.st_mode) && S_ISREG(e.St.st_mode)) {
      if (SameBytes(Local(old) + "/" + e.Path, target)) continue;
      const auto was = laidOut.find(path);
      if (path == "toolsettings.fil" || (was != laidOut.end() && Sha256Of(FromLocal(target)) == was->second)) {
        bring.push_back(&e);
        continue;
      }
    }
    ++kept;
  }
  // The retained charts last: a start cut off before them brings them with the rest.
  std::stable_partition(bring.begin(), bring.end(), [](const TOldEntry *e) { return e->Path != kRetainedCharts; });
  return bring;
}

// The files copied from the old folder into the staging folder, and flushed; the first failure.
std::optional<TCopyFailure> CopyToStaging(const QString &old, const std::string &staging,
                                          const std::vector<const TOldEntry *> &bring) {
  std::error_code ec;
  for (const TOldEntry *e : bring) {
    const std::string from = Local(old) + "/" + e->Path, to = staging + "/" + e->Path;
    fs::create_directories(fs::path(to).parent_path(), ec);
    std::optional<TCopyFailure> failure;
    if (ec) failure = WriteFailure(fs::path(to).parent_path().string(), ec.value());
    else if (S_ISREG(e->St.st_mode)) failure = CopyFile(from, to, e->St);
    else failure = CopyLink(from, to);
    if (failure) return failure;
  }
  SyncFilesBelow(staging);
  return std::nullopt;
}

// The staged files renamed into the user's folder, each in its turn; the first failure.
std::optional<TCopyFailure> MoveIntoPlace(const std::string &user, const QString &old, const std::string &staging,
                                          const std::vector<const TOldEntry *> &bring) {
  for (const TOldEntry *e : bring) {
    const fs::path to = fs::path(user) / e->Path;
    // A folder the user's lacks is made with the old folder's mode (and room for the user).
    fs::path up;
    for (const fs::path &part : fs::path(e->Path).parent_path()) {
      up /= part;
      const fs::path there = fs::path(user) / up;
      struct stat st;
      if (::lstat(there.c_str(), &st) == 0) continue;
      if (::lstat((fs::path(Local(old)) / up).c_str(), &st) != 0) st.st_mode = 0700;
      if (::mkdir(there.c_str(), 0700) != 0) return WriteFailure(there.string(), errno);
      ::chmod(there.c_str(), (st.st_mode & 07777) | 0700);
    }
    if (::rename((staging + "/" + e->Path).c_str(), to.c_str()) != 0) return WriteFailure(to.string(), errno);
  }
  return std::nullopt;
}

// Brings an earlier version's folder into the user's folder `user`, which is there already and
// holds no retained charts: every file it lacks, or holds only as the program put it there (a
// shipped file the user never changed, the toolbar layout of that run), comes from the old
// folder, which is never changed; a file of the user's is kept. The files are copied beside the
// user's first and each is then renamed into place, the retained charts last, so that none comes
// half and a start that was cut off brings the rest. Said once: the folder is recorded.
TBrought BringOldFolderInto(const std::string &user, const QString &old) {
  TBrought r;
  std::string brought;
  try {
    brought = ReadFileWhole(user + "/" + BroughtListName, 1 << 20);
  } catch (const EFileReadError &) {
  }
  if (ListsFolder(brought, old)) return r;
  const auto record = [&]() -> QString {
    QString error;
    WriteOwnFile(FromLocal(user + "/" + BroughtListName), QByteArray::fromStdString(brought) + old.toUtf8() + "\n",
                 error);
    return error;
  };
  std::vector<TOldEntry> entries;
  if (const std::optional<TCopyFailure> failure = ListTree(Local(old), "", entries)) {
    r.Notice = QString("The folder \"%1\" of an earlier Horion could not be read whole (%2).\n"
                       "Nothing was copied from it, and it is left as it is.")
                   .arg(old, failure->Message);
    record();
    return r;
  }
  int kept = 0;
  const std::vector<const TOldEntry *> bring = FilesToBring(user, old, entries, kept);
  if (bring.empty()) {
    record();
    return r;
  }
  std::string staging;
  const TStagingLock lock{MakeStagingFolder(user + "/" + BroughtStagingPrefix + "XXXXXX", staging)};
  if (lock.Fd < 0) {
    r.Notice = QString("The files of \"%1\" could not be copied to \"%2\" (%3); they are left as they are.")
                   .arg(old, FromLocal(user), Reason(errno));
    return r;
  }
  std::optional<TCopyFailure> failure = CopyToStaging(old, staging, bring);
  if (!failure) failure = MoveIntoPlace(user, old, staging, bring);
  std::error_code ec;
  fs::remove_all(staging, ec);
  if (failure) {
    r.Notice = QString("The files of \"%1\" could not all be copied to \"%2\" (%3); they are left as they are, and "
                       "what is missing is brought in at the next start.")
                   .arg(old, FromLocal(user), failure->Message);
    return r;
  }
  const QString error = record();
  SyncFilesBelow(user);
  r.Brought = true;
  r.Notice = QString("Horion now keeps your charts, texts and reports in \"%1\".\n"
                     "The files of \"%2\" were copied there; that folder is left as it was.")
                 .arg(FromLocal(user), old);
  if (kept > 0)
    r.Notice += QString("\n%1 of its files were not copied, as your folder holds files of those names of its "
                        "own; their earlier copies are still in \"%2\".")
                    .arg(kept)
                    .arg(old);
  if (!error.isEmpty()) r.Notice += "\n" + error;
  return r;
}

}  // namespace

QString UserDataHome() { return FromLocal(XdgDataHome()); }

QString UserHorionFolder() { return UserDataHome() + "/horion"; }

QString ProgramSharedFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" HORION_SHARED_FROM_PROGRAM);
}

QString OldWorkingFolder() {
  const QDir build(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" HORION_BUILD_FROM_PROGRAM));
  // Only a build tree holds its cache; an installation's neighbours are not the program's.
  if (!QFileInfo(build.filePath("CMakeCache.txt")).isFile()) return {};
  const QFileInfo work(build.filePath("work"));
  return work.isDir() ? work.absoluteFilePath() : QString();
}

TWorkingFolder EnterWorkingFolder(const QString &user, const QString &old) {
  TWorkingFolder r;
  const QString folder = QDir::cleanPath(QDir(user).absolutePath());
  const std::string path = Local(folder);
  RemoveEndedStagingFolders(fs::path(path).parent_path(), StagingPrefix(path), EarlierStagingPrefix(path));
  QString cannot, oldNotice;
  bool unreadableOld = false;  // named once: not tried again
  struct stat st;
  const bool missing = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
  const bool hasOld = !old.isEmpty() && QFileInfo(old).isDir();
  if (missing && hasOld) {
    const TBrought brought = BringOldFolder(path, QDir::cleanPath(QFileInfo(old).absoluteFilePath()));
    cannot = brought.CannotMake;
    if (brought.Brought) r.Brought = brought.Notice;
    else if (brought.CannotMake.isEmpty() && !brought.Notice.isEmpty()) {
      r.Notices << brought.Notice;
      unreadableOld = true;
    } else {
      oldNotice = brought.Notice;
    }
  }
  if (cannot.isEmpty()) cannot = MakeFolder(path);
  if (cannot.isEmpty() && ::chdir(path.c_str()) != 0) cannot = Reason(errno);
  if (cannot.isEmpty()) {
    r.Path = folder;
    const bool writable = ::access(".", W_OK) == 0;
    if (!writable) {
      r.ReadOnly = true;
      r.Notices << QString("Horion cannot write into its folder \"%1\" (%2).\n"
                           "It reads the charts and texts there, but what you change is not kept, and neither the "
                           "glyph font file nor the texts of this release are laid out there.")
                       .arg(folder, Reason(errno));
    }
    if (const QString others = OthersMayWrite(); !others.isEmpty())
      r.Notices << QString("Other users may write into Horion's folder \"%1\" (%2).\n"
                           "They could change or remove your charts and texts there. Horion never writes its own "
                           "files there through a link, but %3")
                       .arg(folder, others,
                            others.startsWith("it belongs")
                                ? QString("only a folder of your own keeps them yours alone.")
                                : QString("to keep the folder yours alone, make it so: chmod 700 \"%1\".").arg(folder));
    if (writable) RemoveEndedStagingFolders(fs::path(path), BroughtStagingPrefix);
    if (!missing && hasOld && writable && ::lstat(kRetainedCharts, &st) != 0 && errno == ENOENT) {
      const TBrought brought = BringOldFolderInto(path, QDir::cleanPath(QFileInfo(old).absoluteFilePath()));
      if (brought.Brought) r.Brought = brought.Notice;
      else if (!brought.Notice.isEmpty()) r.Notices << brought.Notice;
    } else if (unreadableOld && writable) {
      QString error;
      WriteOwnFile(QString(BroughtListName), QDir::cleanPath(QFileInfo(old).absoluteFilePath()).toUtf8() + "\n",
                   error);
    } else if (missing && old.isEmpty()) {
      r.Brought = QString("Horion keeps your charts, texts and reports in \"%1\".\n"
                          "Earlier versions kept them in the folder \"work\" of their build folder "
                          "(build/work): if you have one, start that build's program once, which brings "
                          "them here, or copy them here yourself.")
                      .arg(folder);
    }
    MakeOwnFolders();
    return r;
  }
  r.StandIn = true;
  std::string standIn = Local(QDir::tempPath() + "/horion-XXXXXX");
  QString notice = QString("Horion cannot make its folder \"%1\" (%2).\n").arg(folder, cannot);
  if (::mkdtemp(standIn.data()) && ::chdir(standIn.c_str()) == 0) {
    r.Path = FromLocal(standIn);
    notice += QString("This session keeps its files in \"%1\" instead: copy from there what you want to keep.")
                  .arg(r.Path);
    MakeOwnFolders();
  } else {
    r.Path = QDir::currentPath();
    notice += QString("This session keeps its files in \"%1\".").arg(r.Path);
  }
  if (!oldNotice.isEmpty()) notice += "\n" + oldNotice;
  r.Notices << notice;
  return r;
}

QString LayOutShippedFiles(const QString &shared, const QString &work) {
  const QDir from(shared), to(work);
  std::string list;
  try {
    list = ReadFileWhole(Local(from.filePath(ShippedListName)), 1 << 20);
  } catch (const EFileReadError &e) {
    return QString("Horion's own files are missing from \"%1\" (%2): the interpretation texts and the report "
                   "template cannot be laid out.")
        .arg(shared, QString::fromLocal8Bit(e.Reason()));
  }
  std::string laidOut;
  try {
    laidOut = ReadFileWhole(Local(to.filePath(LaidOutListName)), 1 << 20);
  } catch (const EFileReadError &) {
    // Nothing laid out yet: every file there is taken as the user's.
  }
  const bool current = laidOut == list;
  std::map<QString, QByteArray> before;
  for (const auto &[sum, path] : ReadShippedList(laidOut)) before[path] = sum;
  QString failure;
  for (const auto &[sum, path] : ReadShippedList(list)) {
    const QString target = to.filePath(path);
    const QFileInfo there(target);
    if (there.exists() || there.isSymLink()) {
      if (current || !there.isFile() || there.isSymLink()) continue;
      // Replaced only when it is still the copy laid out before, which the user never changed.
      const auto was = before.find(path);
      if (was == before.end() || was->second == sum || Sha256Of(target) != was->second) continue;
    }
    std::string bytes;
    try {
      bytes = ReadFileWhole(Local(from.filePath(path)), 64 << 20);
    } catch (const EFileReadError &e) {
      failure = QString::fromLocal8Bit(e.what());
      break;
    }
    if (!to.mkpath(QFileInfo(path).path())) {
      failure = QString("Cannot create folder \"%1\".").arg(QFileInfo(target).absolutePath());
      break;
    }
    QString error;
    if (!WriteFileWhole(target, QByteArray::fromStdString(bytes), error)) {
      failure = error;
      break;
    }
  }
  if (failure.isEmpty() && !current) {
    // The record says the files are whole: each was made durable as it was written, so the
    // record, written after them, never names a file that is not on the disk.
    QString error;
    TWriteRules own;
    own.OwnFile = true;  // a record of the program's own: never written through a link
    if (!WriteFileWhole(to.filePath(LaidOutListName), QByteArray::fromStdString(list), error, own)) failure = error;
  }
  if (failure.isEmpty()) return {};
  return QString("Horion could not lay out its files in its folder \"%1\": %2").arg(work, failure);
}

namespace {

struct TShippedLayout {
  bool Arranged = false, Done = false;
  QString Shared, Work;
  std::function<void(const QString &)> Report;
};

TShippedLayout &ShippedLayout() {
  static TShippedLayout layout;
  return layout;
}

}  // namespace

void ArrangeShippedFiles(const QString &shared, const QString &work, std::function<void(const QString &failure)> report) {
  TShippedLayout &l = ShippedLayout();
  l = TShippedLayout{true, false, shared, work, std::move(report)};
}

void EnsureShippedFilesLaidOut() {
  TShippedLayout &l = ShippedLayout();
  if (!l.Arranged || l.Done) return;
  l.Done = true;  // the report below may run a message loop: no second layout from there
  QString failed;
  try {
    failed = LayOutShippedFiles(l.Shared, l.Work);
  } catch (const std::exception &e) {
    failed = QString("Horion could not lay out its files in its folder \"%1\": %2").arg(l.Work, e.what());
  }
  if (!failed.isEmpty() && l.Report) l.Report(failed);
}

bool ShippedFilesLaidOut() {
  const TShippedLayout &l = ShippedLayout();
  return !l.Arranged || l.Done;
}
