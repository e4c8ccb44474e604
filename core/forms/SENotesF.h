#pragma once
// The notes window of the ephemeris driver: one memo that receives the library's messages.
// It comes up (not modally) when a note arrives that the options do not hide, and closing it
// only hides it; the memo keeps every line.
#include <QDialog>

class QPlainTextEdit;
class TFormSwissEph;

class TFormSENotes : public QDialog {
  Q_OBJECT
public:
  explicit TFormSENotes(QWidget *parent = nullptr);

  QPlainTextEdit *SENotes() const { return memo_; }
  // Installs this window as the driver's note handler.
  void Attach(TFormSwissEph &driver);
  // One line into the memo; the window is shown when showWindow is true.
  void AddNote(const QString &line, bool showWindow);

private:
  QPlainTextEdit *memo_;
};
