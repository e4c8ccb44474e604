#pragma once
// Small helpers that the windows share.
#include <QString>

class QWidget;
#include <exception>

class TSettingsStore;

// A window's stored number (bounds, page, band places): the default when the value is missing
// or is not a whole number.
int ReadStoredInt(const TSettingsStore &store, const char *section, const char *name, int deflt);

// The message of a failed action in the error box (the one path of MessageHook).
void ShowError(QWidget *parent, const std::exception &error);

// Places a window centred over another one (or over the screen when there is none).
void CenterOn(QWidget *window, const QWidget *over);

// A window's outer bounds in the settings section "Forms", under the value names prefix + "Top",
// "Left", "Width", "Height" ("EphTop" ...). Missing values give 0 for the place and the current
// size; a stored value that is no number, or a size beyond the screen or below the window's
// minimum, is not taken.
void SaveFormBounds(const QWidget *window, const char *prefix);
void RestoreFormBounds(QWidget *window, const char *prefix);
