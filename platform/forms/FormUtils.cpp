#include "platform/forms/FormUtils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <string>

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

void ShowError(QWidget *parent, const std::exception &error) {
  MessageHook::ShowError(parent, QString::fromUtf8(error.what()));
}

namespace {
int StoredInt(const TSettingsStore &store, const std::string &name, int deflt) {
  return ReadStoredInt(store, "Forms", name.c_str(), deflt);
}
}  // namespace

void SaveFormBounds(const QWidget *window, const char *prefix) {
  try {
    TSettingsStore store;
    const QRect r = window->frameGeometry();
    const std::string p = prefix;
    store.WriteInteger("Forms", p + "Top", r.y());
    store.WriteInteger("Forms", p + "Left", r.x());
    store.WriteInteger("Forms", p + "Width", r.width());
    store.WriteInteger("Forms", p + "Height", r.height());
  } catch (const std::exception &) {
    // A store that cannot be written keeps the bounds it had; closing a window goes on.
  }
}

void RestoreFormBounds(QWidget *window, const char *prefix) {
  const TSettingsStore store;
  const std::string p = prefix;
  const QRect frame = window->frameGeometry(), client = window->geometry();
  const int frameW = frame.width() - client.width(), frameH = frame.height() - client.height();
  QRect screen(0, 0, 1 << 14, 1 << 14);
  if (const QScreen *s = QGuiApplication::primaryScreen()) screen = s->virtualGeometry();
  const int top = StoredInt(store, p + "Top", 0);
  const int left = StoredInt(store, p + "Left", 0);
  int width = StoredInt(store, p + "Width", frame.width());
  int height = StoredInt(store, p + "Height", frame.height());
  if (width - frameW < window->minimumWidth() || width > screen.width()) width = frame.width();
  if (height - frameH < window->minimumHeight() || height > screen.height()) height = frame.height();
  window->move(std::clamp(left, screen.left() - width + 20, screen.right() - 20),
               std::clamp(top, screen.top(), screen.bottom() - 20));
  window->resize(std::max(1, width - frameW), std::max(1, height - frameH));
}
