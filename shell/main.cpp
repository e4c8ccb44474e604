#include <QApplication>

#include "shell/HorionApp.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Horion");
  int result = 0;
  {
    THorionApp horion;
    horion.ShowMainWindow();
    result = QApplication::exec();
  }
  return result;
}
