#pragma once
// The about box: the program's name, version and copyright from the main window's version
// lines, and a button that brings the splash screen back until the user closes it.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class TFormSplash;

class TFormAbout : public QDialog {
  Q_OBJECT
public:
  explicit TFormAbout(QWidget *parent = nullptr);
  // The main window's version lines, read at every showing.
  std::function<std::vector<std::string>()> VersionLines;
  void bbSplashClick();
  TFormSplash *LastSplash() const { return splash_; }

signals:
  // Carried on from the splash screens it opens: their "&X" starts the status-bar clock.
  void StartClock();

protected:
  void showEvent(QShowEvent *event) override;

private:
  QLabel *lblVersion = nullptr;
  QLabel *lblCopyright = nullptr;
  QPointer<TFormSplash> splash_;
};
