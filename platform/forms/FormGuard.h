#pragma once
// The one wrapper around a window's handlers: no exception leaves a Qt slot; the failure's own
// message (the exception's text) is shown in the error box over the window.
#include <functional>

class QWidget;

// Runs the handler; on a failure runs stop (to halt what would fail again while the box waits,
// such as a timer's steps) and then shows the message. True when the handler ran to its end.
bool RunGuarded(QWidget *window, const std::function<void()> &handler, const std::function<void()> &stop = {});

// A window's guard, held as its member and called around each handler: Guard([this] { ... }).
// stop runs on a failure before the box; after runs once the handler has ended either way (the
// window's actions follow what it did). Neither may throw.
class TFormGuard {
public:
  explicit TFormGuard(QWidget *window, std::function<void()> stop = {}, std::function<void()> after = {});
  bool operator()(const std::function<void()> &handler) const;

private:
  QWidget *window_;
  std::function<void()> stop_, after_;
};
