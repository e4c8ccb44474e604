// The image and HTML viewer on a real chart: the one-step report with its question, the GIF as
// written, the refused names, Save Html As through the address opener, the PDF at the capped
// side, the enabling, and the chart view's commands in the running program.
#include <algorithm>
#include <cstdlib>
#include <QAction>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <sys/stat.h>

#include "display/forms/ViewChartF.h"
#include "platform/ProgramFolders.h"
#include "platform/SettingsStore.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/ReplaceQuestion.h"
#include "platform/forms/OpenUrl.h"
#include "platform/Rounding.h"
#include "reports/HtmlTemplate.h"
#include "reports/LordImages.h"
#include <QPrinter>
#include "reports/forms/MetaCanvasF.h"
#include "core/ChartSession.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"
#include <QListWidget>
#include "support/DialogAnswers.h"
#include "support/PdfImages.h"
#include "support/RenderRig.h"
#include "support/TestEnv.h"

namespace {

QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A working folder with the sample template and the report folders, a chart computed and a
// viewer reading it; boxes and the browser answered by recorders.
struct TCanvasRig {
  TTestEnv env;
  TRenderRig rig;
  TFormMetaCanvas form{&rig.session};
  QStringList messages;
  QList<QUrl> opened;
  QMessageBox::StandardButton answer = QMessageBox::No;
  int chart = -1;

  explicit TCanvasRig(const std::string &name = "Ann", bool chtImg = true) {
    QDir work(env.WorkDir());
    work.mkpath("Templates");
    QFile::copy(HORION_SOURCE_DIR "/resources/templates/Template.html", work.filePath("Templates/Template.html"));
    work.mkpath(chtImg ? "Reports/ChtImg" : "Reports");
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons) {
      messages << text;
      return answer;
    });
    SetUrlOpener([this](const QUrl &url) {
      opened << url;
      return true;
    });
    rig.charts.BirthChartSet()->AddChart(name, "Paris, France", "6/15/1985", "2:30:00 PM", -2.0, "CEST -2:00",
                                         "48N51 24", "2E21 8", true, "American");
    chart = rig.charts.BirthChartSet()->Count() - 1;
    rig.Calculate(chart);
    form.SeedRandom(1);
  }
  ~TCanvasRig() {
    MessageHook::SetHook(nullptr);
    SetUrlOpener(nullptr);
  }
  QString Path(const QString &relative) const { return QDir(env.WorkDir()).filePath(relative); }
};

}  // namespace

class TestMetaCanvas : public QObject {
  Q_OBJECT

private slots:
  void chartViewCommandsReachTheViewer() {
    // First, while the glyph font is not yet registered by the drawing rigs.
    TTestEnv env;
    THorionApp app;
    TFormViewChart *view = app.FormViewChart;
    QVERIFY(app.FormMetaCanvas);
    for (const char *name : {"actEditHtml", "actPrint", "actCreateHtmlReport", "actCreatePdf"}) {
      QVERIFY2(!view->UnavailableActions().contains(name), name);
      QVERIFY2(!view->Action(name)->isEnabled(), name);  // no chart shown yet
    }
    QStringList messages;
    QMessageBox::StandardButton answer = QMessageBox::No;
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons) {
      messages << text;
      return answer;
    });
    // With no chart the report is a quiet no-op.
    app.FormMetaCanvas->BuildHtmlReport();
    QVERIFY(messages.isEmpty());
    // With the chart view showing a chart, "Html Report..." writes its GIF and page, no dialog.
    QDir work(env.WorkDir());
    work.mkpath("Templates");
    QVERIFY(QFile::copy(HORION_SOURCE_DIR "/resources/templates/Template.html", work.filePath("Templates/Template.html")));
    work.mkpath("Reports/ChtImg");
    QList<QUrl> opened;
    SetUrlOpener([&](const QUrl &url) {
      opened << url;
      return true;
    });
    app.FormZodiac->PXCharts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                                         "CEST -2:00", "48N51 24", "2E21 8", true, "American");
    app.FormZodiac->AddChartLine("Ann");
    view->FillChartLists();
    app.Session->ViewState().SetInnerChart(0);
    QVERIFY(view->Action("actCreateHtmlReport")->isEnabled());
    view->Action("actCreateHtmlReport")->trigger();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
    QVERIFY(QFile::exists(work.filePath("Reports/ChtImg/Ann.gif")));
    QVERIFY(ReadAll(work.filePath("Reports/Ann.htm")).contains("<title>Chart of Ann</title>"));
    QCOMPARE(opened.size(), 1);
    QVERIFY(!app.FormMetaCanvas->isVisible());
    // The view's status bar says where the files are, whether or not a browser shows them.
    const auto native = [&work](const char *path) {
      return QDir::toNativeSeparators(QFileInfo(work.filePath(path)).absoluteFilePath());
    };
    const QString page = native("Reports/Ann.htm");
    auto *status = view->findChild<QStatusBar *>("SBChart");
    QCOMPARE(status->currentMessage().trimmed(),
             QString(TFormMetaCanvas::HtmlWrittenMessage).arg(page, native("Reports/ChtImg/Ann.gif")));

    // With no browser or viewer to start, the user learns which file was written.
    SetUrlOpener([](const QUrl &) { return false; });
    answer = QMessageBox::Yes;  // the page is there already: overwrite it
    view->Action("actCreateHtmlReport")->trigger();
    QCOMPARE(messages.value(1), QString(TFormMetaCanvas::NoBrowserMessage) + page);
    view->Action("actCreatePdf")->trigger();
    QCOMPARE(messages.size(), 3);
    QVERIFY2(messages[2].startsWith(TFormMetaCanvas::NoViewerMessage), qPrintable(messages[2]));
    const QString pdf = messages[2].mid(int(strlen(TFormMetaCanvas::NoViewerMessage)));
    QVERIFY2(pdf.endsWith("Ann.pdf") && QFileInfo(pdf).size() > 1000, qPrintable(pdf));
    QCOMPARE(status->currentMessage().trimmed(), QString(TFormMetaCanvas::PdfWrittenMessage).arg(pdf));
    SetUrlOpener(nullptr);
    MessageHook::SetHook(nullptr);
  }
  // The report draws what the view state says is shown, with the session's model.
  void theReportDrawsTheViewStatesChart() {
    TTestEnv env;
    THorionApp app;
    for (const char *name : {"Ann", "Bob"}) {
      app.FormZodiac->PXCharts().BirthChartSet()->AddChart(name, "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                                           "CEST -2:00", "48N51 24", "2E21 8", true, "American");
      app.FormZodiac->AddChartLine(name);
    }
    ChartViewState &state = app.Session->ViewState();
    TChartSources s;
    state.SetInnerChart(-1);
    QVERIFY(!app.FormMetaCanvas->ChartSources(s));  // no chart shown
    state.SetInnerChart(1);
    state.SetView(cvSquareChart);
    QVERIFY(app.FormMetaCanvas->ChartSources(s));
    QCOMPARE(QString::fromStdString(s.BaseChart->ChartName()), QString("Bob"));
    QCOMPARE(s.View, int(cvSquareChart));
    QVERIFY(s.Design == &app.Session->Design() && s.Options == &app.Session->Options());
    QVERIFY(s.Html == &app.Session->Html() && s.Driver == app.FormSwissEph);
    QVERIFY(s.Points == &app.FormViewChart->ViewChartPoints());  // the chart as displayed
  }

  void reportWritesGifAndPageAndAsksBeforeWritingAgain() {
    TCanvasRig r;
    r.form.BuildHtmlReport();
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('|')));
    const QString gif = r.Path("Reports/ChtImg/Ann.gif"), page = r.Path("Reports/Ann.htm");
    // The GIF decodes to the image, its white ground exact and its smoothed edges near their
    // colours in a palette of 256, and everyone may read it.
    QImageReader reader(gif);
    const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
    const QImage picture = r.form.Picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(decoded.size(), picture.size());
    // The reduction moves a few lone edge pixels of a sparse colour far, the drawing as a whole
    // hardly at all.
    int worst = 0, white = 0, kept = 0;
    double moved = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb a = picture.pixel(x, y), b = decoded.pixel(x, y);
        white += a == qRgb(255, 255, 255);
        kept += a == qRgb(255, 255, 255) && b == a;
        const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        worst = std::max(worst, d);
        moved += d;
      }
    QCOMPARE(kept, white);
    const double mean = moved / (picture.width() * picture.height() - white);
    QVERIFY2(worst <= 96 && mean <= 6, qPrintable(QString("worst %1, mean %2").arg(worst).arg(mean)));
    qInfo("GIF: worst channel error %d, mean %.2f over the pixels not white", worst, mean);
    QCOMPARE(QFile::permissions(gif) & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                  QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray html = ReadAll(page);
    QVERIFY(html.contains("<IMG SRC=\"ChtImg/Ann.gif\" alt=\"Ann\">"));
    QVERIFY(!html.contains("<#"));
    QCOMPARE(r.form.Memo1->toPlainText().toUtf8(), html);
    QVERIFY(QFile::exists(r.Path("Reports/graphics/Sun.gif")));
    QVERIFY(QFile::exists(r.Path("Reports/graphics/-.gif")));
    // A lord image shows the page around its glyph: clear corners, black ink smoothed in grey.
    for (const char *lord : {"Sun", "Saturn", "-"}) {
      const QImage image(r.Path(QString("Reports/graphics/%1.gif").arg(lord)));
      QVERIFY2(image.hasAlphaChannel(), lord);
      QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
      int ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          QVERIFY2(c.alpha() == 0 || (c.red() == c.green() && c.green() == c.blue()), lord);
          ink += c.alpha() != 0 && c.red() <= 127;
        }
      QVERIFY2(ink > 4, lord);
    }
    QCOMPARE(r.opened, QList<QUrl>({QUrl::fromLocalFile(page)}));
    if (qEnvironmentVariableIsSet("HORION_PNG_DIR")) {
      QTextBrowser browser;
      browser.setSearchPaths({r.Path("Reports")});
      browser.setHtml(QString::fromUtf8(html));
      browser.resize(760, 2400);
      browser.grab().save(QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath("page.png"));
      // The report as written, to open in a browser.
      const QDir out(QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath("report"));
      for (const QString sub : {"ChtImg", "graphics"}) {
        out.mkpath(sub);
        for (const QString &f : QDir(r.Path("Reports/" + sub)).entryList(QDir::Files))
          QFile::copy(r.Path("Reports/" + sub + "/" + f), out.filePath(sub + "/" + f));
      }
      QFile::copy(page, out.filePath("Ann.htm"));
    }

    // A second report asks first; No leaves both files as they were.
    WriteAll(gif, "old gif");
    WriteAll(page, "old page");
    r.form.BuildHtmlReport();
    QCOMPARE(r.messages, QStringList({TFormMetaCanvas::OverwriteMessage}));
    QCOMPARE(ReadAll(gif), QByteArray("old gif"));
    QCOMPARE(ReadAll(page), QByteArray("old page"));
    QCOMPARE(r.opened.size(), 1);
    QVERIFY(r.form.Memo1->toPlainText().isEmpty());
    // Yes writes both and opens the page again.
    r.answer = QMessageBox::Yes;
    r.form.BuildHtmlReport();
    QVERIFY(ReadAll(gif).startsWith("GIF8"));
    QVERIFY(ReadAll(page).contains("ChtImg/Ann.gif"));
    QCOMPARE(r.opened.size(), 2);
    // Unchecked "View in default browser" opens nothing.
    r.rig.EditHtml()->ViewReport = false;
    r.form.BuildHtmlReport();
    QCOMPARE(r.opened.size(), 2);
  }

  // The report page, its image and its PDF, write-protected by the user, were replaced without a
  // word: each is asked about before anything is written, No keeps them all, Yes writes and each
  // stays read-only.
  void writeProtectedReportFilesAreReplacedOnlyWhenTheUserSaysSo() {
    TCanvasRig r;
    const QString gif = r.Path("Reports/ChtImg/Ann.gif"), page = r.Path("Reports/Ann.htm"),
                  pdf = r.Path("Reports/Ann.pdf");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString &file : {gif, page, pdf}) {
      WriteAll(file, "mine");
      QVERIFY(QFile::setPermissions(file, readOnly));
    }
    QMessageBox::StandardButton replace = QMessageBox::No;
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons) {
      r.messages << text;
      return text.contains("is read-only") ? replace : QMessageBox::Yes;
    });
    r.form.BuildHtmlReport();
    r.form.actCreatePdfExecute();
    QCOMPARE(r.messages, QStringList({TFormMetaCanvas::OverwriteMessage, ReadOnlyQuestion(page), ReadOnlyQuestion(pdf)}));
    for (const QString &file : {gif, page, pdf}) QCOMPARE(ReadAll(file), QByteArray("mine"));
    r.messages.clear();
    replace = QMessageBox::Yes;
    r.form.BuildHtmlReport();
    r.form.actCreatePdfExecute();
    QCOMPARE(r.messages, QStringList({TFormMetaCanvas::OverwriteMessage, ReadOnlyQuestion(page), ReadOnlyQuestion(gif),
                                      ReadOnlyQuestion(pdf)}));
    QVERIFY(ReadAll(gif).startsWith("GIF8"));
    QVERIFY(ReadAll(page).contains("ChtImg/Ann.gif"));
    QVERIFY(ReadAll(pdf).startsWith("%PDF"));
    for (const QString &file : {gif, page, pdf}) QCOMPARE(QFile::permissions(file) & 0x7077, readOnly);
  }

  // The report makes every folder it writes into: a report folder chosen by hand has no ChtImg,
  // and a stored one may be gone altogether.
  void missingFoldersAreMade_data() {
    QTest::addColumn<QString>("removed");
    QTest::newRow("ChtImg") << "Reports/ChtImg";
    QTest::newRow("Reports") << "Reports";
  }
  void missingFoldersAreMade() {
    QFETCH(QString, removed);
    TCanvasRig r;
    QVERIFY(QDir(r.Path(removed)).removeRecursively());
    r.form.BuildHtmlReport();
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('|')));
    QVERIFY(ReadAll(r.Path("Reports/ChtImg/Ann.gif")).startsWith("GIF8"));
    QVERIFY(ReadAll(r.Path("Reports/Ann.htm")).contains("ChtImg/Ann.gif"));
    QVERIFY(QFile::exists(r.Path("Reports/graphics/Sun.gif")));
    // Where a folder cannot be made, the message names it and no page is written.
    QVERIFY(QDir(r.Path("Reports")).removeRecursively());
    WriteAll(r.Path("Reports"), "a file where the folder should be");
    r.form.BuildHtmlReport();
    QCOMPARE(r.messages.size(), 1);
    QVERIFY2(r.messages[0].startsWith("Cannot create folder \"" + r.Path("Reports/ChtImg") + "\"."),
             qPrintable(r.messages[0]));
    QCOMPARE(ReadAll(r.Path("Reports")), QByteArray("a file where the folder should be"));
  }

  // A report asked for before the run's layout of the shipped files finds its template all the
  // same: the layout is made first.
  void aReportAskedForBeforeTheLayoutFindsTheTemplate() {
    TCanvasRig r;
    QVERIFY(QFile::remove(r.Path("Templates/Template.html")));
    const QString shared = r.env.Root() + "/shared";
    QVERIFY(QDir().mkpath(shared + "/Templates"));
    const QByteArray templ = "<html><#chartname></html>";
    WriteAll(shared + "/Templates/Template.html", templ);
    WriteAll(shared + "/shipped.sha256",
             QCryptographicHash::hash(templ, QCryptographicHash::Sha256).toHex() + "  Templates/Template.html\n");
    ArrangeShippedFiles(shared, r.env.WorkDir(), [&r](const QString &failed) { r.messages << failed; });
    QVERIFY(!ShippedFilesLaidOut());
    QVERIFY(r.form.actCreateHtmlExecute());
    QVERIFY(ShippedFilesLaidOut());
    QVERIFY(r.messages.isEmpty());
    QVERIFY(r.form.Memo1->toPlainText().contains("Ann"));
  }

  // A template is read only as a regular file and within its bound: a pipe would hang the
  // program for good, a device or a file without end fill the memory.
  void aTemplateThatIsNoRegularFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "pipe" << "Not a regular file";
    QTest::newRow("link to a pipe") << "link" << "Not a regular file";
    QTest::newRow("folder") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("huge") << "huge" << "The file is larger than 4 MB, the most that can be opened.";
  }
  void aTemplateThatIsNoRegularFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TCanvasRig r;
    const QString templ = r.Path("Templates/Template.html");
    QVERIFY(QFile::remove(templ));
    const QByteArray pipe = QFile::encodeName(r.Path("pipe"));
    if (kind == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(templ).constData(), 0600), 0);
    if (kind == "link") QVERIFY(::mkfifo(pipe.constData(), 0600) == 0 && QFile::link(r.Path("pipe"), templ));
    if (kind == "folder") QVERIFY(QDir().mkpath(templ));
    if (kind == "huge") {
      WriteAll(templ, "<html><#chartname>");
      QVERIFY(QFile::resize(templ, (qint64(4) << 20) + 1));
    }
    QVERIFY(!r.form.actCreateHtmlExecute());
    QCOMPARE(r.messages, QStringList{"Cannot open file \"" + templ + "\". " + reason});
    QVERIFY(r.form.Memo1->toPlainText().isEmpty());
    r.messages.clear();
    r.form.BuildHtmlReport();
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(!QFile::exists(r.Path("Reports/Ann.htm")));
  }

  // A chart's files take names that a Windows or FAT disk takes too, and that stay within the
  // length of a name; the page keeps the chart's name as it is.
  void fileNamesFitEveryDisk_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    QTest::newRow("refused characters") << "Ann: \"1\" <2> *?|" << "Ann_ _1_ _2_ ___";
    const QString greek = QString::fromUtf8("\xCE\xB1").repeated(120);  // 240 bytes
    QTest::newRow("long Greek") << greek << greek.left(100);
    QTest::newRow("device name") << "con" << "con_";
  }
  void fileNamesFitEveryDisk() {
    QFETCH(QString, name);
    QFETCH(QString, stem);
    TCanvasRig r(name.toStdString());
    r.form.BuildHtmlReport();
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('|')));
    QVERIFY(ReadAll(r.Path("Reports/ChtImg/" + stem + ".gif")).startsWith("GIF8"));
    const QString html = QString::fromUtf8(ReadAll(r.Path("Reports/" + stem + ".htm")));
    QVERIFY(html.contains(QString::fromUtf8(QByteArray::fromStdString(HtmlEscape(name.toStdString())))));
    QVERIFY(html.contains(QString::fromStdString(UrlAttribute(("ChtImg/" + stem + ".gif").toStdString()))));
  }

  void namesThatWouldLeaveTheFolderAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../x";
    QTest::newRow("empty") << "";
    QTest::newRow("hidden") << ".x";
  }
  void namesThatWouldLeaveTheFolderAreRefused() {
    QFETCH(QString, name);
    TCanvasRig r(name.toStdString());
    r.form.BuildHtmlReport();
    r.form.actCreatePdfExecute();
    QCOMPARE(r.messages, QStringList({TFormMetaCanvas::RefusedNameMessage(name),
                                      TFormMetaCanvas::RefusedNameMessage(name)}));
    QCOMPARE(QDir(r.Path("Reports")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"ChtImg"}));
    QVERIFY(QDir(r.Path("Reports/ChtImg")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QVERIFY(QDir(r.env.WorkDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }

  void hostileNameIsEscapedInThePage() {
    TCanvasRig r("<script>alert(1)</script>");
    r.form.BuildHtmlReport();
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('|')));
    const QByteArray html = ReadAll(r.Path("Reports/_script_alert(1)__script_.htm"));
    QVERIFY(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    QVERIFY(html.contains("ChtImg/_script_alert%281%29__script_.gif"));
    QVERIFY(!html.contains("<script"));
  }

  void saveHtmlAsWritesTheMemoAndOpensIt() {
    TCanvasRig r;
    QString proposed;
    const QString target = r.Path("Reports/mine.html");
    TAnsweredDialogs dialogs;
    dialogs.save = [&](const TFileQuestion &q) {
      proposed = q.Proposed;
      return target;
    };
    QVERIFY(!r.form.Action("actSaveHtml")->isEnabled());
    QVERIFY(r.form.actCreateHtmlExecute());
    QVERIFY(r.form.Action("actSaveHtml")->isEnabled());
    r.form.Memo1->appendPlainText("<!-- edited -->");
    r.form.Action("actSaveHtml")->trigger();
    QCOMPARE(proposed, r.Path("Reports/Ann"));
    QVERIFY(ReadAll(target).endsWith("<!-- edited -->"));
    QCOMPARE(r.opened, QList<QUrl>({QUrl::fromLocalFile(target)}));
  }

  // With the shipped report folder "Reports", relative to the working folder, the dialogs
  // proposed "Reports/Test" in that folder, and Save wrote to ".../Reports/Reports/Test.html",
  // which failed. The real dialogs, accepted as they open, name a file in the report folder; a
  // picture folder that is not there yet gives its report folder.
  void theSaveDialogsProposeAFileInAFolderThatExists() {
    TCanvasRig r;
    r.rig.EditHtml()->ReportDir = "Reports";
    QVERIFY(QDir(r.Path("Reports/ChtImg")).removeRecursively());
    QStringList chosen;
    const std::function<void()> accept = [&] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      if (!dialog) {
        QTimer::singleShot(10, accept);
        return;
      }
      chosen << dialog->directory().absolutePath();
      static_cast<QDialog *>(dialog)->accept();  // as Save would
    };
    r.form.actDrawAllExecute();
    QTimer::singleShot(10, accept);
    QVERIFY(r.form.actCreateHtmlExecute());
    r.form.Action("actSaveHtml")->trigger();
    QTimer::singleShot(10, accept);
    r.form.Action("actSaveGifAs")->trigger();
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('|')));
    QCOMPARE(chosen, QStringList({r.Path("Reports"), r.Path("Reports")}));
    QVERIFY(ReadAll(r.Path("Reports/Ann.html")).contains("ChtImg/Ann.gif"));
    QVERIFY(ReadAll(r.Path("Reports/Ann.gif")).startsWith("GIF8"));
  }

  void saveGifAsElsewhereLeavesTheReportsImagePath() {
    TCanvasRig r;
    const QString other = r.Path("elsewhere.gif");
    QString proposed;
    TAnsweredDialogs dialogs;
    dialogs.save = [&](const TFileQuestion &q) {
      proposed = q.Proposed;
      return q.Title == "Save GIF image file" ? other : QString();
    };
    r.form.actDrawAllExecute();
    r.form.Action("actSaveGifAs")->trigger();
    QCOMPARE(proposed, r.Path("Reports/ChtImg/Ann.gif"));
    QVERIFY(ReadAll(other).startsWith("GIF8"));
    r.form.BuildHtmlReport();
    QVERIFY(ReadAll(r.Path("Reports/ChtImg/Ann.gif")).startsWith("GIF8"));
  }

  void menuAndToolBarListTheActionsInOrder() {
    TCanvasRig r;
    const QStringList order = {"&Draw Chart", "Save Gif &As ...", "-", "&Generate Html", "&Save Html As ...",
                               "Create Pd&f", "-", "Print Pre&v ...", "&Print", "-", "&Clear", "&Help", "E&xit"};
    auto captions = [](const QList<QAction *> &actions) {
      QStringList out;
      for (QAction *a : actions) out << (a->isSeparator() ? QString("-") : a->text());
      return out;
    };
    const QList<QMenu *> menus = r.form.menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0]->title(), QString("&File"));
    QCOMPARE(captions(menus[0]->actions()), order);
    QCOMPARE(captions(r.form.FileToolbar->actions()), order);
    QCOMPARE(r.form.FileToolbar->windowTitle(), QString("File Toolbar"));
    QCOMPARE(r.form.PageControl1->tabText(0), QString("&Gif Image"));
    QCOMPARE(r.form.PageControl1->tabText(1), QString("&Html"));
  }

  void enablingFollowsImageAndMemo() {
    TCanvasRig r;
    for (const char *name : {"actSaveGifAs", "actPrint", "actClear", "actSaveHtml"})
      QVERIFY2(!r.form.Action(name)->isEnabled(), name);
    for (const char *name : {"actDrawAll", "actCreateHtml", "actCreatePdf", "actPrintPrev", "actHelp", "actExit"})
      QVERIFY2(r.form.Action(name)->isEnabled(), name);
    r.form.Action("actDrawAll")->trigger();
    QCOMPARE(r.form.Picture().width(), r.rig.html.UniWidth);
    for (const char *name : {"actSaveGifAs", "actPrint", "actClear"}) QVERIFY2(r.form.Action(name)->isEnabled(), name);
    const QImage drawn = r.form.Picture().copy();
    r.form.Action("actClear")->trigger();
    QVERIFY(!r.form.HasPicture());
    QVERIFY(r.form.Picture().isNull());
    QVERIFY(!r.form.Action("actClear")->isEnabled());
    // Drawn again over what the clear kept, the picture is the one drawn afresh.
    r.form.Action("actDrawAll")->trigger();
    QCOMPARE(r.form.Picture(), drawn);
  }

  void pdfAtTheHighestResolutionUsesTheCappedSide() {
    TCanvasRig r;
    r.rig.EditHtml()->Dpi = 2400;
    r.form.actCreatePdfExecute();
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('|')));
    QCOMPARE(r.form.PrintSide(), MaxPrintSide);
    QCOMPARE(r.form.PrintScale(), double(MaxPrintSide) / r.rig.html.UniWidth);
    const QString pdf = r.Path("Reports/Ann.pdf");
    QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
    QCOMPARE(r.opened, QList<QUrl>({QUrl::fromLocalFile(pdf)}));
    // At 300 dpi the side is 2250, under the cap.
    r.rig.EditHtml()->Dpi = 300;
    r.form.SetPrintScale();
    QCOMPARE(r.form.PrintSide(), 2250);
  }

  // The PDF and the print hold the chart drawn at the chosen resolution, one of its pixels to one
  // of the page's, without loss, inside the page's margins; "DPI:" changes the picture.
  void printAndPdfHoldTheChartAtTheChosenResolution() {
    TCanvasRig r;
    const QString pdf = r.Path("Reports/Ann.pdf");
    const auto inMargins = [](const TPdfPage &page, const TPdfImage &image, double margin) {
      return page.mediaBox.adjusted(margin - 0.5, margin - 0.5, 0.5 - margin, 0.5 - margin).contains(image.placed);
    };
    for (int dpi : {300, 600}) {
      r.rig.EditHtml()->Dpi = dpi;
      r.form.actCreatePdfExecute();
      QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('|')));
      const TPdfPage page = ReadPdfPage(ReadAll(pdf));
      QCOMPARE(page.images.size(), std::size_t(1));
      const TPdfImage &image = page.images[0];
      // As wide as it is meant to be, or as the desktop's paper leaves between the margins (A4
      // leaves 7.27 inches).
      const double inches = std::min(TFormMetaCanvas::PrintInches, page.mediaBox.width() / 72 - 1);
      // (the page box is in whole points, the printable area in hundredths of an inch)
      QVERIFY2(qAbs(image.width - dpi * inches) <= dpi / 100.0 + 1, qPrintable(QString::number(image.width)));
      QCOMPARE(image.height, image.width);
      QCOMPARE(image.filter, QString("FlateDecode"));
      QVERIFY2(qAbs(image.PpiX() - dpi) < 0.5 && qAbs(image.PpiY() - dpi) < 0.5,
               qPrintable(QString("%1 x %2 ppi").arg(image.PpiX()).arg(image.PpiY())));
      QVERIFY(inMargins(page, image, 36));  // half an inch
      QVERIFY(qAbs(image.placed.width() - 72 * inches) < 1);
    }
    if (qEnvironmentVariableIsSet("HORION_PNG_DIR"))
      QFile::copy(pdf, QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath("chart-600.pdf"));

    // On A4 with inch margins the printer's page is narrower than the chart: it takes the width
    // the margins leave, at the same resolution.
    const QString printed = r.Path("printed.pdf");
    r.rig.EditHtml()->Dpi = 300;
    TAnsweredDialogs dialogs;
    dialogs.printer = [&printed](QPrinter &printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
      return true;
    };
    r.form.actDrawAllExecute();
    r.form.actPrintExecute();
    const TPdfPage page = ReadPdfPage(ReadAll(printed));
    QCOMPARE(page.images.size(), std::size_t(1));
    const TPdfImage &image = page.images[0];
    QVERIFY(inMargins(page, image, 72));
    const double across = page.mediaBox.width() / 72 - 2;  // inches between the margins
    QVERIFY2(qAbs(image.width - 300 * across) <= 2, qPrintable(QString::number(image.width)));  // Qt's A4 is 8.27 in
    QVERIFY2(qAbs(image.PpiX() - 300) < 1, qPrintable(QString::number(image.PpiX())));
    QVERIFY(qAbs(image.placed.center().x() - page.mediaBox.center().x()) < 1);
  }

  // Create PDF and Print take the desktop's paper, as the print dialog offers it, and set the
  // chart half an inch from its top: A4 where the locale's paper is A4, Letter where it is Letter
  // (where such a locale is installed). The test names the desktop's printer, none, so that the
  // machine's printer and its paper do not count.
  void createPdfWritesTheDesktopsPaper() {
    TCanvasRig r;
    const struct TNoPrinter {
      TNoPrinter() { SetDesktopPrinter(QPrinterInfo()); }
      ~TNoPrinter() { SetDesktopPrinter(std::nullopt); }
    } none;
    const QString pdf = r.Path("Reports/Ann.pdf"), printed = r.Path("printed.pdf");
    QString job;
    TAnsweredDialogs dialogs;
    dialogs.printer = [&](QPrinter &printer) {
      job = printer.docName();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      return true;
    };
    const std::string before = setlocale(LC_PAPER, nullptr);
    struct TPaper {
      const char *locale;
      QSizeF points;
    } papers[] = {{"de_DE.UTF-8", {595, 842}}, {"fr_FR.UTF-8", {595, 842}}, {"en_US.UTF-8", {612, 792}},
                  {"en_CA.UTF-8", {612, 792}}};
    int tried = 0;
    for (const TPaper &p : papers) {
      if (!setlocale(LC_PAPER, p.locale)) continue;
      ++tried;
      r.form.actCreatePdfExecute();
      r.form.actPrintExecute();
      const TPdfPage written = ReadPdfPage(ReadAll(pdf)), print = ReadPdfPage(ReadAll(printed));
      for (const TPdfPage *page : {&written, &print}) {
        const QString what = QString("%1, %2").arg(p.locale, page == &written ? "PDF" : "print");
        QVERIFY2(qAbs(page->mediaBox.width() - p.points.width()) < 1 && qAbs(page->mediaBox.height() - p.points.height()) < 1,
                 qPrintable(QString("%1: %2 x %3").arg(what).arg(page->mediaBox.width()).arg(page->mediaBox.height())));
        QCOMPARE(page->images.size(), std::size_t(1));
        // The image stands from the page's lower left corner.
        const double top = page->mediaBox.height() - page->images[0].placed.bottom();
        QVERIFY2(qAbs(top - 36) < 0.5, qPrintable(QString("%1: %2 pt from the top").arg(what).arg(top)));
      }
      QVERIFY(qAbs(print.images[0].placed.left() - written.images[0].placed.left()) < 0.5);
    }
    setlocale(LC_PAPER, before.c_str());
    if (!tried) QSKIP("no locale of a known paper is installed");
    QCOMPARE(job, QString("Ann - Uni-Wheel"));
    QCOMPARE(PaperOfSize(216, 279).id(), QPageSize::Letter);
    QCOMPARE(PaperOfSize(297, 210).id(), QPageSize::A4);
    QCOMPARE(PaperOfSize(250, 353).id(), QPageSize::B4);
  }

  void showingDrawsAndFillsAndKeepsPlacement() {
    TCanvasRig r;
    r.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.form));
    QVERIFY(r.form.HasPicture());
    QVERIFY(!r.form.Memo1->toPlainText().isEmpty());
    QCOMPARE(r.form.PageControl1->currentIndex(), 0);
    QCOMPARE(r.form.windowTitle(), QString(TFormMetaCanvas::Caption));
    if (qEnvironmentVariableIsSet("HORION_PNG_DIR")) {
      const QDir out(qEnvironmentVariable("HORION_PNG_DIR"));
      r.form.grab().save(out.filePath("metacanvas.png"));
      QString error;
      QVERIFY(WriteLordImages(out.filePath("graphics"), error));
      const QStringList lords = QDir(out.filePath("graphics")).entryList({"*.gif"});
      QImage strip(40 * int(lords.size()), 40, QImage::Format_RGB32);
      strip.fill(Qt::lightGray);
      QPainter p(&strip);
      for (int i = 0; i < lords.size(); ++i) p.drawImage(40 * i + 6, 6, QImage(out.filePath("graphics/" + lords[i])));
      p.end();
      strip.scaled(strip.size() * 3).save(out.filePath("lords.png"));
    }
    r.form.close();
    QVERIFY(!r.form.HasPicture());
    QVERIFY(r.form.Memo1->toPlainText().isEmpty());
    TSettingsStore store;
    QVERIFY(store.ReadInteger("MetaCanvas", "mcWidth", -1) > 0);
  }

};

QTEST_MAIN(TestMetaCanvas)
#include "tst_MetaCanvasF.moc"
