#pragma once
// A line edit with a key filter: a character that the filter does not accept is discarded with a
// beep. Pasted and context-menu-pasted text passes the same filter as a whole; drops are refused.
#include <QLineEdit>
#include <QString>

class TFilteredEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TFilteredEdit(QWidget *parent = nullptr);

  // The printable characters accepted; empty means no filter at all. Backspace and the copy, cut
  // and paste keys always pass; every other control character is rejected.
  void SetAccepted(const QString &chars) { accepted_ = chars; }
  const QString &Accepted() const { return accepted_; }
  bool Accepts(QChar c) const;

  // Pastes the clipboard text when every character of it passes the filter, else beeps.
  void FilteredPaste();

signals:
  // A key or a paste was rejected (the beep).
  void Rejected();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  void Reject();
  QString accepted_;
};

// The accepted sets of the system's entry fields.
namespace KeySets {
QString ChartName();  // blank, "-", digits, ASCII letters
QString Date();       // "-", ".", "/", digits
QString Latitude();   // blank, digits, N S n s
QString Longitude();  // blank, digits, E W e w
}  // namespace KeySets
