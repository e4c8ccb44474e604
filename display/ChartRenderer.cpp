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
#include "platform/Rounding.h"
#include "platform/Convert.h"

using namespace StdColor;

namespace {

// A drawing writes the same few glyphs and numbers for every chart: each text is made once and
// shared after.
QString Glyph(int code) {
  static std::array<QString, 256> made;
  const bool kept = code >= 0 && code < int(made.size());
  if (kept && !made[code].isNull()) return made[code];
  const char32_t c = GlyphChar(code);
  QString text = QString::fromUcs4(&c, 1);
  if (kept) made[code] = text;
  return text;
}

QString Utf8(const std::string &s) { return QString::fromStdString(s); }

// A point's sign glyph, one of a dozen or so texts.
QString SignGlyphText(const std::string &s) {
  static std::vector<std::pair<std::string, QString>> made;
  for (const auto &[utf8, text] : made)
    if (utf8 == s) return text;
  QString text = Utf8(s);
  if (made.size() < 64) made.emplace_back(s, text);
  return text;
}

TGlyphPoint SeparatorPoint(TWheelPoint p) { return static_cast<TGlyphPoint>(gpSun + (p - wpSun)); }
static_assert(gpSun + (wpTranspluto - wpSun) == gpTranspluto, "separator and wheel list the bodies alike");

}  // namespace

const TWheelPoint RingPointOrder[WheelBodyCount] = {
    wpSun,    wpMoon,  wpMercury, wpVenus,   wpMars,   wpJupiter, wpSaturn,   wpUranus,
    wpNeptune, wpPluto, wpChiron, wpCeres,   wpPallas, wpJuno,    wpVesta,    wpCupido,
    wpHades,  wpZeus,  wpKronos,  wpApollon, wpAdmetos, wpVulcanus, wpPoseidon, wpTranspluto,
    wpNN,     wpFortune, wpSpirit, wpExalt,  wpBasis};

namespace {

// A box of a block on a ray, with a pixel of room on every side.
template <class TAnyRay>
QRect BoxOn(const TPXUniWheel &w, TAnyRay &ray, double radius, int dx, int dy, int width, int height) {
  int x, y;
  ray.XY(w, radius, x, y);
  return QRect(x + dx - 1, y + dy - 1, width + 2, height + 2);
}

// As views, so that a name of another length is passed over without reading it.
constexpr std::string_view kLimitRulers[7] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"};

}  // namespace

QFont ViewCanvasFont(bool bold) { return CanvasFont(QStringLiteral("Sans Serif"), 8, bold); }

TChartRenderer::TChartRenderer(TChartTarget target) : target_(target) {
  const TWheelWindow window = target == ViewTarget ? wwChartView : wwImageViewer;
  LoadWheelLayout(uni_, wlUniWheel, window);
  LoadWheelLayout(boundUni_, wlBoundUniWheel, window);
  LoadWheelLayout(bi_, wlBiWheel, window);
  LoadWheelLayout(boundBi_, wlBoundBiWheel, window);
  pbInner_ = QImage(CaptionBoxWidth, CaptionBoxHeight, QImage::Format_RGB32);
  PaintWhite(pbInner_);
  pbOuter_ = pbInner_.copy();
  for (TTextSizes &t : textSizes_) t.ink = target == ImageTarget;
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
  if (!imageMade_ || image_.width() != width || image_.height() != width || image_.format() != QImage::Format_RGB32) {
    image_ = QImage();
    SetImage(QImage(width, width, QImage::Format_RGB32));
  }
  PaintImageWhite();
  for (TPXUniWheel *w : {activeUni_, activeBi_})
    if (w) {
      w->SetCanvasWidth(width);
      w->CalcCenter();
    }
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
  const QSize planet = TextCellSize(GlyphCanvasFont(ImageScaled(h.GlyFontSize)), Glyph(GlyphCode::Sun));
  const QSize sign = TextCellSize(GlyphCanvasFont(ImageScaled(h.SignFontSize)), Glyph(GlyphCode::Aries));
  const QSize angle = TextCellSize(GlyphCanvasFont(ImageScaled(h.AscMcFontSize)), Glyph(GlyphCode::Ascendant));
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
  // allocated and faulted in page by page.
  if (image_.width() != imageWidth_ || image_.height() != imageHeight_ || image_.format() != QImage::Format_RGB32)
    SetImage(QImage(imageWidth_, imageHeight_, QImage::Format_RGB32));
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

namespace {
// Counts the changes of the fonts available, after which no text size measured before holds.
int FontGeneration() {
  static int generation = 0;
  static const bool watched = [] {
    if (qApp) QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, [] { ++generation; });
    return true;
  }();
  (void)watched;
  return generation;
}

// The keys of the texts that a preparation measures: a kind in the top bits, a value below. The
// marks after degrees and minutes are the target's, and a renderer keeps its target.
enum TTextKind : quint64 { tkGlyph = 1, tkDegree, tkMinutes, tkRetrograde, tkSign };
quint64 TextKey(TTextKind kind, quint64 value) { return kind << 60 | (value & ((quint64(1) << 60) - 1)); }
quint64 NumberKey(TTextKind kind, int n) { return TextKey(kind, static_cast<quint32>(n)); }
// A sign glyph of up to seven bytes, its length first; a longer one gets 0, and is not kept.
quint64 SignKey(const std::string &s) {
  if (s.size() > 7) return 0;
  quint64 v = s.size();
  for (const unsigned char c : s) v = v << 8 | c;
  return TextKey(tkSign, v);
}
}  // namespace

void TChartRenderer::TTextSizes::Use(const QFont &f) {
  if (generation == FontGeneration() && font == f) return;
  font = f;
  generation = FontGeneration();
  sizes.clear();
}

static QRect TextExtent(const QFont &font, const QString &text, bool ink, QRect *inkRect = nullptr) {
  if (!ink) return QRect(QPoint(0, 0), TextCellSize(font, text));
  QSize cell;
  const QRect r = TextInkRect(font, text, cell);
  if (inkRect) *inkRect = r;
  return QRect(QPoint(0, 0), cell) | r;
}

template <class F>
QRect TChartRenderer::TTextSizes::Of(quint64 key, F &&text) {
  if (key == 0) return TextExtent(font, text(), ink);
  if (const auto it = sizes.constFind(key); it != sizes.cend()) return *it;
  const QRect size = TextExtent(font, text(), ink);
  // Any number can be asked for: the table stays small whatever is.
  if (sizes.size() >= 1024) sizes.clear();
  sizes.insert(key, size);
  return size;
}

// Where DrawPointBlock puts each part of a point's block, and how big it is. The fonts are the
// preparation's (PrepareRing).
void TChartRenderer::BlockBoxes(const TPXUniWheel &w, TWheelPoint p, bool outer, std::vector<TBlockBox> &boxes) {
  boxes.clear();
  const TViewChartPoints &pts = *src_.Points;
  const TViewChartPoint &pt = outer ? pts.Outer(p) : pts.Inner(p);
  const TPXLongConverter &conv = outer ? pts.OuterConverter(p) : *pts.InnerConverter(p);
  const TPXBirthChart *chart = outer ? src_.Chart2 : src_.Chart1;
  auto radius = [&](TWheelFamily f) { return outer ? w.OuterRadius(f) : w.InnerRadius(p, f); };
  const bool view = target_ == ViewTarget;
  const TChartImageMetrics &m = metrics_;
  auto add = [&](TWheelFamily f, const QRect &size, int dx, int dy, bool centred) {
    boxes.push_back({radius(f), centred ? -size.width() / 2 : dx + size.x(), centred ? -size.height() / 2 : dy + size.y(),
                     size.width(), size.height()});
  };
  const int t = view ? 7 : m.TextOffset;
  TTextSizes &text = textSizes_[tsText];
  const auto glyph = [&pt] { return Glyph(pt.GlyphCode); };
  const auto sign = [&conv] { return SignGlyphText(conv.Glyph()); };
  if (view) {
    TTextSizes &glyphs = textSizes_[tsGlyph];
    if (glyphs.points != pt.FontSize) {
      glyphs.Use(GlyphCanvasFont(pt.FontSize));
      glyphs.points = pt.FontSize;
    }
    add(wfGlyph, glyphs.Of(NumberKey(tkGlyph, pt.GlyphCode), glyph), 0, 0, true);
    add(wfSign, textSizes_[tsLabel].Of(SignKey(conv.Glyph()), sign), 0, 0, true);
  } else if (p == wpAsc || p == wpMC) {
    // The outer ring's angles, in the angles' size.
    add(wfGlyph, TextExtent(GlyphCanvasFont(m.AngleGlyphFontSize), glyph(), true), -m.AngleHalfWidth,
        -m.AngleHalfHeight, false);
    add(wfSign, text.Of(SignKey(conv.Glyph()), sign), -t, -t, false);
  } else {
    add(wfGlyph, textSizes_[tsPlanet].Of(NumberKey(tkGlyph, pt.GlyphCode), glyph), -m.PlanetHalfWidth,
        -m.PlanetHalfHeight, false);
    add(wfSign, text.Of(SignKey(conv.Glyph()), sign), -t, -t, false);
  }
  add(wfDegree, text.Of(NumberKey(tkDegree, conv.Degree()), [&] { return DegreeText(conv.Degree()); }), -t, -t,
      false);
  add(wfMinutes, text.Of(NumberKey(tkMinutes, conv.RoundedMin()), [&] { return MinutesText(conv.RoundedMin()); }),
      -t, -t, false);
  if (HasRetrogradeMark(p) && chart && ChartRetrograde(*chart, p)) {
    const QRect size = text.Of(TextKey(tkRetrograde, 0), [view] {
      return view ? QStringLiteral("R") : Glyph(GlyphCode::Retrograde);
    });
    add(wfRetrograde, size, view ? -3 : -m.RetroOffset, -t, false);
  }
}

namespace {
// A number with its mark; the numbers of degrees and minutes are kept, for each target.
QString MarkedNumber(int n, bool view, bool minutes) {
  static std::array<QString, 60> made[2][2];
  const bool kept = n >= 0 && n < 60;
  if (kept && !made[view][minutes][n].isNull()) return made[view][minutes][n];
  const QString mark = minutes ? (view ? QStringLiteral("'") : Glyph(GlyphCode::Minute))
                               : (view ? QStringLiteral("\u00B0") : Glyph(GlyphCode::Degree));
  QString text = QString::number(n) + mark;
  if (kept) made[view][minutes][n] = text;
  return text;
}
}  // namespace

QString TChartRenderer::DegreeText(int degree) const { return MarkedNumber(degree, target_ == ViewTarget, false); }

QString TChartRenderer::MinutesText(int minutes) const { return MarkedNumber(minutes, target_ == ViewTarget, true); }

// A rectangle of negative width or height is turned round as QRect::intersects turns it; a null
// one meets nothing, and the callers leave it out.
TChartRenderer::TBoxEdges TChartRenderer::EdgesOf(const QRect &r) {
  TBoxEdges e{r.left(), r.right(), r.top(), r.bottom()};
  if (e.right < e.left - 1) e = {r.right() + 1, r.left() - 1, e.top, e.bottom};
  if (e.bottom < e.top - 1) e = {e.left, e.right, r.bottom() + 1, r.top() - 1};
  return e;
}

TChartRenderer::TBlockReach TChartRenderer::ReachOf(const TPXUniWheel &w, const std::vector<TBlockBox> &block) {
  TBlockReach reach;
  const int half = w.CanvasWidth() / 2;
  for (const TBlockBox &b : block) {
    // A null box meets nothing.
    if (b.width + 2 == 0 && b.height + 2 == 0) continue;
    if (reach.count == TBlockReach::kBoxes) return {};
    // The box's corners from its anchor, which stands within half a pixel of the exact point
    // on the ray on each axis.
    const TBoxEdges e = EdgesOf(QRect(b.dx - 1, b.dy - 1, b.width + 2, b.height + 2));
    const double cx = std::max(std::abs(double(e.left)), std::abs(double(e.right)));
    const double cy = std::max(std::abs(double(e.top)), std::abs(double(e.bottom)));
    const double disc = std::sqrt(cx * cx + cy * cy) + 0.7072 + 1e-6;
    const double r = half * b.radius;
    // A disc about the centre, or one of a size the anchor's rounding no longer follows, proves
    // nothing.
    if (!(r > disc && r < 1e8)) return {};
    // The disc's half-width as seen from the centre is asin(disc / r), which its tangent bounds.
    const double angle = disc / std::sqrt(r * r - disc * disc) * (180.0 / std::numbers::pi);
    reach.boxes[reach.count++] = {r - disc, r + disc, angle};
    reach.angle = std::max(reach.angle, angle);
  }
  reach.known = true;
  return reach;
}

bool TChartRenderer::Apart(const TBlockReach &a, const TBlockReach &b, double turn, double lon) {
  // Within a turn of this size the rays' angles differ by the turn to far better than the margin.
  if (!a.known || !b.known || !(turn >= 0 && turn <= 180) || !(std::abs(lon) < 1e6)) return false;
  constexpr double margin = 1e-6;
  if (turn > a.angle + b.angle + margin) return true;
  for (int i = 0; i < a.count; ++i)
    for (int j = 0; j < b.count; ++j) {
      const TBlockReach::TBox &p = a.boxes[i], &q = b.boxes[j];
      // Discs at distances from the centre that do not overlap cannot meet.
      if (p.farthest < q.nearest || q.farthest < p.nearest) continue;
      if (!(turn > p.angle + q.angle + margin)) return false;
    }
  return true;
}

void TChartRenderer::Stand(const TPXUniWheel &w, TStandingBlock &s) {
  if (s.stood) return;
  s.stood = true;
  s.ray = TSureRay::At(w, s.lon);
  s.edges.clear();
  for (const TBlockBox &box : *s.boxes)
    if (const QRect r = BoxOn(w, s.ray, box.radius, box.dx, box.dy, box.width, box.height); !r.isNull())
      s.edges.push_back(EdgesOf(r));
}

// The spacing is the clearance of b from a's boxes; two pixels of room are kept between them,
// so that neighbours read apart.
double TChartRenderer::BlockSpacing(const TPXUniWheel &w, TStandingBlock &a, const std::vector<TBlockBox> &b,
                                    const TBlockReach &bReach, double within) const {
  constexpr double most = 90.0;
  // The search steps a quarter degree at a time from a's place, as BlockClearance does; b's
  // first step stands on a's ray.
  constexpr double step = 0.25;
  if (within >= most) return most;
  if (within >= 0) {
    const double k = std::floor(within / step);
    // Most blocks stand too far apart to meet: their reach shows it without a ray or a box.
    if (Apart(*a.reach, bReach, k * step, a.lon)) return k * step;
    Stand(w, a);
    if (k == 0 ? BlockClearOn(w, b, a.edges, a.ray) : [&] {
          TSureRay ray = TSureRay::At(w, a.lon + k * step);
          return BlockClearOn(w, b, a.edges, ray);
        }())
      return k * step;
  }
  Stand(w, a);
  return BlockClearance(w, b, a.edges, a.lon, most, most, &a.ray);
}

bool TChartRenderer::BlockClearOn(const TPXUniWheel &w, const std::vector<TBlockBox> &block,
                                  std::span<const TBoxEdges> fixed, TSureRay &ray) {
  for (const TBlockBox &b : block) {
    if (b.width + 2 == 0 && b.height + 2 == 0) continue;
    const TBoxEdges e = EdgesOf(BoxOn(w, ray, b.radius, b.dx, b.dy, b.width, b.height));
    for (const TBoxEdges &f : fixed)
      if (Meet(e, f)) return false;
  }
  return true;
}

namespace {
// A distance kept as its square, which is exact or nearly so for pixel offsets: the root is
// taken only for a comparison too close to call from the square.
struct TDistance {
  double dx, dy, squared;
  TDistance(double x, double y) : dx(x), dy(y), squared(x * x + y * y) {}
  // The library's root stands within an ulp of the true one, far inside these margins.
  bool AtMost(double t) const {
    if (t > 0 && squared < t * t * (1 - 1e-9)) return true;
    if (t >= 0 && squared > t * t * (1 + 1e-9)) return false;
    return std::hypot(dx, dy) <= t;
  }
  bool AtLeast(double t) const {
    if (t >= 0 && squared > t * t * (1 + 1e-9)) return true;
    if (t > 0 && squared < t * t * (1 - 1e-9)) return false;
    return std::hypot(dx, dy) >= t;
  }
};

// The nearest and farthest pixel centre of a box from a point.
TDistance NearestOf(const QRect &box, double cx, double cy) {
  return {std::max({box.left() - cx, 0.0, cx - box.right()}), std::max({box.top() - cy, 0.0, cy - box.bottom()})};
}
TDistance FarthestOf(const QRect &box, double cx, double cy) {
  return {std::max(std::abs(box.left() - cx), std::abs(box.right() - cx)),
          std::max(std::abs(box.top() - cy), std::abs(box.bottom() - cy))};
}

// The angle of (x, y) in degrees as atan2 gives it, within a thousandth of a degree: enough to
// choose which degrees to look at, not to decide anything.
double RoughAngle(double y, double x) {
  const double ax = std::abs(x), ay = std::abs(y);
  const double most = std::max(ax, ay);
  if (!(most > 0) || !std::isfinite(most)) return std::atan2(y, x) * 180.0 / std::numbers::pi;
  const double z = std::min(ax, ay) / most, z2 = z * z;
  double a = z * (0.9998660 + z2 * (-0.3302995 + z2 * (0.1801410 + z2 * (-0.0851330 + z2 * 0.0208351))));
  if (ay > ax) a = std::numbers::pi / 2 - a;
  if (x < 0) a = std::numbers::pi - a;
  if (y < 0) a = -a;
  return a * 180.0 / std::numbers::pi;
}

// Round(v) for a value worked out from a quick ray (within 1e-14 of the library's) at a scale
// of at most a million pixels, when it stands far enough from a half for the library's value to
// round alike; false when only the library's can tell.
bool SureRound(double v, double scale, int &out) {
  return std::abs(scale) <= 1e6 && std::abs(v) <= 2e6 && RoundClearOfHalf(v, 1e-6, out);
}

// (A longitude's difference from another follows.)
double LongitudeOffset(double lon, double from) {
  double d = std::fmod(lon - from, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}
}  // namespace

TChartRenderer::TSureRay TChartRenderer::TSureRay::At(const TPXUniWheel &w, double lon) {
  TSureRay ray;
  ray.lon = lon;
  if (!w.QuickRayAt(lon, ray.quick)) {
    ray.exact = ray.quick;
    ray.hasExact = true;
  }
  return ray;
}

const TPXUniWheel::TRay &TChartRenderer::TSureRay::Exact(const TPXUniWheel &w) {
  if (!hasExact) {
    exact = w.RayAt(lon);
    hasExact = true;
  }
  return exact;
}

void TChartRenderer::TSureRay::Offsets(const TPXUniWheel &w, double r, int &dx, int &dy) {
  if (!hasExact && SureRound(quick.Cos * r, r, dx) && SureRound(quick.Sin * r, r, dy)) return;
  const TPXUniWheel::TRay &e = Exact(w);
  dx = Round(e.Cos * r);
  dy = Round(e.Sin * r);
}

void TChartRenderer::TSureRay::XY(const TPXUniWheel &w, double r, int &x, int &y) {
  // RayXY's radius, worked out as it works it.
  const double radius = (w.CanvasWidth() / 2) * r;
  int dx, dy;
  Offsets(w, radius, dx, dy);
  x = w.CenterX() + dx;
  y = w.CenterY() + dy;
}

bool TChartRenderer::TouchesRings(const TPXUniWheel &w, const QRect &ink) const {
  if (ink.isEmpty()) return false;
  const double half = w.CanvasWidth() / 2;
  const int o = metrics_.TickOffset;
  const TDistance nearest = NearestOf(ink, w.CenterX() + o, w.CenterY() + o);
  const TDistance farthest = FarthestOf(ink, w.CenterX() + o, w.CenterY() + o);
  // A circle's pixels stand within a pixel of its radius; a box that spans one touches it.
  auto spans = [&](double inner, double outer) {
    return nearest.AtMost(outer * half + 1.5) && farthest.AtLeast(inner * half - 1.5);
  };
  if (spans(w.Circle1Radius(), w.Circle1Radius()) || spans(w.Circle2Radius(), w.Circle2Radius())) return true;
  if (w.BoundRadius() > 0 && spans(w.BoundRadius(), w.Circle2Radius())) return true;
  // The ticks and sign lines stand between the two circles.
  if (!spans(w.Circle2Radius(), w.Circle1Radius())) return false;
  // The ticks and sign lines on the degrees the box covers, followed pixel by pixel.
  const QRect room = ink.adjusted(-1, -1, 1, 1);
  // The room's edges as offsets from the point the ticks' pixels are rounded from.
  const double left = double(room.left()) - w.CenterX() - o, right = double(room.right()) - w.CenterX() - o;
  const double top = double(room.top()) - w.CenterY() - o, bottom = double(room.bottom()) - w.CenterY() - o;
  auto lonOf = [&](double x, double y) {
    const double s = std::atan2(y - w.CenterY(), x - w.CenterX()) * 180.0 / std::numbers::pi;
    return std::fmod(w.AscPos() - 180.0 - s + 720.0, 360.0);
  };
  const double cx = (ink.left() + ink.right()) / 2.0, cy = (ink.top() + ink.bottom()) / 2.0;
  // The degrees between the corners' longitudes, with one more on each side, are the ones the
  // box covers. Their four angles are worked out only once a tick is found to touch the room:
  // before that the ticks are looked for on a wider span that is sure to hold those degrees,
  // found from the centre's rough longitude with a degree more on each side.
  const double roughMid =
      std::fmod(w.AscPos() - 180.0 - RoughAngle(cy - w.CenterY(), cx - w.CenterX()) + 720.0, 360.0);
  bool covered = false;
  int first = 0, count = 0;
  auto cover = [&] {
    const double mid = lonOf(cx, cy);
    double low = 0, high = 0;
    for (const QPoint &c : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()}) {
      const double d = LongitudeOffset(lonOf(c.x(), c.y()), mid);
      low = std::min(low, d);
      high = std::max(high, d);
    }
    first = static_cast<int>(std::floor(mid + low)) - 1;
    count = static_cast<int>(std::ceil(mid + high)) + 1 - first + 1;
    covered = true;
  };
  auto coveredHas = [&](int deg) {
    if (!covered) cover();
    return count >= 360 || (count > 0 && (((deg - first) % 360) + 360) % 360 < count);
  };
  // A corner's longitude differs from the centre's by the angle the box's half diagonal
  // subtends at the wheel's centre, which is at most a quarter turn times their ratio.
  const double rx = (ink.right() - ink.left()) / 2.0, ry = (ink.bottom() - ink.top()) / 2.0;
  const double dx = cx - w.CenterX(), dy = cy - w.CenterY();
  const double reach = std::sqrt(rx * rx + ry * ry), distance = std::sqrt(dx * dx + dy * dy);
  const bool narrow = std::isfinite(roughMid) && distance > 2.0 * reach + 1.0;
  const double spread = narrow ? 90.0 * reach / distance + 0.5 : 0.0;
  int lowest, highest;
  if (narrow) {
    lowest = static_cast<int>(std::floor(roughMid - spread)) - 3;
    highest = static_cast<int>(std::ceil(roughMid + spread)) + 3;
  } else {
    cover();
    lowest = first;
    highest = first + count - 1;
  }
  TDegreeRays &rays = DegreeRays(w);
  for (int d = lowest; d <= highest; ++d) {
    const int deg = ((d % 360) + 360) % 360;
    const double end = deg % 30 == 0 ? w.Circle1Radius() : deg % 10 == 0 ? w.DecanTickRadius() : w.StandardTickRadius();
    // A tick's pixels stand within its last step and the rounding of it (under a pixel) of the
    // centre, and the room reaches under a pixel and a half nearer than the box: a tick that
    // ends short of that keeps out of it. Most degrees' ticks end short of the sign glyphs.
    if (!nearest.AtMost(end * half + 0.5 + 2.2)) continue;
    // The quick ray settles every test below but the rounding: a line or a pixel it puts more
    // than a pixel outside the room rounds outside it with the library's ray too.
    const TPXUniWheel::TRay &ray = rays.Quick(w, deg);
    const double from = w.Circle2Radius() * half, to = end * half;
    // Along the ray a coordinate moves one way only: a line that ends more than a pixel to one
    // side of the room keeps out of it.
    const double x0 = ray.Cos * from, x1 = ray.Cos * (to + 0.5), y0 = ray.Sin * from, y1 = ray.Sin * (to + 0.5);
    if (std::max(x0, x1) < left - 1 || std::min(x0, x1) > right + 1 || std::max(y0, y1) < top - 1 ||
        std::min(y0, y1) > bottom + 1)
      continue;
    for (double r = from; r <= to + 0.5; r += 0.5) {
      // Rounding moves a coordinate by half a pixel at most: one that stands more than a pixel
      // outside the room cannot round into it.
      const double x = ray.Cos * r, y = ray.Sin * r;
      if (x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1) continue;
      int ix, iy;
      if (!SureRound(x, r, ix) || !SureRound(y, r, iy)) {
        const TPXUniWheel::TRay &exact = rays.Exact(w, deg);
        ix = Round(exact.Cos * r);
        iy = Round(exact.Sin * r);
      }
      const QPoint at(w.CenterX() + ix + o, w.CenterY() + iy + o);
      if (room.contains(at)) {
        if (!narrow || coveredHas(deg)) return true;
        break;
      }
    }
  }
  return false;
}

TChartRenderer::TDegreeRays &TChartRenderer::DegreeRays(const TPXUniWheel &w) const {
  TDegreeRays &d = degreeRays_;
  if (d.wheel != &w || d.asc != w.AscPos()) {
    d.wheel = &w;
    d.asc = w.AscPos();
    std::fill(std::begin(d.known), std::end(d.known), false);
  }
  return d;
}

QPoint TChartRenderer::AngleGlyphAt(const TPXUniWheel &w, TWheelPoint p) const {
  const TChartImageMetrics &m = metrics_;
  // Asked for by the cusp texts, the fixed boxes and the drawing: worked out once for a wheel
  // turned and sized as it was.
  const TAngleGlyphKey key = {double(reinterpret_cast<quintptr>(&w)), double(p), double(w.CanvasWidth()),
                             double(w.CenterX()), double(w.CenterY()), w.AscPos(), w.MCPos(), w.InnerRadius(p, wfGlyph),
                             w.Circle1Radius(), w.Circle2Radius(), w.BoundRadius(), w.StandardTickRadius(),
                             w.DecanTickRadius(), double(m.AngleHalfWidth), double(m.AngleHalfHeight),
                             double(m.AngleGlyphFontSize), double(m.TickOffset)};
  TAngleGlyphAt &kept = angleGlyphAt_[p == wpAsc ? 0 : 1];
  if (kept.known && key == kept.key) return kept.at;
  kept.key = key;
  kept.known = true;
  kept.at = FindAngleGlyphAt(w, p);
  return kept.at;
}

QPoint TChartRenderer::FindAngleGlyphAt(const TPXUniWheel &w, TWheelPoint p) const {
  const TChartImageMetrics &m = metrics_;
  const QPoint anchor(w.InnerLeft(p, wfGlyph) - m.AngleHalfWidth, w.InnerTop(p, wfGlyph) - m.AngleHalfHeight);
  const QRect ink = TextInkRect(GlyphCanvasFont(m.AngleGlyphFontSize),
                                Glyph(p == wpAsc ? GlyphCode::Ascendant : GlyphCode::Midheaven));
  const TPXUniWheel::TRay ray = w.RayAt(p == wpAsc ? w.AscPos() : w.MCPos());
  const double r = w.InnerRadius(p, wfGlyph) * (w.CanvasWidth() / 2);
  for (int inward = 0; inward <= 40; ++inward) {
    const QPoint at(w.CenterX() + Round(ray.Cos * (r - inward)) - m.AngleHalfWidth,
                    w.CenterY() + Round(ray.Sin * (r - inward)) - m.AngleHalfHeight);
    if (!TouchesRings(w, ink.translated(at))) return at;
  }
  return anchor;
}

TChartRenderer::TSignGlyphs TChartRenderer::FitSignGlyphs(const TPXUniWheel &w) const {
  const ChartDesignSettings &d = Design();
  const double half = w.CanvasWidth() / 2;
  // The room between the one-degree ticks and the outer circle, and the anchor's own radius.
  const double radii[] = {(w.StandardTickRadius() + w.Circle1Radius()) / 2, w.SignGlyphRadius(),
                          (w.DecanTickRadius() + w.Circle1Radius()) / 2};
  const TSignFitKey key{&w, w.CanvasWidth(), metrics_.SignGlyphFontSize, metrics_.TickOffset, w.AscPos(),
                        d.EuroCapricorn};
  if (key == signFitKey_) return signFit_;
  TSignGlyphs fit;
  if (signInks_.generation != FontGeneration() || signInks_.euro != d.EuroCapricorn)
    signInks_ = {FontGeneration(), d.EuroCapricorn, {}};
  // Below this a glyph no longer reads: the smallest is drawn where its ink comes closest to fitting.
  constexpr int smallest = 6;
  for (int size = std::max(metrics_.SignGlyphFontSize, smallest); size >= smallest; --size) {
    fit.font = GlyphCanvasFont(size);
    auto [inks, fresh] = signInks_.bySize.try_emplace(size);
    TSignInks::TAtSize &kept = inks->second;
    if (fresh || kept.font != fit.font) {
      kept.font = fit.font;
      for (int s = 0; s < 12; ++s) kept.ink[s] = TextInkRect(fit.font, Glyph(SignCode(s + 1, d.EuroCapricorn)));
    }
    bool all = true;
    TDegreeRays &rays = DegreeRays(w);
    // A size that one sign does not fit is left at once for the next, and that sign is tried
    // first there: only the last size's places are drawn, and every sign is placed at it.
    for (int j = 0; j < 12; ++j) {
      const int s = (signFitFirst_ + j) % 12;
      const QRect ink = kept.ink[s];
      const int deg = 30 * s + 15;
      const TPXUniWheel::TRay &ray = rays.Quick(w, deg);
      const double cx = (ink.left() + ink.right()) / 2.0, cy = (ink.top() + ink.bottom()) / 2.0;
      auto at = [&](double r) {
        int x, y;
        if (!SureRound(ray.Cos * r * half - cx, r * half, x) || !SureRound(ray.Sin * r * half - cy, r * half, y)) {
          const TPXUniWheel::TRay &exact = rays.Exact(w, deg);
          x = Round(exact.Cos * r * half - cx);
          y = Round(exact.Sin * r * half - cy);
        }
        return QPoint(w.CenterX() + x, w.CenterY() + y);
      };
      fit.at[s] = at(radii[0]);
      const auto clear = std::find_if(std::begin(radii), std::end(radii),
                                      [&](double r) { return !TouchesRings(w, ink.translated(at(r))); });
      if (clear != std::end(radii)) {
        fit.at[s] = at(*clear);
        continue;
      }
      all = false;
      if (size > smallest) {
        signFitFirst_ = s;
        break;
      }
    }
    if (all) break;
  }
  signFitKey_ = key;
  signFit_ = fit;
  return fit;
}

const TChartRenderer::TCuspTexts &TChartRenderer::PlaceCuspTexts(const TPXUniWheel &w) const {
  TCuspTexts &placed = cuspTexts_;
  const bool view = target_ == ViewTarget;
  const int t = view ? 7 : metrics_.TextOffset;
  const TChartImageMetrics &m = metrics_;
  // What the image's placing reads, so that a chart drawn again is placed once.
  if (!view) {
    TCuspKey key = {double(reinterpret_cast<quintptr>(&w)), double(w.CanvasWidth()), double(w.CenterX()),
                    double(w.CenterY()), double(m.TickOffset), double(m.BaseFontSize), double(m.AngleGlyphFontSize),
                    double(m.AngleHalfWidth), double(m.AngleHalfHeight), double(m.TextOffset), w.AscPos(), w.MCPos(),
                    w.GlyphSeparation()};
    for (int n = 1, i = 13; n <= 12; ++n) {
      key[i++] = w.HousePos(n);
      key[i++] = src_.Points->Cusp(n).Degree();
      key[i++] = src_.Points->Cusp(n).RoundedMin();
    }
    if (cuspKnown_ && key == cuspKey_) return placed;
    cuspKey_ = key;
  }
  // Known again only once placed whole.
  cuspKnown_ = false;
  for (int n = 1; n <= 12; ++n) {
    const TPXLongConverter &h = src_.Points->Cusp(n);
    placed.text[n - 1][0] = DegreeText(h.Degree());
    placed.text[n - 1][1] = MinutesText(h.RoundedMin());
    QPoint &deg = placed.at[n - 1][0], &min = placed.at[n - 1][1];
    w.PolarXY(w.HouseDegLongitude(n), w.HCuspRadius(), deg.rx(), deg.ry());
    w.PolarXY(w.HouseMinLongitude(n), w.HCuspRadius(), min.rx(), min.ry());
    deg -= QPoint(t, t);
    min -= QPoint(t, t);
  }
  if (view) return placed;
  const QFont text = TextFont(), angle = GlyphCanvasFont(m.AngleGlyphFontSize);
  // The placed boxes' edges; a null box meets nothing and is left out.
  std::vector<TBoxEdges> taken, near;
  taken.reserve(26);
  near.reserve(26);
  auto take = [&taken](const QRect &r) {
    if (!r.isNull()) taken.push_back(EdgesOf(r));
  };
  take(TextExtent(angle, Glyph(GlyphCode::Ascendant), true).translated(AngleGlyphAt(w, wpAsc)));
  take(TextExtent(angle, Glyph(GlyphCode::Midheaven), true).translated(AngleGlyphAt(w, wpMC)));
  const double half = w.CanvasWidth() / 2;
  const double R = w.HCuspRadius() * half;
  // The search turns a text by at most 32 quarter degrees and moves it in by at most 24 pixels:
  // every place it looks at lies within this many pixels of its first place on the search, with
  // room for the rounding.
  constexpr double turn = 32 * 0.25 * std::numbers::pi / 180.0;
  const double reach = std::abs(R) * turn * (1.0 + 1e-6) + 24.0 + 2.0;
  for (int n = 1; n <= 12; ++n)
    for (int k = 0; k < 2; ++k) {
      const QString &s = placed.text[n - 1][k];
      QRect ink;
      const QRect extent = TextExtent(text, s, true, &ink);
      const bool boxed = !extent.isNull();
      const TBoxEdges e = EdgesOf(extent);
      const double lon = k == 0 ? w.HouseDegLongitude(n) : w.HouseMinLongitude(n);
      // Away from the cusp, on the side the text already stands.
      const double away = LongitudeOffset(lon, w.HousePos(n)) < 0 || (k == 0 && lon == w.HousePos(n)) ? -1.0 : 1.0;
      // The placed boxes are the cheaper test, and most places fail on them.
      // pass: how many of the next places further in are sure to meet the same box. Moving in by
      // j pixels moves the rounded anchor by at most j + 1 on each axis, and boxes that overlap
      // by s pixels on both axes still meet after a move of less than s.
      auto clear = [&](const QPoint &at, const std::vector<TBoxEdges> &boxes, int &pass) {
        pass = 0;
        if (boxed) {
          const TBoxEdges b{e.left + at.x(), e.right + at.x(), e.top + at.y(), e.bottom + at.y()};
          // The latest first: a text mostly runs into the one placed just before it.
          for (auto f = boxes.rbegin(); f != boxes.rend(); ++f)
            if (Meet(b, *f)) {
              const int sx = std::min(f->right - b.left, b.right - f->left) + 1;
              const int sy = std::min(f->bottom - b.top, b.bottom - f->top) + 1;
              pass = std::max(0, std::min(sx, sy) - 2);
              return false;
            }
        }
        return !TouchesRings(w, ink.translated(at));
      };
      QPoint best = placed.at[n - 1][k];
      int pass = 0;
      bool found = clear(best, taken, pass);
      if (!found) {
        // Only the placed boxes that some place of the search can meet.
        // The quick ray is near enough for a region with pixels to spare.
        TPXUniWheel::TRay first;
        w.QuickRayAt(lon, first);
        const double x = w.CenterX() + first.Cos * R - t, y = w.CenterY() + first.Sin * R - t;
        near.clear();
        if (std::isfinite(x) && std::isfinite(y) && std::isfinite(reach) && std::abs(x) + reach < 1e9 &&
            std::abs(y) + reach < 1e9) {
          const TBoxEdges region{int(std::floor(x - reach)) + e.left, int(std::ceil(x + reach)) + e.right,
                                 int(std::floor(y - reach)) + e.top, int(std::ceil(y + reach)) + e.bottom};
          for (const TBoxEdges &f : taken)
            if (Meet(region, f)) near.push_back(f);
        } else {
          near = taken;
        }
        for (int step = 0; step <= 32 && !found; ++step) {
          TSureRay ray = TSureRay::At(w, lon + away * 0.25 * step);
          for (int inward = 0; inward <= 24 && !found; ++inward) {
            const double r = R - inward;
            int dx, dy;
            ray.Offsets(w, r, dx, dy);
            const QPoint at(w.CenterX() + dx - t, w.CenterY() + dy - t);
            if (clear(at, near, pass)) {
              best = at;
              found = true;
            }
            inward += pass;
          }
        }
      }
      placed.at[n - 1][k] = best;
      take(extent.translated(best));
    }
  cuspKnown_ = true;
  return placed;
}

std::vector<QRect> TChartRenderer::FixedBoxes(TPXUniWheel &w) {
  std::vector<QRect> boxes;
  const bool view = target_ == ViewTarget;
  const TChartImageMetrics &m = metrics_;
  SetWheelCusps(w);
  const int t = view ? 7 : m.TextOffset;
  TTextSizes &text = textSizes_[tsText];
  text.Use(TextFont());
  // Where HouseDegX and the like put them, with each label's ray worked out once.
  auto at = [&w](double lon, double radius) {
    QPoint p;
    w.RayXY(w.RayAt(lon), radius, p.rx(), p.ry());
    return p;
  };
  const TCuspTexts &cusps = PlaceCuspTexts(w);
  for (int n = 1; n <= 12; ++n) {
    const TPXLongConverter &h = src_.Points->Cusp(n);
    const QRect deg = text.Of(NumberKey(tkDegree, h.Degree()), [&] { return DegreeText(h.Degree()); });
    const QRect min = text.Of(NumberKey(tkMinutes, h.RoundedMin()), [&] { return MinutesText(h.RoundedMin()); });
    boxes.push_back(deg.translated(cusps.at[n - 1][0]));
    boxes.push_back(min.translated(cusps.at[n - 1][1]));
  }
  TTextSizes &angle = textSizes_[tsAngle];
  angle.Use(view ? GlyphCanvasFont(src_.Points->Inner(wpAsc).FontSize) : GlyphCanvasFont(m.AngleGlyphFontSize));
  const QRect asc = angle.Of(NumberKey(tkGlyph, GlyphCode::Ascendant), [] { return Glyph(GlyphCode::Ascendant); });
  const QRect mc = angle.Of(NumberKey(tkGlyph, GlyphCode::Midheaven), [] { return Glyph(GlyphCode::Midheaven); });
  const QPoint a = at(w.AscPos(), w.InnerRadius(wpAsc, wfGlyph)), c = at(w.MCPos(), w.InnerRadius(wpMC, wfGlyph));
  if (view) {
    boxes.emplace_back(a.x() - asc.width() / 2, a.y() - asc.height() / 2, asc.width(), asc.height());
    boxes.emplace_back(c.x() - mc.width() / 2, c.y() - mc.height() / 2, mc.width(), mc.height());
  } else {
    boxes.push_back(asc.translated(AngleGlyphAt(w, wpAsc)));
    boxes.push_back(mc.translated(AngleGlyphAt(w, wpMC)));
  }
  return boxes;
}

// The block is stepped forward a quarter degree at a time until no part of it touches a fixed box.
// A step that is not clear also tells how many of the next ones cannot be: a box that overlaps a
// fixed one by s pixels on each axis still overlaps it while its ray turns by less than s pixels'
// worth (less a pixel of rounding), so those steps are passed over. Every step that is looked at
// is worked out as it always was, so the move found is the same.
double TChartRenderer::BlockClearance(const TPXUniWheel &w, const std::vector<TBlockBox> &block,
                                      std::span<const TBoxEdges> fixed, double lon, double most, double none,
                                      TSureRay *atLon) const {
  constexpr double step = 0.25;
  const double stepAngle = step * std::numbers::pi / 180.0;
  // How far a computed screen angle can stray from the exact one, in radians: a few roundings of
  // numbers of this size, with a wide margin. Without finite angles nothing is passed over.
  const double stray = 1e-12 + 1e-14 * (std::abs(lon) + std::abs(w.AscPos()) + std::abs(most) + 1000.0);
  const bool canPass = std::isfinite(stray) && std::isfinite(most);
  const int half = w.CanvasWidth() / 2;
  // The block's boxes that are not null (only those can meet anything), each with its radius in
  // pixels and its edges on the step looked at; a block has a handful.
  struct TPlaced {
    const TBlockBox *box;
    double radius;
    TBoxEdges edges;
  };
  constexpr size_t kept = 8;
  TPlaced keptAt[kept];
  std::vector<TPlaced> moreAt(block.size() > kept ? block.size() : 0);
  TPlaced *at = block.size() > kept ? moreAt.data() : keptAt;
  int n = 0;
  for (const TBlockBox &b : block)
    if (b.width + 2 != 0 || b.height + 2 != 0) at[n++] = {&b, std::abs(half * b.radius), {}};
  // k * step is exactly the sum of k steps.
  for (int k = 0;;) {
    const double move = k * step;
    if (!(move < most)) break;
    // All of a block's boxes stand on one ray: its angle is worked out once a step.
    TSureRay stepRay;
    if (!(k == 0 && atLon)) stepRay = TSureRay::At(w, lon + move);
    TSureRay &ray = k == 0 && atLon ? *atLon : stepRay;
    TBoxEdges all{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (int i = 0; i < n; ++i) {
      const TBlockBox &b = *at[i].box;
      const TBoxEdges e = EdgesOf(BoxOn(w, ray, b.radius, b.dx, b.dy, b.width, b.height));
      at[i].edges = e;
      all = {std::min(all.left, e.left), std::max(all.right, e.right), std::min(all.top, e.top),
             std::max(all.bottom, e.bottom)};
    }
    bool clear = true;
    int pass = 0;  // the next steps that are proved not clear
    // At least the steps left: passing beyond the last one only ends the search.
    const int remaining = canPass ? static_cast<int>(std::min((most - move) / step + 1.0, 1e6)) : 0;
    // The bounds below take the library ray's sine and cosine at most this large: the quick
    // ones stand within 1e-14 of them.
    const double sine = std::abs(ray.quick.Sin) + 1e-13, cosine = std::abs(ray.quick.Cos) + 1e-13;
    for (const TBoxEdges &f : fixed) {
      if (!Meet(all, f)) continue;
      for (int i = 0; i < n; ++i) {
        const TBoxEdges &e = at[i].edges;
        if (!Meet(e, f)) continue;
        clear = false;
        if (pass >= remaining) continue;
        // The overlap on each axis, which a shift must undo before the boxes part.
        const double sx = std::min(double(f.right) - e.left, double(e.right) - f.left);
        const double sy = std::min(double(f.bottom) - e.top, double(e.bottom) - f.top);
        const double r = at[i].radius;
        // Over t steps the anchor's unrounded x moves by at most the ray's turn times the largest
        // sine on the way (y: cosine), plus the error of the arithmetic; moving by less than s
        // pixels, the rounded anchor moves by s pixels at most, and the boxes still overlap.
        auto reach = [&](double turn, double slope) {
          return r * (turn * std::min(1.0, slope + turn + 1e-12) + 1e-12) + 1e-9;
        };
        auto holds = [&](int t) {
          const double turn = t * stepAngle * (1.0 + 1e-9) + stray;
          return reach(turn, sine) < sx && reach(turn, cosine) < sy;
        };
        // The largest turn that keeps reach below s, solved from the bound; holds has the last
        // word, so the guess only saves trials.
        auto widest = [&](double s, double slope) {
          const double c = (s - 1e-9) / r - 1e-12, b = slope + 1e-12;
          if (!(c > 0.0)) return 0.0;
          const double q = 0.5 * (std::sqrt(b * b + 4.0 * c) - b);
          return b + q <= 1.0 ? q : c;
        };
        const double guess = (std::min(widest(sx, sine), widest(sy, cosine)) - stray) / (stepAngle * (1.0 + 1e-9));
        if (!(guess >= pass + 1)) continue;
        int t = static_cast<int>(std::min(guess, double(remaining)));
        while (t > pass && !holds(t)) --t;
        while (t < remaining && holds(t + 1)) ++t;
        pass = t;
      }
    }
    if (clear) return move;
    k += 1 + pass;
  }
  return none;
}

void TChartRenderer::PrepareUniWheel(TPXUniWheel &w) {
  const TPXBirthChart &chart = *src_.Chart1;
  MeasureOn(w, chart);
  sep1_.SetGlyphSeparation(StrToFloat(target_ == ViewTarget ? Design().GlyphSep : src_.Html->UniGlySep));
  // The uni-wheel's points stand among the cusp texts and the angles' glyphs.
  PrepareRing(sep1_, w, chart, false, true);
  LoadInnerRing(w, sep1_, chart);
}

void TChartRenderer::MeasureOn(TPXUniWheel &w, const TPXBirthChart &inner) {
  // The blocks are measured on the wheel as it will be drawn: the image's width, the inner
  // chart's Ascendant and Midheaven. The Midheaven's glyph is a fixed box the blocks keep clear
  // of: measured at the last chart's, a chart drawn once would come out otherwise than drawn again.
  if (target_ == ViewTarget && w.CanvasWidth() != Image().width()) {
    w.SetCanvasWidth(Image().width());
    w.CalcCenter();
  }
  w.SetAscPos(inner.AscPos());
  w.SetMCPos(inner.MCPos());
  // The report's sizes, once for every block and fixed box of the preparation.
  if (target_ != ViewTarget) {
    SetGlyphMetrics();
    SetFontMetrics();
    metrics_.TickOffset = Image().width() % 2 == 0 ? -1 : 0;
  }
}

void TChartRenderer::PrepareRing(TPXGlyphSeparation &s, TPXUniWheel &w, const TPXBirthChart &chart, bool outer,
                                 bool amongFixedTexts) {
  // The separation is the least spacing; crowded points are spread as far as their glyphs and
  // texts need at this size, so that no block runs into its neighbour's.
  // By wheel point: the bodies, then the outer ring's angles.
  // Filled in the storage of the spreading before last, kept for this.
  TSpread &in = spreadWork_[outer ? 1 : 0];
  std::vector<std::vector<TBlockBox>> &blocks = in.blocks;
  blocks.resize(ViewPointCount);
  for (std::vector<TBlockBox> &b : blocks) b.clear();
  // The fonts are compared once a preparation, not once a text.
  textSizes_[tsText].Use(TextFont());
  if (target_ == ViewTarget) textSizes_[tsLabel].Use(GlyphLabelFont());
  else textSizes_[tsPlanet].Use(GlyphCanvasFont(metrics_.PlanetGlyphFontSize));
  textSizes_[tsGlyph].points = -1;
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    if ((outer ? src_.Points->Outer(p) : src_.Points->Inner(p)).Shown()) BlockBoxes(w, p, outer, blocks[i]);
  }
  // The view's outer angles keep the separation alone; the image's larger texts need their room.
  if (outer && target_ == ImageTarget)
    for (TWheelPoint p : {wpAsc, wpMC})
      if (src_.Points->Outer(p).Shown()) BlockBoxes(w, p, true, blocks[p]);
  // The fixed boxes stand still through the whole spreading: their edges are worked out once.
  std::vector<TBoxEdges> &fixed = in.fixed;
  fixed.clear();
  in.amongFixed = amongFixedTexts;
  if (amongFixedTexts)
    for (const QRect &r : FixedBoxes(w))
      if (!r.isNull()) fixed.push_back(EdgesOf(r));
  // The inner angles take part in no spreading: their glyphs stand at the true angles.
  s.SetAscVisible(outer && Design().IsVisible(vpAsc, true));
  s.SetMcVisible(outer && Design().IsVisible(vpMc, true));
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    s.SetVisible(SeparatorPoint(p), Design().IsVisible(ViewPointInfo(p).visible, outer) && !ChartOmitted(chart, p));
  }
  s.SetAscPos(chart.AscPos());
  s.SetMCPos(chart.MCPos());
  for (int i = 0; i < WheelBodyCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    s.SetPosition(SeparatorPoint(p), ChartPosition(chart, p));
  }
  // The same points with the same blocks among the same boxes on the same wheel spread as they
  // did the last time: a chart drawn again is spread once.
  in.separator = &s;
  in.wheel = &w;
  in.width = w.CanvasWidth();
  in.centerX = w.CenterX();
  in.centerY = w.CenterY();
  in.asc = w.AscPos();
  in.separation = s.GlyphSeparation();
  in.positions.clear();
  in.visible.clear();
  for (int g = 0; g < gpCount; ++g) {
    in.positions.push_back(s.Position(static_cast<TGlyphPoint>(g)));
    in.visible.push_back(s.Visible(static_cast<TGlyphPoint>(g)));
  }
  TKeptSpread &kept = keptSpreads_[outer ? 1 : 0];
  if (in == kept.inputs) {
    s = kept.result;
    return;
  }
  auto blockOf = [](TGlyphPoint g) {
    return g == gpAsc ? int(wpAsc) : g == gpMC ? int(wpMC) : int(g) - int(gpSun);
  };
  // The blocks are placed one after another: a block's inner texts, at smaller radii, reach on
  // past the next block, so a new block keeps clear of the last few placed, not of the last alone.
  // Each with its ray and boxes worked out once, for all the spacings it takes part in.
  // Each block's reach around its ray, which tells most pairs apart without placing their boxes.
  std::array<TBlockReach, ViewPointCount> &reaches = blockReaches_;
  for (int i = 0; i < ViewPointCount; ++i) reaches[i] = ReachOf(w, blocks[i]);
  std::vector<TStandingBlock> &placed = standing_;
  size_t count = 0;
  s.SetSpacing([this, &s, &w, &blocks, &reaches, blockOf, &placed, &count](TGlyphPoint before, TGlyphPoint after,
                                                                           double lon) {
    const int a = blockOf(before), b = blockOf(after);
    if (a < 0 || b < 0 || a >= ViewPointCount || b >= ViewPointCount) return 0.0;
    // The storage of the blocks placed before is used again; each is stood on its ray when first
    // needed.
    if (placed.size() <= count) placed.resize(count + 1);
    TStandingBlock &last = placed[count++];
    last.lon = lon;
    last.boxes = &blocks[a];
    last.reach = &reaches[a];
    last.stood = false;
    // A spacing within the room b already has moves nothing: each term is worked out exactly
    // only when it may exceed the room, so the largest is exact whenever it matters.
    const double room = s.SpacingRoom();
    double spacing = BlockSpacing(w, last, blocks[b], reaches[b], room);
    constexpr size_t reach = 4;
    for (size_t i = count >= reach ? count - reach : 0; i + 1 < count; ++i) {
      TStandingBlock &z = placed[i];
      const double behind = std::fmod(lon - z.lon + 720.0, 360.0);
      // A margin for the subtraction's rounding keeps a term proved within the room below it.
      spacing = std::max(spacing, BlockSpacing(w, z, blocks[b], reaches[b], room + behind - 1e-6) - behind);
    }
    return spacing;
  });
  if (amongFixedTexts) {
    s.SetClearance([this, &w, &blocks, &fixed, blockOf](TGlyphPoint point, double lon) {
      const int a = blockOf(point);
      if (a < 0 || a >= ViewPointCount) return 0.0;
      // Where nothing near is clear the point keeps its place.
      return BlockClearance(w, blocks[a], fixed, lon, 60.0, 0.0);
    });
  }
  s.Separate();
  s.SetSpacing(nullptr);
  s.SetClearance(nullptr);
  std::swap(kept.inputs, in);
  kept.result = s;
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

void TChartRenderer::SizeControl(TViewChartPoint &pt) const {
  const QSize size = TextCellSize(GlyphCanvasFont(pt.FontSize), Glyph(pt.GlyphCode));
  pt.Width = size.width();
  pt.Height = size.height();
}

void TChartRenderer::PlaceControl(TViewChartPoint &pt, int x, int y) const {
  SizeControl(pt);
  // Centred on the anchor; the panel holds the image at (2, 2).
  pt.Left = x - pt.Width / 2 + 2;
  pt.Top = y - pt.Height / 2 + 2;
}

void TChartRenderer::PlaceGlyphLabel(TGlyphLabel &label, int x, int y) const {
  const QSize size = TextCellSize(GlyphLabelFont(), Utf8(label.Caption));
  label.Width = size.width();
  label.Height = size.height();
  label.Left = x - label.Width / 2 + 2;
  label.Top = y - label.Height / 2 + 2;
}

QFont TChartRenderer::TextFont() const {
  return target_ == ViewTarget ? ViewCanvasFont() : GlyphCanvasFont(metrics_.BaseFontSize);
}

void TChartRenderer::DrawTicks(TPXUniWheel &w, TChartCanvas &c) {
  w.CalcTicks();
  const int o = target_ == ImageTarget ? metrics_.TickOffset : 0;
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
  const int count = w.BoundType() == btValens ? 84 : 60;
  // Each division line both ways, so that both end pixels close the sectors.
  std::vector<QLine> lines;
  lines.reserve(2 * count);
  for (int k = 0; k < count; ++k)
    lines.emplace_back(w.BoundLineStartX(k), w.BoundLineStartY(k), w.BoundLineEndX(k), w.BoundLineEndY(k));
  c.LinesBothWays(lines);
  lines.clear();
  // The circles stand by their squares' real half width, the division lines by the integer
  // one, so at many canvas widths a line's end stops a pixel short of its circle and the fill
  // runs on into the next sector. One more pixel past each end, on the same ray, closes them.
  const int half = w.CanvasWidth() / 2;
  const double pixel = half > 0 ? 1.0 / half : 0.0;
  const TBoundDeg &starts = w.BoundStartDegrees();
  for (int k = 0; k < count && k < static_cast<int>(starts.size()); ++k) {
    int x, y;
    w.PolarXY(starts[k], w.BoundRadius() - pixel, x, y);
    lines.emplace_back(w.BoundLineStartX(k), w.BoundLineStartY(k), x, y);
    w.PolarXY(starts[k], w.Circle2Radius() + pixel, x, y);
    lines.emplace_back(w.BoundLineEndX(k), w.BoundLineEndY(k), x, y);
  }
  c.Lines(lines);
  TRect r;
  w.GetBoundCircleRect(r);
  c.Ellipse(r);
  boundFills_ = 0;
  std::string ruler;
  for (int k = 0; k < count; ++k) {
    w.BoundRuler(k, ruler);
    c.SetBrushColor(LimitColorOf(ruler));
    c.FloodFill(w.BoundGlyphX(k), w.BoundGlyphY(k));
    ++boundFills_;
  }
  c.SetBrushColor(clWhite);
}

void TChartRenderer::DrawPointBlock(TPXUniWheel &w, TChartCanvas &c, TWheelPoint p, bool outer) {
  TViewChartPoints &pts = *src_.Points;
  TViewChartPoint &pt = outer ? pts.Outer(p) : pts.Inner(p);
  TGlyphLabel &label = outer ? pts.OuterGlyphLabel(p) : pts.InnerGlyphLabel(p);
  const TPXLongConverter &conv = outer ? pts.OuterConverter(p) : *pts.InnerConverter(p);
  const TPXBirthChart *chart = outer ? src_.Chart2 : src_.Chart1;
  // Where the point's glyph and texts stand in its ring.
  auto at = [&](TWheelFamily f) {
    QPoint a;
    if (outer) w.OuterXY(p, f, a.rx(), a.ry());
    else w.InnerXY(p, f, a.rx(), a.ry());
    return a;
  };
  const TChartImageMetrics &m = metrics_;
  const bool view = target_ == ViewTarget;
  if (!pt.Shown()) {
    if (view) label.Visible = false;
    return;
  }
  if (!view) {
    const bool angle = p == wpAsc || p == wpMC;
    c.SetBrushClear();
    c.SetFontColor(Design().Colors[ViewPointInfo(p).color]);
    c.SetFont(GlyphCanvasFont(angle ? m.AngleGlyphFontSize : m.PlanetGlyphFontSize));
    const QPoint g = at(wfGlyph);
    c.TextOut(g.x() - (angle ? m.AngleHalfWidth : m.PlanetHalfWidth),
              g.y() - (angle ? m.AngleHalfHeight : m.PlanetHalfHeight), Glyph(pt.GlyphCode));
    c.SetFontColor(clBlack);
    c.SetFont(TextFont());
  }
  const int t = view ? 7 : m.TextOffset;
  const QPoint degree = at(wfDegree), sign = at(wfSign), minutes = at(wfMinutes);
  c.TextOut(degree.x() - t, degree.y() - t, DegreeText(conv.Degree()));
  if (view) {
    label.Caption = conv.Glyph();
    label.Visible = true;
    PlaceGlyphLabel(label, sign.x(), sign.y());
  } else {
    c.TextOut(sign.x() - t, sign.y() - t, SignGlyphText(conv.Glyph()));
  }
  c.TextOut(minutes.x() - t, minutes.y() - t, MinutesText(conv.RoundedMin()));
  if (HasRetrogradeMark(p) && chart && ChartRetrograde(*chart, p)) {
    c.SetFontColor(clRed);
    const QPoint r = at(wfRetrograde);
    c.TextOut(r.x() - (view ? 3 : m.RetroOffset), r.y() - t, view ? QStringLiteral("R") : Glyph(GlyphCode::Retrograde));
    c.SetFontColor(clBlack);
  }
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
  const bool view = target_ == ViewTarget;
  const ChartDesignSettings &d = Design();
  TViewChartPoints &pts = *src_.Points;
  const TChartImageMetrics &m = metrics_;
  TRect r;
  // The picture is white where the outer circle stands: filling it white would change no pixel.
  c.SetBrushClear();
  w.GetCircle1Rect(r);
  c.Ellipse(r);
  c.SetBrushColor(clWhite);

  // Sign glyphs.
  if (view) {
    for (int s = 1; s <= 12; ++s) PlaceControl(pts.SignPoint(s), w.SignGlyphLeft(s - 1), w.SignGlyphTop(s - 1));
  } else {
    const TSignGlyphs signs = FitSignGlyphs(w);
    c.SetFont(signs.font);
    c.SetBrushClear();
    for (int s = 1; s <= 12; ++s) {
      c.SetFontColor(d.Colors[dcAries + s - 1]);
      c.TextOut(signs.at[s - 1].x(), signs.at[s - 1].y(), Glyph(SignCode(s, d.EuroCapricorn)));
    }
    c.SetFontColor(clBlack);
  }

  DrawTicks(w, c);
  w.GetCircle2Rect(r);
  c.Ellipse(r);
}

// The view moves its angle controls; the image always paints both glyphs.
void TChartRenderer::DrawInnerAngles(TPXUniWheel &w, TChartCanvas &c) {
  const ChartDesignSettings &d = Design();
  const TChartImageMetrics &m = metrics_;
  if (target_ == ViewTarget) {
    PlaceControl(src_.Points->Inner(wpAsc), w.AscLeft(), w.AscTop());
    PlaceControl(src_.Points->Inner(wpMC), w.MCLeft(), w.MCTop());
    return;
  }
  c.SetBrushClear();
  c.SetFont(GlyphCanvasFont(m.AngleGlyphFontSize));
  c.SetFontColor(d.Colors[dcAsc]);
  const QPoint asc = AngleGlyphAt(w, wpAsc), mc = AngleGlyphAt(w, wpMC);
  c.TextOut(asc.x(), asc.y(), Glyph(GlyphCode::Ascendant));
  c.SetFontColor(d.Colors[dcMc]);
  c.TextOut(mc.x(), mc.y(), Glyph(GlyphCode::Midheaven));
  c.SetFontColor(clBlack);
  c.SetFont(TextFont());
  c.SetBrushClear();
}

void TChartRenderer::DrawCuspTexts(TPXUniWheel &w, TChartCanvas &c) {
  const TCuspTexts &cusps = PlaceCuspTexts(w);
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 2; ++k) c.TextOut(cusps.at[n][k].x(), cusps.at[n][k].y(), cusps.text[n][k]);
}

// The house division lines when the designer asks for them, then the four angle lines.
void TChartRenderer::DrawChartLines(TPXUniWheel &w, TChartCanvas &c) {
  const bool view = target_ == ViewTarget;
  const ChartDesignSettings &d = Design();
  c.SetFontColor(clBlack);
  if (!view) c.SetFont(TextFont());
  c.SetPenDashDot(true);
  c.SetPenColor(clBlack);
  c.SetPenWidth(view ? 1 : metrics_.PenWidth);
  if (d.DrawLines)
    for (int n = 1; n <= 12; ++n) c.Line(w.HouseXMove(n), w.HouseYMove(n), w.HouseXLine(n), w.HouseYLine(n));

  c.SetPenDashDot(false);
  c.SetPenWidth(view ? d.AngleWidth : metrics_.AngleWidth);
  c.Line(w.InteriorAscX(), w.InteriorAscY(), w.ExteriorAscX(), w.ExteriorAscY());
  c.Line(w.InteriorMcX(), w.InteriorMcY(), w.ExteriorMcX(), w.ExteriorMcY());
  c.Line(w.InteriorDescX(), w.InteriorDescY(), w.ExteriorDescX(), w.ExteriorDescY());
  c.Line(w.InteriorIcX(), w.InteriorIcY(), w.ExteriorIcX(), w.ExteriorIcY());
  c.SetPenWidth(view ? 1 : metrics_.PenWidth);
}

void TChartRenderer::BeginWheel(TPXUniWheel &w) {
  if (target_ == ImageTarget) {
    SetGlyphMetrics();
    SetFontMetrics();
  }
  SetWheelSect(w);
  if (target_ == ViewTarget) ClearChartImages();
  // The wheel stands for the image it draws on: a wheel chosen after the last sizing still
  // holds the width of another image, and would put its circles, fills and labels elsewhere.
  if (w.CanvasWidth() != Image().width()) {
    w.SetCanvasWidth(Image().width());
    w.CalcCenter();
  }
  SetWheelCusps(w);
  metrics_.TickOffset = Image().width() % 2 == 0 ? -1 : 0;
}

void TChartRenderer::DrawWheelFrame(TPXUniWheel &w, TChartCanvas &c, bool formatBox) {
  // The view keeps the ring for the report image alone when the designer says so.
  const bool boundRing = target_ == ViewTarget ? formatBox && !Design().PrintBoundOnly : formatBox;
  c.SetPenColor(clBlack);
  c.SetPenWidth(target_ == ViewTarget ? 1 : metrics_.PenWidth);
  c.SetFontColor(clBlack);
  c.SetFont(TextFont());
  DrawZodiacRing(w, c);
  boundFills_ = 0;
  if (boundRing) DrawBoundRing(w, c);
  DrawInnerAngles(w, c);
  DrawCuspTexts(w, c);
  TRect r;
  w.GetCircle3Rect(r);
  c.Ellipse(r);
}

void TChartRenderer::DrawUniWheel(TPXUniWheel &w) {
  const bool view = target_ == ViewTarget;
  const ChartDesignSettings &d = Design();
  TViewChartPoints &pts = *src_.Points;
  BeginWheel(w);
  TChartCanvas c(&Image());
  c.SetTextLog(log_);
  DrawWheelFrame(w, c, d.UnWhStyle);

  if (view)
    for (int i = 0; i < WheelBodyCount; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      PlaceControl(pts.Inner(p), w.InnerLeft(p, wfGlyph), w.InnerTop(p, wfGlyph));
    }

  for (TWheelPoint p : RingPointOrder) DrawPointBlock(w, c, p);

  DrawChartLines(w, c);

  TRect r;
  w.GetCircle4Rect(r);
  c.Ellipse(r);
  c.SetBrushColor(clWhite);
  c.Flush();

  DrawChartCaption();
  if (view) biWheelShown_ = false;
}

// --- the caption -------------------------------------------------------------------------------

void TChartRenderer::DrawChartCaption() {
  if (!src_.BaseChart) return;
  const TBirthChartItem &item = *src_.BaseChart;
  const QString lines[4] = {
      Utf8(item.ChartName()),
      Utf8(item.Date() + "  " + item.Time() + "  " + item.ZoneInfo()),
      Utf8(item.PlaceName()),
      Utf8(item.Latitude() + ",  " + item.Longitude()),
  };
  TChartCanvas c(&Image());
  c.SetTextLog(log_);
  c.SetFontColor(clBlack);
  const int W = Image().width(), H = Image().height();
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
    const int x = Round(W / 2.0 - PrintScaled(60));
    const int step = PrintScaled(14);
    const int ys[4] = {Round(W / 2.0 - 2 * step), Round(W / 2.0 - step), Round(W / 2.0), Round(W / 2.0 + step)};
    for (int i = 0; i < 4; ++i) {
      c.SetFont(CanvasFont(QStringLiteral("Arial"), PrintScaled(8), i == 0));
      c.TextOut(x, ys[i], lines[i]);
    }
  }
}

// --- the view as shown -------------------------------------------------------------------------

QImage TChartRenderer::ComposeView() const {
  QImage out = Image().copy();
  QPainter p(&out);
  p.setRenderHint(QPainter::TextAntialiasing, false);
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
      paint(GlyphCanvasFont(pt.FontSize), pt.FontColor, pt.Left, pt.Top, Glyph(pt.GlyphCode));
  }
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto wp = static_cast<TWheelPoint>(i);
    const TViewChartPoint &pt = pts.Inner(wp);
    if (pt.Shown() && pt.Width > 0)
      paint(GlyphCanvasFont(pt.FontSize), pt.FontColor, pt.Left, pt.Top, Glyph(pt.GlyphCode));
    const TGlyphLabel &label = pts.InnerGlyphLabel(wp);
    if (i < WheelBodyCount && label.Visible) paint(GlyphLabelFont(), clBlack, label.Left, label.Top, Utf8(label.Caption));
    // The outer ring and the caption blocks stand only over a bi-wheel.
    if (!biWheelShown_) continue;
    const TViewChartPoint &outer = pts.Outer(wp);
    if (outer.Shown() && outer.Width > 0)
      paint(GlyphCanvasFont(outer.FontSize), outer.FontColor, outer.Left, outer.Top, Glyph(outer.GlyphCode));
    const TGlyphLabel &outerLabel = pts.OuterGlyphLabel(wp);
    if (outerLabel.Visible) paint(GlyphLabelFont(), clBlack, outerLabel.Left, outerLabel.Top, Utf8(outerLabel.Caption));
  }
  if (biWheelShown_) {
    // The boxes are transparent: only their text covers the chart. They stand at (4, 5) and
    // at the bottom of the panel, which holds the image at (2, 2).
    auto overlay = [&](const QImage &box, int top) {
      QImage ink = box.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
          if (ink.pixel(x, y) == qRgb(255, 255, 255)) ink.setPixel(x, y, qRgba(0, 0, 0, 0));
      p.drawImage(2, top, ink);
    };
    overlay(pbInner_, 3);
    overlay(pbOuter_, std::max(3 + CaptionBoxHeight, out.height() - CaptionBoxHeight - 3));
  }
  return out;
}
