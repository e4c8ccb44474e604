// The bi-wheel of the one renderer: the inner chart inside the divider circle, the second chart
// or the transits around it, both in the frame of the inner chart's Ascendant. The zodiac
// ring, the ticks, the bound ring, the cusp texts, the point blocks and the lines are the
// uni-wheel's; what follows is the bi-wheel's own order and what its two targets do apart.
#include <QFontMetrics>
#include <limits>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/SwissEph.h"
#include "display/CaptionFit.h"
#include "display/ChartRenderer.h"
#include "platform/Convert.h"

using namespace StdColor;

namespace {

QString Utf8(const std::string &s) { return QString::fromStdString(s); }

// The outer ring's angles go first on the view, last on the image.
constexpr TWheelPoint kOuterAngles[2] = {wpAsc, wpMC};

}  // namespace

// --- preparing both rings ----------------------------------------------------------------------

void TChartRenderer::PrepareBiWheel() {
  ChooseWheels();
  PrepareBiWheel(*activeBi_);
}

void TChartRenderer::PrepareBiWheel(TPXUniWheel &w) {
  const bool view = target_ == ViewTarget;
  const TPXBirthChart &inner = *src_.Chart1;
  // The image reads both values before it writes anything, so a bad one changes nothing there;
  // on the view a bad outer value stops the preparation after the inner ring.
  const double innerSep = StrToFloat(view ? Design().GlyphSepInner : src_.Html->InnerGlySep);
  const double outerSep = view ? 0.0 : StrToFloat(src_.Html->OuterGlySep);
  sepInner_.SetGlyphSeparation(innerSep);
  if (!view) sepOuter_.SetGlyphSeparation(outerSep);
  MeasureOn(w, inner);
  double outerSeparation = outerSep;
  if (view) {
    try {
      outerSeparation = StrToFloat(Design().GlyphSepOuter);
    } catch (...) {
      sepInner_ = Lay(w, false, innerSep, 0).rings[0];
      LoadInnerRing(w, sepInner_, inner);
      throw;
    }
  }
  const TWheelPlaces &places = Lay(w, true, innerSep, outerSeparation);
  sepInner_ = places.rings[0];
  sepOuter_ = places.rings[1];
  LoadInnerRing(w, sepInner_, inner);
  LoadOuterRing(w, sepOuter_);
}

// --- drawing -----------------------------------------------------------------------------------

void TChartRenderer::DrawBiWheel() {
  // Before the first preparation there is no wheel to draw with.
  if (activeBi_) DrawBiWheel(*activeBi_);
}

void TChartRenderer::DrawBiWheel(TPXUniWheel &w) {
  const bool view = target_ == ViewTarget;
  TViewChartPoints &pts = *src_.Points;
  BeginWheel(w, true);
  TChartCanvas &c = CanvasOn(image_);
  DrawWheelFrame(w, c, Design().BiWhStyle);

  // The outer ring: the view places every control, shown or not, before its texts.
  if (view) {
    for (TWheelPoint p : kOuterAngles) PlaceRingControl(pts.Outer(p), p, 1);
    for (TWheelPoint p : RingPointOrder) PlaceRingControl(pts.Outer(p), p, 1);
    for (TWheelPoint p : kOuterAngles) DrawPointBlock(w, c, p, true);
  }
  for (TWheelPoint p : RingPointOrder) DrawPointBlock(w, c, p, true);
  if (!view)
    for (TWheelPoint p : kOuterAngles) DrawPointBlock(w, c, p, true);

  c.SetFontColor(clBlack);
  c.SetFont(style_.textFont);
  c.SetBrushColor(clWhite);
  TRect r;
  w.GetDividerCircleRect(r);
  c.Ellipse(r);

  if (view)
    for (TWheelPoint p : RingPointOrder) PlaceRingControl(pts.Inner(p), p, 0);
  for (TWheelPoint p : RingPointOrder) DrawPointBlock(w, c, p);

  DrawChartLines(w, c);
  c.SetBrushColor(clWhite);
  w.GetCircle4Rect(r);
  c.Ellipse(r);
  c.Flush();

  if (view) {
    if (OnBiWheelCaption) OnBiWheelCaption();
    biWheelShown_ = true;
  } else {
    DrawBiWheelCaption(w);
  }
}

// --- captions ----------------------------------------------------------------------------------

QPoint TChartRenderer::WriteCaptionBlock(QImage &box, QPoint at, const QString (&lines)[5], bool up) {
  // The box stands over the chart's corner: a line that would reach the wheel, crossing its circle
  // and the sign band, goes on in the next row, and the box grows to the rows.
  TRect circle{};
  if (activeBi_) activeBi_->GetCircle1Rect(circle);
  QFont fonts[2];
  constexpr int designed = 8, designedStep = 14, above = 2, below = CaptionBoxHeight - 5 * designedStep - above;
  const int x = at.x() + 2;
  const TRowRoom room = [&](const QFont &font, int y) {
    return activeBi_ ? RoomLeftOfCircle(font, x, y, circle, 1) : std::numeric_limits<double>::infinity();
  };
  // Where the corner is too small for the caption even wrapped, it is set smaller.
  int step = designedStep;
  const std::vector<TCaptionRow> rows = FitCaption(designed, 6, [&](int size, TCaptionHold &hold) {
    fonts[0] = FontAtPoints(ViewCanvasFont(true), size);
    fonts[1] = FontAtPoints(ViewCanvasFont(), size);
    step = Round(designedStep * size / double(designed));
    return up ? WrapCaptionUp(lines, fonts, at.y() - below, step, room, &hold)
              : WrapCaption(lines, fonts, at.y() + above, step, room, &hold);
  }).rows;
  int width = CaptionBoxWidth;
  for (const TCaptionRow &row : rows)
    width = std::max(width, 2 + QFontMetrics(fonts[row.line == 0 ? 0 : 1]).horizontalAdvance(row.text) + 2);
  const int height = std::max(CaptionBoxHeight, above + int(rows.size()) * step + below);
  const QPoint corner(at.x(), up ? at.y() - height : at.y());
  box = ScreenImage(width, height, ratio_);
  PaintWhite(box);
  TChartCanvas &c = CanvasOn(box);
  c.SetBrushClear();
  c.SetFontColor(clBlack);
  for (const TCaptionRow &row : rows) {
    c.SetFont(fonts[row.line == 0 ? 0 : 1]);
    c.TextOut(2, row.y - corner.y(), row.text);
  }
  c.Flush();
  (&box == &pbOuter_ ? pbOuterAt_ : pbInnerAt_) = corner;
  return corner;
}

void TChartRenderer::DrawBiWheelCaption(const TPXUniWheel &w) {
  if (!src_.Driver) return;
  const TFormSwissEph &e = *src_.Driver;
  const int H = DrawnSize(image_).height();
  struct TLine {
    bool bold;
    QString text;
  };
  // The zone of the inner ring is the driver's, like every other line: the chart chosen in
  // the view's list need not be the one computed (a transit display of another chart, or no
  // choice at all).
  const int L = PrintScaled(14);  // a line's height
  const TLine lines[10] = {
      {true, QStringLiteral("Inside Wheel:")},
      {true, Utf8(e.InnerChartName())},
      {false, Utf8(e.InnerChartDate() + "  " + e.InnerChartTime() + "  " + e.InnerChartZoneInfo())},
      {false, Utf8(e.InnerChartPlace())},
      {false, Utf8(e.InnerChartLatitude() + ",  " + e.InnerChartLongitude())},
      {true, QStringLiteral("Outside Wheel:")},
      {true, Utf8(e.OuterChartName())},
      {false, Utf8(e.OuterChartDate() + "  " + e.OuterChartTime() + "  " + e.OuterChartZoneInfo())},
      {false, Utf8(e.OuterChartPlace())},
      {false, Utf8(e.OuterChartLatitude() + ",  " + e.OuterChartLongitude())},
  };
  TRect circle;
  w.GetCircle1Rect(circle);
  TChartCanvas &c = CanvasOn(image_);
  c.SetBrushClear();
  c.SetFontColor(clBlack);
  // A line too long for the corner goes on in the next row: the inner chart's rows down from the
  // top, the outer chart's up from the bottom.
  const TRowRoom room = [&](const QFont &font, int y) { return RoomLeftOfCircle(font, 0, y, circle, metrics_.PenWidth); };
  const int designed = PrintScaled(8);
  for (int block = 0; block < 2; ++block) {
    QString texts[5];
    QFont fonts[5];
    for (int i = 0; i < 5; ++i) texts[i] = lines[5 * block + i].text;
    // Where the corner is too small for the caption even wrapped, it is set smaller.
    const TFittedCaption fitted = FitCaption(designed, PrintScaled(6), [&](int size, TCaptionHold &hold) {
      for (int i = 0; i < 5; ++i) fonts[i] = CanvasFont(QStringLiteral("Arial"), size, lines[5 * block + i].bold);
      const int step = Round(L * size / double(designed));
      return block == 0 ? WrapCaption(texts, fonts, 0, step, room, &hold) : WrapCaptionUp(texts, fonts, H, step, room, &hold);
    });
    for (const TCaptionRow &row : fitted.rows) {
      c.SetFont(fonts[row.line]);
      c.TextOut(0, row.y, row.text);
    }
  }
  c.Flush();
}
