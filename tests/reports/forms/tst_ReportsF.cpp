// The reports window as the user meets it: each report appends its block, the document rules of
// Save, Save As, Clear, Close and Open (a failed save included), rich text that keeps its glyph
// codes through a file, a report that reads the shown chart although another window computed
// another one, printing to PDF, the stored bounds, and the chart view opening and closing it.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <memory>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "core/GlyphCodes.h"
#include "display/forms/ChartImages.h"
#include "display/forms/HeliacalF.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphCharacters.h"
#include "platform/GlyphFont.h"
#include "platform/RichTextDocument.h"
#include "platform/forms/WindowFrame.h"
#include "platform/RtfCodec.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FirstPlace.h"
#include "reports/ReportBlocks.h"
#include "reports/forms/ReportsF.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"
#include <QListWidget>
#include "platform/forms/MessageHook.h"
#include "support/DialogAnswers.h"
#include "platform/forms/ReplaceQuestion.h"
#include "support/DarkPalettes.h"
#include "support/OfficeText.h"
#include "support/PlainRtfReader.h"
#include "support/TestEnv.h"
#include "support/ViewRig.h"
#include "support/ListRows.h"
#include "support/PdfWords.h"

namespace {

struct TReportsRig : TChartViewRig {
  QPointer<TFormReports> reports = new TFormReports(&session);
  QStringList messages;
  QMessageBox::StandardButton answer = QMessageBox::No;
  QString saveAs, openName;
  TAnsweredDialogs dialogs;

  TReportsRig() {
    Add("<b>x", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
    Add("Ben", "1/3/1990", "8:00:00 AM", -1.0, "52N31 0", "13E24 0");
    dialogs.save = [this](const TFileQuestion &) { return saveAs; };
    dialogs.open = [this](const TFileQuestion &) { return openName; };
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons buttons) {
      messages << text;
      return buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
    });
    ShowChart(0);
    reports->show();
  }
  ~TReportsRig() {
    MessageHook::SetHook({});
    delete reports.data();
  }
  void ShowChart(int row) {
    list.setCurrentIndex(lines.index(row, 0));
    view.FillChartLists();  // the chart chosen in the list is the one shown
    driver.CalculateChart(row, false);
  }
  QStringList Lines() const {
    QStringList out;
    for (QTextBlock b = reports->REReports->document()->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
  }
  void Run(const char *action) { reports->Action(action)->trigger(); }
};

// Every report the window offers: a new row of the table is run by each test that runs them all.
const std::vector<const char *> kReports = [] {
  std::vector<const char *> names;
  for (const TReportAction &report : kReportActions) names.push_back(report.Name);
  return names;
}();

// The lines that open a group of aligned lines: the column headers, and the indicators of the
// Eminence report, whose answers share one column.
const QStringList kGroupHeads = {
    "Planet\tDom\tLimit\tExalt\tTrigon",
    "Lot / Arabic Part\tPosition\t\tDom\tLimit\tExalt\tTrigon",
    "Parts\t12th Har\t13th Har",
    "Planet\tSpeed\tAvg Motion\tActual Motion",
    "Planet\tDecan",
    "Trigon Lords:\tCosmic State:\tFrom Fortune:\tFamiliar:",
    "Valens Lot Eminence Indicators:",
};

// Where the cells of a laid-out line begin and where their text (less trailing blanks) ends; an
// empty cell has no place.
struct TCellPlace {
  double start, end;
};
std::vector<TCellPlace> CellPlaces(const QTextBlock &block) {
  std::vector<TCellPlace> out;
  const QString text = block.text();
  const QTextLayout *layout = block.layout();
  int from = 0;
  for (const QString &cell : text.split('\t')) {
    const int length = int(cell.size()) - int(cell.size() - QString(cell).remove(QRegularExpression(" +$")).size());
    if (length > 0) {
      const QTextLine line = layout->lineForTextPosition(from);
      out.push_back({line.cursorToX(from), line.cursorToX(from + length)});
    }
    from += int(cell.size()) + 1;
  }
  return out;
}

// The columns of numbers of a group, lined up on their points rather than starting under their
// header (checked by pixels in speedColumnsLineUpOnTheirPoints).
const QString kSpeedHead = "Planet\tSpeed\tAvg Motion\tActual Motion";
bool IsNumberCell(const QString &head, std::size_t k) { return head == kSpeedHead && k >= 2; }

// Every line of a group has its k-th non-empty cell where the first line of the group (the
// header) has its k-th, within 2 pixels, and no cell reaches the next. A group runs from its
// head to the next head or chart name; scale is the device's pixels to one of the screen's.
QStringList ColumnFaults(const QTextDocument &doc, const QStringList &chartNames, double scale) {
  QStringList faults;
  bool inGroup = false;
  QString head;
  std::vector<TCellPlace> reference;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    doc.documentLayout()->blockBoundingRect(b);  // lays it out
    const QString text = b.text();
    if (chartNames.contains(text)) inGroup = false;
    if (kGroupHeads.contains(text)) inGroup = true, reference.clear(), head = text;
    if (!inGroup || !text.contains('\t')) continue;
    const std::vector<TCellPlace> cells = CellPlaces(b);
    for (std::size_t k = 0; k + 1 < cells.size(); ++k)
      if (cells[k].end >= cells[k + 1].start)
        faults << QString("%1: cell %2 runs into the next").arg(text).arg(k);
    if (reference.empty()) {
      reference = cells;
      continue;
    }
    if (cells.size() != reference.size()) {
      faults << QString("%1: %2 cells under %3").arg(text).arg(cells.size()).arg(reference.size());
      continue;
    }
    for (std::size_t k = 0; k < cells.size(); ++k)
      if (!IsNumberCell(head, k) && std::abs(cells[k].start - reference[k].start) > 2 * scale)
        faults << QString("%1: cell %2 at %3, its header at %4")
                      .arg(text)
                      .arg(k)
                      .arg(cells[k].start / scale)
                      .arg(reference[k].start / scale);
  }
  return faults;
}

}  // namespace

class TestReports : public QObject {
  Q_OBJECT

private slots:
  void eachReportAppendsItsBlockAndTwiceGivesTwoIdenticalBlocks() {
    TTestEnv env;
    TReportsRig rig;
    QCOMPARE(rig.reports->windowTitle(), QString("Reports"));
    for (const char *action : kReports) {
      rig.reports->actClearExecute();
      QVERIFY(!rig.reports->Modified());
      rig.Run(action);
      QVERIFY2(rig.reports->Modified(), action);
      const QStringList once = rig.Lines();
      const TTextDocument first = RunsOfDocument(*rig.reports->REReports->document());
      rig.Run(action);
      const QStringList twice = rig.Lines();
      QCOMPARE(twice.size(), 2 * once.size());
      QCOMPARE(twice.mid(once.size()), once);
      const TTextDocument both = RunsOfDocument(*rig.reports->REReports->document());
      QVERIFY2(std::equal(first.Lines.begin(), first.Lines.end(), both.Lines.begin() + first.Lines.size()), action);
      // The chart's name stands as typed: no markup is read from it.
      QCOMPARE(once.first(), QString("<b>x"));
      QVERIFY(!rig.reports->REReports->toHtml().contains("<b>x"));
    }
    QVERIFY2(rig.messages.isEmpty(), qPrintable(rig.messages.join("; ")));
  }

  // The pane is too short for a report: each new one comes into sight from its first line, where
  // appended out of sight it would seem that nothing happened.
  void aNewReportIsScrolledIntoView() {
    TTestEnv env;
    TReportsRig rig;
    rig.reports->resize(520, 260);
    QTextEdit *pane = rig.reports->REReports;
    for (int round = 0; round < 2; ++round)
      for (const char *action : kReports) {
        const int before = pane->document()->isEmpty() ? 0 : pane->document()->blockCount();
        rig.Run(action);
        QApplication::processEvents();
        QTextCursor first(pane->document()->findBlockByNumber(before));
        const QRect line = pane->cursorRect(first);
        QVERIFY2(pane->viewport()->rect().contains(line), action);
      }
    QVERIFY(pane->verticalScrollBar()->value() > 0);  // the pane has scrolled
  }

  // Under either dark theme every text of every report (the Lots and Eminence reports write in
  // colours of their own) stands out from the pane's ground by 4.5:1 at least.
  void everyReportReadsWellUnderADarkTheme() {
    for (const QPalette &theme : {DarkPalette(), GtkDarkPalette()}) {
      const QPalette saved = QApplication::palette();
      QApplication::setPalette(theme);
      TTestEnv env;
      TReportsRig rig;
      QTextEdit *pane = rig.reports->REReports;
      for (const char *action : kReports) rig.Run(action);
      const QColor ground = pane->viewport()->palette().color(QPalette::Base);
      const QColor text = pane->palette().color(QPalette::Text);
      double least = 100;
      QStringList faint;
      for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
          const QTextFragment f = it.fragment();
          if (f.text().trimmed().isEmpty()) continue;
          const QTextCharFormat format = f.charFormat();
          const QColor ink = format.foreground().style() == Qt::NoBrush ? text : format.foreground().color();
          const QColor under = format.background().style() == Qt::NoBrush ? ground : format.background().color();
          const double ratio = Contrast(ink, under);
          least = std::min(least, ratio);
          if (ratio < 4.5) faint << QString("%1 (%2:1)").arg(f.text()).arg(ratio, 0, 'f', 2);
        }
      qInfo("the faintest text %.2f:1 on %s", least, qPrintable(ground.name()));
      QVERIFY2(faint.isEmpty(), qPrintable(faint.mid(0, 10).join("; ")));
      QApplication::setPalette(saved);
    }
  }

  void saveCloseAndClearFollowTheDocumentsFile() {
    TTestEnv env;
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    QVERIFY(!w.Action("actSave")->isEnabled());
    QVERIFY(!w.Action("actClose")->isEnabled());
    rig.Run("actDignities");
    QVERIFY(w.Action("actSave")->isEnabled());
    w.actClearExecute();  // no file: nothing to save
    QVERIFY(!w.Action("actSave")->isEnabled());

    rig.Run("actSpeed");
    rig.saveAs = env.WorkDir() + "/speed.rtf";
    w.Action("actSave")->trigger();  // no file yet: Save As
    QCOMPARE(w.DocPath(), rig.saveAs);
    QCOMPARE(w.windowTitle(), rig.saveAs);
    QVERIFY(!w.Modified());
    QVERIFY(w.Action("actClose")->isEnabled());
    QVERIFY(QFile::exists(rig.saveAs));

    w.actClearExecute();  // a file: the emptied document is a change to save
    QVERIFY(w.Action("actSave")->isEnabled());
    rig.saveAs.clear();  // Save writes to the file without asking
    w.Action("actSave")->trigger();
    QVERIFY(!w.Modified());
    TTextFile file;
    QString error;
    QVERIFY(ReadTextFile(w.DocPath(), file, error));
    QVERIFY(file.Rich);
    QTextDocument saved;
    SetDocumentText(saved, file);
    QCOMPARE(saved.toPlainText(), QString());

    // An unchanged document closes without a question.
    w.Action("actClose")->trigger();
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(w.DocPath().isEmpty());
    QCOMPARE(w.windowTitle(), QString("Reports"));
    QVERIFY(!w.Action("actClose")->isEnabled());
  }

  void openReadsPlainTextAndAFailedOpenChangesNothing() {
    TTestEnv env;
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    const QString plain = env.WorkDir() + "/notes.txt";
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("first\tline\nsecond {\\rtf1 not at the start}\n");
    f.close();
    rig.openName = plain;
    w.Action("actOpen")->trigger();
    QCOMPARE(rig.Lines().mid(0, 2), QStringList({"first\tline", "second {\\rtf1 not at the start}"}));
    QCOMPARE(w.DocPath(), plain);
    QVERIFY(!w.Modified());

    rig.openName = env.WorkDir() + "/missing.rtf";
    w.Action("actOpen")->trigger();
    QCOMPARE(rig.messages.size(), 1);
    QVERIFY(rig.messages[0].startsWith("Cannot open file"));
    QCOMPARE(w.DocPath(), plain);
    QCOMPARE(rig.Lines().first(), QString("first\tline"));
  }

  // A document of another word processor that the window could not keep whole is not saved
  // over without the Export Editor's question: Cancel keeps the file byte for byte and the
  // change, Save writes and asks no more.
  void aFileItCouldNotKeepIsNotSavedOverUnasked() {
    TTestEnv env;
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    const QString leo = env.WorkDir() + "/leo.rtf";
    QVERIFY(QFile::copy(QString(HORION_TEST_DATA_DIR) + "/rtf/libreoffice.rtf", leo));
    QFile::setPermissions(leo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray original = [&] {
      QFile f(leo);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    rig.openName = leo;
    w.Action("actOpen")->trigger();
    QVERIFY(rig.Lines().contains("Planet\tSign\tDegree"));
    QTextCursor c(w.REReports->document());
    c.insertText("x");
    QVERIFY(w.Modified());
    const QString question = "This document held pictures or objects, tables (read as lines of cells parted by tabs), "
                             "lists (read as bullet characters) and the targets of links that the editor cannot keep. "
                             "Saving will remove them from " + leo + ".";
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons) {
      rig.messages << text;
      return answer;
    });
    w.Action("actSave")->trigger();
    QCOMPARE(rig.messages, QStringList{question});
    QVERIFY(w.Modified());
    QFile kept(leo);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), original);
    kept.close();
    answer = QMessageBox::Save;
    w.Action("actSave")->trigger();
    QCOMPARE(rig.messages, QStringList({question, question}));
    QVERIFY(!w.Modified());
    QVERIFY(QFileInfo(leo).size() < original.size());
    c.insertText("y");
    w.Action("actSave")->trigger();
    QCOMPARE(rig.messages.size(), 2);
    // A file it keeps whole is saved over without a question.
    w.Action("actClose")->trigger();
    rig.openName = leo;
    w.Action("actOpen")->trigger();
    c = QTextCursor(w.REReports->document());
    c.insertText("z");
    w.Action("actSave")->trigger();
    QCOMPARE(rig.messages.size(), 2);
    QVERIFY(!w.Modified());
  }

  // A report the user write-protected was saved over without a word, the new file again 0444:
  // the user is asked, No keeps the file and the change, Yes writes and it stays read-only.
  void aWriteProtectedReportIsSavedOverOnlyWhenTheUserSaysSo() {
    TTestEnv env;
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    rig.Run("actDignities");
    rig.saveAs = env.WorkDir() + "/dignities.rtf";
    QVERIFY(w.SaveDocumentAs());
    const auto bytes = [&] {
      QFile f(rig.saveAs);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray saved = bytes();
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(rig.saveAs, readOnly));
    rig.Run("actSpeed");
    rig.answer = QMessageBox::No;
    QVERIFY(!w.SaveDocument());
    QCOMPARE(rig.messages, QStringList{ReadOnlyQuestion(rig.saveAs)});
    QVERIFY(w.Modified());
    QCOMPARE(bytes(), saved);
    rig.answer = QMessageBox::Yes;
    QVERIFY(w.SaveDocument());
    QVERIFY(!w.Modified());
    QVERIFY(bytes().size() > saved.size());
    QCOMPARE(QFile::permissions(rig.saveAs) & 0x7077, readOnly);  // the user's own bits are the test's rights
  }

  // A report another program changed since the window opened it was saved over without a
  // question: Cancel keeps both, the file and the change; Yes writes, and the file written is
  // then the one the window knows.
  void aReportChangedByAnotherProgramIsNotSavedOverUnasked() {
    TTestEnv env;
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    const QString file = env.WorkDir() + "/theirs.txt";
    const auto write = [&](const QByteArray &bytes) {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(bytes);
    };
    const auto bytes = [&] {
      QFile f(file);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    write("first\n");
    rig.openName = file;
    w.Action("actOpen")->trigger();
    rig.Run("actSpeed");
    write("another program's\n");
    rig.answer = QMessageBox::Cancel;
    QMessageBox::StandardButtons asked;
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons buttons) {
      rig.messages << text;
      asked = buttons;
      return rig.answer;
    });
    QVERIFY(!w.SaveDocument());
    QCOMPARE(rig.messages, QStringList{ChangedQuestion(file)});
    QCOMPARE(asked, QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(bytes(), QByteArray("another program's\n"));
    QVERIFY(w.Modified());
    rig.answer = QMessageBox::Yes;
    QVERIFY(w.SaveDocument());
    QVERIFY(bytes().startsWith("{\\rtf1"));
    rig.Run("actLots");
    QVERIFY(w.SaveDocument());
    QCOMPARE(rig.messages.size(), 2);
  }

  void aFailedSaveKeepsTheTextTheFileAndTheChange() {
    TTestEnv env;
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    rig.Run("actLots");
    const QStringList text = rig.Lines();
    // A read-only folder; where the test runs with rights that write anyway, a "folder" that is
    // a plain file.
    const QString locked = env.WorkDir() + "/locked";
    QVERIFY(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (QFile probe(locked + "/probe"); probe.open(QIODevice::WriteOnly)) {
      probe.close();
      QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QVERIFY(QDir(locked).removeRecursively());
      QFile blocker(locked);
      QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    rig.saveAs = locked + "/report.rtf";
    QVERIFY(!w.SaveDocumentAs());
    QCOMPARE(rig.messages.size(), 1);
    QVERIFY2(rig.messages[0].startsWith("Cannot create file"), qPrintable(rig.messages[0]));
    QVERIFY(w.DocPath().isEmpty());
    QVERIFY(w.Modified());
    QVERIFY(w.Action("actSave")->isEnabled());
    QCOMPARE(w.windowTitle(), QString("Reports"));

    // A saved file, then a change, then a Close whose save fails: the pane keeps its text.
    rig.saveAs = env.WorkDir() + "/good.rtf";
    QVERIFY(w.SaveDocumentAs());
    rig.Run("actSpeed");
    QVERIFY(QFile::remove(rig.saveAs));
    QVERIFY(QDir().mkdir(rig.saveAs));  // the file's place is now a folder
    rig.answer = QMessageBox::Yes;
    rig.messages.clear();
    w.Action("actClose")->trigger();
    QCOMPARE(rig.messages.first(), QString(TFormReports::AskSaveText).replace('\r', '\n'));
    QCOMPARE(rig.messages.size(), 2);  // the question, then the error
    QVERIFY(rig.Lines().size() > text.size());
    QCOMPARE(w.DocPath(), rig.saveAs);
    QVERIFY(w.Modified());

    // Cancel stops too; No discards.
    rig.answer = QMessageBox::Cancel;
    w.Action("actClose")->trigger();
    QVERIFY(rig.Lines().size() > text.size());
    rig.answer = QMessageBox::No;
    w.Action("actClose")->trigger();
    QCOMPARE(rig.Lines(), QStringList({""}));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // A day chart, a night chart and a bi-wheel of the two: every cell starts under its header on
  // screen, on a 1200 dpi printer, and in the file saved and opened again.
  void everyCellStartsUnderItsHeader() {
    TTestEnv env;
    QVERIFY(InstallGlyphFont("."));
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    w.resize(1000, 600);
    rig.Add("Paris Day", "7/14/1990", "12:00:00 PM", -2.0, "48N51 24", "2E21 8");
    rig.Add("Paris Night", "7/14/1990", "11:30:00 PM", -2.0, "48N51 24", "2E21 8");
    const char *const reports[] = {"actDignities", "actLots", "actDecans", "actTwelfthParts", "actSpeed",
                                   "actEminence"};
    for (int chart : {2, 3}) {
      rig.ShowChart(chart);
      QCOMPARE(rig.driver.PXBirthChart1().IsDiurnal(), chart == 2);
      for (const char *a : reports) rig.Run(a);
    }
    rig.view.ViewState().ShowPair(2, 3, false);
    QVERIFY(rig.view.BiWheelShown());
    for (const char *a : reports) rig.Run(a);
    const QStringList names = {"Paris Day", "Paris Night"};
    QCOMPARE(rig.Lines().count("Paris Night"), 6 * 2);  // its own blocks and the outer ones
    QCOMPARE(rig.Lines().count("Lot / Arabic Part\tPosition\t\tDom\tLimit\tExalt\tTrigon"), 4);

    // Pictures of the first Lots and Eminence blocks, to look at.
    const QString out = qEnvironmentVariable("HORION_COLUMNS_PNG");
    const auto pictures = [&w, &out](const QString &tag) {
      if (out.isEmpty()) return;
      for (const char *title : {"Lot / Arabic Part", "Trigon Lords:"}) {
        w.REReports->moveCursor(QTextCursor::Start);
        w.REReports->find(title);
        QScrollBar *bar = w.REReports->verticalScrollBar();
        bar->setValue(bar->value() + w.REReports->cursorRect().top() - 60);
        w.grab().save(QString(out).replace(".png", QString("-%1%2.png").arg(tag).arg(title[0])));
      }
    };
    pictures("");
    if (!out.isEmpty()) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString(out).replace(".png", ".pdf"));
      w.REReports->document()->print(&printer);
    }

    QTextDocument *pane = w.REReports->document();
    QStringList faults = ColumnFaults(*pane, names, 1);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join("\n")));

    // Printing lays out a copy on the printer, whose fonts and tab stops scale alike.
    std::unique_ptr<QTextDocument> printed(pane->clone());
    QPdfWriter pdf(env.WorkDir() + "/columns.pdf");
    pdf.setResolution(1200);
    printed->documentLayout()->setPaintDevice(&pdf);
    printed->setPageSize(QSizeF(pdf.width(), pdf.height()));
    faults = ColumnFaults(*printed, names, 1200 / QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join("\n")));

    const QStringList lines = rig.Lines();
    rig.saveAs = env.WorkDir() + "/columns.rtf";
    QVERIFY(w.SaveDocument());
    if (qEnvironmentVariableIsSet("HORION_PNG_DIR"))  // to open in a word processor
      QFile::copy(rig.saveAs, QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath("columns.rtf"));
    w.actCloseExecute();
    rig.openName = rig.saveAs;
    w.actOpenExecute();
    QCOMPARE(rig.Lines(), lines);
    pictures("rtf-");
    faults = ColumnFaults(*pane, names, 1);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join("\n")));
  }

  // The speed report's two columns of numbers, a day chart and the bi-wheel with a night chart
  // (retrograde planets, the Moon's two digits, the blank before a mean motion below 10): every
  // row's points in the same pixel columns, in the pane and in its saved file opened again.
  void speedColumnsLineUpOnTheirPoints() {
    TTestEnv env;
    QVERIFY(InstallGlyphFont("."));
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    w.resize(1000, 600);
    rig.Add("Paris Night", "7/14/1990", "11:30:00 PM", -2.0, "48N51 24", "2E21 8");
    rig.ShowChart(0);
    rig.view.ViewState().ShowPair(0, 2, false);
    QVERIFY(rig.view.BiWheelShown());
    rig.Run("actSpeed");

    // The x of the first and last red pixel of each run of red in a row's band, with every "."
    // of the rows painted red (the saved file writes the rows' digits in the text face).
    const auto points = [](const QTextDocument &pane) {
      std::unique_ptr<QTextDocument> doc(pane.clone());
      doc->setTextWidth(1000);
      QTextCharFormat red;
      red.setForeground(QColor(255, 0, 0));
      for (QTextCursor c = doc->find("."); !c.isNull(); c = doc->find(".", c)) c.mergeCharFormat(red);
      QImage image(doc->size().toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        QPainter p(&image);
        doc->drawContents(&p);
      }
      QList<QList<int>> rows;
      for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains('\t') || b.text() == kSpeedHead) continue;
        const QRect band = doc->documentLayout()->blockBoundingRect(b).toAlignedRect();
        QList<int> runs;
        for (int x = 0, inRed = false; x < image.width(); ++x) {
          bool any = false;
          for (int y = std::max(0, band.top()); y <= std::min(image.height() - 1, band.bottom()) && !any; ++y)
            // Reddish, not pure red: a point in a smoothed text face covers few pixels whole.
            any = qRed(image.pixel(x, y)) > 160 && qGreen(image.pixel(x, y)) < 120;
          if (any != bool(inRed)) runs << (any ? x : x - 1);
          inRed = any;
        }
        rows << runs;
      }
      return rows;
    };
    const auto check = [](const QList<QList<int>> &rows) {
      QCOMPARE(rows.size(), 20);  // ten bodies, two charts
      for (const QList<int> &r : rows) {
        QCOMPARE(r.size(), 4);  // two points, each a run
        QCOMPARE(r, rows.first());
      }
    };
    const QStringList lines = rig.Lines();
    QVERIFY(lines.filter(QRegularExpression("\t-0\\.")).size() > 0);  // a retrograde planet
    QVERIFY(lines.filter(QRegularExpression("\t13\\.1506849\t1\\d\\.")).size() > 0);
    check(points(*w.REReports->document()));

    rig.saveAs = env.WorkDir() + "/speed.rtf";
    QVERIFY(w.SaveDocument());
    QFile saved(rig.saveAs);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\\tqdec\\tx"));
    if (qEnvironmentVariableIsSet("HORION_PNG_DIR"))  // to open in a word processor
      QFile::copy(rig.saveAs, QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath("speed.rtf"));
    w.actCloseExecute();
    rig.openName = rig.saveAs;
    w.actOpenExecute();
    QCOMPARE(rig.Lines(), lines);
    check(points(*w.REReports->document()));
  }

  void saveThenOpenGivesBackLinesAndGlyphCodes() {
    TTestEnv env;
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    rig.Run("actDignities");
    rig.Run("actTwelfthParts");
    TTextDocument capricorn;
    TReportWriter writer(capricorn);
    writer.SetTextAttributes();
    writer.SetGlyphAttributes();
    writer.Add(GlyphCell(GlyphCode::CapricornOther) + "\t" + GlyphCell(GlyphCode::CapricornEuro) + "\t-");
    w.AppendLines(capricorn);
    const TTextDocument before = RunsOfDocument(*w.REReports->document());
    rig.saveAs = env.WorkDir() + "/both.rtf";
    QVERIFY(w.SaveDocument());
    w.actCloseExecute();
    QCOMPARE(rig.Lines(), QStringList({""}));
    rig.openName = rig.saveAs;
    w.actOpenExecute();
    const TTextDocument after = RunsOfDocument(*w.REReports->document());
    QCOMPARE(after.Lines.size(), before.Lines.size());
    for (std::size_t i = 0; i < before.Lines.size(); ++i) {
      QCOMPARE(QString::fromStdString(after.Lines[i].Text()), QString::fromStdString(before.Lines[i].Text()));
      for (const TTextRun &run : after.Lines[i].Runs)
        if (run.Text.find("\xEF\x80") != std::string::npos)  // a glyph of the private use area
          QVERIFY2(QString::fromStdString(run.Face).compare("quillglyphs", Qt::CaseInsensitive) == 0,
                   run.Face.c_str());
    }
    const std::string last = after.Lines.back().Text();
    QVERIFY(last.find(GlyphText(143)) != std::string::npos);
    QVERIFY(!w.Modified());
  }

  // What leaves the window reads without the glyph font. The saved Dignities and Lots reports,
  // read by a plain reader other than the program's own (and by LibreOffice, where it is
  // installed), hold each glyph as its standard character or word and no private-use character,
  // line for line as the pane shows them; the program's earlier files held one for every glyph.
  void savedReportsReadWithStandardSymbols() {
    TTestEnv env;
    TReportsRig rig;
    rig.Run("actDignities");
    rig.Run("actLots");
    QStringList shown;
    for (const QString &line : rig.Lines()) shown << QString::fromStdString(OutsideText(line.toStdString()));
    rig.saveAs = env.WorkDir() + "/Dignities and Lots.rtf";
    QVERIFY(rig.reports->SaveDocument());
    QFile file(rig.saveAs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString read = PlainRtfText(bytes);
    QCOMPARE(PrivateUseCount(read), 0);
    // The Dignities rows of the lots the file writes as words ("Exaltation" of them the widest)
    // have room before the next stop, and the header stands over them with the same stops.
    {
      const TTextDocument lines = ReadRtf(bytes.toStdString());
      const QFont base = rig.reports->REReports->document()->defaultFont();
      const TTabStops *header = nullptr;
      int rows = 0;
      for (const TTextLine &line : lines.Lines) {
        if (line.Text().rfind("Planet\t", 0) == 0) header = &line.Tabs;
        for (int code : {182, 184, 183}) {
          if (line.Text().rfind(GlyphText(code) + "\t", 0) != 0) continue;
          TTextRun word = line.Runs.front();
          word.Face = base.family().toStdString();
          word.Text = GlyphCharacterOf(code)->word;
          QVERIFY(header && !line.Tabs.empty());
          QVERIFY2(LaidOutWidth(word, base) < line.Tabs[0], word.Text.c_str());
          QVERIFY(*header == line.Tabs);
          ++rows;
        }
      }
      QCOMPARE(rows, 3);
    }
    QCOMPARE(read.split('\n').mid(0, shown.size()), shown);
    // A lot without a standard character is named once, by its label: the word of its glyph,
    // which the program reads back, is hidden from other readers.
    for (const char *symbol : {"\u2609\t", "\u263D\t", "\t\u2642", "\t\u2643", "As\t", "Mc\t", "\u2297 (Fortune)", "\n (Spirit)"})
      QVERIFY2(read.contains(QString::fromUtf8(symbol)), symbol);
    for (const char *twice : {"Spirit (Spirit)", "Exalt (Exalt)", "Basis (Basis)"}) QVERIFY2(!read.contains(twice), twice);
    QFile before(QStringLiteral(HORION_TEST_DATA_DIR) + "/rtf/report-before.rtf");
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(PrivateUseCount(PlainRtfText(before.readAll())), 6);

    if (!OfficeInstalled()) QSKIP("LibreOffice is not installed");
    QString error;
    const QString office = OfficeText(rig.saveAs, env.Root(), &error);
    QVERIFY2(!office.isNull(), qPrintable(error));
    QCOMPARE(PrivateUseCount(office), 0);
    for (const QString &line : shown)
      if (!line.trimmed().isEmpty()) QVERIFY2(office.contains(line.trimmed()), qPrintable(line));
  }

  // A copy gives other programs standard symbols: its plain text line for line as the pane shows
  // it, its RTF likewise, its HTML the columns as tables, each cell under its header, and only
  // glyphs in the glyph face. Pasted back into the pane it is the report it was, glyphs and all.
  void aCopyReadsWithStandardSymbols() {
    TTestEnv env;
    TReportsRig rig;
    rig.Run("actLots");
    rig.Run("actDignities");
    QTextEdit &pane = *rig.reports->REReports;
    const TTextDocument before = RunsOfDocument(*pane.document());
    QStringList shown;
    for (const QString &line : rig.Lines()) shown << QString::fromStdString(OutsideText(line.toStdString()));
    pane.selectAll();
    pane.copy();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(PrivateUseCount(copied->text()), 0);
    // Line for line as the pane shows it, with no invisible mark (a right-to-left desktop's
    // rows of symbols alone open with one), each lot named once.
    const QStringList plain = copied->text().split('\n');
    QVERIFY(!copied->text().contains(QChar(0x200E)));
    QVERIFY(plain.contains("Planet\tDom\tLimit\tExalt\tTrigon"));
    QCOMPARE(plain, shown);
    for (const char *twice : {"Spirit (Spirit)", "Exalt (Exalt)", "Basis (Basis)"})
      QVERIFY2(!copied->text().contains(twice), twice);
    QVERIFY(plain.filter(QRegularExpression("^ \\(Spirit\\)\t")).size() == 1);
    const QString rtf = PlainRtfText(copied->data("text/rtf"));
    QCOMPARE(PrivateUseCount(rtf), 0);
    QCOMPARE(rtf.split('\n').mid(0, shown.size()), shown);

    const QString html = copied->html();
    QCOMPARE(PrivateUseCount(html), 0);
    // Only glyphs in the glyph face.
    static const QRegularExpression glyphSpan("<span style=\"font-family:'QuillGlyphs'[^\"]*\">([^<]*)</span>");
    int glyphs = 0;
    for (auto m = glyphSpan.globalMatch(html); m.hasNext(); ++glyphs) {
      const QString text = m.next().captured(1);
      QVERIFY2(!text.contains(QRegularExpression("[A-Za-z0-9 ]")), qPrintable(text));
    }
    QVERIFY(glyphs > 40);
    // Each table row has its cells in the columns of its header: the Lots header's empty cell,
    // which only leaps the gap after the positions, stands in no column of its own.
    static const QRegularExpression row("<tr>(.*?)</tr>"), cell("<td[^>]*>(.*?)</td>"), tag("<[^>]*>");
    QStringList lotsHeader, lotsRow, dignitiesHeader;
    for (auto r = row.globalMatch(html); r.hasNext();) {
      QStringList cells;
      for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
        cells << c.next().captured(1).remove(tag).trimmed();
      if (cells.value(0) == "Lot / Arabic Part") lotsHeader = cells;
      if (cells.value(0).startsWith(QString::fromUtf8("\u2297 (Fortune)"))) lotsRow = cells;
      if (cells.value(0) == "Planet") dignitiesHeader = cells;
    }
    QCOMPARE(lotsHeader, QStringList({"Lot / Arabic Part", "Position", "Dom", "Limit", "Exalt", "Trigon"}));
    QCOMPARE(lotsRow.size(), lotsHeader.size());
    QVERIFY2(lotsRow[1].contains(QRegularExpression("^\\d+ [\u2648-\u2653] \\d+$")), qPrintable(lotsRow[1]));
    QCOMPARE(dignitiesHeader, QStringList({"Planet", "Dom", "Limit", "Exalt", "Trigon"}));

    pane.clear();
    pane.paste();
    const TTextDocument after = RunsOfDocument(*pane.document());
    QCOMPARE(after.Lines.size(), before.Lines.size());
    for (std::size_t i = 0; i < before.Lines.size(); ++i)
      QCOMPARE(QString::fromStdString(after.Lines[i].Text()), QString::fromStdString(before.Lines[i].Text()));
  }

  // On a right-to-left desktop every row keeps its columns from the left, in the pane and in
  // what a copy gives: the standard symbols of a row have no direction of their own.
  void aRightToLeftDesktopKeepsTheColumnsInOrder() {
    TTestEnv env;
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto back = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    TReportsRig rig;
    rig.Run("actDignities");
    QTextEdit &pane = *rig.reports->REReports;
    pane.document()->documentLayout()->documentSize();  // laid out whole
    int rows = 0;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next()) {
      if (!b.text().contains('\t')) continue;
      const QTextLine line = b.layout()->lineAt(0);
      QVERIFY2(line.cursorToX(0) < line.cursorToX(b.text().lastIndexOf('\t') + 1), qPrintable(b.text()));
      ++rows;
    }
    QVERIFY(rows > 15);
    pane.selectAll();
    pane.copy();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    const QString html = copied->html(), rtf = QString::fromLatin1(copied->data("text/rtf"));
    QCOMPARE(html.count("<p "), html.count("<p dir=\"ltr\""));
    QCOMPARE(html.count("<table "), html.count("<table dir=\"ltr\""));
    QVERIFY(rtf.count("\\pard") > rows);
    QCOMPARE(rtf.count("\\pard"), rtf.count("\\pard\\ltrpar"));
    // A row of the plain text that opens with symbols, which have no direction, opens with a
    // left-to-right mark.
    const QStringList sunRows = copied->text().split('\n').filter(QRegularExpression(QString::fromUtf8("^\u200E?\u2609\t")));
    QVERIFY(!sunRows.isEmpty());
    for (const QString &row : sunRows) QVERIFY2(row.startsWith(QChar(0x200E)), qPrintable(row));
  }

  void aReportReadsTheShownChartThoughAnotherWasComputed() {
    TTestEnv env;
    QStringList alone;
    {
      TReportsRig rig;
      for (const char *a : kReports) rig.Run(a);
      alone = rig.Lines();
    }
    TReportsRig rig;
    // Another window computes chart Ben into the inner chart without publishing it.
    rig.driver.CalculateChart(1, true);
    QCOMPARE(QString::fromStdString(rig.driver.InnerChartName()), QString("Ben"));
    for (const char *a : kReports) rig.Run(a);
    QCOMPARE(rig.Lines(), alone);
    QVERIFY(rig.driver.InnerChartPublished());
  }

  void printsToPdf() {
    TTestEnv env;
    TReportsRig rig;
    rig.Run("actDignities");
    const QString pdf = env.WorkDir() + "/report.pdf";
    QStringList proposed;
    rig.dialogs.printer = [&](QPrinter &printer) {
      proposed << printer.outputFileName();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    rig.reports->Action("actPrint")->trigger();
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(4) == "%PDF");
    QVERIFY(f.size() > 1000);

    // The dialog proposes the document's own name in a folder that takes it, never the caption.
    rig.saveAs = env.WorkDir() + "/Leo chart.rtf";
    rig.reports->Action("actSaveAs")->trigger();
    rig.reports->Action("actPrint")->trigger();
    QCOMPARE(proposed.size(), 2);
    QVERIFY(QFileInfo(proposed[0]).fileName() == "Reports.pdf" && QFileInfo(QFileInfo(proposed[0]).path()).isWritable());
    QCOMPARE(proposed[1], env.WorkDir() + "/Leo chart.pdf");
  }

  // A chart's name and headings never end a page apart from the rows they head: wherever the
  // blocks of one report after another fall, a page holds each block's name, its column header
  // and the two rows below it, or none of them. The job is named by the chart.
  void printKeepsEachNameWithItsFirstRows() {
    TTestEnv env;
    TReportsRig rig;
    const QString pdf = env.WorkDir() + "/report.pdf";
    QString job;
    rig.dialogs.printer = [&](QPrinter &printer) {
      job = printer.docName();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    int pages = 0;
    for (int runs = 1; runs <= 8; ++runs) {
      rig.Run("actLots");
      rig.reports->Action("actPrint")->trigger();
      const auto printed = ReadPdfWords(pdf);
      if (!printed) QSKIP("pdftotext is not installed");
      pages = int(printed->size());
      for (int p = 0; p < pages; ++p) {
        // The tops of the page's names, column headers and first two rows.
        std::vector<double> names, headers, firstRows;
        for (const TPdfWord &w : (*printed)[p].words) {
          if (w.text == "&lt;b&gt;x") names.push_back(w.box.top());
          if (w.text == "Lot") headers.push_back(w.box.top());
          if (w.text == "(Fortune)" || w.text == "(Spirit)") firstRows.push_back(w.box.top());
        }
        const QString where = QString("%1 reports, page %2").arg(runs).arg(p + 1);
        QVERIFY2(names.size() == headers.size(), qPrintable(where));
        if (headers.empty()) continue;
        QVERIFY2(std::count_if(firstRows.begin(), firstRows.end(), [&](double y) { return y > headers.back(); }) == 2,
                 qPrintable(where));
      }
    }
    QVERIFY(pages >= 3);
    QCOMPARE(job, QString("<b>x - Reports"));
  }

  // The Reports menu and the Reports bar list the table's reports in its order, a separator
  // before each group; at the window's first width the bar shows every report's button whole,
  // none on its overflow button, and no bar runs past the window's edge.
  void theReportsMenuAndBarListTheTableAndFitTheFirstWidth() {
    TTestEnv env;
    QVERIFY(InstallGlyphFont("."));
    AddChartImages(ProgramImages());  // as the program block does: the reports' images are drawn
    TReportsRig rig;
    TFormReports &w = *rig.reports;
    QApplication::processEvents();
    if (const QString out = qEnvironmentVariable("HORION_REPORT_BARS_PNG"); !out.isEmpty())
      QVERIFY(w.grab(QRect(0, 0, w.width(), w.CtrlBarReports->height())).save(out));
    QStringList listed;
    for (const TReportAction &report : kReportActions) listed << (report.StartsGroup ? "-" : "") + QString(report.Name);
    auto namesOf = [](const QList<QAction *> &actions) {
      QStringList out;
      bool group = false;
      for (QAction *a : actions) {
        if (a->isSeparator()) group = true;
        else if (!a->objectName().isEmpty()) out << (group ? "-" : "") + a->objectName(), group = false;
      }
      return out;
    };
    auto *menuBar = static_cast<QMenuBar *>(w.Bar("ActMainMenuBar1"));
    QMenu *menu = nullptr;
    for (QAction *a : menuBar->actions())
      if (a->text() == "&Reports") menu = a->menu();
    QVERIFY(menu);
    QCOMPARE(namesOf(menu->actions()), listed);
    auto *bar = static_cast<QToolBar *>(w.Bar("ActToolBarReports"));
    QCOMPARE(namesOf(bar->actions()), listed);
    for (const TReportAction &report : kReportActions) {
      QWidget *button = bar->widgetForAction(w.Action(report.Name));
      QVERIFY2(button && button->isVisible(), report.Name);
      QVERIFY2(bar->rect().contains(button->geometry()), report.Name);
      QVERIFY2(!w.Action(report.Name)->icon().isNull(), report.Name);
    }
    for (QWidget *b : {w.Bar("ActMainMenuBar1"), w.Bar("ActToolBarFile"), w.Bar("ActToolBarReports"),
                       w.Bar("ActToolBarEdit"), w.Bar("ActToolBarFormat"), w.Bar("ActToolBarHelp")}) {
      QVERIFY2(b->geometry().right() < w.CtrlBarReports->width(), qPrintable(b->objectName()));
      QCOMPARE(b->width(), b->sizeHint().width());  // none cut short
    }
  }

  void boundsAndBarsComeFromTheStoreWithTheirDefaults() {
    TTestEnv env;
    int outerWidth = 0;
    {
      TReportsRig rig;
      TFormReports &w = *rig.reports;
      // At first a report page wide, at the height of the default.
      QVERIFY(w.width() >= PageWidth(&w));
      QCOMPARE(w.frameGeometry().height(), 360);
      // The Help bar's default place is on the third row, the Format bar's on the second; bars
      // wider than their places move along their rows rather than cover one another.
      QCOMPARE(w.Bar("ActMainMenuBar1")->pos(), QPoint(11, 2));
      QCOMPARE(w.Bar("ActToolBarEdit")->pos(), QPoint(11, 30));
      QCOMPARE(w.Bar("ActToolBarHelp")->y(), 58);
      QVERIFY(w.Bar("ActToolBarHelp")->x() >= 194);
      QCOMPARE(w.Bar("ActToolBarFormat")->y(), 30);
      QVERIFY(w.Bar("ActToolBarFormat")->x() >= 377);
      for (const char *a : {"ActMainMenuBar1", "ActToolBarFile", "ActToolBarReports", "ActToolBarEdit",
                            "ActToolBarFormat", "ActToolBarHelp"})
        for (const char *b : {"ActMainMenuBar1", "ActToolBarFile", "ActToolBarReports", "ActToolBarEdit",
                              "ActToolBarFormat", "ActToolBarHelp"})
          if (qstrcmp(a, b) != 0) QVERIFY(!w.Bar(a)->geometry().intersects(w.Bar(b)->geometry()));
      QCOMPARE(w.CtrlBarReports->height(), 3 * 28 + 2);
      QCOMPARE(w.Action("actHelpContents")->shortcut(), QKeySequence(Qt::Key_F1));
      QCOMPARE(w.Action("EditCut1")->statusTip(), QString("Cuts the selection and puts it on the Clipboard"));
      QCOMPARE(w.Action("actSave")->toolTip(),
               "Save current report in *.rtf format (" + QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText) + ")");
      QStatusTipEvent tip(w.Action("actDignities")->statusTip());
      QCoreApplication::sendEvent(&w, &tip);
      QCOMPARE(w.SBReports->currentMessage(), QString(" Show essential dignities"));
      w.resize(600, 400);
      outerWidth = w.frameGeometry().width();
      w.Bar("ActToolBarHelp")->move(11, 86);
      w.close();  // frees the window
    }
    TSettingsStore store;
    QCOMPARE(store.ReadInteger("Forms", "frptWidth", 0), outerWidth);
    QCOMPARE(store.ReadInteger("ToolBars", "tbhLeft", 0), 11);
    QCOMPARE(store.ReadInteger("ToolBars", "tbhTop", -1), 86);
    store.WriteString("Forms", "frptHeight", "1000000000");
    TReportsRig rig;
    QCOMPARE(rig.reports->width(), 600);
    QVERIFY(rig.reports->height() <= 20000);
    QCOMPARE(rig.reports->Bar("ActToolBarHelp")->pos(), QPoint(11, 86));
    QCOMPARE(rig.reports->CtrlBarReports->height(), 4 * 28 + 2);
    rig.reports->close();
    // Bounds kept on a larger screen, or at a smaller scale of the desktop, give a window as
    // large as this screen, wholly on it.
    store.WriteInteger("Forms", "frptWidth", 3000);
    store.WriteInteger("Forms", "frptHeight", 2500);
    QTRY_VERIFY(!rig.reports);
    rig.reports = new TFormReports(&rig.session);
    rig.reports->show();
    QApplication::processEvents();
    const QRect screen = rig.reports->screen()->availableGeometry();
    QVERIFY2(screen.contains(WindowFrame(rig.reports)),
             qPrintable(QString("%1 x %2").arg(rig.reports->width()).arg(rig.reports->height())));
    QVERIFY(rig.reports->width() > 600);
  }

  void theChartViewOpensItAndClosingTheViewFreesIt() {
    TTestEnv env;
    THorionApp app;
    TFormViewChart *view = app.FormViewChart;
    QAction *reports = view->Action("actReports");
    QVERIFY(reports->isEnabled());
    reports->trigger();
    QPointer<TFormReports> first = app.FormReports;
    QVERIFY(first && first->isVisible());
    reports->trigger();
    QCOMPARE(app.FormReports.data(), first.data());  // one window
    view->show();
    view->close();  // closes the chart's tools
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!app.FormReports);
    reports->trigger();
    QVERIFY(app.FormReports && app.FormReports->REReports->document()->isEmpty());
  }

  void theHeliacalReportFillsTheHeliacalOptions() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    main->PXCharts().BirthChartSet()->AddChart("Syd", "Sydney, Australia", "23.11.2010", "21:05:30", -11.0,
                                               "AEDT -11:00", "33S52 4", "151E12 26", true, "European");
    main->AddChartLine("Syd");
    SetCurrentRow(main->ChartList(), 0, QItemSelectionModel::SelectCurrent);
    SetRowSelected(main->ChartList(), 0, true);
    main->actChartStatsExecute();
    app.FormViewChart->Action("actReports")->trigger();
    app.FormReports->Action("actHeliacalPhenomena")->trigger();
    // 23 November 2010, 10:05:30 UT; 33 S 52' 4".
    QVERIFY(qAbs(app.FormHeliacal->JulianDateJan1() - 2455523.920486111) < 1e-6);
    QVERIFY(qAbs(app.FormHeliacal->Latitude() - -(33 + 52 / 60.0 + 4 / 3600.0)) < 1e-9);
    QVERIFY(!app.FormHeliacal->isVisible());
  }

  void pictureOfAllReports() {
    TTestEnv env;
    QVERIFY(InstallGlyphFont("."));  // as the main window does at start; after the program test
    TReportsRig rig;
    rig.reports->resize(640, 900);
    for (const char *a : kReports) rig.Run(a);
    rig.reports->REReports->moveCursor(QTextCursor::Start);
    const QString out = qEnvironmentVariable("HORION_REPORTS_PNG");
    if (!out.isEmpty()) QVERIFY(rig.reports->grab().save(out));
    // One picture more at each of the middle reports.
    for (const char *title : {"Twelfth Parts:", "Lot / Arabic Part", "Overall Score:"}) {
      QTextEdit *pane = rig.reports->REReports;
      pane->moveCursor(QTextCursor::End);
      QVERIFY(pane->find(title, QTextDocument::FindBackward));
      pane->ensureCursorVisible();
      if (!out.isEmpty()) QVERIFY(rig.reports->grab().save(QString(out).replace(".png", QString("-%1.png").arg(title[0]))));
    }
    rig.reports->REReports->moveCursor(QTextCursor::End);
    if (!out.isEmpty()) QVERIFY(rig.reports->grab().save(QString(out).replace(".png", "-end.png")));
  }
};

QTEST_MAIN(TestReports)
#include "tst_ReportsF.moc"
