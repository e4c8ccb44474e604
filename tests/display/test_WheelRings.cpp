// The rings' geometry the layout searches against: what it calls clear is clear of the pixels the
// picture draws, its boxes meet as QRect's do, and a line is touched within a pixel of its pen.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "display/WheelRings.h"
#include "support/LayoutRig.h"

namespace {

using WheelRings = TLayoutTest;

// Whether any of the line's own pixels, rounded from its segment, falls inside the box.
bool Crosses(const TWheelLine &l, const QRect &box) {
  const int steps = 4 * std::max(std::abs(l.to.x() - l.from.x()), std::abs(l.to.y() - l.from.y())) + 1;
  for (int i = 0; i <= steps; ++i) {
    const QPointF p = QPointF(l.from) + QPointF(l.to - l.from) * (double(i) / steps);
    if (box.contains(p.toPoint())) return true;
  }
  return false;
}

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

// The frame about a region finds a box inside it touching just what the whole frame finds: boxes
// at every place inside regions laid over the rings and the room of the cusp texts, and inside
// regions beside each line that no pixel of it enters but whose edge its pen still reaches.
TEST_F(WheelRings, TheFrameNearARegionTouchesWhatTheWholeFrameDoes) {
  TCrowdRandom next{5102};
  for (bool bound : {true, false}) {
    const TWheelLayoutInput in = ImageInput(next, bound, 500);
    const TWheelRings rings(in);
    const TPXUniWheel &w = rings.Wheel();
    const double inner = w.Circle3Radius() * rings.Half() - 8, outer = w.Circle1Radius() * rings.Half() + 8;
    std::vector<QRect> regions;
    for (int y = 0; y < in.canvasWidth; y += 29)
      for (int x = 0; x < in.canvasWidth; x += 31) {
        const QRect region(x, y, 24, 16);
        const double r = std::hypot(region.center().x() - w.CenterX(), region.center().y() - w.CenterY());
        if (r >= inner && r <= outer) regions.push_back(region);
      }
    const size_t overRings = regions.size();
    for (const TWheelLine &l : rings.Lines()) {
      // Stepped off the line's middle across it until none of its pixels is inside.
      const QPointF mid = QPointF(l.from + l.to) / 2, along = QPointF(l.to - l.from);
      const QPointF across = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
      for (int s = 0; s < 20; ++s) {
        const QRect region = QRect(0, 0, 12, 12).translated((mid + across * (6 + s)).toPoint() - QPoint(6, 6));
        if (Crosses(l, region)) continue;
        ASSERT_TRUE(TouchesLine(region, l)) << "line " << regions.size() - overRings;
        regions.push_back(region);
        break;
      }
    }
    ASSERT_EQ(regions.size() - overRings, rings.Lines().size());
    int wrong = 0, touched = 0;
    std::string first;
    for (const QRect &region : regions) {
      const TFrameNear near(rings, region);
      for (const QSize size : {QSize(3, 3), QSize(9, 5)})
        for (int y = region.top(); y + size.height() - 1 <= region.bottom(); ++y)
          for (int x = region.left(); x + size.width() - 1 <= region.right(); ++x) {
            const QRect box(QPoint(x, y), size);
            const bool whole = rings.TouchesFrame(box);
            touched += whole;
            if (near.Touches(box) != whole && wrong++ == 0)
              first = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(size.width());
          }
    }
    EXPECT_EQ(wrong, 0) << "bound " << bound << ", first at " << first;
    EXPECT_GT(touched, 0) << "bound " << bound;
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
