#pragma once
// The about box: the program's name, version and copyright from the main window's version
// lines, and a button that brings the splash screen back until the user closes it.
#include <QDialog>
#include <QPointer>

class QLabel;
class TFormSplash;

class TFormAbout : public QDialog {
  Q_OBJECT
public:
  explicit TFormAbout(QWidget *parent = nullptr);
  void bbSplashClick();
  TFormSplash *LastSplash() const { return splash_; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  QLabel *lblVersion = nullptr;
  QLabel *lblCopyright = nullptr;
  QPointer<TFormSplash> splash_;
};
