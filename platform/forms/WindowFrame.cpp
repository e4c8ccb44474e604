#include "platform/forms/WindowFrame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "platform/forms/FormUtils.h"

namespace {
QMargins &SeenMargins() {
  static QMargins margins;
  return margins;
}

// The frame the window system has put around the window, when it has one now; remembered for
// the windows that have not shown yet.
bool OwnMargins(const QWidget *window, QMargins &margins) {
  const QRect frame = window->frameGeometry(), client = window->geometry();
  const QMargins own(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
  if (own.isNull() || own.left() < 0 || own.top() < 0 || own.right() < 0 || own.bottom() < 0) return false;
  margins = SeenMargins() = own;
  return true;
}

QRect ClientFor(const QRect &frame, const QMargins &margins) {
  const QRect client = frame.marginsRemoved(margins);
  return QRect(client.topLeft(), client.size().expandedTo(QSize(1, 1)));
}

// Sets the client area. A window made but never shown would take a move() as its client's place;
// setting the place on the window itself also keeps the window manager from choosing another one
// when the place is the one the window already has.
void SetClient(QWidget *window, const QRect &client) {
  window->winId();
  window->setGeometry(client);
  if (QWindow *handle = window->windowHandle()) handle->setPosition(client.topLeft());
}

// Sets the bounds once more when the window first shows with its frame, now that the frame is known.
class TFrameKeeper : public QObject {
public:
  explicit TFrameKeeper(QWidget *window) : QObject(window), window_(window) {
    retry_.setInterval(25);
    connect(&retry_, &QTimer::timeout, this, [this] { Tick(); });
  }

  void WantFrame(const QRect &frame) {
    want_ = Want::Frame;
    frame_ = frame;
    Watch();
  }
  void WantPlace(const QPoint &topLeft, bool keepOnScreen) {
    want_ = Want::Place;
    frame_.moveTopLeft(topLeft);
    keepOnScreen_ = keepOnScreen;
    Watch();
  }
  void Drop() {
    want_ = Want::Nothing;
    settling_.invalidate();
    retry_.stop();
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize) return false;
    if (want_ == Want::Nothing) {
      Settle();
      return false;
    }
    // A window manager that frames the window where it stands sends it no event once the frame
    // is known: the frame is looked for a while after the window shows.
    if (!Apply() && type == QEvent::Expose && window_->isVisible() && !retry_.isActive()) {
      tries_ = 0;
      retry_.start();
    }
    return false;
  }

private:
  enum class Want { Nothing, Frame, Place };
  // Sets the bounds wanted once the window has its frame; false while it has none.
  bool Apply() {
    QMargins margins;
    if (want_ == Want::Nothing || !window_->isVisible() || !OwnMargins(window_, margins)) return false;
    const Want want = std::exchange(want_, Want::Nothing);
    QRect frame = window_->frameGeometry();
    if (want == Want::Frame) {
      frame = frame_;
    } else {
      frame.moveTopLeft(frame_.topLeft());
      if (keepOnScreen_) frame = FrameWithin(frame, AvailableArea(window_, frame));
    }
    placed_ = frame;
    if (frame != window_->frameGeometry()) SetClient(window_, ClientFor(frame, margins));
    // The first frame reported is not always the last: while the window manager is still
    // framing the window, the place is kept for a moment (a user's drag comes later).
    settling_.start();
    tries_ = 0;
    if (!retry_.isActive()) retry_.start();
    return true;
  }
  // Brings a window that its frame moved, as it was still being framed, back to its place.
  void Settle() {
    QMargins margins;
    if (!settling_.isValid() || settling_.elapsed() > kSettleMs || !window_->isVisible()) return;
    if (!OwnMargins(window_, margins) || window_->frameGeometry().topLeft() == placed_.topLeft()) return;
    SetClient(window_, ClientFor(QRect(placed_.topLeft(), window_->frameGeometry().size()), margins));
  }
  void Tick() {
    if (want_ != Want::Nothing) {
      if (!Apply() && ++tries_ >= kTries) retry_.stop();
      return;
    }
    Settle();
    if (!settling_.isValid() || settling_.elapsed() > kSettleMs) retry_.stop();
  }
  static constexpr int kTries = 40, kSettleMs = 1000;
  void Watch() {
    if (QWindow *handle = window_->windowHandle()) handle->installEventFilter(this);
  }
  QWidget *window_;
  Want want_ = Want::Nothing;
  QRect frame_;
  bool keepOnScreen_ = false;
  QRect placed_;
  QElapsedTimer settling_;
  QTimer retry_;
  int tries_ = 0;
};

TFrameKeeper *KeeperOf(QWidget *window) {
  static const char *const name = "horionFrameKeeper";
  auto *keeper = static_cast<TFrameKeeper *>(window->property(name).value<QObject *>());
  if (!keeper) {
    keeper = new TFrameKeeper(window);
    window->setProperty(name, QVariant::fromValue<QObject *>(keeper));
  }
  return keeper;
}
}  // namespace

QRect WindowFrame(const QWidget *window) {
  if (!window) return QRect();
  QMargins margins;
  if (OwnMargins(window, margins)) return window->frameGeometry();
  return window->geometry().marginsAdded(SeenMargins());
}

void SetWindowFrame(QWidget *window, const QRect &frame) {
  if (!window) return;
  QMargins margins;
  const bool known = OwnMargins(window, margins);
  SetClient(window, ClientFor(frame, known ? margins : SeenMargins()));
  TFrameKeeper *keeper = KeeperOf(window);
  if (known) keeper->Drop();
  else keeper->WantFrame(frame);
}

void MoveWindowFrame(QWidget *window, const QPoint &topLeft, bool keepOnScreen) {
  if (!window) return;
  QMargins margins;
  const bool known = OwnMargins(window, margins);
  const QMargins m = known ? margins : SeenMargins();
  SetClient(window, QRect(topLeft + QPoint(m.left(), m.top()), window->size()));
  TFrameKeeper *keeper = KeeperOf(window);
  if (known) keeper->Drop();
  else keeper->WantPlace(topLeft, keepOnScreen);
}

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
