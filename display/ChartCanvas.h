#pragma once
// A drawing surface with the semantics the chart drawing is written in: a current pen, brush
// and font; ellipses in a bounding square; lines; text whose coordinates name the top-left
// corner of its cell, painted on the brush when the brush is solid and transparent when it is
// clear; and the sectors of a ring filled as shapes. Over QPainter on a QImage, smoothed: a
// shape's coordinates name the pixels it covers, as an unsmoothed drawing would set them, and
// its edges are shaded by how much of each pixel they cover.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QString>
#include <QMetaObject>
#include <memory>
#include <optional>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "display/PXUniWheel.h"

QColor ToQColor(TColor c);
// Point sizes become pixel sizes as on a screen of 96 pixels per inch, rounded.
int PointsToPixels(int points);
// A font of the given face and point size, smoothed in grey; the glyph font also without
// falling back to other fonts for a code it lacks.
QFont CanvasFont(const QString &family, int points, bool bold = false);
QFont GlyphCanvasFont(int points);
// The sign glyph labels beside the degrees: characters 15 pixels high of the glyph face, or
// smaller in a crowded ring.
QFont GlyphLabelFont(int pixels = 15);
// A picture for a screen of the given device pixel ratio: width by height in the pixels a drawing
// is laid out and written in, and the ratio times as many of the screen's own, so that the lines
// and texts are drawn in the screen's detail rather than enlarged.
QImage ScreenImage(int width, int height, qreal ratio);
// The size a drawing on the picture is laid out in: its pixels, or those it was made with at a ratio.
QSize DrawnSize(const QImage &image);
// Every pixel of the picture white, as QImage::fill(Qt::white) makes it.
void PaintWhite(QImage &image);
// A picture of ink on white as ink alone, to lay over another: white clear, and each smoothed
// edge as much of its ink as it covered of the white.
QImage CoverageOverlay(const QImage &box);
// The blank columns a text keeps from another text or glyph beside it: about a third of its
// height, so that two numbers side by side never read as one (the digits of one number stand a
// pixel or two apart).
int TextGap(const QFont &font);
// The extent of a text's cell in a font: advance width and full height.
QSize TextCellSize(const QFont &font, const QString &text);
// The pixels a text inks when written at (0, 0), as a box: those it covers at least half; empty
// for a text without ink.
QRect TextInkRect(const QFont &font, const QString &text);
// Both at once.
QRect TextInkRect(const QFont &font, const QString &text, QSize &cell);

// What a canvas measures of its texts, kept: each text's cell, its ink and its laid-out glyphs
// in each font, until the fonts available change. A drawing measures and writes the same few
// dozen texts in the same fonts again and again, and shaping them costs more than drawing them.
class TTextMeasures {
public:
  TTextMeasures();
  ~TTextMeasures();
  TTextMeasures(const TTextMeasures &) = delete;
  TTextMeasures &operator=(const TTextMeasures &) = delete;
  QSize CellSize(const QFont &font, const QString &text);
  QRect InkRect(const QFont &font, const QString &text);
  QRect InkRect(const QFont &font, const QString &text, QSize &cell);
  // The fonts measured in.
  int FontCount() const;
  // The box a reader sees of the text: InkRect's, and each mark of it that no pixel shows half
  // covered but some a quarter (a minutes mark in a small size), by those pixels. What a text
  // keeps off the lines and the other texts.
  QRect SeenInkRect(const QFont &font, const QString &text);
  void Clear();

  struct TData;
  TData &Data() { return *d_; }

private:
  std::unique_ptr<TData> d_;
  QMetaObject::Connection watch_;
};

// One text as it was written, for whoever wants to check what went where.
struct TTextRecord {
  int x = 0, y = 0;
  QString text;
  TColor color = 0;
  bool opaque = false;
  bool bold = false;
  QString family;
  int pixelSize = 0;
  QRect box;  // the text's cell: its advance by the font's height, from (x, y)
  QRect ink;  // the pixels it set, as a box
  QFont font;
  const QImage *surface = nullptr;  // the picture it was written on
};

// A canvas may be kept for many drawings: each Begin takes a picture with a new pen, brush and
// font, and what the canvas has measured and drawn before stays known.
class TChartCanvas {
public:
  explicit TChartCanvas(QImage *image = nullptr);
  ~TChartCanvas();
  TChartCanvas(const TChartCanvas &) = delete;
  TChartCanvas &operator=(const TChartCanvas &) = delete;

  // Ends the painting of the last picture; draws on image from now on, with the state of a new
  // canvas.
  void Begin(QImage *image);
  TTextMeasures &Texts() { return texts_; }

  void SetBrushColor(TColor c);  // also makes the brush solid
  void SetBrushClear();
  void SetPenColor(TColor c);
  void SetPenWidth(int w);
  void SetPenDashDot(bool dashDot);
  void SetFont(const QFont &font);
  const QFont &Font() const { return font_; }
  void SetFontColor(TColor c) { fontColor_ = c; }
  TColor FontColor() const { return fontColor_; }

  // Outline with the pen, inside with the brush unless it is clear; the square's right and
  // bottom edges lie just outside the ellipse.
  void Ellipse(const TRect &r);
  // Both end pixels are covered.
  void Line(int x1, int y1, int x2, int y2);
  // The same for many lines in one call, each from its first point to its second.
  void Lines(const std::vector<QLine> &lines);
  void TextOut(int x, int y, const QString &text);
  // The part of the ring between the ellipses of the two squares (as Ellipse draws them) from
  // the angle `from` over `sweep` degrees, counter-clockwise from three o'clock, filled with the
  // brush and without an outline; a clear brush fills nothing.
  void FillRingSector(const TRect &outer, const TRect &inner, double from, double sweep);

  void SetTextLog(std::vector<TTextRecord> *log) { log_ = log; }
  // Texts are logged but left out of the picture, which then holds only the lines, circles and
  // fills that the texts must keep clear of: for the tests. Kept from one picture to the next.
  void SetTextsHidden(bool hidden) { textsHidden_ = hidden; }
  // Ends the painting so that the image can be read.
  void Flush();

private:
  QPainter &P();
  void ApplyState();
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();
  const QFontMetrics &Metrics();

  QImage *image_;
  TTextMeasures texts_;
  std::unique_ptr<QPainter> painter_;
  TColor brushColor_ = 0xFFFFFF;
  bool brushClear_ = false;
  TColor penColor_ = 0;
  int penWidth_ = 1;
  bool dashDot_ = false;
  QFont font_;
  std::optional<QFontMetrics> metrics_;  // of font_
  TColor fontColor_ = 0;
  std::vector<TTextRecord> *log_ = nullptr;
  bool textsHidden_ = false;
};
