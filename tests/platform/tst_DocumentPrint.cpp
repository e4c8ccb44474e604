// The lines marked to keep with the next, on pages of ten lines: a run that a page's foot parts
// from the line after it goes over to the next page with that line, and a run that begins a page
// already, or ends the document, stays where it is.
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <set>

#include "platform/RichTextDocument.h"
#include "platform/forms/DocumentPrint.h"

namespace {

// A document of plain lines, those in keep marked to keep with the next, laid out in pages
// that hold ten of its lines.
struct TPagedLines {
  QTextDocument doc;
  double pitch = 0;

  TPagedLines(int count, const std::set<int> &keep) {
    QTextCursor cursor(&doc);
    for (int i = 0; i < count; ++i) {
      if (i > 0) cursor.insertBlock();
      QTextBlockFormat format;
      if (keep.count(i)) format.setProperty(KeepWithNextBlock, true);
      cursor.setBlockFormat(format);
      cursor.insertText(QString("line %1").arg(i));
    }
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setMargin(0);
    doc.rootFrame()->setFrameFormat(root);
    const QAbstractTextDocumentLayout *layout = doc.documentLayout();
    pitch = layout->blockBoundingRect(doc.findBlockByNumber(1)).top() - layout->blockBoundingRect(doc.begin()).top();
    doc.setPageSize(QSizeF(400, 10 * pitch));
  }
  int PageOf(int line) const {
    const double top = doc.documentLayout()->blockBoundingRect(doc.findBlockByNumber(line)).top();
    return static_cast<int>(std::floor(top / doc.pageSize().height()));
  }
};

}  // namespace

class TestDocumentPrint : public QObject {
  Q_OBJECT

private slots:
  void aRunGoesOverWithTheLineAfterIt() {
    struct TCase {
      const char *name;
      int lines;
      std::set<int> keep;
      int line, page;  // where a line of the run stands after keeping
    } cases[] = {
        {"parted at the foot", 30, {8, 9}, 8, 1},
        {"the line before it stays", 30, {8, 9}, 7, 0},
        {"all on one page", 30, {3, 4}, 3, 0},
        {"begins a page, longer than one", 40, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 10, 1},
        {"ends the document", 12, {9, 10, 11}, 9, 0},
        {"a second run judged where the first moved it", 30, {8, 9, 17, 18}, 17, 2},
    };
    for (const TCase &c : cases) {
      TPagedLines paged(c.lines, c.keep);
      QVERIFY(paged.pitch > 0);
      KeepBlocksWithNext(paged.doc);
      QVERIFY2(paged.PageOf(c.line) == c.page,
               qPrintable(QString("%1: line %2 on page %3").arg(c.name).arg(c.line).arg(paged.PageOf(c.line))));
      // A run shorter than a page, with a line after it, stands on that line's page.
      if (c.keep.size() >= 10 || *c.keep.rbegin() + 1 >= c.lines) continue;
      for (int k : c.keep)
        QVERIFY2(paged.PageOf(k) == paged.PageOf(k + 1), qPrintable(QString("%1: line %2").arg(c.name).arg(k)));
    }
  }
};

QTEST_MAIN(TestDocumentPrint)
#include "tst_DocumentPrint.moc"
