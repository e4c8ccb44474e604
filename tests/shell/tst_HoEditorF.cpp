// The Export Editor with the chart view that opens its texts: the list export and its questions,
// saving and its failures, opening texts (and a missing one), the editor font in the store, the
// caret panel, the label handlers of signs and points on both rings, and every shipped text.
#include <QAction>
#include <cerrno>
#include <cstring>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTextLayout>
#include <QTimer>

#include "core/GlyphCodes.h"
#include "display/forms/PXChartPoint.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "platform/ReadFile.h"
#include "platform/RichTextDocument.h"
#include "platform/RtfCodec.h"
#include "platform/SettingsStore.h"
#include "shell/forms/HoEditorF.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageHook.h"
#include "support/DialogAnswers.h"
#include "platform/forms/ReplaceQuestion.h"
#include "support/TestEnv.h"
#include "support/ViewRig.h"

namespace {

// Message boxes answered by a fixed button, every text kept.
struct TAnswers {
  QStringList texts;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  TAnswers() {
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons buttons) {
      texts << text;
      return buttons & answer ? answer : QMessageBox::Ok;
    });
  }
  ~TAnswers() { MessageHook::SetHook(nullptr); }
};

QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The editor as the program makes it, its save dialog answering with a path of the test's.
struct TEditorRig {
  TFormExportEdit editor;
  QString saveAnswer;
  int saveDialogs = 0;
  TAnsweredDialogs dialogs;
  TEditorRig() {
    editor.EnsureBuilt();  // its controls, as its first showing makes them
    dialogs.save = [this](const TFileQuestion &) {
      ++saveDialogs;
      return saveAnswer;
    };
  }
  void Type(const QString &text) {
    editor.RichEdit->setFocus();
    editor.RichEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.RichEdit, text);
  }
};

// The chart view with two charts, its texts opening in the editor.
void LayOutTexts();

struct TViewRig : TEditorRig, TChartViewRig {
  TViewRig() {
    QObject::connect(&view, &TFormViewChart::OpenTextInEditor, &view,
                     [this](const QString &path) { editor.OpenTextInEditor(path); });
    Add("Ann", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
    Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
  }
  TPXChartPoint *Label(const char *name) { return view.ChartPoint(name); }
  // The first chart computed and published, as the main window's view action does.
  void ShowAnn() {
    LayOutTexts();
    list.setCurrentIndex(lines.index(0, 0));
    driver.CalculateChart(0, false);
  }
};

// Every shipped text in the working folder's Data/, as the build lays them out. Read and written
// rather than QFile::copy, which waits for each of the hundreds of copies to reach the disk.
void LayOutTexts() {
  QDir source(QString(HORION_SOURCE_DIR) + "/resources/texts/Data");
  QDir().mkpath("Data");
  for (const QString &name : source.entryList({"*.txt"}, QDir::Files)) {
    QFile in(source.filePath(name)), out("Data/" + name);
    QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    QVERIFY(out.write(in.readAll()) == in.size());
  }
}

void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QString Caption(const QString &path) { return QString("Export Editor - [%1]").arg(path); }

}  // namespace

class TestExportEditor : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QVERIFY(RegisterGlyphFontFromResource()); }

  void startsEmptyWithTheStoredBoundsAndSaveDisabled() {
    TTestEnv env;
    {
      TSettingsStore store;
      store.WriteInteger("forms", "fdWidth", 520);
      store.WriteInteger("Forms", "fdHeight", 1000000000);  // a hostile size is held in bounds
    }
    TEditorRig rig;
    QCOMPARE(rig.editor.windowTitle(), QString("Export Editor - [Untitled]"));
    QVERIFY(!rig.editor.isVisible());
    QVERIFY(!rig.editor.tbtnSave->isEnabled());
    QCOMPARE(rig.editor.SEFontSize->value(), 8);
    QCOMPARE(rig.editor.width(), 520);
    QVERIFY(rig.editor.height() <= 10000);
    QVERIFY(rig.editor.parentWidget() == nullptr);
  }

  void anExportIntoUnsavedChangesAsksFirst() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.show();
    rig.Type("my notes");
    QVERIFY(rig.editor.Modified());
    const std::vector<TExportLine> lines = {{"Time Lords", Qt::black}, {"<b>Ann</b> & co", QColor(0, 0, 255)}};
    const QString question = "The last document in the Export Editor has changed.\nDo you want to save the changes?";

    TAnswers answers;
    answers.answer = QMessageBox::Yes;  // tells the abort and keeps the document
    QVERIFY(!rig.editor.ExportToEditor("Export Editor - Time Lords", lines));
    QCOMPARE(answers.texts, QStringList({question, "This operation will abort so you can save changes."}));
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("my notes"));
    QVERIFY(rig.editor.Modified());
    QCOMPARE(rig.saveDialogs, 0);

    answers.texts.clear();
    answers.answer = QMessageBox::Cancel;
    QVERIFY(!rig.editor.ExportToEditor("Export Editor - Time Lords", lines));
    QCOMPARE(answers.texts, QStringList{question});
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("my notes"));

    answers.answer = QMessageBox::No;
    QVERIFY(rig.editor.ExportToEditor("Export Editor - Time Lords", lines));
    QCOMPARE(rig.editor.windowTitle(), QString("Export Editor - Time Lords"));
    // Lines are text, never markup, each in its colour.
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("Time Lords\n<b>Ann</b> & co"));
    const QTextBlock second = rig.editor.RichEdit->document()->begin().next();
    QCOMPARE(second.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 255));
    QVERIFY(!rig.editor.Modified());
    QVERIFY(rig.editor.DocPath().isEmpty());

    // Hidden, the editor takes an export without a question.
    rig.Type("x");
    rig.editor.hide();
    answers.texts.clear();
    QVERIFY(rig.editor.ExportToEditor("Export Editor - Ages", {{"one", Qt::black}}));
    QVERIFY(answers.texts.isEmpty());
    QVERIFY(rig.editor.isVisible());
  }

  void afterAnExportSaveWaitsForTypingThenAsksForAName() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.ExportToEditor("Export Editor - Time Lords", {{"Saturn 1/1/2000", Qt::darkRed}});
    QVERIFY(!rig.editor.tbtnSave->isEnabled());
    rig.Type(" more");
    QVERIFY(rig.editor.tbtnSave->isEnabled());

    rig.saveAnswer = QString();  // Cancel in the dialog
    QTest::mouseClick(rig.editor.tbtnSave, Qt::LeftButton);
    QCOMPARE(rig.saveDialogs, 1);
    QVERIFY(rig.editor.Modified());

    rig.saveAnswer = env.WorkDir() + "/lords.rtf";
    QTest::mouseClick(rig.editor.tbtnSave, Qt::LeftButton);
    QCOMPARE(rig.saveDialogs, 2);
    QVERIFY(!rig.editor.Modified());
    QCOMPARE(rig.editor.DocPath(), rig.saveAnswer);
    QCOMPARE(rig.editor.windowTitle(), "Export Editor - " + rig.saveAnswer);
    QFile f(rig.saveAnswer);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  }

  void aTextOpensUnderItsPathAndSaveWritesItThere() {
    TTestEnv env;
    QDir().mkpath("Data");
    WriteFile("Data/Aries.txt", "Aries\n\nA sign of fire.\n");
    TEditorRig rig;
    rig.Type("unsaved edits");
    // Unsaved typing is asked about first, as Open and New ask: Cancel keeps it.
    TAnswers answers;
    answers.answer = QMessageBox::Cancel;
    QVERIFY(!rig.editor.OpenTextInEditor("Data/Aries.txt"));
    QCOMPARE(answers.texts, QStringList{"The document has changed.\nDo you want to save the changes?"});
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("unsaved edits"));
    answers.answer = QMessageBox::No;
    QVERIFY(rig.editor.OpenTextInEditor("Data/Aries.txt"));
    QCOMPARE(answers.texts.size(), 2);
    QCOMPARE(rig.editor.windowTitle(), Caption("Data/Aries.txt"));
    QCOMPARE(rig.editor.DocPath(), QString("Data/Aries.txt"));
    QVERIFY(rig.editor.isVisible());
    QVERIFY(!rig.editor.Modified());
    QVERIFY(!rig.editor.tbtnSave->isEnabled());
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("Aries\n\nA sign of fire.\n"));

    rig.Type("Mine.");
    QVERIFY(rig.editor.tbtnSave->isEnabled());
    QTest::mouseClick(rig.editor.tbtnSave, Qt::LeftButton);
    QCOMPARE(rig.saveDialogs, 0);
    QVERIFY(!rig.editor.Modified());
    QFile f("Data/Aries.txt");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    QVERIFY(saved.startsWith("{\\rtf1"));
    QVERIFY(saved.contains("Mine."));
    f.close();
    // ... and reads back as rich text.
    QVERIFY(rig.editor.OpenTextInEditor("Data/Aries.txt"));
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("Aries\n\nA sign of fire.\nMine."));
  }

  void aMissingTextChangesNothing() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.ExportToEditor("Export Editor - Time Lords", {{"row", Qt::black}});
    rig.Type(" edited");
    rig.editor.hide();
    TAnswers answers;
    answers.answer = QMessageBox::No;  // the edits may go, but the text is not there
    QVERIFY(!rig.editor.OpenTextInEditor("Data/House13.txt"));
    QCOMPARE(answers.texts.value(1), QString("Cannot open file \"%1\". %2")
                                         .arg(QFileInfo("Data/House13.txt").absoluteFilePath(),
                                              QString::fromLocal8Bit(std::strerror(ENOENT))));
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("row edited"));
    QVERIFY(rig.editor.DocPath().isEmpty());
    QCOMPARE(rig.editor.windowTitle(), QString("Export Editor - Time Lords"));
    QVERIFY(!rig.editor.isVisible());
    QVERIFY(rig.editor.Modified());
  }

  void aFailedWriteKeepsTheDocumentAndTheWindow() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.show();
    rig.Type("precious");
    // A folder that cannot take the file (read-only; and gone, so that it fails for root too).
    QDir().mkpath("locked");
    QFile::setPermissions("locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    rig.saveAnswer = env.WorkDir() + "/locked/gone/x.rtf";
    TAnswers answers;
    QVERIFY(!rig.editor.SaveDocumentAs());
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts[0].startsWith(QString("Cannot create file \"%1\". ").arg(rig.saveAnswer)));
    QVERIFY(rig.editor.Modified());
    QVERIFY(rig.editor.DocPath().isEmpty());
    QCOMPARE(rig.editor.windowTitle(), QString("Export Editor - [Untitled]"));

    // Closing: Yes tries to save, fails, and the window stays with its changes.
    answers.texts.clear();
    answers.answer = QMessageBox::Yes;
    QVERIFY(!rig.editor.close());
    QVERIFY(rig.editor.isVisible());
    QVERIFY(rig.editor.Modified());
    QCOMPARE(answers.texts.first(), QString("The document has changed.\nDo you want to save the changes?"));
    // New and Open keep the document too.
    QTest::mouseClick(rig.editor.tbtnNew, Qt::LeftButton);
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("precious"));
    QFile::setPermissions("locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // A document the user write-protected was saved over without a word: the user is asked, No
  // keeps the file and the change, Yes writes and the file stays read-only.
  void aWriteProtectedDocumentIsSavedOverOnlyWhenTheUserSaysSo() {
    TTestEnv env;
    TEditorRig rig;
    rig.Type("first");
    rig.saveAnswer = env.WorkDir() + "/notes.rtf";
    QVERIFY(rig.editor.SaveDocumentAs());
    const QByteArray saved = ReadBytes(rig.saveAnswer);
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(rig.saveAnswer, readOnly));
    rig.Type(" and second");
    TAnswers answers;
    answers.answer = QMessageBox::No;
    QVERIFY(!rig.editor.SaveDocument());
    QCOMPARE(answers.texts, QStringList{ReadOnlyQuestion(rig.saveAnswer)});
    QVERIFY(rig.editor.Modified());
    QCOMPARE(ReadBytes(rig.saveAnswer), saved);
    answers.answer = QMessageBox::Yes;
    QVERIFY(rig.editor.SaveDocument());
    QVERIFY(!rig.editor.Modified());
    QVERIFY(ReadBytes(rig.saveAnswer).contains("and second"));
    QCOMPARE(QFile::permissions(rig.saveAnswer) & 0x7077, readOnly);  // the user's own bits are the test's rights
  }

  // A document another program changed since the editor opened it was saved over without a
  // question: Cancel keeps both, the file and the change; Yes writes.
  void aDocumentChangedByAnotherProgramIsNotSavedOverUnasked() {
    TTestEnv env;
    QDir().mkpath("Data");
    WriteFile("Data/Aries.txt", "Aries\n");
    TEditorRig rig;
    QVERIFY(rig.editor.OpenTextInEditor("Data/Aries.txt"));
    rig.Type(" mine");
    WriteFile("Data/Aries.txt", "Aries, as another program left it\n");
    TAnswers answers;
    answers.answer = QMessageBox::Cancel;
    QVERIFY(!rig.editor.SaveDocument());
    QCOMPARE(answers.texts, QStringList{ChangedQuestion("Data/Aries.txt")});
    QCOMPARE(ReadBytes("Data/Aries.txt"), QByteArray("Aries, as another program left it\n"));
    QVERIFY(rig.editor.Modified());
    answers.answer = QMessageBox::Yes;
    QVERIFY(rig.editor.SaveDocument());
    QVERIFY(ReadBytes("Data/Aries.txt").contains("mine"));
    rig.Type(" again");
    QVERIFY(rig.editor.SaveDocument());
    QCOMPARE(answers.texts.size(), 2);
  }

  // Save As proposes the document's own file: an interpretation text is named relative to the
  // working folder ("Data/Taurus.txt"), which the dialog took within its folder once more.
  void saveAsProposesTheDocumentsOwnFile() {
    TTestEnv env;
    QDir().mkpath("Data");
    QString folder;
    const std::function<void()> accept = [&] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      if (!dialog) {
        QTimer::singleShot(10, accept);
        return;
      }
      folder = dialog->directory().absolutePath();
      static_cast<QDialog *>(dialog)->accept();  // as Save would
    };
    QTimer::singleShot(10, accept);
    TAnswers answers;
    answers.answer = QMessageBox::Yes;  // to make the file
    QCOMPARE(AskSaveFileName(nullptr, "Any file (*)", "Data/Taurus.txt"), env.WorkDir() + "/Data/Taurus.txt");
    QCOMPARE(folder, env.WorkDir() + "/Data");
    QCOMPARE(answers.texts.size(), 1);
  }

  void closingWithChangesAsks() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.show();
    rig.Type("draft");
    TAnswers answers;
    answers.answer = QMessageBox::Cancel;
    QVERIFY(!rig.editor.close());
    QVERIFY(rig.editor.isVisible());
    answers.answer = QMessageBox::No;
    QVERIFY(rig.editor.close());
    QVERIFY(!rig.editor.isVisible());
    TSettingsStore store;
    QVERIFY(store.ValueExists("Forms", "fdHeight"));
  }

  void theCaretPanelReadsLineAndColumn() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.show();
    rig.editor.RichEdit->setPlainText("one\ntwo\nthree");
    QTextCursor c(rig.editor.RichEdit->document()->findBlockByNumber(2));
    rig.editor.RichEdit->setTextCursor(c);
    QCOMPARE(rig.editor.StatusPanel(1), QString("3/1"));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    rig.editor.RichEdit->setTextCursor(c);
    QCOMPARE(rig.editor.StatusPanel(1), QString("3/3"));
    // A line break typed counts as the paragraph it is saved as, for the lines after it too.
    c.setPosition(rig.editor.RichEdit->document()->findBlockByNumber(1).position());
    rig.editor.RichEdit->setTextCursor(c);
    QTest::keyClick(rig.editor.RichEdit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(rig.editor.StatusPanel(1), QString("3/1"));
    rig.editor.RichEdit->moveCursor(QTextCursor::End);
    QCOMPARE(rig.editor.StatusPanel(1), QString("4/6"));
    QCOMPARE(rig.editor.StatusPanel(0), QString());  // no Caps Lock light offscreen
  }

  void theFormatControlsSetTheSelectionAndFollowIt() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.show();
    rig.editor.ExportToEditor("Export Editor - Time Lords", {{"Venus", QColor(0, 0, 128)}});
    QCOMPARE(rig.editor.ColorBox1->currentText(), QString("Navy"));  // the caret's colour
    rig.editor.RichEdit->selectAll();
    const int red = rig.editor.ColorBox1->findText("Red");
    rig.editor.ColorBox1->setCurrentIndex(red);
    emit rig.editor.ColorBox1->activated(red);
    rig.editor.SEFontSize->setValue(24);
    const QString family = QFontDatabase::families().value(0);
    const int f = rig.editor.ComboFont->findText(family);
    emit rig.editor.ComboFont->activated(f);
    rig.editor.Action("RichEditBold1")->trigger();
    rig.editor.Action("RichEditAlignCenter1")->trigger();
    const QTextBlock block = rig.editor.RichEdit->document()->begin();
    const QTextCharFormat cf = block.begin().fragment().charFormat();
    QCOMPARE(cf.foreground().color(), QColor(Qt::red));
    QCOMPARE(cf.fontPointSize(), 24.0);
    QCOMPARE(cf.fontFamilies().toStringList().value(0), family);
    QCOMPARE(cf.fontWeight(), int(QFont::Bold));
    QVERIFY(block.blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(rig.editor.Modified());

    // A colour outside the list shows no entry.
    QTextCharFormat odd;
    odd.setForeground(QColor(1, 2, 3));
    rig.editor.RichEdit->mergeCurrentCharFormat(odd);
    QCOMPARE(rig.editor.ColorBox1->currentIndex(), -1);
    QCOMPARE(rig.editor.ComboFont->currentText(), family);
  }

  void theEditorFontLivesInOneSection() {
    TTestEnv env;
    {
      TSettingsStore store;
      store.WriteString("EditorForm", "FontName", "No Such Face Anywhere");
      store.WriteInteger("EditorForm", "FontSize", 14);
      store.WriteInteger("EditorForm", "FontColor", 0x0000FF);  // red in the platform's numbering
    }
    TEditorRig rig;
    QCOMPARE(rig.editor.RichEdit->document()->defaultFont().family(),
             QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(rig.editor.SEFontSize->value(), 14);
    QCOMPARE(rig.editor.RichEdit->palette().color(QPalette::Text), QColor(255, 0, 0));

    rig.editor.show();
    rig.editor.RichEdit->setFocus();
    rig.editor.SEFontSize->setValue(20);  // the selection's size
    rig.editor.SaveEditorFont();
    TSettingsStore store;
    QCOMPARE(store.ReadInteger("EditorForm", "FontSize", 0), 20);
    QCOMPARE(store.ReadInteger("EditorForm", "FontColor", -1), 0x0000FF);
    QCOMPARE(QString::fromStdString(store.ReadString("EditorForm", "FontName", "")),
             QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QFile ini(env.IniFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(QString(ini.readAll()).count("[EditorF", Qt::CaseInsensitive), 1);
  }

  void aSignLabelOpensItsSignThenItsHouse() {
    TTestEnv env;
    TViewRig rig;
    rig.ShowAnn();
    TPXChartPoint *aries = rig.Label("CPAries");
    QTest::mouseClick(aries, Qt::LeftButton);
    QCOMPARE(rig.editor.windowTitle(), Caption("Data/Aries.txt"));
    QVERIFY(rig.editor.RichEdit->toPlainText().startsWith("Aries\n"));

    // A double click: the click first, then the house that Aries occupies in the inner chart.
    const int house = rig.driver.PXBirthChart1().AriesHouse();
    QVERIFY(house >= 1 && house <= 12);
    QTest::mouseClick(aries, Qt::LeftButton);
    QTest::mouseDClick(aries, Qt::LeftButton);
    QCOMPARE(rig.editor.windowTitle(), Caption(QString("Data/House%1.txt").arg(house)));
    QVERIFY(aries->PopupMenu() == nullptr);  // no menu on a sign

    // A click on the chart asks before it replaces unsaved typing.
    rig.Type(" my note");
    TAnswers answers;
    answers.answer = QMessageBox::Cancel;
    QTest::mouseClick(rig.Label("CPLeo"), Qt::LeftButton);
    QCOMPARE(answers.texts, QStringList{"The document has changed.\nDo you want to save the changes?"});
    QCOMPARE(rig.editor.windowTitle(), Caption(QString("Data/House%1.txt").arg(house)));
    QVERIFY(rig.editor.RichEdit->toPlainText().endsWith(" my note"));
  }

  void aPointLabelOpensByItsOwnSignAndHouseAndItsMenuFollowsThePress() {
    TTestEnv env;
    TViewRig rig;
    rig.ShowAnn();
    TPXChartPoint *mars = rig.Label("CPMars"), *node = rig.Label("CPNn");
    QCOMPARE(mars->Sign(), 4);  // 4 Cancer by swetest
    QTest::mouseClick(mars, Qt::LeftButton);
    QCOMPARE(rig.editor.windowTitle(), Caption("Data/MarsS4.txt"));
    QTest::mouseDClick(mars, Qt::LeftButton);
    QCOMPARE(rig.editor.windowTitle(), Caption(QString("Data/MarsH%1.txt").arg(mars->House())));

    // The right click binds the menu to the label pressed, also after another label's click.
    QTest::mouseClick(mars, Qt::LeftButton);
    QTest::mousePress(node, Qt::RightButton);
    QTest::mouseRelease(node, Qt::RightButton);
    QCOMPARE(node->PopupMenu(), rig.view.PopupInfo);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), node->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(node, &menuEvent);
    QVERIFY(rig.view.PopupInfo->isVisible());
    QCOMPARE(rig.view.SignInfo1->text(), QString("&Sign Info ..."));
    QCOMPARE(rig.view.HouseInfo1->text(), QString("&House Info ..."));
    rig.view.PopupInfo->hide();
    rig.view.SignInfo1->trigger();
    QCOMPARE(rig.editor.windowTitle(), Caption(QString("Data/NorthNodeS%1.txt").arg(node->Sign())));
    rig.view.HouseInfo1->trigger();
    QCOMPARE(rig.editor.windowTitle(), Caption(QString("Data/NorthNodeH%1.txt").arg(node->House())));

    // Labels without texts carry no menu.
    QVERIFY(rig.Label("CPAsc")->PopupMenu() == nullptr);
    QVERIFY(rig.Label("CPChiron")->PopupMenu() == nullptr);
  }

  void theOuterSunOpensByTheOuterChart() {
    TTestEnv env;
    LayOutTexts();
    TViewRig rig;
    rig.driver.CalculateChartPair(0, 1);
    TPXChartPoint *outer = rig.Label("CPSun2"), *inner = rig.Label("CPSun");
    // 1 January 2000 at noon: the Sun in Capricorn, in London's tenth sign from the Ascendant.
    QCOMPARE(outer->Sign(), 10);
    QCOMPARE(outer->House(), rig.driver.PXBirthChart2().SunHouse());
    QVERIFY(outer->Sign() != inner->Sign());
    QTest::mouseClick(outer, Qt::LeftButton);
    QCOMPARE(rig.editor.windowTitle(), Caption("Data/SunS10.txt"));
    QTest::mouseDClick(outer, Qt::LeftButton);
    QCOMPARE(rig.editor.windowTitle(), Caption(QString("Data/SunH%1.txt").arg(outer->House())));
    // A sign's house still follows the inner chart.
    QTest::mouseDClick(rig.Label("CPLeo"), Qt::LeftButton);
    QCOMPARE(rig.editor.windowTitle(), Caption(QString("Data/House%1.txt").arg(rig.driver.PXBirthChart1().LeoHouse())));
  }

  void everyShippedTextOpens() {
    TTestEnv env;
    LayOutTexts();
    TEditorRig rig;
    TAnswers answers;
    const char *signs[12] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                             "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    const char *points[15] = {"Sun",    "Moon",    "Mercury", "Venus",   "Mars", "Jupiter", "Saturn", "Uranus",
                              "Neptune", "Pluto", "Fortune", "Spirit", "Exalt", "Basis",   "NorthNode"};
    QStringList paths;
    for (int n = 1; n <= 12; ++n) {
      paths << QString("Data/%1.txt").arg(signs[n - 1]) << QString("Data/House%1.txt").arg(n);
      for (const char *p : points) paths << QString("Data/%1S%2.txt").arg(p).arg(n) << QString("Data/%1H%2.txt").arg(p).arg(n);
    }
    QCOMPARE(paths.size(), 384);
    for (const QString &path : paths) {
      QVERIFY2(rig.editor.OpenTextInEditor(path), qPrintable(path));
      QVERIFY2(rig.editor.RichEdit->document()->blockCount() > 4, qPrintable(path));
    }
    QVERIFY(answers.texts.isEmpty());
  }

  void anEditorHoldingGlyphsLooksRight() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.resize(460, 300);
    rig.editor.show();
    rig.editor.ExportToEditor("Export Editor - Glyphs", {{"Signs and planets in the glyph font:", Qt::black}});
    QTextCursor c(rig.editor.RichEdit->document());
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    QTextCharFormat glyphs;
    glyphs.setFontFamilies({GlyphFontFamily()});
    glyphs.setFontPointSize(20);
    glyphs.setForeground(QColor(0, 0, 160));
    QString text;
    for (int code : {GlyphCode::Aries, GlyphCode::Taurus, GlyphCode::Leo, GlyphCode::CapricornOther,
                     GlyphCode::CapricornEuro, GlyphCode::Pisces, int(' '), GlyphCode::Sun, GlyphCode::Moon,
                     GlyphCode::Mars, GlyphCode::Saturn, GlyphCode::Fortune, GlyphCode::NorthNode})
      text += QString::fromStdString(GlyphText(code));
    c.insertText(text, glyphs);
    c.insertBlock();
    QTextCharFormat red;
    red.setForeground(Qt::red);
    red.setFontWeight(QFont::Bold);
    c.insertText(QString::fromUtf8("Mars in Capricorn: exalted. Caf\xC3\xA9"), red);

    // Saved and read back, the glyphs keep their codes.
    QString error;
    rig.saveAnswer = env.WorkDir() + "/glyphs.rtf";
    QVERIFY(rig.editor.SaveDocumentAs());
    QVERIFY(rig.editor.OpenTextInEditor("glyphs.rtf"));
    QCOMPARE(rig.editor.RichEdit->document()->findBlockByNumber(1).text(), text);
    QApplication::processEvents();
    const QImage shot = rig.editor.grab().toImage();
    QVERIFY(shot.save(env.WorkDir() + "/horion-export-editor.png"));
    // The glyph line has ink in the glyph colour.
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, y) == QColor(0, 0, 160)) ++ink;
    QVERIFY(ink > 50);
  }

  void aLibreOfficeFileStaysReadableAndItsPicturesAreNotLostUnasked() {
    TTestEnv env;
    QFile::copy(QString(HORION_TEST_DATA_DIR) + "/rtf/libreoffice.rtf", "leo.rtf");
    QFile::setPermissions("leo.rtf", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray original = [] {
      QFile f("leo.rtf");
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TEditorRig rig;
    QVERIFY(rig.editor.OpenTextInEditor("leo.rtf"));
    const QString text = rig.editor.RichEdit->toPlainText();
    QVERIFY2(text.contains("Planet\tSign\tDegree\nSun\tLeo\t"), qPrintable(text));
    QVERIFY(text.contains(QString::fromUtf8("\n\xE2\x80\xA2\tFirst bullet")));
    // 12 points from the style sheet, whatever the editor's own size.
    QCOMPARE(rig.editor.RichEdit->document()->begin().begin().fragment().charFormat().fontPointSize(), 12.0);

    rig.Type(" word");
    TAnswers answers;
    answers.answer = QMessageBox::Cancel;
    const QString warning = "This document held pictures or objects, tables (read as lines of cells parted by tabs), "
                            "lists (read as bullet characters) and the targets of links that the editor cannot keep. "
                            "Saving will remove them from " + QFileInfo("leo.rtf").absoluteFilePath() + ".";
    QTest::mouseClick(rig.editor.tbtnSave, Qt::LeftButton);
    QCOMPARE(answers.texts, QStringList{warning});
    QVERIFY(rig.editor.Modified());
    QFile kept("leo.rtf");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), original);
    kept.close();
    // Saved elsewhere, the file stays as it was without a question; saved over it, the
    // question comes once.
    rig.saveAnswer = env.WorkDir() + "/copy.rtf";
    answers.texts.clear();
    QVERIFY(rig.editor.SaveDocumentAs());
    QVERIFY(answers.texts.isEmpty());
    rig.saveAnswer = env.WorkDir() + "/leo.rtf";
    answers.answer = QMessageBox::Save;
    QVERIFY(rig.editor.SaveDocumentAs());
    QCOMPARE(answers.texts, QStringList{warning});
    rig.Type(" more");
    QVERIFY(rig.editor.SaveDocument());
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(QFileInfo("leo.rtf").size() < original.size());
    // A file without such content is saved over without a question.
    rig.saveAnswer = env.WorkDir() + "/plain.rtf";
    QVERIFY(rig.editor.OpenTextInEditor("copy.rtf"));
    rig.Type("x");
    QVERIFY(rig.editor.SaveDocument());
    QCOMPARE(answers.texts.size(), 1);
  }

  // A file of nothing but a table, a list or a link loses them as surely as pictures: the
  // question comes for each, and Cancel keeps the file byte for byte.
  void everyLossIsAskedAbout_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("held");
    QTest::newRow("table") << QByteArray("{\\rtf1 \\trowd\\cellx2000\\cellx4000\\pard\\intbl\\qc A\\cell B\\cell\\row}")
                           << "tables (read as lines of cells parted by tabs)";
    QTest::newRow("list") << QByteArray("{\\rtf1 {\\listtext\\pard\\plain\\fs16 \\u8226\\'95\\tab}\\ls1 item\\par}")
                          << "lists (read as bullet characters)";
    QTest::newRow("link") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}"
                                        "{\\fldrslt {\\ul leo}}}\\par}")
                          << "the targets of links";
    QTest::newRow("table and list")
        << QByteArray("{\\rtf1 \\trowd\\cellx2000\\intbl A\\cell\\row\\pard{\\pntext \\'b7\\tab}item\\par}")
        << "tables (read as lines of cells parted by tabs) and lists (read as bullet characters)";
  }
  void everyLossIsAskedAbout() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, held);
    TTestEnv env;
    {
      QFile f("other.rtf");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(rtf);
    }
    TEditorRig rig;
    QVERIFY(rig.editor.OpenTextInEditor("other.rtf"));
    rig.Type("x");
    TAnswers answers;
    answers.answer = QMessageBox::Cancel;
    QVERIFY(!rig.editor.SaveDocument());
    QCOMPARE(answers.texts, QStringList{"This document held " + held + " that the editor cannot keep. Saving will "
                                        "remove them from " + QFileInfo("other.rtf").absoluteFilePath() + "."});
    QFile kept("other.rtf");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), rtf);
    QVERIFY(rig.editor.Modified());
  }

  void blankLinesKeepTheirSize() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.ExportToEditor("Export Editor - Aries", {{"Aries", Qt::black}, {"", Qt::black}, {"Fire.", Qt::black}});
    rig.editor.RichEdit->selectAll();
    rig.editor.SEFontSize->setValue(16);
    rig.saveAnswer = env.WorkDir() + "/aries.rtf";
    QVERIFY(rig.editor.SaveDocumentAs());
    rig.editor.RichEdit->moveCursor(QTextCursor::End);
    rig.editor.SEFontSize->setValue(8);  // the editor's size now
    TAnswers answers;
    answers.answer = QMessageBox::No;
    QVERIFY(rig.editor.OpenTextInEditor("aries.rtf"));
    const QTextBlock blank = rig.editor.RichEdit->document()->findBlockByNumber(1);
    QCOMPARE(blank.text(), QString());
    QCOMPARE(blank.charFormat().fontPointSize(), 16.0);
    // The gap is as high as the lines of text around it.
    QVERIFY(std::abs(blank.layout()->boundingRect().height() -
                     rig.editor.RichEdit->document()->begin().layout()->boundingRect().height()) < 1);
  }

  // A file of many blank paragraphs: the caret walks it line by line with the panel counting
  // each one, and Save writes back every paragraph with its size, those typed among them too.
  void blankParagraphsStayLinesOfTheirOwn() {
    TTestEnv env;
    TEditorRig rig;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\plain\\f0\\fs20 Aries\\par";
    for (int k = 0; k < 100; ++k) rtf += "\\par";
    rtf += "\\fs32\\par\\par\\fs20 Fire.\\par}";
    WriteFile("blank.rtf", rtf);
    const TTextDocument read = ReadRtf(rtf.toStdString());
    QCOMPARE(read.Lines.size(), size_t(104));
    QVERIFY(rig.editor.OpenTextInEditor("blank.rtf"));
    QVERIFY(rig.editor.RichEdit->document()->blockCount() < 10);
    rig.editor.RichEdit->setFocus();
    for (int line = 2; line <= 104; ++line) {
      QTest::keyClick(rig.editor.RichEdit, Qt::Key_Down);
      QCOMPARE(rig.editor.StatusPanel(1), QString("%1/1").arg(line));
    }
    for (int line = 103; line >= 71; --line) QTest::keyClick(rig.editor.RichEdit, Qt::Key_Up);
    QCOMPARE(rig.editor.StatusPanel(1), QString("71/1"));
    QTest::keyClicks(rig.editor.RichEdit, "x");
    QCOMPARE(rig.editor.StatusPanel(1), QString("71/2"));
    // Centring that line centres it alone, in one step to undo.
    QTextDocument &doc = *rig.editor.RichEdit->document();
    rig.editor.Action("RichEditAlignCenter1")->trigger();
    QCOMPARE(RunsOfDocument(doc).Lines[70].Align, taCenter);
    QVERIFY(doc.findBlockByLineNumber(70).layout()->lineAt(0).cursorToX(0) > 50);  // laid out again
    QCOMPARE(RunsOfDocument(doc).Lines[69].Align, taLeft);
    QCOMPARE(RunsOfDocument(doc).Lines[71].Align, taLeft);
    doc.undo();
    QCOMPARE(RunsOfDocument(doc).Lines[70].Align, taLeft);
    doc.redo();
    QCOMPARE(rig.editor.StatusPanel(1), QString("71/2"));
    // A line break typed into a line of text is written as a paragraph mark, as it always was,
    // and the panel counts it as the file will.
    rig.editor.RichEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(rig.editor.RichEdit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(rig.editor.RichEdit, "y");
    QCOMPARE(rig.editor.StatusPanel(1), QString("105/2"));
    QVERIFY(rig.editor.SaveDocument());
    QFile saved("blank.rtf");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const TTextDocument back = ReadRtf(saved.readAll().toStdString());
    QCOMPARE(back.Lines.size(), size_t(105));
    for (size_t i = 0; i < 104; ++i) {
      if (i == 70) continue;
      QVERIFY2(back.Lines[i] == read.Lines[i], qPrintable(QString("paragraph %1").arg(i)));
    }
    QCOMPARE(back.Lines[70].Text(), std::string("x"));
    QCOMPARE(back.Lines[70].Runs[0].Size, 10.0);
    QCOMPARE(back.Lines[70].Align, taCenter);
    QCOMPARE(back.Lines[104].Text(), std::string("y"));
  }

  void aFifoOrAFileTooLargeIsRefusedAtOnce() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.ExportToEditor("Export Editor - Time Lords", {{"kept", Qt::black}});
    QVERIFY(::mkfifo("pipe.rtf", 0600) == 0);
    {
      QFile big("big.rtf");  // 60 MB of text paragraphs
      QVERIFY(big.open(QIODevice::WriteOnly));
      QByteArray block = "{\\rtf1\\ansi ";
      const QByteArray row = "Saturn in Capricorn, the sixth sign from Fortune\\par\r\n";
      while (block.size() < (1 << 20)) block += row;
      for (int i = 0; i < 60; ++i) big.write(block);
    }
    TAnswers answers;
    QElapsedTimer clock;
    clock.start();
    // A FIFO would wait for a writer: one is let in should it wait, so that the test ends.
    QTimer::singleShot(3000, [] {
      const int fd = ::open("pipe.rtf", O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    QVERIFY(!rig.editor.OpenTextInEditor("pipe.rtf"));
    QVERIFY(!rig.editor.OpenTextInEditor("big.rtf"));
    QVERIFY(clock.elapsed() < 2500);
    QCOMPARE(answers.texts,
             QStringList({QString("Cannot open file \"%1\". Not a regular file").arg(QFileInfo("pipe.rtf").absoluteFilePath()),
                          QString("Cannot open file \"%1\". The file is larger than %2, the most that can be opened.")
                              .arg(QFileInfo("big.rtf").absoluteFilePath(),
                                   QString::fromStdString(ReadLimitText(MaxTextFileSize)))}));
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("kept"));
  }

  void theSizeBoxNeverChangesTheText() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.show();
    rig.editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.editor));
    rig.editor.ExportToEditor("Export Editor - Time Lords", {{"Sun in Leo", Qt::black}});
    // The keys go where the keyboard is, as the user's do.
    const auto keys = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    struct TCase {
      Qt::Key key;
      int size;
      const char *focusAfter;
    } cases[] = {{Qt::Key_Return, 16, "RichEdit"}, {Qt::Key_Enter, 24, "RichEdit"}, {Qt::Key_Tab, 18, "ComboFont"}};
    for (const TCase &c : cases) {
      QTextCursor words(rig.editor.RichEdit->document());
      words.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 2);  // "Sun in"
      rig.editor.RichEdit->setTextCursor(words);
      rig.editor.SEFontSize->setFocus();
      rig.editor.SEFontSize->selectAll();
      keys(QString::number(c.size).left(1));
      keys(QString::number(c.size).mid(1));
      key(c.key);
      QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("Sun in Leo"));
      QCOMPARE(rig.editor.RichEdit->document()->begin().begin().fragment().charFormat().fontPointSize(), double(c.size));
      QCOMPARE(QApplication::focusWidget()->objectName(), QString(c.focusAfter));
    }
    // An arrow key on the closed font list picks a face and keeps the keyboard there.
    rig.editor.ComboFont->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(rig.editor.RichEdit->toPlainText(), QString("Sun in Leo"));
  }

  void printsToPdf() {
    TTestEnv env;
    TEditorRig rig;
    rig.editor.ExportToEditor("Export Editor - Time Lords", {{"Jupiter", Qt::black}});
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(env.WorkDir() + "/out.pdf");
    rig.dialogs.printer = [](QPrinter &) { return false; };
    QTest::mouseClick(rig.editor.tbtnPrint, Qt::LeftButton);  // Cancel prints nothing
    rig.editor.PrintDocument(printer);
    QVERIFY(QFileInfo(env.WorkDir() + "/out.pdf").size() > 500);

    // The dialog proposes the document's own name with ".pdf" in a folder that takes it.
    QDir().mkpath("Data");
    WriteFile("Data/Leo.txt", "Leo\n");
    QStringList proposed;
    rig.dialogs.printer = [&proposed](QPrinter &p) {
      proposed << p.outputFileName();
      return false;
    };
    QTest::mouseClick(rig.editor.tbtnPrint, Qt::LeftButton);  // the export's caption names it
    QVERIFY(rig.editor.OpenTextInEditor("Data/Leo.txt"));
    QTest::mouseClick(rig.editor.tbtnPrint, Qt::LeftButton);
    QCOMPARE(proposed.size(), 2);
    QCOMPARE(QFileInfo(proposed[0]).fileName(), QString("Time Lords.pdf"));
    QVERIFY(QFileInfo(QFileInfo(proposed[0]).path()).isWritable());
    QCOMPARE(proposed[1], QFileInfo("Data/Leo.pdf").absoluteFilePath());
  }
};

QTEST_MAIN(TestExportEditor)
#include "tst_HoEditorF.moc"
