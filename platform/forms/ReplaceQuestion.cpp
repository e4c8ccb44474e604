#include "platform/forms/ReplaceQuestion.h"

#include <QFile>
#include <QFileInfo>

#include "platform/forms/MessageHook.h"

namespace {
std::string NativePath(const QString &path) { return QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString(); }
}  // namespace

QString ReadOnlyQuestion(const QString &path) {
  return "\"" + QFileInfo(path).absoluteFilePath() + "\" is read-only.\nReplace it all the same? It stays read-only.";
}

QString ChangedQuestion(const QString &path) {
  return "\"" + QFileInfo(path).absoluteFilePath() +
         "\" was changed by another program since it was opened here.\nReplace it with this document? Cancel keeps "
         "both: the file as the other program left it, and the document here.";
}

std::optional<TWriteRules> AskBeforeReplacing(QWidget *parent, const QString &path, const TFileStamp *seen) {
  TWriteRules rules;
  const TFileStamp now = TSeenFile::StampOf(path);
  if (seen && now.Regular && !(now == *seen) &&
      MessageHook::Ask(parent, ChangedQuestion(path), QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
    return std::nullopt;
  if (WriteProtected(NativePath(path))) {
    if (!MessageHook::ConfirmWarning(parent, ReadOnlyQuestion(path), true)) return std::nullopt;
    rules.ReplaceReadOnly = true;
  }
  rules.Unchanged = now;
  return rules;
}

TFileStamp TSeenFile::StampOf(const QString &path) { return FileStampOf(NativePath(path)); }

void TSeenFile::Note(const QString &path, const TFileStamp &stamp) {
  path_ = QFileInfo(path).absoluteFilePath();
  stamp_ = stamp;
}

const TFileStamp *TSeenFile::SeenFor(const QString &path) const {
  return !path_.isEmpty() && QFileInfo(path).absoluteFilePath() == path_ ? &stamp_ : nullptr;
}
