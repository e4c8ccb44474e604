#include "platform/forms/FormUtils.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionFrame>
#include <QPointer>
#include <QProxyStyle>
#include <QEvent>
#include <QRect>
#include <QVariant>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>
#include <string>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/WindowFrame.h"

QRect FrameWithin(const QRect &frame, const QRect &area) {
  using i64 = long long;
  const auto place = [](i64 pos, i64 length, i64 low, i64 extent) {
    return std::max(low, std::min(pos, low + extent - length));
  };
  const i64 x = place(frame.x(), frame.width(), area.x(), area.width());
  const i64 y = place(frame.y(), frame.height(), area.y(), area.height());
  return QRect(QPoint(int(x), int(y)), frame.size());
}

void KeepOnScreen(QWidget *window) {
  if (!window) return;
  const QRect frame = WindowFrame(window);
  const QRect area = AvailableArea(window, frame);
  // Bounds kept from a larger screen, or from a smaller scale of the desktop, can be larger than
  // this screen: the window is then made as large as the screen (never below its least size),
  // so that its far edge, its scroll bar and its close box stay within reach.
  if (frame.width() > area.width() || frame.height() > area.height()) {
    SetWindowFrame(window, FrameWithin(QRect(frame.topLeft(), frame.size().boundedTo(area.size())), area));
    return;
  }
  MoveWindowFrame(window, FrameWithin(frame, area).topLeft(), true);
}

void SetWhiteGround(QWidget *widget) {
  widget->setAutoFillBackground(true);
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  widget->setPalette(pal);
}

int EditWidthFor(const QLineEdit *edit, const QString &sample) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QMargins m = edit->textMargins();
  // A line edit keeps 2 pixels on either side of its text, and a little more for the caret.
  const QSize text(edit->fontMetrics().horizontalAdvance(sample) + m.left() + m.right() + 6, edit->fontMetrics().height());
  return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width();
}

void SetPageGround(QWidget *editor) {
  QPalette pal = editor->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  editor->setPalette(pal);
}

namespace {
class TScrollingPage : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // The whole page, where a scroll area would ask for a bounded part of it; with room for the
  // scroll bar beside it, so that a page scrolled up and down never also scrolls sideways.
  QSize sizeHint() const override {
    const QWidget *page = widget();
    return page ? page->sizeHint() + Extra() : QScrollArea::sizeHint();
  }
  // As narrow as the page can be, and as low as a scroll area can be.
  QSize minimumSizeHint() const override {
    const QWidget *page = widget();
    const QSize least = QScrollArea::minimumSizeHint();
    return page ? QSize(page->minimumSizeHint().width() + Extra().width(), least.height()) : least;
  }

 private:
  QSize Extra() const {
    return QSize(2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 2 * frameWidth());
  }
};
}  // namespace

QWidget *ScrollingPage(QWidget *page) {
  auto *scroll = new TScrollingPage(page->parentWidget());
  scroll->setObjectName(page->objectName() + "Scroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The tab's own ground shows through, as it does behind a page that does not scroll.
  scroll->viewport()->setAutoFillBackground(false);
  page->setAutoFillBackground(false);
  scroll->setWidget(page);
  return scroll;
}

QSize ClientRoomOnScreen(const QWidget *window) {
  constexpr int kFrameAndPanel = 64;
  QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  return QSize(area.width(), std::max(0, area.height() - kFrameAndPanel));
}

void CenterOn(QWidget *window, const QWidget *over) {
  // An owner out of sight (the main window while the chart view stands in for it) gives way to
  // the window the user works in.
  if (!over || !over->isVisible()) {
    const QWidget *active = QApplication::activeWindow();
    over = active && active != window && active->isVisible() ? active : nullptr;
  }
  QRect area;
  if (over) area = WindowFrame(over);
  else if (QScreen *screen = window->screen()) area = screen->availableGeometry();
  else return;
  QRect frame(QPoint(), WindowFrame(window).size());
  frame.moveCenter(area.center());
  // Under the bands of the window it stands over, so that their commands stay in sight, as far
  // as the screen has room: a window taller than the room there gives up height it can spare.
  if (over) {
    const int below = BandsBottom(over) + 1;
    const int room = AvailableArea(window, frame).bottom() + 1 - below;
    const int extra = frame.height() - window->height();
    const int least = std::max(window->minimumSizeHint().height(), window->minimumHeight()) + extra;
    if (frame.height() > room && least <= room) {
      window->resize(window->width(), room - extra);
      frame.setHeight(room);
    }
    frame.moveTop(std::max(frame.top(), below));
  }
  MoveWindowFrame(window, FrameWithin(frame, AvailableArea(window, frame)).topLeft(), true);
}

int ReadStoredInt(const TSettingsStore &store, const char *section, const char *name, int deflt) {
  int value = deflt;
  return TryStrToInt(Trim(store.ReadString(section, name, std::to_string(deflt))), value) ? value : deflt;
}

void WriteStoredBounds(TSettingsStore &store, const char *section, const std::string &prefix, const QRect &r) {
  TSettingsBatch batch(store);  // one write of the file for the four values
  store.WriteInteger(section, prefix + "Top", r.y());
  store.WriteInteger(section, prefix + "Left", r.x());
  store.WriteInteger(section, prefix + "Width", r.width());
  store.WriteInteger(section, prefix + "Height", r.height());
  batch.Commit();
}

void ShowError(QWidget *parent, const std::exception &error) {
  MessageHook::ShowError(parent, QString::fromUtf8(error.what()));
}

QRect UsableBounds(const QWidget *window, int left, int top, int width, int height, const QRect &deflt) {
  QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  QSize minimum(1, 1);
  if (window) minimum = minimum.expandedTo(window->minimumSize()).expandedTo(window->minimumSizeHint());
  minimum = minimum.boundedTo(area.size());
  using i64 = long long;
  // Each side on its own: one that the window or the screen cannot take gets its default.
  const auto side = [](i64 stored, i64 deflt, i64 least, i64 most) {
    return stored >= least && stored <= most ? stored : std::clamp<i64>(deflt, least, most);
  };
  const i64 w = side(width, deflt.width(), minimum.width(), area.width());
  const i64 h = side(height, deflt.height(), minimum.height(), area.height());
  // The top-left corner on the area keeps the title bar within reach.
  const auto inside = [&](i64 x, i64 y) {
    return x >= area.left() && y >= area.top() && x < i64(area.left()) + area.width() &&
           y < i64(area.top()) + area.height();
  };
  i64 x = left, y = top;
  if (!inside(x, y)) x = deflt.x(), y = deflt.y();
  // The size lies within the area's, so the whole window comes onto it.
  return FrameWithin(QRect(int(x), int(y), int(w), int(h)), area);
}

void RestoreStoredBounds(QWidget *window, const TSettingsStore &store, const char *section, const std::string &prefix,
                         const QSize &deflt) {
  // A hand-edited store may hold any number: the window stays on the screen, at a size it can show.
  SetWindowFrame(window, StoredOrFirstBounds(window, store, section, prefix, deflt));
}

namespace {
// Every request is handed to the icon once it is made, as that icon would answer it.
class TLazyIconEngine : public QIconEngine {
 public:
  explicit TLazyIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QIconEngine *clone() const override { return new TLazyIconEngine(*this); }

 private:
  QIcon &Icon() {
    if (make_) {
      icon_ = make_();
      make_ = nullptr;
    }
    return icon_;
  }
  std::function<QIcon()> make_;
  QIcon icon_;
};
}  // namespace

void SetMemoLines(QPlainTextEdit *memo, const std::vector<std::string> &lines) {
  // An empty memo takes an appended line as its first, so leading empty lines leave no mark.
  QString text;
  for (const std::string &line : lines) {
    const QString l = QString::fromStdString(line);
    text = text.isEmpty() ? l : text + '\n' + l;
  }
  memo->setPlainText(text);
}

namespace {
bool SameRow(const QWidget *a, const QWidget *b) { return a->y() < b->y() + b->height() && b->y() < a->y() + a->height(); }

void FitBandsTo(int width, const QList<QWidget *> &bands) {
  for (QWidget *band : bands) {
    int right = width;
    for (const QWidget *other : bands)
      if (other != band && SameRow(band, other) && other->x() > band->x()) right = std::min(right, other->x());
    const int room = std::max(band->minimumSizeHint().width(), right - band->x());
    band->resize(std::min(band->sizeHint().width(), room), band->height());
  }
}

}  // namespace

void FitBands(const QWidget *strip, const QList<QWidget *> &bands) { FitBandsTo(strip->width(), bands); }

namespace {
const char *const kBandPlace = "horionBandPlace";

QPoint WantedPlace(QWidget *band) {
  const QVariant v = band->property(kBandPlace);
  if (v.isValid()) return v.toPoint();
  band->setProperty(kBandPlace, band->pos());
  return band->pos();
}
}  // namespace

void PlaceBand(QWidget *band, const QPoint &place) {
  band->setProperty(kBandPlace, QPoint(std::max(0, place.x()), std::max(0, place.y())));
  band->move(band->property(kBandPlace).toPoint());
}

void KeepBandsOnStrip(const QWidget *strip, const QList<QWidget *> &bands, TBandFit fit) {
  const int width = strip->isVisible() ? strip->width() : strip->window()->width();
  int stack = 0;
  for (const QWidget *band : bands) stack += band->height() + 2;
  // Each band from the place it was given, so that a window narrowed and widened again, or laid
  // out before it has its width, gives the bands back their places.
  for (QWidget *band : bands) {
    const QPoint wanted = WantedPlace(band);
    band->move(wanted.x(), std::clamp(wanted.y(), 0, std::max(0, stack - band->height() - 2)));
  }
  // The rows, each from left to right; the bands that a row cannot hold whole go, in their
  // order, to a row of their own under the others.
  QList<QList<QWidget *>> rows;
  for (QWidget *band : bands) {
    auto row = std::find_if(rows.begin(), rows.end(), [band](const QList<QWidget *> &r) { return SameRow(r.first(), band); });
    if (row == rows.end()) rows.append({band});
    else row->append(band);
  }
  while (!rows.isEmpty()) {
    QList<QWidget *> row = rows.takeFirst();
    std::stable_sort(row.begin(), row.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    QList<QWidget *> carried;
    const auto fullWidth = [](const QList<QWidget *> &r) {
      int sum = 0;
      for (const QWidget *b : r) sum += b->sizeHint().width();
      return sum;
    };
    if (fit == TBandFit::Wrap)
      while (row.size() > 1 && fullWidth(row) > width) carried.prepend(row.takeLast());
    // From the right edge back. Wrapping, each band is whole: where it was given if the row has
    // room there, else as far left as the bands before it allow; one band wider than the strip
    // starts at its left edge and is cut short. Cutting, a band with room for its smallest width
    // keeps its place, and one beyond the edge comes back whole where the row has room.
    int right = width, before = 0;
    for (const QWidget *b : row) before += fit == TBandFit::Wrap ? b->sizeHint().width() : b->minimumSizeHint().width();
    for (int i = int(row.size()) - 1; i >= 0; --i) {
      const int full = row[i]->sizeHint().width(), least = std::min(full, row[i]->minimumSizeHint().width());
      before -= fit == TBandFit::Wrap ? full : row[i]->minimumSizeHint().width();
      int left = row[i]->x();
      if (fit == TBandFit::Wrap) {
        left = std::max({0, before, std::min(left, right - full)});
      } else {
        if (left + least > right) left = right - full;
        left = std::max(0, std::min(std::max(left, before), right - least));
      }
      if (left != row[i]->x()) row[i]->move(left, row[i]->y());
      right = left;
    }
    if (!carried.isEmpty()) {
      int bottom = 0;
      for (const QWidget *b : bands) bottom = std::max(bottom, b->y() + b->height());
      for (QWidget *b : carried) b->move(b->x(), bottom + 2);
      rows.append(carried);
    }
  }
  FitBandsTo(width, bands);
}

TStripFollower::TStripFollower(QWidget *strip, const QList<QWidget *> &bands) : QObject(strip), strip_(strip) {
  for (QWidget *b : bands) bands_ << b;
}

bool TStripFollower::eventFilter(QObject *watched, QEvent *event) {
  if (watched == strip_ && event->type() == QEvent::Resize) {
    QList<QWidget *> bands;
    for (const QPointer<QWidget> &b : bands_)
      if (b) bands << b;
    KeepBandsOnStrip(strip_, bands, TBandFit::Wrap);
    emit LaidOut();
  }
  return false;
}

TStripFollower *KeepBandsOnStripWhenResized(QWidget *strip, const QList<QWidget *> &bands) {
  auto *follower = new TStripFollower(strip, bands);
  strip->installEventFilter(follower);
  return follower;
}

QIcon LazyIcon(std::function<QIcon()> make) { return QIcon(new TLazyIconEngine(std::move(make))); }

namespace {
// The desktop's style, but for the arrows of the button that shows what a narrow bar cannot hold:
// Qt's styles read them from their image files for every tool bar and menu bar as it is made.
class TShownArrowsStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
      return QProxyStyle::standardIcon(which, option, widget);
    // The direction is all the styles read of the option; the bar may be gone by the time.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    const QPointer<QStyle> base = baseStyle();
    return LazyIcon([base, which, direction] {
      QStyleOption shown;
      shown.direction = direction;
      return base ? base->standardIcon(which, &shown) : QIcon();
    });
  }
};
}  // namespace

void MakeBarArrowsWhenShown() {
  if (!dynamic_cast<TShownArrowsStyle *>(QApplication::style())) QApplication::setStyle(new TShownArrowsStyle);
}

void SaveFormBounds(const QWidget *window, const char *prefix) {
  try {
    TSettingsStore store;
    const QRect r = WindowFrame(window);
    const std::string p = prefix;
    store.WriteInteger("Forms", p + "Top", r.y());
    store.WriteInteger("Forms", p + "Left", r.x());
    store.WriteInteger("Forms", p + "Width", r.width());
    store.WriteInteger("Forms", p + "Height", r.height());
  } catch (const std::exception &) {
    // A store that cannot be written keeps the bounds it had; closing a window goes on.
  }
}

void RestoreFormBounds(QWidget *window, const char *prefix) {
  const TSettingsStore store;
  SetWindowFrame(window, StoredOrFirstBounds(window, store, "Forms", prefix, WindowFrame(window).size()));
}
