#include "reports/LordImages.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <string>

#include "core/GlyphCodes.h"
#include "platform/GifWriter.h"
#include "platform/GlyphFont.h"

bool WriteLordImages(const QString &folder, QString &error) {
  struct TLord {
    const char *name;
    int code;
  };
  const TLord lords[] = {{"Sun", GlyphCode::Sun},         {"Moon", GlyphCode::Moon},
                         {"Mercury", GlyphCode::Mercury}, {"Venus", GlyphCode::Venus},
                         {"Mars", GlyphCode::Mars},       {"Jupiter", GlyphCode::Jupiter},
                         {"Saturn", GlyphCode::Saturn},   {"NN", GlyphCode::NorthNode},
                         {"SN", GlyphCode::SouthNode},    {"-", '-'}};
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("Cannot create folder \"%1\".").arg(QFileInfo(folder).absoluteFilePath());
    return false;
  }
  QFont font(GlyphFontFamily());
  font.setPixelSize(22);
  // Smoothed in grey against white: the pages they stand on are white or nearly so, where the
  // edges blend in, and grey keeps the image to a few colours.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  for (const TLord &lord : lords) {
    const QString path = QDir(folder).filePath(QString(lord.name) + ".gif");
    if (QFileInfo::exists(path)) continue;
    QImage image(28, 28, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::TextAntialiasing);
      p.setFont(font);
      p.setPen(Qt::black);
      const std::u32string glyph(1, GlyphChar(lord.code));
      p.drawText(image.rect(), Qt::AlignCenter, QString::fromUcs4(glyph.c_str(), 1));
    }
    // The white around the glyph is the page's own colour, whatever the template makes it.
    if (!WriteGifFile(image, path, error, qRgb(255, 255, 255))) return false;
  }
  return true;
}
