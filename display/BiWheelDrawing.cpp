// The bi-wheel of the one renderer: the inner chart inside the divider circle, the second chart
// or the transits around it, both in the frame of the inner chart's Ascendant. The zodiac
// ring, the ticks, the bound ring, the cusp texts, the point blocks and the lines are the
// uni-wheel's; what follows is the bi-wheel's own order and what its two targets do apart.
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

TCaptionBlock TChartRenderer::WriteCaptionBlock(QImage &box, QPoint at, const QString (&lines)[5], bool up) {
  // Five lines at a pitch of 14 pixels, the first in bold; a line longer than the box is cut at
  // its right edge. The face is the canvas's, at a size that holds the heading, the date, time
  // and zone and the coordinates whole, so that only a long name or place is cut.
  TCaptionBlock block;
  block.corner = QPoint(at.x(), up ? at.y() - CaptionBoxHeight : at.y());
  box = ScreenImage(CaptionBoxWidth, CaptionBoxHeight, ratio_);
  PaintWhite(box);
  TChartCanvas &c = CanvasOn(box);
  c.SetBrushClear();
  c.SetFontColor(clBlack);
  for (int i = 0; i < 5; ++i) {
    c.SetFont(CaptionBoxFont(i == 0));
    const QString shown = FitToWidth(lines[i], c.Font(), CaptionBoxWidth - 2);
    block.cut[i] = shown != lines[i];
    c.TextOut(2, 2 + 14 * i, shown);
  }
  c.Flush();
  (&box == &pbOuter_ ? pbOuterAt_ : pbInnerAt_) = block.corner;
  return block;
}

void TChartRenderer::DrawBiWheelCaption(const TPXUniWheel &w) {
  if (!src_.Driver) return;
  const TFormSwissEph &e = *src_.Driver;
  const int H = DrawnSize(image_).height();
  struct TLine {
    int y;
    bool bold;
    QString text;
  };
  // The zone of the inner ring is the driver's, like every other line: the chart chosen in
  // the view's list need not be the one computed (a transit display of another chart, or no
  // choice at all).
  const int L = PrintScaled(14);  // a line's height
  const TLine lines[10] = {
      {0, true, QStringLiteral("Inside Wheel:")},
      {L, true, Utf8(e.InnerChartName())},
      {2 * L, false, Utf8(e.InnerChartDate() + "  " + e.InnerChartTime() + "  " + e.InnerChartZoneInfo())},
      {3 * L, false, Utf8(e.InnerChartPlace())},
      {4 * L, false, Utf8(e.InnerChartLatitude() + ",  " + e.InnerChartLongitude())},
      {H - 5 * L, true, QStringLiteral("Outside Wheel:")},
      {H - 4 * L, true, Utf8(e.OuterChartName())},
      {H - 3 * L, false, Utf8(e.OuterChartDate() + "  " + e.OuterChartTime() + "  " + e.OuterChartZoneInfo())},
      {H - 2 * L, false, Utf8(e.OuterChartPlace())},
      {H - L, false, Utf8(e.OuterChartLatitude() + ",  " + e.OuterChartLongitude())},
  };
  // A line too long for its corner is cut where it would meet the wheel's outer circle: no
  // caption stands on the wheel.
  TRect circle;
  w.GetCircle1Rect(circle);
  TChartCanvas &c = CanvasOn(image_);
  c.SetBrushClear();
  c.SetFontColor(clBlack);
  for (const TLine &l : lines) {
    c.SetFont(CanvasFont(QStringLiteral("Arial"), PrintScaled(8), l.bold));
    c.TextOut(0, l.y, FitLeftOfCircle(l.text, c.Font(), 0, l.y, circle, metrics_.PenWidth));
  }
  c.Flush();
}
