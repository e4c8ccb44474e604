/*
 * Asks the user for files, folders, a printer or a font, and works out the folder and name that a
 * save or a PDF starts from. Each question looks first at the shared answers pointer: when it is
 * set, that object replies and no dialog opens. A cancelled dialog gives an empty string or false.
 * The short forms of the file questions only fill in a TFileQuestion and hand it to the full ones.
 */
#include "platform/forms/FileDialogs.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/forms/MessageHook.h"

namespace {
// Not owned: the object must live until SetDialogAnswers is given another or null, which brings
// the dialogs back.
TDialogAnswers *answers = nullptr;
}  // namespace

void SetDialogAnswers(TDialogAnswers *a) { answers = a; }

QString TSaveProposal::Path() const { return Name.isEmpty() ? Folder : QDir(Folder).filePath(Name); }

// Splits a path into a folder that exists and a file name. If /home/docs exists but /home/docs/old
// does not, "/home/docs/old/a.rtf" gives the folder /home/docs and the name a.rtf. An empty path
// gives the current folder, an existing folder gives itself, both with no name.
TSaveProposal SaveProposal(const QString &path) {
  const QFileInfo file(QDir::current().absoluteFilePath(path.isEmpty() ? QStringLiteral(".") : path));
  TSaveProposal proposal;
  proposal.Name = path.isEmpty() || file.isDir() ? QString() : file.fileName();
  // The nearest folder above that is there; QDir::cdUp refuses to go up from a folder that is not.
  QString folder = QDir::cleanPath(proposal.Name.isEmpty() ? file.absoluteFilePath() : file.absolutePath());
  while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot()) folder = QFileInfo(folder).path();
  // The climb stops at a root even if that root is not there, as with an absent drive; the current
  // folder then serves.
  proposal.Folder = QFileInfo(folder).isDir() ? folder : QDir::currentPath();
  return proposal;
}

QString AskOpenFileName(QWidget *parent, const TFileQuestion &q) {
  if (answers) return answers->OpenFileName(q);
  QFileDialog dialog(parent, q.Title, q.Proposed, q.Filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!q.Suffix.isEmpty()) dialog.setDefaultSuffix(q.Suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

QString AskSaveFileName(QWidget *parent, const TFileQuestion &asked) {
  // The dialog starts in a folder that exists, with the file's name alone.
  const TSaveProposal start = SaveProposal(asked.Proposed);
  TFileQuestion q = asked;
  // An empty proposal stays empty for the answers object, although the dialog itself starts in the
  // current folder.
  if (!q.Proposed.isEmpty()) q.Proposed = start.Path();
  if (answers) return answers->SaveFileName(q);
  QFileDialog dialog(parent, q.Title, start.Folder, q.Filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!q.Suffix.isEmpty()) dialog.setDefaultSuffix(q.Suffix);
  if (!start.Name.isEmpty()) dialog.selectFile(start.Name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString path = dialog.selectedFiles().first();
  // Asked after the dialog has closed, about the path with any default suffix already added.
  // Refusing returns the same empty string as cancelling, so callers need one test only.
  if (q.ConfirmNewFile && !QFileInfo::exists(path) &&
      !MessageHook::Confirm(parent, path + "\nThis file does not exist.\nDo you want to create it?"))
    return QString();
  return path;
}

QString AskOpenFileName(QWidget *parent, const QString &filter) {
  return AskOpenFileName(parent, TFileQuestion{"Open", filter, QString(), "rtf"});
}

QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &proposed) {
  return AskSaveFileName(parent, TFileQuestion{"Save As", filter, proposed, "rtf", true});
}

QString AskFolder(QWidget *parent, const QString &caption, const QString &start) {
  if (answers) return answers->Folder(caption, start);
  return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

bool AskPrinter(QWidget *parent, QPrinter &printer) {
  if (answers) return answers->Printer(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool AskFont(QWidget *parent, QFont &font) {
  if (answers) return answers->Font(font);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, parent);
  // The caller's font is touched only on acceptance.
  if (ok) font = chosen;
  return ok;
}

void ProposePdfFile(QPrinter &printer, const QString &docPath, const QString &untitled) {
  // completeBaseName drops only the last suffix, so "plan.v2.rtf" proposes "plan.v2.pdf".
  QString name = docPath.isEmpty() ? untitled : QFileInfo(docPath).completeBaseName();
  // A slash in an untitled document's name would be read as a folder, so "a/b" becomes "a-b".
  name.replace('/', '-');
  if (name.trimmed().isEmpty()) name = "Untitled";
  QStringList folders;
  if (!docPath.isEmpty()) folders << QFileInfo(docPath).absolutePath();
  folders << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) << QDir::homePath() << QDir::tempPath();
  QString folder = QDir::tempPath();
  // The first folder that exists and can be written to wins, beginning with the document's own;
  // the temporary folder set above remains if none passes.
  for (const QString &f : folders) {
    const QFileInfo info(f);
    if (!f.isEmpty() && info.isDir() && info.isWritable()) {
      folder = info.absoluteFilePath();
      break;
    }
  }
  // A ".pdf" name turns the printer to PDF output; the system's default printer stays chosen
  // where there is one, and the name waits in the dialog's file field.
  printer.setOutputFileName(QDir(folder).filePath(name + ".pdf"));
  // Has to follow setOutputFileName, whose ".pdf" name would otherwise switch the format back to
  // PDF. With no printer installed the PDF format is kept.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFormat(QPrinter::NativeFormat);
}
