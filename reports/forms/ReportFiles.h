#pragma once
// The files of the reports window: the pane is always written as rich text, whole; a file that
// is not rich text is read as plain text. A failed read changes no document.
#include <QString>

class QTextDocument;

struct TReportFile {
  QString Plain;
};

// The file's text; false with the message "Cannot open file "<full path>". <reason>".
bool ReadReportFile(const QString &path, TReportFile &file, QString &error);
void SetReportFileText(QTextDocument &doc, const TReportFile &file);
// False with the message "Cannot create file "<full path>". <reason>", the old file as it was.
bool WriteReportFile(const QString &path, const QTextDocument &doc, QString &error);
