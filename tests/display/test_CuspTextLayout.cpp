// The glyphs and texts the wheel puts in their places: the cusp texts, the inner angles' glyphs and
// the sign glyphs find places clear of the rings, the lines and each other, on both targets, and
// keep their anchors and sizes where the wheel has room.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/GlyphCodes.h"
#include "display/CuspTextLayout.h"
#include "support/LayoutRig.h"

namespace {

struct CuspTextLayout : TLayoutTest {
  // What a reader sees of a text or glyph written with its cell's top left at `at`: on the image
  // its ink, faint marks and all, on the view the opaque cell and any ink beyond it.
  QRect Drawn(const TWheelLayoutInput &in, const QFont &font, const QString &text, const QPoint &at) {
    const QSize cell = texts.CellSize(font, text);
    const QRect ink = texts.SeenInkRect(font, text);
    return (in.style.paintsGlyphs ? ink : QRect(QPoint(0, 0), cell) | ink).translated(at);
  }
  // Whether its ink touches the rings or the lines; the view's opaque cell may come up to a line,
  // not over it.
  bool OnTheFrame(const TWheelRings &rings, const TWheelLayoutInput &in, const QFont &font, const QString &text,
                  const QPoint &at, bool cell) {
    const QSize size = texts.CellSize(font, text);
    const QRect ink = texts.SeenInkRect(font, text);
    if (rings.TouchesFrame(ink.translated(at))) return true;
    return cell && !in.style.paintsGlyphs && rings.TouchesFrame(QRect(at, size).adjusted(1, 1, -1, -1));
  }
  QString AngleGlyph(int i) { return QString::fromStdString(GlyphText(i == 0 ? GlyphCode::Ascendant : GlyphCode::Midheaven)); }

  // What breaks the rule: a text or glyph that the search says it placed but that touches the
  // rings or the lines, or meets a cusp text or an angle's glyph, or is set smaller than reads.
  std::string Faults(const TWheelLayoutInput &in) {
    const TWheelRings rings(in);
    TCuspTextLayout layout(rings, in, texts);
    const TAngleGlyphFit angles = layout.AngleGlyphs();
    const TCuspTexts cusps = layout.CuspTexts(angles);
    std::string found;
    std::vector<QRect> boxes;
    for (int i = 0; i < 2; ++i) {
      const QRect box = Drawn(in, angles.font, AngleGlyph(i), angles.cells[i]);
      if (angles.size > SmallestWheelText && OnTheFrame(rings, in, angles.font, AngleGlyph(i), angles.cells[i], false))
        found += "angle " + std::to_string(i) + " on the frame; ";
      boxes.push_back(box);
    }
    for (int n = 0; n < 12; ++n)
      for (int k = 0; k < 2; ++k) {
        const QRect box = Drawn(in, cusps.font[n][k], cusps.text[n][k], cusps.at[n][k]);
        const std::string name = "cusp " + std::to_string(n + 1) + (k ? " minutes" : " degrees");
        // At the least size that reads a text with no place clear of the rings keeps off the
        // other texts and the glyphs alone.
        if (!cusps.onFrame[n][k] && OnTheFrame(rings, in, cusps.font[n][k], cusps.text[n][k], cusps.at[n][k], true))
          found += name + " on the frame; ";
        for (size_t j = 0; j < boxes.size(); ++j)
          if (box.adjusted(-1, -1, 1, 1).intersects(boxes[j])) found += name + " meets box " + std::to_string(j) + "; ";
        if (in.legibleInk > 0 && texts.InkRect(cusps.font[n][k], "8").height() < in.legibleInk)
          found += name + " set smaller than reads; ";
        boxes.push_back(box);
      }
    return found;
  }
};

}  // namespace

TEST_F(CuspTextLayout, TextsAndAngleGlyphsKeepClearOnBothTargets) {
  TCrowdRandom next{5201};
  for (int k = 0; k < 6; ++k) {
    const bool bound = k % 2 == 0;
    TWheelLayoutInput image = ImageInput(next, bound);
    const TWheelLayoutInput view = ViewInput();
    for (int side : {420, 639, 1000}) {
      image.canvasWidth = side;
      EXPECT_EQ(Faults(image), "") << "image, chart " << k << " side " << side;
    }
    EXPECT_EQ(Faults(view), "") << "view, chart " << k;
  }
}

// On a large wheel without the bound ring every cusp text is written at or next to its anchor
// beside its cusp, in the style's font, and the angles' glyphs at the options' size.
TEST_F(CuspTextLayout, WhereTheWheelHasRoomTextsStayByTheirAnchorsInFullSize) {
  TCrowdRandom next{5202};
  const TWheelLayoutInput in = ImageInput(next, false, 1200);
  const TWheelRings rings(in);
  const TPXUniWheel &w = rings.Wheel();
  TCuspTextLayout layout(rings, in, texts);
  const TAngleGlyphFit angles = layout.AngleGlyphs();
  EXPECT_EQ(angles.size, in.metrics.AngleGlyphFontSize);
  const TCuspTexts cusps = layout.CuspTexts(angles);
  for (int n = 1; n <= 12; ++n)
    for (int k = 0; k < 2; ++k) {
      QPoint anchor;
      w.PolarXY(k == 0 ? w.HouseDegLongitude(n) : w.HouseMinLongitude(n), w.HCuspRadius(), anchor.rx(), anchor.ry());
      // The nearest clear place first: a pixel or a few off the anchor where a ring comes near it.
      const QPoint off = cusps.at[n - 1][k] - (anchor - QPoint(in.style.textOffset, in.style.textOffset));
      EXPECT_LE(off.manhattanLength(), 8) << n << " " << k << ": " << off.x() << "," << off.y();
      EXPECT_EQ(cusps.font[n - 1][k].pixelSize(), in.style.textFont.pixelSize()) << n << " " << k;
      const QString expected = QString::number(in.cuspTexts[n - 1][k]) + (k ? in.style.minuteMark : in.style.degreeMark);
      EXPECT_EQ(cusps.text[n - 1][k], expected);
    }
}

// Every sign's glyph in its own sector, clear of the ticks and circles and of the other signs, at
// one size for all twelve no larger than the options'; the options' own where the ring is wide.
TEST_F(CuspTextLayout, SignGlyphsFitTheirSectorsAtOneSize) {
  TCrowdRandom next{5203};
  for (bool bound : {true, false}) {
    TWheelLayoutInput image = ImageInput(next, bound);
    const TWheelLayoutInput view = ViewInput();
    for (int side : {0, 420, 639, 1200}) {
      TWheelLayoutInput in = side == 0 ? view : image;
      if (side) in.canvasWidth = side;
      const TWheelRings rings(in);
      const TSignGlyphs signs = TCuspTextLayout(rings, in, texts).SignGlyphs();
      const int largest = in.style.paintsGlyphs ? in.metrics.SignGlyphFontSize : in.signGlyphSize;
      EXPECT_LE(signs.size, largest);
      if (side == 1200) { EXPECT_EQ(signs.size, largest); }
      std::vector<QRect> inks;
      for (int s = 0; s < 12; ++s) {
        QSize cell;
        const QString glyph = QString::fromStdString(GlyphText(SignCode(s + 1, in.euroCapricorn)));
        QRect ink = texts.InkRect(signs.font, glyph, cell).translated(signs.at[s]);
        if (!in.style.paintsGlyphs) ink.translate(-cell.width() / 2, -cell.height() / 2);
        const std::string where = "side " + std::to_string(side) + " bound " + std::to_string(bound) + " sign " +
                                  std::to_string(s + 1);
        if (signs.size > 6) { EXPECT_FALSE(rings.TouchesRings(ink)) << where; }
        const double lon = std::fmod(rings.Wheel().AscPos() - 180.0 -
                                         std::atan2(ink.center().y() - rings.Wheel().CenterY(),
                                                    ink.center().x() - rings.Wheel().CenterX()) * 180.0 / std::numbers::pi + 720.0,
                                     360.0);
        EXPECT_EQ(int(lon / 30), s) << where;
        for (const QRect &other : inks) EXPECT_FALSE(ink.intersects(other)) << where;
        inks.push_back(ink);
      }
    }
  }
}
