#include "platform/forms/FormUtils.h"

#include <QRect>

#include <QScreen>
#include <QWidget>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"

void CenterOn(QWidget *window, const QWidget *over) {
  QRect area;
  if (over && over->isVisible()) area = over->frameGeometry();
  else if (QScreen *screen = window->screen()) area = screen->availableGeometry();
  else return;
  const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
  window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

int ReadStoredInt(const TSettingsStore &store, const char *section, const char *name, int deflt) {
  int value = deflt;
  return TryStrToInt(Trim(store.ReadString(section, name, std::to_string(deflt))), value) ? value : deflt;
}

void WriteStoredBounds(TSettingsStore &store, const char *section, const std::string &prefix, const QRect &r) {
  store.WriteInteger(section, prefix + "Top", r.y());
  store.WriteInteger(section, prefix + "Left", r.x());
  store.WriteInteger(section, prefix + "Width", r.width());
  store.WriteInteger(section, prefix + "Height", r.height());
}

void ShowError(QWidget *parent, const std::exception &error) {
  MessageHook::ShowError(parent, QString::fromUtf8(error.what()));
}
