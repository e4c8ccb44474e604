// The graphic ephemeris and the transit stepper through the running program: a chart entered in
// the main window and shown in the chart view, the graph opened from the view's Ephemeris action.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QApplication>
#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

#include "core/PXBirthCharts.h"
#include "core/SwissEph.h"
#include "display/forms/EphOptionsF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/HeliacalF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/SettingsStore.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/OpenUrl.h"
#include "shell/HorionApp.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/RecordingTest.h"
#include "support/TestEnv.h"
#include "support/TransitCaption.h"
#include "support/DialogAnswers.h"
#include "support/ListRows.h"
#include "support/PdfImages.h"

namespace {

// The program with Ann's chart (Paris, 15 June 1985, 14:30 summer time) in the chart view.
struct TRig {
  // The environment is declared before the program, so it is constructed first and destroyed last;
  // the program then starts and ends inside it. Swapping the two members would reverse that.
  TTestEnv env;
  THorionApp app;
  TFormViewChart *view = nullptr;

  // The chart goes into the chart set and then gets its line in the main list, and that line must
  // be selected before the view can be opened on it. The time 2:30 PM with the zone -2.0 means
  // 12:30 UT: the offset is added to the local time.
  TRig() {
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    main->PXCharts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                               "CEST -2:00", "48N51 24", "2E21 8", true, "American");
    main->AddChartLine("Ann");
    SetCurrentRow(main->ChartList(), 0, QItemSelectionModel::SelectCurrent);
    SetRowSelected(main->ChartList(), 0, true);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // A disabled QAction ignores trigger(), so the actions are brought up to date with the
    // selected row first.
    main->UpdateActions();
    main->Action("actChartStats")->trigger();
    view = app.FormViewChart;
    view->FlushPendingResize();
  }
  // The form is read from the program after the trigger and not kept by the rig: a closed graph is
  // destroyed and app.FormEphemeris becomes null, so each opening needs a fresh pointer.
  TFormEphemeris *Open() {
    view->Action("actEphemeris")->trigger();
    return app.FormEphemeris;
  }
  // Date, span and interval, then Draw to the end.
  void Draw(TFormEphemeris *eph, const QString &date, int span, int spanKind, int interval) {
    eph->EditDate->setText(date);
    eph->SETimeSpan->setValue(span);
    eph->CBTimeSpan->setCurrentIndex(spanKind);
    eph->CBInterval->setCurrentIndex(interval);
    // The trigger only starts the drawing, which goes on in slices from the event loop.
    // FinishDrawing runs it to the end, so a caller can check the graph at once; when the drawing
    // was refused, it finds nothing to do and returns.
    eph->Action("actDraw")->trigger();
    eph->FinishDrawing();
  }
};

// Without HORION_SCREENSHOT_DIR this does nothing. With it, the directory must already exist,
// since QImage::save creates none, and a failed save fails the running test.
void SaveShot(const QImage &image, const char *name) {
  if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty())
    QVERIFY(image.save(QString(dir) + "/" + name));
}


// sendEvent delivers the event before it returns, so the caller can check the effect on the next
// line. The point is in the widget's own coordinates. A release reports no button still held, as
// Qt does for a real one, while the other types report the left button down.
void SendMouse(QWidget *w, QEvent::Type type, QPoint p) {
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

QString Panel(TFormEphemeris *eph, int i) { return eph->StatusPanel(i)->text(); }

// 0:30 UT on 5 March 2005.
constexpr double kMoment = 2453434.5 + 0.5 / 24.0;

// The transit chart of a moment, as a source computes it before the stepper's text.
void LoadMoment(TRig &rig, double jd) {
  // The moment is passed to the first two calls, but actLoadDate takes no argument: it works from
  // what they left behind, so it has to come last.
  rig.app.FormSwissEph->LoadTransitChart(0, jd);
  rig.app.FormSwissEph->CalculateTransitChart(jd);
  rig.app.FormTLTransits->actLoadDate();
}

// The time-lord views' steps go to run alone, in place of the program's.
void OnTimeLordSteps(TFormTLTransits *stepper, std::function<void(double)> run) {
  // Null for receiver and method drops every connection of this signal on the stepper, those of an
  // earlier call here included, so a second call replaces the first function. The stepper is also
  // the context object, which ends the new connection with it. Whatever the function captures by
  // reference must live as long as steps can come.
  QObject::disconnect(stepper, &TFormTLTransits::TimeLordSource, nullptr, nullptr);
  QObject::connect(stepper, &TFormTLTransits::TimeLordSource, stepper, std::move(run));
}

// The style goes through the settings store, from which the options form then reads it back. For 5
// March 2005, item 0 gives 5/3/2005, item 1 gives 3/5/2005 and item 2 gives 2005/3/5. The tests
// load the moment again afterwards to get its text in the new style.
void SetDateStyle(TRig &rig, int item) {
  TSettingsStore().WriteString("Options", "DateStyle", std::to_string(item));
  rig.app.FormOptions->RestoreOptions();
}
}  // namespace

// Each test builds its own TRig and so runs against a program of its own. The inherited messages_
// holds the texts of messages shown to the user; a test that expects none checks at its end that
// it is empty.
class TestGraphicEphemeris : public TRecordingTest {
  Q_OBJECT

private slots:
  void aYearsGraphAndTheHeliacalPreset() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    QVERIFY(eph && eph->isVisible());
    rig.Draw(eph, "1/1/2005", 1, 0, 1);
    QVERIFY(eph->GraphDrawn());
    QCOMPARE(eph->windowTitle(), QString("Graphic Ephemeris - Ann"));
    SaveShot(eph->GraphImage(), "graphic-ephemeris-year.png");
    // Draw and the heliacal preset are both disabled while a graph stands, so the preset could not
    // start without this Clear.
    eph->Action("actClear")->trigger();
    eph->Action("actHeliacal")->trigger();
    eph->FinishDrawing();
    SaveShot(eph->GraphImage(), "graphic-ephemeris-heliacal.png");
    SaveShot(eph->grab().toImage(), "graphic-ephemeris-window.png");
    QVERIFY(eph->PXHints.HintSet().Count() > 0);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
  }

  void theGraphAsGifOnPaperAndInTheViewer() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    // With no graph drawn yet there is nothing to save, print or export, so the three actions must
    // start out disabled.
    for (const char *name : {"actSaveGifAs", "actPrint", "actExportImage"})
      QVERIFY2(!eph->Action(name)->isEnabled(), name);
    rig.Draw(eph, "1/1/2005", 3, 1, 1);
    const QString gif = rig.env.WorkDir() + "/graph.gif", pdf = rig.env.WorkDir() + "/graph.pdf";
    TAnsweredDialogs dialogs;
    dialogs.save = [gif](const TFileQuestion &) { return gif; };
    eph->Action("actSaveGifAs")->trigger();
    QFile file(gif);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Both GIF signatures, GIF87a and GIF89a, begin with these four bytes, so either variant
    // passes.
    QCOMPARE(file.read(4), QByteArray("GIF8"));
    const QImage back(gif);
    QCOMPARE(back.size(), eph->GraphImage().size());
    // The frame's corner, black but for its smoothed edge.
    QVERIFY(qGray(back.pixel(eph->Graph1.LeftMargin(), 5)) < 32);

    // Printed as drawn afresh for the page, as fine as the printer (capped), without loss and
    // inside the page's half-inch margins; the window's graph and hints stay as they were.
    QString job;
    // This stands in for the print dialog. It notes the job name the program has already set, then
    // turns the same printer into a PDF writer; returning true means that the user accepted.
    dialogs.printer = [pdf, &job](QPrinter &printer) {
      job = printer.docName();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    const QImage shown = eph->GraphImage();
    const int hints = eph->PXHints.HintSet().Count();
    eph->Action("actPrint")->trigger();
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    const TPdfPage page = ReadPdfPage(printed.readAll());
    QVERIFY(page.mediaBox.width() > page.mediaBox.height());  // landscape
    QCOMPARE(page.images.size(), std::size_t(1));
    const TPdfImage &image = page.images[0];
    // FlateDecode is PDF's lossless compression; a JPEG image would show up as DCTDecode.
    QCOMPARE(image.filter, QString("FlateDecode"));
    // Nearly equal resolutions on both axes show that the image was not stretched when placed on
    // the page.
    QVERIFY2(image.PpiX() >= 400 && qAbs(image.PpiX() - image.PpiY()) < 2,
             qPrintable(QString("%1 x %2 ppi").arg(image.PpiX()).arg(image.PpiY())));
    QVERIFY(std::max(image.width, image.height) <= MaxPrintSide);
    QVERIFY(qAbs(double(image.width) / image.height - double(shown.width()) / shown.height()) < 0.01);
    // PDF measures in points, 72 to the inch, so a half-inch margin is 36 points; 35.5 leaves half
    // a point for rounding.
    QVERIFY2(page.mediaBox.adjusted(35.5, 35.5, -35.5, -35.5).contains(image.placed),
             qPrintable(QString("%1 %2 %3 %4").arg(image.placed.left()).arg(image.placed.top())
                            .arg(image.placed.right()).arg(image.placed.bottom())));
    // The two margins together take 72 points. On a page 792 points wide 720 remain, and the image
    // must be wider than 648 of them, so a tiny picture inside the margins does not pass.
    QVERIFY(image.placed.width() > 0.9 * (page.mediaBox.width() - 72));
    QCOMPARE(eph->GraphImage(), shown);
    QCOMPARE(eph->PXHints.HintSet().Count(), hints);
    // The job is named by the chart and the window, as the window's title names them.
    QCOMPARE(job, eph->windowTitle().section(" - ", 1) + " - " + TFormEphemeris::Caption);
    // QFile::copy does not overwrite, so a PDF already in that directory is kept.
    if (qEnvironmentVariableIsSet("HORION_PNG_DIR"))
      QFile::copy(pdf, QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath("graphic-ephemeris.pdf"));

    QList<QUrl> opened;
    // The recorder replaces the real viewer, and its true counts as a successful start, so no
    // message may follow.
    SetUrlOpener([&opened](const QUrl &url) {
      opened << url;
      return true;
    });
    eph->Action("actExportImage")->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(TFormEphemeris::ExportImagePath())});
    QVERIFY(QImage(TFormEphemeris::ExportImagePath()).size() == eph->GraphImage().size());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
    // Where no viewer starts, the user is told where the image was written.
    QFile::remove(TFormEphemeris::ExportImagePath());
    SetUrlOpener([](const QUrl &) { return false; });
    eph->Action("actExportImage")->trigger();
    // The opener belongs to no object of this test, so the refusing one would otherwise stay in
    // place for the tests that follow.
    SetUrlOpener({});
    QCOMPARE(messages_, QStringList{TFormEphemeris::NoViewerMessage +
                                    QDir::toNativeSeparators(TFormEphemeris::ExportImagePath())});
    QVERIFY(QImage(TFormEphemeris::ExportImagePath()).size() == eph->GraphImage().size());
  }

  // The values are written before the graph is opened because the form reads them then. A huge
  // width must end up within 476 to 4096 and a far panel position at 200 or less, while a valid
  // dial index is taken as it stands.
  void boundsAndBandsAreStoredAndHostileValuesRefused() {
    TRig rig;
    {
      TSettingsStore store;
      store.WriteString("Forms", "EphWidth", "1000000000");
      store.WriteString("Forms", "EphLeft", "40");
      store.WriteString("GraphEph\\Toolbar", "DialIndex", "2");
      store.WriteString("GraphEph\\Toolbar", "tbHelpLeft", "\"7");
      store.WriteString("GraphEph\\Toolbar", "GraphPnlTop", "999999");
    }
    TFormEphemeris *eph = rig.Open();
    QCOMPARE(eph->CBDial->currentText(), QString("90"));
    QCOMPARE(eph->Graph1.HighDegree(), 90);
    QVERIFY(eph->width() <= 4096 && eph->width() >= 476);
    QVERIFY(eph->GraphPnl->y() <= 200);
    // The positions are taken while the form is open, since it is gone when the store is checked.
    // The help button's real position must then have replaced the unreadable stored text.
    const QPoint help = eph->tbHelp->pos();
    const QRect frame = eph->frameGeometry(), area = eph->screen()->availableGeometry();
    eph->CBDial->setCurrentIndex(1);
    eph->close();
    // The form is destroyed from the event loop some time after close(), so the test has to wait
    // for the pointer to clear before it reads the store.
    QTRY_VERIFY(!rig.app.FormEphemeris);
    const TSettingsStore store;
    QCOMPARE(store.ReadString("GraphEph\\Toolbar", "DialIndex", ""), std::string("1"));
    QCOMPARE(store.ReadString("GraphEph\\Toolbar", "tbHelpLeft", ""), std::to_string(help.x()));
    // At 40 as stored, or nearer the edge when the window would run past the screen's right.
    QCOMPARE(store.ReadString("Forms", "EphLeft", ""), std::to_string(std::min(40, area.right() + 1 - frame.width())));
    QVERIFY(store.ValueExists("Forms", "EphHeight"));
  }

  void theSlowIntervalAsksAndNoDrawsNothing() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    QStringList asked;
    // The hook both records the question and answers it. Interval item 0 over ten years is the
    // combination that brings it up.
    MessageHook::SetHook([&asked](const QString &text, QMessageBox::StandardButtons) {
      asked << text;
      return QMessageBox::No;
    });
    rig.Draw(eph, "1/1/2005", 10, 0, 0);
    QCOMPARE(asked, QStringList{TFormEphemeris::SlowIntervalQuestion});
    QVERIFY(!eph->GraphDrawn() && !eph->Busy());
    QVERIFY(eph->Action("actDraw")->isEnabled());
    // The chart's name joins the title only when a drawing goes ahead, so a refused one leaves the
    // bare title.
    QCOMPARE(eph->windowTitle(), QString("Graphic Ephemeris"));
  }

  void aGraphStaysUntilClear() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    rig.Draw(eph, "1/1/2005", 1, 1, 1);
    QVERIFY(eph->GraphDrawn());
    QVERIFY(!eph->Action("actDraw")->isEnabled() && !eph->Action("actHeliacal")->isEnabled());
    QVERIFY(eph->Action("actClear")->isEnabled());
    eph->Action("actClear")->trigger();
    QVERIFY(!eph->GraphDrawn());
    QVERIFY(eph->Action("actDraw")->isEnabled() && !eph->Action("actClear")->isEnabled());
    QCOMPARE(eph->MoonH.HeliacalPhaseSet()->Count(), 0);
    QCOMPARE(eph->PXHints.HintSet().Count(), 0);
    // OR-ing in the alpha bits makes the pixel comparable with qRgb, which is opaque, whatever
    // alpha the image format returns. This column carries the black frame while a graph stands, so
    // white here shows that the frame went too.
    QCOMPARE(eph->GraphImage().pixel(eph->Graph1.LeftMargin(), 100) | 0xFF000000u, qRgb(255, 255, 255));
  }

  void theReadOutsAndAResize() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    eph->CBDial->setCurrentIndex(2);
    rig.Draw(eph, "1/1/2005", 1, 0, 2);
    const GraphEph::TPXGraphicEph &g = eph->Graph1;
    // The drawn area starts at the left margin, and its lower edge lies DegreeScale pixels below
    // the top margin. With the 90 degree dial that corner reads as the start date and 90.00, and
    // one pixel further out on each axis reads as a dash.
    const int bottom = g.TopMargin() + g.DegreeScale(), left = g.LeftMargin();
    SendMouse(eph->GraphImg, QEvent::MouseMove, {left, bottom});
    QCOMPARE(Panel(eph, 0), QString(" Date: 1/1/2005"));
    QCOMPARE(Panel(eph, 1), QString(" Degree: 90.00"));
    SendMouse(eph->GraphImg, QEvent::MouseMove, {left - 1, bottom + 1});
    QCOMPARE(Panel(eph, 0), QString(" Date: -"));
    QCOMPARE(Panel(eph, 1), QString(" Degree: -"));
    const QPoint inside(left + 200, g.TopMargin() + 100);
    SendMouse(eph->GraphImg, QEvent::MouseMove, inside);
    // These readings were made with the old window size and date. The same pixel must give them
    // again afterwards, because the mapping belongs to the graph as drawn and not to the input
    // boxes.
    const QString date = Panel(eph, 0), degree = Panel(eph, 1);
    // A resize and a new date in the box leave the drawn graph's mapping as it was.
    eph->resize(eph->width() + 150, eph->height() + 80);
    eph->EditDate->setText("6/1/2007");
    SendMouse(eph->GraphImg, QEvent::MouseMove, inside);
    QCOMPARE(Panel(eph, 0), date);
    QCOMPARE(Panel(eph, 1), degree);
    QCOMPARE(g.CanvasWidth(), eph->GraphImage().width());
  }

  void aClickShowsTheTransitsOfThatMoment() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    rig.Draw(eph, "1/1/2005", 1, 0, 2);
    TFormTLTransits *stepper = rig.app.FormTLTransits;
    const GraphEph::TPXGraphicEph &g = eph->Graph1;
    // The first moment of the span is no moment of it.
    SendMouse(eph->GraphImg, QEvent::MouseButtonRelease, {g.LeftMargin(), 200});
    QVERIFY(!stepper->isVisible());
    QCOMPARE(rig.view->CBView->currentIndex(), 0);

    std::vector<TTextRecord> texts;
    // The log fills as the chart is painted, so the moment's line can be read only after a
    // repaint; the first check therefore waits for it.
    rig.view->Renderer().SetTextLog(&texts);
    SetDateStyle(rig, 0);  // European, as the moment texts below are written
    const int x = g.LeftMargin() + 300;
    SendMouse(eph->GraphImg, QEvent::MouseButtonRelease, {x, 200});
    QVERIFY(stepper->isVisible());
    QVERIFY(stepper->FromEphemeris());
    // QCOMPARE on doubles is relative, to about one part in 10^12. For a Julian date near 2453400
    // that is some 0.0000025 day, or about a fifth of a second.
    QCOMPARE(stepper->TransitJD(), g.XToDate(x));
    QCOMPARE(rig.view->CBView->currentIndex(), 2);
    QCOMPARE(rig.view->TransitChartIndex(), 0);
    QCOMPARE(QString::fromStdString(rig.app.FormSwissEph->OuterChartName()), QString("Transit Chart"));
    QCOMPARE(rig.app.FormSwissEph->TransitJulianDate(), g.XToDate(x));
    // The caption names the moment drawn, at the click and after a step.
    QTRY_COMPARE(OutsideMomentLine(texts), EuropeanMomentText(g.XToDate(x)));
    QCOMPARE(stepper->TransitMomentText(), OutsideMomentLine(texts));
    // A step of the stepper shows the graph's next moment.
    stepper->UpDown1Click(true);
    QCOMPARE(rig.app.FormSwissEph->TransitJulianDate(), g.XToDate(x) + 1.0);
    QCOMPARE(OutsideMomentLine(texts), EuropeanMomentText(g.XToDate(x) + 1.0));

    // Closing the graph ends its part: the stepper goes, and steps no longer reach it.
    int timeLordSteps = 0;
    // The counter takes the place of the time-lord views. A count of exactly one at the end shows
    // that closing the graph sent no step itself and that the next click went to this signal
    // instead of the graph.
    OnTimeLordSteps(stepper, [&timeLordSteps](double) { ++timeLordSteps; });
    eph->close();
    QTRY_VERIFY(!rig.app.FormEphemeris);
    QVERIFY(!stepper->FromEphemeris());
    QVERIFY(!stepper->isVisible());
    stepper->UpDown1Click(true);
    QCOMPARE(timeLordSteps, 1);
    QVERIFY(stepper->JDFromStepper());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
  }

  void aDrawingIsBusyAndACloseEndsIt() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    eph->EditDate->setText("1/1/2000");
    eph->SETimeSpan->setValue(10);
    eph->Action("actDraw")->trigger();
    QVERIFY(eph->Busy());
    for (const char *name : {"actDraw", "actHeliacal", "actClear", "actOptions"})
      QVERIFY2(!eph->Action(name)->isEnabled(), name);
    QTest::qWait(30);  // a few slices
    QVERIFY(eph->Busy());
    eph->Action("actClear")->trigger();  // refused however it comes
    // A disabled action swallows its trigger, so the handler is also called directly to show that
    // it refuses by itself while a drawing runs.
    eph->actClearExecute();
    QVERIFY(eph->GraphDrawn() && eph->Busy());
    SendMouse(eph->GraphImg, QEvent::MouseButtonRelease, {eph->Graph1.LeftMargin() + 300, 200});
    QVERIFY(!rig.app.FormTLTransits->isVisible());
    const int steps = eph->MoonH.HeliacalPhaseSet()->Count();
    // Ten years from 1/1/2000 hold 3653 days, three of them leap days. A count above zero but
    // below that shows a drawing that has begun and is not yet done.
    QVERIFY(steps > 0 && steps < 3653);

    // The chart view's close closes the graph too, at the drawing's next slice.
    QPointer<TFormEphemeris> guard(eph);
    rig.view->close();
    QTRY_VERIFY(!guard);
    QVERIFY(rig.app.FormZodiac->isVisible());
    // The library was let go: the next chart computes as ever.
    rig.app.FormSwissEph->CalculateChart(0, true);
    QVERIFY(qAbs(rig.app.FormSwissEph->PXBirthChart1().SunPos() - 84.3406) < 1e-3);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));

    // A close of the window itself likewise.
    rig.view->show();
    TFormEphemeris *again = rig.Open();
    QVERIFY(again && again != nullptr);
    again->SETimeSpan->setValue(10);
    again->Action("actDraw")->trigger();
    QPointer<TFormEphemeris> guard2(again);
    again->close();
    // Straight after close() the form must still exist: a running drawing cannot have its form
    // deleted beneath it, so the destruction waits for the event loop.
    QVERIFY(guard2);
    QTRY_VERIFY(!guard2);
  }

  void aSeparationThatIsNoWholeNumberDrawsNothing() {
    TRig rig;
    TFormEphemeris *eph = rig.Open();
    // The text is set without pressing OK, so the drawing must read the dialog's fields as they
    // stand. The bad value stops it before anything is drawn, and the title stays bare.
    rig.app.FormEphOptions->EditGlyphSep->setText("8.5");
    rig.Draw(eph, "1/1/2005", 1, 0, 1);
    QCOMPARE(messages_, QStringList{"'8.5' is not a valid integer value"});
    QVERIFY(!eph->GraphDrawn() && !eph->Busy());
    QCOMPARE(eph->windowTitle(), QString("Graphic Ephemeris"));
    QVERIFY(eph->Action("actDraw")->isEnabled());
  }

  void theOptionsOfAFreshStoreAndTheHeliacalPreset() {
    TRig rig;
    TFormEphOptions *o = rig.app.FormEphOptions;
    TFormEphemeris *eph = rig.Open();
    // Everything is on by default except transit item 1, whose stored name is viMoon2. The check
    // is repeated after the preset to show that the preset's own choices do not stay in the
    // dialog.
    auto designStates = [o] {
      const GraphEphOptions now = o->Options();
      for (int k = 0; k < GraphEphOptions::NatalCount; ++k) QVERIFY(now.Natal[k]);
      for (int k = 0; k < GraphEphOptions::TransitCount; ++k) QCOMPARE(now.Transit[k], k != 1);
      QCOMPARE(now.GlyphSeparation, std::string("8"));
      QVERIFY(now.ShowHeliacal);
    };
    designStates();
    QCOMPARE(o->Natal[0]->objectName(), QString("CBSun"));
    QCOMPARE(o->Transit[10]->objectName(), QString("CBNn2"));

    // The preset draws its own choices, then the dialog holds the store's (here: none) again.
    eph->Action("actHeliacal")->trigger();
    eph->FinishDrawing();
    QCOMPARE(eph->SETimeSpan->value(), 2);
    QCOMPARE(eph->CBTimeSpan->currentText(), QString("Months"));
    QCOMPARE(eph->CBInterval->currentText(), QString("1/4 Day"));
    // Both ends of the span are computed: 60 x 4 = 240 quarter days, plus the starting moment.
    QCOMPARE(eph->MoonH.HeliacalPhaseSet()->Count(), 241);  // 60 days, four steps a day
    designStates();

    // Cancel keeps a change until the dialog is shown again; OK stores it.
    o->show();
    o->Transit[0]->setChecked(false);
    o->BtnCancel->click();
    QVERIFY(!o->Options().Transit[0]);
    // Showing the dialog is what reloads the stored choices, so the change that survived Cancel is
    // dropped here.
    o->show();
    QVERIFY(o->Options().Transit[0]);
    o->Transit[1]->setChecked(true);
    o->BtnOK->click();
    const TSettingsStore store;
    QCOMPARE(store.ReadString("GraphEph\\Visible", "viMoon2", ""), std::string("1"));
    QCOMPARE(store.ReadString("GraphEph\\Main", "GlySep", ""), std::string("8"));
    // The key belongs under GraphEph\Visible; a bare Visible section would mean that the group
    // prefix was lost.
    QVERIFY(!store.ValueExists("Visible", "viMoon2"));

    // The heliacal options keep a right ascension written in degrees as hours.
    rig.app.FormHeliacal->SetRightAsc(45);
    // 360 degrees make 24 hours, so one hour is 15 degrees and 45 / 15 = 3.
    QCOMPARE(rig.app.FormHeliacal->RightAsc(), 3.0);
  }

  void theMomentText() {
    TRig rig;
    TFormTLTransits *stepper = rig.app.FormTLTransits;
    SetDateStyle(rig, 0);
    LoadMoment(rig, kMoment);
    QCOMPARE(stepper->TransitMomentText(), QString("5/3/2005  12:30 am UT"));
    SetDateStyle(rig, 2);
    LoadMoment(rig, kMoment);
    QCOMPARE(stepper->TransitMomentText(), QString("2005/3/5  12:30 am UT"));
    SetDateStyle(rig, 1);
    // Thirteen hours after 0:30 is 13:30, which tests the afternoon half of the clock and the
    // leading zero in 01:30 pm. The earlier moments test that the hour after midnight is written
    // as 12, not 0.
    LoadMoment(rig, kMoment + 13.0 / 24.0);
    QCOMPARE(stepper->TransitMomentText(), QString("3/5/2005  01:30 pm UT"));
  }

  void stepsOfTheStepper() {
    TRig rig;
    TFormTLTransits *stepper = rig.app.FormTLTransits;
    SetDateStyle(rig, 0);
    int runs = 0;
    OnTimeLordSteps(stepper, [&runs](double) { ++runs; });
    // A minute a step: a day in 1440 steps.
    stepper->SetTransitJD(kMoment);
    stepper->CBIncrement->setCurrentIndex(4);
    for (int i = 0; i < 1440; ++i) stepper->UpDown1Up->click();
    QCOMPARE(runs, 1440);
    // The connected function only counts, so no step has refreshed the text; the moment is loaded
    // by hand here. The tolerance of 1e-6 day, about 0.09 second, allows for rounding over 1440
    // additions.
    LoadMoment(rig, stepper->TransitJD());
    QVERIFY(qAbs(stepper->TransitJD() - (kMoment + 1.0)) < 1e-6);
    QCOMPARE(stepper->TransitMomentText(), QString("6/3/2005  12:30 am UT"));
    // An hour back from 0:30 is the day before.
    OnTimeLordSteps(stepper, [&rig](double jd) { LoadMoment(rig, jd); });
    stepper->SetTransitJD(kMoment);
    stepper->CBIncrement->setCurrentIndex(3);
    stepper->UpDown1Down->click();
    QCOMPARE(stepper->TransitMomentText(), QString("4/3/2005  11:30 pm UT"));
  }

  void theAnimationRunsWhileTheStepperIsActive() {
    TRig rig;
    TFormTLTransits *stepper = rig.app.FormTLTransits;
    int runs = 0;
    OnTimeLordSteps(stepper, [&runs](double) { ++runs; });
    // The animation depends on the stepper being the active window, so the test waits for
    // activation before it starts one.
    stepper->show();
    stepper->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stepper));
    QVERIFY(!stepper->bbStop->isEnabled());
    stepper->SEAnimateInt->setValue(1);
    stepper->bbNext->click();
    // The click takes its first step at once; the timer, set to one second, has had no time to
    // fire yet.
    QCOMPARE(runs, 1);
    QVERIFY(stepper->AnimateForward());
    QVERIFY(stepper->TransitTimer->isActive());
    QCOMPARE(stepper->TransitTimer->interval(), 1000);
    QVERIFY(stepper->bbStop->isEnabled() && !stepper->bbNext->isEnabled());
    QVERIFY(stepper->JDFromStepper());
    // Activating another window must stop the timer, swap the buttons back and end the stepper's
    // claim on the Julian date, all without a click on Stop.
    rig.view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.view));
    QVERIFY(!stepper->TransitTimer->isActive());
    QVERIFY(stepper->bbNext->isEnabled() && !stepper->bbStop->isEnabled());
    QVERIFY(!stepper->JDFromStepper());
  }
};

// The macro supplies main(), with a QApplication because the test uses widgets. The .moc file has
// to be included after the class, since a Q_OBJECT class defined in a .cpp file gets its
// meta-object code that way.
QTEST_MAIN(TestGraphicEphemeris)
#include "tst_GraphicEphemeris.moc"
