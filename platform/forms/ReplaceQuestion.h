#pragma once
// The questions before the user's data replaces a file: one the user write-protected, which a
// rename would replace as the folder allows, and one that another program changed since the
// window read or wrote it, whose changes would be gone without a word.
#include <QString>
#include <optional>

#include "platform/ReadFile.h"
#include "platform/SaveFile.h"

class QWidget;

// "\"<full path>\" is read-only.\nReplace it all the same? It stays read-only."
QString ReadOnlyQuestion(const QString &path);
// "\"<full path>\" was changed by another program since it was opened here.\nReplace it with this
// document? Cancel keeps both: the file as the other program left it, and the document here."
QString ChangedQuestion(const QString &path);

// The rules of the write that replaces `path`. The user is asked first where another program
// changed the file since `seen` (Yes replaces it, Cancel keeps both), and where it is
// write-protected (Yes replaces it, and it stays write-protected); nullopt when the user keeps
// the file. The rules hold the file as it stands at the question, so that a change between the
// question and the write is not replaced either.
std::optional<TWriteRules> AskBeforeReplacing(QWidget *parent, const QString &path, const TFileStamp *seen = nullptr);

// The file a window's document was read from or last written to, as it stood then.
class TSeenFile {
public:
  static TFileStamp StampOf(const QString &path);
  // Taken before the file is read, so that a change while it is read counts as one.
  void Note(const QString &path, const TFileStamp &stamp);
  void Note(const QString &path) { Note(path, StampOf(path)); }
  // The stamp noted for `path`, or nullptr for another file.
  const TFileStamp *SeenFor(const QString &path) const;

private:
  QString path_;
  TFileStamp stamp_;
};
