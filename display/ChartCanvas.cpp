#include "display/ChartCanvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPen>
#include <QStaticText>

#include "display/FloodFill.h"
#include "platform/GlyphFont.h"

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int PointsToPixels(int points) { return (points * 8 + 3) / 6; }

namespace {
// A drawing asks for the same few fonts again and again: each is made once (on the user-interface
// thread, the only one that draws).
struct TFontKey {
  QString Family;
  int Points;
  bool Bold, Glyph;
  bool operator==(const TFontKey &) const = default;
};
size_t qHash(const TFontKey &k, size_t seed = 0) { return qHashMulti(seed, k.Family, k.Points, k.Bold, k.Glyph); }

const QFont &CachedFont(const TFontKey &key) {
  static QHash<TFontKey, QFont> fonts;
  auto it = fonts.find(key);
  if (it != fonts.end()) return *it;
  QFont f(key.Family);
  f.setPixelSize(PointsToPixels(key.Points));
  f.setBold(key.Bold);
  f.setStyleStrategy(key.Glyph ? QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging) : QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return *fonts.insert(key, f);
}
}  // namespace

QFont CanvasFont(const QString &family, int points, bool bold) { return CachedFont({family, points, bold, false}); }

QFont GlyphCanvasFont(int points) { return CachedFont({GlyphFontFamily(), points, false, true}); }

QFont GlyphLabelFont() {
  QFont f = GlyphCanvasFont(12);
  f.setPixelSize(15);
  return f;
}

namespace {
// A wheel measures and writes the same few dozen texts (glyphs, degrees, minutes) in the same
// fonts at every drawing, and shaping them costs more than drawing them: their sizes and laid-out
// glyphs are kept until the fonts available change.
struct TCellKey {
  QFont Font;
  QString Text;
  bool operator==(const TCellKey &) const = default;
};
size_t qHash(const TCellKey &k, size_t seed = 0) { return qHashMulti(seed, k.Font, k.Text); }

struct TTextCache {
  QHash<TCellKey, QSize> Sizes;
  QHash<TCellKey, QStaticText> Laid;
};

TTextCache &Texts() {
  static TTextCache cache;
  static const bool watched = [] {
    if (qApp)
      QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, [] {
        cache.Sizes.clear();
        cache.Laid.clear();
      });
    return true;
  }();
  (void)watched;
  return cache;
}

// Any text can be asked for: a table stays small whatever is.
template <typename T>
void Keep(QHash<TCellKey, T> &table, TCellKey &&key, const T &value) {
  if (table.size() >= 4096) table.clear();
  table.insert(std::move(key), value);
}

QStaticText LaidText(const QFont &font, const QString &text) {
  QHash<TCellKey, QStaticText> &laid = Texts().Laid;
  TCellKey key{font, text};
  if (const auto it = laid.constFind(key); it != laid.cend()) return *it;
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  st.setPerformanceHint(QStaticText::AggressiveCaching);
  st.prepare(QTransform(), font);
  Keep(laid, std::move(key), st);
  return st;
}
}  // namespace

QSize TextCellSize(const QFont &font, const QString &text) {
  QHash<TCellKey, QSize> &sizes = Texts().Sizes;
  TCellKey key{font, text};
  if (const auto it = sizes.constFind(key); it != sizes.cend()) return *it;
  const QFontMetrics fm(font);
  const QSize size(fm.horizontalAdvance(text), fm.height());
  Keep(sizes, std::move(key), size);
  return size;
}

TChartCanvas::TChartCanvas(QImage *image) : image_(image) {}

TChartCanvas::~TChartCanvas() { Flush(); }

void TChartCanvas::Flush() {
  if (painter_) painter_->end();
  painter_.reset();
}

QPainter &TChartCanvas::P() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    ApplyState();
  }
  return *painter_;
}

void TChartCanvas::ApplyState() {
  ApplyPen();
  ApplyBrush();
  ApplyFont();
}

// Each setter hands the painter only what it changed: a font or pen set again and again on
// the painter costs more than the drawing.
void TChartCanvas::ApplyPen() {
  if (!painter_) return;
  QPen pen(ToQColor(penColor_));
  pen.setWidth(penWidth_ <= 1 ? 0 : penWidth_);  // 0 is the one-pixel cosmetic pen
  pen.setStyle(dashDot_ ? Qt::DashDotLine : Qt::SolidLine);
  pen.setCapStyle(penWidth_ <= 1 ? Qt::SquareCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_->setPen(pen);
}

void TChartCanvas::ApplyBrush() {
  if (!painter_) return;
  if (brushClear_)
    painter_->setBrush(Qt::NoBrush);
  else
    painter_->setBrush(ToQColor(brushColor_));
}

void TChartCanvas::ApplyFont() {
  if (painter_) painter_->setFont(font_);
}

void TChartCanvas::SetBrushColor(TColor c) {
  if (!brushClear_ && brushColor_ == c) return;
  brushColor_ = c;
  brushClear_ = false;
  ApplyBrush();
}

void TChartCanvas::SetBrushClear() {
  if (brushClear_) return;
  brushClear_ = true;
  ApplyBrush();
}

void TChartCanvas::SetPenColor(TColor c) {
  if (penColor_ == c) return;
  penColor_ = c;
  ApplyPen();
}

void TChartCanvas::SetPenWidth(int w) {
  if (penWidth_ == w) return;
  penWidth_ = w;
  ApplyPen();
}

void TChartCanvas::SetPenDashDot(bool dashDot) {
  if (dashDot_ == dashDot) return;
  dashDot_ = dashDot;
  ApplyPen();
}

void TChartCanvas::SetFont(const QFont &font) {
  if (font_ == font && metrics_) return;
  font_ = font;
  metrics_.emplace(font_);
  ApplyFont();
}

const QFontMetrics &TChartCanvas::Metrics() {
  if (!metrics_) metrics_.emplace(font_);
  return *metrics_;
}

void TChartCanvas::Ellipse(const TRect &r) {
  // The outline of an aliased ellipse covers its rectangle's right and bottom pixels too.
  P().drawEllipse(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

void TChartCanvas::Line(int x1, int y1, int x2, int y2) {
  QPainter &p = P();
  if (x1 == x2 && y1 == y2)
    p.drawPoint(x1, y1);
  else
    p.drawLine(x1, y1, x2, y2);
}

void TChartCanvas::Lines(const std::vector<QLine> &lines) {
  QPainter &p = P();
  // A line of one point is a point, as Line draws it; the others go to the painter together.
  std::vector<QLine> drawn;
  drawn.reserve(lines.size());
  for (const QLine &l : lines) {
    if (l.p1() != l.p2()) {
      drawn.push_back(l);
      continue;
    }
    if (!drawn.empty()) p.drawLines(drawn.data(), static_cast<int>(drawn.size()));
    drawn.clear();
    p.drawPoint(l.p1());
  }
  if (!drawn.empty()) p.drawLines(drawn.data(), static_cast<int>(drawn.size()));
}

void TChartCanvas::FillRect(int left, int top, int right, int bottom) {
  P().fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(brushColor_));
}

void TChartCanvas::TextOut(int x, int y, const QString &text) {
  QPainter &p = P();
  const QFontMetrics &fm = Metrics();
  const int width = TextCellSize(font_, text).width();
  if (!brushClear_) p.fillRect(QRect(x, y, width, fm.height()), ToQColor(brushColor_));
  const QPen saved = p.pen();
  p.setPen(ToQColor(fontColor_));
  // A text of one plain line is laid out once; one with breaks or tabs as the single-line
  // drawing lays it out.
  const bool plain = std::none_of(text.begin(), text.end(), [](QChar ch) {
    return ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
  });
  if (plain)
    p.drawStaticText(QPoint(x, y), LaidText(font_, text));
  else
    p.drawText(QPoint(x, y + fm.ascent()), text);
  p.setPen(saved);
  if (log_)
    log_->push_back(TTextRecord{x, y, text, fontColor_, !brushClear_, font_.bold(), font_.family(), font_.pixelSize(),
                                QRect(x, y, width, fm.height())});
}

int TChartCanvas::FloodFill(int x, int y) {
  Flush();
  // Only the white surface is filled: a seed that lands on a line, a text or a sector that is
  // already coloured leaves the picture as it is, instead of recolouring everything joined
  // to it.
  if (!image_->valid(x, y) || (image_->pixel(x, y) | 0xFF000000u) != qRgb(255, 255, 255)) return 0;
  return FloodFillSurface(*image_, x, y, ToQColor(brushColor_).rgb());
}
