/*
 * Stores the callbacks that operator() later runs, and the window pointer, unowned.
 */
#include "platform/forms/FormGuard.h"

#include <utility>

TFormGuard::TFormGuard(QWidget *window, std::function<void()> stop, std::function<void()> after)
    : window_(window), stop_(std::move(stop)), after_(std::move(after)) {}
