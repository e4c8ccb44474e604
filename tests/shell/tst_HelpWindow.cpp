// The help window through the real windows: F1 and the Help buttons open their topics, an
// unknown context falls back to the contents, the search lists pages, and the window keeps
// its bounds from one run to the next.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "display/forms/ChartDesignF.h"
#include "display/forms/EphOptionsF.h"
#include "reports/forms/HtmlOptionsF.h"
#include "reports/forms/MetaCanvasF.h"
#include "timelords/forms/TimeLordsF.h"
#include "display/forms/ViewChartF.h"
#include "shell/HorionApp.h"
#include "shell/forms/ChartInputF.h"
#include "platform/forms/HelpF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "timelords/forms/TLSettingsF.h"

namespace {

// Gives the browser's current address, such as "qrc:/help/index.html", or an empty string while
// the help window is absent or hidden, so a comparison with a page then fails instead of reading a
// null pointer.
QString ShownPage() {
  TFormHelp *help = HelpWindow();
  if (!help || !help->isVisible()) return {};
  return help->HelpBrowser()->source().toString();
}

// Finds the button by object name among all descendants of the window. A missing name ends the
// whole run through qFatal, while a disabled button only records a failure and returns from this
// helper: the calling test goes on to its next line.
void Click(QWidget *window, const char *name) {
  auto *button = window->findChild<QPushButton *>(name);
  if (!button) qFatal("no button %s", name);
  QVERIFY(button->isEnabled());
  button->click();
}

}  // namespace

class TestHelpWindow : public QObject {
  Q_OBJECT

private slots:
  void f1InTheMainWindowOpensTheContents() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormZodiac->activateWindow();
    // Qt matches shortcuts against the active window, so F1 must wait until the activation has
    // taken effect.
    QVERIFY(QTest::qWaitForWindowActive(app.FormZodiac));
    QAction *contents = app.FormZodiac->findChild<QAction *>("actContents");
    QVERIFY(contents && contents->isEnabled());
    QTest::keyClick(app.FormZodiac, Qt::Key_F1);
    QCOMPARE(ShownPage(), QString("qrc:/help/index.html"));
    // The address alone would also match a page that came up blank.
    QVERIFY(!HelpWindow()->HelpBrowser()->toPlainText().isEmpty());
  }

  void eachHelpButtonOpensItsOwnTopic() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    struct Case {
      QWidget *window;
      const char *page;
    };
    // Neighbouring cases expect different pages, so a button that does nothing is caught: if the
    // one in FormOptions were dead, the browser would still show chartentry.html from the case
    // before.
    for (const Case &c : {Case{app.FormChartInput, "chartentry.html"}, Case{app.FormOptions, "options.html"},
                          Case{app.FormTLSettings, "timelordsettings.html"},
                          Case{app.FormChartDesign, "chartdesigner.html"},
                          Case{app.FormHtmlOptions, "htmloptions.html"},
                          Case{app.FormEphOptions, "graphicephemerisoptions.html"}}) {
      c.window->show();
      Click(c.window, "BtnHelp");
      QCOMPARE(ShownPage(), QString("qrc:/help/") + c.page);
      c.window->hide();
    }
    // Triggering the action directly needs neither a shown window nor the keyboard focus, unlike
    // the button cases above.
    QAction *viewHelp = app.FormViewChart->findChild<QAction *>("actHelp");
    QVERIFY(viewHelp && viewHelp->isEnabled());
    viewHelp->trigger();
    QCOMPARE(ShownPage(), QString("qrc:/help/chartview.html"));
    // The windows whose Help is an action.
    struct ActionCase {
      QWidget *window;
      const char *action, *page;
    };
    for (const ActionCase &c : {ActionCase{app.FormTimeLords, "actHelp", "timelords.html"},
                                ActionCase{app.FormMetaCanvas, "actHelp", "htmlreport.html"}}) {
      QAction *a = nullptr;
      for (QAction *candidate : c.window->findChildren<QAction *>())
        if (candidate->objectName() == c.action) a = candidate;
      // The pointer stays null when no action has the name; the page name in the message tells
      // which case failed.
      QVERIFY2(a && a->isEnabled(), c.page);
      a->trigger();
      QCOMPARE(ShownPage(), QString("qrc:/help/") + c.page);
    }
  }

  void f1InAWindowWithoutItsOwnActionOpensThatWindowsTopic() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormOptions->show();
    app.FormOptions->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.FormOptions));
    // The key goes to the focused control, as a user's would, and to the window itself when
    // nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : app.FormOptions, Qt::Key_F1);
    QCOMPARE(ShownPage(), QString("qrc:/help/options.html"));
  }

  // A dialog that stays on top would cover its help: the help stands on top with it, and goes back
  // to the ordinary layer when a window that does not stay on top opens it.
  void theHelpOfADialogOnTopStandsAboveIt() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    // Without this flag on the opener the later checks would prove nothing.
    QVERIFY(app.FormTLSettings->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    app.FormTLSettings->show();
    app.FormTLSettings->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.FormTLSettings));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : app.FormTLSettings, Qt::Key_F1);
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QVERIFY(HelpWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!app.FormZodiac->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ShowHelp(3000, app.FormZodiac);
    // Qt hides a widget when its window flags change, so leaving the top layer must be followed by
    // showing the window again.
    QVERIFY(HelpWindow()->isVisible());
    QVERIFY(!HelpWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  void anUnknownContextShowsTheContentsAndSearchFindsPages() {
    TTestEnv env;
    THorionApp app;
    ShowHelp(4711);
    QCOMPARE(ShownPage(), QString("qrc:/help/index.html"));
    HelpWindow()->Search("Halbrecht");
    // The HTML is read because it holds the link targets; the plain text would give only the
    // visible words.
    const QString results = HelpWindow()->HelpBrowser()->toHtml();
    QVERIFY(results.contains("options.html"));
    QVERIFY(results.contains("doctrine.html"));
    // One page that must be absent shows that the search filters instead of listing everything.
    QVERIFY(!results.contains("files.html"));
    HelpWindow()->Search("zzzznotaword");
    QVERIFY(HelpWindow()->HelpBrowser()->toPlainText().contains("No page holds"));
  }

  void theWindowKeepsItsBoundsAcrossARestart() {
    // Declared outside the inner block, the environment outlives the first application, so the
    // second one starts with what the first stored.
    TTestEnv env;
    const QRect bounds(60, 70, 500, 400);
    {
      THorionApp app;
      ShowHelp(3000);
      HelpWindow()->setGeometry(bounds);
      // Lets the event loop deliver the move and resize before the window closes.
      QTest::qWait(20);
      HelpWindow()->close();
    }
    THorionApp app;
    // A different topic from the first run, so the bounds must belong to the window and not to a
    // page.
    ShowHelp(3024);
    QCOMPARE(HelpWindow()->geometry().size(), bounds.size());
    QCOMPARE(HelpWindow()->geometry().topLeft(), bounds.topLeft());
  }

  void pictures() {
    const QByteArray dir = qgetenv("HORION_SCREENSHOTS");
    // An unset variable and an empty one both read as empty, and both skip the test.
    if (dir.isEmpty()) QSKIP("set HORION_SCREENSHOTS to a folder to write the pictures");
    TTestEnv env;
    THorionApp app;
    ShowHelp(3000);
    QTest::qWait(50);
    // Saving fails if the folder does not exist, since nothing here creates it.
    QVERIFY(HelpWindow()->grab().save(QString(dir) + "/help-contents.png"));
    ShowHelp(3024);
    QTest::qWait(50);
    QVERIFY(HelpWindow()->grab().save(QString(dir) + "/help-chartentry.png"));
  }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_HelpWindow.moc"
