// The floor of the program's start: a program linked with Qt alone that shows a main window
// titled as the program's, with a menu bar, a tool bar and a list beside a label, and then runs
// its event loop. The start-up benchmark times it from outside, as it times the program itself.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Horion");
  QMenu *file = window.menuBar()->addMenu("&File");
  QToolBar *tools = window.addToolBar("File");
  for (const char *caption : {"&New", "&Open...", "&Save", "E&xit"}) tools->addAction(file->addAction(caption));
  window.menuBar()->addMenu("&Help")->addAction("&About");
  auto *split = new QSplitter;
  auto *list = new QListWidget;
  for (int k = 1; k <= 20; ++k) list->addItem(QString("%1 Chart %1").arg(k));
  split->addWidget(list);
  split->addWidget(new QLabel("Horion"));
  window.setCentralWidget(split);
  window.resize(800, 600);
  window.show();
  return app.exec();
}
