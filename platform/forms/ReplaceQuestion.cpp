/*
 * Asks the user before a file is replaced and turns the answers into the rules for the write; no
 * rules means the user declined. TSeenFile holds the stamp of the file as last noted, which the
 * caller passes in as seen to find out whether another program has changed it since.
 */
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

QString ChangedQuestion(const QString &path, const QString &what, const QString &kept) {
  return "\"" + QFileInfo(path).absoluteFilePath() + "\" was changed by another program since it was opened here.\n" +
         "Replace it with " + what + "? Cancel keeps both: the file as the other program left it, and " + kept + ".";
}

QString LinkQuestion(const QString &path, const QString &leadsTo, const QString &what) {
  // Chooses the verb by the last letter: "settings" are not kept, "the list" is not kept.
  const bool plural = what.endsWith('s');
  return "\"" + QFileInfo(path).absoluteFilePath() + "\" is a symbolic link to \"" + leadsTo + "\".\nHorion keeps " +
         what + " in a file of its own in its folder, and never writes through a link. Replace the link with that " +
         "file? The file the link leads to stays as it is.\nNo leaves both as they are, and " + what +
         (plural ? " are" : " is") + " not kept.";
}

std::optional<TWriteRules> AskBeforeReplacingOwnFile(QWidget *parent, const QString &path, const QString &what,
                                                     const TFileStamp *seen, const QString &kept) {
  // A link is settled first and by this one question: the changed and read-only questions below
  // are not asked for it, and its rules carry no stamp.
  if (const std::optional<std::string> link = LinkAt(NativePath(path))) {
    if (!MessageHook::ConfirmWarning(parent, LinkQuestion(path, QFile::decodeName(QByteArray::fromStdString(*link)), what),
                                     true))
      return std::nullopt;
    TWriteRules rules;
    rules.OwnFile = rules.ReplaceLink = true;
    return rules;
  }
  std::optional<TWriteRules> rules = AskBeforeReplacing(parent, path, seen, what, kept.isEmpty() ? "yours here" : kept);
  if (rules) rules->OwnFile = true;
  return rules;
}

std::optional<TWriteRules> AskBeforeReplacing(QWidget *parent, const QString &path, const TFileStamp *seen,
                                              const QString &what, const QString &kept) {
  TWriteRules rules;
  // Taken once, before any question, and handed on in the rules as it is. A stamp taken after the
  // answers would pass off a change made while a box stood open as one the user had agreed to.
  const TFileStamp now = TSeenFile::StampOf(path);
  // Cancel is the default: what the other program wrote is not lost to a key pressed by habit.
  if (seen && now.Regular && !(now == *seen) &&
      MessageHook::Ask(parent, ChangedQuestion(path, what, kept), QMessageBox::Yes | QMessageBox::Cancel,
                       QMessageBox::Cancel) != QMessageBox::Yes)
    return std::nullopt;
  // Asked on top of the question above, so a file both changed and read-only needs two consents.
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

// Null when nothing was noted or the path is another one. Paths are compared as absolute text,
// without following links. The pointer leads into this object, so the next Note changes what it
// shows.
const TFileStamp *TSeenFile::SeenFor(const QString &path) const {
  return !path_.isEmpty() && QFileInfo(path).absoluteFilePath() == path_ ? &stamp_ : nullptr;
}
