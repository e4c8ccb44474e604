#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Horion");
  QMainWindow window;
  window.setWindowTitle("Horion");
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
