// The first places of the windows on the wide screen of a small notebook, where a dialog centred
// over the chart view would reach up over its bands: clear of them and alike in every run.
#include <QApplication>
#include <QTest>

#include "support/FirstPlaces.h"
#include "support/OffscreenScreens.h"

class TestWideScreenPlaces : public QObject {
  Q_OBJECT

private slots:
  void firstPlacesAreClearOfTheirOpenersBandsInEveryRun() { CheckFirstPlacesOverRuns(); }
};

int main(int argc, char **argv) {
  return ExecOnScreens<TestWideScreenPlaces>(argc, argv,
                                  R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1366, "height": 768}]})");
}

#include "tst_WideScreenPlaces.moc"
