#pragma once
// A home of its own for one test: HOME, every XDG folder (config, data, cache, state, runtime),
// the settings store and the current directory point into one temporary folder while the object
// lives, and are put back when it goes. Every test program also lives in one for its whole run
// (support/TestHome.cpp), so that nothing a test starts (the program's folders, the atlas
// index, a library's cache) writes outside the temporary folders.
//
// A folder that cannot be made stops the program at once, before anything is written: a test
// that went on would write its files relative to an empty path, at the root of the file system.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstdlib>

class TTestEnv {
public:
  TTestEnv() {
    if (!dir_.isValid())
      Fail("cannot make a temporary folder in \"" + QDir::tempPath() + "\": " + dir_.errorString());
    for (const char *sub : {"home", "config", "data", "cache", "state", "runtime", "work"})
      if (!QDir(dir_.path()).mkpath(sub)) Fail("cannot make the folder \"" + dir_.filePath(sub) + "\"");
    // A runtime folder is the user's alone; libraries refuse (and warn about) any other.
    QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      old_[i] = qgetenv(kNames[i]);
      had_[i] = qEnvironmentVariableIsSet(kNames[i]);
    }
    const QString values[] = {HomeDir(), ConfigDir(), DataDir(), CacheDir(), StateDir(), RuntimeDir()};
    for (std::size_t i = 0; i < kNames.size(); ++i) qputenv(kNames[i], values[i].toUtf8());
    oldDir_ = QDir::currentPath();
    if (!QDir::setCurrent(WorkDir())) Fail("cannot enter the folder \"" + WorkDir() + "\"");
  }
  ~TTestEnv() {
    QDir::setCurrent(oldDir_);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (had_[i]) qputenv(kNames[i], old_[i]);
      else qunsetenv(kNames[i]);
    }
  }
  TTestEnv(const TTestEnv &) = delete;
  TTestEnv &operator=(const TTestEnv &) = delete;

  QString Root() const { return dir_.path(); }
  QString HomeDir() const { return dir_.path() + "/home"; }
  QString ConfigDir() const { return dir_.path() + "/config"; }
  QString DataDir() const { return dir_.path() + "/data"; }
  QString CacheDir() const { return dir_.path() + "/cache"; }
  QString StateDir() const { return dir_.path() + "/state"; }
  QString RuntimeDir() const { return dir_.path() + "/runtime"; }
  QString WorkDir() const { return dir_.path() + "/work"; }
  // The INI file of the settings store under this environment.
  QString IniFile() const { return ConfigDir() + "/Quillfen Technologies/Horion.ini"; }

private:
  static constexpr std::array<const char *, 6> kNames = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                         "XDG_CACHE_HOME", "XDG_STATE_HOME",  "XDG_RUNTIME_DIR"};

  [[noreturn]] static void Fail(const QString &what) {
    std::fprintf(stderr, "test environment: %s; the test stops before it writes anything\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }

  QTemporaryDir dir_;
  std::array<QByteArray, kNames.size()> old_;
  std::array<bool, kNames.size()> had_{};
  QString oldDir_;
};
