// The GIF writer: the file decodes (with giflib's own reader) to the image's very pixels, is
// written whole with mode 0644, and a failed write leaves the old file.
#include <gtest/gtest.h>
#include <gif_lib.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/GifWriter.h"

namespace {

// Decodes a GIF file to an image, through giflib and nothing of ours.
QImage DecodeGif(const QString &path) {
  int error = 0;
  GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
  if (!gif) return {};
  QImage out;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1) {
    const SavedImage &frame = gif->SavedImages[0];
    const ColorMapObject *map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    out = QImage(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    for (int y = 0; y < gif->SHeight; ++y)
      for (int x = 0; x < gif->SWidth; ++x) {
        const GifColorType c = map->Colors[frame.RasterBits[y * gif->SWidth + x]];
        out.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
      }
  }
  DGifCloseFile(gif, &error);
  return out;
}

// The colour that the file's graphics control extension makes transparent, read by giflib; none
// when the file has no such extension or names no transparent index.
std::optional<QRgb> TransparentColour(const QString &path) {
  int error = 0;
  GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
  if (!gif) return std::nullopt;
  std::optional<QRgb> out;
  GraphicsControlBlock control{};
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK &&
      control.TransparentColor != NO_TRANSPARENT_COLOR) {
    const GifColorType c = gif->SColorMap->Colors[control.TransparentColor];
    out = qRgb(c.Red, c.Green, c.Blue);
  }
  DGifCloseFile(gif, &error);
  return out;
}

QImage ChartLikeImage(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QColor(200, 0, 0));
  p.drawEllipse(10, 10, side - 20, side - 20);
  p.fillRect(side / 3, side / 3, side / 4, side / 5, QColor(0, 120, 40));
  p.setPen(Qt::black);
  p.drawLine(0, side / 2, side, side / 2);
  return image;
}

}  // namespace

TEST(GifWriter, EveryPixelComesBackAndTheFileIsReadableByAll) {
  QTemporaryDir dir;
  const QString path = dir.filePath("chart.gif");
  for (int side : {1, 17, 639}) {
    const QImage image = ChartLikeImage(side);
    QString error;
    ASSERT_TRUE(WriteGifFile(image, path, error)) << error.toStdString();
    const QImage back = DecodeGif(path);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) ASSERT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
  }
}

// The fullest exact palette: 256 colours scattered over the whole range (black and white among
// them, white last), each in a run and then alone, so that every colour is met both ways.
TEST(GifWriter, TwoHundredFiftySixColoursComeBackExactly) {
  std::vector<QRgb> colours{qRgb(0, 0, 0)};
  std::uint32_t x = 12345;
  while (colours.size() < 255) {
    x = x * 1103515245u + 12345u;
    const QRgb c = (x >> 4) & 0xFFFFFF;
    if (c != 0xFFFFFF && std::find(colours.begin(), colours.end(), c | 0xFF000000) == colours.end())
      colours.push_back(c | 0xFF000000);
  }
  colours.push_back(qRgb(255, 255, 255));
  QImage image(256, 9, QImage::Format_RGB32);
  for (int y = 0; y < 9; ++y)
    for (int i = 0; i < 256; ++i) image.setPixel(i, y, colours[y < 4 ? (i / 8 + 32 * y) % 256 : (i * 7 + y) % 256]);
  QTemporaryDir dir;
  const QString path = dir.filePath("full.gif");
  QString error;
  ASSERT_TRUE(WriteGifFile(image, path, error)) << error.toStdString();
  const QImage back = DecodeGif(path);
  ASSERT_EQ(back.size(), image.size());
  for (int y = 0; y < image.height(); ++y)
    for (int i = 0; i < image.width(); ++i) ASSERT_EQ(back.pixel(i, y), image.pixel(i, y)) << i << "," << y;
}

TEST(GifWriter, ManyColoursAreReducedNotRefused) {
  QImage image(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
  QByteArray gif;
  QString error;
  ASSERT_TRUE(EncodeGif(image, gif, error)) << error.toStdString();
  EXPECT_TRUE(gif.startsWith("GIF8"));
  EXPECT_FALSE(EncodeGif(QImage(), gif, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(GifWriter, AFailedWriteKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("missing/chart.gif");
  QString error;
  EXPECT_FALSE(WriteGifFile(ChartLikeImage(20), path, error));
  EXPECT_TRUE(error.startsWith("Cannot create file \"")) << error.toStdString();
  // An existing GIF under a read-only folder stays whole.
  const QString kept = dir.filePath("ro/chart.gif");
  QDir(dir.path()).mkdir("ro");
  ASSERT_TRUE(WriteGifFile(ChartLikeImage(20), kept, error));
  const QByteArray before = [&] {
    QFile f(kept);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(WriteGifFile(ChartLikeImage(30), kept, error));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
  }
  QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A transparent colour marks that colour's palette entry and leaves every pixel's colour as it
// was; a colour the image lacks, or none asked, marks nothing.
TEST(GifWriter, TheTransparentColourIsTheOneAsked) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lord.gif");
  const QImage image = ChartLikeImage(40);
  QString error;
  struct TCase {
    std::optional<QRgb> asked, marked;
  };
  const TCase cases[] = {{qRgb(255, 255, 255), qRgb(255, 255, 255)},
                         {qRgb(0, 120, 40), qRgb(0, 120, 40)},
                         {qRgb(1, 2, 3), std::nullopt},
                         {std::nullopt, std::nullopt}};
  for (const TCase &c : cases) {
    ASSERT_TRUE(WriteGifFile(image, path, error, c.asked)) << error.toStdString();
    EXPECT_EQ(TransparentColour(path), c.marked);
    EXPECT_EQ(DecodeGif(path), image.convertToFormat(QImage::Format_RGB32));
  }
}

// A smoothed drawing holds more colours than a GIF can: its palette is reduced to 256, every
// pixel comes back near its own colour, and the white ground and the black ink stay exact, so
// that the picture's ground matches the page and a transparent white still finds its entry.
TEST(GifWriter, ASmoothedPictureIsReducedNearItsColoursWithItsGroundExact) {
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor inks[] = {Qt::black, QColor(128, 128, 0), QColor(0, 128, 0), QColor(0, 255, 255), QColor(255, 0, 0),
                           QColor(128, 0, 128), QColor(0, 0, 128), QColor(255, 0, 255)};
    QFont font("Sans Serif");
    font.setPixelSize(15);
    p.setFont(font);
    for (int i = 0; i < 8; ++i) {
      p.setPen(QPen(inks[i], 1.3));
      p.drawEllipse(QPointF(30 + 37 * i, 40), 14.3, 14.3);
      p.drawText(QPointF(8 + 37 * i, 100 + 10 * i), QStringLiteral("27\u00B0 53'"));
    }
  }
  std::vector<QRgb> seen;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (std::find(seen.begin(), seen.end(), image.pixel(x, y)) == seen.end()) seen.push_back(image.pixel(x, y));
  ASSERT_GT(seen.size(), 256u);
  QTemporaryDir dir;
  const QString path = dir.filePath("smooth.gif");
  QString error;
  ASSERT_TRUE(WriteGifFile(image, path, error, qRgb(255, 255, 255))) << error.toStdString();
  const QImage back = DecodeGif(path);
  ASSERT_EQ(back.size(), image.size());
  EXPECT_EQ(TransparentColour(path), qRgb(255, 255, 255));
  int worst = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb a = image.pixel(x, y), b = back.pixel(x, y);
      if (a == qRgb(255, 255, 255) || a == qRgb(0, 0, 0)) {
        ASSERT_EQ(b, a) << x << "," << y;
      }
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 48);
}
