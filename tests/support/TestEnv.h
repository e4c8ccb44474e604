#pragma once
// A settings store, a user data folder and a working folder of their own for one test:
// XDG_CONFIG_HOME, XDG_DATA_HOME and the current directory point into a temporary folder while
// the object lives.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TTestEnv {
public:
  TTestEnv() {
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    oldData_ = qgetenv("XDG_DATA_HOME");
    oldDir_ = QDir::currentPath();
    QDir(dir_.path()).mkpath("config");
    QDir(dir_.path()).mkpath("data");
    QDir(dir_.path()).mkpath("work");
    qputenv("XDG_CONFIG_HOME", ConfigDir().toUtf8());
    qputenv("XDG_DATA_HOME", DataDir().toUtf8());
    QDir::setCurrent(WorkDir());
  }
  ~TTestEnv() {
    QDir::setCurrent(oldDir_);
    Restore("XDG_CONFIG_HOME", oldConfig_);
    Restore("XDG_DATA_HOME", oldData_);
  }
  TTestEnv(const TTestEnv &) = delete;
  TTestEnv &operator=(const TTestEnv &) = delete;

  QString Root() const { return dir_.path(); }
  QString ConfigDir() const { return dir_.path() + "/config"; }
  QString DataDir() const { return dir_.path() + "/data"; }
  QString WorkDir() const { return dir_.path() + "/work"; }
  // The INI file of the settings store under this environment.
  QString IniFile() const { return ConfigDir() + "/Quillfen Technologies/Horion.ini"; }

private:
  static void Restore(const char *name, const QByteArray &old) {
    if (old.isEmpty()) qunsetenv(name);
    else qputenv(name, old);
  }
  QTemporaryDir dir_;
  QByteArray oldConfig_, oldData_;
  QString oldDir_;
};
