// A hidden window lets its image go, and its next showing draws it as it was; a window that
// stays shown keeps its own.
#include <QBackingStore>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/forms/HiddenWindows.h"

namespace {
QImage OnScreen(QWidget &w) {
  QCoreApplication::processEvents();
  return w.screen()->grabWindow(w.winId()).toImage();
}
}  // namespace

class TestHiddenWindows : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    LetHiddenWindowsReleaseTheirImages();
  }

  void aHiddenWindowIsDrawnAgainAsItWas() {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Country or US State:"));
    auto *list = new QListWidget;
    for (int i = 0; i < 200; ++i) list->addItem(QString("Line %1").arg(i));
    // No line chosen: its colour would tell the active window from another, not the drawing.
    list->scrollToItem(list->item(120));
    layout->addWidget(list);
    window.resize(320, 240);
    QWidget other;
    other.resize(200, 100);
    other.show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const QImage shown = OnScreen(window);
    QCOMPARE(window.backingStore()->size(), window.size());

    window.hide();
    QCOMPARE(window.backingStore()->size(), QSize(1, 1));
    QCOMPARE(other.backingStore()->size(), other.size());

    for (int round = 0; round < 2; ++round) {
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QTRY_COMPARE(window.backingStore()->size(), window.size());
      QCOMPARE(OnScreen(window), shown);
      window.hide();
    }
  }

  void aWindowOfStaticContentsKeepsItsImage() {
    QWidget window;
    auto *canvas = new QWidget(&window);
    canvas->setAttribute(Qt::WA_StaticContents);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.backingStore()->size(), window.size());
    window.hide();
    QCOMPARE(window.backingStore()->size(), window.size());
  }
};

QTEST_MAIN(TestHiddenWindows)
#include "tst_HiddenWindows.moc"
