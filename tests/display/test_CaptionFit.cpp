// The captions cut to their room, checked against the circle as the canvas draws it and the text's
// ink as it is written: a caption left of the wheel keeps a clear pixel before its outline, one in
// a box ends inside it, and neither is cut where it fits.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "display/CaptionFit.h"
#include "support/InkChecks.h"
#include "support/TestEnv.h"

namespace {

struct CaptionFit : ::testing::Test {
  TTestEnv env;
  const TRect circle{120, 30, 321, 231};  // a circle of 200 pixels across
  QFont font;
  QImage drawn{420, 260, QImage::Format_RGB32};
  const QString caption = QStringLiteral("Inside Wheel: Somebody Long-Named, Somewhere Far, 12:00:00 PM");

  void SetUp() override { font.setPixelSize(13); }
  void Draw(int pen) {
    drawn.fill(Qt::white);
    TChartCanvas c(&drawn);
    c.SetPenColor(0);
    c.SetPenWidth(pen);
    c.SetBrushClear();
    c.Ellipse(circle);
    c.Flush();
  }
  bool Inked(int x, int y) const { return drawn.rect().contains(x, y) && (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }
  // The first of the text's ink that touches the circle's: a pixel apart, diagonals counting.
  std::string Touching(const QString &text, int x, int y) const {
    for (const QPoint &p : TextPixels(font, x, y, text))
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (Inked(p.x() + dx, p.y() + dy)) return std::to_string(p.x()) + "," + std::to_string(p.y());
    return "";
  }
};

}  // namespace

// Rows from above the circle to below it, with the pens the view and the image draw with.
TEST_F(CaptionFit, LeftOfACircleKeepsAClearPixelBeforeItsOutline) {
  const QFontMetrics fm(font);
  for (int pen : {1, 3}) {
    Draw(pen);
    bool cut = false;
    for (int y = 0; y + fm.height() <= drawn.height(); y += 3) {
      const QString fitted = FitLeftOfCircle(caption, font, 0, y, circle, pen);
      EXPECT_EQ(Touching(fitted, 0, y), "") << "pen " << pen << " row " << y << ": " << fitted.toStdString();
      // An ellipsis alone says nothing.
      EXPECT_NE(fitted, QStringLiteral("\u2026")) << "row " << y;
      // Clear of the circle's rows the caption is whole.
      if (y + fm.height() < circle.Top - pen || y > circle.Bottom + pen) {
        EXPECT_EQ(fitted, caption) << "row " << y;
      }
      cut |= !fitted.isEmpty() && fitted != caption;
    }
    EXPECT_TRUE(cut) << "pen " << pen;
  }
}

TEST_F(CaptionFit, LeftOfACircleLeavesAShortCaptionWhole) {
  Draw(1);
  // At the circle's middle row the room is the square's left side less the pen and a pixel.
  EXPECT_EQ(FitLeftOfCircle("Ann", font, 0, 120, circle, 1), "Ann");
  EXPECT_EQ(FitLeftOfCircle("Ann", font, 118, 120, circle, 1), "");
}

// A caption box's line: whole where it fits the box, else cut with an ellipsis inside it.
TEST_F(CaptionFit, ToAWidthCutsOnlyWhatRunsPastIt) {
  const QFontMetrics fm(font);
  const int room = fm.horizontalAdvance("Inside Wheel:");
  EXPECT_EQ(FitToWidth("Inside Wheel:", font, room), "Inside Wheel:");
  EXPECT_EQ(FitToWidth("Ann", font, room), "Ann");
  const QString cut = FitToWidth(caption, font, room);
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
  EXPECT_LE(fm.horizontalAdvance(cut), room);
  EXPECT_TRUE(caption.startsWith(cut.chopped(1))) << cut.toStdString();
}

