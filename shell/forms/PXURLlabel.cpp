/*
 * Shows an address as a link and, on a left release inside the label, opens it before emitting
 * Click.
 */
#include "shell/forms/PXURLlabel.h"

#include <QMouseEvent>

#include "platform/forms/OpenUrl.h"

TPXURLLabel::TPXURLLabel(QWidget *parent) : QLabel(parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  setPalette(p);
  setCursor(Qt::PointingHandCursor);
}

void TPXURLLabel::SetURL(const QString &url) {
  if (url == url_) return;
  // Compares with the old address, so this must run before url_ changes; a caption of its own
  // stays.
  if (text().isEmpty() || text() == url_) setText(url);
  url_ = url;
}

void TPXURLLabel::SetCaption(const QString &caption) { setText(caption.isEmpty() ? url_ : caption); }

void TPXURLLabel::mouseReleaseEvent(QMouseEvent *event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  OpenUrlOrSayWhere(window(), url_);
  emit Click();
}
