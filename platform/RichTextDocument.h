#pragma once
// The document model (TextRuns.h) on Qt's rich-text document, and the files of the Export
// Editor: RTF through the codec of ours, any other file as plain text.
#include <QString>

#include "platform/TextRuns.h"

class QFont;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

// The formats of a run and of a line (its alignment and tab stops) in the rich-text document.
QTextCharFormat CharFormatOf(const TTextRun &run);
QTextBlockFormat BlockFormatOf(const TTextLine &line);
// The width of a run's text as a document of this default font lays it out, in twips: the
// place a tab after it starts from.
double LaidOutWidth(const TTextRun &run, const QFont &base);

// The document's lines and runs, every format resolved against the document's default font.
TTextDocument RunsOfDocument(const QTextDocument &doc);
// Replaces the document's content by the lines; runs without a face or size take the
// document's default.
void SetDocumentRuns(QTextDocument &doc, const TTextDocument &runs);

// A text file as read, not yet put anywhere: reading can fail without touching a document.
struct TTextFile {
  bool Rich = false;
  TTextDocument Runs;  // when Rich
  QString Plain;       // otherwise
};

// The largest file read. A document costs some times its file's size in memory (about 6.5 in
// the model while it is read, 8 in the window's document); a larger file is refused.
inline constexpr qint64 MaxTextFileSize = qint64(64) << 20;

// The file's text; false with the message "Cannot open file "<full path>". <reason>". Only a
// regular file is read, and the limit counts the bytes read (ReadFile.h).
bool ReadTextFile(const QString &path, TTextFile &file, QString &error);
void SetDocumentText(QTextDocument &doc, const TTextFile &file);

// Writes the document as RTF, whole (temporary file, then rename); false with the message
// "Cannot create file "<full path>". <reason>", the old file left as it was.
bool WriteRtfFile(const QString &path, const QTextDocument &doc, QString &error);
