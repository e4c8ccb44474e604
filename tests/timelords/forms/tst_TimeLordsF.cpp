// The time-lord view, the sub-period view and the age calendar in the running program, with two
// charts in the list: A (Ann, Paris 1985) shown in the chart view, and B (Bea, Greenwich, born
// at J2000.0: 1 January 2000, 12:00 UT). Dates in the European order.
#include <QRegularExpression>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QScreen>
#include <QtTest>

#include "core/PXBirthCharts.h"
#include "core/PXChartPoint.h"
#include "core/SwissEph.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/SettingsStore.h"
#include "core/ChartSession.h"
#include "shell/HorionApp.h"
#include "shell/forms/HoEditorF.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/ZodiacF.h"
#include "support/RecordingTest.h"
#include "support/DialogAnswers.h"
#include "support/TestEnv.h"
#include "support/TransitCaption.h"
#include "timelords/forms/CalendarF.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TLSettingsF.h"
#include "timelords/forms/TimeLordsF.h"
#include "timelords/SignNames.h"
#include <QAccessible>
#include "support/ListRows.h"
#include "support/PdfWords.h"
#include "timelords/forms/TLFormUtils.h"

namespace {

struct TRig {
  TTestEnv env;
  TAnsweredDialogs dialogs;
  std::unique_ptr<THorionApp> app;
  TFormTimeLords *tl = nullptr;

  TRig() {
    {
      TSettingsStore store;
      store.WriteInteger("Options", "DateStyle", 0);  // European
    }
    app = std::make_unique<THorionApp>();
    app->ShowMainWindow();
    TFormZodiac *main = app->FormZodiac;
    main->PXCharts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "14:30:00", -2.0, "CEST -2:00",
                                               "48N51 24", "2E21 8", true, "American");
    main->AddChartLine("Ann");
    main->PXCharts().BirthChartSet()->AddChart("Bea", "Greenwich, England", "1/1/2000", "12:00:00", 0.0, "GMT",
                                               "51N28 47", "0W0 0", true, "European");
    main->AddChartLine("Bea");
    // The chart view shows A.
    main->ChartList()->clearSelection();
    SetCurrentRow(main->ChartList(), 0, QItemSelectionModel::SelectCurrent);
    SetRowSelected(main->ChartList(), 0, true);
    main->actChartStatsExecute();
    app->FormViewChart->Action("actViewTimeLords")->trigger();
    tl = app->FormTimeLords;
  }
  TFormSwissEph &Driver() { return *app->FormSwissEph; }
  void Choose(int system) {
    tl->CBTimeLordSys->setCurrentIndex(system);
    tl->CBTimeLordSysChange();
  }
  void PickChart(int row) {
    tl->LBCharts->clearSelection();
    SetCurrentRow(tl->LBCharts, row);
    SetRowSelected(tl->LBCharts, row, true);
    tl->actShowChartInfoExecute();
  }
  QStringList Rows(QListView *list) { return RowTexts(list); }
};

}  // namespace

class TestTimeLordsF : public TRecordingTest {
  Q_OBJECT

private slots:
  void everySystemListsAtOnce() {
    TRig rig;
    QVERIFY(rig.tl->isVisible());
    QCOMPARE(rig.tl->windowTitle(), QString("Time Lords For Ann"));
    // Showing lists the first system for the chart the main window selected.
    QCOMPARE(RowCount(rig.tl->LBAphesis), 3 + 70);
    struct Case {
      int system;
      int rows;  // after the headers; 0: some
      int maximum;
      int value;
      bool countEnabled, startEnabled;
    };
    const Case cases[] = {
        {tsDecennials, 70, 200, 10, true, false},    {tsQuarters, 70, 200, 10, true, false},
        {ts129Years, 70, 200, 10, true, false},      {tsAphesisFortune, 0, 200, 10, true, false},
        {tsAphesisUser, 0, 200, 10, true, true},     {tsProfections, 121, 2000, 120, true, true},
        {tsCircumambulations, 60, 1, 1, false, true}, {tsAscensionalTimes, 12, -1, -1, false, false},
        {tsMonomoiria, 70, 200, 10, true, false},    {tsBalbillus, 70, 200, 10, true, true},
    };
    for (const Case &c : cases) {
      rig.Choose(c.system);
      const QString name = TimeLordSystemNames[c.system];
      if (c.rows) QVERIFY2(RowCount(rig.tl->LBAphesis) == 3 + c.rows, qPrintable(name));
      else QVERIFY2(RowCount(rig.tl->LBAphesis) > 3, qPrintable(name));
      if (c.maximum > 0) QVERIFY2(rig.tl->SENumMajPeriods->maximum() == c.maximum, qPrintable(name));
      if (c.value > 0) QVERIFY2(rig.tl->SENumMajPeriods->value() == c.value, qPrintable(name));
      QVERIFY2(rig.tl->SENumMajPeriods->isEnabled() == c.countEnabled, qPrintable(name));
      QVERIFY2(rig.tl->CBStartPt->isEnabled() == c.startEnabled, qPrintable(name));
      // Sub Periods and Transits stay off on the header rows.
      SetCurrentRow(rig.tl->LBAphesis, 2);
      if (c.system != tsCircumambulations)
        QVERIFY2(!rig.tl->Action("actCalculateSubPeriods")->isEnabled(), qPrintable(name));
      QVERIFY(!rig.tl->Action("actViewTransits")->isEnabled());
      QVERIFY(rig.tl->Action("actExportText")->isEnabled());
    }
    // Sub periods of a row, into the sub-period view.
    rig.Choose(tsDecennials);
    SetCurrentRow(rig.tl->LBAphesis, 3);
    QVERIFY(rig.tl->Action("actCalculateSubPeriods")->isEnabled());
    rig.tl->Action("actCalculateSubPeriods")->trigger();
    QVERIFY(rig.app->FormLevel3->isVisible());
    QCOMPARE(RowText(rig.app->FormLevel3->LBLevel3, 0), QString("Decennial Sub / Sub Start Periods:"));
    // Clear empties the list and disables what needs rows.
    rig.tl->Action("actClear")->trigger();
    QCOMPARE(RowCount(rig.tl->LBAphesis), 0);
    QVERIFY(!rig.tl->Action("actExportText")->isEnabled());
    QVERIFY(!rig.tl->Action("actPrint")->isEnabled());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
  }

  void listingAnotherChartLeavesTheChartViewsOwn() {
    TRig rig;
    TFormSwissEph &d = rig.Driver();
    const double sun = d.PXBirthChart1().SunPos(), asc = d.PXBirthChart1().AscPos();
    const double fortune = d.PXBirthChart1().FortunePos(), cusp = d.HouseCusps(1);
    const double jd = d.PXDateTime1().JulianDate();
    QCOMPARE(QString::fromStdString(d.InnerChartName()), QString("Ann"));
    rig.PickChart(1);
    rig.Choose(tsAphesisFortune);
    QCOMPARE(RowText(rig.tl->LBAphesis, 1), QString("Bea - Dates are UT format"));
    QCOMPARE(d.PXBirthChart1().SunPos(), sun);
    QCOMPARE(d.PXBirthChart1().AscPos(), asc);
    QCOMPARE(d.PXBirthChart1().FortunePos(), fortune);
    QCOMPARE(d.HouseCusps(1), cusp);
    QCOMPARE(d.PXDateTime1().JulianDate(), jd);
    QCOMPARE(QString::fromStdString(d.InnerChartName()), QString("Ann"));
    // The list of B is B's own: its first general period starts at B's birth.
    QCOMPARE(rig.tl->List().Chart.JulianDate, 2451545.0);
  }

  void aListKeepsTheChartItWasBuiltWith() {
    TRig rig;
    rig.Choose(tsDecennials);
    rig.PickChart(1);  // a click only renames the view
    QCOMPARE(rig.tl->windowTitle(), QString("Time Lords For Bea"));
    QCOMPARE(RowText(rig.tl->LBAphesis, 1), QString("Ann - Dates are UT format"));
    SetCurrentRow(rig.tl->LBAphesis, 4);
    rig.tl->actCalculateSubPeriodsExecute();
    QCOMPARE(RowText(rig.app->FormLevel3->LBLevel3, 1), QString("Ann - Times are UT format"));
    QCOMPARE(rig.app->FormLevel3->ChartIndex(), 0);
    // The monomoiria lists the chosen chart with its own Moon.
    rig.tl->actCalculateTimeLordsExecute();
    rig.Choose(tsMonomoiria);
    QCOMPARE(RowText(rig.tl->LBAphesis, 1), QString("Bea - Date is UT format"));
    // The driver's own calculation of B gives the Moon whose degree lord opens the list.
    rig.Driver().CalculateChart(1, true);
    const QString lord = QString::fromStdString(MoiraLordOf(rig.Driver().PXBirthChart1().MoonPos()));
    QVERIFY2(RowText(rig.tl->LBAphesis, 3).startsWith(lord + " - "), qPrintable(RowText(rig.tl->LBAphesis, 3)));
  }

  void lengthsWithACommaAndOnesThatAreNoNumber() {
    TRig rig;
    rig.app->FormTLSettings->EnsureBuilt();  // its controls, as its first showing makes them
    auto *length = rig.app->FormTLSettings->findChild<QLineEdit *>("EdtQtrYrLength");
    QVERIFY(length);
    length->setText("365.25");
    rig.Choose(tsQuarters);
    const QStringList point = rig.Rows(rig.tl->LBAphesis);
    QVERIFY(!point.isEmpty());
    // "." is the decimal separator: a comma, which the box lets through, gives the platform's
    // conversion message and an empty list, as two points do.
    for (const char *typed : {"365,25", "3.6.5"}) {
      length->setText(typed);
      rig.tl->actCalculateTimeLordsExecute();
      QCOMPARE(RowCount(rig.tl->LBAphesis), 0);
    }
    QCOMPARE(messages_, (QStringList{"'365,25' is not a valid floating point value",
                                     "'3.6.5' is not a valid floating point value"}));
    length->setText("365.25");
    rig.tl->actCalculateTimeLordsExecute();
    QCOMPARE(rig.Rows(rig.tl->LBAphesis), point);
  }

  void exportAndPrint() {
    TRig rig;
    rig.Choose(tsBalbillus);
    QPalette red = rig.tl->LBAphesis->palette();
    red.setColor(QPalette::Text, QColor(200, 0, 0));
    rig.tl->LBAphesis->setPalette(red);
    rig.tl->Action("actExportText")->trigger();
    TFormExportEdit *editor = rig.app->FormExportEdit;
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->windowTitle().left(26), QString("Export Editor - Time Lords"));
    QCOMPARE(editor->RichEdit->toPlainText().split('\n').size(), RowCount(rig.tl->LBAphesis));
    QVERIFY(editor->RichEdit->toPlainText().startsWith("Balbillus Procedure - start dates"));
    QVERIFY(!editor->Modified());
    // Each row in the colour of the list's font.
    QTextCursor at(editor->RichEdit->document()->findBlockByNumber(3));
    at.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(at.charFormat().foreground().color(), QColor(200, 0, 0));
    // A changed document is not thrown away without the user's No.
    editor->RichEdit->insertPlainText("note");
    QVERIFY(editor->Modified());
    QStringList asked;
    MessageHook::SetHook([&asked](const QString &text, QMessageBox::StandardButtons) {
      asked << text;
      return QMessageBox::Cancel;
    });
    rig.tl->Action("actExportText")->trigger();
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].startsWith("The last document in the Export Editor has changed."));
    QVERIFY(editor->RichEdit->toPlainText().contains("note"));

    const QString pdf = QDir(rig.env.WorkDir()).filePath("list.pdf");
    rig.dialogs.printer = PrintToPdf(pdf);
    rig.tl->Action("actPrint")->trigger();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
  }

  void theSubPeriodViewExportsAndPrintsItsList() {
    TRig rig;
    rig.Choose(tsProfections);
    SetCurrentRow(rig.tl->LBAphesis, 3);
    rig.tl->actCalculateSubPeriodsExecute();
    TFormLevel3 *l3 = rig.app->FormLevel3;
    QCOMPARE(RowCount(l3->LBLevel3), 3 + 360);
    // The headers stand for no moment.
    SetCurrentRow(l3->LBLevel3, 1);
    QVERIFY(!l3->Action("actViewL3Transits")->isEnabled());
    l3->Action("actExportTL3Text")->trigger();
    QCOMPARE(rig.app->FormExportEdit->windowTitle().left(26), QString("Export Editor - Time Lords"));
    QVERIFY(rig.app->FormExportEdit->RichEdit->toPlainText().startsWith("Monthly/Daily Profections - Start Dates:"));
    const QString pdf = QDir(rig.env.WorkDir()).filePath("sub.pdf");
    rig.dialogs.printer = PrintToPdf(pdf);
    l3->Action("actPrint")->trigger();
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // Closing the time-lord view closes the sub-period view, which empties its list.
    rig.tl->close();
    QVERIFY(!l3->isVisible());
    QCOMPARE(RowCount(l3->LBLevel3), 0);
  }

  void theListFontRelistsAndIsKept() {
    TRig rig;
    rig.Choose(tsProfections);
    rig.tl->CBStartPt->setCurrentIndex(3);
    rig.tl->SENumMajPeriods->setValue(50);
    rig.tl->actCalculateTimeLordsExecute();
    QCOMPARE(RowCount(rig.tl->LBAphesis), 3 + 51);
    rig.dialogs.font = [](QFont &font) {
      font.setPointSize(14);
      return true;
    };
    rig.tl->Action("actSelectFont")->trigger();
    // The general list again, from the first place and with the system's count.
    QCOMPARE(rig.tl->CBStartPt->currentIndex(), 0);
    QCOMPARE(RowCount(rig.tl->LBAphesis), 3 + 121);
    QCOMPARE(rig.tl->LBAphesis->font().pointSize(), 14);
    QCOMPARE(rig.app->FormLevel3->LBLevel3->font().pointSize(), 14);
    // Kept from one showing to the next.
    rig.tl->close();
    rig.tl->LBAphesis->setFont(QFont());
    rig.tl->show();
    QCOMPARE(rig.tl->LBAphesis->font().pointSize(), 14);
  }

  void closingAfterListingAnotherChartKeepsTheViewsChart() {
    TRig rig;
    rig.PickChart(1);
    rig.Choose(tsDecennials);
    rig.tl->close();
    QCOMPARE(QString::fromStdString(rig.Driver().InnerChartName()), QString("Ann"));
    QCOMPARE(rig.app->Session->ViewState().InnerChart(), 0);
    QVERIFY(rig.app->FormViewChart->isVisible());
  }

  void ageCalendar() {
    TRig rig;
    rig.PickChart(1);
    rig.tl->actCalendarExecute();
    TFormCalendar *cal = rig.app->FormCalendar.data();
    QVERIFY(cal && cal->isVisible());
    QCOMPARE(cal->LBYears->item(0)->text(), QString("Calendar for Bea"));
    QCOMPARE(cal->LBYears->item(2)->text(), QString("1/1/2000     birthdate"));
    QCOMPARE(cal->LBYears->item(3)->text(), QString("31/12/2000     1 years old; start of year 2"));
    QCOMPARE(cal->LBYears->item(4)->text(), QString("31/12/2001     2 years old; start of year 3"));
    QCOMPARE(cal->LBYears->item(5)->text(), QString("1/1/2003     3 years old; start of year 4"));
    QCOMPARE(cal->LBYears->count(), 3 + 120);
    QCOMPARE(cal->EditDate->text(), QString("1/1/2000"));
    // Its widest row shows whole, "start of year 121" and all, and so do the month rows.
    const QString widest = cal->LBYears->item(cal->LBYears->count() - 1)->text();
    QVERIFY(widest.endsWith("years old; start of year 121"));
    const QFontMetrics metrics(cal->LBYears->font());
    QTRY_VERIFY(cal->LBYears->viewport()->width() > metrics.horizontalAdvance(widest) + 4);
    QVERIFY(cal->LBMonths->viewport()->width() > metrics.horizontalAdvance("31/12/2000      start of month 12") + 4);
    QVERIFY(cal->screen()->availableGeometry().contains(cal->frameGeometry()));
    if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty())
      QVERIFY(cal->grab().save(QString(dir) + "/age-calendar.png"));
    cal->LBYears->setCurrentRow(3);
    QCOMPARE(cal->LBMonths->count(), 12);
    QCOMPARE(cal->LBMonths->item(0)->text(), QString("31/12/2000      start of month 1"));
    QVERIFY(cal->LBMonths->item(1)->text().startsWith("30/1/2001 "));
    QVERIFY(cal->LBMonths->item(2)->text().startsWith("1/3/2001 "));
    cal->LBYears->setCurrentRow(0);
    QCOMPARE(cal->LBMonths->count(), 0);

    struct Age {
      const char *date;
      QStringList rows;
    };
    const Age ages[] = {
        {"28/12/2000", {"0 Years", "12 Months", "2 Days"}},
        {"1/1/2000", {"0 Years", "0 Months", "0 Days"}},
        {"15/11/1999", {"-0 Years", "-1 Months", "-17 Days"}},
    };
    for (const Age &a : ages) {
      cal->EditDate->setText(a.date);
      cal->EditDateExit();
      QCOMPARE(cal->LBMonths->item(0)->text(), QString("On %1, native is...").arg(a.date));
      QCOMPARE(cal->LBMonths->item(2)->text(), a.rows[0]);
      QCOMPARE(cal->LBMonths->item(3)->text(), a.rows[1]);
      QCOMPARE(cal->LBMonths->item(4)->text(), a.rows[2]);
    }
    QVERIFY(messages_.isEmpty());
    cal->EditDate->setText("1/1/");
    cal->EditDateExit();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_[0].startsWith("Date must be in the form of x/y/z or x.y.z"));
    const QDate today = QDate::currentDate();
    QCOMPARE(cal->EditDate->text(), QString("%1/%2/%3").arg(today.day()).arg(today.month()).arg(today.year()));
    // Tab leaves the box, and so checks it, as a click elsewhere does.
    cal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(cal));
    cal->EditDate->setFocus();
    cal->EditDate->clear();
    QTest::keyClicks(cal->EditDate, "2/2/");
    QTest::keyClick(cal->EditDate, Qt::Key_Tab);
    QCOMPARE(messages_.size(), 2);
    QVERIFY(messages_[1].startsWith("Date must be in the form of x/y/z or x.y.z"));

    // The year list goes to the editor and the printer; the months stay behind.
    cal->Action("actExportDatesText")->trigger();
    const QStringList exported = rig.app->FormExportEdit->RichEdit->toPlainText().split('\n');
    QCOMPARE(exported.size(), cal->LBYears->count());
    QCOMPARE(exported[2], QString("1/1/2000     birthdate"));
    const QString pdf = QDir(rig.env.WorkDir()).filePath("calendar.pdf");
    rig.dialogs.printer = PrintToPdf(pdf);
    cal->Action("actPrint")->trigger();
    QVERIFY(QFileInfo(pdf).size() > 1000);

    // Closing frees the window; the next opening makes a fresh one.
    cal->close();
    QTRY_VERIFY(!rig.app->FormCalendar.data());
  }

  // Each printed list as the reports window prints its document: every word at least half an
  // inch from the paper's edges, a row too long for the page wrapped inside it, each page with its
  // number below the rows but the age calendar's, which prints its rows alone; an empty list says
  // so and prints nothing.
  void printedListsKeepTheMarginsAndNumberThePages() {
    TRig rig;
    rig.Choose(tsProfections);
    SetCurrentRow(rig.tl->LBAphesis, 3);
    rig.tl->actCalculateSubPeriodsExecute();
    TFormLevel3 *l3 = rig.app->FormLevel3;
    rig.PickChart(1);
    rig.tl->actCalendarExecute();
    TFormCalendar *cal = rig.app->FormCalendar.data();
    QVERIFY(cal);
    const QDir work(rig.env.WorkDir());
    struct TPrint {
      const char *name;
      std::function<void(const QString &)> print;
      int rows;
      bool numbered = true;
    } prints[] = {
        {"time-lords", [&](const QString &pdf) { rig.dialogs.printer = PrintToPdf(pdf); rig.tl->actPrintExecute(); },
         RowCount(rig.tl->LBAphesis)},
        {"sub-periods", [&](const QString &pdf) { rig.dialogs.printer = PrintToPdf(pdf); l3->actPrintExecute(); },
         RowCount(l3->LBLevel3)},
        {"calendar", [&](const QString &pdf) { rig.dialogs.printer = PrintToPdf(pdf); cal->actPrintExecute(); },
         cal->LBYears->count(), false},
        {"long-row", [&](const QString &pdf) {
           QPrinter printer;
           PrintToPdf(pdf)(printer);
           TLForms::PrintLines(printer, {"Sagittarius" + QString(400, 'x'), "Leo - 1/1/2001"}, QFont("Noto Sans", 10),
                               QString(12, ' '));
         }, 2},
    };
    for (const TPrint &p : prints) {
      const QString pdf = work.filePath(QString(p.name) + ".pdf");
      p.print(pdf);
      QVERIFY2(QFileInfo(pdf).size() > 1000, p.name);
      if (qEnvironmentVariableIsSet("HORION_PNG_DIR"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath(QString(p.name) + ".pdf"));
      const auto pages = ReadPdfWords(pdf);
      if (!pages) QSKIP("pdftotext is not installed");
      QVERIFY2(!pages->empty(), p.name);
      // A4, at 59 rows a page or fewer.
      QVERIFY2(int(pages->size()) >= 1 + (p.rows - 1) / 70, p.name);
      int words = 0;
      for (size_t i = 0; i < pages->size(); ++i) {
        const TPdfTextPage &page = (*pages)[i];
        QVERIFY2(page.NearestEdge() >= 36, qPrintable(QString("%1 page %2: %3 pt").arg(p.name).arg(i + 1).arg(page.NearestEdge())));
        QVERIFY(!page.words.empty());
        words += int(page.words.size());
        if (!p.numbered) continue;
        // The number is the page's lowest word.
        const TPdfWord *lowest = &page.words[0];
        for (const TPdfWord &w : page.words)
          if (w.box.top() > lowest->box.top()) lowest = &w;
        QCOMPARE(lowest->text, QString::number(i + 1));
      }
      if (!p.numbered) {
        // Nothing but the rows' own words on the paper.
        int rowWords = 0;
        for (int r = 0; r < cal->LBYears->count(); ++r)
          rowWords += int(cal->LBYears->item(r)->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size());
        QCOMPARE(words, rowWords);
      }
      if (QString(p.name) == "long-row") {
        // The long row goes on over as many lines as it needs, its letters all there.
        QString letters;
        for (const TPdfWord &w : pages->front().words) letters += w.text;
        QVERIFY(letters.count('x') == 400);
      }
    }

    // The sub-period list emptied: a word instead of a blank page, and no printer asked for.
    l3->ClearRows();
    QCOMPARE(RowCount(l3->LBLevel3), 0);
    rig.dialogs.printer = [](QPrinter &) {
      QTest::qFail("no printer is asked for", __FILE__, __LINE__);
      return false;
    };
    messages_.clear();
    l3->actPrintExecute();
    QCOMPARE(messages_, QStringList{TLForms::EmptyListMessage});
  }

  // The ascensional times stand in one column on the screen, in the Export Editor and on paper,
  // whatever the width of the names before them: the rows' tab goes to one stop past the widest.
  void theAscensionalTimesLineUpAtTheirTabStop() {
    TRig rig;
    rig.Choose(tsAscensionalTimes);
    QCOMPARE(RowCount(rig.tl->LBAphesis), 3 + 12);
    const QStringList rows = rig.Rows(rig.tl->LBAphesis).mid(3);
    const QFontMetrics metrics(rig.tl->LBAphesis->font());
    const int stop = TLForms::TabStop(rows, rig.tl->LBAphesis->font());
    QVERIFY(stop > metrics.horizontalAdvance("Sagittarius -"));
    QCOMPARE(TLForms::TabStop({"no tab here"}, rig.tl->LBAphesis->font()), 0);
    if (qEnvironmentVariableIsSet("HORION_PNG_DIR"))
      QVERIFY(rig.tl->LBAphesis->grab().save(QDir(qEnvironmentVariable("HORION_PNG_DIR")).filePath("ascensions-list.png")));

    rig.tl->Action("actExportText")->trigger();
    QTextDocument *doc = rig.app->FormExportEdit->RichEdit->document();
    for (int i = 3; i < 15; ++i) {
      const QList<QTextOption::Tab> tabs = doc->findBlockByNumber(i).blockFormat().tabPositions();
      QCOMPARE(tabs.size(), 1);
      QCOMPARE(tabs[0].position, qreal(stop));
    }
    QVERIFY(doc->findBlockByNumber(0).blockFormat().tabPositions().isEmpty());

    const QString pdf = QDir(rig.env.WorkDir()).filePath("ascensions.pdf");
    rig.dialogs.printer = PrintToPdf(pdf);
    rig.tl->actPrintExecute();
    const auto pages = ReadPdfWords(pdf);
    if (!pages) QSKIP("pdftotext is not installed");
    QList<double> starts;
    for (const TPdfWord &w : pages->front().words)
      if (w.text.contains(QRegularExpression("^\\d+\\.\\d\\d$"))) starts << w.box.left();
    QCOMPARE(starts.size(), 12);
    for (double x : starts) QVERIFY2(qAbs(x - starts[0]) < 0.5, qPrintable(QString("%1 and %2").arg(x).arg(starts[0])));
  }

  void transitsOfARowAndTheirSteps() {
    TRig rig;
    TFormTLTransits *stepper = rig.app->FormTLTransits;
    TFormViewChart *view = rig.app->FormViewChart;
    std::vector<TTextRecord> texts;
    view->Renderer().SetTextLog(&texts);
    // The outer chart chosen last from the list is not what a transit display shows.
    rig.app->Session->ViewState().SetOuterChart(1);
    rig.Choose(tsDecennials);
    rig.PickChart(1);  // the list stays A's
    SetCurrentRow(rig.tl->LBAphesis, 4);
    QVERIFY(rig.tl->Action("actViewTransits")->isEnabled());
    rig.tl->Action("actViewTransits")->trigger();
    const double start = *rig.tl->List().RowStart(4);
    // The outer chart stands at the row's start, around the listed chart.
    QCOMPARE(rig.Driver().TransitJulianDate(), start);
    QCOMPARE(rig.Driver().PXDateTime2().JulianDate(), start);
    QCOMPARE(QString::fromStdString(rig.Driver().InnerChartName()), QString("Ann"));
    QCOMPARE(rig.app->Session->ViewState().View(), int(cvBiWheel));
    QCOMPARE(rig.app->FormViewChart->TransitChartIndex(), 0);
    QTRY_VERIFY(rig.app->FormViewChart->BiWheelShown());  // the first drawing waits for the size to settle
    QVERIFY(stepper->isVisible());
    // The outer ring is captioned as transits, with the stepper's moment.
    QCOMPARE(rig.app->Session->ViewState().Caption(), bcTransit);
    QVERIFY(!stepper->TransitMomentText().isEmpty());
    QCOMPARE(rig.app->FormViewChart->TransitMomentText(), stepper->TransitMomentText());
    QVERIFY(rig.tl->TransitsFromList());
    QVERIFY(!stepper->FromEphemeris());
    // The first drawing of a fresh run names the row's moment, and the outer chart's list says
    // the outer ring is the transit chart.
    QCOMPARE(OutsideMomentLine(texts), EuropeanMomentText(start));
    QCOMPARE(rig.app->Session->ViewState().OuterChart(), -1);
    QVERIFY(rig.app->Session->ViewState().OuterIsTransit());
    // A step of the stepper runs this window's action again with the stepper's moment, and the
    // caption names that moment, not the one before.
    stepper->CBIncrement->setCurrentIndex(3);  // an hour
    stepper->UpDown1Click(true);
    QCOMPARE(rig.Driver().TransitJulianDate(), start + 1.0 / 24);
    QCOMPARE(OutsideMomentLine(texts), EuropeanMomentText(start + 1.0 / 24));
    if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty())
      QVERIFY(view->grab().save(QString(dir) + "/transit-biwheel.png"));
    stepper->SetTransitJD(start + 10);
    stepper->actAdjustJD();
    QCOMPARE(rig.Driver().TransitJulianDate(), start + 10);
    QCOMPARE(OutsideMomentLine(texts), EuropeanMomentText(start + 10));

    // The sub-period view's transits, and its steps.
    stepper->SetJDFromStepper(false);
    rig.tl->actCalculateSubPeriodsExecute();
    TFormLevel3 *l3 = rig.app->FormLevel3;
    SetCurrentRow(l3->LBLevel3, 5);
    QVERIFY(l3->Action("actViewL3Transits")->isEnabled());
    l3->Action("actViewL3Transits")->trigger();
    const double sub = *l3->List().RowStart(5);
    QCOMPARE(rig.Driver().TransitJulianDate(), sub);
    QCOMPARE(OutsideMomentLine(texts), EuropeanMomentText(sub));
    QVERIFY(!rig.tl->TransitsFromList());
    stepper->SetTransitJD(sub + 1);
    stepper->actAdjustJD();
    QCOMPARE(rig.Driver().TransitJulianDate(), sub + 1);
    QCOMPARE(l3->PeriodJD(), sub + 1);

    // The ascensional times have no dates: no transits.
    stepper->SetJDFromStepper(false);
    rig.Choose(tsAscensionalTimes);
    SetCurrentRow(rig.tl->LBAphesis, 4);
    QVERIFY(!rig.tl->Action("actViewTransits")->isEnabled());
    // Closing the time-lord view closes the stepper.
    rig.tl->close();
    QVERIFY(!stepper->isVisible());
  }

  // A screen reader says the signs of a row in full: speech spells "Ar" out.
  void aRowSaysItsSignsInFull() {
    TRig rig;
    rig.Choose(tsAphesisFortune);
    const QString row = RowText(rig.tl->LBAphesis, 3);
    const int sign = int(std::find(std::begin(SignShortNames), std::end(SignShortNames), row.left(2).toStdString()) -
                         std::begin(SignShortNames));
    QVERIFY2(sign < 12 && row.mid(2, 1) == " ", qPrintable(row));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rig.tl->LBAphesis);
    QVERIFY(list && list->tableInterface());
    QAccessibleInterface *cell = list->tableInterface()->cellAt(3, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QString(SignLongNames[sign]) + row.mid(2));
    QCOMPARE(QString::fromStdString(SpokenSignNames("Sa gen / sub - 3/4/2020 Sat Le")), QString("Sagittarius gen / sub - 3/4/2020 Sat Leo"));
  }

  // A user without a mouse: the arrows choose the chart, Enter lists it, Enter on a period opens
  // its sub-periods and Enter on a sub-period its transits; Escape and Ctrl+W close each window.
  void everyStepByKeysAlone() {
    TRig rig;
    rig.Choose(tsDecennials);
    rig.tl->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.tl));
    rig.tl->LBCharts->setFocus();
    QCOMPARE(CurrentRow(rig.tl->LBCharts), 0);
    QTest::keyClick(rig.tl->LBCharts, Qt::Key_Down);
    QCOMPARE(rig.tl->windowTitle(), QString("Time Lords For Bea"));
    QCOMPARE(RowText(rig.tl->LBAphesis, 1), QString("Ann - Dates are UT format"));  // not listed yet
    QTest::keyClick(rig.tl->LBCharts, Qt::Key_Return);
    QCOMPARE(RowText(rig.tl->LBAphesis, 1), QString("Bea - Dates are UT format"));
    QTest::keyClick(rig.tl->LBCharts, Qt::Key_Up);
    QCOMPARE(rig.tl->windowTitle(), QString("Time Lords For Ann"));
    QTest::keyClick(rig.tl->LBCharts, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(RowText(rig.tl->LBAphesis, 1), QString("Ann - Dates are UT format"));

    rig.tl->LBAphesis->setFocus();
    QTest::keyClick(rig.tl->LBAphesis, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) QTest::keyClick(rig.tl->LBAphesis, Qt::Key_Down);
    QCOMPARE(CurrentRow(rig.tl->LBAphesis), 4);
    TFormLevel3 *l3 = rig.app->FormLevel3;
    QTest::keyClick(rig.tl->LBAphesis, Qt::Key_Return);
    QVERIFY(l3->isVisible());
    QVERIFY(RowCount(l3->LBLevel3) > 5);
    l3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(l3));
    l3->LBLevel3->setFocus();
    for (int i = 0; i < 5; ++i) QTest::keyClick(l3->LBLevel3, Qt::Key_Down);
    QTest::keyClick(l3->LBLevel3, Qt::Key_Return);
    TFormTLTransits *stepper = rig.app->FormTLTransits;
    QVERIFY(stepper->isVisible());
    QCOMPARE(rig.Driver().TransitJulianDate(), *l3->List().RowStart(CurrentRow(l3->LBLevel3)));

    // Escape from the stepper's own fields, Ctrl+W, and Escape from the lists.
    stepper->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stepper));
    stepper->SEAnimateInt->setFocus();
    QTest::keyClick(stepper->SEAnimateInt, Qt::Key_Escape);
    QVERIFY(!stepper->isVisible());
    l3->Action("actViewL3Transits")->trigger();
    QVERIFY(stepper->isVisible());
    stepper->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stepper));
    QTest::keyClick(stepper->CBIncrement, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!stepper->isVisible());
    l3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(l3));
    QTest::keyClick(l3->LBLevel3, Qt::Key_Escape);
    QVERIFY(!l3->isVisible());
    rig.tl->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.tl));
    QTest::keyClick(rig.tl->LBAphesis, Qt::Key_Escape);
    QVERIFY(!rig.tl->isVisible());
  }
};

QTEST_MAIN(TestTimeLordsF)
#include "tst_TimeLordsF.moc"
