#pragma once
// The about box: the program's name, version and copyright from the program's version lines
// (the main window's memo holds the same), and a button that brings the splash screen back until
// the user closes it.
#include <QDialog>

class QLabel;

class TFormAbout : public QDialog {
  Q_OBJECT
public:
  explicit TFormAbout(QWidget *parent = nullptr);
  void bbSplashClick();

signals:
  // The splash screen is asked for, to stay until its "&X" is pressed (which starts the
  // status-bar clock).
  void SplashWanted();

protected:
  void showEvent(QShowEvent *event) override;

private:
  QLabel *lblVersion = nullptr;
  QLabel *lblCopyright = nullptr;
};
