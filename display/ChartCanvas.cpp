#include "display/ChartCanvas.h"

#include <QFontMetrics>
#include <QPen>

#include "display/FloodFill.h"
#include "platform/GlyphFont.h"

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int PointsToPixels(int points) { return (points * 8 + 3) / 6; }

QFont CanvasFont(const QString &family, int points, bool bold) {
  QFont f(family);
  f.setPixelSize(PointsToPixels(points));
  f.setBold(bold);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QFont GlyphCanvasFont(int points) {
  QFont f = CanvasFont(GlyphFontFamily(), points);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  return f;
}

QFont GlyphLabelFont() {
  QFont f = GlyphCanvasFont(12);
  f.setPixelSize(15);
  return f;
}

QSize TextCellSize(const QFont &font, const QString &text) {
  const QFontMetrics fm(font);
  return QSize(fm.horizontalAdvance(text), fm.height());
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
  if (!painter_) return;
  QPen pen(ToQColor(penColor_));
  pen.setWidth(penWidth_ <= 1 ? 0 : penWidth_);  // 0 is the one-pixel cosmetic pen
  pen.setStyle(dashDot_ ? Qt::DashDotLine : Qt::SolidLine);
  pen.setCapStyle(penWidth_ <= 1 ? Qt::SquareCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_->setPen(pen);
  if (brushClear_)
    painter_->setBrush(Qt::NoBrush);
  else
    painter_->setBrush(ToQColor(brushColor_));
  painter_->setFont(font_);
}

void TChartCanvas::SetBrushColor(TColor c) {
  brushColor_ = c;
  brushClear_ = false;
  ApplyState();
}

void TChartCanvas::SetBrushClear() {
  brushClear_ = true;
  ApplyState();
}

void TChartCanvas::SetPenColor(TColor c) {
  penColor_ = c;
  ApplyState();
}

void TChartCanvas::SetPenWidth(int w) {
  penWidth_ = w;
  ApplyState();
}

void TChartCanvas::SetPenDashDot(bool dashDot) {
  dashDot_ = dashDot;
  ApplyState();
}

void TChartCanvas::SetFont(const QFont &font) {
  font_ = font;
  ApplyState();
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

void TChartCanvas::FillRect(int left, int top, int right, int bottom) {
  P().fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(brushColor_));
}

void TChartCanvas::TextOut(int x, int y, const QString &text) {
  QPainter &p = P();
  const QFontMetrics fm(font_);
  if (!brushClear_) p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(brushColor_));
  const QPen saved = p.pen();
  p.setPen(ToQColor(fontColor_));
  p.drawText(QPoint(x, y + fm.ascent()), text);
  p.setPen(saved);
  if (log_)
    log_->push_back(TTextRecord{x, y, text, fontColor_, !brushClear_, font_.bold(), font_.family(), font_.pixelSize(),
                                QRect(x, y, fm.horizontalAdvance(text), fm.height())});
}

int TChartCanvas::FloodFill(int x, int y) {
  Flush();
  // Only the white surface is filled: a seed that lands on a line, a text or a sector that is
  // already coloured leaves the picture as it is, instead of recolouring everything joined
  // to it.
  if (!image_->valid(x, y) || (image_->pixel(x, y) | 0xFF000000u) != qRgb(255, 255, 255)) return 0;
  return FloodFillSurface(*image_, x, y, ToQColor(brushColor_).rgb());
}
