#include "platform/forms/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/forms/MessageHook.h"

QString AskOpenFileName(QWidget *parent, const QString &filter) {
  QFileDialog dialog(parent, "Open", QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("rtf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &proposed) {
  QFileDialog dialog(parent, "Save As", proposed, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("rtf");
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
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
