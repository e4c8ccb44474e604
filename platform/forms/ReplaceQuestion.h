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
// `what` names what replaces it, in place of "this document" (and of "the document here").
QString ChangedQuestion(const QString &path, const QString &what = "this document",
                        const QString &kept = "the document here");
// "\"<full path>\" is a symbolic link to \"<where it leads>\".\nHorion keeps <what> in a file of
// its own in its folder, and never writes through a link. Replace the link with that file? The
// file the link leads to stays as it is.\nNo leaves both as they are, and <what> <is> not kept."
QString LinkQuestion(const QString &path, const QString &leadsTo, const QString &what);

// The rules of the write that replaces `path`. The user is asked first where another program
// changed the file since `seen` (Yes replaces it, Cancel keeps both), and where it is
// write-protected (Yes replaces it, and it stays write-protected); nullopt when the user keeps
// the file. The rules hold the file as it stands at the question, so that a change between the
// question and the write is not replaced either.
std::optional<TWriteRules> AskBeforeReplacing(QWidget *parent, const QString &path, const TFileStamp *seen = nullptr,
                                              const QString &what = "this document",
                                              const QString &kept = "the document here");
// The same for a file of the program's own (TWriteRules::OwnFile), which `what` names ("the
// retained charts"): a symbolic link in its place is replaced only after the LinkQuestion, No
// the default; the file it leads to is never written.
std::optional<TWriteRules> AskBeforeReplacingOwnFile(QWidget *parent, const QString &path, const QString &what,
                                                     const TFileStamp *seen = nullptr, const QString &kept = {});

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
