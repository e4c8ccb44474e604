#pragma once
// The tip-of-the-day dialog. Each showing continues after the tip that the last Close
// recorded in section "Tips".
#include <QDialog>

class QLabel;
class QCheckBox;

class TFormTips : public QDialog {
  Q_OBJECT
public:
  explicit TFormTips(QWidget *parent = nullptr);

  int CurrentTip() const { return current_; }

  // After the start's splash screen: the check box takes the stored "cbShowTips", and the
  // dialog shows when it is ticked.
  void ShowAfterSplash();
  void LoadTips();
  void BtnNextClick();
  void BtnPreviousClick();
  void BtnCloseClick();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ShowTip();
  QLabel *lblTip = nullptr;
  QCheckBox *CBShowTips = nullptr;
  int current_ = -1;
  bool loaded_ = false;
};
