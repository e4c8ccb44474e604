#pragma once
// The program's help, as every window asks for it: a page by its context number, in the one
// help window (platform/forms/HelpF.h), which no window reaches itself.
class QWidget;

// Opens the help window at a context: what every Help button, Contents action and F1 call. The
// help stands above the window it is opened from (by default the active one), also when that
// window stays on top of the others.
void ShowHelp(int context, const QWidget *from = nullptr);
// Gives a window its help context, which F1 opens where the window has no action of its own
// on that key.
void SetHelpContext(QWidget *window, int context);
// Installs the application-wide F1 key (once).
void InstallHelpKey();
// Frees the help window; the application object calls it before the application ends.
void CloseHelpWindow();
