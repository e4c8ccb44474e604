#pragma once
// The dialogs of the rich-text windows: a file to open, a file to save to (asking before one is
// created), and the printer. An empty name or false is a cancel.
#include <QString>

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

QString AskOpenFileName(QWidget *parent, const QString &filter);
QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &proposed = QString());
bool AskPrinter(QWidget *parent, QPrinter &printer);
// Names the print job and proposes, should the user print to a file, the document's own name
// with ".pdf": beside the document when its folder takes files, else in the user's documents,
// home or temporary folder, the first that does. `docPath` empty: `untitled` is the name.
// A printer of the system stays the one chosen.
void ProposePdfFile(QPrinter &printer, const QString &docPath, const QString &untitled);
