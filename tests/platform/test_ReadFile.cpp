// Files read whole with a limit: only regular files are read, and the limit counts the bytes that
// arrive. A FIFO must be refused at once (opening one for reading waits for a writer), and a
// device that states no size must not be read until memory runs out.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/ReadFile.h"
#include "support/DesktopLocale.h"

namespace fs = std::filesystem;

namespace {

struct TTempDir {
  fs::path dir;
  TTempDir() {
    std::string pattern = (QDir::tempPath() + "/horion-readfile-XXXXXX").toStdString();
    if (!::mkdtemp(pattern.data())) {
      // A test without its folder would read and write beside it: it stops at once.
      std::perror(pattern.c_str());
      std::_Exit(EXIT_FAILURE);
    }
    dir = pattern;
  }
  ~TTempDir() { fs::remove_all(dir); }
  std::string Put(const std::string &name, const std::string &bytes) const {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
};

// The reason the read gives, "" when it read; a read that does not end within a few seconds
// fails the test instead of hanging it.
std::string ReasonOf(const std::string &path, size_t limit, std::string *bytes = nullptr) {
  auto reading = std::async(std::launch::async, [&]() -> std::string {
    try {
      const std::string got = ReadFileWhole(path, limit);
      if (bytes) *bytes = got;
      return "";
    } catch (const EFileReadError &e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\". " + e.Reason());
      return e.Reason();
    }
  });
  if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << path << " still reading";
    // A writer lets a waiting open of a FIFO go on, so that the test can end.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    return "hung";
  }
  return reading.get();
}

}  // namespace

TEST(ReadFile, ReadsRegularFilesUpToTheLimitAndRefusesTheRest) {
  TTempDir tmp;
  const std::string ten = tmp.Put("ten.txt", "0123456789");
  std::string bytes;
  EXPECT_EQ(ReasonOf(ten, 10, &bytes), "");
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_EQ(ReasonOf(tmp.Put("empty.txt", ""), 10, &bytes), "");
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReasonOf(ten, 9), "The file is larger than 9 bytes, the most that can be opened.");

  const std::string fifo = (tmp.dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, tmp.dir / "to-pipe");
  fs::create_symlink(ten, tmp.dir / "link");
  struct TCase {
    std::string path, reason;
  } cases[] = {
      {fifo, "Not a regular file"},
      {(tmp.dir / "to-pipe").string(), "Not a regular file"},  // a link to what states no size and may never end
      {tmp.dir.string(), std::strerror(EISDIR)},  // the system's reason, in the desktop's language
      {(tmp.dir / "missing").string(), std::strerror(ENOENT)},
      {(tmp.dir / "link").string(), ""},  // a link to a regular file is that file
  };
  for (const TCase &c : cases) EXPECT_EQ(ReasonOf(c.path, 1 << 20), c.reason) << c.path;
}

TEST(ReadFile, TheLimitCountsWhatArrivesNotWhatTheFileStates) {
  // /proc files state a size of 0 and hold more.
  std::string bytes;
  ASSERT_EQ(ReasonOf("/proc/self/status", 1 << 20, &bytes), "");
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
  EXPECT_EQ(ReasonOf("/proc/self/status", 16), "The file is larger than 16 bytes, the most that can be opened.");
  TDesktopLocale desktop;  // the size in the message keeps its point on a decimal-comma desktop
  EXPECT_EQ(ReadLimitText(64u << 20), "64 MB");
  EXPECT_EQ(ReadLimitText(3u << 19), "1.5 MB");
  EXPECT_EQ(ReadLimitText(300 * 1024), "300 KB");
}
