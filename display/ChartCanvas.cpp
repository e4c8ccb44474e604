#include "display/ChartCanvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <QPen>
#include <QStaticText>

#include "platform/GlyphFont.h"
#include "platform/ImageMemory.h"
#include "platform/Rounding.h"

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int PointsToPixels(int points) { return (points * 8 + 3) / 6; }

int TextGap(const QFont &font) {
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : PointsToPixels(font.pointSize());
  return std::max(2, (pixels + 2) / 3);
}

namespace {
QFont MadeFont(const QString &family, int points, bool bold, bool glyph) {
  QFont f(family);
  f.setPixelSize(PointsToPixels(points));
  f.setBold(bold);
  // Smoothed in grey, never in the colours of a screen's subpixels: the same picture on every
  // screen and in every print, and few enough colours for a report's image.
  const auto smooth = QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias);
  f.setStyleStrategy(glyph ? QFont::StyleStrategy(smooth | QFont::NoFontMerging) : smooth);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}
}  // namespace

QFont CanvasFont(const QString &family, int points, bool bold) { return MadeFont(family, points, bold, false); }

QFont GlyphCanvasFont(int points) { return MadeFont(GlyphFontFamily(), points, false, true); }

QFont GlyphLabelFont(int pixels) {
  QFont f = GlyphCanvasFont(12);
  f.setPixelSize(pixels);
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

// A text's cell, whether it is one plain line, and its ink once asked for: one look-up a text.
struct TTextEntry {
  QSize size;
  bool plain = true;
  bool inkKnown = false;
  QRect inkRect;   // TextInkRect's answer, once the ink is known
  QRect seenRect;  // SeenInkRect's, known with it
};

// A text's hash by the standard library's. Qt's string hash, on processors with the wide AES
// instructions, returns with the upper halves of the vector registers in use, and every sum the
// layout works after it then runs several times slower: the layout asks a text's measures a few
// hundred times a drawing, and a new chart's drawing took a sixth longer.
struct TTextHash {
  size_t operator()(const QString &text) const noexcept {
    return std::hash<std::u16string_view>{}(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())));
  }
};

// The texts met in one font, with the font's height. Hashing a font means hashing its whole
// description, families and all, so a font is looked up once and its texts by their text alone.
struct TFontTexts {
  QFont font;
  int height = 0;
  std::unordered_map<QString, TTextEntry, TTextHash> cells;
};

}  // namespace

// Owned here; a table stays where it is until the fonts available change.
struct TTextMeasures::TData {
  std::vector<std::unique_ptr<TFontTexts>> fonts;
  QHash<QFont, TFontTexts *> byFont;
  // The fonts of the last few look-ups: a drawing goes back and forth between a glyph font and
  // a text font, and comparing a font with a copy of itself only compares their shared data.
  std::array<TFontTexts *, 8> recent{};
  QHash<TCellKey, QStaticText> laid;
};

TTextMeasures::TTextMeasures() : d_(std::make_unique<TData>()) {
  if (qApp) watch_ = QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, [this] { Clear(); });
}

TTextMeasures::~TTextMeasures() { QObject::disconnect(watch_); }

int TTextMeasures::FontCount() const { return int(d_->fonts.size()); }

void TTextMeasures::Clear() {
  d_->recent.fill(nullptr);
  d_->byFont.clear();
  d_->fonts.clear();
  d_->laid.clear();
}

namespace {
TFontTexts &FontTexts(TTextMeasures::TData &c, const QFont &font) {
  for (size_t i = 0; i < c.recent.size() && c.recent[i]; ++i)
    if (c.recent[i]->font == font) {
      TFontTexts *found = c.recent[i];
      // The most recent first.
      std::copy_backward(c.recent.begin(), c.recent.begin() + i, c.recent.begin() + i + 1);
      c.recent[0] = found;
      return *found;
    }
  TFontTexts *found = c.byFont.value(font, nullptr);
  if (!found) {
    // Any font can be asked for: the tables stay few whatever is.
    if (c.fonts.size() >= 256) {
      c.recent.fill(nullptr);
      c.byFont.clear();
      c.fonts.clear();
    }
    auto made = std::make_unique<TFontTexts>();
    made->font = font;
    made->height = QFontMetrics(font).height();
    found = made.get();
    c.fonts.push_back(std::move(made));
    c.byFont.insert(font, found);
  }
  std::copy_backward(c.recent.begin(), c.recent.end() - 1, c.recent.end());
  c.recent[0] = found;
  return *found;
}

// Any text can be asked for: a table stays small whatever is.
template <typename T>
void Keep(QHash<TCellKey, T> &table, TCellKey &&key, const T &value) {
  if (table.size() >= 4096) table.clear();
  table.insert(std::move(key), value);
}

QStaticText LaidText(TTextMeasures::TData &c, const QFont &font, const QString &text) {
  QHash<TCellKey, QStaticText> &laid = c.laid;
  TCellKey key{font, text};
  if (const auto it = laid.constFind(key); it != laid.cend()) return *it;
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  st.setPerformanceHint(QStaticText::AggressiveCaching);
  st.prepare(QTransform(), font);
  Keep(laid, std::move(key), st);
  return st;
}

QPen CanvasPen(TColor color, int width, bool dashDot) {
  QPen pen(ToQColor(color));
  pen.setWidth(width <= 1 ? 0 : width);  // 0 is the one-pixel pen, one of the picture's own pixels
  pen.setStyle(dashDot ? Qt::DashDotLine : Qt::SolidLine);
  // A one-pixel line ends about the middles of its end pixels (Lines takes it a little further,
  // so that it covers them more than half): a square end would shade the pixels beside it, and a
  // tick's end would reach a pixel further than the tick.
  pen.setCapStyle(width <= 1 ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The drawing's coordinates name pixels, the painter's their corners: a shape stands on the
// middles of the pixels it names, so that a line along a row or a column covers that row or
// column whole instead of half of two; a pen of an even width covers as many whole pixels about
// the line's pixel corner. A one-pixel pen is one of the picture's own pixels wide, so on a
// picture of finer pixels it stands on the middle of the first of them.
qreal PixelMiddle(const QImage &image, int penWidth) {
  if (penWidth <= 1) return 0.5 / image.devicePixelRatio();
  return penWidth % 2 ? 0.5 : 0.0;
}

// The line taken by `by` further at both ends.
QLineF Extended(const QLineF &l, qreal by) {
  if (by == 0) return l;
  const qreal length = l.length();
  const QPointF step = (l.p2() - l.p1()) * (by / length);
  return QLineF(l.p1() - step, l.p2() + step);
}

QRectF ShapeSquare(const TRect &r, qreal middle) {
  // The outline covers the square's right and bottom pixels too, so the square is one less.
  return QRectF(r.Left + middle, r.Top + middle, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
}

// Whether a pixel of a text drawn in black on white is ink: at least half covered.
inline bool HalfInked(QRgb pixel) { return qGreen(pixel) <= 127; }
}  // namespace

namespace {
// The entry of a text in a font, its cell measured when new.
TTextEntry &CellEntry(TFontTexts &texts, const QString &text) {
  auto &cells = texts.cells;
  if (const auto it = cells.find(text); it != cells.end()) return it->second;
  const QFontMetrics fm(texts.font);
  TTextEntry entry;
  entry.size = QSize(fm.horizontalAdvance(text), texts.height);
  // A text with breaks or tabs is drawn as the single-line drawing lays it out.
  entry.plain = std::none_of(text.begin(), text.end(), [](QChar ch) {
    return ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
  });
  // Any text can be asked for: the table stays small whatever is.
  if (cells.size() >= 4096) cells.clear();
  return cells.emplace(text, entry).first->second;
}

// Whether a pixel of a text drawn in black on white shows a quarter of its ink or more.
inline bool QuarterInked(QRgb pixel) { return qGreen(pixel) <= 191; }

// The box of each mark of a scratch that no pixel shows half inked but some a quarter: the
// pixels of a quarter or more that join one another (diagonals too), none of them half inked.
QRect FaintMarks(const QImage &scratch, const std::vector<int> &faint) {
  const int w = scratch.width(), h = scratch.height();
  std::vector<char> seen(size_t(w) * h, 0);
  std::vector<int> stack;
  QRect marks;
  for (int start : faint) {
    if (seen[start]) continue;
    seen[start] = 1;
    stack.assign(1, start);
    bool half = false;
    QRect mark;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      const QRgb pixel = reinterpret_cast<const QRgb *>(scratch.constScanLine(y))[x];
      half = half || HalfInked(pixel);
      mark |= QRect(x, y, 1, 1);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx]) continue;
          if (!QuarterInked(reinterpret_cast<const QRgb *>(scratch.constScanLine(ny))[nx])) continue;
          seen[size_t(ny) * w + nx] = 1;
          stack.push_back(ny * w + nx);
        }
    }
    if (!half) marks |= mark;
  }
  return marks;
}

// The box of a text's ink, drawn in black on a white scratch with pad pixels all round as
// TextOut draws it: the pixels at least half covered; and the box a reader sees of it, with the
// marks no pixel shows half. False when any of its pixels, however faint, reaches the scratch's
// edge, where the text may have been cut off.
bool DrawnInk(TTextMeasures::TData &c, const QSize &cell, int pad, const QFont &font, const QString &text,
              QRect &ink, QRect &seen) {
  ink = seen = QRect();
  QImage scratch(cell.width() + 2 * pad, cell.height() + 2 * pad, QImage::Format_RGB32);
  const QRgb paper = qRgb(255, 255, 255);
  scratch.fill(paper);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawStaticText(QPoint(pad, pad), LaidText(c, font, text));
  }
  const int w = scratch.width(), h = scratch.height();
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  bool edge = false;
  // The pixels of a quarter but not half, where a mark of them alone may stand.
  std::vector<int> faint;
  for (int y = 0; y < h; ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (line[x] == paper) continue;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) edge = true;
      if (!HalfInked(line[x])) {
        if (QuarterInked(line[x])) faint.push_back(y * w + x);
        continue;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (left <= right) ink = QRect(QPoint(left - pad, top - pad), QPoint(right - pad, bottom - pad));
  seen = ink;
  if (!faint.empty()) seen |= FaintMarks(scratch, faint).translated(-pad, -pad);
  return !edge;
}

// The ink box of a text, measured once.
const QRect &InkOf(TTextMeasures::TData &c, TTextEntry &entry, const QFont &font, const QString &text) {
  if (entry.inkKnown) return entry.inkRect;
  const QSize cell = entry.size;
  const QFontMetrics fm(font);
  // The room all round is the cell's height. The pixels scanned grow with the square of the
  // font's size, and a print measures hundreds of texts in sizes of a hundred pixels and more:
  // first a scratch only as far beyond the cell as the font's outlines reach, which gives the
  // same pixels whenever its ink keeps off its edge, and else the full one.
  const int room = std::max(cell.height(), 8);
  const QRect outline = fm.boundingRect(text).translated(0, fm.ascent());
  const int reach = std::max({0, -outline.left(), -outline.top(), outline.right() + 1 - cell.width(),
                              outline.bottom() + 1 - cell.height()});
  const int near = std::max(8, reach + 4);
  QRect ink, seen;
  bool inside = near < room && DrawnInk(c, cell, near, font, text, ink, seen);
  if (!inside) inside = DrawnInk(c, cell, room, font, text, ink, seen);
  // Ink that reaches the scratch's edge may have been cut off there: the font's own outline
  // holds it.
  entry.inkRect = inside ? ink : outline;
  entry.seenRect = inside ? seen : outline;
  entry.inkKnown = true;
  return entry.inkRect;
}
}  // namespace

QRect TTextMeasures::InkRect(const QFont &font, const QString &text) {
  QSize cell;
  return InkRect(font, text, cell);
}

QRect TTextMeasures::InkRect(const QFont &font, const QString &text, QSize &cell) {
  TTextEntry &entry = CellEntry(FontTexts(*d_, font), text);
  cell = entry.size;
  return InkOf(*d_, entry, font, text);
}

QRect TTextMeasures::SeenInkRect(const QFont &font, const QString &text) {
  TTextEntry &entry = CellEntry(FontTexts(*d_, font), text);
  InkOf(*d_, entry, font, text);
  return entry.seenRect;
}

QSize TTextMeasures::CellSize(const QFont &font, const QString &text) {
  return CellEntry(FontTexts(*d_, font), text).size;
}

QRect TextInkRect(const QFont &font, const QString &text) { return TTextMeasures().InkRect(font, text); }

QRect TextInkRect(const QFont &font, const QString &text, QSize &cell) {
  return TTextMeasures().InkRect(font, text, cell);
}

QSize TextCellSize(const QFont &font, const QString &text) {
  const QFontMetrics fm(font);
  return QSize(fm.horizontalAdvance(text), fm.height());
}

QImage ScreenImage(int width, int height, qreal ratio) {
  if (!(ratio > 0) || ratio == 1.0) return MakeLargeImage(width, height, QImage::Format_RGB32);
  QImage image = MakeLargeImage(std::max(1, Round(width * ratio)), std::max(1, Round(height * ratio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  return image;
}

QSize DrawnSize(const QImage &image) {
  const qreal ratio = image.devicePixelRatio();
  if (ratio == 1.0) return image.size();
  return QSize(Round(image.width() / ratio), Round(image.height() / ratio));
}

void PaintWhite(QImage &image) {
  // White is every byte 0xFF in these formats: a plain memset is about twice as fast as the
  // image's own fill, and a wheel clears its picture at every drawing.
  const QImage::Format f = image.format();
  if (image.isNull() ||
      (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)) {
    image.fill(Qt::white);
    return;
  }
  const qsizetype row = qsizetype(image.width()) * 4;
  if (image.bytesPerLine() == row) {
    std::memset(image.bits(), 0xFF, image.sizeInBytes());
    return;
  }
  for (int y = 0; y < image.height(); ++y) std::memset(image.scanLine(y), 0xFF, row);
}

TChartCanvas::TChartCanvas(QImage *image) : image_(image) {}

TChartCanvas::~TChartCanvas() { Flush(); }

void TChartCanvas::Begin(QImage *image) {
  Flush();
  image_ = image;
  brushColor_ = 0xFFFFFF;
  brushClear_ = false;
  penColor_ = 0;
  penWidth_ = 1;
  dashDot_ = false;
  font_ = QFont();
  metrics_.reset();
  fontColor_ = 0;
  log_ = nullptr;
}

void TChartCanvas::Flush() {
  if (painter_) painter_->end();
  painter_.reset();
}

QPainter &TChartCanvas::P() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(image_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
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
  if (painter_) painter_->setPen(CanvasPen(penColor_, penWidth_, dashDot_));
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
  if (font_ == font) return;
  font_ = font;
  // Measured when a text needs the painter; the kept texts know their cells.
  metrics_.reset();
  ApplyFont();
}

const QFontMetrics &TChartCanvas::Metrics() {
  if (!metrics_) metrics_.emplace(font_);
  return *metrics_;
}

void TChartCanvas::Ellipse(const TRect &r) { P().drawEllipse(ShapeSquare(r, PixelMiddle(*image_, penWidth_))); }

void TChartCanvas::Line(int x1, int y1, int x2, int y2) { Lines({QLine(x1, y1, x2, y2)}); }

void TChartCanvas::Lines(const std::vector<QLine> &lines) {
  // A line of one point is a point, its pixel covered whole; the others go to the painter
  // together. Every line is of the one pen, so the order in which they are drawn does not matter.
  std::vector<QLineF> drawn;
  drawn.reserve(lines.size());
  QPainter &p = P();
  const qreal m = PixelMiddle(*image_, penWidth_);
  const QPointF middle(m, m);
  const qreal w = penWidth_ <= 1 ? 1.0 / image_->devicePixelRatio() : penWidth_;
  // How far a one-pixel line's flat ends reach past its end pixels' middles.
  const qreal flat = penWidth_ <= 1 ? 0.1 / image_->devicePixelRatio() : 0.0;
  for (const QLine &l : lines) {
    // The pen's square about the pixel's middle.
    if (l.p1() == l.p2())
      p.fillRect(QRectF(QPointF(l.p1()) + middle - QPointF(w / 2, w / 2), QSizeF(w, w)), ToQColor(penColor_));
    else
      drawn.push_back(Extended(QLineF(QPointF(l.p1()) + middle, QPointF(l.p2()) + middle), flat));
  }
  if (!drawn.empty()) p.drawLines(drawn.data(), static_cast<int>(drawn.size()));
}

void TChartCanvas::FillRingSector(const TRect &outer, const TRect &inner, double from, double sweep) {
  QPainterPath path;
  // On the squares of the circles drawn with the one-pixel pen.
  const qreal m = PixelMiddle(*image_, 1);
  const QRectF o = ShapeSquare(outer, m), i = ShapeSquare(inner, m);
  path.arcMoveTo(o, from);
  path.arcTo(o, from, sweep);
  path.arcTo(i, from + sweep, -sweep);
  path.closeSubpath();
  QPainter &p = P();
  if (brushClear_) return;
  p.fillPath(path, ToQColor(brushColor_));
}

void TChartCanvas::TextOut(int x, int y, const QString &text) {
  TTextEntry &entry = CellEntry(FontTexts(texts_.Data(), font_), text);
  const int width = entry.size.width(), height = entry.size.height();
  if (log_)
    log_->push_back(TTextRecord{x, y, text, fontColor_, !brushClear_, font_.bold(), font_.family(), font_.pixelSize(),
                                QRect(x, y, width, height), texts_.InkRect(font_, text).translated(x, y), font_,
                                image_});
  if (textsHidden_) return;
  QPainter &p = P();
  if (!brushClear_) p.fillRect(QRect(x, y, width, height), ToQColor(brushColor_));
  const QPen saved = p.pen();
  p.setPen(ToQColor(fontColor_));
  // A text of one plain line is laid out once; one with breaks or tabs is drawn as the
  // single-line drawing lays it out.
  if (entry.plain)
    p.drawStaticText(QPoint(x, y), LaidText(texts_.Data(), font_, text));
  else
    p.drawText(QPoint(x, y + Metrics().ascent()), text);
  p.setPen(saved);
}

QImage CoverageOverlay(const QImage &box) {
  // What is not white is ink over white; a pixel's coverage is how far its farthest channel
  // stands from white, and its colour the ink that covering white so much would give it.
  QImage out = box.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y) {
    QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = line[x];
      const int r = qRed(c), g = qGreen(c), b = qBlue(c);
      const int a = 255 - std::min({r, g, b});
      // Premultiplied: the ink's channel times its coverage is the pixel's less the white left.
      line[x] = qRgba(r - (255 - a), g - (255 - a), b - (255 - a), a);
    }
  }
  return out;
}
