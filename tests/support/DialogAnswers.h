#pragma once
// The windows' modal dialogs answered in place of the user while the object lives; a question
// without an answer set is cancelled.
#include <QFont>
#include <QPrinter>
#include <QString>
#include <functional>

#include "platform/forms/FileDialogs.h"

struct TAnsweredDialogs : TDialogAnswers {
  std::function<QString(const TFileQuestion &)> open, save;
  std::function<QString(const QString &caption, const QString &start)> folder;
  std::function<bool(QPrinter &)> printer;
  std::function<bool(QFont &)> font;

  TAnsweredDialogs() { SetDialogAnswers(this); }
  ~TAnsweredDialogs() override { SetDialogAnswers(nullptr); }
  TAnsweredDialogs(const TAnsweredDialogs &) = delete;
  TAnsweredDialogs &operator=(const TAnsweredDialogs &) = delete;

  QString OpenFileName(const TFileQuestion &q) override { return open ? open(q) : QString(); }
  QString SaveFileName(const TFileQuestion &q) override { return save ? save(q) : QString(); }
  QString Folder(const QString &caption, const QString &start) override {
    return folder ? folder(caption, start) : QString();
  }
  bool Printer(QPrinter &p) override { return printer && printer(p); }
  bool Font(QFont &f) override { return font && font(f); }
};

// A print dialog's OK that prints into a PDF file.
inline std::function<bool(QPrinter &)> PrintToPdf(const QString &path) {
  return [path](QPrinter &printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
}
