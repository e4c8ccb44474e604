// The drawing surface's semantics that the wheel's coordinates assume: text by the top-left
// corner of its cell, opaque on a solid brush and transparent on a clear one; ellipses inside
// their square with the right and bottom edges just outside; lines with both end pixels.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>
#include <vector>

#include "display/ChartCanvas.h"

namespace {
QImage Filled(QRgb c, int w = 120, int h = 60) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}
QRect Box(const QImage &img, QRgb c) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == c) box |= QRect(x, y, 1, 1);
  return box;
}
const QRgb kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255), kRed = qRgb(255, 0, 0);
}  // namespace

TEST(ChartCanvas, TextStandsByItsTopLeftCornerOpaqueOnASolidBrush) {
  const QFont font = CanvasFont(QStringLiteral("Sans Serif"), 8);
  const QString text = QStringLiteral("27\u00B0");
  const QSize cell = TextCellSize(font, text);
  QImage img = Filled(kBlack);
  {
    TChartCanvas c(&img);
    c.SetFont(font);
    c.SetFontColor(StdColor::clRed);
    c.SetBrushColor(StdColor::clWhite);
    c.TextOut(30, 20, text);
  }
  // The whole cell is painted, nothing outside it.
  EXPECT_EQ(Box(img, kWhite) | Box(img, kRed), QRect(QPoint(30, 20), cell));
  // The ink is where a layout by the top-left corner puts it.
  QImage ref = Filled(kBlack);
  {
    QPainter p(&ref);
    p.fillRect(QRect(QPoint(30, 20), cell), Qt::white);
    p.setFont(font);
    p.setPen(Qt::red);
    p.drawText(QRect(QPoint(30, 20), QSize(200, 40)), Qt::AlignLeft | Qt::AlignTop, text);
  }
  EXPECT_EQ(img, ref);
  EXPECT_TRUE(Box(img, kRed).top() >= 20 && Box(img, kRed).left() >= 30);
}

// Texts are laid out once and kept: the second drawing of a text, and a text with breaks or
// tabs, must put the same ink as the painter's own single-line drawing.
TEST(ChartCanvas, KeptTextsDrawAsThePainterDrawsThem) {
  const QFont font = CanvasFont(QStringLiteral("Sans Serif"), 8);
  for (const QString &text : {QStringLiteral("27\u00B0"), QStringLiteral("Ann\tParis"), QStringLiteral("6/15\n1985"),
                              QStringLiteral("a\u2028b"), QString()}) {
    QImage img = Filled(kWhite), ref = Filled(kWhite);
    {
      TChartCanvas c(&img);
      c.SetFont(font);
      c.SetFontColor(StdColor::clRed);
      c.SetBrushClear();
      c.TextOut(10, 5, text);
      c.TextOut(10, 30, text);
    }
    {
      QPainter p(&ref);
      p.setFont(font);
      p.setPen(Qt::red);
      const int ascent = QFontMetrics(font).ascent();
      p.drawText(QPoint(10, 5 + ascent), text);
      p.drawText(QPoint(10, 30 + ascent), text);
    }
    EXPECT_EQ(img, ref) << text.toStdString();
    EXPECT_EQ(TextCellSize(font, text).width(), QFontMetrics(font).horizontalAdvance(text)) << text.toStdString();
  }
}

TEST(ChartCanvas, TextOnAClearBrushLeavesTheBackground) {
  QImage img = Filled(kBlack);
  {
    TChartCanvas c(&img);
    c.SetFont(GlyphCanvasFont(12));
    c.SetFontColor(StdColor::clRed);
    c.SetBrushColor(StdColor::clWhite);
    c.SetBrushClear();
    c.TextOut(10, 10, QStringLiteral("12"));
  }
  EXPECT_TRUE(Box(img, kWhite).isEmpty());
  EXPECT_FALSE(Box(img, kRed).isEmpty());
}

TEST(ChartCanvas, EllipseInsideItsSquareAndLinesWithBothEnds) {
  QImage img = Filled(kWhite, 40, 40);
  {
    TChartCanvas c(&img);
    c.SetPenColor(StdColor::clBlack);
    c.SetBrushClear();
    c.Ellipse(TRect{10, 5, 31, 26});
  }
  EXPECT_EQ(Box(img, kBlack), QRect(QPoint(10, 5), QPoint(30, 25)));
  EXPECT_EQ(img.pixel(20, 15), kWhite);  // a clear brush leaves the inside

  QImage lines = Filled(kWhite, 40, 40);
  {
    TChartCanvas c(&lines);
    c.SetPenColor(StdColor::clBlack);
    c.Line(3, 4, 17, 29);
    c.Line(30, 30, 30, 30);
  }
  EXPECT_EQ(lines.pixel(3, 4), kBlack);
  EXPECT_EQ(lines.pixel(17, 29), kBlack);
  EXPECT_EQ(lines.pixel(30, 30), kBlack);
}

TEST(ChartCanvas, FloodFillTakesTheBrushColourAndPaintingGoesOn) {
  QImage img = Filled(kWhite, 40, 40);
  TChartCanvas c(&img);
  c.SetPenColor(StdColor::clBlack);
  c.SetBrushColor(StdColor::clWhite);
  c.Ellipse(TRect{5, 5, 35, 35});
  c.SetBrushColor(StdColor::clRed);
  EXPECT_GT(c.FloodFill(20, 20), 400);
  // The pen and brush hold after the fill.
  c.Line(0, 0, 4, 0);
  c.Flush();
  EXPECT_EQ(img.pixel(20, 20), kRed);
  EXPECT_EQ(img.pixel(1, 1), kWhite);
  EXPECT_EQ(img.pixel(2, 0), kBlack);
}

TEST(ChartCanvas, FloodFillTakesOnlyTheWhiteSurface) {
  // A seed on a line or in an area already filled leaves the picture alone: filling the seed's
  // own colour would repaint every line joined to it, or a neighbouring sector.
  QImage img = Filled(kWhite, 40, 40);
  TChartCanvas c(&img);
  c.SetPenColor(StdColor::clBlack);
  c.SetBrushClear();
  c.Ellipse(TRect{5, 5, 35, 35});
  c.Line(0, 20, 39, 20);
  c.SetBrushColor(StdColor::clRed);
  EXPECT_EQ(c.FloodFill(5, 20), 0);  // on the outline and the line
  EXPECT_GT(c.FloodFill(20, 12), 100);
  c.SetBrushColor(StdColor::clGreen);
  EXPECT_EQ(c.FloodFill(20, 12), 0);  // already red
  c.Flush();
  EXPECT_EQ(img.pixel(5, 20), kBlack);
  EXPECT_EQ(img.pixel(0, 20), kBlack);
  EXPECT_EQ(img.pixel(20, 12), kRed);
  EXPECT_EQ(img.pixel(20, 28), kWhite);
}

namespace {
QPen OnePixelPen(QColor c) {
  QPen pen(c);
  pen.setWidth(0);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}
}  // namespace

// Shapes met again are set from the pixels the painter gave them before: whatever the shape,
// the place (also over the picture's edge) and the colours, the picture must be the painter's.
TEST(ChartCanvas, KeptShapesSetThePaintersPixels) {
  std::mt19937 random(11);
  const int side = 301;
  // Lines of every direction, short and long, some off the edge; each drawn three times over,
  // the way the shapes are first drawn, then kept, then set.
  std::vector<QLine> lines;
  for (int i = 0; i < 1500; ++i) {
    const int length = i % 10 == 0 ? 70 + int(random() % 200) : int(random() % 40);
    const double a = (random() % 36000) / 100.0 * M_PI / 180.0;
    const int x = int(random() % (side + 20)) - 10, y = int(random() % (side + 20)) - 10;
    lines.emplace_back(x, y, x + int(std::lround(length * std::cos(a))), y + int(std::lround(length * std::sin(a))));
  }
  struct Pen { int width; bool dashDot; };
  for (const Pen pen : {Pen{1, false}, Pen{3, false}, Pen{1, true}, Pen{2, true}})
  for (int round = 0; round < 3; ++round) {
    QImage img = Filled(kWhite, side, side), ref = Filled(kWhite, side, side);
    {
      TChartCanvas c(&img);
      c.SetPenColor(round == 1 ? StdColor::clRed : StdColor::clBlack);
      c.SetPenWidth(pen.width);
      c.SetPenDashDot(pen.dashDot);
      c.Lines(lines);
      for (const QLine &l : lines) c.Line(l.x2(), l.y2(), l.x1(), l.y1());
    }
    // The same lines each drawn both ways in one call.
    QImage both = Filled(kWhite, side, side);
    {
      TChartCanvas c(&both);
      c.SetPenColor(round == 1 ? StdColor::clRed : StdColor::clBlack);
      c.SetPenWidth(pen.width);
      c.SetPenDashDot(pen.dashDot);
      c.LinesBothWays(lines);
    }
    {
      QPainter p(&ref);
      QPen qpen = OnePixelPen(round == 1 ? Qt::red : Qt::black);
      if (pen.width > 1) {
        qpen.setWidth(pen.width);
        qpen.setCapStyle(Qt::RoundCap);
      }
      qpen.setStyle(pen.dashDot ? Qt::DashDotLine : Qt::SolidLine);
      p.setPen(qpen);
      for (const QLine &l : lines)
        if (l.p1() == l.p2())
          p.drawPoint(l.p1());
        else
          p.drawLines(&l, 1);
      for (const QLine &l : lines)
        if (l.p1() == l.p2())
          p.drawPoint(l.p1());
        else
          p.drawLine(l.p2(), l.p1());
    }
    EXPECT_EQ(img, ref) << "lines of pen " << pen.width << (pen.dashDot ? " dash-dot" : "") << ", round " << round;
    EXPECT_EQ(both, ref) << "lines both ways of pen " << pen.width << (pen.dashDot ? " dash-dot" : "") << ", round "
                         << round;
  }
  // Circles of a wheel's kinds, filled and clear, one running over the edge.
  const QRect squares[] = {{14, 14, 273, 273}, {40, 40, 221, 221}, {-30, 100, 200, 200}, {150, 150, 2, 2}};
  for (int round = 0; round < 3; ++round)
    for (const QRect &q : squares)
      for (bool filled : {false, true}) {
        QImage img = Filled(kBlack, side, side), ref = Filled(kBlack, side, side);
        {
          TChartCanvas c(&img);
          c.SetPenColor(StdColor::clRed);
          if (filled)
            c.SetBrushColor(StdColor::clWhite);
          else
            c.SetBrushClear();
          c.Ellipse(TRect{q.left(), q.top(), q.left() + q.width() + 1, q.top() + q.height() + 1});
        }
        {
          QPainter p(&ref);
          p.setPen(OnePixelPen(Qt::red));
          p.setBrush(filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
          p.drawEllipse(q);
        }
        EXPECT_EQ(img, ref) << "ellipse " << q.x() << "," << q.y() << " " << q.width() << " filled " << filled;
      }
  // Texts of both faces, also cut by the picture's edges.
  const QFont fonts[] = {CanvasFont(QStringLiteral("Sans Serif"), 8), GlyphCanvasFont(14)};
  const QString texts[] = {QStringLiteral("27\u00B0"), QStringLiteral("\u2609"), QStringLiteral("Ann Paris")};
  const QPoint places[] = {{20, 20}, {-6, 3}, {side - 10, side - 8}, {100, -9}};
  for (int round = 0; round < 2; ++round)
    for (const QFont &font : fonts)
      for (const QString &text : texts) {
        QImage img = Filled(kWhite, side, side), ref = Filled(kWhite, side, side);
        {
          TChartCanvas c(&img);
          c.SetFont(font);
          c.SetFontColor(StdColor::clRed);
          c.SetBrushClear();
          for (const QPoint &at : places) c.TextOut(at.x(), at.y(), text);
        }
        {
          QPainter p(&ref);
          p.setFont(font);
          p.setPen(Qt::red);
          for (const QPoint &at : places) p.drawText(QPoint(at.x(), at.y() + QFontMetrics(font).ascent()), text);
        }
        EXPECT_EQ(img, ref) << text.toStdString();
      }
}

// The short lines' shapes are kept in a compact form whose coordinates must hold the farthest
// pixels of the longest of them: lines at the ends of that range and just past it, in every
// direction, set where the painter puts them.
TEST(ChartCanvas, KeptShortLinesAtTheEndsOfTheirRange) {
  std::vector<QLine> lines;
  for (int dx : {-65, -64, -63, -1, 0, 1, 63, 64, 65})
    for (int dy : {-65, -64, -63, -1, 0, 1, 63, 64, 65}) lines.emplace_back(80, 80, 80 + dx, 80 + dy);
  for (bool bothWays : {false, true})
  for (int round = 0; round < 3; ++round)
    for (const QLine &l : lines) {
      QImage img = Filled(kWhite, 161, 161), ref = Filled(kWhite, 161, 161);
      {
        TChartCanvas c(&img);
        c.SetPenColor(StdColor::clBlack);
        if (bothWays)
          c.LinesBothWays({l});
        else
          c.Lines({l});
      }
      {
        QPainter p(&ref);
        p.setPen(OnePixelPen(Qt::black));
        const QLine back(l.p2(), l.p1());
        if (l.p1() == l.p2()) {
          p.drawPoint(l.p1());
        } else {
          p.drawLines(&l, 1);
          if (bothWays) p.drawLines(&back, 1);
        }
      }
      EXPECT_EQ(img, ref) << "line by " << l.dx() << "," << l.dy() << (bothWays ? " both ways" : "") << ", round "
                          << round;
    }
}
