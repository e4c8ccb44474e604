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
  for (size_t i = 0; i < line.Tabs.size(); ++i)
    tabs.append(line.Tabs.Kind(i) == tkDecimal
                    ? QTextOption::Tab(line.Tabs[i] / TwipsPerPixel, QTextOption::DelimiterTab, QChar('.'))
                    : QTextOption::Tab(line.Tabs[i] / TwipsPerPixel, QTextOption::LeftTab));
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

TTextDocument RunsOfDocument(const QTextDocument &doc) {
  TTextDocument out;
  const QFont base = doc.defaultFont();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    TTextLine &line = out.NewLine();
    const QTextBlockFormat bf = block.blockFormat();
    line.Align = AlignOf(bf.alignment());
    std::vector<int> stops;
    std::vector<TTabKind> kinds;
    for (const QTextOption::Tab &tab : bf.tabPositions()) {
      stops.push_back(static_cast<int>(std::lround(tab.position * TwipsPerPixel)));
      kinds.push_back(tab.type == QTextOption::DelimiterTab && tab.delimiter == QChar('.') ? tkDecimal : tkLeft);
    }
    line.Tabs = TTabStops(std::move(stops), std::move(kinds));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat cf = frag.charFormat();
      TTextRun run;
      const QStringList families = cf.fontFamilies().toStringList();
      run.Face = (families.isEmpty() ? base.family() : families.first()).toStdString();
      run.Size = cf.fontPointSize() > 0 ? cf.fontPointSize() : base.pointSizeF();
      if (cf.foreground().style() != Qt::NoBrush) run.Color = static_cast<int32_t>(cf.foreground().color().rgb() & 0xFFFFFF);
      run.Bold = cf.fontWeight() >= QFont::Bold;
      run.Italic = cf.fontItalic();
      run.Underline = cf.fontUnderline();
      // A line break inside a paragraph starts a new line of the model.
      const QStringList parts = frag.text().remove(QChar::ObjectReplacementCharacter).split(QChar::LineSeparator);
      for (int k = 0; k < parts.size(); ++k) {
        if (k > 0) {
          TTextLine next;
          next.Align = line.Align;
          next.Tabs = line.Tabs;
          out.Lines.push_back(std::move(next));
        }
        if (parts[k].isEmpty()) continue;
        run.Text = parts[k].toStdString();
        out.Append(run);
      }
    }
  }
  return out;
}

void SetDocumentRuns(QTextDocument &doc, const TTextDocument &runs) {
  // Filling the document is no edit to undo: the undo stack of a long file would cost more than
  // the text itself. What the user does afterwards is undone as before.
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  struct TRestore {
    QTextDocument &Doc;
    bool Undo;
    ~TRestore() { Doc.setUndoRedoEnabled(Undo); }
  } restore{doc, undo};
  doc.clear();
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  bool first = true;
  for (const TTextLine &line : runs.Lines) {
    const QTextBlockFormat bf = BlockFormatOf(line);
    if (first) cursor.setBlockFormat(bf);
    else cursor.insertBlock(bf, QTextCharFormat());
    first = false;
    for (const TTextRun &run : line.Runs) cursor.insertText(QString::fromStdString(run.Text), CharFormatOf(run));
  }
  cursor.endEditBlock();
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
  if (read.Rich) read.Runs = ReadRtf(data);
  else read.Plain = QString::fromStdString(PlainFileText(data));
  file = std::move(read);
  return true;
}

void SetDocumentText(QTextDocument &doc, const TTextFile &file) {
  if (file.Rich) SetDocumentRuns(doc, file.Runs);
  else doc.setPlainText(file.Plain);
}

bool WriteRtfFile(const QString &path, const QTextDocument &doc, QString &error) {
  TRtfWriteOptions options;
  options.DefaultFace = doc.defaultFont().family().toStdString();
  options.DefaultSize = doc.defaultFont().pointSizeF();
  const std::string rtf = WriteRtf(RunsOfDocument(doc), options);
  return WriteFileWhole(path, QByteArray::fromStdString(rtf), error);
}
