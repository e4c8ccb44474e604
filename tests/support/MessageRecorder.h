#pragma once
// Message boxes answered in place of the user: each text shown is kept in order, answered OK.
#include <QMessageBox>
#include <QStringList>

#include "platform/forms/MessageHook.h"

inline void RecordMessages(QStringList &messages) {
  MessageHook::SetHook([&messages](const QString &text, QMessageBox::StandardButtons) {
    messages << text;
    return QMessageBox::Ok;
  });
}
