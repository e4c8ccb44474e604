#pragma once
// A label that opens its address when clicked; blue, underlined, with the hand cursor.
#include <QLabel>

class TPXURLLabel : public QLabel {
  Q_OBJECT
public:
  explicit TPXURLLabel(QWidget *parent = nullptr);

  const QString &URL() const { return url_; }
  // A caption that was empty or showed the old address follows the new one.
  void SetURL(const QString &url);
  // An empty caption shows the address instead.
  void SetCaption(const QString &caption);

signals:
  void Click();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QString url_;
};
