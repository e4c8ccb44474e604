// The floor of the program's start: a program linked with Qt alone that does what the user sees
// the program do. It paints a splash screen of the program's size, then shows a main window
// titled as the program's with the same menus, the same number of icon tool-bar buttons in as
// many tool bars, a list beside two tabs of settings labels and an information panel, and a
// status bar of four panels; a retained-charts file in the working folder is read by plain C++
// into the list, its lines given to the list's model in one reset and the last one chosen.
// Then it runs its event loop. The start-up benchmark times it from outside, as it times the
// program itself.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QStringListModel>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "BareRetained.h"

namespace {

// A splash of the program's size: a panel with a border, stars, a ring of twelve and a title.
class TSplash : public QWidget {
public:
  TSplash() {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(506, 339);
    auto *welcome = new QLabel("Welcome\nto the program", this);
    welcome->setGeometry(24, 214, 458, 60);
    welcome->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel("Version 1.0", this);
    version->setGeometry(24, 295, 458, 20);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(28, 36, 72));
    p.setPen(QPen(QColor(200, 180, 110), 2));
    p.drawRect(QRect(1, 1, width() - 2, height() - 2));
    for (int i = 0; i < 40; ++i) p.drawPoint(12 + (i * 97) % 482, 12 + (i * 53) % 180);
    const QPoint centre(253, 108);
    p.drawEllipse(centre, 84, 84);
    p.drawEllipse(centre, 56, 56);
    for (int k = 0; k < 12; ++k) {
      const double a = k * M_PI / 6.0;
      p.drawLine(centre + QPoint(int(56 * std::cos(a)), int(56 * std::sin(a))),
                 centre + QPoint(int(84 * std::cos(a)), int(84 * std::sin(a))));
    }
    QFont title = font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(centre.x() - 56, centre.y() - 20, 112, 40), Qt::AlignCenter, "Horion");
  }
};

QLabel *Label(QWidget *parent) {
  auto *label = new QLabel("-", parent);
  label->setMinimumWidth(140);
  return label;
}

// The menus, with as many commands as the program's, and the tool bars' buttons, each with an
// image of its own from the style.
void AddCommands(QMainWindow &window) {
  const std::pair<const char *, int> menus[] = {{"&Chart", 9}, {"&Edit", 3}, {"&View", 2}, {"&Settings", 4}, {"&Help", 3}};
  std::vector<QAction *> commands;
  for (const auto &[title, count] : menus) {
    QMenu *menu = window.menuBar()->addMenu(title);
    for (int i = 0; i < count; ++i) commands.push_back(menu->addAction(QString("Command %1").arg(commands.size() + 1)));
  }
  const QStyle::StandardPixmap images[] = {
      QStyle::SP_FileIcon,          QStyle::SP_DialogOpenButton,    QStyle::SP_DialogSaveButton,
      QStyle::SP_FileDialogDetailedView, QStyle::SP_TrashIcon,      QStyle::SP_DialogResetButton,
      QStyle::SP_DialogApplyButton, QStyle::SP_DialogDiscardButton, QStyle::SP_DialogCloseButton,
      QStyle::SP_DesktopIcon,       QStyle::SP_ComputerIcon,        QStyle::SP_DriveHDIcon,
      QStyle::SP_DirHomeIcon,       QStyle::SP_DirIcon,             QStyle::SP_FileLinkIcon,
      QStyle::SP_DialogHelpButton,  QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion,
      QStyle::SP_ArrowBack,         QStyle::SP_ArrowForward,        QStyle::SP_BrowserReload};
  int next = 0;
  for (int count : {9, 3, 4, 3, 2}) {
    QToolBar *bar = window.addToolBar(QString("Tools %1").arg(next));
    bar->setIconSize(QSize(22, 22));
    for (int i = 0; i < count; ++i, ++next) {
      commands[next]->setIcon(window.style()->standardIcon(images[next]));
      bar->addAction(commands[next]);
    }
  }
}

// The chart list, the settings summary's pages and the information panel.
struct TBareClient {
  QStringListModel *model = nullptr;
  QListView *list = nullptr;
  QLabel *fields[7] = {};
};

QWidget *SummaryPages() {
  auto *tabs = new QTabWidget;
  auto *main = new QWidget;
  auto *group = new QGroupBox("Main Settings", main);
  auto *form = new QFormLayout(group);
  for (int i = 0; i < 9; ++i) form->addRow(QString("Setting %1:").arg(i + 1), Label(group));
  (new QVBoxLayout(main))->addWidget(group);
  tabs->addTab(main, "Main Settings");
  auto *lords = new QWidget;
  auto *grid = new QGridLayout(lords);
  for (int g = 0, rows = 0; g < 6; ++g) {
    auto *box = new QGroupBox(QString("Group %1:").arg(g + 1), lords);
    auto *boxForm = new QFormLayout(box);
    for (int r = 0; r < (g == 1 ? 3 : 2) && rows < 15; ++r, ++rows) boxForm->addRow("Value:", Label(box));
    grid->addWidget(box, g % 3, g / 3);
  }
  tabs->addTab(lords, "Time Lord Settings");
  return tabs;
}

TBareClient BuildClient(QMainWindow &window) {
  TBareClient client;
  auto *split = new QSplitter;
  client.model = new QStringListModel(split);
  client.list = new QListView;
  client.list->setModel(client.model);
  client.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  client.list->setUniformItemSizes(true);
  split->addWidget(client.list);
  auto *right = new QWidget;
  auto *rightLayout = new QVBoxLayout(right);
  rightLayout->addWidget(SummaryPages(), 1);
  auto *info = new QFrame;
  info->setFrameShape(QFrame::StyledPanel);
  auto *infoLayout = new QGridLayout(info);
  for (int i = 0; i < 7; ++i) infoLayout->addWidget(client.fields[i] = Label(info), i / 2, i % 2);
  rightLayout->addWidget(info);
  split->addWidget(right);
  window.setCentralWidget(split);
  for (int width : {250, 90, 90, 300}) {
    auto *panel = new QLabel(" ");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumWidth(width);
    window.statusBar()->addPermanentWidget(panel, width == 300 ? 1 : 0);
  }
  return client;
}

// The retained charts listed, the last one chosen and shown in the panel.
void ShowRetained(const TBareClient &client) {
  if (!QFile::exists("Charts.ret")) return;
  const std::vector<TBareRetained> charts = BareParseRetained("Charts.ret");
  QStringList lines;
  lines.reserve(qsizetype(charts.size()));
  for (std::size_t i = 0; i < charts.size(); ++i)
    lines << QString::number(i + 1) + ' ' + QString::fromStdString(charts[i].name);
  client.model->setStringList(lines);
  if (charts.empty()) return;
  client.list->selectionModel()->setCurrentIndex(client.model->index(client.model->rowCount() - 1),
                                                 QItemSelectionModel::ClearAndSelect);
  const TBareRetained &last = charts.back();
  client.fields[0]->setText(QString::fromStdString(last.name));
  client.fields[1]->setText(QString("%1/%2/%3").arg(last.month).arg(last.day).arg(last.year));
  client.fields[2]->setText(QString("%1:%2:%3").arg(last.hour).arg(last.minute).arg(last.second));
  client.fields[3]->setText(QString::fromStdString(last.zoneInfo));
  client.fields[4]->setText(QString::fromStdString(last.place));
  client.fields[5]->setText(QString::fromStdString(last.latitude));
  client.fields[6]->setText(QString::fromStdString(last.longitude));
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  TSplash splash;
  splash.show();
  splash.repaint();

  QMainWindow window;
  window.setWindowTitle("Horion");
  AddCommands(window);
  ShowRetained(BuildClient(window));
  window.resize(800, 600);
  window.show();
  return app.exec();
}
