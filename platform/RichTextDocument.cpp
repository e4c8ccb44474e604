#include "platform/RichTextDocument.h"

#include "platform/FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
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
  for (int t : line.Tabs) tabs.append(QTextOption::Tab(t / TwipsPerPixel, QTextOption::LeftTab));
  bf.setTabPositions(tabs);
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
    std::vector<int> stops;
    for (const QTextOption::Tab &tab : bf.tabPositions())
      stops.push_back(static_cast<int>(std::lround(tab.position * TwipsPerPixel)));
    line.Tabs = TTabStops(std::move(stops));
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
          out.Lines.push_back(std::move(next));
        }
        run.Text = parts[k].toStdString();
        AddRun(out.Lines.back(), run);
      }
    }
  }
  return out;
}

TDocumentFiller::TDocumentFiller(QTextDocument &doc) : doc_(doc), undo_(doc.isUndoRedoEnabled()), cursor_(&doc) {
  // Filling the document is no edit to undo: the undo stack of a long file would cost more than
  // the text itself. What the user does afterwards is undone as before.
  doc.setUndoRedoEnabled(false);
  doc.clear();
  cursor_ = QTextCursor(&doc);
  cursor_.beginEditBlock();
}

TDocumentFiller::~TDocumentFiller() {
  cursor_.endEditBlock();
  doc_.setUndoRedoEnabled(undo_);
}

void TDocumentFiller::Add(const TTextLine &line) {
  const QTextBlockFormat bf = BlockFormatOf(line);
  const QTextCharFormat mark = line.Runs.empty() ? QTextCharFormat() : CharFormatOf(line.Runs.front());
  if (first_) {
    cursor_.setBlockFormat(bf);
    cursor_.setBlockCharFormat(mark);
  } else {
    cursor_.insertBlock(bf, mark);
  }
  first_ = false;
  for (const TTextRun &run : line.Runs)
    if (!run.Text.empty()) cursor_.insertText(QString::fromStdString(run.Text), CharFormatOf(run));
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

bool SetDocumentText(QTextDocument &doc, const TTextFile &file) {
  if (!file.Rich) {
    doc.setPlainText(file.Plain);
    return false;
  }
  // Line by line from the file into the document, with no model of the whole file between.
  TDocumentFiller filler(doc);
  return ReadRtf(file.Rtf, [&filler](TTextLine &&line) { filler.Add(line); });
}

bool WriteRtfFile(const QString &path, const QTextDocument &doc, QString &error) {
  TRtfWriteOptions options;
  options.DefaultFace = doc.defaultFont().family().toStdString();
  options.DefaultSize = doc.defaultFont().pointSizeF();
  const std::string rtf = WriteRtf(RunsOfDocument(doc), options);
  return WriteFileWhole(path, QByteArray::fromStdString(rtf), error);
}
