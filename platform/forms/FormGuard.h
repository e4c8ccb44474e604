#pragma once
// The one wrapper around a window's handlers: no exception leaves a Qt slot; the failure's own
// message (the exception's text) is shown in the error box over the window.
#include <exception>
#include <functional>
#include <type_traits>

class QWidget;

// The error box with the failure's text (platform/forms/FormUtils.h).
void ShowError(QWidget *parent, const std::exception &error);

namespace FormGuardDetail {
// Calls f unless it is an empty function.
template <class F>
void CallIfSet(F &f) {
  if constexpr (std::is_constructible_v<bool, F &>) {
    if (f) f();
  } else {
    f();
  }
}
inline void NoStop() {}
}  // namespace FormGuardDetail

// Runs the handler; on a failure runs stop (to halt what would fail again while the box waits,
// such as a timer's steps) and then shows the message. True when the handler ran to its end.
template <class Handler, class Stop = void (*)()>
bool RunGuarded(QWidget *window, Handler &&handler, Stop &&stop = FormGuardDetail::NoStop) {
  try {
    handler();
    return true;
  } catch (const std::exception &e) {
    FormGuardDetail::CallIfSet(stop);
    ShowError(window, e);
    return false;
  }
}

// A window's guard, held as its member and called around each handler: Guard([this] { ... }).
// stop runs on a failure before the box; after runs once the handler has ended either way (the
// window's actions follow what it did). Neither may throw.
class TFormGuard {
public:
  explicit TFormGuard(QWidget *window, std::function<void()> stop = {}, std::function<void()> after = {});
  template <class Handler>
  bool operator()(Handler &&handler) const {
    const bool done = RunGuarded(window_, handler, stop_);
    FormGuardDetail::CallIfSet(after_);
    return done;
  }

private:
  QWidget *window_;
  std::function<void()> stop_, after_;
};
