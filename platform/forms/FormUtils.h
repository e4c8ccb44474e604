#pragma once
// Small helpers that the windows share.
#include <QString>

class QWidget;
#include <exception>

// The message of a failed action in the error box (the one path of MessageHook).
void ShowError(QWidget *parent, const std::exception &error);

// Places a window centred over another one (or over the screen when there is none).
void CenterOn(QWidget *window, const QWidget *over);
