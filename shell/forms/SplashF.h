#pragma once
// The splash screen. The one that the main window shows at start closes itself after three
// seconds, starts the status-bar clock and may open the tips; a splash opened from the about
// box stays until its "&X" is pressed.
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TFormSplash : public QWidget {
  Q_OBJECT
public:
  // With runTimer the three-second timer runs from creation.
  explicit TFormSplash(bool runTimer, QWidget *parent = nullptr);

  // Borderless, on top, 506 x 339 pixels; shown and painted at once.
  void ShowSplash();
  // For the about box: the close button shows and the timer stops.
  void KeepOpen();


  QTimer *SplashTimer() const { return timer_; }
  QString VersionText() const;

  void SplashTimerTimer();
  void BtnCloseClick();

signals:
  // Starts the main window's status-bar clock: when the timer fires, and on "&X".
  void StartClock();
  // After the timer's clock start: the tips, when the user keeps them at start.
  void ShowTips();

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QLabel *lblVersionInfo = nullptr;
  QPushButton *BtnClose = nullptr;
  QPlainTextEdit *MemoVersion = nullptr;
  QTimer *timer_ = nullptr;
  bool painted_ = false;  // since the last ShowSplash
};
