// The drawing surface's semantics that the wheel's coordinates assume: text by the top-left
// corner of its cell, opaque on a solid brush and transparent on a clear one; ellipses inside
// their square with the right and bottom edges just outside; lines with both end pixels; all of
// it smoothed, the pixels a shape names covered at least half.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

#include "display/ChartCanvas.h"
#include "platform/GlyphFont.h"
#include "support/DrawingChecks.h"
#include "support/TestEnv.h"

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
// The pixels of a black drawing on white that are at least half covered, as a box.
QRect HalfInkBox(const QImage &img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGreen(img.pixel(x, y)) <= 127) box |= QRect(x, y, 1, 1);
  return box;
}
// Pixels neither of the ground nor of the ink: a smoothed edge.
int PartlyCovered(const QImage &img, QRgb ground, QRgb ink) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != ground && img.pixel(x, y) != ink;
  return n;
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
  QRect painted;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != kBlack) painted |= QRect(x, y, 1, 1);
  EXPECT_EQ(painted, QRect(QPoint(30, 20), cell));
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

// Texts, glyphs, slanted lines and circles have smoothed edges, in grey and never in the colours
// of a screen's subpixels; a line along a row covers that row whole and nothing beside it.
TEST(ChartCanvas, EdgesAreSmoothedInGreyAndStraightLinesStayCrisp) {
  TTestEnv env;
  for (const QFont &font : {CanvasFont(QStringLiteral("Sans Serif"), 8), GlyphCanvasFont(14)}) {
    QImage img = Filled(kWhite);
    {
      TChartCanvas c(&img);
      c.SetFont(font);
      c.SetBrushClear();
      c.TextOut(10, 10, QStringLiteral("27\u00B0 ") + Glyph(GlyphCode::Sun));
    }
    EXPECT_GT(PartlyCovered(img, kWhite, kBlack), 10) << font.family().toStdString();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
      }
  }
  QImage shapes = Filled(kWhite, 60, 60);
  {
    TChartCanvas c(&shapes);
    c.SetBrushClear();
    c.Line(5, 30, 50, 30);
    c.Ellipse(TRect{5, 5, 26, 26});
    c.Line(40, 2, 55, 25);
  }
  EXPECT_GT(PartlyCovered(shapes.copy(0, 0, 60, 28), kWhite, kBlack), 20);
  for (int x = 4; x <= 51; ++x) {
    // Its end pixels more than half covered, those beyond them not at all.
    if (x == 5 || x == 50) {
      EXPECT_LE(qGreen(shapes.pixel(x, 30)), 127) << x;
    } else {
      EXPECT_EQ(shapes.pixel(x, 30), x > 5 && x < 50 ? kBlack : kWhite) << x;
    }
    EXPECT_EQ(shapes.pixel(x, 29), kWhite) << x;
    EXPECT_EQ(shapes.pixel(x, 31), kWhite) << x;
  }
}

TEST(ChartCanvas, EllipseInsideItsSquareAndLinesWithBothEnds) {
  QImage img = Filled(kWhite, 40, 40);
  {
    TChartCanvas c(&img);
    c.SetPenColor(StdColor::clBlack);
    c.SetBrushClear();
    c.Ellipse(TRect{10, 5, 31, 26});
  }
  EXPECT_EQ(HalfInkBox(img), QRect(QPoint(10, 5), QPoint(30, 25)));
  EXPECT_EQ(img.pixel(20, 15), kWhite);  // a clear brush leaves the inside

  QImage lines = Filled(kWhite, 40, 40);
  {
    TChartCanvas c(&lines);
    c.SetPenColor(StdColor::clBlack);
    c.Line(3, 4, 17, 29);
    c.Line(30, 30, 30, 30);
  }
  EXPECT_LE(qGreen(lines.pixel(3, 4)), 127);
  EXPECT_LE(qGreen(lines.pixel(17, 29)), 127);
  EXPECT_EQ(lines.pixel(30, 30), kBlack);
  EXPECT_EQ(HalfInkBox(lines.copy(25, 25, 15, 15)), QRect(5, 5, 1, 1));
}

// A ring's sector is filled whole between its two circles and its two angles, and nothing of it
// lies beyond: the bound ring's sectors are filled so.
TEST(ChartCanvas, ARingSectorIsFilledWholeAndNothingBeyondIt) {
  const int side = 201, centre = 100;
  const TRect outer{10, 10, 191, 191}, inner{40, 40, 161, 161};  // radii 90 and 60
  QImage img = Filled(kWhite, side, side);
  {
    TChartCanvas c(&img);
    c.SetBrushColor(StdColor::clRed);
    c.FillRingSector(outer, inner, 20, 50);  // from 20 to 70 degrees, counter-clockwise
  }
  auto at = [&](double degrees, double radius) {
    const double a = degrees * M_PI / 180.0;
    return img.pixel(int(std::lround(centre + radius * std::cos(a))), int(std::lround(centre - radius * std::sin(a))));
  };
  for (double d = 22; d <= 68; d += 2)
    for (double r = 62; r <= 88; r += 2) ASSERT_EQ(at(d, r), kRed) << d << " degrees at " << r;
  for (double d = 0; d < 360; d += 2) {
    for (double r : {20.0, 57.0, 93.0, 99.0}) ASSERT_EQ(at(d, r), kWhite) << d << " degrees at " << r;
    if (d < 17 || d > 73) {
      for (double r = 62; r <= 88; r += 2) ASSERT_EQ(at(d, r), kWhite) << d << " degrees at " << r;
    }
  }
  // A clear brush fills nothing.
  QImage clear = Filled(kWhite, side, side);
  {
    TChartCanvas c(&clear);
    c.SetBrushClear();
    c.FillRingSector(outer, inner, 20, 50);
  }
  EXPECT_EQ(clear, Filled(kWhite, side, side));
}

// Ink on white laid over another picture shows that picture where the white was, the ink where
// it covered, and its smoothed edges in between.
TEST(ChartCanvas, ACoverageOverlayLetsThePictureBelowShowThroughTheWhite) {
  QImage box = Filled(kWhite, 3, 1);
  box.setPixel(1, 0, kBlack);
  box.setPixel(2, 0, qRgb(128, 128, 128));
  QImage below = Filled(kRed, 3, 1);
  {
    QPainter p(&below);
    p.drawImage(0, 0, CoverageOverlay(box));
  }
  EXPECT_EQ(below.pixel(0, 0), kRed);
  EXPECT_EQ(below.pixel(1, 0), kBlack);
  EXPECT_NEAR(qRed(below.pixel(2, 0)), 128, 2);
  EXPECT_NEAR(qGreen(below.pixel(2, 0)), 0, 2);
}

// The ink a layout keeps texts apart by is what a reader sees: the pixels at least half covered,
// faint edges left out.
TEST(ChartCanvas, InkIsThePixelsAtLeastHalfCovered) {
  TTestEnv env;
  const QFont glyphs = GlyphCanvasFont(14), texts = CanvasFont(QStringLiteral("Sans Serif"), 8);
  for (const auto &[font, text] : {std::pair{glyphs, Glyph(GlyphCode::Sun)}, std::pair{glyphs, QStringLiteral("27")},
                                   std::pair{texts, QStringLiteral("Ann Paris")}}) {
    QSize cell;
    const QRect ink = TextInkRect(font, text, cell);
    QImage img = Filled(kWhite, cell.width() + 40, cell.height() + 40);
    {
      TChartCanvas c(&img);
      c.SetFont(font);
      c.SetBrushClear();
      c.TextOut(20, 20, text);
    }
    ASSERT_FALSE(ink.isEmpty()) << text.toStdString();
    EXPECT_EQ(ink.translated(20, 20), HalfInkBox(img)) << text.toStdString();
    // The same ink as the painter's own drawing from the baseline, as a label draws it.
    for (int size = 5; size <= 40; ++size) {
      QFont sized = font;
      sized.setPixelSize(size);
      QImage ref = Filled(kWhite, 200, 80);
      {
        QPainter p(&ref);
        p.setFont(sized);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 20 + QFontMetrics(sized).ascent()), text);
      }
      const QRect measured = TextInkRect(sized, text);
      EXPECT_EQ(measured.isEmpty() ? QRect() : measured.translated(20, 20), HalfInkBox(ref))
          << text.toStdString() << " " << size;
    }
    QRect faint;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != kWhite) faint |= QRect(x, y, 1, 1);
    EXPECT_TRUE(faint.contains(ink.translated(20, 20))) << text.toStdString();
  }
}

// A mark no pixel of which is half covered is still seen: the minutes mark of a cusp text in the
// least size a 400 pixel wheel sets it in (8 pixels) stands in the seen box by its pixels covered
// a quarter, four columns right of the digits' ink. Where every mark has a pixel half covered,
// the seen box is the ink's; a faint edge beside a stroke is no mark of its own.
TEST(ChartCanvas, AMarkTooFaintForTheInkIsSeenByItsQuarterCoveredPixels) {
  TTestEnv env;
  ASSERT_TRUE(RegisterGlyphFontFromResource());
  TTextMeasures measures;
  const QString minutes = QStringLiteral("51") + Glyph(GlyphCode::Minute);
  const QFont small = GlyphCanvasFont(6);
  ASSERT_EQ(small.pixelSize(), 8);
  const QRect ink = measures.InkRect(small, minutes), seen = measures.SeenInkRect(small, minutes);
  EXPECT_EQ(ink, measures.InkRect(small, QStringLiteral("51")));
  EXPECT_EQ(seen.left(), ink.left());
  EXPECT_GE(seen.right(), ink.right() + 3);
  EXPECT_TRUE(seen.contains(ink));
  // Drawn, the seen box's columns beyond the digits hold the mark's pixels covered a quarter.
  QImage img = Filled(kWhite, 60, 40);
  {
    TChartCanvas c(&img);
    c.SetFont(small);
    c.SetBrushClear();
    c.TextOut(20, 10, minutes);
  }
  int quarter = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 20 + ink.right() + 1; x <= 20 + seen.right(); ++x) quarter += qGreen(img.pixel(x, y)) <= 191;
  EXPECT_GT(quarter, 0);
  for (const auto &[font, text] : {std::pair{GlyphCanvasFont(9), minutes}, std::pair{small, QStringLiteral("27")},
                                   std::pair{GlyphCanvasFont(14), Glyph(GlyphCode::Sun)},
                                   std::pair{CanvasFont(QStringLiteral("Sans Serif"), 8), QStringLiteral("Ann Paris")}})
    EXPECT_EQ(measures.SeenInkRect(font, text), measures.InkRect(font, text)) << text.toStdString();
}
