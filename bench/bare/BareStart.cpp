// The floor of the program's start: a program linked with Qt alone that shows a main window with
// a menu bar and one label, and says "shown" once the window is on the screen and its first events
// are handled.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>
#include <cstdio>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu("&File")->addAction("E&xit");
  window.setCentralWidget(new QLabel("Horion"));
  window.resize(800, 600);
  window.show();
  for (int k = 0; k < 500 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++k)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  QCoreApplication::processEvents();
  std::fputs("shown\n", stdout);
  std::fflush(stdout);
  return 0;
}
