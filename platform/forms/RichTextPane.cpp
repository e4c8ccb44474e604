#include "platform/forms/RichTextPane.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <map>
#include <set>

#include "platform/GlyphCharacters.h"
#include "platform/GlyphFont.h"
#include "platform/RichTextDocument.h"
#include "platform/RtfCodec.h"
#include "platform/TextRuns.h"

namespace {

// --- the text as it leaves ------------------------------------------------------------------

// What one character of the document reads as outside: its glyph's standard character or word,
// a line break, or itself.
QString OutsideOf(QChar c) {
  if (const int code = GlyphCodeOfPrivate(c.unicode()); code >= 0) return QString::fromStdString(GlyphOutsideText(code));
  if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return QStringLiteral("\n");
  if (c.unicode() >= 0xF020 && c.unicode() < 0xF07F) return QChar(c.unicode() - 0xF000);
  return c;
}

// What the character at k of a line says to a screen reader, after the text said before it: a
// glyph its name, parted by a blank from a word or number beside it; any other character as it
// leaves the program.
QString SpokenOf(const QString &line, int k, const QString &before) {
  const QChar c = line[k];
  const int code = SpokenGlyphCode(c.unicode());
  if (code < 0) return OutsideOf(c);
  QString word = QString::fromStdString(GlyphSpokenText(code));
  if (!before.isEmpty() && before.back().isLetterOrNumber()) word.prepend(' ');
  if (k + 1 < line.size() && line[k + 1].isLetterOrNumber() && SpokenGlyphCode(line[k + 1].unicode()) < 0) word += ' ';
  return word;
}

// The length of the label after the glyph at k of a line that names the glyph in its own word,
// as the lots' rows follow their glyphs (" (Fortune)"); 0 where none does. A reader has said the
// glyph's name ("Lot of Fortune") and is not given the label as well: it would hear the lot twice,
// its brackets spelt out between.
int NamingLabelAfter(const QString &line, int k) {
  const int code = SpokenGlyphCode(line[k].unicode());
  const TGlyphCharacter *g = code >= 0 ? GlyphCharacterOf(code) : nullptr;
  if (!g) return 0;
  const QString label = QStringLiteral(" (") + QString::fromUtf8(g->word) + QLatin1Char(')');
  return QStringView(line).mid(k + 1, label.size()) == label ? static_cast<int>(label.size()) : 0;
}

// Whether the glyph at k of a text is named by the text after it (GlyphNamedAfter).
bool NamedAfter(const QString &text, int k, int code) {
  return GlyphNamedAfter(code, text.mid(k + 1, 48).toStdString());
}

// A plain text has no paragraph direction of its own: a reader on a right-to-left desktop sets
// a line that opens with no letter from the right, and a row of symbols (which, unlike the
// glyph font's characters, have no direction) would read in mirrored columns. Such a line opens
// with a left-to-right mark. On a left-to-right desktop the mark would only be an invisible
// character at the start of the line a reader pastes, searches or counts.
QString LeftToRightLines(const QString &text) {
  if (!QGuiApplication::isRightToLeft()) return text;
  QStringList lines = text.split('\n');
  for (QString &line : lines) {
    bool symbols = false;
    for (QChar c : line) {
      const QChar::Direction d = c.direction();
      if (d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL) break;
      if (c.category() == QChar::Symbol_Other || c.category() == QChar::Symbol_Math) symbols = true;
    }
    if (symbols) line.prepend(QChar(0x200E));
  }
  return lines.join('\n');
}

// --- HTML -------------------------------------------------------------------------------------

QString Escaped(const std::string &utf8) { return QString::fromStdString(utf8).toHtmlEscaped(); }

QString Style(const TTextRun &run, const QString &family) {
  QString style = "font-family:" + family + ";";
  if (run.Size > 0) style += QStringLiteral("font-size:%1pt;").arg(run.Size);
  style += run.Bold ? "font-weight:bold;" : "font-weight:normal;";
  if (run.Italic) style += "font-style:italic;";
  if (run.Underline) style += "text-decoration:underline;";
  if (run.Color >= 0) style += QStringLiteral("color:#%1;").arg(run.Color & 0xFFFFFF, 6, 16, QChar('0'));
  return style;
}

QString Family(const std::string &face) { return "'" + QString::fromStdString(face).toHtmlEscaped() + "'"; }

// The glyph face first, then faces that draw the standard symbols where it is missing.
QString GlyphFamilies() {
  return Family(GlyphFaceName) + "," + Family(GlyphFallbackFace) + ",'DejaVu Sans','Apple Symbols',sans-serif";
}

bool IsGlyphRun(const TTextRun &run) {
  return QString::fromStdString(run.Face).compare(GlyphFontFamily(), Qt::CaseInsensitive) == 0;
}

// A run as HTML: in a glyph run only the glyphs in the glyph face, as their standard characters;
// its blanks, digits, words and the words of glyphs without a character in the text face.
QString RunHtml(const TTextRun &run, const std::string &textFace) {
  if (!IsGlyphRun(run)) return "<span style=\"" + Style(run, Family(run.Face)) + "\">" + Escaped(run.Text) + "</span>";
  QString out, pending;
  bool pendingGlyphs = false;
  const auto flush = [&] {
    if (pending.isEmpty()) return;
    out += "<span style=\"" + Style(run, pendingGlyphs ? GlyphFamilies() : Family(textFace)) + "\">" +
           pending.toHtmlEscaped() + "</span>";
    pending.clear();
  };
  const QString text = QString::fromStdString(run.Text);
  for (int k = 0; k < text.size(); ++k) {
    const QChar c = text[k];
    const int code = GlyphCodeOfPrivate(c.unicode());
    const TGlyphCharacter *g = code >= 0 ? GlyphCharacterOf(code) : nullptr;
    if (g && NamedAfter(text, k, code)) continue;
    const bool glyph = g && g->standard;
    if (glyph != pendingGlyphs) flush();
    pendingGlyphs = glyph;
    pending += OutsideOf(c);
  }
  flush();
  return out;
}

// The runs of a line's cells between its tabs.
std::vector<std::vector<TTextRun>> Cells(const TTextLine &line) {
  std::vector<std::vector<TTextRun>> cells(1);
  for (const TTextRun &run : line.Runs) {
    size_t from = 0;
    for (size_t tab = run.Text.find('\t'); ; tab = run.Text.find('\t', from)) {
      TTextRun part = run;
      part.Text = run.Text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
      if (!part.Text.empty()) cells.back().push_back(std::move(part));
      if (tab == std::string::npos) break;
      cells.emplace_back();
      from = tab + 1;
    }
  }
  return cells;
}

bool HasTab(const TTextLine &line) { return line.Text().find('\t') != std::string::npos; }

// The lines first .. last (all with tabs) as one table. Each cell stands in the column of the
// place its tab stop puts it at, so that cells the lines part by different counts of tabs (an
// empty cell that only leaps a gap) still stand under their header; lines without a stop for
// each tab take their cells' order.
QString TableHtml(const std::vector<TTextLine> &lines, size_t first, size_t last, const std::string &textFace) {
  std::vector<std::vector<std::vector<TTextRun>>> rows;
  bool placed = true;
  for (size_t i = first; i <= last; ++i) {
    rows.push_back(Cells(lines[i]));
    if (lines[i].Tabs.size() + 1 < rows.back().size()) placed = false;
  }
  const auto placeOf = [&](size_t row, size_t k) {
    return placed ? (k == 0 ? 0 : lines[first + row].Tabs[k - 1]) : static_cast<int>(k);
  };
  std::set<int> places;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t k = 0; k < rows[r].size(); ++k)
      if (!rows[r][k].empty()) places.insert(placeOf(r, k));
  const std::vector<int> columns(places.begin(), places.end());
  QString out = "<table dir=\"ltr\" style=\"border-collapse:collapse\">\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    std::map<size_t, QString> cells;
    for (size_t k = 0; k < rows[r].size(); ++k) {
      if (rows[r][k].empty()) continue;
      const size_t column = std::lower_bound(columns.begin(), columns.end(), placeOf(r, k)) - columns.begin();
      QString &cell = cells[column];
      for (const TTextRun &run : rows[r][k]) cell += RunHtml(run, textFace);
    }
    out += "<tr>";
    for (size_t c = 0; c < columns.size(); ++c)
      out += "<td style=\"padding:0 1em 0 0;white-space:pre;vertical-align:top\">" + cells[c] + "</td>";
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

// --- accessibility ----------------------------------------------------------------------------

// The pane to the accessibility interface: its text in standard characters and words, every
// offset a place in that text.
class TPaneAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
  explicit TPaneAccessible(TRichTextPane *pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}
  // The widget's texts by kind (name, description ...) beside the text interface's by range.
  using QAccessibleWidget::text;

  void *interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface && !Pane()->isReadOnly())
      return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.selectableText = true;
    s.editable = !Pane()->isReadOnly();
    s.readOnly = Pane()->isReadOnly();
    return s;
  }

  // selection
  void selection(int index, int *start, int *end) const override {
    *start = *end = 0;
    const QTextCursor c = Pane()->textCursor();
    if (index != 0 || !c.hasSelection()) return;
    *start = Pane()->OutsidePosition(c.selectionStart());
    *end = Pane()->OutsidePosition(c.selectionEnd());
  }
  int selectionCount() const override { return Pane()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index != 0) return;
    QTextCursor c = Pane()->textCursor();
    c.clearSelection();
    Pane()->setTextCursor(c);
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    QTextCursor c = Pane()->textCursor();
    c.setPosition(Pane()->DocumentPosition(start));
    c.setPosition(Pane()->DocumentPosition(end, true), QTextCursor::KeepAnchor);
    Pane()->setTextCursor(c);
  }

  // cursor
  int cursorPosition() const override { return Pane()->OutsidePosition(Pane()->textCursor().position()); }
  void setCursorPosition(int position) override {
    QTextCursor c = Pane()->textCursor();
    c.setPosition(Pane()->DocumentPosition(position));
    Pane()->setTextCursor(c);
  }

  // text
  QString text(int start, int end) const override {
    const QString &all = Pane()->Outside().text;
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    end = std::clamp(end < 0 ? static_cast<int>(all.size()) : end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Pane()->Outside().text.size()); }

  QRect characterRect(int offset) const override {
    QTextCursor c(Pane()->document());
    c.setPosition(Pane()->DocumentPosition(offset));
    QRect r = Pane()->cursorRect(c);
    if (!c.atBlockEnd()) {
      QTextCursor next = c;
      next.movePosition(QTextCursor::NextCharacter);
      const QRect n = Pane()->cursorRect(next);
      if (n.top() == r.top() && n.left() > r.left()) r.setRight(n.left());
    }
    return QRect(Pane()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint &point) const override {
    const QPoint local = Pane()->viewport()->mapFromGlobal(point);
    return Pane()->OutsidePosition(Pane()->cursorForPosition(local).position());
  }
  void scrollToSubstring(int start, int) override {
    QTextCursor c(Pane()->document());
    c.setPosition(Pane()->DocumentPosition(start));
    const QRect r = Pane()->cursorRect(c);
    QScrollBar *bar = Pane()->verticalScrollBar();
    if (r.top() < 0 || r.bottom() > Pane()->viewport()->height()) bar->setValue(bar->value() + r.top());
  }
  QString attributes(int offset, int *start, int *end) const override {
    const int position = Pane()->DocumentPosition(offset);
    const QTextBlock block = Pane()->document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (position < f.position() || position >= f.position() + f.length()) continue;
      *start = Pane()->OutsidePosition(f.position());
      *end = Pane()->OutsidePosition(f.position() + f.length());
      const QFont font = f.charFormat().font().resolve(Pane()->document()->defaultFont());
      // A glyph reads in its standard character, not in the glyph face.
      const bool glyphs = font.family().compare(GlyphFontFamily(), Qt::CaseInsensitive) == 0;
      return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;")
          .arg(glyphs ? QString::fromLatin1(GlyphFallbackFace) : font.family())
          .arg(font.pointSizeF())
          .arg(font.bold() ? 700 : 400)
          .arg(font.italic() ? "italic" : "normal");
    }
    *start = *end = offset;
    return {};
  }

  // editing, as the user's
  void deleteText(int start, int end) override { replaceText(start, end, {}); }
  void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString &text) override {
    QTextCursor c(Pane()->document());
    c.setPosition(Pane()->DocumentPosition(start));
    c.setPosition(Pane()->DocumentPosition(end, true), QTextCursor::KeepAnchor);
    c.insertText(text);
  }

private:
  TRichTextPane *Pane() const { return static_cast<TRichTextPane *>(widget()); }
};

QAccessibleInterface *PaneFactory(const QString &className, QObject *object) {
  if (className == QLatin1String(TRichTextPane::staticMetaObject.className()))
    if (auto *pane = qobject_cast<TRichTextPane *>(object)) return new TPaneAccessible(pane);
  return nullptr;
}

// The text editor tells the accessibility interface of its caret and its edits in places of the
// document; a reader of the pane counts in places of its outside text, where a glyph's word is
// longer than its one character. So the pane's notices are told again in those places.
QAccessible::UpdateHandler previousHandler = nullptr;
bool retelling = false;

void Retell(QAccessibleEvent *event) {
  auto *pane = qobject_cast<TRichTextPane *>(event->object());
  if (retelling || !pane) {
    if (previousHandler) previousHandler(event);
    else {
      // The platform's own path, which an installed handler stands in for.
      retelling = true;
      QAccessible::installUpdateHandler(nullptr);
      QAccessible::updateAccessibility(event);
      QAccessible::installUpdateHandler(Retell);
      retelling = false;
    }
    return;
  }
  const auto send = [](QAccessibleEvent *retold) {
    retelling = true;
    Retell(retold);
    retelling = false;
  };
  switch (event->type()) {
    case QAccessible::TextCaretMoved: {
      QAccessibleTextCursorEvent retold(pane, pane->OutsidePosition(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition()));
      send(&retold);
      return;
    }
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated: {
      // The editor tells of an edit before the pane has forgotten its text as it stood: what
      // was removed is counted there, what was inserted in the text as it now stands.
      int from = 0, removed = 0, inserted = 0;
      if (event->type() == QAccessible::TextInserted) {
        auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        from = e->changePosition(), inserted = static_cast<int>(e->textInserted().size());
      } else if (event->type() == QAccessible::TextRemoved) {
        auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        from = e->changePosition(), removed = static_cast<int>(e->textRemoved().size());
      } else {
        auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        from = e->changePosition(), removed = static_cast<int>(e->textRemoved().size());
        inserted = static_cast<int>(e->textInserted().size());
      }
      const int removedOutside = pane->OutsideKnown()
                                     ? pane->OutsidePosition(from + removed) - pane->OutsidePosition(from)
                                     : removed;
      pane->ForgetOutside();
      const int start = pane->OutsidePosition(from);
      const QString text = pane->Outside().text.mid(start, pane->OutsidePosition(from + inserted) - start);
      const QString gone(removedOutside, QLatin1Char(' '));
      if (removedOutside == 0) {
        QAccessibleTextInsertEvent retold(pane, start, text);
        send(&retold);
      } else if (text.isEmpty()) {
        QAccessibleTextRemoveEvent retold(pane, start, gone);
        send(&retold);
      } else {
        QAccessibleTextUpdateEvent retold(pane, start, gone, text);
        send(&retold);
      }
      return;
    }
    case QAccessible::TextSelectionChanged: {
      const QTextCursor c = pane->textCursor();
      QAccessibleTextSelectionEvent retold(pane, pane->OutsidePosition(c.selectionStart()),
                                           pane->OutsidePosition(c.selectionEnd()));
      retold.setCursorPosition(pane->OutsidePosition(c.position()));
      send(&retold);
      return;
    }
    default:
      send(event);
      return;
  }
}

void InstallPaneAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PaneFactory);
  previousHandler = QAccessible::installUpdateHandler(Retell);
}

}  // namespace

TRichTextPane::TRichTextPane(QWidget *parent) : QTextEdit(parent) { InstallPaneAccessibility(); }

const TRichTextPane::TOutside &TRichTextPane::Outside() const {
  if (outsideValid_ && watched_ == document()) return outside_;
  if (watched_ != document()) {
    // Connected after the editor's own handler, which tells the accessibility interface of
    // the edit while this text still stands as it was.
    watched_ = document();
    connect(document(), &QTextDocument::contentsChange, this, [this] { outsideValid_ = false; });
  }
  outside_.text.clear();
  outside_.at.clear();
  const QTextDocument *doc = document();
  outside_.at.reserve(static_cast<size_t>(doc->characterCount()));
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b != doc->begin()) {
      outside_.at.push_back(static_cast<int>(outside_.text.size()));
      outside_.text += '\n';
    }
    const QString line = b.text();
    for (int k = 0; k < line.size(); ++k) {
      outside_.at.push_back(static_cast<int>(outside_.text.size()));
      outside_.text += SpokenOf(line, k, outside_.text);
      // The label that names the glyph just said stands at the place after the name.
      for (int n = NamingLabelAfter(line, k); n > 0 && k + 1 < line.size(); --n, ++k)
        outside_.at.push_back(static_cast<int>(outside_.text.size()));
    }
  }
  outside_.at.push_back(static_cast<int>(outside_.text.size()));
  outsideValid_ = true;
  return outside_;
}

int TRichTextPane::OutsidePosition(int position) const {
  const std::vector<int> &at = Outside().at;
  return at[static_cast<size_t>(std::clamp(position, 0, static_cast<int>(at.size()) - 1))];
}

int TRichTextPane::DocumentPosition(int offset, bool after) const {
  const std::vector<int> &at = Outside().at;
  // The last place at or before the offset; within a word, its glyph's place (or the next one).
  const auto it = std::upper_bound(at.begin(), at.end(), offset);
  int position = static_cast<int>(it - at.begin()) - 1;
  position = std::max(position, 0);
  if (after && at[static_cast<size_t>(position)] < offset && position + 1 < static_cast<int>(at.size())) ++position;
  return position;
}

QMimeData *TRichTextPane::createMimeDataFromSelection() const {
  const QTextDocumentFragment fragment = textCursor().selection();
  auto *data = new QMimeData;
  // A pane of the program takes Qt's own rich text of the selection, glyphs and all.
  data->setData(QStringLiteral("application/x-qrichtext"), fragment.toHtml().toUtf8());
  QTextDocument part;
  part.setDefaultFont(document()->defaultFont());
  QTextCursor(&part).insertFragment(fragment);
  const TTextDocument lines = RunsOfDocument(part);
  data->setText(LeftToRightLines(QString::fromStdString(OutsideText(fragment.toPlainText().toStdString()))));
  data->setHtml(OutsideHtml(lines));
  TRtfWriteOptions options;
  options.FamilyOf = WrittenFamily;
  options.DefaultFace = document()->defaultFont().family().toStdString();
  options.DefaultSize = document()->defaultFont().pointSizeF();
  options.Measure = [base = document()->defaultFont()](const TTextRun &run) { return LaidOutWidth(run, base); };
  data->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(WriteRtf(lines, options)));
  return data;
}

QString OutsideHtml(const TTextDocument &doc) {
  // The text face of a glyph run's blanks, digits and words: the face of the document's first
  // run that names one of its own.
  std::string textFace = "sans-serif";
  for (const TTextLine &line : doc.Lines)
    for (const TTextRun &run : line.Runs)
      if (!run.Face.empty() && !IsGlyphRun(run) && textFace == "sans-serif") textFace = run.Face;
  QString out = "<html><head><meta charset=\"utf-8\"></head><body>\n<!--StartFragment-->";
  for (size_t i = 0; i < doc.Lines.size();) {
    if (HasTab(doc.Lines[i])) {
      size_t last = i;
      while (last + 1 < doc.Lines.size() && HasTab(doc.Lines[last + 1])) ++last;
      out += TableHtml(doc.Lines, i, last, textFace);
      i = last + 1;
      continue;
    }
    const TTextLine &line = doc.Lines[i++];
    static const char *const align[] = {"left", "center", "right", "justify"};
    out += QStringLiteral("<p dir=\"ltr\" style=\"margin:0;white-space:pre-wrap;text-align:%1\">")
               .arg(QLatin1String(align[std::clamp(static_cast<int>(line.Align), 0, 3)]));
    QString body;
    for (const TTextRun &run : line.Runs)
      if (!run.Text.empty()) body += RunHtml(run, textFace);
    out += (body.isEmpty() ? QStringLiteral("<br>") : body) + "</p>\n";
  }
  return out + "<!--EndFragment-->\n</body></html>\n";
}
