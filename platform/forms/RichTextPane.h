#pragma once
// A rich-text pane whose glyph runs read right outside the program. On screen a glyph is its
// private-use character in the glyph face; what the pane hands out takes its standard character
// or its word (platform/GlyphCharacters.h): a copy's plain text, its HTML (the columns of tab-
// parted lines as a table, only the glyphs in the glyph face) and its RTF (tab stops kept). What a
// screen reader is given says each glyph's name ("Jupiter"), which speech engines say where they
// skip the symbols. Pasting into a pane of the program keeps the glyphs.
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <vector>

class QMimeData;
class QTextDocument;
struct TTextDocument;

class TRichTextPane : public QTextEdit {
  Q_OBJECT
public:
  explicit TRichTextPane(QWidget *parent = nullptr);

  // The pane's text as the accessibility interface reads it, each glyph in words, and where
  // each place of the document lands in it: Outside().text.mid(Outside().at[p]) begins with
  // what document position p shows (at holds one place more than the document, its end). A
  // label that names the glyph before it (" (Fortune)") is not in it: its places are where the
  // text after the label begins.
  struct TOutside {
    QString text;
    std::vector<int> at;
  };
  const TOutside &Outside() const;
  // The document position of a place in that text; one inside a glyph's word goes to the
  // glyph's start, or with `after` to its end.
  int DocumentPosition(int offset, bool after = false) const;
  int OutsidePosition(int position) const;
  // Whether that text is at hand as it stood at the last reading (an edit makes it stale), and
  // dropping it, so that the next reading takes the document as it stands.
  bool OutsideKnown() const { return outsideValid_ && watched_ == document(); }
  void ForgetOutside() { outsideValid_ = false; }

protected:
  QMimeData *createMimeDataFromSelection() const override;

private:
  mutable TOutside outside_;
  mutable bool outsideValid_ = false;
  mutable QPointer<QTextDocument> watched_;
};

// The HTML a copy of these lines gives other programs: the lines that hold tabs as tables whose
// columns are the places the lines' tab stops put their cells at, every glyph as its standard
// character in the glyph face (the symbol faces after it), every other text in its own face.
QString OutsideHtml(const TTextDocument &lines);
