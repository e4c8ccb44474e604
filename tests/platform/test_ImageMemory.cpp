#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/ImageMemory.h"

// A print's picture in memory of its own behaves as any picture: it is painted on, read, copied
// (the copy's changes stay its own) and freed; small ones and other formats are Qt's own.
TEST(ImageMemoryTest, LargePicturesBehaveAsAnyPicture) {
  QImage large = MakeLargeImage(4801, 2900, QImage::Format_RGB32);
  ASSERT_FALSE(large.isNull());
  EXPECT_EQ(large.size(), QSize(4801, 2900));
  EXPECT_EQ(large.format(), QImage::Format_RGB32);
  EXPECT_EQ(large.bytesPerLine(), 4801 * 4);
  large.fill(Qt::white);
  {
    QPainter p(&large);
    p.fillRect(QRect(4790, 2890, 11, 10), Qt::red);
  }
  EXPECT_EQ(large.pixel(4800, 2899), qRgb(255, 0, 0));
  EXPECT_EQ(large.pixel(0, 0), qRgb(255, 255, 255));

  QImage copy = large;
  copy.setPixel(0, 0, qRgb(0, 0, 255));
  EXPECT_EQ(large.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(copy.pixel(0, 0), qRgb(0, 0, 255));
  large = QImage();
  EXPECT_EQ(copy.pixel(4800, 2899), qRgb(255, 0, 0));

  const struct {
    int width, height;
    QImage::Format format;
    bool null;
  } cases[] = {{639, 639, QImage::Format_RGB32, false},
               {4000, 4000, QImage::Format_Indexed8, false},
               {0, 100, QImage::Format_RGB32, true},
               {1 << 30, 1 << 30, QImage::Format_RGB32, true}};
  for (const auto &c : cases) {
    const QImage image = MakeLargeImage(c.width, c.height, c.format);
    EXPECT_EQ(image.isNull(), c.null) << c.width << "x" << c.height;
    if (!c.null) {
      EXPECT_EQ(image.format(), c.format);
    }
  }
}
