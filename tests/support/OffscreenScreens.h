#pragma once
// A window test's main on screens of its own: the offscreen platform given the screens of a JSON
// list ({"screens": [{"name", "x", "y", "width", "height"[, "logicalDpi", "logicalBaseDpi"]}]}).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

template <class TTest>
int ExecOnScreens(int argc, char **argv, const char *screens) {
  QTemporaryDir dir;
  QFile config(dir.filePath("screens.json"));
  if (!config.open(QIODevice::WriteOnly) || config.write(screens) < 0) return 1;
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
  QApplication app(argc, argv);
  TTest test;
  return QTest::qExec(&test, argc, argv);
}
