/*
 * Puts each message either to the installed hook or to a modal Qt box. The hook is looked up at
 * each call, so setting or emptying it takes effect from the next message on. With a hook in place
 * no box is built, and its answer goes through the same test as a pressed button.
 */
#include "platform/forms/MessageHook.h"

#include <QPushButton>
#include <QSet>

namespace {
// Made at the first call, so a hook can be set however early in the run.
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

bool MessageHook::ShowWarningOnce(QWidget *parent, const QString &text) {
  // Texts are told apart by their exact wording, and one answered by a hook counts as shown too.
  static QSet<QString> shown;
  if (shown.contains(text)) return false;
  // Noted before the box opens: the box runs its own event loop, and a call from there with the
  // same text must not open a second one.
  shown.insert(text);
  ShowWarning(parent, text);
  return true;
}

void MessageHook::ShowInformation(QWidget *parent, const QString &text) {
  // The hook gets the text as it was passed, with its CRs; only the box has them turned into line
  // feeds.
  if (Hook()) {
    Hook()(text, QMessageBox::Ok);
    return;
  }
  // The system's messages write a line break as a lone CR.
  QMessageBox::information(parent, QStringLiteral("Information"), QString(text).replace('\r', '\n'), QMessageBox::Ok);
}

QMessageBox::StandardButton MessageHook::Ask(QWidget *parent, const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
  // The default button is not passed on, so a hook cannot tell which one Enter would press.
  if (Hook()) return Hook()(text, buttons);
  return QMessageBox::question(parent, QStringLiteral("Confirm"), text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageHook::AskRetryOrDiscard(QWidget *parent, const QString &text) {
  const auto buttons = QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel;
  if (Hook()) return Hook()(text, buttons);
  // Built by hand because the static functions of QMessageBox cannot rename a button.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, buttons, parent);
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Close without saving"));
  box.setDefaultButton(QMessageBox::Retry);
  box.setEscapeButton(QMessageBox::Cancel);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool MessageHook::Confirm(QWidget *parent, const QString &text) {
  const auto buttons = QMessageBox::Yes | QMessageBox::No;
  // Whatever is not Yes counts as a refusal.
  if (Hook()) return Hook()(text, buttons) == QMessageBox::Yes;
  return QMessageBox::question(parent, QStringLiteral("Confirm"), text, buttons, QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton MessageHook::ConfirmOrCancel(QWidget *parent, const QString &text) {
  return Ask(parent, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

bool MessageHook::ConfirmWarning(QWidget *parent, const QString &text, bool noByDefault) {
  const auto buttons = QMessageBox::Yes | QMessageBox::No;
  if (Hook()) return Hook()(text, buttons) == QMessageBox::Yes;
  return QMessageBox::warning(parent, QStringLiteral("Warning"), text, buttons,
                              noByDefault ? QMessageBox::No : QMessageBox::NoButton) == QMessageBox::Yes;
}
