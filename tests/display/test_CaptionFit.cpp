// The captions cut to the room a circle leaves, checked against the circle as the canvas draws it
// and the text's ink as it is written: a caption left of the wheel keeps a clear pixel before its
// outline, one inside a circle stays inside, clear of its line, and neither is cut where it fits.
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

// Lines written down a circle from wherever their cell starts inside it: inside, off the line.
TEST_F(CaptionFit, InACircleStaysInsideClearOfItsLine) {
  const QFontMetrics fm(font);
  Draw(1);
  const double cx = (circle.Left + circle.Right - 1) / 2.0, cy = (circle.Top + circle.Bottom - 1) / 2.0;
  const double radius = (circle.Right - 1 - circle.Left) / 2.0;
  bool whole = false, cut = false;
  for (int x : {140, 180, 220})
    for (int y = circle.Top; y + fm.height() <= circle.Bottom; y += 4) {
      const double dy = std::max(std::abs(y - cy), std::abs(y + fm.height() - 1 - cy));
      if (std::hypot(x - cx, dy) >= radius - 2) continue;
      const QString fitted = FitInCircle(caption.left(24), font, x, y, circle);
      EXPECT_EQ(Touching(fitted, x, y), "") << x << "," << y << ": " << fitted.toStdString();
      for (const QPoint &p : TextPixels(font, x, y, fitted))
        EXPECT_LT(std::hypot(p.x() - cx, p.y() - cy), radius) << x << "," << y << ": " << fitted.toStdString();
      whole |= fitted == caption.left(24);
      cut |= !fitted.isEmpty() && fitted != caption.left(24);
    }
  EXPECT_TRUE(whole && cut);
}

// A line too long for its row goes on in the next: broken where a reader expects it, never
// between a zone's minus sign and its hours, within a word only where no row holds it whole,
// and told by an ellipsis where the rows run out.
TEST_F(CaptionFit, WrapsALongLineWhereItReads) {
  const QFontMetrics fm(font);
  struct TCase {
    QString line, widest;  // the line, and the widest row the room holds
    int rows;              // rows with room; none below them
    std::vector<QString> want;
    TCaptionHold hold;
  };
  const TCase cases[] = {
      {"Tromso, Norway", "Tromso, Nor", 3, {"Tromso,", "Norway"}, chWhole},
      {"12:00:00 PM  CET -1:00", "12:00:00 PM  CET -1", 3, {"12:00:00 PM  CET", "-1:00"}, chWhole},
      {"Somebody Long-Named", "Somebody Long-Na", 3, {"Somebody Long-", "Named"}, chWhole},
      {"Tromsøysundvegen", "Tromsøysund", 3, {"Tromsøysund", "vegen"}, chWordsBroken},
      {"Inside Wheel: Somebody Far", "Inside Wheel:", 2, {"Inside Wheel:", "Somebody\u2026"}, chCut},
  };
  for (const TCase &c : cases) {
    const double width = fm.horizontalAdvance(c.widest);
    const TRowRoom room = [&](const QFont &, int y) { return y < c.rows * 20 ? width : 0.0; };
    TCaptionHold hold = chCut;
    const QString lines[1] = {c.line};
    const QFont fonts[1] = {font};
    std::vector<QString> got;
    for (const TCaptionRow &row : WrapCaption(lines, fonts, 0, 20, room, &hold)) {
      got.push_back(row.text);
      EXPECT_LE(fm.horizontalAdvance(row.text), width) << row.text.toStdString();
    }
    EXPECT_EQ(got, c.want) << c.line.toStdString();
    EXPECT_EQ(hold, c.hold) << c.line.toStdString();
  }
}
