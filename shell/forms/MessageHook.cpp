/*
 * Shows errors, warnings and yes/no questions as modal boxes, unless a hook is set; then the hook
 * gets the text and the buttons and its answer stands for the user's.
 */
#include "shell/forms/MessageHook.h"

namespace {
// Made at the first call, so its order among other static objects does not matter; empty until
// SetHook fills it.
MessageHook::THook &Hook() {
  static MessageHook::THook hook;
  return hook;
}
}  // namespace

void MessageHook::SetHook(THook hook) { Hook() = std::move(hook); }

void MessageHook::ShowError(QWidget *parent, const QString &text) {
  if (Hook()) {
    Hook()(text, QMessageBox::Ok);
    return;
  }
  QMessageBox::critical(parent, QStringLiteral("Error"), text, QMessageBox::Ok);
}

void MessageHook::ShowWarning(QWidget *parent, const QString &text) {
  if (Hook()) {
    Hook()(text, QMessageBox::Ok);
    return;
  }
  QMessageBox::warning(parent, QStringLiteral("Warning"), text, QMessageBox::Ok);
}

// Any answer but Yes counts as a refusal.
bool MessageHook::Confirm(QWidget *parent, const QString &text) {
  const auto buttons = QMessageBox::Yes | QMessageBox::No;
  if (Hook()) return Hook()(text, buttons) == QMessageBox::Yes;
  return QMessageBox::question(parent, QStringLiteral("Confirm"), text, buttons) == QMessageBox::Yes;
}

bool MessageHook::ConfirmWarning(QWidget *parent, const QString &text) {
  const auto buttons = QMessageBox::Yes | QMessageBox::No;
  if (Hook()) return Hook()(text, buttons) == QMessageBox::Yes;
  return QMessageBox::warning(parent, QStringLiteral("Warning"), text, buttons) == QMessageBox::Yes;
}
