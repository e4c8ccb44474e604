#pragma once
// The question before the user's data replaces a file the user write-protected: a rename would
// replace it as the folder allows, and the protection would be gone without a word.
#include <QString>
#include <optional>

#include "platform/SaveFile.h"

class QWidget;

// "\"<full path>\" is read-only.\nReplace it all the same? It stays read-only."
QString ReadOnlyQuestion(const QString &path);
// The rules of the write that replaces `path`: asked first where the file is write-protected
// (Yes replaces it, and it stays write-protected); nullopt when the user keeps the file.
std::optional<TWriteRules> AskBeforeReplacing(QWidget *parent, const QString &path);
