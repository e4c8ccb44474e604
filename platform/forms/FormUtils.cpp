#include "platform/forms/FormUtils.h"

#include "platform/forms/MessageHook.h"

#include <QScreen>
#include <QWidget>

void CenterOn(QWidget *window, const QWidget *over) {
  QRect area;
  if (over && over->isVisible()) area = over->frameGeometry();
  else if (QScreen *screen = window->screen()) area = screen->availableGeometry();
  else return;
  const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
  window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

void ShowError(QWidget *parent, const std::exception &error) {
  MessageHook::ShowError(parent, QString::fromUtf8(error.what()));
}
