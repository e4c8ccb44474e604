#pragma once
// The application object of the targets that make windows: the offscreen platform, and the
// process's own folder and settings, so that what a target writes stays there.
#include <QApplication>
#include <QDir>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

inline void StartOffscreenApplication() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  UseFuzzHome();
  QDir::setCurrent(QString::fromStdString(FuzzFolder()));
  static int argc = 1;
  static char name[] = "horion-fuzz";
  static char *argv[] = {name, nullptr};
  new QApplication(argc, argv);  // never destroyed: the windows outlive every static object
  TSettingsStore::SetNoticeHandler([](const std::string &) {});
}

