#pragma once
// A settings store and a working folder of their own for one test: XDG_CONFIG_HOME and
// the current directory point into a temporary folder while the object lives.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TTestEnv {
public:
  TTestEnv() {
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    oldDir_ = QDir::currentPath();
    QDir(dir_.path()).mkpath("config");
    QDir(dir_.path()).mkpath("work");
    qputenv("XDG_CONFIG_HOME", ConfigDir().toUtf8());
    QDir::setCurrent(WorkDir());
  }
  ~TTestEnv() {
    QDir::setCurrent(oldDir_);
    if (oldConfig_.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", oldConfig_);
  }
  TTestEnv(const TTestEnv &) = delete;
  TTestEnv &operator=(const TTestEnv &) = delete;

  QString Root() const { return dir_.path(); }
  QString ConfigDir() const { return dir_.path() + "/config"; }
  QString WorkDir() const { return dir_.path() + "/work"; }
  // The INI file of the settings store under this environment.
  QString IniFile() const { return ConfigDir() + "/Quillfen Technologies/Horion.ini"; }

private:
  QTemporaryDir dir_;
  QByteArray oldConfig_;
  QString oldDir_;
};
