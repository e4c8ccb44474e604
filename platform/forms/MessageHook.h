#pragma once
// The message boxes of every window: errors, warnings and confirmations. Tests install a hook
// that answers in place of the user, so that no modal box waits for a click under the offscreen
// platform.
#include <QMessageBox>
#include <QString>
#include <functional>

namespace MessageHook {
// Receives the text and the buttons; returns the button the user would press.
using THook = std::function<QMessageBox::StandardButton(const QString &text, QMessageBox::StandardButtons buttons)>;
void SetHook(THook hook);  // an empty hook restores the real boxes

void ShowError(QWidget *parent, const QString &text);
void ShowWarning(QWidget *parent, const QString &text);
void ShowInformation(QWidget *parent, const QString &text);
// A warning about what stays wrong until the user mends it (a setting, a file): told once a run,
// however often the window that finds it is shown again. True when it was shown now.
bool ShowWarningOnce(QWidget *parent, const QString &text);
// A confirmation with Yes and No, No the default; true for Yes.
bool Confirm(QWidget *parent, const QString &text);
// The same as a warning; No the default where asked.
bool ConfirmWarning(QWidget *parent, const QString &text, bool noByDefault = false);
// A confirmation with the given buttons; the one pressed (Escape gives Cancel where offered).
// The default button, where one is given, is the one Enter presses.
QMessageBox::StandardButton Ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
// An error that something could not be saved, with Retry, "Close without saving" (Discard) and
// Cancel (also Escape); the button pressed.
QMessageBox::StandardButton AskRetryOrDiscard(QWidget *parent, const QString &text);
// A confirmation with Yes, No and Cancel; the button pressed.
QMessageBox::StandardButton ConfirmOrCancel(QWidget *parent, const QString &text);
}  // namespace MessageHook
