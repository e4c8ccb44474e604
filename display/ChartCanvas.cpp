#include "display/ChartCanvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPen>
#include <QStaticText>

#include "display/FloodFill.h"
#include "platform/GlyphFont.h"
#include "platform/ImageMemory.h"
#include "platform/Rounding.h"

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int PointsToPixels(int points) { return (points * 8 + 3) / 6; }

namespace {
QFont MadeFont(const QString &family, int points, bool bold, bool glyph) {
  QFont f(family);
  f.setPixelSize(PointsToPixels(points));
  f.setBold(bold);
  f.setStyleStrategy(glyph ? QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging) : QFont::NoAntialias);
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
// The pixels one drawing sets, as runs of a row relative to where it was drawn. A drawing is
// kept this way only when it is exact: aliased, opaque, in one colour, so that setting the same
// pixels to the colour gives what the painter would have given.
struct TRun {
  int y, x0, x1;
};
// A kept shape's runs with the box they fill, so that a shape that lands inside the picture is
// set without a test at every run.
struct TRunSet {
  std::vector<TRun> Runs;
  int Top = 0, Bottom = -1, Left = 0, Right = -1;
  void Bound() {
    if (Runs.empty()) return;
    Top = Left = INT_MAX;
    Bottom = Right = INT_MIN;
    for (const TRun &r : Runs) {
      Top = std::min(Top, r.y);
      Bottom = std::max(Bottom, r.y);
      Left = std::min(Left, r.x0);
      Right = std::max(Right, r.x1);
    }
  }
};
struct TInk {
  bool exact = false;
  TRunSet runs;
};

// Only formats whose opaque pixels are the colour's own value, one pixel for each of the drawing's.
bool StampableFormat(const QImage &img) {
  const QImage::Format f = img.format();
  if (img.devicePixelRatio() != 1.0) return false;
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// The pixel value of a colour in the formats that are stamped, as QColor gives it.
inline QRgb RgbOf(TColor c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// Runs whose every pixel stands inside the picture, from origin: nothing to cut off.
inline void StampInside(QRgb *origin, qsizetype stride, const TRun *r, const TRun *end, QRgb color) {
  for (; r != end; ++r) {
    QRgb *const p = origin + r->y * stride + r->x0;
    std::fill(p, p + (r->x1 - r->x0 + 1), color);
  }
}

// A picture's pixels, taken once for many stamps.
struct TPixels {
  QRgb *Bits;
  qsizetype Stride;  // in pixels
  int Width, Height;
  explicit TPixels(QImage &img)
      : Bits(reinterpret_cast<QRgb *>(img.bits())), Stride(img.bytesPerLine() / qsizetype(sizeof(QRgb))),
        Width(img.width()), Height(img.height()) {}
};

// Runs set at (dx, dy), each cut to the picture.
void StampCut(const TPixels &img, const TRun *r, const TRun *end, int dx, int dy, QRgb color) {
  for (; r != end; ++r) {
    const int y = r->y + dy;
    if (y < 0 || y >= img.Height) continue;
    const int x0 = std::max(0, r->x0 + dx), x1 = std::min(img.Width - 1, r->x1 + dx);
    if (x0 > x1) continue;
    QRgb *const p = img.Bits + y * img.Stride + x0;
    std::fill(p, p + (x1 - x0 + 1), color);
  }
}

// The runs of the pixels of colour c in a rectangle of img, relative to origin; nothing else
// but c and the allowed colours (at most two) may appear there.
bool CollectRuns(const QImage &img, const QRect &area, QRgb c, std::initializer_list<QRgb> allowed, QPoint origin,
                 std::vector<TRun> &runs) {
  // A scratch is mostly the allowed ground: two plain compares a pixel, not a search.
  const QRgb a0 = allowed.size() > 0 ? allowed.begin()[0] : c;
  const QRgb a1 = allowed.size() > 1 ? allowed.begin()[1] : a0;
  const int left = area.left(), right = area.right();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = left; x <= right;) {
      for (; x <= right && line[x] != c; ++x)
        if (line[x] != a0 && line[x] != a1) return false;
      if (x > right) break;
      const int start = x;
      while (x <= right && line[x] == c) ++x;
      runs.push_back({y - origin.y(), start - origin.x(), x - 1 - origin.x()});
    }
  }
  return true;
}

void Stamp(const TPixels &img, const TRunSet &set, int dx, int dy, QRgb color) {
  if (set.Runs.empty()) return;
  const TRun *begin = set.Runs.data(), *end = begin + set.Runs.size();
  if (set.Left + dx >= 0 && set.Top + dy >= 0 && set.Right + dx < img.Width && set.Bottom + dy < img.Height) {
    StampInside(img.Bits + dy * img.Stride + dx, img.Stride, begin, end, color);
    return;
  }
  StampCut(img, begin, end, dx, dy, color);
}

void Stamp(QImage &img, const TRunSet &set, int dx, int dy, QRgb color) { Stamp(TPixels(img), set, dx, dy, color); }
}  // namespace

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
  std::shared_ptr<const TInk> ink;
  QRect inkRect;  // TextInkRect's answer, once the ink is known
};

// The texts met in one font, with the font's height. Hashing a font means hashing its whole
// description, families and all, so a font is looked up once and its texts by their text alone.
struct TFontTexts {
  QFont font;
  int height = 0;
  QHash<QString, TTextEntry> cells;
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
  pen.setWidth(width <= 1 ? 0 : width);  // 0 is the one-pixel cosmetic pen
  pen.setStyle(dashDot ? Qt::DashDotLine : Qt::SolidLine);
  pen.setCapStyle(width <= 1 ? Qt::SquareCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A line comes out the same wherever it stands (its ends are whole pixels), so its pixels depend
// only on the pen and on how far its second point lies from its first: a line of a shape met
// before is set from the pixels the painter gave that shape.
struct TLineInk {
  int Uses = 0;
  bool Exact = false;
  TRunSet Runs;
};
// BothWays: the line drawn from each end, whose pixels are those of both drawings.
struct TLineKey {
  int Dx, Dy, Width;
  bool DashDot;
  bool BothWays = false;
  bool operator==(const TLineKey &) const = default;
};
size_t qHash(const TLineKey &k, size_t seed = 0) {
  return qHashMulti(seed, k.Dx, k.Dy, k.Width, k.DashDot, k.BothWays);
}

// How far a pen's pixels can stand beyond the line's ends and sides.
int PenReach(int width) { return std::max(width, 1) + 3; }

void RecordLine(const TLineKey &key, TLineInk &ink) {
  const int m = PenReach(key.Width);
  const QPoint origin(m + std::max(0, -key.Dx), m + std::max(0, -key.Dy));
  QImage scratch(std::abs(key.Dx) + 2 * m + 1, std::abs(key.Dy) + 2 * m + 1, QImage::Format_RGB32);
  const QRgb paper = qRgb(255, 255, 255), pen = qRgb(0, 0, 0);
  scratch.fill(paper);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(CanvasPen(0, key.Width, key.DashDot));
    if (key.Dx == 0 && key.Dy == 0) {
      p.drawPoint(origin);
    } else {
      const QLine line(origin, origin + QPoint(key.Dx, key.Dy)), back(line.p2(), line.p1());
      p.drawLines(&line, 1);
      if (key.BothWays) p.drawLines(&back, 1);
    }
  }
  ink.Exact = CollectRuns(scratch, scratch.rect(), pen, {paper}, origin, ink.Runs.Runs);
  ink.Runs.Bound();
}

// Sets a line from (x, y) from its kept shape; false when the painter must draw it.
constexpr int LongestKept = 2048;
// A shape whose pixels reach beyond the picture is cut to it, or left to the painter unless
// mayCut.
bool StampKept(const TPixels &img, const TRunSet &set, int x, int y, QRgb color, bool mayCut) {
  const bool inside =
      set.Left + x >= 0 && set.Top + y >= 0 && set.Right + x < img.Width && set.Bottom + y < img.Height;
  if (!inside && !mayCut) return false;
  Stamp(img, set, x, y, color);
  return true;
}

bool StampKeptLine(QHash<TLineKey, TLineInk> &inks, const TPixels &img, const TLineKey &key, int x, int y, QRgb color,
                   bool mayCut) {
  if (std::abs(key.Dx) > LongestKept || std::abs(key.Dy) > LongestKept || key.Width > 16) return false;
  if (inks.size() >= 4096) inks.clear();
  TLineInk &ink = inks[key];
  // Counted only up to the recording: a shape drawn for ever must not overflow its count.
  if (ink.Uses < 2 && ++ink.Uses == 2) RecordLine(key, ink);
  return ink.Exact && StampKept(img, ink.Runs, x, y, color, mayCut);
}

// The circles of a wheel stand where its size puts them, whatever the chart: a square drawn a
// second time is set from the pixels the painter gave it the first time it was kept.
struct TEllipseKey {
  int Left, Top, Width, Height, ImageWidth, ImageHeight;
  bool Filled;
  bool operator==(const TEllipseKey &) const = default;
};
size_t qHash(const TEllipseKey &k, size_t seed = 0) {
  return qHashMulti(seed, k.Left, k.Top, k.Width, k.Height, k.ImageWidth, k.ImageHeight, k.Filled);
}
struct TEllipseInk {
  int Uses = 0;
  bool Exact = false;
  TRunSet Fill, Outline;
};

const TEllipseInk &EllipseInk(QHash<TEllipseKey, TEllipseInk> &inks, const TEllipseKey &key) {
  if (inks.size() >= 64) inks.clear();
  TEllipseInk &ink = inks[key];
  // A square met once (a window being resized) is not worth the scratch picture.
  if (ink.Uses >= 2 || ++ink.Uses != 2) return ink;
  QImage scratch(key.ImageWidth, key.ImageHeight, QImage::Format_RGB32);
  const QRgb ground = qRgb(0, 0, 0), fill = qRgb(255, 0, 0), outline = qRgb(0, 255, 0);
  scratch.fill(ground);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(CanvasPen(0x00FF00, 1, false));
    if (key.Filled)
      p.setBrush(QColor(fill));
    else
      p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(key.Left, key.Top, key.Width, key.Height));
  }
  ink.Exact = CollectRuns(scratch, scratch.rect(), fill, {ground, outline}, QPoint(), ink.Fill.Runs) &&
              CollectRuns(scratch, scratch.rect(), outline, {ground, fill}, QPoint(), ink.Outline.Runs);
  ink.Fill.Bound();
  ink.Outline.Bound();
  return ink;
}

}  // namespace

// The pixels of the shapes a canvas has drawn, by shape.
struct TChartCanvas::TShapes {
  QHash<TLineKey, TLineInk> lines;
  QHash<TEllipseKey, TEllipseInk> ellipses;
};

namespace {
// The entry of a text in a font, its cell measured when new.
TTextEntry &CellEntry(TFontTexts &texts, const QString &text) {
  QHash<QString, TTextEntry> &cells = texts.cells;
  if (const auto it = cells.find(text); it != cells.end()) return *it;
  const QFontMetrics fm(texts.font);
  TTextEntry entry;
  entry.size = QSize(fm.horizontalAdvance(text), texts.height);
  // A text with breaks or tabs is drawn as the single-line drawing lays it out, not kept as ink.
  entry.plain = std::none_of(text.begin(), text.end(), [](QChar ch) {
    return ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
  });
  // Any text can be asked for: the table stays small whatever is.
  if (cells.size() >= 4096) cells.clear();
  return *cells.insert(text, entry);
}

// The ink of a text drawn in black on a white scratch with pad pixels all round, as TextOut
// draws it; false when the ink reaches the scratch's edge, where it may have been cut off.
bool DrawnInk(TTextMeasures::TData &c, const QSize &cell, int pad, const QFont &font, const QString &text,
              TInk &ink) {
  ink.runs = TRunSet();
  QImage scratch(cell.width() + 2 * pad, cell.height() + 2 * pad, QImage::Format_RGB32);
  const QRgb paper = qRgb(255, 255, 255), pen = qRgb(0, 0, 0);
  scratch.fill(paper);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(QColor(pen));
    p.drawStaticText(QPoint(pad, pad), LaidText(c, font, text));
  }
  ink.exact = CollectRuns(scratch, scratch.rect(), pen, {paper}, QPoint(pad, pad), ink.runs.Runs);
  ink.runs.Bound();
  for (const TRun &r : ink.runs.Runs)
    if (r.y + pad <= 0 || r.y + pad >= scratch.height() - 1 || r.x0 + pad <= 0 || r.x1 + pad >= scratch.width() - 1)
      return false;
  return true;
}

// The ink of a text drawn in black on a white scratch with room all round, as TextOut draws it.
const std::shared_ptr<const TInk> &InkOf(TTextMeasures::TData &c, TTextEntry &entry, const QFont &font,
                                         const QString &text) {
  if (entry.ink) return entry.ink;
  auto ink = std::make_shared<TInk>();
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
  bool inside = near < room && DrawnInk(c, cell, near, font, text, *ink);
  if (!inside) inside = DrawnInk(c, cell, room, font, text, *ink);
  // Ink that reaches the scratch's edge may have been cut off there: that text is the painter's.
  if (!inside) ink->exact = false;
  if (!ink->exact) {
    entry.inkRect = outline;
  } else if (!ink->runs.Runs.empty()) {
    entry.inkRect = QRect(QPoint(ink->runs.Left, ink->runs.Top), QPoint(ink->runs.Right, ink->runs.Bottom));
  }
  entry.ink = std::move(ink);
  return entry.ink;
}
}  // namespace

QRect TTextMeasures::InkRect(const QFont &font, const QString &text) {
  QSize cell;
  return InkRect(font, text, cell);
}

QRect TTextMeasures::InkRect(const QFont &font, const QString &text, QSize &cell) {
  TTextEntry &entry = CellEntry(FontTexts(*d_, font), text);
  InkOf(*d_, entry, font, text);
  cell = entry.size;
  return entry.inkRect;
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
  if (!StampableFormat(image) || image.isNull()) {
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

TChartCanvas::TChartCanvas(QImage *image) : image_(image), shapes_(std::make_unique<TShapes>()) {}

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

void TChartCanvas::Ellipse(const TRect &r) {
  // The outline of an aliased ellipse covers its rectangle's right and bottom pixels too.
  const QRect square(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
  if (penWidth_ <= 1 && !dashDot_ && StampableFormat(*image_)) {
    const TEllipseInk &ink = EllipseInk(shapes_->ellipses,
        {square.left(), square.top(), square.width(), square.height(), image_->width(), image_->height(), !brushClear_});
    if (ink.Exact) {
      if (!brushClear_) Stamp(*image_, ink.Fill, 0, 0, RgbOf(brushColor_));
      Stamp(*image_, ink.Outline, 0, 0, RgbOf(penColor_));
      return;
    }
  }
  P().drawEllipse(square);
}

namespace {
// Whether the painter would cut nothing of a line off at the picture's edge: the line's
// rectangle, normalized as QRect does it, with the pen's reach m all round, inside a picture of
// w by h. A line drawn both ways takes the larger of its two rectangles, the one from its lesser
// ends to its greater.
bool LineRoomInside(const QLine &l, int m, int w, int h, bool bothWays) {
  int left = l.x1(), right = l.x2(), top = l.y1(), bottom = l.y2();
  const int step = bothWays ? 0 : 1;
  if (right < left) std::tie(left, right) = std::pair(right + step, left - step);
  if (bottom < top) std::tie(top, bottom) = std::pair(bottom + step, top - step);
  return left - m >= 0 && top - m >= 0 && right + m < w && bottom + m < h;
}
}  // namespace

bool TChartCanvas::StampLine(const QLine &l) {
  if (!StampableFormat(*image_)) return false;
  if (!LineRoomInside(l, PenReach(penWidth_), image_->width(), image_->height(), false)) return false;
  return StampKeptLine(shapes_->lines, TPixels(*image_), {l.dx(), l.dy(), penWidth_ <= 1 ? 1 : penWidth_, dashDot_}, l.x1(), l.y1(),
                       RgbOf(penColor_), true);
}

void TChartCanvas::Line(int x1, int y1, int x2, int y2) {
  if (StampLine(QLine(x1, y1, x2, y2))) return;
  QPainter &p = P();
  if (x1 == x2 && y1 == y2)
    p.drawPoint(x1, y1);
  else
    p.drawLine(x1, y1, x2, y2);
}

void TChartCanvas::Lines(const std::vector<QLine> &lines) { DrawLines(lines, false); }

void TChartCanvas::LinesBothWays(const std::vector<QLine> &lines) { DrawLines(lines, true); }

void TChartCanvas::DrawLines(const std::vector<QLine> &lines, bool bothWays) {
  // A line of one point is a point, as Line draws it; the others that are not set from a kept
  // shape go to the painter together. Every line is of the one opaque pen, so the order in
  // which they are set does not matter. The picture's pixels are taken once for all the lines
  // set from kept shapes: a wheel's ticks come by the hundred.
  std::vector<QLine> drawn;
  const bool stampable = StampableFormat(*image_) && !lines.empty();
  const std::optional<TPixels> pixels = stampable ? std::optional<TPixels>(*image_) : std::nullopt;
  const int w = image_->width(), h = image_->height(), m = PenReach(penWidth_);
  const int width = penWidth_ <= 1 ? 1 : penWidth_;
  const QRgb color = RgbOf(penColor_);
  for (const QLine &l : lines) {
    if (stampable) {
      if (LineRoomInside(l, m, w, h, bothWays) &&
          StampKeptLine(shapes_->lines, *pixels, {l.dx(), l.dy(), width, dashDot_, bothWays}, l.x1(), l.y1(), color, false))
        continue;
    }
    if (l.p1() != l.p2()) {
      drawn.push_back(l);
      if (bothWays) drawn.emplace_back(l.p2(), l.p1());
      continue;
    }
    P().drawPoint(l.p1());
  }
  if (!drawn.empty()) P().drawLines(drawn.data(), static_cast<int>(drawn.size()));
}

void TChartCanvas::FillSolid(const QRect &rect, TColor color) {
  if (!StampableFormat(*image_)) {
    P().fillRect(rect, ToQColor(color));
    return;
  }
  const QRect area = rect & image_->rect();
  if (area.isEmpty()) return;
  const QRgb c = ToQColor(color).rgb();
  uchar *const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb *const p = reinterpret_cast<QRgb *>(bits + y * stride) + area.left();
    std::fill(p, p + area.width(), c);
  }
}

void TChartCanvas::TextOut(int x, int y, const QString &text) {
  TTextEntry &entry = CellEntry(FontTexts(texts_.Data(), font_), text);
  const int width = entry.size.width(), height = entry.size.height();
  if (log_)
    log_->push_back(TTextRecord{x, y, text, fontColor_, !brushClear_, font_.bold(), font_.family(), font_.pixelSize(),
                                QRect(x, y, width, height), texts_.InkRect(font_, text).translated(x, y), font_,
                                image_});
  if (textsHidden_) return;
  if (!brushClear_) FillSolid(QRect(x, y, width, height), brushColor_);
  // A text of one plain line is laid out once, and its pixels kept when they are all of the
  // pen; one with breaks or tabs is drawn as the single-line drawing lays it out.
  const bool plain = entry.plain;
  const TInk *ink = plain && StampableFormat(*image_) ? InkOf(texts_.Data(), entry, font_, text).get() : nullptr;
  if (ink && ink->exact) {
    Stamp(*image_, ink->runs, x, y, RgbOf(fontColor_));
  } else {
    QPainter &p = P();
    const QPen saved = p.pen();
    p.setPen(ToQColor(fontColor_));
    if (plain)
      p.drawStaticText(QPoint(x, y), LaidText(texts_.Data(), font_, text));
    else
      p.drawText(QPoint(x, y + Metrics().ascent()), text);
    p.setPen(saved);
  }
}

int TChartCanvas::FloodFill(int x, int y) {
  Flush();
  // Only the white surface is filled: a seed that lands on a line, a text or a sector that is
  // already coloured leaves the picture as it is, instead of recolouring everything joined
  // to it.
  // On a picture of finer pixels than the drawing's the seed is the middle of its pixel.
  const qreal ratio = image_->devicePixelRatio();
  if (ratio != 1.0) {
    if (x < 0 || y < 0) return 0;
    x = Trunc((x + 0.5) * ratio);
    y = Trunc((y + 0.5) * ratio);
  }
  if (!image_->valid(x, y) || (image_->pixel(x, y) | 0xFF000000u) != qRgb(255, 255, 255)) return 0;
  return FloodFillSurface(*image_, x, y, ToQColor(brushColor_).rgb());
}
