/*
 * Builds the pictures for the program's commands and its icon as vector drawings in a 16 by 16
 * unit square, so that one drawing serves several sizes. Small helpers draw the recurring shapes
 * (wheel, sectors, page, calendar, globe, graph, bars, arrow, font glyph), and four Add functions
 * pair image indexes with callables built from them. DrawnImages gathers these pairs, and
 * AddChartImages turns each into an image and installs it under its index. The helpers share only
 * the painter, and they leave their pen, brush and font set on it, so a drawing sets its own
 * before it draws further shapes directly.
 */
#include "display/forms/ChartImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <vector>

#include "core/GlyphCodes.h"
#include "platform/GlyphFont.h"

namespace {

// --- the shapes of the drawn images, in units of a 16-unit square --------------------------------

const QColor kInk(40, 40, 40);

// Widths are in units of the square, not pixels. Round caps and joins keep short strokes and sharp
// corners from showing spikes.
QPen Pen(const QColor &c, qreal width = 1.0) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Draws one character of the glyph font centred in the box, in the same units as the shapes around
// it. The font family is registered first, because the QFont is made from its name.
void Glyph(QPainter &p, int code, const QRectF &box, const QColor &colour, qreal size) {
  RegisterGlyphFontFromResource();
  QFont f(GlyphFontFamily());
  // Qt takes whole pixel sizes above zero, so a fraction is cut off and the result kept at 1 or
  // more: 6.5 gives 6, and 0.4 gives 1.
  f.setPixelSize(std::max(1, int(size)));
  f.setStyleStrategy(QFont::PreferAntialias);
  p.setFont(f);
  p.setPen(colour);
  // The character is a full 32-bit code point, and fromUcs4 makes a surrogate pair of it where it
  // lies above U+FFFF.
  const char32_t c = GlyphChar(code);
  p.drawText(box, Qt::AlignCenter, QString::fromUcs4(&c, 1));
}

// The chart wheel: zodiac ring, house ring, the twelve sign boundaries and the angles' cross.
void Wheel(QPainter &p, QPointF c, qreal outer, qreal inner, const QColor &ring, bool angles = true) {
  // The ring is not a shape of its own: a filled disc is drawn and a white one laid over its
  // middle, so the outer disc must come first. Anything painted earlier under the wheel is
  // covered.
  p.setPen(Pen(kInk));
  p.setBrush(ring);
  p.drawEllipse(c, outer, outer);
  p.setBrush(Qt::white);
  p.drawEllipse(c, inner, inner);
  p.setPen(Pen(kInk, 0.6));
  // Boundaries fall at 15, 45, 75 and so on to 345 degrees. The offset of 15 keeps them off 0, 90,
  // 180 and 270, where the cross of the angles points.
  for (int k = 0; k < 12; ++k) {
    const qreal a = qDegreesToRadians(30.0 * k + 15);
    p.drawLine(c + QPointF(inner * std::cos(a), inner * std::sin(a)), c + QPointF(outer * std::cos(a), outer * std::sin(a)));
  }
  if (angles) {
    p.setPen(Pen(QColor(200, 30, 30), 1.0));
    p.drawLine(c + QPointF(-inner, 0), c + QPointF(inner, 0));
    p.drawLine(c + QPointF(0, -inner), c + QPointF(0, inner));
  }
}

// Fills a circle with equal sectors, clockwise from the top. The colours repeat when there are
// fewer of them than sectors; the list must not be empty, since its size is the divisor of the
// remainder.
void Sectors(QPainter &p, QPointF c, qreal r, int count, const std::vector<QColor> &fills) {
  p.setPen(Pen(kInk, 0.8));
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  for (int k = 0; k < count; ++k) {
    p.setBrush(fills[k % fills.size()]);
    // Qt counts pie angles in sixteenths of a degree, counterclockwise from three o'clock. Each
    // sector is therefore started at its clockwise end: with a count of 4, sector 0 starts at 90 -
    // 90 = 0 degrees and spans 90, the upper right quarter, and sector 1 starts at -90, the lower
    // right one.
    p.drawPie(box, int(16 * (90 - 360.0 / count * (k + 1))), int(16 * 360.0 / count));
  }
}

// A white sheet whose top right corner is cut off by 3 units each way. The rectangle has to be
// wider and higher than that for the outline to stay simple.
void Page(QPainter &p, const QRectF &r, const QColor &edge = kInk) {
  QPainterPath page;
  page.moveTo(r.topLeft());
  page.lineTo(r.right() - 3, r.top());
  page.lineTo(r.right(), r.top() + 3);
  page.lineTo(r.bottomRight());
  page.lineTo(r.bottomLeft());
  page.closeSubpath();
  p.setPen(Pen(edge, 0.8));
  p.setBrush(Qt::white);
  p.drawPath(page);
}

// Every second line ends 2 units short, so that the block looks like text. With right 12, top 3
// and count 4 the lines lie at 3, 5.5, 8 and 10.5 and end at 12, 10, 12 and 10.
void Lines(QPainter &p, qreal left, qreal right, qreal top, int count, const QColor &c, qreal step = 2.5) {
  p.setPen(Pen(c, 0.9));
  for (int k = 0; k < count; ++k) p.drawLine(QPointF(left, top + k * step), QPointF(right - (k % 2) * 2, top + k * step));
}

// The header bar is painted over the top 3 units of the sheet, so the grid below starts at 5.5.
void CalendarSheet(QPainter &p, const QColor &header) {
  p.setPen(Pen(kInk, 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 2.5, 13, 12));
  p.setBrush(header);
  p.drawRect(QRectF(1.5, 2.5, 13, 3));
  p.setPen(Pen(QColor(120, 120, 120), 0.6));
  // Both loops stop before the sheet's own edge at 14.5. The columns are cut at 4.75, 8 and 11.25,
  // which makes four of 3.25 units, and the rows at 8.5 and 11.5, which makes three of 3.
  for (qreal x = 4.75; x < 14; x += 3.25) p.drawLine(QPointF(x, 5.5), QPointF(x, 14.5));
  for (qreal y = 8.5; y < 14; y += 3) p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
}

void Globe(QPainter &p, QPointF c, qreal r) {
  p.setPen(Pen(QColor(20, 60, 140), 0.9));
  p.setBrush(QColor(120, 180, 235));
  p.drawEllipse(c, r, r);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.45, r);
  p.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
  p.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
  // At half the radius above or below the centre a circle is about 0.87 of the radius wide to each
  // side, so 0.85 ends these two parallels just inside the outline.
  p.drawLine(c + QPointF(-r * 0.85, -r * 0.5), c + QPointF(r * 0.85, -r * 0.5));
  p.drawLine(c + QPointF(-r * 0.85, r * 0.5), c + QPointF(r * 0.85, r * 0.5));
}

void Graph(QPainter &p, const std::vector<QColor> &curves) {
  p.setPen(Pen(kInk, 0.9));
  p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
  p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
  for (size_t k = 0; k < curves.size(); ++k) {
    QPainterPath curve;
    for (int i = 0; i <= 24; ++i) {
      // Each curve has 25 points, x running from 2.5 to 14.5 and y staying between 3.5 and 12.5,
      // inside the axes. Curve k makes 1 + k / 2 waves and is shifted by 1.7 radians for each k,
      // which keeps several curves apart: the first has one wave, the second one and a half.
      const qreal x = 2.5 + i * 0.5, y = 8 - 4.5 * std::sin(i / 24.0 * 2 * M_PI * (1 + k * 0.5) + k * 1.7);
      if (i == 0) curve.moveTo(x, y);
      else curve.lineTo(x, y);
    }
    p.setPen(Pen(curves[k], 1.2));
    // Without this the painter would fill the open path as if its ends were joined.
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
  }
}

// Bars of periods, one row a level, each row dividing the one above it.
void PeriodBars(QPainter &p, int levels, qreal top, const std::vector<QColor> &colours) {
  for (int level = 0; level < levels; ++level) {
    // The rows have 3, 5 and 7 parts, and any deeper row has 7 as well. All rows span the same 14
    // units, so the parts are about 4.67, 2.8 and 2 units wide.
    const int parts = level == 0 ? 3 : level == 1 ? 5 : 7;
    // Rows are 3 units apart and 2.4 high, which leaves a gap of 0.6. Three rows from 3.5
    // therefore end at 11.9.
    const qreal w = 14.0 / parts, y = top + level * 3;
    for (int k = 0; k < parts; ++k) {
      p.setPen(Pen(kInk, 0.5));
      // Adding the level shifts the colours by one from row to row, so that bars starting at the
      // left edge differ. The list must hold at least one colour.
      p.setBrush(colours[(k + level) % colours.size()]);
      p.drawRect(QRectF(1 + k * w, y, w, 2.4));
    }
  }
}

// Draws a line with a filled head at its end, 3 units long and 4 wide, built from the unit vector
// along the line and its normal.
void Arrow(QPainter &p, QPointF from, QPointF to, const QColor &c, qreal width = 1.2) {
  p.setPen(Pen(c, width));
  p.drawLine(from, to);
  const QPointF d = to - from;
  const qreal len = std::hypot(d.x(), d.y());
  // Without a length there is no direction to divide by, so no head is drawn.
  if (len <= 0) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  p.setBrush(c);
  // From (8, 8) to (8, 2) the unit vector is (0, -1) and the normal (1, 0), so the head has its
  // tip at (8, 2) and its base from (10, 5) to (6, 5).
  p.drawPolygon(QPolygonF({to, to - u * 3 + n * 2, to - u * 3 - n * 2}));
}

const QColor kGold(215, 160, 20), kBlue(30, 80, 170), kGreen(30, 130, 60), kRed(190, 40, 40),
    kPurple(120, 50, 150), kTeal(20, 120, 130), kBrown(140, 90, 40), kRing(245, 232, 190);
// A gold deep enough for a glyph that stands on the bar itself, not on a shape of its own.
const QColor kAmber(185, 115, 0);

// Pairs an image's index with the callable that draws it, which may be a lambda or a plain
// function such as DrawHeliacalRising.
struct TDrawnDef {
  int Index;
  TImageDrawing Draw;
};

// The chart wheels and what is done to them: the views, the designer, the houses, rectifying,
// swapping the wheels and the transits.
void AddWheelImages(std::vector<TDrawnDef> &images) {
  using namespace ImageIndex;
  // The drawings are copied into the list and outlive this function, so they capture this point by
  // value.
  const QPointF mid(8, 8);
  const TDrawnDef drawn[] = {
      {UniWheel, [=](QPainter &p) { Wheel(p, mid, 7.2, 4.6, kRing); }},
      {BiWheel,
       [=](QPainter &p) {
         // The outer wheel comes first, as its white middle would wipe out the inner one. Its
         // inner radius equals the outer radius of the second, so the two rings touch, and only
         // the inner wheel carries the cross.
         Wheel(p, mid, 7.4, 5.2, QColor(200, 225, 245), false);
         Wheel(p, mid, 5.2, 3.0, kRing);
       }},
      {ChartDesigner,
       [=](QPainter &p) {
         Sectors(p, mid, 7.2, 4, {kRed, kGold, kGreen, kBlue});
         p.setPen(Pen(kInk));
         p.setBrush(Qt::white);
         // The white disc over the middle turns the four quarters into a ring.
         p.drawEllipse(mid, 3.2, 3.2);
       }},
      {Chrematisticoi,
       [=](QPainter &p) {
         // Six colours go round twelve sectors twice, so the green ones are sectors 0, 3, 6 and 9.
         Sectors(p, mid, 7.2, 12,
                 {QColor(90, 190, 110), Qt::white, Qt::white, QColor(90, 190, 110), Qt::white, Qt::white});
         p.setPen(Pen(kInk));
         p.setBrush(Qt::white);
         p.drawEllipse(mid, 2.6, 2.6);
       }},
      {Rectify,
       [=](QPainter &p) {
         Wheel(p, mid, 7.2, 4.6, kRing, false);
         // The two arrows take the place of the cross, which the wheel was told to leave out.
         Arrow(p, mid, QPointF(1.5, 8), kRed, 1.3);
         Arrow(p, mid, QPointF(8, 2), kBlue, 1.3);
       }},
      {Swap,
       [=](QPainter &p) {
         p.setPen(Pen(kInk, 0.8));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(mid, 7, 7);
         p.drawEllipse(mid, 3.5, 3.5);
         Arrow(p, QPointF(5, 3.2), QPointF(5, 12), kBlue, 1.2);
         Arrow(p, QPointF(11, 12.8), QPointF(11, 4), kRed, 1.2);
       }},
      {Transits,
       [=](QPainter &p) {
         Wheel(p, mid, 5.6, 3.4, kRing, false);
         QPainterPath orbit;
         // The path is first moved to the arc's start, since arcTo would otherwise join it with a
         // line from the origin. The negative sweep runs clockwise from 200 degrees over the top
         // to three o'clock.
         orbit.arcMoveTo(QRectF(0.8, 0.8, 14.4, 14.4), 200);
         orbit.arcTo(QRectF(0.8, 0.8, 14.4, 14.4), 200, -200);
         p.setPen(Pen(kGreen, 1.2));
         p.setBrush(Qt::NoBrush);
         p.drawPath(orbit);
         // The head is longer than this line, so its base reaches back above the line's start
         // towards the end of the orbit.
         Arrow(p, QPointF(15.1, 9.5), QPointF(14.8, 11.5), kGreen, 1.0);
       }},
  };
  images.insert(images.end(), std::begin(drawn), std::end(drawn));
}

// Places and pages: the default location, the atlas, coordinates, and the documents the
// reports and the testimony make.
void AddPlaceAndPageImages(std::vector<TDrawnDef> &images) {
  using namespace ImageIndex;
  const QPointF mid(8, 8);
  const TDrawnDef drawn[] = {
      {DefaultLocation,
       [=](QPainter &p) {
         p.setPen(Pen(kInk, 0.8));
         p.setBrush(QColor(200, 200, 200));
         p.drawEllipse(QPointF(8, 14), 6, 1.6);
         QPainterPath pin;
         // The outline starts at the tip, climbs the left side to (3.5, 5.5), goes clockwise over
         // the head, a half circle of radius 4.5 round (8, 5.5), and comes down the right side to
         // the tip. The arc begins exactly where the first curve ends, so no connecting line
         // appears.
         pin.moveTo(8, 14);
         pin.cubicTo(4, 9, 3.5, 7, 3.5, 5.5);
         pin.arcTo(QRectF(3.5, 1, 9, 9), 180, -180);
         pin.cubicTo(12.5, 7, 12, 9, 8, 14);
         p.setBrush(kRed);
         p.drawPath(pin);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(8, 5.5), 1.8, 1.8);
       }},
      {Atlas, [=](QPainter &p) { Globe(p, mid, 7); }},
      {Coordinates,
       [=](QPainter &p) {
         // The globe is smaller than in the atlas image and moved up and left, which leaves room
         // for the cross hairs that reach to 15 units.
         Globe(p, QPointF(7, 7), 5.5);
         p.setPen(Pen(kRed, 1.2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(11, 11), 3, 3);
         p.drawLine(QPointF(11, 7), QPointF(11, 15));
         p.drawLine(QPointF(7, 11), QPointF(15, 11));
       }},
      {HtmlReport,
       [=](QPainter &p) {
         Page(p, QRectF(2, 0.5, 12, 15));
         Wheel(p, QPointF(8, 6.5), 4.6, 2.8, kRing, false);
         Lines(p, 4, 12, 12.5, 2, kBlue);
       }},
      {Reports,
       [=](QPainter &p) {
         Page(p, QRectF(2, 0.5, 12, 15));
         Lines(p, 4, 12, 3, 4, QColor(110, 110, 110));
         Glyph(p, GlyphCode::Jupiter, QRectF(6, 9, 8, 7), kPurple, 7);
       }},
      {Testimony,
       [=](QPainter &p) {
         QPainterPath bubble;
         bubble.addRoundedRect(QRectF(1, 1, 14, 11), 3, 3);
         bubble.moveTo(4, 11.5);
         bubble.lineTo(3, 15);
         bubble.lineTo(7.5, 11.5);
         p.setPen(Pen(kInk, 0.8));
         p.setBrush(QColor(255, 250, 220));
         p.drawPath(bubble.simplified());
         Glyph(p, GlyphCode::Mercury, QRectF(1, 1, 14, 11), kTeal, 10);
       }},
  };
  images.insert(images.end(), std::begin(drawn), std::end(drawn));
}

// Times: the graphs, the time lords and their periods, and the calendars.
void AddTimeImages(std::vector<TDrawnDef> &images) {
  using namespace ImageIndex;
  const TDrawnDef drawn[] = {
      {TimeLordSettings,
       [=](QPainter &p) {
         Glyph(p, GlyphCode::Saturn, QRectF(0, 0, 10, 11), kBlue, 11);
         p.setPen(Pen(kInk, 0.9));
         for (int k = 0; k < 3; ++k) {
           const qreal y = 4 + k * 4;
           p.drawLine(QPointF(10.5, y), QPointF(15, y));
           p.setBrush(kGold);
           // The marks sit at 11, 13 and 11 on the lines at 4, 8 and 12, like sliders set to
           // different values.
           p.drawRect(QRectF(11 + (k % 2) * 2, y - 1.2, 1.6, 2.4));
         }
         p.drawLine(QPointF(1, 14.5), QPointF(9, 14.5));
       }},
      {GraphicEphemeris, [=](QPainter &p) { Graph(p, {kBlue, kRed}); }},
      {HeliacalGraph,
       [=](QPainter &p) {
         Graph(p, {kGreen});
         Glyph(p, GlyphCode::Sun, QRectF(8, 0, 8, 8), kGold, 8);
       }},
      {TimeLords,
       [=](QPainter &p) {
         Glyph(p, GlyphCode::Saturn, QRectF(2, 0, 12, 10), kBlue, 11);
         PeriodBars(p, 1, 11.5, {kGold, QColor(240, 210, 120)});
       }},
      {GeneralTimes, [=](QPainter &p) { PeriodBars(p, 1, 6.5, {kBlue, QColor(140, 180, 230), kGold}); }},
      {SubPeriods, [=](QPainter &p) { PeriodBars(p, 3, 3.5, {kBlue, QColor(140, 180, 230), kGold}); }},
      {CurrentTimeLords,
       [=](QPainter &p) {
         Glyph(p, GlyphCode::Saturn, QRectF(0, 0, 10, 10), kBlue, 10);
         p.setPen(Pen(kInk, 0.9));
         // The white fill hides whatever part of the glyph reaches under the clock face.
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(11, 11), 4.3, 4.3);
         p.drawLine(QPointF(11, 11), QPointF(11, 8));
         p.drawLine(QPointF(11, 11), QPointF(13, 12));
       }},
      {AgeCalendar,
       [=](QPainter &p) {
         CalendarSheet(p, kBlue);
         Glyph(p, GlyphCode::Moon, QRectF(4, 5.5, 10, 9.5), kBlue, 8);
       }},
      {DoCalendar,
       [=](QPainter &p) {
         CalendarSheet(p, kRed);
         Glyph(p, GlyphCode::Sun, QRectF(4, 5.5, 10, 9.5), kGold, 8);
       }},
  };
  images.insert(images.end(), std::begin(drawn), std::end(drawn));
}

// A planet rising out of the horizon's glow at dawn.
void DrawHeliacalRising(QPainter &p) {
  p.setPen(Pen(kGold, 1.0));
  for (int k = 0; k < 5; ++k) {
    // The angles are 202.5, 236.25, 270, 303.75 and 337.5 degrees. As y grows downwards, 270
    // points straight up and the rays fan evenly over the upper half.
    const qreal a = qDegreesToRadians(180.0 + 22.5 + 33.75 * k);
    p.drawLine(QPointF(8 + 5 * std::cos(a), 11 + 5 * std::sin(a)), QPointF(8 + 7 * std::cos(a), 11 + 7 * std::sin(a)));
  }
  p.setPen(Pen(kBrown, 0.8));
  p.setBrush(kGold);
  // Here the angles are Qt's own, counterclockwise in sixteenths of a degree, so 0 to 180 is also
  // the upper half, round the same centre (8, 11) as the rays.
  p.drawChord(QRectF(4, 7, 8, 8), 0, 180 * 16);
  p.setPen(Pen(kGreen, 1.4));
  p.drawLine(QPointF(0.5, 11.3), QPointF(15.5, 11.3));
  p.setPen(Pen(kBlue, 1.0));
  p.drawLine(QPointF(13, 1), QPointF(13, 4));
  p.drawLine(QPointF(11.5, 2.5), QPointF(14.5, 2.5));
}

// The reports of the reports window.
void AddReportImages(std::vector<TDrawnDef> &images) {
  using namespace ImageIndex;
  const QPointF mid(8, 8);
  const TDrawnDef drawn[] = {
      {Dignities,
       [=](QPainter &p) {
         QPainterPath crown;
         crown.moveTo(1.5, 7);
         crown.lineTo(4, 10);
         crown.lineTo(8, 3.5);
         crown.lineTo(12, 10);
         crown.lineTo(14.5, 7);
         crown.lineTo(13.5, 14);
         crown.lineTo(2.5, 14);
         crown.closeSubpath();
         p.setPen(Pen(kBrown, 0.8));
         p.setBrush(kGold);
         p.drawPath(crown);
         Glyph(p, GlyphCode::Sun, QRectF(4, 8, 8, 6.5), kRed, 6);
       }},
      {Eminence,
       [=](QPainter &p) {
         Glyph(p, GlyphCode::Sun, QRectF(0, 4, 11, 12), kAmber, 11);
         Arrow(p, QPointF(13, 14.5), QPointF(13, 2.5), kGreen, 1.4);
       }},
      {Lots, [=](QPainter &p) { Glyph(p, GlyphCode::Fortune, QRectF(0, 0, 16, 16), kGreen, 15); }},
      {Speed,
       [=](QPainter &p) {
         p.setPen(Pen(kTeal, 1.0));
         for (int k = 0; k < 3; ++k) p.drawLine(QPointF(0.5 + k * 0.8, 5 + k * 3), QPointF(5, 5 + k * 3));
         Glyph(p, GlyphCode::Mercury, QRectF(5, 0, 11, 16), kTeal, 13);
       }},
      {Decans,
       [=](QPainter &p) {
         Sectors(p, mid, 7.2, 3, {kRed, kGold, kBlue});
         Glyph(p, GlyphCode::Aries, QRectF(4, 4, 8, 8), Qt::white, 7);
       }},
      {TwelfthParts,
       [=](QPainter &p) {
         // The coloured sectors are 0 and 6, which lie opposite each other.
         Sectors(p, mid, 7.2, 12, {kPurple, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, kPurple,
                                   Qt::white, Qt::white, Qt::white, Qt::white, Qt::white});
         p.setPen(Pen(kInk, 0.8));
         p.setBrush(QColor(230, 210, 245));
         p.drawEllipse(mid, 3, 3);
       }},
      {Monomoiria,
       [=](QPainter &p) {
         p.setPen(Pen(kInk, 0.8));
         p.setBrush(QColor(250, 240, 200));
         p.drawRect(QRectF(0.5, 10, 15, 5));
         // Eleven marks run from 1.5 to 14.5. Marks 0, 5 and 10 have no remainder by 5 and are
         // drawn longer.
         for (int k = 0; k <= 10; ++k) p.drawLine(QPointF(1.5 + k * 1.3, 10), QPointF(1.5 + k * 1.3, k % 5 ? 11.5 : 13));
         Glyph(p, GlyphCode::Moon, QRectF(2, 0, 12, 10), kPurple, 10);
       }},
      {Heliacal, DrawHeliacalRising},
  };
  images.insert(images.end(), std::begin(drawn), std::end(drawn));
}

// The list is made anew on each call. A new drawing reaches the program only through an entry in
// one of these four groups.
std::vector<TDrawnDef> DrawnImages() {
  std::vector<TDrawnDef> images;
  AddWheelImages(images);
  AddPlaceAndPageImages(images);
  AddTimeImages(images);
  AddReportImages(images);
  return images;
}

}  // namespace

// The gold circle runs down the middle of the ring: 6.2 is halfway between the radii 4.8 and 7.6.
void DrawProgramIcon(QPainter &p) {
  const QPointF mid(8, 8);
  Wheel(p, mid, 7.6, 4.8, QColor(40, 70, 140));
  p.setPen(Pen(kGold, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(mid, 6.2, 6.2);
}

// Each window made hands the window system its image drawn at every size the image says it has:
// the three that window managers are given by convention, and scale for the others.
QIcon ProgramIcon() { return DrawnImage(DrawProgramIcon, {{16, 16}, {32, 32}, {48, 48}}); }

void AddChartImages(TImageList &images) {
  for (const TDrawnDef &d : DrawnImages()) images.Install(d.Index, DrawnImage(d.Draw));
  // About shows the program's own wheel where the desktop's theme has no image for it.
  images.Install(ImageIndex::About, ThemeImage("help-about", [] { return ProgramIcon(); }), "help-about");
}
