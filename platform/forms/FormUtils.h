#pragma once
// Small helpers that the windows share.
#include <QList>
#include <QString>

class QRect;
class QWidget;
#include <exception>
#include <string>

class TSettingsStore;

// A window's stored number (bounds, page, band places): the default when the value is missing
// or is not a whole number.
int ReadStoredInt(const TSettingsStore &store, const char *section, const char *name, int deflt);

// Writes a window's bounds as the values prefix + "Top", "Left", "Width" and "Height".
void WriteStoredBounds(TSettingsStore &store, const char *section, const std::string &prefix, const QRect &r);

// The message of a failed action in the error box (the one path of MessageHook).
void ShowError(QWidget *parent, const std::exception &error);

// The object of the list with that objectName, or null.
template <class T>
T *FindNamed(const QList<T *> &list, const QString &name) {
  for (T *o : list)
    if (o->objectName() == name) return o;
  return nullptr;
}

// Places a window centred over another one (or over the screen when there is none).
void CenterOn(QWidget *window, const QWidget *over);
