#include "platform/forms/FormGuard.h"

#include <exception>
#include <utility>

#include "platform/forms/FormUtils.h"

bool RunGuarded(QWidget *window, const std::function<void()> &handler, const std::function<void()> &stop) {
  try {
    handler();
    return true;
  } catch (const std::exception &e) {
    if (stop) stop();
    ShowError(window, e);
    return false;
  }
}

TFormGuard::TFormGuard(QWidget *window, std::function<void()> stop, std::function<void()> after)
    : window_(window), stop_(std::move(stop)), after_(std::move(after)) {}

bool TFormGuard::operator()(const std::function<void()> &handler) const {
  const bool done = RunGuarded(window_, handler, stop_);
  if (after_) after_();
  return done;
}
