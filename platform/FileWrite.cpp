#include "platform/FileWrite.h"

#include <QFile>
#include <QFileInfo>

#include "platform/SaveFile.h"

QString FileErrorReason(const QString &message) {
  return message.isEmpty() ? QStringLiteral("Unknown error") : message;
}

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString &error, QFileDevice::Permissions permissions) {
  // The messages name the full path, as the windows show them.
  const QString full = QFileInfo(path).absoluteFilePath();
  try {
    WriteFileWhole(QFile::encodeName(full).toStdString(), bytes.toStdString());
  } catch (const EFileWriteError &e) {
    error = QString::fromLocal8Bit(e.what());
    return false;
  }
  if (permissions) QFile::setPermissions(full, permissions);
  return true;
}
