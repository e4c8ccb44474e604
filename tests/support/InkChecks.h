#pragma once
// The crowding rule of the round charts, read from the pixels a reader sees: no text's ink
// touches or overlaps another text's ink (diagonals count), a text with figures keeps a third of
// its height in blank columns from another beside it, so that two numbers never read as one, no
// text's ink touches a line, a circle, a tick or a bound fill, and a text written on an opaque
// white cell cuts no line with it. The caption in the middle of a uni-wheel (kind "centre")
// stands at its place over the lines, and a cusp text the layout could place clear only of the
// other texts, at the least size that reads ("cusp on the frame"), over them: both keep only off
// the texts. The texts are written alone to find their ink; the lines are the drawing made with
// its texts left out.
// Everything is smoothed: a pixel is ink when it is at least half covered, its darkest channel at
// least halfway from white to black; a text's mark that covers no pixel half is ink where it
// covers a quarter.
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/GlyphCodes.h"
#include "display/ChartCanvas.h"
#include "display/ChartRenderer.h"
#include "display/ViewChartPoints.h"

struct TInkItem {
  std::string name;
  std::vector<QPoint> pixels;
  QRect opaqueCell;  // the white cell an opaque text is written on; empty for a clear one
  std::string kind = "text";  // what it is: a point's block, a cusp text, a caption ...
  int gap = 0;  // a text with figures: the blank columns it keeps from another item's ink beside it
  int owner = -1;  // the block it is a part of (BlockOwner), whose other parts it may stand nearer
};

// The blank columns a text with figures keeps beside another: a third of its height, at least two.
// Two such texts keep the smaller one's gap, so that two numbers never read as one; a glyph beside
// a text, or two glyphs, only keep from touching.
inline int VisibleGap(const QFont &font) {
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  return std::max(2, (pixels + 2) / 3);
}
inline bool HasFigure(const QString &text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}
// The blank columns two items keep between them side by side, by their gaps (0 for no figures).
inline int GapBetween(int a, int b) { return a > 0 && b > 0 ? std::min(a, b) : 1; }

// Whether a pixel over white is at least half covered.
inline bool HalfCovered(QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) <= 127; }

// Whether a pixel over white is at least a quarter covered.
inline bool QuarterCovered(QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) <= 191; }

// The pixels of the marks of a text that no pixel shows half covered (a minutes mark in a small
// size): each group of pixels a quarter covered or more that touch one another, diagonals too,
// none of them half covered. A reader still sees such a mark, and sees it merge with a line.
inline std::vector<QPoint> FaintMarkPixels(const QImage &img) {
  const int w = img.width(), h = img.height();
  std::vector<char> done(size_t(w) * h, 0);
  std::vector<QPoint> marks;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (done[size_t(y) * w + x] || !QuarterCovered(img.pixel(x, y))) continue;
      std::vector<QPoint> group{{x, y}}, todo{{x, y}};
      done[size_t(y) * w + x] = 1;
      bool half = false;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        half = half || HalfCovered(img.pixel(p));
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q(p.x() + dx, p.y() + dy);
            if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || done[size_t(q.y()) * w + q.x()]) continue;
            if (!QuarterCovered(img.pixel(q))) continue;
            done[size_t(q.y()) * w + q.x()] = 1;
            group.push_back(q);
            todo.push_back(q);
          }
      }
      if (!half) marks.insert(marks.end(), group.begin(), group.end());
    }
  return marks;
}

// The pixels a text inks when written alone with its cell's top left at (x, y), as the canvas
// and the chart view's labels write it.
inline std::vector<QPoint> TextPixels(const QFont &font, int x, int y, const QString &text) {
  static QHash<QString, std::vector<QPoint>> known;
  const QString key = font.key() + QChar(0) + text;
  auto it = known.constFind(key);
  if (it == known.cend()) {
    const QFontMetrics fm(font);
    const int pad = fm.height() + 4;
    QImage img(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::TextAntialiasing);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(QPoint(pad, pad + fm.ascent()), text);
    }
    std::vector<QPoint> ink;
    for (int py = 0; py < img.height(); ++py)
      for (int px = 0; px < img.width(); ++px)
        if (HalfCovered(img.pixel(px, py))) ink.emplace_back(px - pad, py - pad);
    for (const QPoint &p : FaintMarkPixels(img)) ink.push_back(p - QPoint(pad, pad));
    it = known.insert(key, ink);
  }
  std::vector<QPoint> at(it->begin(), it->end());
  for (QPoint &p : at) p += QPoint(x, y);
  return at;
}

// A text as a reader of a failure can tell it: glyphs by their code, with where it stands.
inline std::string InkName(const QString &text, int x, int y) {
  QString name;
  for (const QChar ch : text) name += ch.unicode() >= 0xE000 ? QString("U+%1").arg(ch.unicode(), 4, 16) : QString(ch);
  return QString("\"%1\" at %2,%3").arg(name).arg(x).arg(y).toStdString();
}

// The block a logged text of a round chart is a part of, as the ring's index times 100 plus the
// point's, found where the layout anchored each part; -1 for any other text.
inline int BlockOwner(TChartRenderer &r, const TTextRecord &t) {
  const TWheelPlaces &places = r.Places();
  const TWheelStyle style = r.Style();
  const QPoint at(t.x, t.y);
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < ViewPointCount; ++i) {
      const QPoint *a = places.blocks[ring][i];
      if (at == a[wfRetrograde] - QPoint(style.retroOffset, style.textOffset)) return 100 * ring + i;
      for (TWheelFamily f : {wfDegree, wfSign, wfMinutes})
        if (at == a[f] - QPoint(style.textOffset, style.textOffset)) return 100 * ring + i;
      if (style.paintsGlyphs) {
        const TImageGlyph g = ImageGlyph(r.Metrics(), i == wpAsc || i == wpMC, places.glyphScales[ring], r.Canvas().Texts());
        if (at == a[wfGlyph] - QPoint(g.halfWidth, g.halfHeight) && t.font == g.font) return 100 * ring + i;
      }
    }
  return -1;
}

// The logged texts written on one surface, moved by an offset into the picture checked.
inline void AddLoggedTexts(std::vector<TInkItem> &items, const std::vector<TTextRecord> &log, const QImage *surface,
                           QPoint offset = {}) {
  for (const TTextRecord &r : log) {
    if (r.surface != surface || r.text.isEmpty()) continue;
    TInkItem item{InkName(r.text, r.x + offset.x(), r.y + offset.y()),
                  TextPixels(r.font, r.x + offset.x(), r.y + offset.y(), r.text), {}};
    if (r.opaque) item.opaqueCell = r.box.translated(offset);
    if (HasFigure(r.text)) item.gap = VisibleGap(r.font);
    items.push_back(std::move(item));
  }
}

// The chart view's controls over its image, which stands at (2, 2) of their panel: the sign
// glyphs, the points' glyphs and their sign labels, and on a bi-wheel the outer ring's.
inline void AddViewControls(std::vector<TInkItem> &items, const TViewChartPoints &pts, bool biWheel) {
  auto add = [&](const QFont &font, int left, int top, const QString &text, const std::string &name, int owner = -1) {
    items.push_back({name + " " + InkName(text, left - 2, top - 2), TextPixels(font, left - 2, top - 2, text), {}});
    items.back().owner = owner;
  };
  auto glyph = [](int code) {
    const char32_t c = GlyphChar(code);
    return QString::fromUcs4(&c, 1);
  };
  for (int s = 1; s <= 12; ++s) {
    const TViewChartPoint &pt = pts.SignPoint(s);
    if (pt.Visible && pt.Width > 0) add(GlyphCanvasFont(pt.ShownSize()), pt.Left, pt.Top, glyph(pt.GlyphCode), pt.Name);
  }
  for (int ring = 0; ring < (biWheel ? 2 : 1); ++ring)
    for (int i = 0; i < ViewPointCount; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      const TViewChartPoint &pt = ring ? pts.Outer(p) : pts.Inner(p);
      // The inner angles' controls stand on their own, not in a block.
      const int owner = ring || i < WheelBodyCount ? 100 * ring + i : -1;
      if (pt.Shown() && pt.Width > 0)
        add(GlyphCanvasFont(pt.ShownSize()), pt.Left, pt.Top, glyph(pt.GlyphCode), pt.Name, owner);
      if (i >= WheelBodyCount) continue;
      const TGlyphLabel &label = ring ? pts.OuterGlyphLabel(p) : pts.InnerGlyphLabel(p);
      if (label.Visible)
        add(GlyphLabelFont(label.PixelSize), label.Left, label.Top, QString::fromStdString(label.Caption), label.Name,
            owner);
    }
}

// The items that may stand over the lines.
inline bool OverLines(const TInkItem &item) { return item.kind == "centre" || item.kind == "cusp on the frame"; }

// What breaks the rule, a clash a line, at most `most` of them told; empty when nothing does.
// Two items clash where one's ink comes within its gap of the other's beside it, or touches it
// above or below; the parts of one block only where they touch.
// Given a kind, only the clashes of items of that kind.
inline std::string InkClashes(const QImage &lines, const std::vector<TInkItem> &items, int most = 6,
                              const std::string &kind = {}) {
  const int W = lines.width(), H = lines.height();
  std::vector<int> owner(size_t(W) * H, -1);
  std::set<std::pair<int, int>> pairs;
  std::set<int> onLines, cutting, outside;
  auto inked = [&](int x, int y) { return HalfCovered(lines.pixel(x, y)); };
  for (int i = 0; i < int(items.size()); ++i)
    for (const QPoint &p : items[i].pixels) {
      if (p.x() < 0 || p.y() < 0 || p.x() >= W || p.y() >= H) {
        outside.insert(i);
        continue;
      }
      int &o = owner[size_t(p.y()) * W + p.x()];
      if (o >= 0 && o != i) pairs.insert({o, i});
      o = i;
    }
  for (int i = 0; i < int(items.size()); ++i) {
    // A glyph's neighbours that keep a gap from it find it from their side.
    const int gap = std::max(1, items[i].gap);
    for (const QPoint &p : items[i].pixels)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -gap; dx <= gap; ++dx) {
          const int x = p.x() + dx, y = p.y() + dy;
          if (x < 0 || y < 0 || x >= W || y >= H) continue;
          if (dx >= -1 && dx <= 1 && inked(x, y) && !OverLines(items[i])) onLines.insert(i);
          const int o = owner[size_t(y) * W + x];
          if (o < 0 || o == i) continue;
          const bool sameBlock = items[i].owner >= 0 && items[o].owner == items[i].owner;
          if (std::abs(dx) <= (sameBlock ? 1 : GapBetween(items[i].gap, items[o].gap)))
            pairs.insert({std::min(o, i), std::max(o, i)});
        }
    const QRect cell = OverLines(items[i]) ? QRect() : items[i].opaqueCell & QRect(0, 0, W, H);
    for (int y = cell.top(); y <= cell.bottom() && !cell.isEmpty(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (inked(x, y)) {
          cutting.insert(i);
          y = cell.bottom();
          break;
        }
  }
  std::string found;
  int told = 0;
  auto tell = [&](const std::string &s) {
    if (told++ < most) found += s + "\n";
  };
  auto of = [&](int i) { return kind.empty() || items[i].kind == kind; };
  for (const auto &[a, b] : pairs)
    if (of(a) || of(b)) tell(items[a].kind + " " + items[a].name + " touches " + items[b].kind + " " + items[b].name +
                             " (or stands closer beside it than " +
                             std::to_string(GapBetween(items[a].gap, items[b].gap)) + " px)");
  for (int i : onLines)
    if (of(i)) tell(items[i].kind + " " + items[i].name + " touches a line");
  for (int i : cutting)
    if (of(i)) tell(items[i].kind + " " + items[i].name + " cuts a line with its cell");
  for (int i : outside)
    if (of(i)) tell(items[i].kind + " " + items[i].name + " leaves the picture");
  if (told > most) found += "(" + std::to_string(told - most) + " more)\n";
  return found;
}
