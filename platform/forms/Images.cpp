#include "platform/forms/Images.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/forms/FormUtils.h"

namespace {

// A disabled image is the same drawing in grey at half strength, as the platform shows one.
QImage Disabled(QImage image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int g = 128 + qGray(row[x]) / 2;
      row[x] = qRgba(g, g, g, qAlpha(row[x]) / 2);
    }
  }
  return image;
}

// The tool bars stand on the window's ground: a dark one under a dark desktop theme.
bool DarkGround() { return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.45; }

// The drawing with a light rim around its shapes, so that their dark inks, which stand out on a
// light bar, keep their outline on a dark one: every pixel the drawing covers, or that lies
// within a line's width of it, is first laid in a light colour.
QImage Haloed(const QImage &drawn) {
  const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
  const int w = src.width(), h = src.height(), reach = std::max(1, int(std::lround(w / 20.0)));
  QImage halo(w, h, QImage::Format_ARGB32);
  const QRgb light = qRgb(235, 235, 235);
  for (int y = 0; y < h; ++y) {
    auto *out = reinterpret_cast<QRgb *>(halo.scanLine(y));
    for (int x = 0; x < w; ++x) {
      int alpha = 0;
      for (int dy = -reach; dy <= reach && alpha < 255; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > reach * reach + 1) continue;
          alpha = std::max(alpha, qAlpha(src.pixel(sx, sy)));
        }
      // The rim is laid solid where the drawing's edge is half covered, so that it stays crisp.
      out[x] = qRgba(qRed(light), qGreen(light), qBlue(light), std::min(255, 2 * alpha));
    }
  }
  QImage made = halo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&made);
  p.drawImage(0, 0, drawn);
  return made;
}

// An image that answers every size from one source: paint and pixmap both come from image().
class TSizedEngine : public QIconEngine {
public:
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pm = pixmap(rect.size() * ratio, mode, state);
    pm.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, pm);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
    const int side = std::max(1, std::min(size.width(), size.height()));
    const quint64 key = (quint64(side) << 2) | (mode == QIcon::Disabled ? 1 : 0) | (DarkGround() ? 2 : 0);
    if (auto it = cache_.constFind(key); it != cache_.cend()) return *it;
    QImage made = image(side);
    if (made.isNull()) return {};
    if (mode == QIcon::Disabled) made = Disabled(made);
    QPixmap pm = QPixmap::fromImage(made);
    cache_.insert(key, pm);
    return pm;
  }
  QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
  }
  bool isNull() override { return false; }

protected:
  virtual QImage image(int side) const = 0;

private:
  QHash<quint64, QPixmap> cache_;
};

// A theme image carried in the program: the theme's hand-drawn pixels where it has them for a
// size, its scalable drawing for every other size.
class TCarriedEngine : public TSizedEngine {
public:
  explicit TCarriedEngine(QString stem) : stem_(std::move(stem)) {}
  QIconEngine *clone() const override { return new TCarriedEngine(stem_); }

protected:
  QImage image(int side) const override {
    const QString png = QString(":/images/tango/%1/%2.png").arg(side).arg(stem_);
    if (QFile::exists(png)) return QImage(png);
    QImageReader svg(QString(":/images/tango/scalable/%1.svg").arg(stem_));
    svg.setScaledSize({side, side});
    QImage drawn = svg.read();
    if (!drawn.isNull()) return drawn;
    // Without the scalable drawing the nearest size of the pixels serves, smoothly scaled.
    for (int carried : {32, 24, 22, 16}) {
      QImage pixels(QString(":/images/tango/%1/%2.png").arg(carried).arg(stem_));
      if (!pixels.isNull()) return pixels.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return {};
  }

private:
  QString stem_;
};


class TDrawnEngine : public TSizedEngine {
public:
  TDrawnEngine(TImageDrawing draw, QList<QSize> sizes) : draw_(std::move(draw)), sizes_(std::move(sizes)) {}
  QIconEngine *clone() const override { return new TDrawnEngine(draw_, sizes_); }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return sizes_.isEmpty() ? TSizedEngine::availableSizes(mode, state) : sizes_;
  }

protected:
  QImage image(int side) const override {
    QImage made(side, side, QImage::Format_ARGB32_Premultiplied);
    made.fill(Qt::transparent);
    QPainter p(&made);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(side / 16.0, side / 16.0);
    draw_(p);
    p.end();
    return DarkGround() ? Haloed(made) : made;
  }

private:
  TImageDrawing draw_;
  QList<QSize> sizes_;
};

// The standard commands: the freedesktop name and the carried image that stands in for it.
struct TStandardDef {
  int Index;
  const char *Theme;
  const char *Carried;
};

const TStandardDef kStandard[] = {
    {ImageIndex::New, "document-new", "document-new"},
    {ImageIndex::Clear, "edit-clear", "edit-clear"},
    {ImageIndex::Open, "document-open", "document-open"},
    {ImageIndex::Save, "document-save", "document-save"},
    {ImageIndex::Print, "document-print", "document-print"},
    {ImageIndex::PrintPreview, "document-print-preview", "document-print-preview"},
    {ImageIndex::Edit, "document-properties", "document-properties"},
    {ImageIndex::Exit, "application-exit", "system-log-out"},
    {ImageIndex::Export, "document-send", "accessories-text-editor"},
    {ImageIndex::Help, "help-contents", "help-browser"},
    {ImageIndex::Tips, "help-faq", "dialog-information"},
    {ImageIndex::Retain, "bookmark-new", "bookmark-new"},
    {ImageIndex::ClearRetained, "user-trash-full", "user-trash-full"},
    {ImageIndex::Customize, "preferences-desktop", "preferences-desktop"},
    {ImageIndex::MainOptions, "preferences-system", "preferences-system"},
    {ImageIndex::HtmlOptions, "preferences-desktop-theme", "preferences-desktop-theme"},
    {ImageIndex::SelectAll, "edit-select-all", "edit-select-all"},
    {ImageIndex::Cut, "edit-cut", "edit-cut"},
    {ImageIndex::Copy, "edit-copy", "edit-copy"},
    {ImageIndex::Paste, "edit-paste", "edit-paste"},
    {ImageIndex::Undo, "edit-undo", "edit-undo"},
    {ImageIndex::Delete, "edit-delete", "edit-delete"},
    {ImageIndex::SaveAs, "document-save-as", "document-save-as"},
    {ImageIndex::Bold, "format-text-bold", "format-text-bold"},
    {ImageIndex::Italic, "format-text-italic", "format-text-italic"},
    {ImageIndex::Underline, "format-text-underline", "format-text-underline"},
    {ImageIndex::AlignLeft, "format-justify-left", "format-justify-left"},
    {ImageIndex::AlignRight, "format-justify-right", "format-justify-right"},
    {ImageIndex::AlignCenter, "format-justify-center", "format-justify-center"},
    {ImageIndex::Font, "preferences-desktop-font", "preferences-desktop-font"},
    {ImageIndex::Redraw, "view-refresh", "view-refresh"},
    {ImageIndex::StepBack, "media-seek-backward", "media-seek-backward"},
    {ImageIndex::StepForward, "media-seek-forward", "media-seek-forward"},
    {ImageIndex::Stop, "media-playback-stop", "media-playback-stop"},
    {ImageIndex::Close, "window-close", "process-stop"},
    {ImageIndex::Today, "x-office-calendar", "x-office-calendar"},
    {ImageIndex::SaveImage, "image-x-generic", "image-x-generic"},
    {ImageIndex::SaveHtml, "text-html", "text-html"},
    {ImageIndex::Pdf, "x-office-document", "x-office-document"},
    {ImageIndex::ExportImage, "applications-graphics", "applications-graphics"},
    {ImageIndex::GraphOptions, "emblem-system", "emblem-system"},
    {ImageIndex::WebPage, "internet-web-browser", "internet-web-browser"},
    {ImageIndex::Back, "go-previous", "go-previous"},
    {ImageIndex::Forward, "go-next", "go-next"},
};

}  // namespace

TImageList::TImageList() {
  int count = 0;
  for (const TStandardDef &d : kStandard) count = std::max(count, d.Index + 1);
  count = std::max(count, ImageIndex::Last + 1);
  images_.resize(count);
  themeNames_.resize(count);
  held_.assign(count, false);
  for (const TStandardDef &d : kStandard) {
    const QString carried = d.Carried;
    Install(d.Index, ThemeImage(d.Theme, [carried] { return QIcon(new TCarriedEngine(carried)); }), d.Theme);
  }
}

void TImageList::Install(int index, const QIcon &image, const QString &themeName) {
  if (index < 0) return;
  if (index >= Count()) {
    images_.resize(index + 1);
    themeNames_.resize(index + 1);
    held_.resize(index + 1, false);
  }
  images_[index] = image;
  themeNames_[index] = themeName;
  held_[index] = !image.isNull();
}

QIcon TImageList::Image(int index) const { return Holds(index) ? images_[index] : QIcon(); }

bool TImageList::Holds(int index) const { return index >= 0 && index < Count() && held_[index]; }

QString TImageList::ThemeName(int index) const { return Holds(index) ? themeNames_[index] : QString(); }

QIcon DrawnImage(TImageDrawing draw, QList<QSize> sizes) {
  return QIcon(new TDrawnEngine(std::move(draw), std::move(sizes)));
}

QIcon ThemeImage(const QString &themeName, std::function<QIcon()> fallback) {
  // The desktop's theme is asked when the image is first shown, not while the windows are made.
  // A desktop that names no theme leaves Qt on hicolor, the theme every theme falls back on,
  // which holds programs' own icons and not the standard commands': the carried image shows
  // without reading its index of thousands of folders at the first paint.
  return LazyIcon([themeName, fallback] {
    const QString desktop = QIcon::themeName();
    if (desktop.isEmpty() || desktop == QLatin1String("hicolor")) return fallback();
    return QIcon::fromTheme(themeName, fallback());
  });
}

TImageList &ProgramImages() {
  static TImageList images;
  return images;
}

void SetActionImage(QAction *action, int index) {
  if (action) action->setIcon(ProgramImages().Image(index));
}

void SetButtonImage(QToolButton *button, int index) {
  if (button) button->setIcon(ProgramImages().Image(index));
}
