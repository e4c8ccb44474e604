#include "display/ChartRenderer.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "platform/ImageMemory.h"
#include "platform/Rounding.h"
#include "platform/Convert.h"

using namespace StdColor;

namespace {

QString Glyph(int code) {
  const char32_t c = GlyphChar(code);
  return QString::fromUcs4(&c, 1);
}

QString Utf8(const std::string &s) { return QString::fromStdString(s); }

TGlyphPoint SeparatorPoint(TWheelPoint p) { return static_cast<TGlyphPoint>(gpSun + (p - wpSun)); }
static_assert(gpSun + (wpTranspluto - wpSun) == gpTranspluto, "separator and wheel list the bodies alike");

}  // namespace

constexpr TWheelPoint RingPointOrder[WheelBodyCount] = {
    wpSun,    wpMoon,  wpMercury, wpVenus,   wpMars,   wpJupiter, wpSaturn,   wpUranus,
    wpNeptune, wpPluto, wpChiron, wpCeres,   wpPallas, wpJuno,    wpVesta,    wpCupido,
    wpHades,  wpZeus,  wpKronos,  wpApollon, wpAdmetos, wpVulcanus, wpPoseidon, wpTranspluto,
    wpNN,     wpFortune, wpSpirit, wpExalt,  wpBasis};
static_assert(WheelOrderListsEachOnce(RingPointOrder,
                                      [](const TChartPointRow &r) { return r.OnWheel() && r.Kind != pkAngle; }),
              "RingPointOrder lists each body of the wheel once");

namespace {

// As views, so that a name of another length is passed over without reading it.
constexpr std::string_view kLimitRulers[7] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"};

}  // namespace

QFont ViewCanvasFont(bool bold) { return CanvasFont(QStringLiteral("Sans Serif"), 8, bold); }

QFont CaptionBoxFont(bool bold) {
  QFont font = ViewCanvasFont(bold);
  font.setPixelSize(10);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

TChartRenderer::TChartRenderer(TChartTarget target) : target_(target) {
  const TWheelWindow window = target == ViewTarget ? wwChartView : wwImageViewer;
  LoadWheelLayout(uni_, wlUniWheel, window);
  LoadWheelLayout(boundUni_, wlBoundUniWheel, window);
  LoadWheelLayout(bi_, wlBiWheel, window);
  LoadWheelLayout(boundBi_, wlBoundBiWheel, window);
  pbInner_ = QImage(CaptionBoxWidth, CaptionBoxHeight, QImage::Format_RGB32);
  PaintWhite(pbInner_);
  pbOuter_ = pbInner_.copy();
}

// --- choosing and sizing -----------------------------------------------------------------------

void TChartRenderer::ChooseWheels() {
  const ChartDesignSettings &d = Design();
  activeUni_ = (!d.UnWhStyle || d.PrintBoundOnly) ? &uni_ : &boundUni_;
  activeBi_ = (d.BiWhStyle && !d.PrintBoundOnly) ? &boundBi_ : &bi_;
}

void TChartRenderer::SizeChartImage(int outerWidth, int clientHeight, int toolBarHeight) {
  int width = std::min(outerWidth - 12, clientHeight - toolBarHeight - 20);
  // An odd side gives the wheel a centre pixel.
  if (width % 2 == 0) --width;
  if (width < 1) width = 1;
  imageWidth_ = imageHeight_ = width;
  // A resize to the same side keeps its image; another side lets the old one go before the new
  // one is allocated, so that two full-size images never stand at once.
  if (!imageMade_ || DrawnSize(image_) != QSize(width, width) || image_.devicePixelRatio() != ratio_ ||
      image_.format() != QImage::Format_RGB32) {
    image_ = QImage();
    SetImage(ScreenImage(width, width, ratio_));
  }
  PaintImageWhite();
  for (TPXUniWheel *w : {activeUni_, activeBi_})
    if (w) {
      w->SetCanvasWidth(width);
      w->CalcCenter();
    }
}

void TChartRenderer::SetDevicePixelRatio(qreal ratio) {
  if (!(ratio > 0) || ratio == ratio_) return;
  ratio_ = ratio;
  pbInner_ = ScreenImage(CaptionBoxWidth, CaptionBoxHeight, ratio_);
  PaintWhite(pbInner_);
  pbOuter_ = pbInner_.copy();
}

void TChartRenderer::SizeChartImage() {
  if (src_.View == cvUniWheel || src_.View == cvSquareChart)
    optionsSide_ = src_.Html->UniWidth;
  else if (src_.View == cvBiWheel)
    optionsSide_ = src_.Html->BiWidth;
  printScale_ = printSide_ > 0 ? double(printSide_) / optionsSide_ : 1.0;
  imageWidth_ = imageHeight_ = printSide_ > 0 ? printSide_ : optionsSide_;
}

void TChartRenderer::SetWheelCanvasWidths() {
  for (TPXUniWheel *w : {&uni_, &boundUni_, &bi_, &boundBi_}) {
    w->SetCanvasWidth(imageWidth_);
    w->CalcCenter();
  }
}

namespace {
// The image's sizes are made for a side of 639 pixels, the options' first width: a smaller
// picture has less room between its rings, and takes its texts and glyphs smaller in proportion.
constexpr int DesignedImageSide = 639;
}  // namespace

QImage &TChartRenderer::MadeImage() const {
  if (!imageMade_) {
    image_ = QImage(DesignedImageSide, DesignedImageSide, QImage::Format_RGB32);
    imageMade_ = true;
    PaintImageWhite();
  }
  return image_;
}

void TChartRenderer::SetImage(QImage image) {
  image_ = std::move(image);
  imageMade_ = true;
}

int TChartRenderer::ImageScaled(int value) const {
  if (printScale_ != 1.0)
    return std::max(1, Round(value * std::min(1.0, double(optionsSide_) / DesignedImageSide) * printScale_));
  if (imageWidth_ >= DesignedImageSide) return value;
  return std::max(1, Round(value * double(imageWidth_) / DesignedImageSide));
}

int TChartRenderer::PrintScaled(int value) const {
  return printScale_ == 1.0 ? value : std::max(1, Round(value * printScale_));
}

void TChartRenderer::SetGlyphMetrics() {
  const HtmlPrintSettings &h = *src_.Html;
  // The options window's samples size themselves to one glyph each.
  TTextMeasures &t = canvas_.Texts();
  const QSize planet = t.CellSize(GlyphCanvasFont(ImageScaled(h.GlyFontSize)), Glyph(GlyphCode::Sun));
  const QSize sign = t.CellSize(GlyphCanvasFont(ImageScaled(h.SignFontSize)), Glyph(GlyphCode::Aries));
  const QSize angle = t.CellSize(GlyphCanvasFont(ImageScaled(h.AscMcFontSize)), Glyph(GlyphCode::Ascendant));
  metrics_.RetroOffset = ImageScaled(3);
  metrics_.TextOffset = ImageScaled(7);
  metrics_.PlanetHalfWidth = planet.width() / 2;
  metrics_.PlanetHalfHeight = planet.height() / 2;
  metrics_.SignHalfWidth = sign.width() / 2 - 2;
  metrics_.SignHalfHeight = sign.height() / 2 - 2;
  metrics_.AngleHalfWidth = angle.width() / 2;
  metrics_.AngleHalfHeight = angle.height() / 2;
  metrics_.CellWidth = metrics_.CellHeight = PrintScaled(24);
}

void TChartRenderer::SetFontMetrics() {
  const HtmlPrintSettings &h = *src_.Html;
  metrics_.BaseFontSize = ImageScaled(12);
  metrics_.PlanetGlyphFontSize = ImageScaled(h.GlyFontSize);
  metrics_.SignGlyphFontSize = ImageScaled(h.SignFontSize);
  metrics_.AngleGlyphFontSize = ImageScaled(h.AscMcFontSize);
  metrics_.AngleWidth = PrintScaled(Design().AngleWidth);
  metrics_.PenWidth = PrintScaled(1);
  metrics_.CellWidth = metrics_.CellHeight = PrintScaled(24);
}

void TChartRenderer::SetWheelCusps(TPXUniWheel &wheel) {
  for (int n = 1; n <= 12; ++n) wheel.SetHousePos(n, src_.HouseCusps[n - 1]);
  // The angular distance of the cusp texts from their cusp, whatever the wheel held.
  wheel.SetGlyphSeparation(4.0);
}

TColor TChartRenderer::LimitColorOf(const std::string &ruler) const {
  for (int i = 0; i < 7; ++i)
    if (ruler == kLimitRulers[i]) return Design().Colors[dcSunLim + i];
  return clWhite;
}

void TChartRenderer::ClearChartImages() {
  MadeImage();
  PaintImageWhite();
  for (QImage *img : {&pbInner_, &pbOuter_}) PaintWhite(*img);
}

void TChartRenderer::PaintImageWhite() const {
  // The view sizes its picture, painting it white, and then draws on it: a large picture
  // painted twice costs more than the drawing. Any change of its pixels (a painter, a write
  // through its bits, another image put in its place) gives it another key.
  if (!image_.isNull() && image_.cacheKey() == whiteKey_) return;
  PaintWhite(image_);
  whiteKey_ = image_.cacheKey();
}

void TChartRenderer::ApplyEuroCapricorn(bool euro) { src_.Points->ApplyEuroCapricorn(euro); }

// --- dispatch ----------------------------------------------------------------------------------

bool TChartRenderer::DrawChart() {
  if (target_ == ViewTarget) {
    if (src_.View == cvUniWheel && activeUni_) DrawUniWheel();
    else if (src_.View == cvSquareChart) DrawSquareChart();
    else if (src_.View == cvBiWheel && activeBi_) DrawBiWheel();
    else return false;
    return true;
  }
  // A new white picture of the chosen size; the converters are the chart view's (Sources).
  SizeChartImage();
  // The picture of the last drawing is painted over when it has the size: a new one would be
  // allocated and faulted in page by page (a print's in large pages).
  if (image_.width() != imageWidth_ || image_.height() != imageHeight_ || image_.format() != QImage::Format_RGB32)
    SetImage(MakeLargeImage(imageWidth_, imageHeight_, QImage::Format_RGB32));
  PaintImageWhite();
  SetWheelCanvasWidths();
  if (src_.View == cvUniWheel) {
    TPXUniWheel &wheel = Design().UnWhStyle ? boundUni_ : uni_;
    PrepareUniWheel(wheel);
    DrawUniWheel(wheel);
  } else if (src_.View == cvSquareChart) {
    DrawSquareChart(uni_);
  } else if (src_.View == cvBiWheel) {
    // The format's box alone: the report image always shows the ring it asks for.
    TPXUniWheel &wheel = Design().BiWhStyle ? boundBi_ : bi_;
    PrepareBiWheel(wheel);
    DrawBiWheel(wheel);
  }
  return true;
}

// --- the uni-wheel -----------------------------------------------------------------------------

void TChartRenderer::PrepareUniWheel() {
  ChooseWheels();
  PrepareUniWheel(*activeUni_);
}

TWheelStyle TChartRenderer::Style() const {
  TWheelStyle style;
  if (target_ == ViewTarget) {
    style.textFont = ViewCanvasFont();
    style.degreeMark = QStringLiteral("\u00B0");
    style.minuteMark = QStringLiteral("'");
    style.retrogradeMark = QStringLiteral("R");
    return style;
  }
  style.paintsGlyphs = true;
  style.textFont = GlyphCanvasFont(metrics_.BaseFontSize);
  style.degreeMark = Glyph(GlyphCode::Degree);
  style.minuteMark = Glyph(GlyphCode::Minute);
  style.retrogradeMark = Glyph(GlyphCode::Retrograde);
  style.textOffset = metrics_.TextOffset;
  style.retroOffset = metrics_.RetroOffset;
  style.tickOffset = metrics_.TickOffset;
  style.printOnlyBoundRing = false;
  return style;
}

QString TChartRenderer::DegreeText(int degree) const {
  return QString::number(degree) + (target_ == ViewTarget ? QStringLiteral("\u00B0") : Glyph(GlyphCode::Degree));
}

QString TChartRenderer::MinutesText(int minutes) const {
  return QString::number(minutes) + (target_ == ViewTarget ? QStringLiteral("'") : Glyph(GlyphCode::Minute));
}

TWheelLayoutInput TChartRenderer::LayoutInput(const TPXUniWheel &w, bool biWheel, double innerSeparation,
                                              double outerSeparation) const {
  TWheelLayoutInput in;
  in.style = Style();
  in.metrics = metrics_;
  in.radii = WheelRadii(w);
  in.canvasWidth = w.CanvasWidth();
  in.asc = w.AscPos();
  in.mc = w.MCPos();
  for (int n = 1; n <= 12; ++n) {
    in.cusps[n - 1] = w.HousePos(n);
    in.cuspTexts[n - 1] = {src_.Points->Cusp(n).Degree(), src_.Points->Cusp(n).RoundedMin()};
  }
  in.cuspSeparation = w.GlyphSeparation();
  // The controls' sizes are the designer's; the layout sets them smaller where it must.
  in.angleGlyphSize = Design().AsMcFontSize;
  in.signGlyphSize = Design().FontSize;
  in.drawLines = Design().DrawLines;
  in.penWidth = metrics_.PenWidth;
  // The view's metrics keep their first values: its angle width is the designer's.
  in.angleWidth = target_ == ViewTarget ? Design().AngleWidth : metrics_.AngleWidth;
  in.euroCapricorn = Design().EuroCapricorn;
  // A print is the options' picture drawn finer: what reads on that picture, as many times finer.
  in.legibleInk = LegibleInk(w.CanvasWidth(), target_ == ImageTarget ? printScale_ : 1.0);
  const TViewChartPoints &pts = *src_.Points;
  for (int ring = 0; ring < (biWheel ? 2 : 1); ++ring) {
    const bool outer = ring == 1;
    const TPXBirthChart *chart = outer ? src_.Chart2 : src_.Chart1;
    // A bi-wheel without a second chart spreads the first twice.
    const TPXBirthChart &at = chart ? *chart : *src_.Chart1;
    TLayoutRing &r = in.rings[ring];
    r.laid = true;
    r.separation = outer ? outerSeparation : innerSeparation;
    // The uni-wheel's points stand among the cusp texts and the angles' glyphs; both rings of the
    // view's bi-wheel lie inside them, while the image's larger cusp texts reach into its outer ring.
    r.amongFixed = outer ? target_ == ImageTarget : !biWheel;
    for (int i = 0; i < ViewPointCount; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      TLayoutPoint &lp = r.points[i];
      const bool angle = p == wpAsc || p == wpMC;
      if (!angle && i >= WheelBodyCount) continue;
      lp.position = angle ? (p == wpAsc ? at.AscPos() : at.MCPos()) : ChartPosition(at, p);
      // The inner angles take part in no spreading: their glyphs stand at the true angles.
      lp.spread = angle ? outer && Design().IsVisible(p == wpAsc ? vpAsc : vpMc, true)
                        : Design().IsVisible(ViewPointInfo(p).visible, outer) && !ChartOmitted(at, p);
      if (angle && !outer) continue;
      const TViewChartPoint &pt = outer ? pts.Outer(p) : pts.Inner(p);
      const TPXLongConverter &conv = outer ? pts.OuterConverter(p) : *pts.InnerConverter(p);
      lp.shown = pt.Shown();
      lp.glyphCode = pt.GlyphCode;
      lp.glyphSize = pt.FontSize;
      lp.degree = conv.Degree();
      lp.minutes = conv.RoundedMin();
      lp.sign = conv.Glyph();
      lp.retrograde = HasRetrogradeMark(p) && chart && ChartRetrograde(*chart, p);
    }
  }
  return in;
}

const TWheelPlaces &TChartRenderer::Lay(const TPXUniWheel &w, bool biWheel, double innerSeparation,
                                        double outerSeparation) {
  const TPXGlyphSeparation separators[2] = {biWheel ? sepInner_ : sep1_, sepOuter_};
  return layouter_.Layout(LayoutInput(w, biWheel, innerSeparation, outerSeparation), separators, canvas_.Texts());
}

void TChartRenderer::PrepareUniWheel(TPXUniWheel &w) {
  const TPXBirthChart &chart = *src_.Chart1;
  MeasureOn(w, chart);
  const double separation = StrToFloat(target_ == ViewTarget ? Design().GlyphSep : src_.Html->UniGlySep);
  sep1_ = Lay(w, false, separation, 0).rings[0];
  LoadInnerRing(w, sep1_, chart);
}

void TChartRenderer::MeasureOn(TPXUniWheel &w, const TPXBirthChart &inner) {
  // The blocks are measured on the wheel as it will be drawn: the image's width, the inner
  // chart's Ascendant and Midheaven, the cusps. The Midheaven's glyph is a fixed box the blocks
  // keep clear of: measured at the last chart's, a chart drawn once would come out otherwise
  // than drawn again.
  if (target_ == ViewTarget && w.CanvasWidth() != DrawnSize(Image()).width()) {
    w.SetCanvasWidth(DrawnSize(Image()).width());
    w.CalcCenter();
  }
  w.SetAscPos(inner.AscPos());
  w.SetMCPos(inner.MCPos());
  SetWheelCusps(w);
  // The report's sizes, once for every block and fixed box of the preparation.
  if (target_ != ViewTarget) {
    SetGlyphMetrics();
    SetFontMetrics();
    metrics_.TickOffset = Image().width() % 2 == 0 ? -1 : 0;
  }
}

void TChartRenderer::LoadInnerRing(TPXUniWheel &w, const TPXGlyphSeparation &s, const TPXBirthChart &chart) {
  // The Ascendant also fixes the wheel's rotation.
  w.SetAscPos(chart.AscPos());
  w.SetMCPos(chart.MCPos());
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    w.SetInnerPos(p, s.GlyPos(SeparatorPoint(p)));
  }
}

void TChartRenderer::LoadOuterRing(TPXUniWheel &w, const TPXGlyphSeparation &s) {
  w.SetOuterPos(wpAsc, s.AscGlyPos());
  w.SetOuterPos(wpMC, s.MCGlyPos());
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    w.SetOuterPos(p, s.GlyPos(SeparatorPoint(p)));
  }
}

void TChartRenderer::SizeControl(TViewChartPoint &pt) {
  const QSize size = canvas_.Texts().CellSize(GlyphCanvasFont(pt.ShownSize()), Glyph(pt.GlyphCode));
  pt.Width = size.width();
  pt.Height = size.height();
}

void TChartRenderer::PlaceControl(TViewChartPoint &pt, int x, int y) {
  SizeControl(pt);
  // Centred on the anchor; the panel holds the image at (2, 2).
  pt.Left = x - pt.Width / 2 + 2;
  pt.Top = y - pt.Height / 2 + 2;
}

void TChartRenderer::PlaceRingControl(TViewChartPoint &pt, TWheelPoint p, int ring) {
  const int scale = Places().glyphScales[ring];
  pt.DrawnSize = scale < 100 ? GlyphScaled(pt.FontSize, scale) : 0;
  const QPoint g = Places().blocks[ring][p][wfGlyph];
  PlaceControl(pt, g.x(), g.y());
}

void TChartRenderer::PlaceGlyphLabel(TGlyphLabel &label, int x, int y) {
  const QSize size = canvas_.Texts().CellSize(GlyphLabelFont(label.PixelSize), Utf8(label.Caption));
  label.Width = size.width();
  label.Height = size.height();
  label.Left = x - label.Width / 2 + 2;
  label.Top = y - label.Height / 2 + 2;
}

TChartCanvas &TChartRenderer::CanvasOn(QImage &img) {
  canvas_.Begin(&img);
  canvas_.SetTextLog(log_);
  return canvas_;
}

void TChartRenderer::DrawTicks(TPXUniWheel &w, TChartCanvas &c) {
  w.CalcTicks();
  const int o = style_.tickOffset;
  std::vector<QLine> lines;
  lines.reserve(360 + 36 + 12);
  for (int d = 0; d < 360; ++d)
    lines.emplace_back(w.DegreeTickStartX(d) + o, w.DegreeTickStartY(d) + o, w.DegreeTickEndX(d) + o,
                       w.DegreeTickEndY(d) + o);
  for (int d = 0; d < 360; d += 10)
    lines.emplace_back(w.DecanTickStartX(d) + o, w.DecanTickStartY(d) + o, w.DecanTickEndX(d) + o,
                       w.DecanTickEndY(d) + o);
  for (int d = 0; d < 360; d += 30)
    lines.emplace_back(w.SignLineStartX(d) + o, w.SignLineStartY(d) + o, w.SignLineEndX(d) + o,
                       w.SignLineEndY(d) + o);
  c.Lines(lines);
}

void TChartRenderer::DrawBoundRing(TPXUniWheel &w, TChartCanvas &c) {
  w.LoadBounds(w.BoundType());
  w.CalcBoundGlyphs();
  w.CalcBoundLineStarts();
  w.CalcBoundLineEnds();
  const int count = std::min<int>(12 * Dignity::BoundsPerSign(w.BoundType()), int(w.BoundStartDegrees().size()));
  TRect ring, band;
  w.GetBoundCircleRect(ring);
  w.GetCircle2Rect(band);
  // Each sector is filled as the shape it is, between the two circles and its two division
  // lines: a smoothed line leaves no closed edge for a fill to stop at. The fills come first,
  // so that the lines and circles stand whole over their edges.
  const TBoundDeg &starts = w.BoundStartDegrees();
  boundFills_ = 0;
  std::string ruler;
  for (int k = 0; k < count; ++k) {
    w.BoundRuler(k, ruler);
    const TColor fill = LimitColorOf(ruler);
    ++boundFills_;
    // A ruler without a limit colour leaves its sector as white as the ground.
    if (fill == clWhite) continue;
    const double next = k + 1 < count ? starts[k + 1] : 360.0;
    // Longitude runs counter-clockwise on the wheel, as the painter's angles do.
    c.SetBrushColor(fill);
    c.FillRingSector(band, ring, -w.ScreenAngle(w.AscPos(), starts[k]), next - starts[k]);
  }
  std::vector<QLine> lines;
  lines.reserve(count);
  for (int k = 0; k < count; ++k)
    lines.emplace_back(w.BoundLineStartX(k), w.BoundLineStartY(k), w.BoundLineEndX(k), w.BoundLineEndY(k));
  c.Lines(lines);
  // The view fills the ring's inner circle white, as it fills every circle, the image draws
  // its outline only; the zodiac's inner edge is drawn again over the fills' outer edges.
  if (target_ == ImageTarget)
    c.SetBrushClear();
  else
    c.SetBrushColor(clWhite);
  c.Ellipse(ring);
  c.SetBrushClear();
  c.Ellipse(band);
  c.SetBrushColor(clWhite);
}

void TChartRenderer::DrawPointBlock(TPXUniWheel &, TChartCanvas &c, TWheelPoint p, bool outer) {
  TViewChartPoints &pts = *src_.Points;
  TViewChartPoint &pt = outer ? pts.Outer(p) : pts.Inner(p);
  TGlyphLabel &label = outer ? pts.OuterGlyphLabel(p) : pts.InnerGlyphLabel(p);
  const TPXLongConverter &conv = outer ? pts.OuterConverter(p) : *pts.InnerConverter(p);
  const TPXBirthChart *chart = outer ? src_.Chart2 : src_.Chart1;
  // Where the point's glyph and texts stand in its ring.
  auto at = [&](TWheelFamily f) { return Places().blocks[outer ? 1 : 0][p][f]; };
  const TWheelStyle &style = style_;
  const int scale = Places().glyphScales[outer ? 1 : 0];
  if (!pt.Shown()) {
    if (!style.paintsGlyphs) label.Visible = false;
    return;
  }
  if (style.paintsGlyphs) {
    const TImageGlyph g = ImageGlyph(metrics_, p == wpAsc || p == wpMC, scale, canvas_.Texts());
    c.SetBrushClear();
    c.SetFontColor(Design().Colors[ViewPointInfo(p).color]);
    c.SetFont(g.font);
    const QPoint a = at(wfGlyph);
    c.TextOut(a.x() - g.halfWidth, a.y() - g.halfHeight, Glyph(pt.GlyphCode));
    c.SetFontColor(clBlack);
  }
  // A crowded ring's texts may be set smaller than the drawing's others.
  c.SetFont(Places().BlockFont(outer ? 1 : 0, p));
  const int t = style.textOffset;
  const QPoint degree = at(wfDegree), sign = at(wfSign), minutes = at(wfMinutes);
  c.TextOut(degree.x() - t, degree.y() - t, DegreeText(conv.Degree()));
  if (style.paintsGlyphs) {
    c.TextOut(sign.x() - t, sign.y() - t, Utf8(conv.Glyph()));
  } else {
    label.Caption = conv.Glyph();
    label.Visible = true;
    label.PixelSize = GlyphLabelPixels(scale);
    PlaceGlyphLabel(label, sign.x(), sign.y());
  }
  c.TextOut(minutes.x() - t, minutes.y() - t, MinutesText(conv.RoundedMin()));
  if (HasRetrogradeMark(p) && chart && ChartRetrograde(*chart, p)) {
    c.SetFontColor(clRed);
    const QPoint r = at(wfRetrograde);
    c.TextOut(r.x() - style.retroOffset, r.y() - t, style.retrogradeMark);
    c.SetFontColor(clBlack);
  }
  c.SetFont(style.textFont);
}

void TChartRenderer::DrawUniWheel() {
  // Before the first preparation there is no wheel to draw with.
  if (activeUni_) DrawUniWheel(*activeUni_);
}

void TChartRenderer::SetWheelSect(TPXUniWheel &w) {
  w.SetIsDiurnal(src_.Chart1->IsDiurnal());
  w.SetBoundType(src_.Options->ValidBoundType());
}

// The outer circle, the sign glyphs, the ticks and the zodiac's inner edge.
void TChartRenderer::DrawZodiacRing(TPXUniWheel &w, TChartCanvas &c) {
  const ChartDesignSettings &d = Design();
  TViewChartPoints &pts = *src_.Points;
  TRect r;
  // The picture is white where the outer circle stands: filling it white would change no pixel.
  c.SetBrushClear();
  w.GetCircle1Rect(r);
  c.Ellipse(r);
  c.SetBrushColor(clWhite);

  // Sign glyphs.
  if (style_.paintsGlyphs) {
    const TSignGlyphs &signs = Places().signs;
    c.SetFont(signs.font);
    c.SetBrushClear();
    for (int s = 1; s <= 12; ++s) {
      c.SetFontColor(d.Colors[dcAries + s - 1]);
      c.TextOut(signs.at[s - 1].x(), signs.at[s - 1].y(), Glyph(SignCode(s, d.EuroCapricorn)));
    }
    c.SetFontColor(clBlack);
  } else {
    const TSignGlyphs &signs = Places().signs;
    for (int s = 1; s <= 12; ++s) {
      pts.SignPoint(s).FontSize = signs.size;
      PlaceControl(pts.SignPoint(s), signs.at[s - 1].x(), signs.at[s - 1].y());
    }
  }

  DrawTicks(w, c);
  w.GetCircle2Rect(r);
  c.Ellipse(r);
}

// The view moves its angle controls; the image always paints both glyphs.
void TChartRenderer::DrawInnerAngles(TPXUniWheel &, TChartCanvas &c) {
  const ChartDesignSettings &d = Design();
  const TWheelStyle &style = style_;
  if (!style.paintsGlyphs) {
    const TWheelPlaces &places = Places();
    for (int i = 0; i < 2; ++i) {
      TViewChartPoint &pt = src_.Points->Inner(i == 0 ? wpAsc : wpMC);
      pt.FontSize = places.angleSize;
      PlaceControl(pt, places.angleGlyphs[i].x(), places.angleGlyphs[i].y());
    }
    return;
  }
  c.SetBrushClear();
  c.SetFont(Places().angleFont);
  c.SetFontColor(d.Colors[dcAsc]);
  const QPoint asc = Places().angleGlyphs[0], mc = Places().angleGlyphs[1];
  c.TextOut(asc.x(), asc.y(), Glyph(GlyphCode::Ascendant));
  c.SetFontColor(d.Colors[dcMc]);
  c.TextOut(mc.x(), mc.y(), Glyph(GlyphCode::Midheaven));
  c.SetFontColor(clBlack);
  c.SetFont(style.textFont);
  c.SetBrushClear();
}

void TChartRenderer::DrawCuspTexts(TChartCanvas &c) {
  const TCuspTexts &cusps = Places().cusps;
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 2; ++k) {
      c.SetFont(cusps.font[n][k]);
      c.TextOut(cusps.at[n][k].x(), cusps.at[n][k].y(), cusps.text[n][k]);
    }
  c.SetFont(style_.textFont);
}

// The house division lines when the designer asks for them, then the four angle lines.
void TChartRenderer::DrawChartLines(TPXUniWheel &w, TChartCanvas &c) {
  const ChartDesignSettings &d = Design();
  c.SetFontColor(clBlack);
  c.SetFont(style_.textFont);
  c.SetPenDashDot(true);
  c.SetPenColor(clBlack);
  c.SetPenWidth(metrics_.PenWidth);
  if (d.DrawLines)
    for (int n = 1; n <= 12; ++n) c.Line(w.HouseXMove(n), w.HouseYMove(n), w.HouseXLine(n), w.HouseYLine(n));

  c.SetPenDashDot(false);
  // The view's metrics keep their first values: its angle width is the designer's.
  c.SetPenWidth(target_ == ViewTarget ? d.AngleWidth : metrics_.AngleWidth);
  c.Line(w.InteriorAscX(), w.InteriorAscY(), w.ExteriorAscX(), w.ExteriorAscY());
  c.Line(w.InteriorMcX(), w.InteriorMcY(), w.ExteriorMcX(), w.ExteriorMcY());
  c.Line(w.InteriorDescX(), w.InteriorDescY(), w.ExteriorDescX(), w.ExteriorDescY());
  c.Line(w.InteriorIcX(), w.InteriorIcY(), w.ExteriorIcX(), w.ExteriorIcY());
  c.SetPenWidth(metrics_.PenWidth);
}

void TChartRenderer::BeginWheel(TPXUniWheel &w, bool biWheel) {
  if (target_ == ImageTarget) {
    SetGlyphMetrics();
    SetFontMetrics();
  } else {
    ClearChartImages();
  }
  SetWheelSect(w);
  // The wheel stands for the image it draws on: a wheel chosen after the last sizing still
  // holds the width of another image, and would put its circles, fills and labels elsewhere.
  const int side = DrawnSize(Image()).width();
  if (w.CanvasWidth() != side) {
    w.SetCanvasWidth(side);
    w.CalcCenter();
  }
  SetWheelCusps(w);
  metrics_.TickOffset = side % 2 == 0 ? -1 : 0;
  style_ = Style();
  // The layout of what was prepared: the same inputs give the prepared layout again.
  if (biWheel)
    Lay(w, true, sepInner_.GlyphSeparation(), sepOuter_.GlyphSeparation());
  else
    Lay(w, false, sep1_.GlyphSeparation(), 0);
}

void TChartRenderer::DrawWheelFrame(TPXUniWheel &w, TChartCanvas &c, bool formatBox) {
  // The view keeps the ring for the report image alone when the designer says so.
  const bool boundRing = formatBox && !(style_.printOnlyBoundRing && Design().PrintBoundOnly);
  c.SetPenColor(clBlack);
  c.SetPenWidth(target_ == ViewTarget ? 1 : metrics_.PenWidth);
  c.SetFontColor(clBlack);
  c.SetFont(style_.textFont);
  DrawZodiacRing(w, c);
  boundFills_ = 0;
  if (boundRing) DrawBoundRing(w, c);
  DrawInnerAngles(w, c);
  DrawCuspTexts(c);
  TRect r;
  w.GetCircle3Rect(r);
  c.Ellipse(r);
}

void TChartRenderer::DrawUniWheel(TPXUniWheel &w) {
  TViewChartPoints &pts = *src_.Points;
  BeginWheel(w, false);
  TChartCanvas &c = CanvasOn(Image());
  DrawWheelFrame(w, c, Design().UnWhStyle);

  if (!style_.paintsGlyphs)
    for (int i = 0; i < WheelBodyCount; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      PlaceRingControl(pts.Inner(p), p, 0);
    }

  for (TWheelPoint p : RingPointOrder) DrawPointBlock(w, c, p);

  DrawChartLines(w, c);

  TRect r;
  w.GetCircle4Rect(r);
  c.Ellipse(r);
  c.SetBrushColor(clWhite);
  c.Flush();

  DrawChartCaption(w);
  if (target_ == ViewTarget) biWheelShown_ = false;
}

// --- the caption -------------------------------------------------------------------------------

void TChartRenderer::DrawChartCaption(const TPXUniWheel &) {
  if (!src_.BaseChart) return;
  const TBirthChartItem &item = *src_.BaseChart;
  const QString lines[4] = {
      Utf8(item.ChartName()),
      Utf8(item.Date() + "  " + item.Time() + "  " + item.ZoneInfo()),
      Utf8(item.PlaceName()),
      Utf8(item.Latitude() + ",  " + item.Longitude()),
  };
  TChartCanvas &c = CanvasOn(Image());
  c.SetFontColor(clBlack);
  const QSize drawn = DrawnSize(Image());
  const int W = drawn.width(), H = drawn.height();
  if (target_ == ViewTarget) {
    // Written on the drawing's solid white brush.
    c.SetBrushColor(clWhite);
    const int x = Round(W / 2.0) - 60, y = Round(H / 2.0);
    const int dy[4] = {-30, -15, 0, 15};
    for (int i = 0; i < 4; ++i) {
      c.SetFont(ViewCanvasFont(i == 0));
      c.TextOut(x, y + dy[i], lines[i]);
    }
  } else {
    // The image's pictures are square: both coordinates come from its width.
    c.SetBrushClear();
    const double half = W / 2.0;
    const int x = Round(half - PrintScaled(60));
    const int ys[4] = {Round(half - PrintScaled(28)), Round(half - PrintScaled(14)), Round(half), Round(half + PrintScaled(14))};
    for (int i = 0; i < 4; ++i) {
      c.SetFont(CanvasFont(QStringLiteral("Arial"), PrintScaled(8), i == 0));
      c.TextOut(x, ys[i], lines[i]);
    }
  }
  c.Flush();
}

// --- the view as shown -------------------------------------------------------------------------

QImage TChartRenderer::ComposeView() const {
  QImage out = Image().copy();
  QPainter p(&out);
  p.setRenderHint(QPainter::TextAntialiasing);
  auto paint = [&](const QFont &font, TColor color, int left, int top, const QString &text) {
    p.setFont(font);
    p.setPen(ToQColor(color));
    // The panel holds the image at (2, 2).
    p.drawText(QPoint(left - 2, top - 2 + QFontMetrics(font).ascent()), text);
  };
  const TViewChartPoints &pts = *src_.Points;
  // A control that no drawing has placed yet stays out of sight, as on the chart view.
  for (int s = 1; s <= 12; ++s) {
    const TViewChartPoint &pt = pts.SignPoint(s);
    if (pt.Visible && pt.Width > 0)
      paint(GlyphCanvasFont(pt.ShownSize()), pt.FontColor, pt.Left, pt.Top, Glyph(pt.GlyphCode));
  }
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto wp = static_cast<TWheelPoint>(i);
    const TViewChartPoint &pt = pts.Inner(wp);
    if (pt.Shown() && pt.Width > 0)
      paint(GlyphCanvasFont(pt.ShownSize()), pt.FontColor, pt.Left, pt.Top, Glyph(pt.GlyphCode));
    const TGlyphLabel &label = pts.InnerGlyphLabel(wp);
    if (i < WheelBodyCount && label.Visible)
      paint(GlyphLabelFont(label.PixelSize), clBlack, label.Left, label.Top, Utf8(label.Caption));
    // The outer ring and the caption blocks stand only over a bi-wheel.
    if (!biWheelShown_) continue;
    const TViewChartPoint &outer = pts.Outer(wp);
    if (outer.Shown() && outer.Width > 0)
      paint(GlyphCanvasFont(outer.ShownSize()), outer.FontColor, outer.Left, outer.Top, Glyph(outer.GlyphCode));
    const TGlyphLabel &outerLabel = pts.OuterGlyphLabel(wp);
    if (outerLabel.Visible)
      paint(GlyphLabelFont(outerLabel.PixelSize), clBlack, outerLabel.Left, outerLabel.Top, Utf8(outerLabel.Caption));
  }
  if (biWheelShown_) {
    // The boxes are transparent: only their text covers the chart. They stand where they were
    // written, the first at (4, 5) of the panel, which holds the image at (2, 2), the second at
    // the panel's bottom.
    p.drawImage(pbInnerAt_, CoverageOverlay(pbInner_));
    p.drawImage(pbOuterAt_, CoverageOverlay(pbOuter_));
  }
  return out;
}
