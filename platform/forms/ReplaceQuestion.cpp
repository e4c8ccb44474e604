#include "platform/forms/ReplaceQuestion.h"

#include <QFile>
#include <QFileInfo>

#include "platform/forms/MessageHook.h"

QString ReadOnlyQuestion(const QString &path) {
  return "\"" + QFileInfo(path).absoluteFilePath() + "\" is read-only.\nReplace it all the same? It stays read-only.";
}

std::optional<TWriteRules> AskBeforeReplacing(QWidget *parent, const QString &path) {
  TWriteRules rules;
  if (WriteProtected(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString())) {
    if (!MessageHook::ConfirmWarning(parent, ReadOnlyQuestion(path), true)) return std::nullopt;
    rules.ReplaceReadOnly = true;
  }
  return rules;
}
