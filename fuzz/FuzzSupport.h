#pragma once
// What the fuzz targets share: a private folder for readers that take a path, and a check that
// stops the run with a report where a reader breaks a promise of its own (libFuzzer keeps the
// input that made it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

#define FUZZ_CHECK(condition, what)                                                         \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", __FILE__, __LINE__, #condition, \
                   std::string(what).c_str());                                               \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)

inline std::string_view InputText(const uint8_t *data, size_t size) {
  return {reinterpret_cast<const char *>(data), size};
}

// A folder of this process's own under $TMPDIR, removed when the process ends. Its name is never
// freed: the removal runs after the static objects are gone.
inline const std::string &FuzzFolder() {
  static const std::string *folder = [] {
    const char *tmp = std::getenv("TMPDIR");
    auto *path = new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/horion-fuzz-XXXXXX");
    if (!::mkdtemp(path->data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(FuzzFolder(), ec);
    });
    return path;
  }();
  return *folder;
}

// HOME and every XDG folder inside the process's folder, so that nothing a target starts (the
// application object, a library's cache) writes into the user's home.
inline void UseFuzzHome() {
  static const bool done = [] {
    const std::string root = FuzzFolder();
    const std::pair<const char *, const char *> folders[] = {
        {"HOME", "/home"},           {"XDG_CONFIG_HOME", "/config"}, {"XDG_DATA_HOME", "/data"},
        {"XDG_CACHE_HOME", "/cache"}, {"XDG_STATE_HOME", "/state"},   {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto &[name, sub] : folders) {
      const std::string path = root + sub;
      std::error_code ec;
      std::filesystem::create_directories(path, ec);
      FUZZ_CHECK(!ec, "cannot make " + path);
      ::setenv(name, path.c_str(), 1);
    }
    std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all);
    return true;
  }();
  (void)done;
}

// Puts the input at `path` as a new file (a new inode, so that a reader that knows the file by
// its stamp reads it again however fast the inputs come).
inline void PutInput(const std::string &path, std::string_view bytes) {
  const std::string temporary = path + ".input";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    done += ok ? static_cast<size_t>(n) : 0;
  }
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}
