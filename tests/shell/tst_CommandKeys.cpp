// The windows' commands from the keyboard alone: each of the chart view's fifteen commands (its
// tool bars have no menu beside them) answers Alt and a letter of its caption, the earlier
// command keeping a letter two would share, and the desktop's key where it has one, with the
// keys named in its tooltip; its tool buttons take Tab. In the windows with menus every tool-bar
// command is in a menu or under a key, and the desktop's Print, Close and Help work. The Export
// Editor's document commands answer the desktop's New, Open, Save and Print and its File menu.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/ViewChartF.h"
#include "platform/forms/HelpF.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/OpenUrl.h"
#include "reports/forms/MetaCanvasF.h"
#include "reports/forms/ReportsF.h"
#include "reports/forms/TestimonyF.h"
#include "shell/HorionApp.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/ZodiacF.h"
#include "support/DialogAnswers.h"
#include "support/ModalWindow.h"
#include "support/TestEnv.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TimeLordsF.h"

namespace {

// The program showing two charts in the chart view, with the report template at hand, every
// message box and every page handed to a browser kept.
struct TProgram {
  TTestEnv env;
  QStringList messages;
  QList<QUrl> opened;
  int printDialogs = 0;
  TAnsweredDialogs dialogs;
  THorionApp app;
  TFormViewChart *view = nullptr;

  TProgram() {
    QDir work(env.WorkDir());
    work.mkpath("Templates");
    QFile::copy(HORION_SOURCE_DIR "/resources/templates/Template.html", work.filePath("Templates/Template.html"));
    work.mkpath("Reports/ChtImg");
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons) {
      messages << text;
      return QMessageBox::Yes;
    });
    SetUrlOpener([this](const QUrl &url) {
      opened << url;
      return true;
    });
    app.ShowMainWindow();
    for (const char *name : {"Ann", "Bob"}) {
      app.Session->Charts().BirthChartSet()->AddChart(name, "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                                       "CEST -2:00", "48N51 24", "2E21 8", true, "American");
      app.FormZodiac->AddChartLine(name);
    }
    dialogs.printer = [this](QPrinter &) {
      ++printDialogs;
      return false;
    };
    app.FormZodiac->ViewSelectedChart();
    view = app.FormViewChart;
    Activate(view);
  }
  ~TProgram() {
    MessageHook::SetHook(nullptr);
    SetUrlOpener(nullptr);
  }
  static void Activate(QWidget *w) {
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
  }
  // The key as the user presses it in the window.
  void Press(QWidget *window, const QKeySequence &key) {
    Activate(window);
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keySequence(target, key);
    QApplication::processEvents();
  }
};


// The name of the chart the view shows, as its caption ends.
QString Shown(const QWidget *view) { return view->windowTitle().section(" - ", 1).section(QChar(0x2014), 0, 0).trimmed(); }

QString Alt(char letter) { return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A'))).toString(); }

}  // namespace

class TestCommandKeys : public QObject {
  Q_OBJECT

  // In the order of the bands, each with the desktop's key where it has one. Time Lords keeps its
  // T, and Testimony takes the first letter of its caption that is free; so does Help, whose H
  // the ephemeris has.
  static void ViewTable(bool desktopKeys) {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    const struct {
      const char *row, *command;
      char letter;
      QKeySequence::StandardKey standard;
    } rows[] = {{"Draw", "actBBDraw", 'D', QKeySequence::UnknownKey},
                {"Swap", "actSwap", 'S', QKeySequence::UnknownKey},
                {"Now", "bbNow", 'N', QKeySequence::UnknownKey},
                {"Save As", "actSaveAs", 'A', QKeySequence::SaveAs},
                {"Print Preview", "actEditHtml", 'V', QKeySequence::UnknownKey},
                {"Print", "actPrint", 'P', QKeySequence::Print},
                {"Html Report", "actCreateHtmlReport", 'R', QKeySequence::UnknownKey},
                {"Create PDF", "actCreatePdf", 'F', QKeySequence::UnknownKey},
                {"Reports", "actReports", 'E', QKeySequence::UnknownKey},
                {"Ephemeris", "actEphemeris", 'H', QKeySequence::UnknownKey},
                {"Time Lords", "actViewTimeLords", 'T', QKeySequence::UnknownKey},
                {"Testimony", "actTestimony", 'I', QKeySequence::UnknownKey},
                {"Help", "actHelp", 'L', QKeySequence::HelpContents},
                {"Exit", "actExit", 'X', QKeySequence::Close}};
    for (const auto &r : rows) {
      if (!desktopKeys) {
        QTest::newRow(r.row) << r.command << Alt(r.letter);
        continue;
      }
      // The desktop's keys for the kind of command, where it has any (Save As has none on some).
      for (const QKeySequence &k : QKeySequence::keyBindings(r.standard))
        QTest::newRow(qPrintable(QString(r.row) + " " + k.toString())) << r.command << k.toString();
    }
  }

  // What the command does, seen in the program, as key (pressed in the view) runs it.
  static void PressAndSee(TProgram &p, const QString &command, const QKeySequence &key) {
    TFormViewChart *view = p.view;
    auto press = [&] { p.Press(view, key); };
    if (command == "actBBDraw") {
      const qint64 before = view->ChartImage->pixmap().cacheKey();
      press();
      QVERIFY(view->ChartImage->pixmap().cacheKey() != before);
    } else if (command == "actSwap") {
      view->findChild<QComboBox *>("CBView")->setCurrentIndex(2);
      view->CBOuterWheel->setCurrentIndex(1);
      QTRY_VERIFY(view->Action("actSwap")->isEnabled());
      const QString inner = view->CBBaseChart->currentText(), outer = view->CBOuterWheel->currentText();
      press();
      QCOMPARE(view->CBBaseChart->currentText(), outer);
      QCOMPARE(view->CBOuterWheel->currentText(), inner);
    } else if (command == "bbNow") {
      const QString today = view->EditDate->text();
      view->EditDate->setText("1/1/2000");
      press();
      QTRY_COMPARE(view->EditDate->text(), today);  // a button's key presses it as a click does, briefly
    } else if (command == "actSaveAs") {
      QString title;
      QVERIFY(OnModal(press, [&](QWidget *modal) { title = modal->windowTitle(); }));
      QVERIFY2(title.startsWith("Save Birth Chart As"), qPrintable(title));
    } else if (command == "actEditHtml") {
      press();
      QTRY_VERIFY(p.app.FormMetaCanvas->isVisible());
    } else if (command == "actPrint") {
      press();
      QCOMPARE(p.printDialogs, 1);
    } else if (command == "actCreateHtmlReport") {
      press();
      QCOMPARE(p.opened.size(), 1);
      QVERIFY2(p.opened[0].toLocalFile().endsWith("Reports/" + Shown(view) + ".htm"), qPrintable(p.opened[0].toString()));
    } else if (command == "actCreatePdf") {
      press();
      QCOMPARE(p.opened.size(), 1);
      QVERIFY2(p.opened[0].toLocalFile().endsWith(Shown(view) + ".pdf"), qPrintable(p.opened[0].toString()));
    } else if (command == "actReports") {
      press();
      QTRY_VERIFY(p.app.FormReports && p.app.FormReports->isVisible());
    } else if (command == "actEphemeris") {
      press();
      bool shown = false;
      for (QWidget *w : QApplication::topLevelWidgets()) shown = shown || (qobject_cast<TFormEphemeris *>(w) && w->isVisible());
      QVERIFY(shown);
    } else if (command == "actViewTimeLords") {
      press();
      QTRY_VERIFY(p.app.FormTimeLords->isVisible());
    } else if (command == "actTestimony") {
      press();
      QTRY_VERIFY(p.app.FormTestimony && p.app.FormTestimony->isVisible());
    } else if (command == "actHelp") {
      press();
      QTRY_VERIFY(HelpWindow() && HelpWindow()->isVisible());
    } else if (command == "actExit") {
      press();
      QTRY_VERIFY(!view->isVisible());
      QVERIFY(p.app.FormZodiac->isVisible());
    } else {
      QFAIL(qPrintable("no effect known for " + command));
    }
  }

private slots:
  void eachChartViewCommandAnswersItsLetter_data() { ViewTable(false); }
  void eachChartViewCommandAnswersItsLetter() {
    QFETCH(QString, command);
    QFETCH(QString, key);
    TProgram p;
    PressAndSee(p, command, QKeySequence(key));
  }

  void eachChartViewCommandAnswersTheDesktopsKey_data() { ViewTable(true); }
  void eachChartViewCommandAnswersTheDesktopsKey() { eachChartViewCommandAnswersItsLetter(); }

  // The tooltips name the keys, and every tool button of the bands takes Tab.
  void theViewsToolTipsNameTheKeysAndItsButtonsTakeTab() {
    TProgram p;
    struct TTip {
      const char *command, *tip;
    } tips[] = {{"actSaveAs", "Save uni-wheel or inside chart of bi-wheel as..."},
                {"actTestimony", "View the testimony wizard"}};
    for (const TTip &t : tips) {
      QAction *a = p.view->Action(t.command);
      QStringList keys;
      for (const QKeySequence &k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
      QVERIFY(!keys.isEmpty());
      QVERIFY2(a->toolTip().endsWith("(" + keys.join(", ") + ")"), qPrintable(a->toolTip()));
    }
    // Rectify, whose window the program does not have, is never enabled; its letter is kept.
    QCOMPARE(p.view->Action("actRectify")->shortcuts(), QList<QKeySequence>{QKeySequence(Alt('C'))});
    for (QToolBar *bar : p.view->findChildren<QToolBar *>())
      for (QAction *a : bar->actions())
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
          QVERIFY2(b->focusPolicy() & Qt::TabFocus, qPrintable(a->objectName()));
  }

  // In the windows with a menu bar, every command of a tool bar is in a menu too or has a key of
  // its own, and every menu opens by its own letter; a button of a tool bar that no action backs
  // takes Tab or a key.
  void everyToolBarCommandOfAMenuWindowIsReachedByKeys() {
    TProgram p;
    TFormTimeLords *lords = p.app.FormTimeLords;
    p.Press(p.view, QKeySequence(Alt('T')));
    QTRY_VERIFY(lords->isVisible());
    p.Press(p.view, QKeySequence(Alt('E')));
    QTRY_VERIFY(p.app.FormReports && p.app.FormReports->isVisible());
    QList<QWidget *> windows{p.app.FormZodiac, p.app.FormReports.data(), lords, p.app.FormLevel3,
                             p.app.FormMetaCanvas, p.app.FormExportEdit, p.app.OpenEphemeris()};
    p.app.FormExportEdit->EnsureBuilt();
    lords->Action("actCalendar")->trigger();
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == "FormCalendar") windows << w;
    QCOMPARE(windows.size(), 8);
    for (QWidget *w : windows) {
      const QByteArray name = w->objectName().toUtf8();
      auto *bar = w->findChild<QMenuBar *>();
      QVERIFY2(bar, name);
      QList<QAction *> inMenus;
      QString letters;
      for (QAction *title : bar->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(name + ": " + title->text()));
        QVERIFY2(!letters.contains(mnemonic.toString()), qPrintable(name + ": " + title->text()));
        letters += mnemonic.toString();
        std::function<void(QMenu *)> collect = [&](QMenu *menu) {
          for (QAction *a : menu->actions()) {
            inMenus << a;
            if (a->menu()) collect(a->menu());
          }
        };
        if (title->menu()) collect(title->menu());
      }
      const auto reached = [&inMenus](const QAction *a) { return inMenus.contains(a) || !a->shortcuts().isEmpty(); };
      for (QToolBar *tools : w->findChildren<QToolBar *>()) {
        for (QAction *a : tools->actions()) {
          if (a->isSeparator()) continue;
          // A button put on the bar as a widget: by its action, its own key or Tab.
          if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(a)); button && a->text().isEmpty()) {
            const bool byKeys = (button->defaultAction() && reached(button->defaultAction())) ||
                                !button->shortcut().isEmpty() || (button->focusPolicy() & Qt::TabFocus);
            QVERIFY2(byKeys, qPrintable(name + ": " + button->objectName()));
          } else if (!a->text().isEmpty()) {
            QVERIFY2(reached(a), qPrintable(name + ": " + a->objectName() + " \"" + a->text() + "\""));
          }
        }
      }
    }
  }

  // The windows with menus take the desktop's Print, Close and Help as well: Print opens the
  // print dialog, Close closes the window (the reports window too, whose menu's Close closes its
  // document), Help opens the help window.
  void theMenuWindowsAnswerTheDesktopsKeys() {
    TProgram p;
    // The platform's print dialogs come up here: the test sees them open.
    SetDialogAnswers(nullptr);
    TFormTimeLords *lords = p.app.FormTimeLords;
    p.Press(p.view, QKeySequence(Alt('T')));
    QTRY_VERIFY(lords->isVisible());
    // A period chosen gives the sub-period view something to show.
    QListView *periods = lords->LBAphesis;
    periods->setCurrentIndex(periods->model()->index(3, 0));
    lords->Action("actCalculateSubPeriods")->trigger();
    QTRY_VERIFY(p.app.FormLevel3->isVisible());
    TFormEphemeris *eph = p.app.OpenEphemeris();
    eph->Action("actDraw")->trigger();  // a graph to print
    eph->FinishDrawing();
    const QList<QWidget *> windows{p.app.FormLevel3, lords, eph};
    for (QWidget *w : windows) {
      const QByteArray name = w->objectName().toUtf8();
      QString title;
      QVERIFY2(OnModal([&] { p.Press(w, QKeySequence::Print); }, [&](QWidget *modal) { title = modal->windowTitle(); }),
               name);
      QVERIFY2(title.startsWith("Print"), qPrintable(name + ": " + title));
      if (w == lords) {
        p.Press(lords, QKeySequence::HelpContents);
        QTRY_VERIFY(HelpWindow() && HelpWindow()->isVisible());
        HelpWindow()->close();
      }
      p.Press(w, QKeySequence::Close);
      QTRY_VERIFY2(!w->isVisible(), name);
    }
    // The reports window closes; its document's Close does not run.
    p.Press(p.view, QKeySequence(Alt('E')));
    QTRY_VERIFY(p.app.FormReports && p.app.FormReports->isVisible());
    TFormReports *reports = p.app.FormReports.data();
    QSignalSpy closes(reports->Action("actClose"), &QAction::triggered);
    p.Press(reports, QKeySequence::Close);
    QTRY_VERIFY(!reports->isVisible());
    QCOMPARE(closes.count(), 0);
  }

  // An exported list is saved, and the editor's document commands run, by their keys.
  void theExportEditorsDocumentCommandsAnswerTheirKeys() {
    TTestEnv env;
    TFormExportEdit editor;
    int opens = 0, prints = 0;
    QStringList saves;
    TAnsweredDialogs answers;
    answers.save = [&](const TFileQuestion &) {
      saves << env.WorkDir() + "/lords.rtf";
      return saves.last();
    };
    answers.open = [&](const TFileQuestion &) {
      ++opens;
      return QString();
    };
    answers.printer = [&](QPrinter &) {
      ++prints;
      return false;
    };
    editor.ExportToEditor("Export Editor - Time Lords", {{"Saturn 1/1/2000", Qt::darkRed}});
    TProgram::Activate(&editor);
    QTest::keyClicks(editor.RichEdit, " more");
    QTest::keySequence(editor.RichEdit, QKeySequence::Save);
    QCOMPARE(saves.size(), 1);
    QVERIFY(QFile::exists(saves[0]));
    QVERIFY(!editor.Modified());
    QTest::keySequence(editor.RichEdit, QKeySequence::Open);
    QCOMPARE(opens, 1);
    QTest::keySequence(editor.RichEdit, QKeySequence::Print);
    QCOMPARE(prints, 1);
    QTest::keySequence(editor.RichEdit, QKeySequence::New);
    QVERIFY(editor.RichEdit->toPlainText().isEmpty());

    // The File menu holds the four under their letters, the tool bar's captions.
    auto *file = editor.findChild<QMenu *>("FileMenu");
    QVERIFY(file);
    QCOMPARE(file->title(), QString("&File"));
    QStringList items;
    for (QAction *a : file->actions()) items << a->text();
    QCOMPARE(items, QStringList({"&New", "&Open...", "&Save", "&Print"}));
  }
};

QTEST_MAIN(TestCommandKeys)
#include "tst_CommandKeys.moc"
