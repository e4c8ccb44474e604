#pragma once
// The document model (TextRuns.h) on Qt's rich-text document, and the files of the Export
// Editor: RTF through the codec of ours, any other file as plain text.
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <string>

#include "platform/SaveFile.h"
#include "platform/TextRuns.h"

class QFont;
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

// Consecutive empty paragraphs of one format share a block, at most this many to a block, as
// lines parted by line separators (U+2028): Qt spends more on a block than a file spends on a
// "\par", and a bounded block keeps its layout short. Each line is a paragraph: read back as one
// (RunsOfDocument), as is every line separator the user types, and counted as one
// (ParagraphPlace). Such a block carries the property `JoinedParagraphs`, so that aligning one of
// its lines aligns that line alone (SetParagraphAlignment), while a line the user broke with
// Shift+Enter stays one paragraph to align.
inline constexpr int MaxJoinedParagraphs = 64;
inline constexpr int JoinedParagraphs = QTextFormat::UserProperty + 1;
// A block printed on the page of the block after it (TTextLine::KeepWithNext); Qt's own layout
// knows no such rule, so printing keeps it (DocumentPrint.h).
inline constexpr int KeepWithNextBlock = QTextFormat::UserProperty + 2;

// Fills a document line by line (emptied first, no step of it to undo).
class TDocumentFiller {
public:
  explicit TDocumentFiller(QTextDocument &doc);
  ~TDocumentFiller();
  TDocumentFiller(const TDocumentFiller &) = delete;
  TDocumentFiller &operator=(const TDocumentFiller &) = delete;
  void Add(const TTextLine &line);

private:
  QTextDocument &doc_;
  bool undo_;
  QTextCursor cursor_;
  bool first_ = true;
  // The empty paragraphs of the block at the cursor, when it holds nothing else (0 otherwise),
  // or one held back; their format, and the format of the last block's mark.
  int joined_ = 0;
  bool held_ = false;
  TTextLine empty_;
  QTextCharFormat mark_;
  void Insert(const TTextLine &line, bool joined);
};

// The paragraph (from 0) of a place in the document as it will be written, each line separator
// starting one, and the column in that paragraph (from 0).
struct TParagraphPlace {
  int Paragraph = 0;
  int Column = 0;
};
TParagraphPlace ParagraphPlace(const QTextCursor &cursor);
// Keeps the counts ParagraphPlace reads through every later edit of the document, once it has a
// layout (a window shows it); a document filled here has them from the start.
void KeepParagraphCounts(QTextDocument &doc);
// Aligns the paragraphs of the cursor's selection, one undo step; a block of joined paragraphs
// is parted where the selection begins and ends, so that only the chosen lines change.
void SetParagraphAlignment(QTextCursor cursor, Qt::Alignment alignment);

// A text file as read, not yet put anywhere: reading can fail without touching a document.
struct TTextFile {
  bool Rich = false;
  std::string Rtf;  // when Rich, the bytes
  QString Plain;    // otherwise
};

// The largest file read. The document of a file costs some times its size in memory while it is
// filled (the file's bytes beside it) and after; a larger file is refused.
inline constexpr qint64 MaxTextFileSize = qint64(4) << 20;

// The file's text; false with the message "Cannot open file "<full path>". <reason>". Only a
// regular file is read, and the limit counts the bytes read (ReadFile.h).
bool ReadTextFile(const QString &path, TTextFile &file, QString &error);
// What the file held that the document cannot keep, which saving over the file removes: a mask
// of TRtfLoss (RtfCodec.h), 0 for a file kept whole.
unsigned SetDocumentText(QTextDocument &doc, const TTextFile &file);
// The question before saving over such a file: "This document held pictures or objects, tables
// (...) and ... that the editor cannot keep. Saving will remove them from <full path>."
QString LostContentQuestion(unsigned lost, const QString &path);

// The family a file names for a face: the face itself, but a generic name ("Sans Serif",
// "Monospace"), which no word processor knows, as the family it stands for on this desktop.
std::string WrittenFamily(const std::string &face);
// Writes the document as RTF, whole (temporary file, then rename); false with the message
// "Cannot create file "<full path>". <reason>", the old file left as it was.
bool WriteRtfFile(const QString &path, const QTextDocument &doc, QString &error, const TWriteRules &rules = {});
