/*
 * Works out where the parts of a round chart go and how small its texts and glyphs may become. The
 * layouter compares its input with the last one, and on a difference sets up a wheel from it,
 * places the fixed glyphs and cusp texts, and then spreads each ring's blocks around them. The
 * size helpers measure real ink through the caller's text measures, and the two radius functions
 * carry a wheel's radii into the input and back.
 */
#include "display/WheelLayout.h"

#include <algorithm>
#include <cmath>

#include "core/GlyphCodes.h"
#include "display/BlockLayout.h"
#include "display/CuspTextLayout.h"
#include "display/WheelRings.h"

// From 100 percent up the metrics' sizes hold. Below that the font shrinks and its cell is
// measured anew: size 18 at 70 percent gives 12, and a cell 15 wide a half width of 7.
TImageGlyph ImageGlyph(const TChartImageMetrics &m, bool angle, int scale, TTextMeasures &texts) {
  const int size = angle ? m.AngleGlyphFontSize : m.PlanetGlyphFontSize;
  if (scale >= 100)
    return {GlyphCanvasFont(size), angle ? m.AngleHalfWidth : m.PlanetHalfWidth,
            angle ? m.AngleHalfHeight : m.PlanetHalfHeight};
  // The samples the metrics measure: the Sun's glyph, and the Ascendant's for the angles.
  TImageGlyph g{GlyphCanvasFont(GlyphScaled(size, scale)), 0, 0};
  const char32_t sample = GlyphChar(angle ? GlyphCode::Ascendant : GlyphCode::Sun);
  const QSize cell = texts.CellSize(g.font, QString::fromUcs4(&sample, 1));
  g.halfWidth = cell.width() / 2;
  g.halfHeight = cell.height() / 2;
  return g;
}

int LegibleInk(int side, double scale) {
  // The side is first brought back to unscaled pixels, so scale must be above 0. A side of 520
  // gives t = 0.502 and 7 pixels; 1040 at scale 2 gives the same t and 14.
  const double t = std::clamp((side / scale - 400.0) / 239.0, 0.0, 1.0);
  return static_cast<int>(std::lround((6.0 + 2.0 * t) * scale));
}

int LegiblePixels(const QFont &font, int ink, TTextMeasures &texts) {
  // Qt reports a pixel size of -1 for a font set in points, which is then converted.
  const int own = font.pixelSize() > 0 ? font.pixelSize() : PointsToPixels(font.pointSize());
  QFont f = font;
  // Climbing from 1 makes the first hit the least size; the font's own size is the fallback and is
  // not measured.
  for (int px = 1; px < own; ++px) {
    f.setPixelSize(px);
    if (texts.InkRect(f, QStringLiteral("8")).height() >= ink) return px;
  }
  return own;
}

int LegibleGlyphPoints(int ink, int most, TTextMeasures &texts) {
  // The Sun's glyph stands as high as the signs', the angles' and the other planets'.
  const char32_t sample = GlyphChar(GlyphCode::Sun);
  const QString text = QString::fromUcs4(&sample, 1);
  for (int points = 1; points < most; ++points)
    if (texts.InkRect(GlyphCanvasFont(points), text).height() >= ink) return points;
  return most;
}

// The checked radii come before the free ones, and SetUpWheel must read them in that same order.
// More than 20 would not compile; fewer would leave zeros at the end.
std::array<double, 20> WheelRadii(const TPXUniWheel &w) {
  return {
#define PXWHEEL_READ(name) w.name(),
      PXWHEEL_CHECKED_RADII(PXWHEEL_READ) PXWHEEL_FREE_RADII(PXWHEEL_READ)
#undef PXWHEEL_READ
  };
}

void SetUpWheel(TPXUniWheel &w, const TWheelLayoutInput &in) {
  int i = 0;
#define PXWHEEL_WRITE(name) w.Set##name(in.radii[i++]);
  PXWHEEL_CHECKED_RADII(PXWHEEL_WRITE)
  PXWHEEL_FREE_RADII(PXWHEEL_WRITE)
#undef PXWHEEL_WRITE
  w.SetCanvasWidth(in.canvasWidth);
  w.CalcCenter();
  w.SetAscPos(in.asc);
  w.SetMCPos(in.mc);
  for (int n = 1; n <= 12; ++n) w.SetHousePos(n, in.cusps[n - 1]);
  w.SetGlyphSeparation(in.cuspSeparation);
}

const TWheelPlaces &TWheelLayouter::Layout(const TWheelLayoutInput &in, const TPXGlyphSeparation (&separators)[2],
                                           TTextMeasures &texts) {
  // Only the input is compared: other separators or measures with an equal input still get the
  // kept places.
  if (last_ && *last_ == in) return places_;
  // Forgotten before places_ is overwritten, so a layout broken off by an exception is not later
  // taken for a finished one.
  last_.reset();
  places_.rings[0] = separators[0];
  places_.rings[1] = separators[1];
  const TWheelRings rings(in);
  // The glyphs and texts the wheel puts in their places first: the blocks keep off them.
  TCuspTextLayout fixed(rings, in, texts);
  const TAngleGlyphFit angles = fixed.AngleGlyphs();
  places_.angleFont = angles.font;
  places_.angleSize = angles.size;
  places_.angleGlyphs[0] = angles.given[0];
  places_.angleGlyphs[1] = angles.given[1];
  places_.signs = fixed.SignGlyphs();
  places_.cusps = fixed.CuspTexts(angles);
  std::vector<TBoxEdges> fixedBoxes;
  // The boxes are gathered only if a ring that is laid has to keep clear of them; a ring that does
  // not gets an empty span and a gap of 0.
  if ((in.rings[0].laid && in.rings[0].amongFixed) || (in.rings[1].laid && in.rings[1].amongFixed))
    fixedBoxes = fixed.FixedBoxes(places_.cusps, angles);
  TBlockLayout blocks(rings, in, texts);
  for (int ring = 0; ring < 2; ++ring)
    if (in.rings[ring].laid) {
      const bool among = in.rings[ring].amongFixed;
      blocks.Spread(places_, ring == 1, among ? std::span<const TBoxEdges>(fixedBoxes) : std::span<const TBoxEdges>(),
                    among ? TCuspTextLayout::WidestGap(places_.cusps) : 0);
    }
  last_ = in;
  ++worked_;
  return places_;
}
