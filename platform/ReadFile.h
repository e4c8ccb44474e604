#pragma once
// Files a user names, read whole with a bound on what they may cost. Only a regular file is read:
// a named pipe, a device or a folder is refused before a byte is read, so a FIFO cannot hang the
// program and a link to /dev/zero cannot fill the memory. The bytes are counted as they arrive,
// never taken from the size the file states (a device states none, and a file may grow while it
// is read): reading stops one byte past the limit.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

class EFileReadError : public std::runtime_error {
public:
  EFileReadError(const std::string &path, const std::string &reason)
      : std::runtime_error("Cannot open file \"" + path + "\". " + reason), reason_(reason) {}
  // The system's reason, or ours ("Not a regular file", the limit), without the path.
  const std::string &Reason() const { return reason_; }

private:
  std::string reason_;
};

// The file's bytes, at most `limit` of them; raises EFileReadError naming `path` as given.
std::string ReadFileWhole(const std::string &path, size_t limit);

// A file's kind, size, time of last change and place on its disk as the system keeps them
// (nanoseconds, no time zone's rules): enough to tell that a file changed since it was last
// seen, also when another program put a file of the same size in its place within one tick of
// the clock. All zero where nothing is there.
struct TFileStamp {
  bool Regular = false;
  uint64_t Size = 0;
  int64_t Mtime = 0;
  uint64_t Device = 0, Inode = 0;
  bool operator==(const TFileStamp &o) const {
    return Regular == o.Regular && Size == o.Size && Mtime == o.Mtime && Device == o.Device && Inode == o.Inode;
  }
};
TFileStamp FileStampOf(const std::string &path);

// The limit as the refusal words it: "64 MB", "1.5 MB", "300 KB", "10 bytes".
std::string ReadLimitText(size_t limit);
