#include "platform/forms/FormUtils.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"

namespace {
// The available area of the screen that holds most of the frame: the window's own screen when
// the frame lies on none.
QRect AvailableArea(const QWidget *window, const QRect &frame) {
  QScreen *best = nullptr;
  long long most = 0;
  for (QScreen *s : QGuiApplication::screens()) {
    const QRect common = s->availableGeometry().intersected(frame);
    const long long size = common.isEmpty() ? 0 : (long long)common.width() * common.height();
    if (size > most) most = size, best = s;
  }
  if (!best) best = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return best ? best->availableGeometry() : QRect(0, 0, 800, 600);
}
}  // namespace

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
  const QRect frame = window->frameGeometry();
  const QRect placed = FrameWithin(frame, AvailableArea(window, frame));
  // A top-level window's position is its frame's.
  if (placed.topLeft() != frame.topLeft()) window->move(window->pos() + (placed.topLeft() - frame.topLeft()));
}

void CenterOn(QWidget *window, const QWidget *over) {
  QRect area;
  if (over && over->isVisible()) area = over->frameGeometry();
  else if (QScreen *screen = window->screen()) area = screen->availableGeometry();
  else return;
  const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
  window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
  KeepOnScreen(window);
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
  const int top = ReadStoredInt(store, section, (prefix + "Top").c_str(), 0);
  const int left = ReadStoredInt(store, section, (prefix + "Left").c_str(), 0);
  const int width = ReadStoredInt(store, section, (prefix + "Width").c_str(), deflt.width());
  const int height = ReadStoredInt(store, section, (prefix + "Height").c_str(), deflt.height());
  // A hand-edited store may hold any number: the window stays on the screen, at a size it can show.
  const QRect bounds = UsableBounds(window, left, top, width, height, QRect(QPoint(0, 0), deflt));
  const QRect frame = window->frameGeometry(), client = window->geometry();
  window->move(bounds.topLeft());
  window->resize(std::max(1, bounds.width() - (frame.width() - client.width())),
                 std::max(1, bounds.height() - (frame.height() - client.height())));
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

QIcon LazyIcon(std::function<QIcon()> make) { return QIcon(new TLazyIconEngine(std::move(make))); }

namespace {
int StoredInt(const TSettingsStore &store, const std::string &name, int deflt) {
  return ReadStoredInt(store, "Forms", name.c_str(), deflt);
}
}  // namespace

void SaveFormBounds(const QWidget *window, const char *prefix) {
  try {
    TSettingsStore store;
    const QRect r = window->frameGeometry();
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
  const std::string p = prefix;
  const QRect frame = window->frameGeometry(), client = window->geometry();
  const int frameW = frame.width() - client.width(), frameH = frame.height() - client.height();
  const QRect deflt(0, 0, frame.width(), frame.height());
  const QRect r = UsableBounds(window, StoredInt(store, p + "Left", 0), StoredInt(store, p + "Top", 0),
                               StoredInt(store, p + "Width", frame.width()),
                               StoredInt(store, p + "Height", frame.height()), deflt);
  window->move(r.topLeft());
  window->resize(std::max(1, r.width() - frameW), std::max(1, r.height() - frameH));
}
