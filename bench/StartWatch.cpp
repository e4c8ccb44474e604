#include "StartWatch.h"

#include <QElapsedTimer>
#include <chrono>
#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

struct TStartWatch::TData {
  Display *display = nullptr;
  Window root = 0;
  Atom protocols = 0, ping = 0, deleteWindow = 0, netName = 0, utf8 = 0;
  // Every drawing on the screen, the windows on the root's included, as one event each.
  int damageEvent = -1;
  Damage damage = 0;

  // The window's title as the program set it, _NET_WM_NAME before WM_NAME.
  QString Title(Window w) const {
    for (Atom name : {netName, Atom(XA_WM_NAME)}) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char *data = nullptr;
      if (XGetWindowProperty(display, w, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                             &data) == Success &&
          data) {
        const QString title = format == 8 ? QString::fromUtf8(reinterpret_cast<const char *>(data), int(count))
                                          : QString();
        XFree(data);
        if (!title.isEmpty()) return title;
      }
    }
    return {};
  }
  // The window of the title: w itself, or under a window manager, which maps its frame about the
  // program's window rather than the window itself on the root, one of the frame's windows.
  Window Titled(Window w, const QString &title, int depth = 0) const {
    if (Title(w) == title) return w;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (depth >= 3 || !XQueryTree(display, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = Titled(children[i], title, depth + 1);
    if (children) XFree(children);
    return found;
  }
  void SendProtocol(Window w, Atom protocol) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(protocol);
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = long(w);
    XSendEvent(display, w, False, NoEventMask, &e);
    XFlush(display);
  }
  // The next event within ms milliseconds; false at the end of the time.
  bool Next(XEvent &e, int ms) const {
    if (XPending(display)) {
      XNextEvent(display, &e);
      return true;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    if (poll(&fd, 1, ms) <= 0) return false;
    if (!XPending(display)) return false;
    XNextEvent(display, &e);
    return true;
  }
};

TStartWatch::TStartWatch(const QString &display) : d_(std::make_unique<TData>()) {
  d_->display = XOpenDisplay(display.toLocal8Bit().constData());
  if (!d_->display) return;
  // A window that is gone by the time it is looked at (a splash, a frame torn down) is passed
  // over, not the end of this program as with Xlib's own handler.
  XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
  d_->root = DefaultRootWindow(d_->display);
  // The maps of top-level windows, and the answers to pings, which go to the root window with
  // one of these masks.
  XSelectInput(d_->display, d_->root, SubstructureNotifyMask | StructureNotifyMask);
  d_->protocols = XInternAtom(d_->display, "WM_PROTOCOLS", False);
  d_->ping = XInternAtom(d_->display, "_NET_WM_PING", False);
  d_->deleteWindow = XInternAtom(d_->display, "WM_DELETE_WINDOW", False);
  d_->netName = XInternAtom(d_->display, "_NET_WM_NAME", False);
  int damageError = 0;
  if (XDamageQueryExtension(d_->display, &d_->damageEvent, &damageError))
    d_->damage = XDamageCreate(d_->display, d_->root, XDamageReportRawRectangles);
  XSync(d_->display, False);
}

TStartWatch::~TStartWatch() {
  if (d_->display) XCloseDisplay(d_->display);
}

bool TStartWatch::Connected() const { return d_->display != nullptr; }

double TStartWatch::TimeStart(QProcess &child, const QString &program, const QStringList &args,
                              const QString &title, QString &error, const std::function<void()> &whileUp,
                              double *settled) {
  if (!d_->display) {
    error = "no X server";
    return -1;
  }
  XEvent e;
  while (XPending(d_->display)) XNextEvent(d_->display, &e);  // what earlier children left
  QElapsedTimer clock;
  clock.start();
  child.start(program, args);
  Window window = 0;
  double answered = -1, drawn = -1;
  const auto isDamage = [this](const XEvent &e) { return d_->damage && e.type == d_->damageEvent + XDamageNotify; };
  while (answered < 0 && clock.elapsed() < 60000) {
    if (!d_->Next(e, 100)) {
      if (child.state() == QProcess::NotRunning) break;
      continue;
    }
    if (isDamage(e)) {
      drawn = double(clock.nsecsElapsed()) / 1e6;
    } else if (e.type == MapNotify && !window && !e.xmap.override_redirect &&
        (window = d_->Titled(e.xmap.window, title)) != 0) {
      d_->SendProtocol(window, d_->ping);
    } else if (e.type == ClientMessage && window && e.xclient.message_type == d_->protocols &&
               Atom(e.xclient.data.l[0]) == d_->ping && Window(e.xclient.data.l[2]) == window) {
      answered = double(clock.nsecsElapsed()) / 1e6;
    }
  }
  if (answered < 0) error = window ? "the window did not answer" : "no window \"" + title + "\" was shown";
  if (answered >= 0 && settled) {
    if (!d_->damage) error = "the X server tells no damage";
    // Half a second without a drawing, within ten seconds of the start.
    while (error.isEmpty() && clock.elapsed() < 10000) {
      const double now = double(clock.nsecsElapsed()) / 1e6;
      if (now - std::max(drawn, answered) >= 500) break;
      if (d_->Next(e, 20) && isDamage(e)) drawn = double(clock.nsecsElapsed()) / 1e6;
    }
    *settled = std::max(drawn, answered);
  }
  if (answered >= 0 && whileUp) whileUp();
  if (window) d_->SendProtocol(window, d_->deleteWindow);
  if (!child.waitForFinished(30000)) {
    child.kill();
    child.waitForFinished(5000);
  }
  return answered;
}
