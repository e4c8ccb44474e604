#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <QImage>
#include <QPainter>

#include "display/FloodFill.h"

namespace {
QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}
int Count(const QImage &img, QRgb c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == (c | 0xFF000000u);
  return n;
}
}  // namespace

TEST(FloodFill, DiagonalLineClosesAnArea) {
  // A one-pixel diagonal touches itself only at corners: a four-connected fill stops at it.
  QImage img = White(20, 20);
  for (int i = 0; i < 20; ++i) img.setPixel(i, i, qRgb(0, 0, 0));
  const int filled = FloodFillSurface(img, 15, 2, qRgb(255, 0, 0));
  EXPECT_EQ(filled, 190);  // the 19 + 18 + ... + 1 pixels above the diagonal
  EXPECT_EQ(img.pixel(2, 15), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(FloodFill, FillsOnlyTheSeedsConnectedColour) {
  QImage img = White(30, 30);
  {
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawEllipse(QRect(5, 5, 19, 19));  // aliased one-pixel ring
  }
  EXPECT_GT(FloodFillSurface(img, 15, 15, qRgb(0, 128, 0)), 150);
  EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));  // outside untouched
  EXPECT_EQ(img.pixel(15, 15), qRgb(0, 128, 0));
  const int green = Count(img, qRgb(0, 128, 0));
  // A seed on the ring, a seed already of the fill colour, and one off the image fill nothing.
  EXPECT_EQ(FloodFillSurface(img, 15, 15, qRgb(0, 128, 0)), 0);
  EXPECT_EQ(FloodFillSurface(img, -1, 3, qRgb(0, 0, 255)), 0);
  EXPECT_EQ(FloodFillSurface(img, 30, 3, qRgb(0, 0, 255)), 0);
  EXPECT_EQ(Count(img, qRgb(0, 128, 0)), green);
  // White on white leaves everything as it was.
  EXPECT_EQ(FloodFillSurface(img, 1, 1, qRgb(255, 255, 255)), 0);
}

// Against the plainest fill there is, a breadth-first walk of the four neighbours, on random
// pictures from sparse to dense, where runs join and part again row after row.
TEST(FloodFill, FillsWhatAFourNeighbourWalkReaches) {
  std::mt19937 random(5);
  const QRgb white = qRgb(255, 255, 255), ink = qRgb(0, 0, 0), fill = qRgb(255, 0, 0);
  for (int round = 0; round < 90; ++round) {
    // The last rounds wide enough for long runs, which are searched several pixels at a time.
    const int wide = round < 60 ? 90 : 400;
    const int w = 1 + int(random() % wide), h = 1 + int(random() % 70);
    const unsigned density = round < 60 ? 10 + random() % 50 : 1 + random() % 8;
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.setPixel(x, y, random() % 100 < density ? ink : white);
    const int sx = int(random() % w), sy = int(random() % h);
    QImage expected = img;
    int reached = 0;
    const QRgb surface = img.pixel(sx, sy);
    if (surface != fill) {
      std::vector<QPoint> queue{{sx, sy}};
      expected.setPixel(sx, sy, fill);
      for (size_t i = 0; i < queue.size(); ++i) {
        ++reached;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint n = queue[i] + d;
          if (expected.valid(n) && expected.pixel(n) == surface) {
            expected.setPixel(n, fill);
            queue.push_back(n);
          }
        }
      }
    }
    EXPECT_EQ(FloodFillSurface(img, sx, sy, fill), reached) << "round " << round;
    EXPECT_EQ(img, expected) << "round " << round;
  }
}
