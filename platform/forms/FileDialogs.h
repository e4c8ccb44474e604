#pragma once
// The modal dialogs of every window: a file to open, a file to save to, a folder, the printer and
// a font. An empty name or false is a cancel. Tests answer them in place of the user through one
// set of answers, as MessageHook answers the message boxes, so that no modal dialog waits for a
// click under the offscreen platform and no window carries a dialog of its own to replace.
#include <QString>

class QFont;
class QPrinter;
class QWidget;

// Where a save dialog starts for a proposed file: its folder as an absolute path, or where that
// is not there (yet) the nearest folder above it that is, else the working folder; and the
// file's name. A dialog given a relative path resolves it once more within that path's folder.
struct TSaveProposal {
  QString Folder, Name;
  QString Path() const;
};
TSaveProposal SaveProposal(const QString &path);

// What a file dialog asks: its title, its filter, the name it proposes, the suffix a name typed
// without one takes, and (a save) whether a name that names no file is first confirmed.
struct TFileQuestion {
  QString Title;
  QString Filter;
  QString Proposed;
  QString Suffix;
  bool ConfirmNewFile = false;
};

QString AskOpenFileName(QWidget *parent, const TFileQuestion &question);
QString AskSaveFileName(QWidget *parent, const TFileQuestion &question);
// The rich-text windows' dialogs: "Open" and "Save As" with the suffix "rtf"; a save to a name
// that names no file is first confirmed.
QString AskOpenFileName(QWidget *parent, const QString &filter);
QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &proposed = QString());
QString AskFolder(QWidget *parent, const QString &caption, const QString &start);
bool AskPrinter(QWidget *parent, QPrinter &printer);
// The font dialog started at font; on OK font is the chosen one.
bool AskFont(QWidget *parent, QFont &font);

// What answers the dialogs in place of the user; every answer not overridden is a cancel.
class TDialogAnswers {
public:
  virtual ~TDialogAnswers() = default;
  virtual QString OpenFileName(const TFileQuestion &) { return QString(); }
  // In place of the whole save: the dialog and its confirmation of a new file.
  virtual QString SaveFileName(const TFileQuestion &) { return QString(); }
  virtual QString Folder(const QString & /*caption*/, const QString & /*start*/) { return QString(); }
  virtual bool Printer(QPrinter &) { return false; }
  virtual bool Font(QFont &) { return false; }
};
// Null puts the real dialogs back.
void SetDialogAnswers(TDialogAnswers *answers);

// Names the print job and proposes, should the user print to a file, the document's own name
// with ".pdf": beside the document when its folder takes files, else in the user's documents,
// home or temporary folder, the first that does. `docPath` empty: `untitled` is the name.
// A printer of the system stays the one chosen.
void ProposePdfFile(QPrinter &printer, const QString &docPath, const QString &untitled);
