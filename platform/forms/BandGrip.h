#pragma once
// The handle at the start of a tool band: dragging it moves the band inside its control bar.
#include <QWidget>

class TBandGrip : public QWidget {
  Q_OBJECT
public:
  explicit TBandGrip(QWidget *band);

signals:
  // The band's new top-left corner in its parent's coordinates, while it is dragged.
  void Dragged(QPoint topLeft);

protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *) override { dragging_ = false; }

private:
  QWidget *band_;
  QPoint grab_;
  bool dragging_ = false;
};
