/*
 * Paints a toolbar handle and turns a left-button drag into positions for the band, which the
 * signal's receiver has to apply.
 */
#include "platform/forms/BandGrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TBandGrip::TBandGrip(QWidget *band) : band_(band) {
  setObjectName(band->objectName() + "Grip");
  setFixedWidth(10);
  setCursor(Qt::SizeAllCursor);
}

void TBandGrip::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  opt.state |= QStyle::State_Horizontal;
  style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &opt, &p, this);
}

void TBandGrip::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  // Kept in the band's coordinates: cursor at x 120 in the parent, grabbed at 5, gives a left edge
  // of 115.
  grab_ = band_->mapFromGlobal(e->globalPosition().toPoint());
  dragging_ = true;
}

void TBandGrip::mouseMoveEvent(QMouseEvent *e) {
  if (dragging_) emit Dragged(band_->parentWidget()->mapFromGlobal(e->globalPosition().toPoint()) - grab_);
}
