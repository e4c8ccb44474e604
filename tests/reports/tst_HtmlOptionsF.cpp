// The printing and HTML options through the real window: first-run values, the separation
// checks, the width types, Cancel, Save and the folder pickers.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "platform/SettingsStore.h"
#include "platform/forms/RadioGroup.h"
#include "reports/forms/HtmlOptionsF.h"
#include "platform/forms/FilteredEdit.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"
#include "display/forms/PXChartPoint.h"
#include "support/DialogAnswers.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"

namespace {

// Types a text into an edit and leaves it, as the user would.
void TypeAndLeave(QLineEdit *edit, const QString &text) {
  // setText sends no editingFinished and passes by the key filter, so a test can place any text
  // here; the signal is emitted by hand to start the check that leaving the edit would start.
  edit->setFocus();
  edit->setText(text);
  emit edit->editingFinished();
}

// The button is found by its object name, the group's name plus "_" and the item number. A click,
// unlike setChecked, also sends the clicked signal. QVERIFY here returns only from this helper:
// the failure is recorded, yet the calling test runs on.
void PickType(TRadioGroup *group, int item) {
  auto *b = group->findChild<QAbstractButton *>(group->objectName() + "_" + QString::number(item));
  QVERIFY(b);
  b->click();
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each declares its TTestEnv first, so that
// the windows and stores made after it are destroyed before it.
class TestHtmlOptions : public QObject {
  Q_OBJECT

private slots:
  void firstRunAndTheMainWindowsCommand() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormHtmlOptions *o = app.FormHtmlOptions;
    QVERIFY(o);
    QAction *open = app.FormZodiac->findChild<QAction *>("actHtmlOptions");
    QVERIFY(open && open->isEnabled());
    open->trigger();
    QVERIFY(o->isVisible());
    QCOMPARE(o->windowTitle(), QString("Printing / Html Options"));
    QCOMPARE(o->PgCtrl->currentIndex(), 0);
    QCOMPARE(o->PgCtrl->tabText(0), QString("&Printing"));
    QCOMPARE(o->EdtGlyphSep->text(), QString("4"));
    QCOMPARE(o->EdtInnerGlySep->text(), QString("6"));
    QCOMPARE(o->EdtOuterGlySep->text(), QString("4"));
    QCOMPARE(o->SEUniWheelWidth->value(), 639);
    QCOMPARE(o->SETableWidth->value(), 640);
    QCOMPARE(o->EdtTemplateName->text(), QString("Template.html"));
    QCOMPARE(o->SEDpi->value(), 300);
    QCOMPARE(o->CPSign->GlyphCode(), 192);
    // The sample glyph takes its size from the spin box both at the start and at each change,
    // which the step to 25 shows.
    QCOMPARE(o->CPSign->FontSize(), o->SESignFontSize->value());
    o->SESignFontSize->setValue(25);
    QCOMPARE(o->CPSign->FontSize(), 25);
    // Opened at its design place over the main window, it lies wholly on the screen.
    QVERIFY(o->screen()->availableGeometry().contains(o->frameGeometry()));
  }

  // The messages pile up in one list, so the indexes follow the order of the refused entries: 7,
  // then "4,5", the empty text and "1.2.3". The accepted 4.5 adds none, which the final count of 4
  // confirms.
  void separationsAreCheckedAsTheEditIsLeft() {
    TTestEnv env;
    QStringList messages;
    RecordMessages(messages);
    TFormHtmlOptions o;
    o.show();
    // The outer ring's default is "4", its reset value "5".
    TypeAndLeave(o.EdtOuterGlySep, "7");
    QCOMPARE(o.EdtOuterGlySep->text(), QString("5"));
    QCOMPARE(o.Settings().OuterGlySep, std::string("5"));
    QCOMPARE(messages.value(0), QString(TFormHtmlOptions::SeparationRangeMessage));
    // "." is the decimal separator: "4,5", which the key filter lets through, is no number, and
    // the separation stays as it was.
    TypeAndLeave(o.EdtGlyphSep, "4,5");
    // value() gives an empty string for a missing entry, so an absent message fails the comparison
    // instead of stopping the program.
    QCOMPARE(messages.value(1), QString("'4,5' is not a valid floating point value"));
    QCOMPARE(o.Settings().UniGlySep, std::string("4"));
    TypeAndLeave(o.EdtGlyphSep, "4.5");
    QCOMPARE(o.Settings().UniGlySep, std::string("4.5"));
    TypeAndLeave(o.EdtInnerGlySep, "");
    QCOMPARE(messages.value(2), QString(TFormHtmlOptions::EmptySeparationMessage));
    QCOMPARE(o.Settings().InnerGlySep, std::string("6"));
    TypeAndLeave(o.EdtInnerGlySep, "1.2.3");
    QCOMPARE(messages.value(3), QString("'1.2.3' is not a valid floating point value"));
    QCOMPARE(o.Settings().InnerGlySep, std::string("6"));
    QCOMPARE(messages.size(), 4);
    // A real key press goes through the filter that setText passes by.
    QTest::keyClick(o.EdtGlyphSep, Qt::Key_A);  // the key filter refuses it
    QVERIFY(!o.EdtGlyphSep->text().contains('a'));
    o.findChild<QPushButton *>("BtnSave")->click();
    // A new store reads back what Save wrote, independent of the form's own copy.
    QCOMPARE(QString::fromStdString(TSettingsStore().ReadString("Html", "fUniGlySep", "")), QString("4.5"));
    // The recorder was handed a list local to this test, so the hook is cleared before that list
    // is gone.
    MessageHook::SetHook({});
  }

  void widthTypesStoredValuesAndCancel() {
    TTestEnv env;
    TSettingsStore store;
    // The values must be stored before the form is built, since the test expects to find them in
    // it from the start.
    store.WriteString("Html", "fTableWidthType", "1");
    store.WriteString("Html", "fTableWidth", "80");
    store.WriteString("Html", "fUniWidth", "300");
    TFormHtmlOptions o;
    o.show();
    QCOMPARE(o.SETableWidth->value(), 80);
    QCOMPARE(o.SETableWidth->maximum(), 100);
    // The stored 300 lies under the smallest width and comes up as 400.
    QCOMPARE(o.SEUniWheelWidth->value(), 400);
    // Type 1 allows at most 100, type 0 at least 400, so 80 cannot carry over: the change of type
    // puts in 640, the first-run width.
    PickType(o.RGTableWidthType, 0);
    QCOMPARE(o.SETableWidth->value(), 640);
    QCOMPARE(o.SETableWidth->minimum(), 400);
    PickType(o.RGHrWidthType, 1);
    QCOMPARE(o.SEHRuleWidth->value(), 100);
    QCOMPARE(o.Settings().HrWidthType, 1);
    // Cancel drops the edits at once and stores nothing.
    o.EdtCopyright->setText("edited");
    o.findChild<QPushButton *>("BtnCancel")->click();
    QVERIFY(!o.isVisible());
    QCOMPARE(o.EdtCopyright->text(), QString(HtmlPrintSettings::DefaultCopyright));
    QCOMPARE(o.Settings().HrWidthType, 0);
    QCOMPARE(o.SETableWidth->value(), 80);
    // Asking whether the key exists tells "nothing written" from "the default written", which
    // reading with a default would not.
    QVERIFY(!TSettingsStore().ValueExists("Html", "fCopyright"));
  }

  void foldersArePickedTrimmedAndMadeOnSave() {
    TTestEnv env;
    const QString chosen = env.Root() + "/out";
    QDir().mkpath(chosen);
    QString askedCaption, askedStart;
    TAnsweredDialogs dialogs;
    dialogs.folder = [&](const QString &caption, const QString &start) {
      askedCaption = caption;
      askedStart = start;
      return chosen;
    };
    TFormHtmlOptions o;
    o.show();
    o.SpReportPath->click();
    QCOMPARE(askedCaption, QString("Select Folder where HTML Reports should be Saved:"));
    QCOMPARE(askedStart, QDir::currentPath());  // the working folder
    QCOMPARE(o.EdtReportDir->text(), chosen);
    // Picking a folder makes its ChtImg at once, whereas a typed path is only trimmed of its
    // closing slash and waits for Save.
    QVERIFY(QDir(chosen + "/ChtImg").exists());
    TypeAndLeave(o.EdtTemplateDir, env.Root() + "/tpl/");
    QCOMPARE(o.EdtTemplateDir->text(), env.Root() + "/tpl");
    TypeAndLeave(o.EdtPdfReportDir, env.Root() + "/pdf");
    QVERIFY(!QDir(env.Root() + "/tpl").exists());  // typing makes no folder
    o.findChild<QPushButton *>("BtnSave")->click();
    QVERIFY(QDir(env.Root() + "/tpl").exists());
    QVERIFY(QDir(env.Root() + "/pdf").exists());
    QCOMPARE(QString::fromStdString(TSettingsStore().ReadString("Html", "fRptPath", "")), chosen);
  }

  void pictures() {
    const QByteArray dir = qgetenv("HORION_SCREENSHOTS");
    // QSKIP leaves the test here, so an ordinary run writes no pictures.
    if (dir.isEmpty()) QSKIP("set HORION_SCREENSHOTS to a folder to write the pictures");
    TTestEnv env;
    THorionApp app;  // registers the glyph font the samples show
    app.ShowMainWindow();
    TFormHtmlOptions &o = *app.FormHtmlOptions;
    o.show();
    // The wait lets the event loop show and paint the window before it is grabbed; the change of
    // page below needs the same.
    QTest::qWait(50);
    QVERIFY(o.grab().save(QString(dir) + "/htmloptions-printing.png"));
    o.PgCtrl->setCurrentIndex(1);
    QTest::qWait(50);
    QVERIFY(o.grab().save(QString(dir) + "/htmloptions-html.png"));
  }
};

// This supplies main with a QApplication, which widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestHtmlOptions)
#include "tst_HtmlOptionsF.moc"
