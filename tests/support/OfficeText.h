#pragma once
// A document as LibreOffice reads it: converted to UTF-8 text by a headless LibreOffice with a
// profile of its own in `folder`. Tests that use it skip where LibreOffice is not installed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline bool OfficeInstalled() { return !QStandardPaths::findExecutable("soffice").isEmpty(); }

// The text, or a null string with the reason in `error`.
inline QString OfficeText(const QString &file, const QString &folder, QString *error = nullptr) {
  QProcess run;
  run.start(QStandardPaths::findExecutable("soffice"),
            {"-env:UserInstallation=file://" + QDir(folder).filePath("office-profile"), "--headless",
             "--convert-to", "txt:Text (encoded):UTF8", "--outdir", folder, file});
  const bool finished = run.waitForFinished(120000);
  QFile text(QDir(folder).filePath(QFileInfo(file).completeBaseName() + ".txt"));
  if (!finished || !text.open(QIODevice::ReadOnly)) {
    if (error) *error = QString::fromLocal8Bit(run.readAllStandardError());
    return {};
  }
  return QString::fromUtf8(text.readAll());
}
