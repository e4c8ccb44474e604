#pragma once
// What the drawing tests read from a picture and from the texts a drawing wrote.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "core/GlyphCodes.h"
#include "display/ChartCanvas.h"
#include "display/PXUniWheel.h"
#include "support/InkCoverage.h"

// The character of the glyph font for a glyph code.
inline QString Glyph(int code) {
  const char32_t c = GlyphChar(code);
  return QString::fromUcs4(&c, 1);
}

inline QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }


// The bounding box of the pixels of one colour's ink inside a square around a point.
inline QRect InkBox(const QImage &img, int cx, int cy, int half, QRgb colour) {
  QRect box;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x)
      if (img.valid(x, y) && Covers(img.pixel(x, y), colour)) box |= QRect(x, y, 1, 1);
  return box;
}

inline const TTextRecord *FindText(const std::vector<TTextRecord> &log, int x, int y) {
  for (const TTextRecord &r : log)
    if (r.x == x && r.y == y) return &r;
  return nullptr;
}

inline int CountText(const std::vector<TTextRecord> &log, const QString &text) {
  int n = 0;
  for (const TTextRecord &r : log) n += r.text == text;
  return n;
}

// Saves a picture for looking at when HORION_RENDER_PNG_DIR names a folder.
inline void Keep(const QImage &img, const QString &name) {
  const QByteArray dir = qgetenv("HORION_RENDER_PNG_DIR");
  if (!dir.isEmpty()) img.save(QDir(QString::fromUtf8(dir)).filePath(name));
}

// The one-degree tick of a degree that lies level (the Ascendant there puts it at nine
// o'clock): at an odd image width its ink stands on the wheel's row, at an even width one
// pixel above it.
inline void ExpectLevelTickShifted(const QImage &img, const TPXUniWheel &w, int degree) {
  const int x = (w.DegreeTickStartX(degree) + w.DegreeTickEndX(degree)) / 2;
  const int y = w.DegreeTickStartY(degree);
  ASSERT_EQ(w.DegreeTickEndY(degree), y);
  const bool odd = img.width() % 2;
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  EXPECT_EQ(img.pixel(x, y), odd ? black : white) << img.width();
  EXPECT_EQ(img.pixel(x, y - 1), odd ? white : black) << img.width();
}
