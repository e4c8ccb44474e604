// The dialogs from the keyboard: each opens with its focus on its first field or on the checked
// choice of its first group, whatever had the focus when it last closed; Enter anywhere in it
// presses its main button (Save, OK, View), but in a field whose key filter drops it, and Escape
// its cancel button. Also the zone picker, the chart designer's colour samples, which take the
// focus and open the colour dialog on Space, and the help window, which Escape closes.
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "display/forms/BiWheelSetupF.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/EphOptionsF.h"
#include "display/forms/PXChartPoint.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/HelpF.h"
#include "reports/forms/HtmlOptionsF.h"
#include "shell/HorionApp.h"
#include "shell/forms/DefLocF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/TipsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/MessageRecorder.h"
#include "support/ModalWindow.h"
#include "support/TabOrder.h"
#include "support/TestEnv.h"
#include "timelords/forms/ChremaF.h"
#include "timelords/forms/TLSettingsF.h"
#include "timelords/forms/TimeLordsF.h"
#include "display/forms/EphemerisF.h"

namespace {

// The program with two charts in its list, so that the bi-wheel setup has a pair to view.
struct TProgram {
  TTestEnv env;
  QStringList messages;
  THorionApp app;
  TProgram() {
    RecordMessages(messages);
    app.ShowMainWindow();
    for (const char *name : {"Ann", "Bob"}) {
      app.Session->Charts().BirthChartSet()->AddChart(name, "Paris", "6/15/1985", "2:30:00 PM", -2.0, "CEST",
                                                       "48N51 24", "2E21 8", false, "American");
      app.FormZodiac->AddChartLine(name);
    }
  }
  QWidget *Dialog(const QString &name) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == name) return w;
    qFatal("no window %s", qPrintable(name));
  }
};

QPushButton *Button(QWidget *dialog, const QString &name) {
  auto *b = dialog->findChild<QPushButton *>(name);
  if (!b) qFatal("no button %s", qPrintable(name));
  return b;
}

void Show(QWidget *dialog) {
  dialog->show();
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// The dialog's own focus: the application's lags behind a window shown a second time offscreen.
QWidget *FocusIn(QWidget *dialog) { return dialog->focusWidget() ? dialog->focusWidget() : dialog; }


}  // namespace

class TestDialogKeys : public QObject {
  Q_OBJECT

  static void DialogTable() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("cancel");
    // The date order's checked choice, American on an empty store.
    QTest::newRow("options") << "FormOptions" << "RGDateStyle_1" << "BtnSave" << "BtnCancel";
    QTest::newRow("time-lord settings") << "FormTLSettings" << "RGAscensionType_0" << "BtnSave" << "BtnCancel";
    QTest::newRow("chrematistic houses") << "FormChrema" << "CBHouse1" << "BtnSave" << "BtnCancel";
    QTest::newRow("printing and HTML options") << "FormHtmlOptions" << "SEDpi" << "BtnSave" << "BtnCancel";
    QTest::newRow("ephemeris options") << "FormEphOptions" << "CBSun" << "BtnOK" << "BtnCancel";
    QTest::newRow("default location") << "FormDefLoc" << "EditLatitude" << "BtnSave" << "BtnCancel";
    QTest::newRow("tips") << "FormTips" << "CBShowTips" << "BtnClose" << "BtnClose";
    QTest::newRow("bi-wheel setup") << "FormBiWheelSetup" << "CBInner" << "bbViewBiW" << "bbCancel";
    QTest::newRow("chart designer") << "FormChartDesign" << "CBDrawLines" << "BtnSave" << "BtnCancel";
  }

private slots:
  // Each dialog opens on its first field, also when it closed with the focus elsewhere.
  void eachDialogOpensOnItsFirstField_data() { DialogTable(); }
  void eachDialogOpensOnItsFirstField() {
    QFETCH(QString, dialog);
    QFETCH(QString, first);
    TProgram p;
    QWidget *d = p.Dialog(dialog);
    Show(d);
    QCOMPARE(FocusIn(d)->objectName(), first);
    QTest::keyClick(FocusIn(d), Qt::Key_Backtab);
    QVERIFY(FocusIn(d)->objectName() != first);
    d->hide();
    Show(d);
    QCOMPARE(FocusIn(d)->objectName(), first);
    QVERIFY(d->testAttribute(Qt::WA_KeyboardFocusChange));  // its focus ring shows
    d->hide();
  }

  void enterPressesTheMainButtonFromTheFirstField_data() { DialogTable(); }
  void enterPressesTheMainButtonFromTheFirstField() {
    QFETCH(QString, dialog);
    QFETCH(QString, main);
    TProgram p;
    QWidget *d = p.Dialog(dialog);
    Show(d);
    if (dialog == "FormBiWheelSetup") {
      // View waits for a pair, chosen here by keys.
      QWidget *inner = FocusIn(d);
      QTest::keyClick(inner, Qt::Key_Down);
      QTest::keyClick(d->findChild<QComboBox *>("CBOuter"), Qt::Key_Down);
      inner->setFocus();
    }
    QSignalSpy pressed(Button(d, main), &QPushButton::clicked);
    // A field whose key filter drops Enter beeps and presses nothing: the default location's first
    // field, its latitude.
    if (auto *filtered = qobject_cast<TFilteredEdit *>(FocusIn(d)); filtered && !filtered->Accepted().isEmpty()) {
      QSignalSpy beeps(filtered, &TFilteredEdit::Rejected);
      QTest::keyClick(filtered, Qt::Key_Return);
      QCOMPARE(beeps.count(), 1);
      QCOMPARE(pressed.count(), 0);
      QVERIFY(d->isVisible());
      d->hide();
      return;
    }
    QTest::keyClick(FocusIn(d), Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    QTRY_VERIFY(!d->isVisible());
    QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join('\n')));
  }

  void escapePressesTheCancelButton_data() { DialogTable(); }
  void escapePressesTheCancelButton() {
    QFETCH(QString, dialog);
    QFETCH(QString, cancel);
    TProgram p;
    QWidget *d = p.Dialog(dialog);
    Show(d);
    QSignalSpy pressed(Button(d, cancel), &QPushButton::clicked);
    QTest::keyClick(FocusIn(d), Qt::Key_Escape);
    QCOMPARE(pressed.count(), 1);
    QTRY_VERIFY(!d->isVisible());
  }

  // The zone picker of Default Location answers Enter with OK and Escape with Cancel.
  void theZonePickerAnswersEnterAndEscape() {
    TProgram p;
    QWidget *defLoc = p.Dialog("FormDefLoc");
    Show(defLoc);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      QTest::keyClick(Button(defLoc, "BtnZone"), Qt::Key_Space);
      QPointer<QWidget> picker = defLoc->findChild<QWidget *>("FormTimeZone");
      QVERIFY(picker);
      Show(picker);
      QTest::keyClick(picker->findChild<QWidget *>("LBTimeZone"), Qt::Key_Down);  // OK waits for a zone
      QSignalSpy ok(Button(picker, "BtnOK"), &QPushButton::clicked);
      QSignalSpy cancel(Button(picker, "BtnCancel"), &QPushButton::clicked);
      QTest::keyClick(FocusIn(picker), key);
      QCOMPARE(ok.count(), key == Qt::Key_Return ? 1 : 0);
      QCOMPARE(cancel.count(), key == Qt::Key_Escape ? 1 : 0);
      QTRY_VERIFY(!picker || !picker->isVisible());
    }
  }

  // The colour samples are reached by Tab; Space on one opens the colour dialog for it.
  void theDesignersColourSamplesTakeTheFocusAndOpenOnSpace() {
    TProgram p;
    auto *designer = static_cast<TFormChartDesign *>(p.Dialog("FormChartDesign"));
    Show(designer);
    auto *tabs = designer->findChild<QTabWidget *>("PgCtrl");
    TPXChartPoint *sample = nullptr;
    for (int i = 0; i < tabs->count() && !sample; ++i) {
      tabs->setCurrentIndex(i);
      for (TPXChartPoint *s : tabs->currentWidget()->findChildren<TPXChartPoint *>())
        if (s->isVisible()) sample = s;
    }
    QVERIFY(sample);
    QVERIFY(sample->focusPolicy() & Qt::TabFocus);
    sample->setFocus(Qt::TabFocusReason);
    QVERIFY(sample->hasFocus());
    bool colours = false;
    QVERIFY(OnModal([&] { QTest::keyClick(sample, Qt::Key_Space); },
                    [&](QWidget *modal) { colours = qobject_cast<QColorDialog *>(modal); }));
    QVERIFY(colours);
    designer->hide();
  }

  // A chart label whose click is heard answers Enter, Space and Shift+Enter as a click and a
  // double click, and the menu key with its menu; one whose click nobody hears lets Enter go on.
  void aChartLabelAnswersTheKeysOfItsClicks() {
    QWidget window;
    struct TKeys : QObject {
      int enters = 0;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return) ++enters;
        return false;
      }
    } keys;
    window.installEventFilter(&keys);
    auto *heard = new TPXChartPoint(&window), *unheard = new TPXChartPoint(&window);
    QMenu menu;
    menu.addAction("Sign Info");
    heard->SetPopupMenu(&menu);
    int clicks = 0, doubles = 0, downs = 0;
    connect(heard, &TPXChartPoint::Click, [&] { ++clicks; });
    connect(heard, &TPXChartPoint::DblClick, [&] { ++doubles; });
    connect(heard, &TPXChartPoint::MouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { downs += b == Qt::RightButton; });
    for (TPXChartPoint *l : {heard, unheard}) l->setFocusPolicy(Qt::TabFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    heard->setFocus(Qt::TabFocusReason);
    QTest::keyClick(heard, Qt::Key_Return);
    QTest::keyClick(heard, Qt::Key_Space);
    QTest::keyClick(heard, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(clicks, 2);
    QCOMPARE(doubles, 1);
    QCOMPARE(keys.enters, 0);
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(0, 0), heard->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(heard, &byKey);
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(downs, 1);
    menu.hide();
    unheard->setFocus(Qt::TabFocusReason);
    QTest::keyClick(unheard, Qt::Key_Return);
    QCOMPARE(keys.enters, 1);
  }

  void escapeClosesTheHelpWindow() {
    TProgram p;
    ShowHelp(3000);
    QWidget *help = HelpWindow();
    QVERIFY(help && help->isVisible());
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(FocusIn(help), Qt::Key_Escape);
    QTRY_VERIFY(!help->isVisible());
    // Ctrl+F goes to the search field, named for a screen reader; Escape there closes too.
    ShowHelp(3000);
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(FocusIn(help), Qt::Key_F, Qt::ControlModifier);
    auto *search = help->findChild<QLineEdit *>("EditSearch");
    QVERIFY(search && help->focusWidget() == search);
    QCOMPARE(search->accessibleName(), QString("Search the help"));
    QCOMPARE(help->findChild<QWidget *>("HelpBrowser")->accessibleName(), QString("Help page"));
    QTest::keyClicks(search, "Halbrecht");
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(HelpWindow()->HelpBrowser()->toHtml().contains("options.html"));
    QTest::keyClick(search, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!help->isVisible());
  }

  // Tab goes through every window as it is read: row by row, each from the left, a group read
  // through before the next.
  void everyWindowsTabOrderFollowsItsReadingOrder() {
    TProgram p;
    p.app.FormZodiac->ViewSelectedChart();
    QStringList faults;
    const auto check = [&faults](QWidget *w) {
      w->show();
      QApplication::processEvents();
      for (const QString &f : TabOrderFaultsOnEveryPage(w)) faults << w->objectName() + ": " + f;
    };
    for (const QPointer<QWidget> &w : p.app.StartWindows()) {
      if (!w || w->objectName() == "FormSplash") continue;
      check(w);
      if (w->objectName() != "FormZodiac" && w->objectName() != "FormViewChart") w->hide();
    }
    p.app.ShowReports();
    check(p.Dialog("FormReports"));
    p.app.ShowTestimony();
    check(p.Dialog("FormTestimony"));
    check(p.app.OpenEphemeris());
    ShowHelp(3000);
    check(HelpWindow());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // The tool windows that hold no document: Escape from any of their controls, and Ctrl+W.
  void escapeAndCtrlWCloseTheToolWindows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    for (const char *window : {"FormTimeLords", "FormLevel3", "FormTLTransits", "FormCalendar", "FormEphemeris", "FormTestimony"}) {
      QTest::newRow(qPrintable(QString(window) + " Escape")) << QString(window) << int(Qt::Key_Escape);
      QTest::newRow(qPrintable(QString(window) + " Ctrl+W")) << QString(window) << (Qt::ControlModifier | Qt::Key_W).toCombined();
    }
  }
  void escapeAndCtrlWCloseTheToolWindows() {
    QFETCH(QString, window);
    QFETCH(int, key);
    TProgram p;
    p.app.FormZodiac->ViewSelectedChart();
    QWidget *w = nullptr;
    if (window == "FormEphemeris") w = p.app.OpenEphemeris();
    else if (window == "FormTestimony") {
      p.app.ShowTestimony();
      w = p.Dialog(window);
    } else if (window == "FormCalendar") {
      p.app.FormTimeLords->show();
      p.app.FormTimeLords->actCalendarExecute();
      w = p.Dialog(window);
    } else {
      w = p.Dialog(window);
      w->show();
    }
    Show(w);
    QWidget *focus = nullptr;
    // The first control that takes the focus, as Tab reaches it.
    for (QWidget *c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
      if (c->window() == w && c->isVisibleTo(w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
        focus = c;
        break;
      }
    QVERIFY(focus);
    focus->setFocus();
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
    QTRY_VERIFY2(!w->isVisible(), qPrintable(focus->metaObject()->className()));
  }
};

QTEST_MAIN(TestDialogKeys)
#include "tst_DialogKeys.moc"
