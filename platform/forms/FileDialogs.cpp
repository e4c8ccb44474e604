#include "platform/forms/FileDialogs.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/forms/MessageHook.h"

QString TSaveProposal::Path() const { return Name.isEmpty() ? Folder : QDir(Folder).filePath(Name); }

TSaveProposal SaveProposal(const QString &path) {
  const QFileInfo file(QDir::current().absoluteFilePath(path.isEmpty() ? QStringLiteral(".") : path));
  TSaveProposal proposal;
  proposal.Name = path.isEmpty() || file.isDir() ? QString() : file.fileName();
  QDir folder(proposal.Name.isEmpty() ? file.absoluteFilePath() : file.absolutePath());
  while (!folder.exists() && !folder.isRoot() && folder.cdUp()) {
  }
  proposal.Folder = folder.exists() ? folder.absolutePath() : QDir::currentPath();
  return proposal;
}

QString AskOpenFileName(QWidget *parent, const QString &filter) {
  QFileDialog dialog(parent, "Open", QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("rtf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &proposed) {
  const TSaveProposal start = SaveProposal(proposed);
  QFileDialog dialog(parent, "Save As", start.Folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("rtf");
  if (!start.Name.isEmpty()) dialog.selectFile(start.Name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString path = dialog.selectedFiles().first();
  if (!QFileInfo::exists(path) &&
      !MessageHook::Confirm(parent, path + "\nThis file does not exist.\nDo you want to create it?"))
    return QString();
  return path;
}

bool AskPrinter(QWidget *parent, QPrinter &printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void ProposePdfFile(QPrinter &printer, const QString &docPath, const QString &untitled) {
  QString name = docPath.isEmpty() ? untitled : QFileInfo(docPath).completeBaseName();
  name.replace('/', '-');
  if (name.trimmed().isEmpty()) name = "Untitled";
  QStringList folders;
  if (!docPath.isEmpty()) folders << QFileInfo(docPath).absolutePath();
  folders << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) << QDir::homePath() << QDir::tempPath();
  QString folder = QDir::tempPath();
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
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFormat(QPrinter::NativeFormat);
}
