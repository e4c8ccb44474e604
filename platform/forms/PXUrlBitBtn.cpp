#include "platform/forms/PXUrlBitBtn.h"

#include "platform/forms/OpenUrl.h"

TPXUrlBitBtn::TPXUrlBitBtn(QWidget *parent) : QPushButton(parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::ButtonText, Qt::blue);
  setPalette(p);
  setCursor(Qt::PointingHandCursor);
  // Opening comes first; handlers connected later run after it, as the inherited click. Where no
  // browser starts, the user is given the address.
  connect(this, &QPushButton::clicked, this, [this] { OpenUrlOrSayWhere(window(), url_); });
}
