#include "platform/FileWrite.h"

#include <QFile>
#include <QFileInfo>


// Qt names the owner's bits twice (owner, and user for the one running); both mean the owner's.
int UnixMode(QFileDevice::Permissions p) {
  int mode = 0;
  if (p & (QFileDevice::ReadOwner | QFileDevice::ReadUser)) mode |= 0400;
  if (p & (QFileDevice::WriteOwner | QFileDevice::WriteUser)) mode |= 0200;
  if (p & (QFileDevice::ExeOwner | QFileDevice::ExeUser)) mode |= 0100;
  if (p & QFileDevice::ReadGroup) mode |= 0040;
  if (p & QFileDevice::WriteGroup) mode |= 0020;
  if (p & QFileDevice::ExeGroup) mode |= 0010;
  if (p & QFileDevice::ReadOther) mode |= 0004;
  if (p & QFileDevice::WriteOther) mode |= 0002;
  if (p & QFileDevice::ExeOther) mode |= 0001;
  return mode;
}

QString FileErrorReason(const QString &message) {
  return message.isEmpty() ? QStringLiteral("Unknown error") : message;
}

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString &error, QFileDevice::Permissions permissions) {
  TWriteRules rules;
  if (permissions) rules.NewFileMode = UnixMode(permissions);
  return WriteFileWhole(path, bytes, error, rules);
}

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString &error, const TWriteRules &rules) {
  // The messages name the full path, as the windows show them.
  const QString full = QFileInfo(path).absoluteFilePath();
  try {
    WriteFileWhole(QFile::encodeName(full).toStdString(), bytes.toStdString(), rules);
  } catch (const EFileWriteError &e) {
    error = QString::fromLocal8Bit(e.what());
    return false;
  }
  return true;
}
