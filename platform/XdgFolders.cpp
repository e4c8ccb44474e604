/*
 * Looks up a base folder in the environment, falling back below the home folder; paths come back
 * in the file system's byte encoding.
 */
#include "platform/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

std::string XdgHome(const char *variable, const char *belowHome) {
  const char *value = std::getenv(variable);
  // cleanPath turns "/data//x/" into "/data/x".
  if (value && *value == '/') return QFile::encodeName(QDir::cleanPath(QFile::decodeName(value))).toStdString();
  return QFile::encodeName(QDir::homePath()).toStdString() + "/" + belowHome;
}

std::string XdgDataHome() { return XdgHome("XDG_DATA_HOME", ".local/share"); }
std::string XdgConfigHome() { return XdgHome("XDG_CONFIG_HOME", ".config"); }
std::string XdgCacheHome() { return XdgHome("XDG_CACHE_HOME", ".cache"); }
