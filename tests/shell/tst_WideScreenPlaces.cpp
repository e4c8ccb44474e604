// The first places of the windows on the wide screen of a small notebook, where a dialog centred
// over the chart view would reach up over its bands: clear of them and alike in every run.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/FirstPlaces.h"

class TestWideScreenPlaces : public QObject {
  Q_OBJECT

private slots:
  void firstPlacesAreClearOfTheirOpenersBandsInEveryRun() { CheckFirstPlacesOverRuns(); }
};

int main(int argc, char **argv) {
  QTemporaryDir dir;
  QFile config(dir.filePath("screen.json"));
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1366, "height": 768}]})") < 0)
    return 1;
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
  QApplication app(argc, argv);
  TestWideScreenPlaces test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_WideScreenPlaces.moc"
