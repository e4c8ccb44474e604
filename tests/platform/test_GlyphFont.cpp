#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextDocument>
#include <vector>

#include "core/GlyphCodes.h"
#include "platform/GlyphFont.h"
#include "platform/RichTextDocument.h"
#include "support/TestEnv.h"

namespace {
QString Glyph(int code) {
  const char32_t c = GlyphChar(code);
  return QString::fromUcs4(&c, 1);
}

// The glyph font alone, with no fallback to other fonts: a code the font lacks draws nothing.
QFont GlyphFont(int pixelSize) {
  QFont font(GlyphFontFamily());
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
  return font;
}

constexpr int kCell = 64;

// One code drawn black on white, centred on its advance, in a square cell.
QImage DrawCode(int code) {
  QImage image(kCell, kCell, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(GlyphFont(40));
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, kCell, kCell), Qt::AlignCenter, Glyph(code));
  return image;
}

int InkPixels(const QImage &image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++ink;
  return ink;
}

bool FamilyKnown() {
  for (const QString &family : QFontDatabase::families())
    if (family.compare(GlyphFontFamily(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Every code of the table in a labelled strip, so that the glyphs can be looked at.
void SaveStrip(const QString &path) {
  const int columns = 8, cellW = 160, cellH = 140;
  const int rows = (GlyphCodeTableCount + columns - 1) / columns + 1;
  QImage image(columns * cellW, rows * cellH, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont label;
  label.setPixelSize(12);
  auto cell = [&](int i, const QString &glyphs, const QString &caption, int pixelSize = 80) {
    const QRect r((i % columns) * cellW, (i / columns) * cellH, cellW, cellH);
    painter.setPen(Qt::lightGray);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.setFont(GlyphFont(pixelSize));
    painter.drawText(r.adjusted(0, 4, 0, -24), Qt::AlignCenter, glyphs);
    painter.setFont(label);
    painter.drawText(r.adjusted(2, 0, -2, -4), Qt::AlignHCenter | Qt::AlignBottom, caption);
  };
  for (int i = 0; i < GlyphCodeTableCount; ++i)
    cell(i, Glyph(GlyphCodeTable[i].code),
         QString::number(GlyphCodeTable[i].code) + " " + GlyphCodeTable[i].name);
  const int next = ((GlyphCodeTableCount + columns - 1) / columns) * columns;
  cell(next, QStringLiteral("01234"), QStringLiteral("digits"), 40);
  cell(next + 1, QStringLiteral("56789"), QStringLiteral("digits"), 40);
  cell(next + 2, QStringLiteral("-1.5 2:3"), QStringLiteral("- . : blank"), 40);
  cell(next + 3, QStringLiteral("12") + Glyph(GlyphCode::Degree) + QStringLiteral("34") + Glyph(GlyphCode::Minute),
       QStringLiteral("12 deg 34 min"), 40);
  cell(next + 4, QStringLiteral("7") + Glyph(GlyphCode::Leo) + QStringLiteral("05") + Glyph(GlyphCode::Retrograde),
       QStringLiteral("7 Leo 05 retrograde"), 40);
  painter.end();
  image.save(path);
}

class GlyphFontTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(RegisterGlyphFontFromResource()); }
};
}  // namespace

TEST_F(GlyphFontTest, FoundByFamilyInAnyCase) {
  for (const QString &name : {QStringLiteral("QuillGlyphs"), QStringLiteral("quillglyphs")}) {
    QFont font(name);
    font.setStyleStrategy(QFont::NoFontMerging);
    EXPECT_EQ(QFontInfo(font).family(), GlyphFontFamily()) << name.toStdString();
    EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(GlyphChar(GlyphCode::CapricornOther)));
  }
  // The font carries a PostScript name of its own (UTF-16BE in the name table).
  const QByteArray names = QRawFont::fromFont(GlyphFont(20)).fontTable("name");
  const QString ps = QStringLiteral("QuillGlyphs-Regular");
  QByteArray utf16be;
  for (QChar c : ps) utf16be.append(char(0)).append(char(c.unicode()));
  EXPECT_TRUE(names.contains(utf16be));
}

TEST_F(GlyphFontTest, EveryCodeHasItsOwnGlyphWithInk) {
  const QRawFont raw = QRawFont::fromFont(GlyphFont(40));
  std::vector<QImage> drawn;
  for (int i = 0; i < GlyphCodeTableCount; ++i) {
    const int code = GlyphCodeTable[i].code;
    EXPECT_TRUE(raw.supportsCharacter(GlyphChar(code))) << code << " " << GlyphCodeTable[i].name;
    drawn.push_back(DrawCode(code));
    EXPECT_GT(InkPixels(drawn.back()), 20) << code << " " << GlyphCodeTable[i].name;
  }
  for (int i = 0; i < GlyphCodeTableCount; ++i)
    for (int j = i + 1; j < GlyphCodeTableCount; ++j)
      EXPECT_NE(drawn[i], drawn[j]) << GlyphCodeTable[i].name << " and " << GlyphCodeTable[j].name;
  SaveStrip(QDir(QCoreApplication::applicationDirPath()).filePath("glyph_font_strip.png"));
}

// A glyph with a standard character draws it with the same outline, so that a report written
// with standard characters shows the program's glyphs where the font is installed.
TEST_F(GlyphFontTest, EveryGlyphDrawsItsStandardCharacterToo) {
  QFont font = GlyphFont(40);
  font.setHintingPreference(QFont::PreferNoHinting);
  const QRawFont raw = QRawFont::fromFont(font);
  int standard = 0;
  for (int i = 0; i < GlyphCodeTableCount; ++i) {
    const TGlyphCharacter &g = GlyphCodeTable[i];
    if (!g.standard) continue;
    ++standard;
    const char32_t s = g.standard;
    ASSERT_TRUE(raw.supportsCharacter(s)) << g.name;
    const quint32 own = raw.glyphIndexesForString(Glyph(g.code)).value(0);
    const quint32 std = raw.glyphIndexesForString(QString::fromUcs4(&s, 1)).value(0);
    // Capricorn's character is its European form's.
    if (g.code == GlyphCode::CapricornOther) continue;
    EXPECT_EQ(raw.pathForGlyph(std), raw.pathForGlyph(own)) << g.name;
    EXPECT_EQ(raw.advancesForGlyphIndexes(QList<quint32>{std}), raw.advancesForGlyphIndexes(QList<quint32>{own})) << g.name;
  }
  EXPECT_EQ(standard, 34);  // both Capricorn forms among them
}

TEST_F(GlyphFontTest, NumbersKeepTheirAsciiPlaces) {
  const QRawFont raw = QRawFont::fromFont(GlyphFont(40));
  std::vector<QImage> digits;
  for (char c : std::string("0123456789-.: ")) {
    EXPECT_TRUE(raw.supportsCharacter(QChar(c))) << c;
    EXPECT_TRUE(raw.supportsCharacter(GlyphChar(c))) << c;
  }
  for (int d = 0; d <= 9; ++d) {
    digits.push_back(DrawCode('0' + d));
    EXPECT_GT(InkPixels(digits.back()), 20) << d;
    for (int e = 0; e < d; ++e) EXPECT_NE(digits[e], digits[d]) << e << " and " << d;
  }
  EXPECT_GT(InkPixels(DrawCode('-')), 0);
  EXPECT_EQ(InkPixels(DrawCode(' ')), 0);
  // The degree mark is small and high, not another full-size glyph.
  const QRectF degree = raw.boundingRect(raw.glyphIndexesForString(Glyph(GlyphCode::Degree)).value(0));
  const QRectF zero = raw.boundingRect(raw.glyphIndexesForString(QStringLiteral("0")).value(0));
  EXPECT_LT(degree.height(), zero.height() / 2);
  EXPECT_LT(degree.bottom(), zero.center().y());
}

TEST_F(GlyphFontTest, InstallWritesTheFontIntoTheWorkingFolder) {
  TTestEnv env;
  UninstallGlyphFont();
  // Once the program has run, the font is also in the user's own font folder, and this process's
  // registration can no longer be told apart from it.
  if (FamilyKnown()) GTEST_SKIP() << "the glyph font is installed in this user's fonts";
  ASSERT_TRUE(InstallGlyphFont());
  QFile file(QDir(env.WorkDir()).filePath("quillfont.ttf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), GlyphFontData());
  EXPECT_TRUE(FamilyKnown());
  UninstallGlyphFont();
  EXPECT_FALSE(FamilyKnown());
}

TEST_F(GlyphFontTest, InstallReplacesAStaleFileAndSurvivesAnUnwritableFolder) {
  TTestEnv env;
  UninstallGlyphFont();
  const QString path = QDir(env.WorkDir()).filePath("quillfont.ttf");
  {
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("not a font");
  }
  ASSERT_TRUE(InstallGlyphFont(env.WorkDir()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), GlyphFontData());
  UninstallGlyphFont();

  // No folder to write into: the font still comes from the resource, nothing is written, and
  // the reason names the file.
  const QString missing = QDir(env.Root()).filePath("missing");
  QString error;
  ASSERT_TRUE(InstallGlyphFont(missing, &error));
  EXPECT_TRUE(FamilyKnown());
  EXPECT_FALSE(QFile::exists(QDir(missing).filePath("quillfont.ttf")));
  EXPECT_TRUE(error.contains(QDir(missing).filePath("quillfont.ttf")) && error.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
      << error.toStdString();
  UninstallGlyphFont();
}

// Registered with the system: another program started afterwards finds the family through
// fontconfig. The user's folders are a temporary one's here.
TEST_F(GlyphFontTest, InstalledForTheUserOtherProgramsFindIt) {
  TTestEnv env;
  const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldCache = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_DATA_HOME", (env.Root() + "/data").toUtf8());
  qputenv("XDG_CACHE_HOME", (env.Root() + "/cache").toUtf8());
  EXPECT_EQ(InstallGlyphFontForUser(), QString());
  const QString installed = env.Root() + "/data/fonts/quillfont.ttf";
  QFile file(installed);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), GlyphFontData());
  file.close();
  QProcess list;
  list.start("sh", {"-c", "fc-list | grep -i quill"});
  ASSERT_TRUE(list.waitForFinished(30000));
  const QString found = QString::fromUtf8(list.readAllStandardOutput());
  EXPECT_TRUE(found.contains(installed) && found.contains("QuillGlyphs")) << found.toStdString();
  // A file already in place is left alone; a changed one is written again.
  const QDateTime written = QFileInfo(installed).lastModified();
  EXPECT_EQ(InstallGlyphFontForUser(), QString());
  EXPECT_EQ(QFileInfo(installed).lastModified(), written);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("damaged");
  file.close();
  EXPECT_EQ(InstallGlyphFontForUser(), QString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), GlyphFontData());
  qputenv("XDG_DATA_HOME", oldData);
  qputenv("XDG_CACHE_HOME", oldCache);
  if (oldData.isEmpty()) qunsetenv("XDG_DATA_HOME");
  if (oldCache.isEmpty()) qunsetenv("XDG_CACHE_HOME");
}

// At start the install only begins: the file is written and fontconfig's scan runs on its own.
// An RTF report saved meanwhile waits for the scan, so that the word processor opening it finds
// the font. A stand-in fc-cache that takes its time marks its folder when it is done.
TEST_F(GlyphFontTest, BegunInstallGoesOnAloneAndIsDoneBeforeAnRtfReportIsSaved) {
  TTestEnv env;
  const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldPath = qgetenv("PATH");
  qputenv("XDG_DATA_HOME", (env.Root() + "/data").toUtf8());
  QDir(env.Root()).mkpath("bin");
  {
    QFile tool(env.Root() + "/bin/fc-cache");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\nsleep 0.5\ntouch \"$1/scanned\"\n");
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  qputenv("PATH", (env.Root() + "/bin:").toUtf8() + oldPath);
  const QString folder = env.Root() + "/data/fonts";

  EXPECT_EQ(StartGlyphFontInstallForUser(), QString());
  QFile file(folder + "/quillfont.ttf");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), GlyphFontData());
  EXPECT_FALSE(QFile::exists(folder + "/scanned")) << "the start waited for fontconfig";

  QTextDocument report;
  report.setPlainText("Sun in Gemini");
  QString error;
  ASSERT_TRUE(WriteRtfFile(env.WorkDir() + "/report.rtf", report, error)) << error.toStdString();
  EXPECT_TRUE(QFile::exists(folder + "/scanned")) << "the report was saved before fontconfig knew the font";

  // The font in place already: nothing is begun, and nothing waits.
  QFile::remove(folder + "/scanned");
  EXPECT_EQ(StartGlyphFontInstallForUser(), QString());
  FinishGlyphFontInstallForUser();
  EXPECT_FALSE(QFile::exists(folder + "/scanned"));

  qputenv("PATH", oldPath);
  if (oldData.isEmpty()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", oldData);
}
