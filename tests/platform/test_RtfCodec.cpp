// The RTF codec and its Qt document adapter: our documents survive the round trip with every
// format, glyph runs keep their codes (Capricorn's 143 among them), word-processor files read with
// their text and formats, and broken or hostile files read without a crash.
#include <QAbstractTextDocumentLayout>
#include <cerrno>
#include <cstring>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/GlyphCharacters.h"
#include "platform/ReadFile.h"
#include "platform/RichTextDocument.h"
#include "platform/RtfCodec.h"
#include "platform/Utf8.h"
#include "support/OfficeText.h"

namespace {

std::string Fixture(const std::string &name) {
  std::ifstream in(std::string(HORION_TEST_DATA_DIR) + "/rtf/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Utf8(char32_t c) {
  std::string s;
  AppendUtf8(s, c);
  return s;
}

TTextRun MakeRun(std::string text, std::string face = "Arial", double size = 10, int32_t color = -1) {
  TTextRun r;
  r.Text = std::move(text);
  r.Face = std::move(face);
  r.Size = size;
  r.Color = color;
  return r;
}

TRtfWriteOptions Options(std::string face, double size) {
  TRtfWriteOptions o;
  o.DefaultFace = std::move(face);
  o.DefaultSize = size;
  return o;
}

std::string AllText(const TTextDocument &doc) {
  std::string t;
  for (const TTextLine &l : doc.Lines) t += l.Text() + "\n";
  return t;
}

}  // namespace

TEST(RtfCodec, OurDocumentRoundTripsWithEveryFormat) {
  TTextDocument doc;
  TTextLine &title = doc.NewLine();
  title.Align = taCenter;
  title.KeepWithNext = true;  // a heading prints on the page of the line after it
  TTextRun bold = MakeRun("Lot of Fortune", "Times New Roman", 16, 0x800000);
  bold.Bold = true;
  title.Runs.push_back(bold);
  TTextLine &body = doc.NewLine();
  body.Tabs = {720, 2880};
  body.Runs.push_back(MakeRun("Caf\xC3\xA9\tna\xC3\xAFve ", "Arial", 10.5));
  TTextRun it = MakeRun("\xCE\xA9 \xE4\xB8\xAD \xF0\x9F\x9C\x81 {x} \\", "Arial", 10.5, 0x0000FF);  // Omega, CJK, U+1F701
  it.Italic = true;
  it.Underline = true;
  body.Runs.push_back(it);
  doc.NewLine().Align = taRight;  // an empty line keeps its place
  TTextLine &last = doc.NewLine();
  last.Align = taJustify;
  last.Runs.push_back(MakeRun("end", "Arial", 8, 0x00FF00));
  // Runs in the document's defaults: neither gains a blank, nor takes the face of the line's end.
  TTextRun unformatted;
  unformatted.Text = "plain";
  doc.NewLine().Runs.push_back(unformatted);
  TTextLine &mixed = doc.NewLine();
  mixed.Runs.push_back(unformatted);
  mixed.Runs.push_back(MakeRun("\xEF\x80\xA7", "QuillGlyphs", 12));

  const std::string rtf = WriteRtf(doc, Options("Arial", 8));
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(rtf.find("Caf\\'e9"), std::string::npos);      // in the code page
  EXPECT_NE(rtf.find("\\u937?"), std::string::npos);        // Omega is not
  EXPECT_NE(rtf.find("\\u20013?"), std::string::npos);
  EXPECT_NE(rtf.find("\\u-10179?\\u-8447?"), std::string::npos);  // beyond the BMP: a surrogate pair
  EXPECT_NE(rtf.find("{\\colortbl ;\\red128\\green0\\blue0;"), std::string::npos);
  EXPECT_EQ(rtf.find_first_of("\xC3\xA9"), std::string::npos);  // pure 7-bit output
  EXPECT_NE(rtf.find("\\qc\\keepn"), std::string::npos);  // as a word processor keeps it too

  const TTextDocument back = ReadRtf(rtf);
  ASSERT_EQ(back.Lines.size(), doc.Lines.size());
  for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(back.Lines[i], doc.Lines[i]) << "line " << i;
  EXPECT_EQ(back.Lines[4].Text(), "plain");
  ASSERT_EQ(back.Lines[5].Runs.size(), 2u);
  EXPECT_EQ(back.Lines[5].Runs[0].Text, "plain");
  EXPECT_EQ(back.Lines[5].Runs[0].Face, "Arial");
  EXPECT_EQ(back.Lines[5].Runs[1], mixed.Runs[1]);
  EXPECT_EQ(back.Lines[2].Text(), "");
  EXPECT_EQ(back.Lines[2].Align, taRight);
}

// The glyphs leave as their standard characters in the glyph face, or as words in the text
// face, and every code comes back as itself: Capricorn's second form and the words through the
// program's own control word, which other readers skip.
TEST(RtfCodec, GlyphRunsKeepEveryCode) {
  TTextDocument doc;
  TTextRun glyphs = MakeRun("", "QuillGlyphs", 14);
  for (int c = 0; c < 256; ++c) AppendUtf8(glyphs.Text, GlyphFontChar(c));
  doc.NewLine().Runs.push_back(glyphs);
  const std::string rtf = WriteRtf(doc);
  EXPECT_NE(rtf.find("{\\f1\\fnil\\fcharset0 QuillGlyphs{\\*\\falt Segoe UI Symbol};}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("fcharset2"), std::string::npos);
  EXPECT_NE(rtf.find("\\u9800?\\u9801?\\u9802?"), std::string::npos) << rtf;  // Aries, Taurus, Gemini
  EXPECT_NE(rtf.find("{\\f1\\fs28\\afs28\\horionglyph143 \\u9809?}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\f0\\fs28\\afs28\\horionglyph175 As}"), std::string::npos) << rtf;
  // The glyph face holds characters as \\uN only, never a byte of a code page; no glyph leaves
  // as its private-use character.
  for (size_t at = rtf.find("{\\f1\\"); at != std::string::npos; at = rtf.find("{\\f1\\", at + 1))
    EXPECT_EQ(rtf.substr(at, rtf.find('}', at) - at).find("\\'"), std::string::npos);
  for (int i = 0; i < GlyphCodeTableCount; ++i)
    EXPECT_EQ(rtf.find("\\u" + std::to_string(0xF000 + GlyphCodeTable[i].code - 65536) + "?"), std::string::npos)
        << GlyphCodeTable[i].name;

  const TTextDocument back = ReadRtf(rtf);
  ASSERT_EQ(back.Lines.size(), 1u);
  EXPECT_EQ(back.Lines[0].Text(), glyphs.Text);
  for (const TTextRun &run : back.Lines[0].Runs) {
    EXPECT_EQ(run.Size, 14);
    const bool digits = run.Text.find_first_not_of("0123456789 -") == std::string::npos;
    EXPECT_EQ(run.Face, digits ? "Arial" : "QuillGlyphs") << run.Text;
  }

  // What the program wrote before: the glyph face in the symbol set, each glyph its byte.
  const TTextDocument before = ReadRtf(Fixture("report-before.rtf"));
  ASSERT_EQ(before.Lines.size(), 3u) << AllText(before);
  EXPECT_EQ(before.Lines[1].Text(), Utf8(GlyphFontChar(175)) + "\t" + Utf8(GlyphFontChar(212)) + "\t" +
                                        Utf8(GlyphFontChar(213)) + "\t-\t" + Utf8(GlyphFontChar(214)));
  EXPECT_EQ(before.Lines[2].Text(), Utf8(GlyphFontChar(190)) + " (Fortune)\t12 " + Utf8(GlyphFontChar(143)) + " 4");
  EXPECT_EQ(before.Lines[1].Runs[0].Face, "QuillGlyphs");

  // Other writers: the face found by name without the charset, literal letters, and \uN of the
  // private-use character; the same bytes in a text font are code page 1252. A word processor
  // that saves the file again writes the standard characters, in its code page where it can.
  const TTextDocument other = ReadRtf(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 quillglyphs;}{\\f2\\fcharset0 QuillGlyphs;}}\\f1 \\'8fA\\u61635?\\f0 "
      "\\'8f\\'80\\f2 \\u9737?\\'b0\\u8478?x\\par}");
  ASSERT_EQ(other.Lines.size(), 1u);
  ASSERT_EQ(other.Lines[0].Runs.size(), 3u);
  EXPECT_EQ(other.Lines[0].Runs[0].Text, Utf8(GlyphFontChar(143)) + Utf8(GlyphFontChar('A')) + Utf8(GlyphFontChar(0xC3)));
  EXPECT_EQ(other.Lines[0].Runs[1].Text, Utf8(0x8F) + Utf8(0x20AC));
  EXPECT_EQ(other.Lines[0].Runs[2].Text,
            Utf8(GlyphFontChar(208)) + Utf8(GlyphFontChar(173)) + Utf8(GlyphFontChar(204)) + "x");
}

// A report row in the glyph face reads without the glyph font: only the glyphs are written in
// it, the tab-parted blanks, digits and names in the text face at the row's size, all in the
// weight the screen shows; the table names each family once however the runs spell it, the
// glyph face in its own spelling; every size holds for complex scripts too.
TEST(RtfCodec, AGlyphRowReadsWithoutTheGlyphFont) {
  const std::string taurus = Utf8(GlyphFontChar(193)), sun = Utf8(GlyphFontChar(208));
  TTextDocument doc;
  TTextRun header = MakeRun("Lot / Arabic Part\tPosition", "Ms Sans Serif", 8);
  header.Bold = true;
  doc.NewLine().Runs.push_back(header);
  TTextRun row = MakeRun(sun + "\tMarriage (W - Paulus)\t10 " + taurus + " 4\t" + sun, "quillglyphs", 12);
  row.Bold = true;
  doc.NewLine().Runs.push_back(row);
  doc.NewLine().Runs.push_back(MakeRun("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "MS Sans Serif", 8));  // Hebrew

  const std::string rtf = WriteRtf(doc, Options("MS Sans Serif", 8));
  const std::string table = rtf.substr(0, rtf.find("};}}") + 4);
  EXPECT_EQ(table, "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}"
                   "{\\f1\\fnil\\fcharset0 QuillGlyphs{\\*\\falt Segoe UI Symbol};}}");
  for (size_t at = rtf.find("\\fs"); at != std::string::npos; at = rtf.find("\\fs", at + 1)) {
    const size_t end = rtf.find_first_not_of("0123456789", at + 3);
    EXPECT_EQ(rtf.compare(end, 4, "\\afs"), 0) << rtf.substr(at, 20);
  }
  EXPECT_NE(rtf.find("{\\f0\\fs24\\afs24\\b\\ab \\tab Marriage (W - Paulus)\\tab 10 }"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\f1\\fs24\\afs24\\b\\ab \\u9801?}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\f0\\fs16\\afs16\\b\\ab Lot / Arabic Part\\tab Position}"), std::string::npos) << rtf;

  const TTextDocument back = ReadRtf(rtf);
  ASSERT_EQ(back.Lines.size(), 3u);
  EXPECT_EQ(back.Lines[1].Text(), row.Text);
  std::string inGlyphs;
  for (const TTextRun &run : back.Lines[1].Runs) {
    EXPECT_EQ(run.Size, 12);
    EXPECT_TRUE(run.Bold);
    if (run.Face == "QuillGlyphs") inGlyphs += run.Text;
    else EXPECT_EQ(run.Face, "MS Sans Serif");
  }
  EXPECT_EQ(inGlyphs, sun + taurus + sun);
  EXPECT_EQ(back.Lines[0].Runs[0].Face, "MS Sans Serif");
}

// The same row through a word processor without the glyph font (LibreOffice, where it is
// installed): the blanks, digits and names read as they stand.
TEST(RtfCodec, AWordProcessorReadsTheGlyphRowsText) {
  if (!OfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  TTextDocument doc;
  TTextRun row = MakeRun(Utf8(GlyphFontChar(208)) + "\tMarriage (W - Paulus)\t10 " + Utf8(GlyphFontChar(193)) + " 4",
                         "quillglyphs", 12);
  row.Bold = true;
  doc.NewLine().Runs.push_back(row);
  QTemporaryDir dir;
  QFile rtf(dir.filePath("row.rtf"));
  ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
  rtf.write(QByteArray::fromStdString(WriteRtf(doc, Options("MS Sans Serif", 8))));
  rtf.close();
  QString error;
  const QString read = OfficeText(rtf.fileName(), dir.path(), &error);
  ASSERT_FALSE(read.isNull()) << error.toStdString();
  EXPECT_TRUE(read.contains(QString::fromUtf8("\u2609\tMarriage (W - Paulus)\t10 \u2649 4"))) << read.toStdString();
}

// The desktop's generic family names, which word processors do not know, are written as the
// family they stand for here; a real family keeps its name, installed here or not.
TEST(RichTextDocument, TheFileNamesRealFamilies) {
  const std::string sans = WrittenFamily("Sans Serif");
  EXPECT_NE(sans, "Sans Serif");
  EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(sans))) << sans;
  EXPECT_EQ(WrittenFamily("sans-serif"), sans);
  EXPECT_EQ(WrittenFamily("MS Sans Serif"), "MS Sans Serif");
  EXPECT_EQ(WrittenFamily("QuillGlyphs"), "QuillGlyphs");

  QTextDocument doc;
  doc.setDefaultFont(QFont("Sans Serif", 9));
  QTextCursor(&doc).insertText("Aries");
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(WriteRtfFile(dir.filePath("doc.rtf"), doc, error));
  QFile file(dir.filePath("doc.rtf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray rtf = file.readAll();
  EXPECT_FALSE(rtf.contains("Sans Serif;")) << rtf.constData();
  EXPECT_TRUE(rtf.contains(QByteArray::fromStdString(" " + sans + ";"))) << rtf.constData();
}

TEST(RtfCodec, WordProcessorFileReadsWithItsTextAndFormats) {
  const TTextDocument doc = ReadRtf(Fixture("wordpad.rtf"));
  const std::string glyphs = Utf8(GlyphFontChar(0xC0)) + Utf8(GlyphFontChar(0x8F)) + Utf8(GlyphFontChar(0xC9));
  ASSERT_EQ(doc.Lines.size(), 4u) << AllText(doc);
  EXPECT_EQ(doc.Lines[0].Text(), "The Lot of Fortune");
  EXPECT_EQ(doc.Lines[1].Text(), "Its place and\tits lord.");
  EXPECT_EQ(doc.Lines[2].Text(), "Caf\xC3\xA9 na\xC3\xAFve");
  EXPECT_EQ(doc.Lines[3].Text(), "shown" + glyphs + " end");

  const TTextRun &title = doc.Lines[0].Runs[0];
  EXPECT_EQ(title.Face, "Calibri");
  EXPECT_EQ(title.Size, 16);
  EXPECT_TRUE(title.Bold);
  EXPECT_EQ(doc.Lines[0].Align, taCenter);

  const TTextLine &second = doc.Lines[1];
  EXPECT_EQ(second.Tabs, (std::vector<int>{720, 2880}));
  ASSERT_EQ(second.Runs.size(), 5u);
  EXPECT_EQ(second.Runs[0].Face, "Times New Roman");  // the {\*\falt} inside the entry is no part of the name
  EXPECT_EQ(second.Runs[0].Size, 12);
  EXPECT_TRUE(second.Runs[1].Italic);
  EXPECT_EQ(second.Runs[3].Text, "lord");
  EXPECT_EQ(second.Runs[3].Color, 0xFF0000);
  EXPECT_EQ(second.Runs[4].Color, -1);

  EXPECT_EQ(doc.Lines[2].Align, taRight);
  EXPECT_TRUE(doc.Lines[2].Runs[0].Underline);
  EXPECT_EQ(doc.Lines[2].Runs[1].Color, 0x000080);
  EXPECT_EQ(doc.Lines[3].Runs[1].Face, "QuillGlyphs");
  EXPECT_EQ(doc.Lines[3].Runs[1].Text, glyphs + " ");
  EXPECT_EQ(AllText(doc).find("Dorotheus"), std::string::npos);
  EXPECT_EQ(AllText(doc).find("Normal"), std::string::npos);
  EXPECT_EQ(AllText(doc).find("89504e47"), std::string::npos);
  EXPECT_EQ(AllText(doc).find("nested"), std::string::npos);
}

TEST(RtfCodec, ReaderHonoursSkipCountsBinaryDataAndTableBounds) {
  struct TCase {
    const char *rtf;
    const char *text;
  } cases[] = {
      {"{\\rtf1\\uc2 A\\u8364\\'80\\'80B}", "A\xE2\x82\xAC" "B"},         // two fallback bytes skipped
      {"{\\rtf1\\uc0 A\\u8364 B}", "A\xE2\x82\xAC" "B"},                    // none
      {"{\\rtf1 A{\\*\\x {\\bin3 }}}}}B}", "AB"},                             // binary braces are data
      {"{\\rtf1 A\\bin4 {}\\}B}", "AB"},
      {"{\\rtf1 A\\bin999999999 xyz", "A"},                                 // longer than the file
      {"{\\rtf1 \\'zzA\\'4", "zzA"},                                        // a broken escape gives nothing
      {"{\\rtf1 A\\u-4064?B}", "A\xEF\x80\xA0" "B"},                        // negative \uN
      {"{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijk99999999999999999 A}", "A"},
  };
  for (const TCase &c : cases) EXPECT_EQ(AllText(ReadRtf(c.rtf)), std::string(c.text) + "\n") << c.rtf;

  // Indexes outside the tables give the default face and colour; sizes are bounded.
  const TTextDocument doc = ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}\\f7\\cf9\\fs99999 x\\f-3\\cf-1 y}");
  ASSERT_EQ(doc.Lines.size(), 1u);
  ASSERT_EQ(doc.Lines[0].Runs.size(), 1u);
  EXPECT_EQ(doc.Lines[0].Runs[0].Face, "");
  EXPECT_EQ(doc.Lines[0].Runs[0].Color, -1);
  EXPECT_EQ(doc.Lines[0].Runs[0].Size, 1638);
}

// Lines of one paragraph format hold one tab list between them, whether each paragraph sets
// it again (as our writer does) or takes it from the one before; a line of other stops has its own.
TEST(RtfCodec, LinesShareTheirTabLists) {
  std::string rtf = "{\\rtf1\\ansi\\pard\\tx720\\tx1440 a\\par b\\par\\pard\\tx720\\tx1440 c\\par";
  rtf += "\\pard\\tx360 d\\par\\pard\\tx720\\tx1440 e\\par\\pard f\\par}";
  const TTextDocument doc = ReadRtf(rtf);
  ASSERT_EQ(doc.Lines.size(), 6u) << AllText(doc);
  const TTabStops &first = doc.Lines[0].Tabs;
  EXPECT_EQ(first, (std::vector<int>{720, 1440}));
  for (size_t i : {1u, 2u, 4u}) EXPECT_TRUE(doc.Lines[i].Tabs.SharedWith(first)) << i;
  EXPECT_EQ(doc.Lines[3].Tabs, (std::vector<int>{360}));
  EXPECT_TRUE(doc.Lines[5].Tabs.empty());
  // Changing one line's stops leaves the others as they were.
  TTextLine changed = doc.Lines[1];
  changed.Tabs.push_back(2880);
  EXPECT_EQ(changed.Tabs, (std::vector<int>{720, 1440, 2880}));
  EXPECT_EQ(doc.Lines[1].Tabs, (std::vector<int>{720, 1440}));
  EXPECT_EQ(ReadRtf(WriteRtf(doc)).Lines[4].Tabs, first);
}

// A decimal stop is written as a word processor writes one and read back as one, through the
// file and through the rich-text pane; the kind belongs to its one stop and ends with \pard.
TEST(RtfCodec, DecimalStopsKeepTheirKind) {
  TTextDocument doc;
  TTextLine &line = doc.NewLine();
  line.Tabs = TTabStops({720, 2880, 4320}, {tkLeft, tkDecimal, tkLeft});
  line.Runs.push_back({"a\t 0.98\t1", "Arial", 10});
  const std::string rtf = WriteRtf(doc);
  EXPECT_NE(rtf.find("\\tx720\\tqdec\\tx2880\\tx4320\\"), std::string::npos) << rtf;
  EXPECT_EQ(ReadRtf(rtf).Lines[0].Tabs, line.Tabs);
  EXPECT_NE(ReadRtf(rtf).Lines[0].Tabs, (std::vector<int>{720, 2880, 4320}));
  QTextDocument pane;
  QTextCursor(&pane).setBlockFormat(BlockFormatOf(line));
  EXPECT_EQ(RunsOfDocument(pane).Lines[0].Tabs.Kinds(), (std::vector<TTabKind>{tkLeft, tkDecimal, tkLeft}));

  const TTextDocument read = ReadRtf("{\\rtf1\\pard\\tqdec\\tx100\\tx200 a\\par\\tqdec\\pard\\tx300 b\\par}");
  ASSERT_EQ(read.Lines.size(), 2u);
  EXPECT_EQ(read.Lines[0].Tabs.Kinds(), (std::vector<TTabKind>{tkDecimal, tkLeft}));
  EXPECT_EQ(read.Lines[1].Tabs, (std::vector<int>{300}));
}

TEST(RtfCodec, BrokenFilesReadWhatIsThere) {
  EXPECT_EQ(AllText(ReadRtf("{\\rtf1 {\\b Half a par")), "Half a par\n");
  EXPECT_EQ(AllText(ReadRtf("{\\rtf1 one}}}} two\\par three")), "one two\nthree\n");
  EXPECT_EQ(AllText(ReadRtf("{\\rtf1 {\\fonttbl{\\f0 Ari")), "");
  // Far deeper than the bound, without recursion; formats of the kept levels still close.
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 200000; ++i) deep += "{\\b ";
  deep += "deep";
  for (int i = 0; i < 200000; ++i) deep += "}";
  deep += " plain}";
  const TTextDocument doc = ReadRtf(deep);
  ASSERT_EQ(doc.Lines.size(), 1u);
  EXPECT_EQ(doc.Lines[0].Text(), "deep plain");
  EXPECT_TRUE(doc.Lines[0].Runs[0].Bold);
  EXPECT_FALSE(doc.Lines[0].Runs.back().Bold);
}

// A control byte in a font's name is no part of it, as the writer writes names: the glyph face
// stays the glyph face, read and written again.
TEST(RtfCodec, FontNamesHoldNoControlBytes) {
  for (const std::string &name : {std::string("Quill\0Glyphs;", 13), std::string("Quill\\'01Glyphs;"),
                                  std::string("Quill\\u1?Glyphs;")}) {
    const TTextDocument doc = ReadRtf("{\\rtf1{\\fonttbl{\\f1\\fcharset2 " + name + "}}\\f1 \\'27}");
    ASSERT_EQ(doc.Lines.size(), 1u) << name;
    EXPECT_EQ(doc.Lines[0].Runs[0].Face, "QuillGlyphs") << name;
    EXPECT_EQ(ReadRtf(WriteRtf(doc)).Lines[0], doc.Lines[0]) << name;
  }
}

TEST(RtfCodec, PlainFilesReadAsUtf8OrCodePage1252) {
  EXPECT_FALSE(IsRtf("{\\rt"));
  EXPECT_FALSE(IsRtf(" {\\rtf1}"));
  EXPECT_TRUE(IsRtf("{\\rtf1}"));
  EXPECT_EQ(PlainFileText("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(PlainFileText("\xEF\xBB\xBFsun"), "sun");
  EXPECT_EQ(PlainFileText("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");  // not UTF-8: code page 1252
}

TEST(RichTextDocument, QtDocumentSurvivesTheFileWithItsFormatsAndGlyphs) {
  QTextDocument doc;
  doc.setDefaultFont(QFont("DejaVu Sans", 9));
  QTextCursor cursor(&doc);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  centred.setTabPositions({QTextOption::Tab(48, QTextOption::LeftTab)});
  centred.setProperty(KeepWithNextBlock, true);
  cursor.setBlockFormat(centred);
  QTextCharFormat red;
  red.setForeground(QColor(200, 10, 20));
  red.setFontWeight(QFont::Bold);
  cursor.insertText("Mars <b>x</b>\t", red);
  QTextCharFormat glyph;
  glyph.setFontFamilies({"QuillGlyphs"});
  glyph.setFontPointSize(18);
  cursor.insertText(QString(QChar(0xF000 + 143)) + QChar(0xF000 + 212), glyph);
  cursor.insertBlock(QTextBlockFormat());
  cursor.insertText(QString::fromUtf8("\xCE\xA9 tail"));

  QTemporaryDir dir;
  const QString path = dir.filePath("doc.rtf");
  QString error;
  ASSERT_TRUE(WriteRtfFile(path, doc, error)) << error.toStdString();
  TTextFile file;
  ASSERT_TRUE(ReadTextFile(path, file, error));
  ASSERT_TRUE(file.Rich);
  QTextDocument back;
  back.setDefaultFont(QFont("DejaVu Sans", 9));
  SetDocumentText(back, file);

  EXPECT_EQ(back.toPlainText(), doc.toPlainText());
  const QTextBlock first = back.begin();
  EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  ASSERT_EQ(first.blockFormat().tabPositions().size(), 1);
  EXPECT_EQ(first.blockFormat().tabPositions()[0].position, 48.0);
  EXPECT_TRUE(first.blockFormat().boolProperty(KeepWithNextBlock));
  EXPECT_FALSE(first.next().blockFormat().boolProperty(KeepWithNextBlock));
  auto it = first.begin();
  const QTextCharFormat f0 = it.fragment().charFormat();
  EXPECT_EQ(it.fragment().text(), QString("Mars <b>x</b>\t"));
  EXPECT_EQ(f0.foreground().color(), QColor(200, 10, 20));
  EXPECT_EQ(f0.fontWeight(), QFont::Bold);
  ++it;
  EXPECT_EQ(it.fragment().text(), QString(QChar(0xF000 + 143)) + QChar(0xF000 + 212));
  EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList(), QStringList{"QuillGlyphs"});
  EXPECT_EQ(it.fragment().charFormat().fontPointSize(), 18.0);

  // A file that cannot be read names its full path and the reason, and leaves the target alone.
  TTextFile untouched = file;
  EXPECT_FALSE(ReadTextFile(dir.filePath("missing.txt"), untouched, error));
  EXPECT_EQ(error, QString("Cannot open file \"%1\". %2").arg(dir.filePath("missing.txt"), QString::fromLocal8Bit(std::strerror(ENOENT))));
  EXPECT_TRUE(untouched.Rich);
  // A file above the limit is refused (this one is all holes).
  const QString huge = dir.filePath("huge.rtf");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 ");
    ASSERT_TRUE(f.resize(MaxTextFileSize + (1 << 20)));
  }
  EXPECT_FALSE(ReadTextFile(huge, untouched, error));
  EXPECT_EQ(error, QString("Cannot open file \"%1\". The file is larger than %2, the most that can be opened.")
                       .arg(huge, QString::fromStdString(ReadLimitText(MaxTextFileSize))));
  EXPECT_TRUE(untouched.Rich);
  // A failed write leaves the old file as it was.
  EXPECT_FALSE(WriteRtfFile(dir.filePath("no/such/dir/x.rtf"), doc, error));
  EXPECT_TRUE(error.startsWith(QString("Cannot create file \"%1\". ").arg(dir.filePath("no/such/dir/x.rtf"))));
}

// A page with bold, italic, colour, 20 pt, Greek, emoji, a table, a bulleted list, an image and a
// link, converted by LibreOffice 7.4 (soffice --headless --convert-to rtf): the body's 12 pt
// stand only in its style sheet.
TEST(RtfCodec, ALibreOfficeFileReadsAsTextAReaderCanUse) {
  const TTextDocument doc = ReadRtf(Fixture("libreoffice.rtf"));
  std::vector<std::string> texts;
  for (const TTextLine &l : doc.Lines) texts.push_back(l.Text());
  const auto line = [&](const std::string &text) -> const TTextLine & {
    static const TTextLine none;
    const auto it = std::find(texts.begin(), texts.end(), text);
    return it == texts.end() ? none : doc.Lines[it - texts.begin()];
  };
  // Each table row a line, its cells parted by tabs at the cells' edges.
  const TTextLine &header = line("Planet\tSign\tDegree");
  ASSERT_FALSE(header.Runs.empty()) << AllText(doc);
  EXPECT_EQ(header.Tabs.size(), 2u);
  EXPECT_FALSE(line("Sun\tLeo\t15\xC2\xB0" "30\xE2\x80\xB2").Runs.empty());
  EXPECT_FALSE(line("Moon\tCancer\t2\xC2\xB0" "05\xE2\x80\xB2").Runs.empty());
  // Each list item a line of its own, after its bullet.
  EXPECT_FALSE(line("\xE2\x80\xA2\tFirst bullet ").Runs.empty()) << AllText(doc);
  EXPECT_FALSE(line("\xE2\x80\xA2\tSecond bullet ").Runs.empty());
  // The sizes of the style sheet, and those the text sets.
  const TTextLine &body = line("Plain body text in twelve points.");
  ASSERT_EQ(body.Runs.size(), 1u);
  EXPECT_EQ(body.Runs[0].Size, 12);
  EXPECT_EQ(body.Runs[0].Face, "Liberation Serif");
  const TTextLine &formats = line("Bold words, italic words, red words and twenty points.");
  ASSERT_EQ(formats.Runs.size(), 8u) << AllText(doc);
  EXPECT_TRUE(formats.Runs[0].Bold);
  EXPECT_TRUE(formats.Runs[2].Italic);
  EXPECT_EQ(formats.Runs[4].Color, 0xC00000);
  EXPECT_EQ(formats.Runs[6].Size, 20);
  EXPECT_EQ(formats.Runs[7].Size, 12);
  EXPECT_NE(AllText(doc).find("\xE1\xBC\x88\xCF\x83\xCF\x84\xCF\x81"), std::string::npos);  // Greek
  EXPECT_NE(AllText(doc).find(Utf8(0x1F31E) + Utf8(0x1F319)), std::string::npos);           // emoji
  EXPECT_FALSE(line("A link: the Leo page.").Runs.empty());
  // The picture and the link's address are what the document cannot keep.
  EXPECT_FALSE(line("An image:  after it.").Runs.empty());
  EXPECT_EQ(doc.Lost, unsigned(rlPictures | rlTables | rlLists | rlLinks));
  // The header row's cells are centred in the file; its line stays where its cells are.
  EXPECT_EQ(header.Align, taLeft);
  EXPECT_EQ(AllText(doc).find("89504e47"), std::string::npos);
  EXPECT_EQ(AllText(doc).find("Text Body"), std::string::npos);

  // Every kind of content the model cannot keep is told by its kind, so that the question
  // before saving over the file can name it.
  struct TCase {
    const char *rtf;
    unsigned lost;
  } cases[] = {
      {"{\\rtf1 plain\\par}", 0},
      {"{\\rtf1 a{\\pict\\pngblip 89}\\par}", rlPictures},
      {"{\\rtf1 a{\\*\\shppict{\\pict 89}}\\par}", rlPictures},
      {"{\\rtf1 a{\\object\\objemb x}\\par}", rlPictures},
      {"{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}", rlFields},
      {"{\\rtf1 a{\\footnote note}\\par}", rlNotes},
      {"{\\rtf1 {\\*\\bkmkstart x}a\\par}", 0},
      // Definitions lose nothing: only what the text applies.
      {"{\\rtf1 {\\stylesheet{\\s1\\ls1\\ilvl0 List;}}{\\*\\listtable{\\list{\\*\\pn x}}}a\\par}", 0},
      {"{\\rtf1 \\trowd\\cellx2000\\intbl A\\cell\\row\\pard\\par}", rlTables},
      {"{\\rtf1 {\\listtext \\'95\\tab}\\ls1\\ilvl0 item\\par}", rlLists},
      {"{\\rtf1 {\\pntext \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}item\\par}", rlLists},
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt leo}}\\par}", rlLinks},
      // As Word writes it: the instruction in a group of its own, after formats.
      {"{\\rtf1 {\\field{\\*\\fldinst {\\rtlch\\fcs1 \\af0 HYPERLINK \"x\" }}{\\fldrslt a}}\\par}", rlLinks},
      {"{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a}}}",
       rlFields | rlLinks},
  };
  for (const TCase &c : cases) EXPECT_EQ(ReadRtf(c.rtf).Lost, c.lost) << c.rtf;
  // A row's line is left where its cells are, whatever its cells' paragraphs say.
  const TTextDocument row = ReadRtf("{\\rtf1 \\trowd\\cellx2000\\cellx4000\\pard\\intbl\\qc A\\cell B\\cell\\row"
                                    "\\pard\\qc centred\\par}");
  ASSERT_EQ(row.Lines.size(), 2u);
  EXPECT_EQ(row.Lines[0].Text(), "A\tB");
  EXPECT_EQ(row.Lines[0].Align, taLeft);
  EXPECT_EQ(row.Lines[0].Tabs, TTabStops({2000}));
  EXPECT_EQ(row.Lines[1].Align, taCenter);
}

// An empty paragraph keeps the size of its mark both ways, so that the gaps of a 16-point text
// come back at 16 points whatever the reader's own size.
TEST(RtfCodec, EmptyLinesKeepTheirSize) {
  TTextDocument doc;
  doc.NewLine().Runs.push_back(MakeRun("Aries", "Arial", 16));
  doc.NewLine().Runs.push_back(MakeRun("", "Arial", 16));
  doc.NewLine().Runs.push_back(MakeRun("A sign of fire.", "Arial", 16));
  const std::string rtf = WriteRtf(doc, Options("Arial", 8));
  EXPECT_NE(rtf.find("\\pard\\ltrpar\\ql\\plain\\f0\\fs32\\afs32 \\par"), std::string::npos) << rtf;
  const TTextDocument back = ReadRtf(rtf);
  ASSERT_EQ(back.Lines.size(), 3u);
  EXPECT_EQ(back.Lines[1], doc.Lines[1]);
  // Another writer's empty paragraphs take the size in force at their mark.
  const TTextDocument other = ReadRtf("{\\rtf1{\\*\\defchp\\fs22}\\fs40 a\\par\\par\\plain\\par}");
  ASSERT_EQ(other.Lines.size(), 3u);
  EXPECT_EQ(other.Lines[1].Runs.at(0).Size, 20);
  EXPECT_EQ(other.Lines[2].Runs.at(0).Size, 11);  // \plain: the document's default size
}

namespace {

// Where each paragraph's lines stand once laid out: top and height, paragraph by paragraph.
std::vector<std::pair<double, double>> LaidOutLines(QTextDocument &doc) {
  doc.setTextWidth(2000);  // no paragraph wraps
  std::vector<std::pair<double, double>> lines;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const double top = doc.documentLayout()->blockBoundingRect(b).top();
    for (int k = 0; k < b.layout()->lineCount(); ++k)
      lines.emplace_back(top + b.layout()->lineAt(k).y(), b.layout()->lineAt(k).height());
  }
  return lines;
}

}  // namespace

// Runs of alike empty paragraphs share bounded blocks (a file of bare "\par" would cost Qt more
// than a hundred bytes a mark), yet every paragraph reads back as its own with its size and
// format, stands where a block of its own would put it, and counts as a line; edits recount.
TEST(RichTextDocument, AlikeEmptyParagraphsShareBlocksYetStayParagraphs) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Times New Roman;}}"
                    "\\pard\\plain\\f0\\fs20 Aries\\par";
  for (int k = 0; k < 150; ++k) rtf += "\\par";                // three blocks: 64, 64 and 22
  rtf += "\\fs32\\par\\par\\par\\qc\\par\\par\\pard\\plain\\f1\\fs20\\par";  // size, alignment, face
  rtf += "\\f0 Fire.\\par\\par\\par}";
  const TTextDocument read = ReadRtf(rtf);
  ASSERT_EQ(read.Lines.size(), 160u);
  TTextFile file;
  file.Rich = true;
  file.Rtf = rtf;
  QTextDocument doc;
  doc.setDefaultFont(QFont("DejaVu Sans", 9));
  SetDocumentText(doc, file);
  EXPECT_EQ(doc.blockCount(), 9);
  EXPECT_EQ(RunsOfDocument(doc).Lines, read.Lines);
  EXPECT_EQ(doc.lineCount(), 160);

  // The same paragraphs one to a block, as a reference.
  QTextDocument separate;
  separate.setDefaultFont(doc.defaultFont());
  QTextCursor cursor(&separate);
  for (size_t i = 0; i < read.Lines.size(); ++i) {
    const TTextLine &line = read.Lines[i];
    if (i == 0) cursor.setBlockFormat(BlockFormatOf(line)), cursor.setBlockCharFormat(CharFormatOf(line.Runs[0]));
    else cursor.insertBlock(BlockFormatOf(line), CharFormatOf(line.Runs[0]));
    for (const TTextRun &run : line.Runs) cursor.insertText(QString::fromStdString(run.Text), CharFormatOf(run));
  }
  const auto joined = LaidOutLines(doc), reference = LaidOutLines(separate);
  ASSERT_EQ(joined.size(), reference.size());
  for (size_t i = 0; i < joined.size(); ++i) {
    EXPECT_NEAR(joined[i].first, reference[i].first, 0.01) << "paragraph " << i;
    EXPECT_NEAR(joined[i].second, reference[i].second, 0.01) << "paragraph " << i;
  }
  EXPECT_NEAR(doc.size().height(), separate.size().height(), 0.01);

  // A place inside a shared block names its own paragraph; a paragraph mark typed there and a
  // line removed are counted again.
  QTextCursor at(&doc);
  at.setPosition(doc.findBlockByLineNumber(100).position());
  at.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 100 - doc.findBlockByLineNumber(100).firstLineNumber());
  EXPECT_EQ(ParagraphPlace(at).Paragraph, 100);
  at.insertText("Leo");
  EXPECT_EQ(ParagraphPlace(at).Paragraph, 100);
  EXPECT_EQ(ParagraphPlace(at).Column, 3);
  at.insertBlock();
  EXPECT_EQ(ParagraphPlace(at).Paragraph, 101);
  EXPECT_EQ(ParagraphPlace(at).Column, 0);
  at.deleteChar();  // the line break after: the next empty paragraph joins this one
  EXPECT_EQ(doc.lineCount(), 160);
  const TTextDocument edited = RunsOfDocument(doc);
  ASSERT_EQ(edited.Lines.size(), 160u);
  EXPECT_EQ(edited.Lines[100].Text(), "Leo");
  EXPECT_EQ(edited.Lines[101].Runs, read.Lines[101].Runs);
  EXPECT_EQ(edited.Lines[102], read.Lines[102]);

  // A line separator in a file, as \u8232 or in plain text, counts as the paragraph it is saved as.
  file.Rtf = "{\\rtf1 Fire.\\u8232?Water.\\par}";
  SetDocumentText(doc, file);
  EXPECT_EQ(doc.lineCount(), 2);
  EXPECT_EQ(RunsOfDocument(doc).Lines.size(), 2u);
  file.Rich = false;
  file.Plain = QString("Fire.") + QChar::LineSeparator + "Water.\nEarth.";
  SetDocumentText(doc, file);
  EXPECT_EQ(doc.lineCount(), 3);
}

// A table whose glyph cells the file writes as words, wider than the glyphs the screen shows:
// the stops move on, the same in every line of the table (its header and the spacer between), so
// that every cell stays in its column; a cell that runs past its stop on the screen too, and a
// table of no words, keep theirs. A lot's word that its label says already is hidden text, which
// the program reads back as the glyph.
TEST(RtfCodec, WrittenWordsMoveTheStopsOfTheirTable) {
  const std::string spirit = Utf8(0xF000 + 182), sun = Utf8(0xF000 + 208), mars = Utf8(0xF000 + 212);
  TTextDocument doc;
  const auto line = [&doc](std::vector<int> stops, TTextRun run) {
    TTextLine &l = doc.NewLine();
    l.Tabs = TTabStops(std::move(stops));
    l.Runs.push_back(std::move(run));
  };
  line({400, 800}, MakeRun("Pl\tDom\tLimit", "Arial", 8));
  line({}, MakeRun(" ", "Arial", 8));
  line({400, 800}, MakeRun(sun + "\t" + mars + "\t" + mars, GlyphFaceName, 12));
  line({400, 800}, MakeRun(spirit + "\t" + mars + "\t" + sun, GlyphFaceName, 12));
  line({}, MakeRun("Lots", "Arial", 8));
  line({100, 800}, MakeRun("A long first cell\tx\ty", "Arial", 8));
  line({}, MakeRun("Named", "Arial", 8));
  line({1000}, MakeRun(spirit + " (Spirit)\t" + sun, GlyphFaceName, 12));
  TRtfWriteOptions options = Options("Arial", 8);
  // 80 twips a character; a glyph of the glyph font 100.
  options.Measure = [](const TTextRun &run) {
    double w = 0;
    for (size_t i = 0; i < run.Text.size();) {
      char32_t c = 0;
      if (!NextUtf8(run.Text, i, c)) ++i;
      w += c >= 0xF000 ? 100 : 80;
    }
    return w;
  };
  const TTextDocument back = ReadRtf(WriteRtf(doc, options));
  ASSERT_EQ(back.Lines.size(), doc.Lines.size());
  // "Spirit" (480) and the gap (180) reach past 400, and the stops after it move as far.
  EXPECT_EQ(back.Lines[0].Tabs, (std::vector<int>{660, 1060}));
  EXPECT_EQ(back.Lines[2].Tabs, back.Lines[0].Tabs);
  EXPECT_EQ(back.Lines[3].Tabs, back.Lines[0].Tabs);
  // Its own table, which runs past its stop on the screen already.
  EXPECT_EQ(back.Lines[5].Tabs, (std::vector<int>{100, 800}));
  EXPECT_EQ(back.Lines[7].Tabs, (std::vector<int>{1000}));
  for (size_t i = 0; i < doc.Lines.size(); ++i) EXPECT_EQ(back.Lines[i].Text(), doc.Lines[i].Text()) << i;
  // Without a measure the stops are the screen's.
  EXPECT_EQ(ReadRtf(WriteRtf(doc)).Lines[3].Tabs, doc.Lines[3].Tabs);
  const std::string rtf = WriteRtf(doc, options);
  EXPECT_NE(rtf.find("\\v\\horionglyph182 Spirit}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\v\\horionglyph182 Spirit}{"), rtf.rfind("\\v\\horionglyph182 Spirit}{")) << "once: the lot row";
}
