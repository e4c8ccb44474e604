#pragma once
// Files written whole: the bytes go to a temporary file of ours beside the target, which then
// replaces the old file in one rename, so a failed or interrupted write never leaves half a
// file. A temporary file that an interrupted save of the same file left behind (its process
// gone) is removed at the next save of that file.
//
// A replaced file keeps its permission bits (a private 0600 file stays private), and a
// symbolic link is followed: the file it leads to is replaced whole and the link stays. A file of
// the program's own (TWriteRules::OwnFile) is written only in its folder: a link in its place is
// refused, or replaced by the file itself where the user said so. Where the
// path, or the end of its links, is a pipe, a socket, a device or a folder, nothing is written.
// A write-protected file, or one that another program changed since it was read, is replaced
// only when the caller says so (TWriteRules): the user's question comes first.
//
// The temporary file is named in its folder, relative to it: its name stays within what a file
// system takes whatever the target's name, and its path may be as long as the target's.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/ReadFile.h"

class EFileWriteError : public std::runtime_error {
public:
  explicit EFileWriteError(const std::string &message) : std::runtime_error(message) {}
};
// The target is write-protected: "\"<path>\" is read-only; nothing was written."
class EFileReadOnly : public EFileWriteError {
public:
  using EFileWriteError::EFileWriteError;
};

// Another program changed the target since it was read: "\"<path>\" was changed by another
// program since it was read here; nothing was written."
class EFileChanged : public EFileWriteError {
public:
  using EFileWriteError::EFileWriteError;
};

// The target of an own file is a symbolic link: "\"<path>\" is a symbolic link to \"<where it
// leads>\"; Horion writes its own files only in their folder, never through a link. Nothing
// was written."
class EFileIsLink : public EFileWriteError {
public:
  EFileIsLink(const std::string &message, std::string leadsTo)
      : EFileWriteError(message), LeadsTo(std::move(leadsTo)) {}
  std::string LeadsTo;  // the link's text, as it stands
};

struct TWriteRules {
  // The bytes reach the disk before the rename, and the folder's new entry after it, so that a
  // power cut leaves the old file or the new one, never an empty one.
  bool Durable = true;
  // Permission bits of a new file; negative: 0666 less the umask.
  int NewFileMode = -1;
  // Permission bits the file takes whether it is new or replaces one (a copy as private as what
  // it copies); negative: a replaced file keeps its own.
  int Mode = -1;
  // A write-protected file is replaced all the same (and stays write-protected).
  bool ReplaceReadOnly = false;
  // The file as it was read (or nothing): a file that stands there now with another stamp is not
  // replaced. One that has gone since is written anew.
  std::optional<TFileStamp> Unchanged;
  // A file the program writes from its own state (its settings, the toolbar layout, the retained
  // charts, its records): never written through a symbolic link, which in a folder that others
  // may write could lead anywhere. A link in its place raises EFileIsLink and stays as it is...
  bool OwnFile = false;
  // ... unless the user chose to replace the link itself with the file: the file the link led
  // to stays as it was.
  bool ReplaceLink = false;
};

// Raises EFileWriteError with "Cannot create file ..." or "Cannot write file ..." and the
// system's reason, or "Not a regular file"; EFileReadOnly, EFileChanged or EFileIsLink where the
// rules keep the file.
void WriteFileWhole(const std::string &path, const std::string &bytes, const TWriteRules &rules);
void WriteFileWhole(const std::string &path, const std::string &bytes, bool durable = true, int newFileMode = -1);

// Whether the file at `path` (behind its links) is one this process may not write to by its
// permission bits: for the superuser, one that nobody may write. False where nothing is there.
bool WriteProtected(const std::string &path);

// The file that writing `path` replaces: the end of its chain of symbolic links (which may not
// exist yet), or `path` itself.
std::string FileBehindLinks(const std::string &path);
// The text of the symbolic link at `path` (not followed further), or nullopt where `path` is no
// link.
std::optional<std::string> LinkAt(const std::string &path);
// Whether `path` is a symbolic link that only this user can have laid: it and every link it
// leads through belong to the user and lie in folders that no other user may write (root's
// aside), as a dotfile manager lays its links. Such a chain leads where the user meant it to.
bool LinkOfTheUsersOwn(const std::string &path);
// Whether the group `gid` is the user's private one, which holds the user alone (as Debian gives
// every user one).
bool GroupOfTheUserAlone(unsigned gid, unsigned uid);

// Renames the file at `path` to the first free one of "<path><suffix>", "<path><suffix>-2", ...,
// never over a file that stands there, and returns that name. Raises EFileWriteError.
std::string KeepFileAside(const std::string &path, const std::string &suffix);

// The longest part of a file's name that its temporaries carry: the name, or its first bytes
// (whole UTF-8 characters), so that "<part>.tmp-<pid>-XXXXXX" is a name any file system takes.
std::string TemporaryStem(const std::string &name);
// Removes the temporary files of ours for `path` whose process has ended; returns how many. Its
// folder is looked through at the first save into it in a run, for every file's temporaries.
int RemoveStaleTemporaries(const std::string &path);

// Tests: each step that makes a write durable, as it is taken: "file" (the temporary's bytes
// flushed), "rename" (the target in place), "folder" (the folder's entries flushed), with the
// target's path. An empty observer stops the telling.
using TDurabilityObserver = std::function<void(const std::string &step, const std::string &target)>;
void SetDurabilityObserver(TDurabilityObserver observer);
