/*
 * Reads a file whole as UTF-8 text and writes a document's plain text back; a failure returns
 * false with a message naming the full path.
 */
#include "reports/forms/ReportFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocument>

bool ReadReportFile(const QString &path, TReportFile &file, QString &error) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    error = QString("Cannot open file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), in.errorString());
    return false;
  }
  file.Plain = QString::fromUtf8(in.readAll());
  return true;
}

void SetReportFileText(QTextDocument &doc, const TReportFile &file) { doc.setPlainText(file.Plain); }

bool WriteReportFile(const QString &path, const QTextDocument &doc, QString &error) {
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
  // write leaves the old file whole.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(doc.toPlainText().toUtf8()) < 0 || !out.commit()) {
    error = QString("Cannot create file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), out.errorString());
    return false;
  }
  return true;
}
