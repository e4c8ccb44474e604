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
