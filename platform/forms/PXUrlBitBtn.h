#pragma once
// A button with a picture that opens its address when clicked.
#include <QPushButton>

class TPXUrlBitBtn : public QPushButton {
  Q_OBJECT
public:
  explicit TPXUrlBitBtn(QWidget *parent = nullptr);
  const QString &URL() const { return url_; }
  void SetURL(const QString &url) { url_ = url; }

private:
  QString url_;
};
