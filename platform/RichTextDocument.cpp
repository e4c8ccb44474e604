#include "platform/RichTextDocument.h"

#include "platform/FileWrite.h"
#include "platform/GlyphFont.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ReadFile.h"
#include "platform/RtfCodec.h"

namespace {

// Qt keeps tab stops in pixels of its 96 dpi logical resolution: 15 twips to a pixel.
constexpr double TwipsPerPixel = 1440.0 / 96.0;

TTextAlign AlignOf(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return taCenter;
  if (a & Qt::AlignJustify) return taJustify;
  if (a & Qt::AlignRight) return taRight;
  return taLeft;
}

Qt::Alignment QtAlign(TTextAlign a) {
  switch (a) {
    case taCenter: return Qt::AlignHCenter;
    case taRight: return Qt::AlignRight | Qt::AlignAbsolute;
    case taJustify: return Qt::AlignJustify;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
  }
}

}  // namespace

QTextCharFormat CharFormatOf(const TTextRun &run) {
  QTextCharFormat cf;
  if (!run.Face.empty()) cf.setFontFamilies({QString::fromStdString(run.Face)});
  if (run.Size > 0) cf.setFontPointSize(run.Size);
  if (run.Color >= 0) cf.setForeground(QColor::fromRgb(static_cast<QRgb>(run.Color) | 0xFF000000u));
  if (run.Bold) cf.setFontWeight(QFont::Bold);
  if (run.Italic) cf.setFontItalic(true);
  if (run.Underline) cf.setFontUnderline(true);
  return cf;
}

QTextBlockFormat BlockFormatOf(const TTextLine &line) {
  QTextBlockFormat bf;
  bf.setAlignment(QtAlign(line.Align));
  QList<QTextOption::Tab> tabs;
  for (size_t i = 0; i < line.Tabs.size(); ++i)
    tabs.append(line.Tabs.Kind(i) == tkDecimal
                    ? QTextOption::Tab(line.Tabs[i] / TwipsPerPixel, QTextOption::DelimiterTab, QChar('.'))
                    : QTextOption::Tab(line.Tabs[i] / TwipsPerPixel, QTextOption::LeftTab));
  bf.setTabPositions(tabs);
  if (line.KeepWithNext) bf.setProperty(KeepWithNextBlock, true);
  return bf;
}

double LaidOutWidth(const TTextRun &run, const QFont &base) {
  // The document's own text engine, so that characters the face lacks fall back as they do there.
  QTextLayout layout(QString::fromStdString(run.Text), CharFormatOf(run).font().resolve(base));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e9);
  layout.endLayout();
  return line.isValid() ? line.cursorToX(layout.text().size()) * TwipsPerPixel : 0;
}

namespace {

TTextRun RunOf(const QTextCharFormat &cf, const QFont &base) {
  TTextRun run;
  const QStringList families = cf.fontFamilies().toStringList();
  run.Face = (families.isEmpty() ? base.family() : families.first()).toStdString();
  run.Size = cf.fontPointSize() > 0 ? cf.fontPointSize() : base.pointSizeF();
  if (cf.foreground().style() != Qt::NoBrush) run.Color = static_cast<int32_t>(cf.foreground().color().rgb() & 0xFFFFFF);
  run.Bold = cf.fontWeight() >= QFont::Bold;
  run.Italic = cf.fontItalic();
  run.Underline = cf.fontUnderline();
  return run;
}

// Text in a line of the model; an empty text only gives an empty line the format of its mark.
void AddRun(TTextLine &line, TTextRun run) {
  if (line.Runs.size() == 1 && line.Runs[0].Text.empty()) line.Runs.clear();
  if (run.Text.empty() && !line.Runs.empty()) return;
  if (!line.Runs.empty() && line.Runs.back().SameFormat(run)) line.Runs.back().Text += run.Text;
  else line.Runs.push_back(std::move(run));
}

}  // namespace

TTextDocument RunsOfDocument(const QTextDocument &doc) {
  TTextDocument out;
  const QFont base = doc.defaultFont();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    TTextLine &line = out.NewLine();
    const QTextBlockFormat bf = block.blockFormat();
    line.Align = AlignOf(bf.alignment());
    line.KeepWithNext = bf.boolProperty(KeepWithNextBlock);
    std::vector<int> stops;
    std::vector<TTabKind> kinds;
    for (const QTextOption::Tab &tab : bf.tabPositions()) {
      stops.push_back(static_cast<int>(std::lround(tab.position * TwipsPerPixel)));
      kinds.push_back(tab.type == QTextOption::DelimiterTab && tab.delimiter == QChar('.') ? tkDecimal : tkLeft);
    }
    line.Tabs = TTabStops(std::move(stops), std::move(kinds));
    // An empty paragraph keeps the size its mark gives it.
    AddRun(line, RunOf(block.charFormat(), base));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      TTextRun run = RunOf(frag.charFormat(), base);
      // A line break inside a paragraph starts a new line of the model.
      const QStringList parts = frag.text().remove(QChar::ObjectReplacementCharacter).split(QChar::LineSeparator);
      for (int k = 0; k < parts.size(); ++k) {
        if (k > 0) {
          TTextLine next;
          next.Align = out.Lines.back().Align;
          next.Tabs = out.Lines.back().Tabs;
          next.KeepWithNext = out.Lines.back().KeepWithNext;
          out.Lines.push_back(std::move(next));
        }
        run.Text = parts[k].toStdString();
        AddRun(out.Lines.back(), run);
      }
    }
  }
  return out;
}

namespace {

bool Joined(const QTextBlock &block) { return block.blockFormat().boolProperty(JoinedParagraphs); }

// Each block counts its paragraphs as its lines: one, and one more after each line separator,
// as the file will have them (Qt's own layout keeps no count of its lines, QPlainTextEdit's
// alone does). So the paragraph of a place is found without a walk through the blocks before
// it. An edit recounts the blocks it touched, as Qt tells of edits once the document has a
// layout (a window shows it); a filler counts for itself as it goes, which spares a recount of
// the whole document at its end.
constexpr const char *kCounted = "horionParagraphsCounted";
constexpr const char *kFilling = "horionFilling";

void CountParagraphs(QTextDocument &doc, int from, int to) {
  for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
    const int count = 1 + static_cast<int>(b.text().count(QChar::LineSeparator));
    if (b.lineCount() != count) b.setLineCount(count);
  }
}

}  // namespace

void KeepParagraphCounts(QTextDocument &doc) {
  if (doc.property(kCounted).toBool()) return;
  doc.setProperty(kCounted, true);
  QObject::connect(&doc, &QTextDocument::contentsChange, &doc, [&doc](int position, int, int added) {
    if (!doc.property(kFilling).toBool()) CountParagraphs(doc, position, position + added);
  });
}

namespace {

bool IsEmpty(const TTextLine &line) {
  return std::all_of(line.Runs.begin(), line.Runs.end(), [](const TTextRun &r) { return r.Text.empty(); });
}

// Two empty paragraphs that look the same and print alike: the same alignment, stops, mark and
// page keeping.
bool SameEmpty(const TTextLine &a, const TTextLine &b) {
  if (a.Align != b.Align || a.Tabs != b.Tabs || a.KeepWithNext != b.KeepWithNext || a.Runs.empty() != b.Runs.empty())
    return false;
  return a.Runs.empty() || a.Runs.front().SameFormat(b.Runs.front());
}

}  // namespace

TDocumentFiller::TDocumentFiller(QTextDocument &doc) : doc_(doc), undo_(doc.isUndoRedoEnabled()), cursor_(&doc) {
  // Filling the document is no edit to undo: the undo stack of a long file would cost more than
  // the text itself. What the user does afterwards is undone as before.
  doc.setUndoRedoEnabled(false);
  doc.clear();
  KeepParagraphCounts(doc);
  doc.setProperty(kFilling, true);
  cursor_ = QTextCursor(&doc);
  cursor_.beginEditBlock();
}

TDocumentFiller::~TDocumentFiller() {
  if (held_) Insert(empty_, false);
  cursor_.endEditBlock();
  doc_.setProperty(kFilling, false);
  doc_.setUndoRedoEnabled(undo_);
}

void TDocumentFiller::Add(const TTextLine &line) {
  // An empty paragraph waits for the next line: a block of joined paragraphs is made when two
  // alike come together, and a lone one stays a block like any other.
  const bool empty = IsEmpty(line);
  if (empty && (joined_ > 0 || held_) && joined_ < MaxJoinedParagraphs && SameEmpty(line, empty_)) {
    if (held_) Insert(empty_, true);
    held_ = false;
    cursor_.insertText(QString(QChar::LineSeparator), mark_);
    cursor_.block().setLineCount(joined_ = std::max(joined_, 1) + 1);
    return;
  }
  if (held_) Insert(empty_, false);
  held_ = empty;
  joined_ = 0;
  if (empty) empty_ = line;
  else Insert(line, false);
}

void TDocumentFiller::Insert(const TTextLine &line, bool joined) {
  QTextBlockFormat bf = BlockFormatOf(line);
  if (joined) bf.setProperty(JoinedParagraphs, true);
  mark_ = line.Runs.empty() ? QTextCharFormat() : CharFormatOf(line.Runs.front());
  if (first_) {
    cursor_.setBlockFormat(bf);
    cursor_.setBlockCharFormat(mark_);
  } else {
    cursor_.insertBlock(bf, mark_);
  }
  first_ = false;
  static const std::string separator = "\xE2\x80\xA8";  // U+2028, as \u8232 in a file
  int breaks = 0;
  for (const TTextRun &run : line.Runs) {
    if (run.Text.empty()) continue;
    cursor_.insertText(QString::fromStdString(run.Text), CharFormatOf(run));
    for (size_t at = run.Text.find(separator); at != std::string::npos; at = run.Text.find(separator, at + 1)) ++breaks;
  }
  if (breaks > 0) cursor_.block().setLineCount(1 + breaks);
}

TParagraphPlace ParagraphPlace(const QTextCursor &cursor) {
  const QTextBlock block = cursor.block();
  TParagraphPlace place{block.firstLineNumber(), cursor.positionInBlock()};
  const QString before = block.text().left(place.Column);
  place.Paragraph += static_cast<int>(before.count(QChar::LineSeparator));
  place.Column -= static_cast<int>(before.lastIndexOf(QChar::LineSeparator)) + 1;
  return place;
}

void SetParagraphAlignment(QTextCursor cursor, Qt::Alignment alignment) {
  QTextDocument &doc = *cursor.document();
  cursor.beginEditBlock();
  // The line break at `offset` in the block becomes a paragraph break in the format of the mark
  // it stood for. The break goes in after it and it goes after that, so that no cursor at its
  // place, the caret above all, moves.
  const auto part = [&doc](const QTextBlock &block, qsizetype offset) {
    if (offset < 0) return;
    QTextCursor at(&doc);
    at.setPosition(block.position() + static_cast<int>(offset) + 1);
    at.insertBlock(block.blockFormat(), at.charFormat());
    at.setPosition(block.position() + static_cast<int>(offset));
    at.deleteChar();
  };
  const int start = cursor.selectionStart(), end = cursor.selectionEnd();
  const QTextBlock last = doc.findBlock(end);
  if (Joined(last)) part(last, last.text().indexOf(QChar::LineSeparator, end - last.position()));
  const QTextBlock first = doc.findBlock(start);
  if (const int offset = start - first.position(); Joined(first) && offset > 0)
    part(first, first.text().lastIndexOf(QChar::LineSeparator, offset - 1));
  QTextBlockFormat format;
  format.setAlignment(alignment);
  cursor.mergeBlockFormat(format);
  cursor.endEditBlock();
}

void SetDocumentRuns(QTextDocument &doc, const TTextDocument &runs) {
  TDocumentFiller filler(doc);
  for (const TTextLine &line : runs.Lines) filler.Add(line);
}

bool ReadTextFile(const QString &path, TTextFile &file, QString &error) {
  const QString full = QFileInfo(path).absoluteFilePath();
  std::string data;
  try {
    data = ReadFileWhole(QFile::encodeName(full).toStdString(), static_cast<size_t>(MaxTextFileSize));
  } catch (const EFileReadError &e) {
    error = QStringLiteral("Cannot open file \"%1\". %2").arg(full, QString::fromLocal8Bit(e.Reason().c_str()));
    return false;
  }
  TTextFile read;
  read.Rich = IsRtf(data);
  if (read.Rich) read.Rtf = std::move(data);
  else read.Plain = QString::fromStdString(PlainFileText(data));
  file = std::move(read);
  return true;
}

QString LostContentQuestion(unsigned lost, const QString &path) {
  static const std::pair<unsigned, const char *> kinds[] = {
      {rlPictures, "pictures or objects"},
      {rlFields, "fields"},
      {rlNotes, "notes, headers or footers"},
      {rlTables, "tables (read as lines of cells parted by tabs)"},
      {rlLists, "lists (read as bullet characters)"},
      {rlLinks, "the targets of links"},
  };
  QStringList held;
  for (const auto &[kind, words] : kinds)
    if (lost & kind) held << QString::fromLatin1(words);
  const QString last = held.size() > 1 ? held.takeLast() : QString();
  return "This document held " + held.join(", ") + (last.isEmpty() ? "" : " and " + last) +
         " that the editor cannot keep. Saving will remove them from " + QFileInfo(path).absoluteFilePath() + ".";
}

unsigned SetDocumentText(QTextDocument &doc, const TTextFile &file) {
  if (!file.Rich) {
    // Only a plain file with line separators, a rare one, has blocks to count.
    doc.setProperty(kFilling, true);
    doc.setPlainText(file.Plain);
    doc.setProperty(kFilling, false);
    if (file.Plain.contains(QChar::LineSeparator)) CountParagraphs(doc, 0, doc.characterCount());
    return false;
  }
  // Line by line from the file into the document, with no model of the whole file between.
  TDocumentFiller filler(doc);
  return ReadRtf(file.Rtf, [&filler](TTextLine &&line) { filler.Add(line); });
}

std::string WrittenFamily(const std::string &face) {
  // The desktop's aliases name no font of their own: the file names the one they stand for here.
  // A real family keeps its name, installed here or not: the document is the user's.
  static const QStringList generic = {"sans serif", "sans-serif", "sans", "serif", "monospace", "mono",
                                      "system-ui", "cursive", "fantasy"};
  const QString name = QString::fromStdString(face).trimmed();
  if (!generic.contains(name.toLower())) return face;
  const QString real = QFontInfo(QFont(name)).family();
  return real.isEmpty() ? face : real.toStdString();
}

bool WriteRtfFile(const QString &path, const QTextDocument &doc, QString &error, const TWriteRules &rules) {
  // The word processor that opens the report finds the glyph font only once fontconfig knows it.
  FinishGlyphFontInstallForUser();
  TRtfWriteOptions options;
  options.FamilyOf = WrittenFamily;
  options.DefaultFace = doc.defaultFont().family().toStdString();
  options.DefaultSize = doc.defaultFont().pointSizeF();
  options.Measure = [base = doc.defaultFont()](const TTextRun &run) { return LaidOutWidth(run, base); };
  const std::string rtf = WriteRtf(RunsOfDocument(doc), options);
  return WriteFileWhole(path, QByteArray::fromStdString(rtf), error, rules);
}
