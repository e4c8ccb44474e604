// Where the windows open and what they keep: their outer bounds over showings and restarts, the
// main window's place when the chart view hands back to it, and the main window's function keys
// from the chart view.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "display/forms/ChartDesignF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/SettingsStore.h"
#include "reports/forms/HtmlOptionsF.h"
#include "shell/HorionApp.h"
#include "shell/forms/ChartInputF.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/FirstPlaces.h"
#include "support/TestEnv.h"
#include "timelords/forms/TLSettingsF.h"

namespace {
void StoreBounds(const char *section, const std::string &prefix, const QRect &r) {
  TSettingsStore store;
  TSettingsBatch batch(store);
  store.WriteInteger(section, prefix + "Top", r.y());
  store.WriteInteger(section, prefix + "Left", r.x());
  store.WriteInteger(section, prefix + "Width", r.width());
  store.WriteInteger(section, prefix + "Height", r.height());
  batch.Commit();
}

QRect StoredBounds(const char *section, const std::string &prefix) {
  const TSettingsStore store;
  return QRect(store.ReadInteger(section, prefix + "Left", -1), store.ReadInteger(section, prefix + "Top", -1),
               store.ReadInteger(section, prefix + "Width", -1), store.ReadInteger(section, prefix + "Height", -1));
}

void Activate(QWidget *w) {
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
}
}  // namespace

class TestWindowPlaces : public QObject {
  Q_OBJECT

private slots:
  // The stored values are the outer bounds, frame included, and they are given back as the outer
  // bounds: three showings and three restarts later the window stands where it stood.
  void boundsHoldOverShowingsAndRestarts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("main window") << "FormZodiac" << "MainForm" << "Mf" << QRect(30, 40, 720, 600);
    QTest::newRow("chart designer") << "FormChartDesign" << "Forms" << "fChtDes" << QRect(250, 20, 700, 740);
    QTest::newRow("chart view") << "FormViewChart" << "Forms" << "vc" << QRect(10, 15, 900, 700);
    QTest::newRow("transit stepper") << "FormTLTransits" << "Forms" << "tlTool" << QRect(600, 300, 300, 90);
    QTest::newRow("Export Editor") << "FormExportEdit" << "Forms" << "fd" << QRect(120, 90, 420, 380);
  }
  void boundsHoldOverShowingsAndRestarts() {
    QFETCH(QString, window);
    QFETCH(QString, section);
    QFETCH(QString, prefix);
    QFETCH(QRect, bounds);
    TTestEnv env;
    const QByteArray sec = section.toUtf8();
    StoreBounds(sec, prefix.toStdString(), bounds);
    for (int start = 0; start < 3; ++start) {
      THorionApp app;
      app.ShowMainWindow();
      QWidget *w = nullptr;
      for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == window) w = top;
      QVERIFY(w);
      for (int showing = 0; showing < 3; ++showing) {
        if (w != app.FormZodiac) w->show();
        QCOMPARE(w->frameGeometry(), bounds);
        QVERIFY(w->frameGeometry() != w->geometry());  // the platform's frame is outside
        if (w == app.FormZodiac) w->hide();
        else w->close();
        QCOMPARE(StoredBounds(sec, prefix.toStdString()), bounds);
        if (w == app.FormZodiac) w->show();
      }
    }
  }

  // First openings on an empty store: each frame, title bar included, on the available screen;
  // the chart view at its default bounds, no wider than the screen.
  void windowsOpenWhollyOnTheScreen() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    const QRect area = app.FormZodiac->screen()->availableGeometry();
    QVERIFY(area.contains(app.FormZodiac->frameGeometry()));
    for (QWidget *w : std::initializer_list<QWidget *>{app.FormChartDesign, app.FormTLTransits, app.FormViewChart,
                                                       app.FormExportEdit}) {
      w->show();
      QVERIFY2(area.contains(w->frameGeometry()), qPrintable(w->objectName()));
      if (w == app.FormViewChart) QCOMPARE(w->frameGeometry(), QRect(0, 0, area.width(), area.height() - 30));
      w->close();
    }
  }

  void firstPlacesAreClearOfTheirOpenersBandsInEveryRun() { CheckFirstPlacesOverRuns(); }

  // In larger letters a window taller than the room under the chart view's bands takes that
  // room, clear of the bands, and its pages scroll: the designer's tallest page as a tool window,
  // and the printing and HTML options as a dialog centred over the view.
  void aWindowTallerThanTheRoomUnderTheBandsScrolls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("page");
    QTest::newRow("designer") << "FormChartDesign" << 1.6 << "TSUniWheelScroll";
    QTest::newRow("printing and HTML options") << "FormHtmlOptions" << 1.3 << "";
  }

  void aWindowTallerThanTheRoomUnderTheBandsScrolls() {
    QFETCH(QString, window);
    QFETCH(double, scale);
    QFETCH(QString, page);
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormZodiac->hide();
    TFormViewChart *view = app.FormViewChart;
    ActivateWindow(view);
    QWidget *shown = window == "FormChartDesign" ? static_cast<QWidget *>(app.FormChartDesign)
                                                 : static_cast<QWidget *>(app.FormHtmlOptions);
    QFont large = shown->font();
    large.setPointSizeF(large.pointSizeF() * scale);
    shown->setFont(large);
    shown->show();
    const QRect frame = shown->frameGeometry();
    QVERIFY(view->screen()->availableGeometry().contains(frame));
    QVERIFY(frame.top() > BandsBottom(view));
    auto *area = page.isEmpty() ? shown->findChild<QScrollArea *>() : shown->findChild<QScrollArea *>(page);
    QVERIFY(area);
    shown->findChild<QTabWidget *>("PgCtrl")->setCurrentWidget(area);
    QVERIFY(area->widget()->height() > area->viewport()->height());
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
  }

  void theMainWindowComesBackWhereItWasWhenTheChartViewCloses() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    main->setGeometry(140, 90, 700, 580);
    const QRect frame = main->frameGeometry();
    main->hide();  // as the chart view replaces it
    app.FormViewChart->show();
    app.FormViewChart->close();
    QTRY_VERIFY(main->isVisible());
    QCOMPARE(main->frameGeometry(), frame);
  }

  // The designer, the options, the time-lord settings and the HTML options answer their keys
  // while the chart view is in front and the main window hidden; a key whose action needs the main
  // window active (Ins: a new chart) does not.
  void theMainWindowsFunctionKeysWorkFromTheChartView() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormZodiac->hide();
    TFormViewChart *view = app.FormViewChart;
    view->show();
    const std::pair<Qt::Key, QWidget *> keys[] = {{Qt::Key_F2, app.FormChartDesign},
                                                 {Qt::Key_F3, app.FormOptions},
                                                 {Qt::Key_F5, app.FormTLSettings},
                                                 {Qt::Key_F7, app.FormHtmlOptions}};
    for (const auto &[key, window] : keys) {
      Activate(view);
      QVERIFY(!window->isVisible());
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, key);
      QVERIFY2(window->isVisible(), qPrintable(window->objectName()));
      window->hide();
    }
    Activate(view);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, Qt::Key_Insert);
    QVERIFY(!app.FormChartInput->isVisible());
    QVERIFY(!app.FormZodiac->isVisible());
  }
};

// A screen of 1024 x 768, the smallest the program is made for.
int main(int argc, char **argv) {
  QTemporaryDir dir;
  QFile config(dir.filePath("screen.json"));
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768}]})") < 0)
    return 1;
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
  QApplication app(argc, argv);
  if (QGuiApplication::primaryScreen()->geometry() != QRect(0, 0, 1024, 768)) qFatal("no screen of 1024 x 768");
  TestWindowPlaces test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowPlaces.moc"
