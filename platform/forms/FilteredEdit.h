#pragma once
// A line edit with a key filter: a character that the filter does not accept is discarded with a
// beep. Pasted and context-menu-pasted text passes the same filter as a whole; drops are refused.
// Without a filter it takes what typing takes: a paste or a drop loses its control characters,
// a line break in it becoming a blank, as typing puts none in.
#include <QLineEdit>
#include <QString>

class QAction;
class QMenu;

class TFilteredEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TFilteredEdit(QWidget *parent = nullptr);

  // The printable characters accepted; empty means no filter at all. Backspace and the copy, cut
  // and paste keys always pass; every other control character is rejected, Enter too, so that it
  // presses no button of the window.
  void SetAccepted(const QString &chars) {
    accepted_ = chars;
    setAcceptDrops(chars.isEmpty());
  }
  // The text without control characters, each run of line breaks a blank between words.
  static QString WithoutControls(const QString &text);
  const QString &Accepted() const { return accepted_; }
  bool Accepts(QChar c) const;

  // Pastes the clipboard text when every character of it passes the filter, else beeps.
  void FilteredPaste();
  // The same for the window system's selection (middle-button paste).
  void FilteredPasteSelection();

  // The paste entry of a standard edit menu, or null.
  static QAction *PasteActionOf(QMenu *menu);

signals:
  // A key or a paste was rejected (the beep).
  void Rejected();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  // Text that an input method commits (dead keys, compose) meets the filter like typed keys.
  void inputMethodEvent(QInputMethodEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  // The middle-button paste of the selection.
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void Reject();
  void PasteText(const QString &text);
  void DropControls();
  QString accepted_;
};

// The accepted sets of the system's entry fields.
namespace KeySets {
QString ChartName();  // blank, "-", digits, ASCII letters
QString Date();       // "-", ".", "/", digits
QString Latitude();   // blank, digits, N S n s
QString Longitude();  // blank, digits, E W e w
}  // namespace KeySets
