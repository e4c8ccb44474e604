#pragma once
// Files written whole: the bytes go to a temporary file of ours beside the target, which then
// replaces the old file in one rename, so a failed or interrupted write never leaves half a
// file. A temporary file that an interrupted save of the same file left behind (its process
// gone) is removed at the next save of that file.
//
// A replaced file keeps its permission bits (a private 0600 file stays private), and a
// symbolic link is followed: the file it leads to is replaced whole and the link stays. Where the
// path, or the end of its links, is a pipe, a socket, a device or a folder, nothing is written.
#include <stdexcept>
#include <string>

class EFileWriteError : public std::runtime_error {
public:
  explicit EFileWriteError(const std::string &message) : std::runtime_error(message) {}
};

// Raises EFileWriteError with "Cannot create file ..." or "Cannot write file ..." and the
// system's reason, or "Not a regular file". `durable` also flushes the bytes to the disk before the rename. A new file
// gets `newFileMode` (permission bits), or 0666 less the umask when it is negative.
void WriteFileWhole(const std::string &path, const std::string &bytes, bool durable = false, int newFileMode = -1);

// The file that writing `path` replaces: the end of its chain of symbolic links (which may not
// exist yet), or `path` itself.
std::string FileBehindLinks(const std::string &path);

// The temporary name pattern of ours for a target: "<target>.tmp-<pid>-XXXXXX".
std::string TemporaryPrefix(const std::string &path);
// Removes the temporary files of ours for `path` whose process has ended; returns how many. Its
// folder is looked through at the first save into it in a run, for every file's temporaries.
int RemoveStaleTemporaries(const std::string &path);
