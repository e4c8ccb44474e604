#pragma once
// Where everything of a round chart goes, apart from painting it: each ring's glyphs spread so
// that no block of glyph and texts runs into its neighbour's (nor, where they stand among them,
// into the cusp texts and the angles' glyphs), the cusp texts, and on the image the sign glyphs
// and the inner angles' glyphs, moved clear of the rings. The renderer paints what a layout
// gives. A layout is worked out from one value holding all it reads; the last one is kept, so a
// chart drawn again is laid out once. The work is the units' (display/CuspTextLayout.h and
// display/BlockLayout.h), on one geometry of the rings (display/WheelRings.h).
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "display/ChartCanvas.h"
#include "display/PXGlyphSeparation.h"
#include "display/PXUniWheel.h"
#include "display/ViewChartPoints.h"

// Offsets, half sizes, font sizes and pen widths of the image target, all integers.
struct TChartImageMetrics {
  int RetroOffset = 3;
  int TextOffset = 7;
  int PlanetHalfWidth = 0, PlanetHalfHeight = 0;
  int SignHalfWidth = 0, SignHalfHeight = 0;
  int AngleHalfWidth = 0, AngleHalfHeight = 0;
  int TickOffset = 0;
  int CellWidth = 24, CellHeight = 24;
  int BaseFontSize = 12;
  int PlanetGlyphFontSize = 18, SignGlyphFontSize = 20, AngleGlyphFontSize = 18;
  int AngleWidth = 1;
  int PenWidth = 1;
  bool operator==(const TChartImageMetrics &) const = default;
};

// What sets the two targets apart. The view moves its glyph controls onto the wheel and writes
// its texts at their anchors on the white brush; the image paints every glyph as glyph-font
// text, writes its texts on a clear brush and moves the larger ones clear of the rings.
struct TWheelStyle {
  bool paintsGlyphs = false;
  QFont textFont;  // degrees, minutes and cusps
  QString degreeMark, minuteMark, retrogradeMark;
  int textOffset = 7, retroOffset = 3;
  // Pixels added to both coordinates of every tick.
  int tickOffset = 0;
  // The designer's box that keeps the bound ring for the report image alone is obeyed.
  bool printOnlyBoundRing = true;
  QString Degrees(int n) const { return QString::number(n) + degreeMark; }
  QString Minutes(int n) const { return QString::number(n) + minuteMark; }
  bool operator==(const TWheelStyle &) const = default;
};

// One point of a ring as the layout reads it.
struct TLayoutPoint {
  double position = 0;      // the chart's longitude
  bool spread = false;      // takes part in its ring's spreading
  bool shown = false;       // its block is drawn
  int glyphCode = 0;
  int glyphSize = 0;        // the view control's font size
  int degree = 0, minutes = 0;
  std::string sign;         // the sign glyph beside the degree
  bool retrograde = false;  // it carries the retrograde mark
  bool operator==(const TLayoutPoint &) const = default;
};

struct TLayoutRing {
  bool laid = false;          // the outer ring only on a bi-wheel
  bool amongFixed = false;    // spread clear of the cusp texts and the angles' glyphs
  double separation = 0;      // the least spacing, degrees
  std::array<TLayoutPoint, ViewPointCount> points{};  // by wheel point
  bool operator==(const TLayoutRing &) const = default;
};

// Everything a layout reads, compared whole.
struct TWheelLayoutInput {
  TWheelStyle style;
  TChartImageMetrics metrics;
  // The wheel: its radii, size and turn, the cusps and the cusp texts' distance from them.
  std::array<double, 20> radii{};
  int canvasWidth = 0;
  double asc = 0, mc = 0;
  std::array<double, 12> cusps{};
  double cuspSeparation = 0;
  std::array<std::array<int, 2>, 12> cuspTexts{};  // degree and minutes of each cusp
  int angleGlyphSize = 0;  // the designer's size of the view's Ascendant and Midheaven controls
  int signGlyphSize = 0;   // and of its sign glyph controls
  bool drawLines = false;  // the house division lines are drawn
  int penWidth = 1;        // the house division lines' pen
  int angleWidth = 1;      // the angle lines' pen
  bool euroCapricorn = false;
  // The least height, in pixels, of a text's digits or a glyph's ink that the layout may set a
  // text or glyph smaller to (LegibleInk); 0 for no such bound.
  int legibleInk = 0;
  TLayoutRing rings[2];  // inner, outer
  bool operator==(const TWheelLayoutInput &) const = default;
};

// What still reads on a wheel `side` pixels wide, drawn `scale` times finer (a print): digits and
// glyphs 6 pixels high on a 400 pixel wheel, 8 on one of 639 or more, and in between in
// proportion to the nearest pixel; on a print the same, scale times as many.
int LegibleInk(int side, double scale = 1.0);
// The least pixel size of font, up to its own, at which a digit's ink is at least ink pixels
// high; its own size when even that is lower.
int LegiblePixels(const QFont &font, int ink, TTextMeasures &texts);
// The least point size of the glyph face, up to most, at which a glyph's ink is at least ink
// pixels high; most when even that is lower.
int LegibleGlyphPoints(int ink, int most, TTextMeasures &texts);

// Where each cusp's degree and minutes texts are written, and what they say.
struct TCuspTexts {
  QString text[12][2];
  QPoint at[12][2];
  QFont font[12][2];  // smaller than the style's where the room between the circles asks for it
  // Where even the least size that reads finds no place clear of the rings and the lines: the
  // text stands clear of the other texts alone.
  bool onFrame[12][2] = {};
};

// The sign glyphs: on the image one font for all twelve and where each is written; on the view
// the anchor each control is centred on.
struct TSignGlyphs {
  QFont font;
  int size = 0;  // the font's size in points, which the view's controls take
  QPoint at[12];
};

struct TWheelPlaces {
  // Each ring's separator after its spreading: the spread longitude of every point.
  TPXGlyphSeparation rings[2];
  TCuspTexts cusps;
  TSignGlyphs signs;
  QPoint angleGlyphs[2];
  // The inner Ascendant's and Midheaven's glyphs: on the image the top left of their cells, on
  // the view the anchors of their controls; their font, and its size in points.
  QFont angleFont;
  int angleSize = 0;
  // Where each part of a point's block is anchored, by ring, wheel point and family: on the
  // ray of its spread longitude, moved in from its own radius as far as the parts above it and
  // its ring's outer circle need.
  QPoint blocks[2][ViewPointCount][5];
  // The font of each ring's degree, sign, minute and retrograde texts, and of each point's where a
  // block too long for its ring where it points has them smaller (BlockFont).
  QFont blockFonts[2];
  int blockPixels[2][ViewPointCount] = {};  // 0: the ring's
  QFont BlockFont(int ring, int point) const {
    QFont font = blockFonts[ring];
    if (const int px = blockPixels[ring][point]; px > 0) font.setPixelSize(px);
    return font;
  }
  // Each ring's point glyphs (and the view's sign labels) in percent of their size: below 100
  // only where the ring is too full for them even with its texts set smaller.
  int glyphScales[2] = {100, 100};
};

// The fewest pixels a text or glyph of the wheel is set in, on the smallest, most crowded wheels.
inline constexpr int SmallestWheelText = 4;
// A size of a ring's glyphs at its scale.
inline int GlyphScaled(int size, int scale) {
  return scale >= 100 ? size : std::max(SmallestWheelText, size * scale / 100);
}
// The view's sign labels at a ring's scale: not below 11 pixels, under which a sign reads badly,
// until the glyphs themselves go below 60 %, where a ring holds its blocks no other way.
inline int GlyphLabelPixels(int scale) {
  return scale >= 60 ? std::max(11, GlyphScaled(15, scale)) : std::max(8, 11 * scale / 60);
}
// The image's point glyphs of a ring: their font and the half sizes that centre them on their
// anchors, as the metrics give them or, at a smaller scale, measured the same way.
struct TImageGlyph {
  QFont font;
  int halfWidth = 0, halfHeight = 0;
};
TImageGlyph ImageGlyph(const TChartImageMetrics &m, bool angle, int scale, TTextMeasures &texts);

// The wheel's radii in the order TWheelLayoutInput keeps them.
std::array<double, 20> WheelRadii(const TPXUniWheel &w);
// A wheel set to a layout's input, as the layout measures on it.
void SetUpWheel(TPXUniWheel &w, const TWheelLayoutInput &in);

class TWheelLayouter {
public:
  // The layout of in, worked out on its wheel, or the last one when in is the same. The
  // separators give the results of the points that take part in no spreading, which keep what
  // their last spreading gave them.
  const TWheelPlaces &Layout(const TWheelLayoutInput &in, const TPXGlyphSeparation (&separators)[2],
                             TTextMeasures &texts);
  // The last layout given.
  const TWheelPlaces &Last() const { return places_; }
  // How many layouts were worked out, not taken from the memo.
  int Worked() const { return worked_; }

private:
  std::optional<TWheelLayoutInput> last_;
  TWheelPlaces places_;
  int worked_ = 0;
};
