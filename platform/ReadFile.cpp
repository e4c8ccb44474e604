/*
 * Reads a regular file whole into memory under a byte limit, and takes a stamp of a file from its
 * metadata without opening it. The reader opens first, checks the open descriptor, then reads to
 * the end; a failure on the way throws EFileReadError with the path and a reason, so a partial
 * text is not returned.
 */
#include "platform/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Convert.h"

namespace {

// Closes the descriptor on return and on each throw; a failed open leaves -1, which is skipped.
struct TFd {
  int fd;
  ~TFd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Units are powers of 1024: 1536 gives 1.5 and "KB", 1048576 gives "1 MB".
std::string ReadLimitText(size_t limit) {
  const auto units = [](double value, const char *unit) {
    // Whole numbers without a decimal, others with one.
    if (value == static_cast<double>(static_cast<long long>(value)))
      return IntToStr(static_cast<long long>(value)) + " " + unit;
    return FloatToStrFixed(value, 1) + " " + unit;
  };
  if (limit >= (size_t(1) << 20)) return units(double(limit) / double(1 << 20), "MB");
  if (limit >= 1024) return units(double(limit) / 1024.0, "KB");
  return units(double(limit), "bytes");
}

// Follows symbolic links; an empty path or a failed stat gives the default stamp instead of
// throwing.
TFileStamp FileStampOf(const std::string &path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return {S_ISREG(st.st_mode), static_cast<uint64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, static_cast<uint64_t>(st.st_dev),
          static_cast<uint64_t>(st.st_ino)};
}

std::string ReadFileWhole(const std::string &path, size_t limit) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  TFd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) throw EFileReadError(path, std::strerror(errno));
  // Asking the descriptor, not the path, keeps these checks on the file being read even if the
  // path is replaced meanwhile.
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) throw EFileReadError(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw EFileReadError(path, std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) throw EFileReadError(path, "Not a regular file");
  const std::string tooLarge = "The file is larger than " + ReadLimitText(limit) + ", the most that can be opened.";
  // The stated size only sizes the buffer; the count is what arrives.
  if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit) throw EFileReadError(path, tooLarge);
  std::string bytes;
  bytes.reserve(std::min<size_t>(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0, limit) + 1);
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EFileReadError(path, std::strerror(errno));
    }
    if (got == 0) break;
    // Catches a file that grew after the size check or stated size 0; exactly `limit` bytes still
    // pass.
    if (bytes.size() + static_cast<size_t>(got) > limit) throw EFileReadError(path, tooLarge);
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return bytes;
}
