#pragma once
// The handle at the start of a tool band: dragging it moves the band inside its control bar.
#include <QWidget>
#include <functional>

class QToolBar;

class TBandGrip : public QWidget {
public:
  // moveBand receives the band's new top-left corner in its parent's coordinates.
  TBandGrip(QWidget *band, std::function<void(QPoint)> moveBand);

protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *) override { dragging_ = false; }

private:
  QWidget *band_;
  std::function<void(QPoint)> moveBand_;
  QPoint grab_;
  bool dragging_ = false;
};
