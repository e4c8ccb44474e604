#include "platform/forms/DocumentPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>
#include <memory>

#include "platform/RichTextDocument.h"

namespace {

bool Keeps(const QTextBlock &block) { return block.blockFormat().boolProperty(KeepWithNextBlock); }

// The top of a line of the block in the document's layout; the last line for a negative index.
double LineTop(const QTextDocument &doc, const QTextBlock &block, int line) {
  const double top = doc.documentLayout()->blockBoundingRect(block).top();
  const QTextLayout *layout = block.layout();
  if (!layout || layout->lineCount() == 0) return top;
  // The block's box starts at its first line: the lines stand in the layout's own frame.
  const QTextLine at = layout->lineAt(line < 0 ? layout->lineCount() - 1 : std::min(line, layout->lineCount() - 1));
  return top - layout->boundingRect().top() + at.y();
}

int PageOf(double y, double pageHeight) { return static_cast<int>(std::floor(y / pageHeight)); }

}  // namespace

void KeepBlocksWithNext(QTextDocument &doc) {
  const double page = doc.pageSize().height();
  if (!(page > 0) || std::isinf(page)) return;
  for (QTextBlock block = doc.begin(); block.isValid();) {
    if (!Keeps(block)) {
      block = block.next();
      continue;
    }
    const QTextBlock first = block;
    while (block.isValid() && Keeps(block)) block = block.next();
    if (!block.isValid()) break;  // the document's last lines keep with nothing
    // The layout has already moved a line that would cross a page's foot to the next page, so
    // a line's top tells its page. The break goes in before the run, and the layout moves all
    // that follows: the runs after it are judged where they then fall.
    const int start = PageOf(LineTop(doc, first, 0), page);
    if (PageOf(LineTop(doc, block, 0), page) == start) continue;
    const QTextBlock before = first.previous();
    if (!before.isValid() || PageOf(LineTop(doc, before, -1), page) < start) continue;
    QTextBlockFormat brk;
    brk.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(first).mergeBlockFormat(brk);
  }
}

namespace {

// The factor by which the layout takes the lengths of formats (margins, indents, tab stops) from
// the screen's resolution to the device's: measured, as Qt keeps the screen's resolution it
// scales from to itself.
double FormatScale(QPaintDevice &device) {
  constexpr double probe = 1000;
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("x"));
  doc.documentLayout()->setPaintDevice(&device);
  QTextFrameFormat root = doc.rootFrame()->frameFormat();
  root.setMargin(0);
  root.setTopMargin(probe);
  doc.rootFrame()->setFrameFormat(root);
  const double scale = doc.documentLayout()->blockBoundingRect(doc.begin()).top() / probe;
  return scale > 0 ? scale : 1.0;
}

}  // namespace

bool PrintDocument(const QTextDocument &doc, QPrinter &printer, bool numbered) {
  // Qt's own printing gives a printer without margins 2 mm, and the text 2 cm inside them.
  if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull())
    printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
  const std::unique_ptr<QTextDocument> copy(doc.clone());
  QAbstractTextDocumentLayout *layout = copy->documentLayout();
  layout->setPaintDevice(&printer);
  // The 2 cm are the root frame's margins on every page, given at the screen's resolution as Qt
  // gives them: a line the layout lets reach a little into the foot's margin is drawn there, on
  // its own page.
  const double scale = FormatScale(printer);
  const int sourceDpi = static_cast<int>(std::lround(printer.logicalDpiY() / scale));
  const int margin = static_cast<int>(2 / 2.54 * sourceDpi);
  QTextFrameFormat root = copy->rootFrame()->frameFormat();
  root.setMargin(margin);
  copy->rootFrame()->setFrameFormat(root);
  const QSizeF paper(printer.width(), printer.height());
  copy->setPageSize(paper);
  KeepBlocksWithNext(*copy);

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QPageRanges ranges = printer.pageRanges();
  const int count = copy->pageCount();
  const QFontMetricsF metrics(copy->defaultFont(), &printer);
  bool first = true;
  for (int page = 0; page < count; ++page) {
    if (!ranges.isEmpty() && !ranges.contains(page + 1)) continue;
    if (!first && !printer.newPage()) break;
    first = false;
    painter.save();
    painter.translate(0, -page * paper.height());
    const QRectF view(QPointF(0, page * paper.height()), paper);
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Black text on paper whatever the desktop's palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    layout->draw(&painter, context);
    painter.restore();
    if (numbered) {
      painter.setFont(copy->defaultFont());
      const QString number = QString::number(page + 1);
      painter.drawText(QPointF(std::round(paper.width() - margin * scale - metrics.horizontalAdvance(number)),
                               std::round(paper.height() - margin * scale + metrics.ascent() +
                                          5 * printer.logicalDpiY() / 72.0)),
                       number);
    }
  }
  return painter.end();
}
