// The rings' geometry the layout searches against: what it calls clear is clear of the pixels the
// picture draws, its boxes meet as QRect's do, and a line is touched within a pixel of its pen.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "display/WheelRings.h"
#include "support/LayoutRig.h"

namespace {

using WheelRings = TLayoutTest;

bool Inked(const QImage &img, const QRect &box) {
  const QRect near = box & img.rect();
  for (int y = near.top(); y <= near.bottom(); ++y)
    for (int x = near.left(); x <= near.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

}  // namespace

// Over the zodiac ring and the room of the cusp texts, boxes of a text's sizes at every other
// pixel: none it calls clear is drawn over by a circle, tick, sign line, house or angle line or
// the bound ring's fill, and most of those the picture leaves a pixel clear about it calls clear.
// (A line drawn between its rounded ends may stand a pixel from its ray's rounded points, so a
// box it calls clear may come diagonally up to a tick's pixel.)
TEST_F(WheelRings, WhatItCallsClearIsClearOfTheDrawnRingsAndLines) {
  TCrowdRandom next{5101};
  for (bool bound : {true, false})
    for (int side : {500, 777}) {
      rig.image.Canvas().SetTextsHidden(true);
      const TWheelLayoutInput in = ImageInput(next, bound, side);
      rig.image.Canvas().SetTextsHidden(false);
      const QImage &lines = rig.image.Image();
      const TWheelRings rings(in);
      const TPXUniWheel &w = rings.Wheel();
      const double inner = w.Circle3Radius() * rings.Half() - 4, outer = w.Circle1Radius() * rings.Half() + 4;
      int wrong = 0, free = 0, called = 0;
      std::string first;
      for (const QSize size : {QSize(3, 3), QSize(11, 7)})
        for (int y = 0; y < lines.height(); y += 2)
          for (int x = 0; x < lines.width(); x += 2) {
            const QRect box(QPoint(x, y), size);
            const double r = std::hypot(box.center().x() - w.CenterX(), box.center().y() - w.CenterY());
            if (r < inner || r > outer) continue;
            const bool touches = rings.TouchesFrame(box);
            if (!touches && Inked(lines, box) && wrong++ == 0)
              first = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(size.width());
            const bool roomy = !Inked(lines, box.adjusted(-1, -1, 1, 1));
            free += roomy;
            called += roomy && !touches;
          }
      EXPECT_EQ(wrong, 0) << "bound " << bound << " side " << side << ", first at " << first;
      EXPECT_GT(called, free * 6 / 10) << "bound " << bound << " side " << side;
    }
}

// The edges meet exactly when the rectangles intersect, turned round ones included.
TEST(BoxEdges, MeetAsQRectsIntersect) {
  const QRect rects[] = {QRect(0, 0, 5, 5),   QRect(4, 4, 3, 3),   QRect(5, 0, 2, 2),  QRect(-3, -3, 3, 3),
                         QRect(2, 2, -4, -4), QRect(6, 6, -2, 3),  QRect(1, 8, 3, -5), QRect(2, 2, 1, 1),
                         QRect(0, 5, 5, 1),   QRect(-1, 2, 10, 0), QRect(3, -2, 0, 9)};
  for (const QRect &a : rects)
    for (const QRect &b : rects) {
      if (a.isNull() || b.isNull()) continue;
      EXPECT_EQ(Meet(EdgesOf(a), EdgesOf(b)), a.intersects(b)) << a.x() << "," << a.y() << " " << a.width() << "x"
                                                              << a.height() << " / " << b.x() << "," << b.y() << " "
                                                              << b.width() << "x" << b.height();
    }
}

// A box touches a line whose pen comes within a pixel of it, with half a pixel more for where the
// line's pixels are rounded to: one clear row between still touches, two do not.
TEST(WheelLine, TouchedWithinAPixelOfItsPen) {
  struct Case {
    TWheelLine line;
    QRect ink;
    bool touches;
  };
  const Case cases[] = {
      {{{0, 10}, {100, 10}, 1}, QRect(40, 12, 5, 5), true},    // one clear row between
      {{{0, 10}, {100, 10}, 1}, QRect(40, 13, 5, 5), false},   // two
      {{{0, 10}, {100, 10}, 3}, QRect(40, 13, 5, 5), true},    // a wider pen reaches one further
      {{{0, 10}, {100, 10}, 3}, QRect(40, 14, 5, 5), false},
      {{{10, 0}, {10, 100}, 1}, QRect(4, 50, 5, 5), true},     // upright, from the left
      {{{10, 0}, {10, 100}, 1}, QRect(3, 50, 5, 5), false},
      {{{0, 0}, {100, 100}, 1}, QRect(60, 40, 4, 4), false},   // beside a diagonal
      {{{0, 0}, {100, 100}, 1}, QRect(48, 50, 4, 4), true},    // across it
      {{{0, 0}, {50, 50}, 1}, QRect(55, 55, 4, 4), false},     // beyond its end
      {{{0, 0}, {50, 50}, 1}, QRect(52, 52, 4, 4), true},      // at its end
      {{{0, 10}, {100, 10}, 1}, QRect(40, 10, 0, 0), false},   // no ink
  };
  for (const Case &c : cases)
    EXPECT_EQ(TouchesLine(c.ink, c.line), c.touches)
        << c.line.from.x() << "," << c.line.from.y() << " to " << c.line.to.x() << "," << c.line.to.y() << " pen "
        << c.line.width << ", box " << c.ink.x() << "," << c.ink.y();
}
