#include "platform/FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString FileErrorReason(const QString &message) {
  return message.isEmpty() ? QStringLiteral("Unknown error") : message;
}

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString &error, QFileDevice::Permissions permissions) {
  QSaveFile f(path);
  bool ok = f.open(QIODevice::WriteOnly);
  if (ok) ok = f.write(bytes) == bytes.size();
  if (ok) ok = f.commit();
  if (!ok) {
    error = QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QFileInfo(path).absoluteFilePath(), FileErrorReason(f.errorString()));
    f.cancelWriting();
    return false;
  }
  if (permissions) QFile::setPermissions(path, permissions);
  return true;
}
