#pragma once
// Confirmations answered in place of the user while it lives: each question with Yes and No goes
// to Answer (Yes when it returns true), any other box is answered OK. The real boxes come back
// at its end.
#include <QMessageBox>
#include <QString>
#include <functional>

#include "platform/forms/MessageHook.h"

struct TConfirmAnswers {
  std::function<bool(const QString &question)> Answer;

  explicit TConfirmAnswers(std::function<bool(const QString &)> answer) : Answer(std::move(answer)) {
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons buttons) {
      if (!buttons.testFlag(QMessageBox::Yes)) return QMessageBox::Ok;
      return Answer(text) ? QMessageBox::Yes : QMessageBox::No;
    });
  }
  ~TConfirmAnswers() { MessageHook::SetHook({}); }
  TConfirmAnswers(const TConfirmAnswers &) = delete;
  TConfirmAnswers &operator=(const TConfirmAnswers &) = delete;
};
