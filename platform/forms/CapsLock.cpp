#include "platform/forms/CapsLock.h"

#include <QGuiApplication>

#ifdef HORION_HAVE_X11
#include <X11/XKBlib.h>
#endif

bool CapsLockOn() {
#ifdef HORION_HAVE_X11
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  // One connection of our own, opened at the first call and kept for the run.
  static Display *display = XOpenDisplay(nullptr);
  if (!display) return false;
  unsigned int state = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) return false;
  return state & 1u;  // the first indicator is Caps Lock
#else
  return false;
#endif
}
