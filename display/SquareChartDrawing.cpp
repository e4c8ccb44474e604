// The square chart on both targets, one code path: the frame, the cell layout and the
// placement loop are shared, and the target decides only the glyph cell, the disc, whether
// glyphs are moved controls or written text, and the pen width.
#include <QString>
#include <algorithm>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "display/ChartRenderer.h"
#include "display/SquareChart.h"

using namespace StdColor;

namespace {

QString GlyphString(int code) { return QString::fromStdString(GlyphText(code)); }

// The image's cells stand one cell apart and the bottom row's reach the picture's edge, where
// the glyphs of the options' sizes are larger than a cell: each glyph is written at the largest
// size up to its own whose ink leaves a pixel free on every side of its cell, centred there.
void GlyphInCell(TChartCanvas &c, const TSquareSlot &cell, int width, int height, int points, const QString &glyph) {
  constexpr int smallest = 6;
  QFont font;
  QRect ink;
  for (int size = std::max(points, smallest); size >= smallest; --size) {
    font = GlyphCanvasFont(size);
    ink = c.Texts().InkRect(font, glyph);
    if (ink.width() <= width - 2 && ink.height() <= height - 2) break;
  }
  c.SetFont(font);
  c.TextOut(cell.Left + (width - ink.width()) / 2 - ink.left(), cell.Top + (height - ink.height()) / 2 - ink.top(),
            glyph);
}

}  // namespace

void TChartRenderer::ComputeMoiras() {
  const TPXBirthChart &chart = *src_.Chart1;
  for (TWheelPoint p : SquarePlacementOrder) src_.Points->Inner(p).SetMoira(MoiraOf(ChartPosition(chart, p)));
}

void TChartRenderer::DrawSquareChart() {
  // The square chart can be the first drawing of the view, before any wheel was prepared.
  if (!activeUni_) ChooseWheels();
  DrawSquareChart(*activeUni_);
}

void TChartRenderer::DrawSquareChart(TPXUniWheel &wheel) {
  const bool view = target_ == ViewTarget;
  PrepareSquareTarget(view);
  const QSize drawn = DrawnSize(image_);
  const TSquareCell cell = SquareCellSize(view);
  TChartCanvas &c = CanvasOn(image_);
  DrawSquareFrame(c, wheel, drawn, view);
  WriteSquareSigns(c, drawn, cell, view);
  WriteSquarePoints(c, drawn, cell, view);
  c.SetFontColor(clBlack);
  c.SetBrushColor(clWhite);
  c.Flush();

  DrawChartCaption(wheel);
  if (view) biWheelShown_ = false;
}

void TChartRenderer::PrepareSquareTarget(bool view) {
  if (view) {
    ClearChartImages();
    return;
  }
  SetFontMetrics();
  SizeChartImage();
  if (image_.width() != imageWidth_ || image_.height() != imageHeight_) {
    image_ = QImage(imageWidth_, imageHeight_, QImage::Format_RGB32);
    PaintWhite(image_);
  }
  SetWheelCanvasWidths();
}

// The view's cells are its glyph controls' size, the image's the metrics' cell.
TChartRenderer::TSquareCell TChartRenderer::SquareCellSize(bool view) {
  if (!view) return {metrics_.CellWidth, metrics_.CellHeight};
  TViewChartPoint &aries = src_.Points->SignPoint(1);
  SizeControl(aries);
  return {aries.Width, aries.Height};
}

void TChartRenderer::DrawSquareFrame(TChartCanvas &c, TPXUniWheel &wheel, QSize drawn, bool view) {
  c.SetPenColor(clBlack);
  c.SetPenWidth(view ? 1 : metrics_.PenWidth);
  c.SetBrushColor(clWhite);
  for (const TSquareSegment &l : SquareFrameSegments(drawn.width(), drawn.height())) c.Line(l.X1, l.Y1, l.X2, l.Y2);
  if (!view) return;
  // The white disc over the centre cell, which carries the caption. A wheel chosen after the
  // last sizing still has its old canvas: it takes the picture's before the disc is read.
  if (wheel.CanvasWidth() != drawn.width()) {
    wheel.SetCanvasWidth(drawn.width());
    wheel.CalcCenter();
  }
  TRect r;
  wheel.GetCircle4Rect(r);
  c.Ellipse(r);
}

// Each house's sign in the house's sign cell.
void TChartRenderer::WriteSquareSigns(TChartCanvas &c, QSize drawn, TSquareCell cell, bool view) {
  const ChartDesignSettings &d = Design();
  const auto signAt = SignCellPositions(drawn.width(), drawn.height(), cell.Width, cell.Height);
  const TPXBirthChart &chart = *src_.Chart1;
  if (!view) c.SetBrushClear();
  for (int s = 1; s <= 12; ++s) {
    const int house = chart.SignHouse(s);
    if (house < 1 || house > SquareHouseCount) continue;
    const TSquareSlot at = signAt[house - 1];
    if (view) {
      TViewChartPoint &sign = src_.Points->SignPoint(s);
      SizeControl(sign);
      sign.Left = at.Left;
      sign.Top = at.Top;
    } else {
      c.SetFontColor(d.Colors[dcAries + s - 1]);
      GlyphInCell(c, at, cell.Width, cell.Height, metrics_.SignGlyphFontSize, GlyphString(SignCode(s, d.EuroCapricorn)));
    }
  }
}

// The points stacked by degree in their houses' cells.
void TChartRenderer::WriteSquarePoints(TChartCanvas &c, QSize drawn, TSquareCell cell, bool view) {
  TViewChartPoints &pts = *src_.Points;
  THouseCellCounters counters;
  const TSquareCellSlots cells = LayoutSquareCells(drawn.width(), drawn.height(), cell.Width, cell.Height);
  // The image draws the view's last square chart of the same chart: its moiras, houses and
  // visibility are read from the view's points.
  if (view) ComputeMoiras();
  std::array<TSquarePointState, SquarePointCount> state;
  for (int i = 0; i < SquarePointCount; ++i) {
    const TViewChartPoint &pt = pts.Inner(SquarePlacementOrder[i]);
    state[i] = {pt.Moira(), pt.House(), pt.Shown()};
  }
  for (const TSquarePlacement &placed : PlaceSquarePoints(state, cells, counters)) {
    const TWheelPoint p = SquarePlacementOrder[placed.Index];
    TViewChartPoint &pt = pts.Inner(p);
    if (view) {
      SizeControl(pt);
      pt.Left = placed.At.Left;
      pt.Top = placed.At.Top;
    } else {
      const bool angle = p == wpAsc || p == wpMC;
      c.SetFontColor(pt.FontColor);
      GlyphInCell(c, placed.At, cell.Width, cell.Height, angle ? metrics_.AngleGlyphFontSize : metrics_.PlanetGlyphFontSize,
                  GlyphString(ViewPointInfo(p).glyphCode));
    }
  }
}
