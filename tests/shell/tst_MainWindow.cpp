// The main window on a settings store and working folder of its own: defaults of the summary,
// stored settings, the chart list's numbering, the enabling rules, and what Exit keeps.
#include <QAction>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/ProgramOptions.h"
#include "platform/Atlas.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/ReplaceQuestion.h"
#include "platform/ReadFile.h"
#include "shell/ToolbarLayoutText.h"
#include "platform/Version.h"
#include "platform/AtlasLoader.h"
#include "core/ChartSession.h"
#include "core/ChartViewState.h"
#include "core/SwissEph.h"
#include "display/forms/BiWheelSetupF.h"
#include "display/forms/ViewChartF.h"
#include "shell/HorionApp.h"
#include "shell/forms/AboutF.h"
#include "platform/forms/ToolBarCustomizer.h"
#include "shell/forms/SplashF.h"
#include "shell/forms/TipsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/ConfirmAnswers.h"
#include "support/MessageRecorder.h"
#include "support/DesktopLocale.h"
#include "support/TestEnv.h"
#include "support/ListRows.h"

namespace {

QString Text(TFormZodiac *w, const char *name) {
  auto *label = w->findChild<QLabel *>(name);
  return label ? label->text() : QString("<no %1>").arg(name);
}

void AddChart(TFormZodiac *w, const QString &name) {
  w->PXCharts().BirthChartSet()->AddChart(name.toStdString(), "Place", "6/10/2004", "12:00:00", 5, "EST", "40N42 0",
                                          "74W0 0", false, "American");
  w->AddChartLine(name);
}

QStringList Lines(TFormZodiac *w) {
  return RowTexts(w->ChartList());
}

void Select(TFormZodiac *w, std::initializer_list<int> rows) {
  w->ChartList()->clearSelection();
  for (int row : rows) SetRowSelected(w->ChartList(), row, true);
}

// The paints and layouts of a widget in their order, "P" and "L", from the recorder's making.
class TPaintsAndLayouts : public QObject {
public:
  explicit TPaintsAndLayouts(QWidget *widget) { widget->installEventFilter(this); }
  QString Order() const { return order_; }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) order_ += 'P';
    if (event->type() == QEvent::LayoutRequest) order_ += 'L';
    return false;
  }

private:
  QString order_;
};

// The splash's own three seconds, checked and then brought forward, so that what follows its
// close is tested without waiting them out.
bool SplashTimesOutNow(TFormSplash *splash) {
  QTimer *timer = splash ? splash->SplashTimer() : nullptr;
  if (!timer || !timer->isActive() || timer->interval() != 3000) return false;
  timer->start(1);
  return true;
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

private slots:
  // The main window fixes the numbers of the whole run to the point, whatever the desktop: Qt's
  // application object took them from it, and a library's printf would follow.
  void numbersOfTheWholeRunUseThePoint() {
    TTestEnv env;
    TDesktopLocale desktop;
    if (!desktop.Active()) QSKIP(TDesktopLocale::Missing);
    THorionApp app;
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    QCOMPARE(QByteArray(text), QByteArray("0.5"));
    QCOMPARE(QLocale().toString(0.5), QString("0.5"));
  }

  void firstRunShowsTheDefaults() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    // The default bounds are the outer ones, the frame included.
    QCOMPARE(w->frameGeometry(), QRect(0, 0, 800, 600));
    QCOMPARE(w->windowTitle(), QString("Horion"));
    for (QToolBar *bar : w->ToolBars()) QVERIFY2(bar->isVisible(), qPrintable(bar->windowTitle()));
    const std::pair<const char *, QString> expected[] = {
        {"STZodiac", "Tropical"},
        {"STAyanamsa", "None"},
        {"STCoordinates", "Geocentric"},
        {"STHouseSys", "Placidus"},
        {"STNodes", "True Node"},
        {"STSwEphDir", QString::fromStdString(ProgramOptions::DefaultEphPath())},
        {"STTrigonType", "Dorotheus"},
        {"STBoundType", "Egyptians"},
        {"STAscType", "Dorothean no latitude"},
        {"STAscLimits", "Egyptian"},
        {"STProfType", "Valens"},
        {"STYearLength", "365.24172"},
        {"STDyScale", "30/mo"},
        {"STCalendar", "360 day year"},
        {"STDecProc", "Valens w/ chrematistikos"},
        {"STQtrYrLength", "365.25 days"},  // the length the quarters' engines use
        {"STQtrMajPeriod", "32.25 years"},
        {"ST129Calendar", "360 day year"},
        {"ST129Proc", "By chrematistikos"},
        {"STAphesisType", "Valens"},
        {"STLBondType", "Always"},
    };
    for (const auto &[name, text] : expected) QCOMPARE(Text(w, name), text);
    // The atlas version divided by 100, or "Not Found" without the atlas data, once it is read.
    QTRY_VERIFY(app.AtlasLoader->Ready());
    QTRY_VERIFY(!Text(w, "STAtlas").isEmpty());
    if (app.Atlas() && app.Atlas()->DataPresent()) {
      // Followed by the place list's note where there is one ("1 (cities500 not installed: ...)").
      const std::string note = app.Atlas()->PlaceListNote();
      const QString version = Text(w, "STAtlas").section(" (", 0, 0);
      bool number = false;
      const double shown = version.toDouble(&number);
      QVERIFY2(number, qPrintable(Text(w, "STAtlas")));
      QCOMPARE(static_cast<int>(std::lround(shown * 100)), app.Atlas()->VersionNumber());
      QString summary = note.empty() ? version : version + " (" + QString::fromStdString(note) + ")";
      if (!app.Atlas()->FullPlaceList()) summary += "\n" + QString(TFormZodiac::FetchAtlasHint);
      QCOMPARE(Text(w, "STAtlas"), summary);
    } else {
      QCOMPARE(Text(w, "STAtlas"), QString("Not Found"));
    }
    // The version lines that the splash screen and the about box read by number.
    const QStringList lines = w->findChild<QPlainTextEdit *>("MemoInfo")->toPlainText().split('\n');
    QVERIFY(lines.size() >= 6);
    QVERIFY(lines[0].startsWith("VersionInfoSize = "));
    QCOMPARE(lines[4], QString("Horion"));
    QCOMPARE(lines[3], QString(HORION_FILE_VERSION));
    QVERIFY(lines[5].contains("Copyright"));
    QCOMPARE(w->PanelText(3), QString(" Application hints show here pertaining to the position of the mouse"));
    if (w->GlyphFontRegistered()) QVERIFY(QFile::exists(env.WorkDir() + "/quillfont.ttf"));
  }

  // Shown with the atlas read, the window is laid out whole before its first paint: nothing it
  // shows at its start climbs the widgets afterwards and paints it again.
  void theStartPaintsTheWindowOnce() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    QTRY_VERIFY_WITH_TIMEOUT(app.AtlasLoader->Ready(), 20000);
    TPaintsAndLayouts events(w);
    app.ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(200);
    // A window system may expose the window twice; no layout follows its first paint.
    const QString order = events.Order();
    QVERIFY2(order.contains('P') && order.indexOf('L', order.indexOf('P')) < 0, qPrintable(order));
    QVERIFY(!Text(w, "STAtlas").isEmpty());
  }

  // Without GeoNames' list the atlas has libgeonames' shorter one: the summary says so and names
  // the command that fetches the list. A list that is there but whose index cannot be written
  // (a folder stands in the index's place) is not fetched again: the command is not named.
  void withoutTheFullListTheSummaryNamesTheFetchCommand_data() {
    QTest::addColumn<bool>("listThere");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("hint");
    QTest::newRow("no list") << false << "cities500 not installed: libgeonames' list" << true;
    QTest::newRow("index not written") << true << "the index of cities500 could not be written" << false;
  }
  void withoutTheFullListTheSummaryNamesTheFetchCommand() {
    QFETCH(bool, listThere);
    QFETCH(QString, note);
    QFETCH(bool, hint);
    TTestEnv env;
    const QString list = env.Root() + "/list/cities500.txt";
    if (listThere) {
      QVERIFY(QDir().mkpath(env.Root() + "/list/cities500.horion-index"));
      QFile f(list);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("9\tNewtown\tNewtown\t\t50.0\t8.0\tP\tPPL\tDE\t\t05\t\t\t\t600\t\t100\tEurope/Berlin\t2024-01-01\n");
    }
    const QByteArray source = qgetenv("HORION_ATLAS_SOURCE");
    qputenv("HORION_ATLAS_SOURCE", QFile::encodeName(list));
    THorionApp app;
    app.ShowMainWindow();
    QTRY_VERIFY(app.AtlasLoader->Ready());
    if (source.isNull()) qunsetenv("HORION_ATLAS_SOURCE");
    else qputenv("HORION_ATLAS_SOURCE", source);
    if (!app.Atlas() || !app.Atlas()->DataPresent()) QSKIP("libgeonames' data are not installed");
    QTRY_VERIFY(!Text(app.FormZodiac, "STAtlas").isEmpty());
    const QString shown = Text(app.FormZodiac, "STAtlas");
    QVERIFY2(shown.contains(" (" + note), qPrintable(shown));
    QCOMPARE(shown.endsWith("\n" + QString(TFormZodiac::FetchAtlasHint)), hint);
  }

  void storedSettingsReachTheSummary_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sidereal zodiac") << "Options" << "fZodiac" << "5" << "STZodiac" << "Sidereal";
    QTest::newRow("its ayanamsa") << "Options" << "fZodiac" << "5" << "STAyanamsa" << "Ushashashi";
    QTest::newRow("zodiac outside the list") << "Options" << "fZodiac" << "30" << "STZodiac" << "";
    QTest::newRow("house system") << "Options" << "fHsys" << "11" << "STHouseSys" << "Morinus";
    QTest::newRow("unreadable house system") << "Options" << "fHsys" << "abc" << "STHouseSys" << "";
    QTest::newRow("limits") << "Options" << "BoundType" << "2" << "STBoundType" << "Valens";
    QTest::newRow("aphesis calendar") << "Settings" << "AphesisType" << "0" << "STAphesisType" << "Modern";
    QTest::newRow("decennial start, live") << "Settings" << "DecStart" << "1" << "STDecProc"
                                           << "Valens w/o chrematistikos";
    QTest::newRow("circumambulation latitude") << "Settings" << "UseEclLat" << "1" << "STAscType"
                                               << "Dorothean w/ latitude";
    QTest::newRow("unreadable 129-year start") << "Settings" << "129Start" << "x" << "ST129Proc"
                                               << "By chrematistikos";
    QTest::newRow("quarters' year") << "Settings" << "QtrYrLength" << "365.2422" << "STQtrYrLength"
                                    << "365.2422 days";
  }
  void storedSettingsReachTheSummary() {
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    TTestEnv env;
    TSettingsStore().WriteString(section.toStdString(), name.toStdString(), value.toStdString());
    QStringList messages;
    RecordMessages(messages);
    THorionApp app;
    app.ShowMainWindow();
    MessageHook::SetHook({});
    QCOMPARE(Text(app.FormZodiac, label.toUtf8().constData()), shown);
    // An option outside its list leaves its line blank, and a note says which and what is used.
    if (section == "Options" && shown.isEmpty()) {
      QCOMPARE(messages.size(), 1);
      QVERIFY2(messages[0].contains("\"" + name + "\" of [Options]") &&
                   messages[0].contains("holds \"" + value + "\", which is no item of its list; the charts are cast with"),
               qPrintable(messages[0]));
    } else {
      QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
    }
  }

  // What fails names the file or the setting and the reason, once a run, and what the settings
  // store tells on its own reaches the user: a stored zone that is no number, a toolbar layout
  // file that cannot be written, a settings file with a line that does not read.
  void messagesNameWhatFailedAndComeOnce() {
    TTestEnv env;
    QDir().mkpath(env.ConfigDir() + "/Quillfen Technologies");
    {
      QFile ini(env.IniFile());
      QVERIFY(ini.open(QIODevice::WriteOnly));
      ini.write("[DefLocation]\nfTimeZone=" + QByteArray(400, '9') + "\n[Options]\nnot a line\n");
    }
    QVERIFY(QDir().mkdir("toolsettings.fil"));  // in its place: a folder, which no file replaces
    QStringList messages;
    RecordMessages(messages);
    {
      THorionApp app;
      app.ShowMainWindow();
      for (int i = 0; i < 3; ++i) {
        app.FormZodiac->hide();
        app.FormZodiac->show();
      }
    }
    MessageHook::SetHook({});
    const auto count = [&](const QString &part) {
      return std::count_if(messages.begin(), messages.end(), [&](const QString &m) { return m.contains(part); });
    };
    QCOMPARE(count("is not a valid floating point value"), 1);
    QCOMPARE(count("The setting \"fTimeZone\" of [DefLocation] in \"" + env.IniFile() + "\": '999"), 1);
    QCOMPARE(count("toolsettings.fil"), 1);
    QCOMPARE(count(env.IniFile() + ".bak"), 1);
  }

  void numbersStayUniqueAfterDeletes() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    int asked = 0;
    TConfirmAnswers answers([&asked](const QString &) {
      ++asked;
      return true;
    });
    AddChart(w, "A");
    AddChart(w, "B");
    AddChart(w, "C");
    Select(w, {1});
    w->actDeleteExecute();
    QCOMPARE(asked, 1);
    QCOMPARE(Lines(w), QStringList({"1 A", "3 C"}));
    QCOMPARE(w->GetDelChtCount(), 1);
    AddChart(w, "D");
    QCOMPARE(Lines(w), QStringList({"1 A", "3 C", "4 D"}));
    QCOMPARE(CurrentRow(w->ChartList()), 2);
    QCOMPARE(SelectedRows(w->ChartList()).size(), 1);
    // The list and the chart list stay paired.
    QCOMPARE(w->PXCharts().BirthChartSet()->Count(), 3);
    QCOMPARE(w->PXCharts().BirthChartSet()->Items(1)->ChartName(), std::string("C"));
    QCOMPARE(Text(w, "STName"), QString("D"));

    // Two lines at once; the last remaining line becomes current.
    Select(w, {0, 2});
    w->actDeleteExecute();
    QCOMPARE(Lines(w), QStringList({"3 C"}));
    QCOMPARE(w->PXCharts().BirthChartSet()->Items(0)->ChartName(), std::string("C"));
    QCOMPARE(CurrentRow(w->ChartList()), 0);
    QVERIFY(RowSelected(w->ChartList(), 0));

    // No keeps everything.
    answers.Answer = [](const QString &) { return false; };
    w->actDeleteExecute();
    w->actClearChtListExecute();
    QCOMPARE(Lines(w), QStringList({"3 C"}));

    answers.Answer = [](const QString &) { return true; };
    w->actClearChtListExecute();
    QVERIFY(Lines(w).isEmpty());
    QCOMPARE(w->PXCharts().BirthChartSet()->Count(), 0);
    for (const char *name : {"STName", "STDate", "STPlaceName", "STLatitude"}) QVERIFY2(Text(w, name).isEmpty(), name);
    AddChart(w, "E");
    QCOMPARE(Lines(w), QStringList({"1 E"}));
    // The last chart deleted by its key leaves the information panel empty.
    QCOMPARE(Text(w, "STName"), QString("E"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->ChartList()->setFocus();
    QTest::keyClick(w->ChartList(), Qt::Key_Delete, Qt::ShiftModifier);
    QVERIFY(Lines(w).isEmpty());
    for (const char *name : {"STName", "STDate", "STTime", "STTimeZone", "STPlaceName", "STLatitude", "STLongitude"})
      QVERIFY2(Text(w, name).isEmpty(), name);
  }

  // A selection of runs and single lines spread over a long list, its first and last line among
  // them: the other charts stay in their order with their numbers, each line still its chart's,
  // and the lists of the chart view and the bi-wheel setup show the same lines, the view's still
  // on the chart it showed. Then Select All leaves nothing, and the numbers go on.
  void deletingALongSelectionKeepsTheOthers() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    const TConfirmAnswers yes([](const QString &) { return true; });
    constexpr int n = 3000;
    w->BeginChartLines();
    for (int k = 1; k <= n; ++k) AddChart(w, QString("C%1").arg(k));
    w->EndChartLines();
    std::vector<bool> gone(n);
    for (int row = 0; row < n; row += 3) gone[row] = true;
    for (int row = 1000; row < 1500; ++row) gone[row] = true;
    gone[n - 1] = true;
    QItemSelection selection;
    QStringList kept;
    int removed = 0;
    for (int row = 0; row < n; ++row) {
      if (!gone[row]) kept << QString("%1 C%1").arg(row + 1);
      else {
        ++removed;
        selection.select(w->ChartList()->model()->index(row, 0), w->ChartList()->model()->index(row, 0));
      }
    }
    TFormViewChart *view = app.FormViewChart;
    view->CBBaseChart->setCurrentIndex(1501);  // "1502 C1502" stays
    w->ChartList()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    w->actDeleteExecute();

    QCOMPARE(Lines(w), kept);
    QCOMPARE(w->GetDelChtCount(), removed);
    TBirthChartCollection *set = w->PXCharts().BirthChartSet();
    QCOMPARE(set->Count(), kept.size());
    for (int i = 0; i < set->Count(); ++i)
      QCOMPARE(QString::fromStdString(set->Items(i)->ChartName()), kept[i].section(' ', 1));
    for (QComboBox *list : {view->CBBaseChart, view->CBOuterWheel, app.FormBiWheelSetup->CBInner,
                            app.FormBiWheelSetup->CBOuter}) {
      QCOMPARE(list->count(), kept.size());
      QCOMPARE(list->itemText(kept.size() - 1), kept.last());
    }
    QCOMPARE(view->CBBaseChart->currentText(), QString("1502 C1502"));
    QCOMPARE(app.Session->ViewState().InnerChart(), kept.indexOf("1502 C1502"));
    QCOMPARE(SelectedRows(w->ChartList()), QList<int>({int(kept.size()) - 1}));
    QCOMPARE(CurrentRow(w->ChartList()), kept.size() - 1);
    QCOMPARE(Text(w, "STName"), QString("C2999"));

    w->ChartList()->selectAll();
    QVERIFY(w->Action("actDelete")->isEnabled() && !w->Action("actEdit")->isEnabled());
    w->actDeleteExecute();
    QVERIFY(Lines(w).isEmpty());
    QCOMPARE(set->Count(), 0);
    QCOMPARE(view->CBBaseChart->count(), 0);
    AddChart(w, "Next");
    QCOMPARE(Lines(w), QStringList({QString("%1 Next").arg(n + 1)}));
  }

  // Uni-Wheel computes the chosen chart once, though the view it opens asks for its statistics
  // again; the next Uni-Wheel computes its own chart.
  void uniWheelComputesTheChartOnce() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    for (const char *name : {"A", "B"}) AddChart(w, name);
    std::vector<int> computed;
    TFormSwissEph *driver = app.FormSwissEph;
    QObject::connect(driver, &TFormSwissEph::Published, [&computed, driver](TPXBirthChart *, bool outer) {
      if (!outer) computed.push_back(driver->PublishedChartIndex());
    });
    for (int row : {0, 1}) {
      SetCurrentRow(w->ChartList(), row);
      w->activateWindow();
      QApplication::setActiveWindow(w);
      w->UpdateActions();
      w->Action("actChartStats")->trigger();
      QCOMPARE(app.FormViewChart->CBBaseChart->currentIndex(), row);
      app.FormViewChart->close();
    }
    QCOMPARE(computed, (std::vector<int>{0, 1}));
  }

  void infoPanelShowsTheChart() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    w->PXCharts().BirthChartSet()->AddChart("Kepler.cht", "Weil der Stadt, Germany", "12/27/1571", "2:30:00 PM",
                                            -0.733, "LMT", "48N45 0", "8E52 0", true, "American");
    w->AddChartLine("Kepler.cht");
    QCOMPARE(Text(w, "STName"), QString("Kepler"));
    QCOMPARE(Text(w, "STDate"), QString("12/27/1571"));
    QCOMPARE(Text(w, "STTime"), QString("2:30:00 PM"));
    QCOMPARE(Text(w, "STTimeZone"), QString("LMT"));
    QCOMPARE(Text(w, "STPlaceName"), QString("Weil der Stadt, Germany"));
    QCOMPARE(Text(w, "STLatitude"), QString("48N45 0"));
    QCOMPARE(Text(w, "STLongitude"), QString("8E52 0"));
    QVERIFY(w->findChild<QLabel *>("ImageSaved")->isVisible());
    QCOMPARE(TFormZodiac::StripChartExtension("a.CHT"), QString("a.CHT"));
    // The user's texts are shown as typed, never as markup.
    w->PXCharts().BirthChartSet()->AddChart("<i>Mark</i>", "Te/st <b>bold</b>", "12/27/1571", "2:30:00 PM", -0.733,
                                            "<u>LMT</u>", "48N45 0", "8E52 0", true, "American");
    w->AddChartLine("<i>Mark</i>");
    QCOMPARE(Text(w, "STPlaceName"), QString("Te/st <b>bold</b>"));
    for (const char *name : {"STName", "STDate", "STTime", "STTimeZone", "STPlaceName", "STLatitude", "STLongitude"})
      QCOMPARE(w->findChild<QLabel *>(name)->textFormat(), Qt::PlainText);
  }

  void enablingRulesFollowTheSelection() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    auto rule = [w](const char *name) { return w->RuleEnables(w->Action(name)); };
    auto enabled = [w](const char *name) { return w->Action(name)->isEnabled(); };

    QVERIFY(!enabled("actDelete"));
    QVERIFY(!rule("actViewBiWheel"));
    AddChart(w, "A");
    QVERIFY(rule("actChartStats") && rule("actEdit") && rule("actSaveChtAs"));
    QVERIFY(enabled("actDelete") && enabled("actClearChtList") && rule("actRetain"));
    QVERIFY(!rule("actViewBiWheel"));

    AddChart(w, "B");
    Select(w, {0, 1});
    QVERIFY(!rule("actChartStats") && !rule("actEdit") && !rule("actSaveChtAs"));
    QVERIFY(enabled("actDelete") && enabled("actClearChtList") && rule("actRetain"));
    Select(w, {});
    QVERIFY(rule("actViewBiWheel"));  // two lines, selected or not
    QVERIFY(enabled("actViewBiWheel"));
    QVERIFY(!enabled("actDelete"));

    // Always-enabled tools of this window.
    for (const char *name : {"actExit", "actCustomize", "actEditOptions", "actBusyPlace", "actTimeLords",
                             "actStartupTips", "actAbout", "actNewCht", "actOpenCht", "actDefaultLocation",
                             "actContents", "actChartDesigner", "actHtmlOptions"})
      QVERIFY2(enabled(name), name);
    // The uni-wheel needs exactly one selected line.
    QVERIFY(!enabled("actChartStats"));
  }

  void clearRetainedNeedsTheFile() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    QVERIFY(!w->Action("actClearRetained")->isEnabled());
    // The menu shows the key that clears them.
    QVERIFY(w->findChild<QAction *>("mnuClearRetained")->text().endsWith("\tCtrl+Del"));
    {
      QFile f("Charts.ret");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("x\n");
    }
    w->UpdateActions();
    QVERIFY(w->Action("actClearRetained")->isEnabled());
    // Written after the start, as by another program: the question says so.
    const TConfirmAnswers answers([](const QString &q) {
      return q.startsWith("Are you sure you wish to remove all retained charts?\n\nCharts.ret was changed by another "
                          "program since this one read it");
    });
    w->actClearRetainedExecute();
    QVERIFY(!QFile::exists("Charts.ret"));
    QVERIFY(!w->Action("actClearRetained")->isEnabled());
  }

  void hintsGoToTheLastPanel() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    QStatusTipEvent tip(app.FormZodiac->Action("actExit")->statusTip());
    QCoreApplication::sendEvent(app.FormZodiac, &tip);
    QCOMPARE(app.FormZodiac->PanelText(3), QString("  Shuts down the application"));
  }

  void exitKeepsBoundsAndToolbarLayout() {
    TTestEnv env;
    {
      THorionApp app;
      TFormZodiac *w = app.FormZodiac;
      app.ShowMainWindow();
      w->move(30, 40);
      w->resize(700, 570);  // within the offscreen screen's 800 x 600
      w->actCustomizeExecute();
      TFormCustomizeTools *dlg = app.CustomizeTools.data();
      QVERIFY(dlg && dlg->isVisible());
      dlg->SetToolBarShown(3, false);  // Help
      dlg->SelectToolBar(0);           // File Options
      dlg->SetButtonShown(1, false);   // Open
      dlg->MoveButton(8, -1);          // Exit before Clear Retained
      dlg->accept();
      QCOMPARE(dlg->property("tag").toInt(), 0);
      const QRect frame = w->frameGeometry();
      QVERIFY(frame != w->geometry());  // the outer bounds are stored, not the client area
      w->actExitExecute();
      QVERIFY(!w->isVisible());
      TSettingsStore store;
      QCOMPARE(store.ReadInteger("MainForm", "MfTop", -1), frame.y());
      QCOMPARE(store.ReadInteger("MainForm", "MfLeft", -1), frame.x());
      QCOMPARE(store.ReadInteger("MainForm", "MfWidth", -1), frame.width());
      QCOMPARE(store.ReadInteger("MainForm", "MfHeight", -1), frame.height());
      QCOMPARE(store.ReadString("Options", "tbhVisible", ""), std::string("0"));
      QCOMPARE(store.ReadString("Options", "tbfoVisible", ""), std::string("1"));
      QVERIFY(QFile::exists("toolsettings.fil"));
    }
    if (QFile::exists("quillfont.ttf")) QVERIFY(QFileInfo("quillfont.ttf").size() > 0);  // left in place
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    QCOMPARE(w->pos(), QPoint(30, 40));
    QCOMPARE(w->size(), QSize(700, 570));
    QToolBar *file = w->ToolBars()[0];
    QToolBar *help = w->ToolBars()[3];
    QVERIFY(!help->isVisible());
    QVERIFY(file->isVisible());
    QStringList names;
    for (QAction *a : file->actions()) names << a->objectName();
    QCOMPARE(names, QStringList({"actNewCht", "actSaveChtAs", "actEdit", "actDelete", "actClearChtList", "actRetain",
                                 "actExit", "actClearRetained"}));
  }

  // Each chart opened hides the main window: the layout file is written again only when the
  // layout or the file changed in between (the same name, a new file each write).
  void theLayoutFileIsWrittenWhenTheLayoutOrTheFileChanged() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    const auto hideAndShow = [w] {
      w->hide();
      w->show();
    };
    const auto inode = [] {
      struct stat st {};
      return ::stat("toolsettings.fil", &st) == 0 ? st.st_ino : ino_t(0);
    };
    hideAndShow();
    const ino_t first = inode();
    QVERIFY(first != 0);
    QFile file("toolsettings.fil");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    hideAndShow();
    QCOMPARE(inode(), first);

    w->ToolBars()[3]->hide();  // the layout changed
    hideAndShow();
    QVERIFY(inode() != first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() != written);
    file.close();

    QVERIFY(QFile::remove("toolsettings.fil"));  // the file gone
    hideAndShow();
    QVERIFY(QFile::exists("toolsettings.fil"));

    // Another program's bytes of the same length, written a moment later.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray ours = file.readAll();
    file.close();
    QByteArray theirs = ours;
    QVERIFY(theirs.contains("tbFileOptions"));
    theirs.replace("tbFileOptions", "tbFileOptionz");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(theirs);
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QFileInfo(file).lastModified().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    hideAndShow();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ours);
  }

  void closingWritesTheSettingsFileOnce() {
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    w->move(20, 30);
    const long long before = TSettingsStore::FileWrites();
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(TSettingsStore::FileWrites() - before, 1LL);
    QCOMPARE(TSettingsStore().ReadInteger("MainForm", "MfLeft", -1), 20);
    QVERIFY(TSettingsStore().ValueExists("Options", "tbfoVisible"));
  }

  // A settings file that cannot be written at close: the box names the file and the reason and
  // stays until answered; Cancel stays in the program, Retry writes once the folder is there,
  // "Close without saving" ends the run with the file as it was.
  void closingWithUnwritableSettingsAsks() {
    TTestEnv env;
    const QString folder = QFileInfo(env.IniFile()).path();
    // Its folder a plain file: no one can write there, root neither.
    auto blockFolder = [&] {
      QDir(folder).removeRecursively();
      QFile f(folder);
      QVERIFY(f.open(QIODevice::WriteOnly));
    };
    struct TAsked {
      QString text;
      QMessageBox::StandardButtons buttons;
    };
    QList<TAsked> asked;
    QList<QMessageBox::StandardButton> answers;
    std::function<void()> beforeAnswer;
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons buttons) {
      asked.push_back({text, buttons});
      if (beforeAnswer) beforeAnswer();
      return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    });
    {
      THorionApp app;
      TFormZodiac *w = app.FormZodiac;
      app.ShowMainWindow();
      w->move(20, 30);
      blockFolder();
      asked.clear();
      answers = {QMessageBox::Cancel};
      QVERIFY(!w->close());
      QVERIFY(w->isVisible());
      QCOMPARE(asked.size(), 1);
      QCOMPARE(asked[0].buttons, QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel);
      QVERIFY2(asked[0].text.contains(env.IniFile()), qPrintable(asked[0].text));
      QVERIFY2(asked[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))), qPrintable(asked[0].text));

      // Retry while the fault lasts asks again; the second Retry finds the folder back.
      asked.clear();
      answers = {QMessageBox::Retry, QMessageBox::Retry};
      beforeAnswer = [&] {
        if (asked.size() == 2) QFile::remove(folder);
      };
      QVERIFY(w->close());
      QVERIFY(!w->isVisible());
      QCOMPARE(asked.size(), 2);
      QCOMPARE(TSettingsStore().ReadInteger("MainForm", "MfLeft", -1), 20);
      beforeAnswer = nullptr;
    }
    {
      THorionApp app;
      TFormZodiac *w = app.FormZodiac;
      app.ShowMainWindow();
      w->move(60, 70);
      const QByteArray before = [&] {
        QFile f(env.IniFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
      }();
      QVERIFY(before.contains("MfLeft=20"));
      // The file is moved aside, and a plain file takes its folder's name.
      const QString kept = env.Root() + "/kept";
      QVERIFY(QDir().rename(folder, kept));
      blockFolder();
      asked.clear();
      answers = {QMessageBox::Discard};
      QVERIFY(w->close());
      QVERIFY(!w->isVisible());
      QCOMPARE(asked.size(), 1);  // and nothing more when the window hides and goes
      QFile f(kept + "/Horion.ini");
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), before);
    }
    QCOMPARE(asked.size(), 1);
    MessageHook::SetHook(nullptr);
  }

  void storedBoundsGiveAUsableWindow_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("a billion") << "1000000000" << "1000000000" << "1000000000" << "1000000000";
    QTest::newRow("beyond the screen") << "30" << "40" << "20000" << "20000";
    QTest::newRow("most negative") << "-2147483648" << "-2147483648" << "-2147483648" << "-2147483648";
    QTest::newRow("zero") << "0" << "0" << "0" << "0";
  }
  void storedBoundsGiveAUsableWindow() {
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QString, width);
    QFETCH(QString, height);
    TTestEnv env;
    {
      TSettingsStore store;
      TSettingsBatch batch(store);
      store.WriteString("MainForm", "MfLeft", left.toStdString());
      store.WriteString("MainForm", "MfTop", top.toStdString());
      store.WriteString("MainForm", "MfWidth", width.toStdString());
      store.WriteString("MainForm", "MfHeight", height.toStdString());
      batch.Commit();
    }
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    const QRect area = w->screen()->availableGeometry();
    // Unusable sizes take the default 800 x 600 (the offscreen screen's whole area).
    QCOMPARE(w->frameGeometry().size(), QSize(800, 600).boundedTo(area.size()));
    QVERIFY(area.contains(w->frameGeometry()));
  }

  void aDamagedLayoutFileIsIgnored() {
    TTestEnv env;
    {
      QFile f("toolsettings.fil");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("\x01\x02garbage\nbar tbFileOptions nonsense\n");
    }
    THorionApp app;
    app.ShowMainWindow();
    QCOMPARE(app.FormZodiac->ToolBars()[0]->actions().size(), 9);
  }

  // A layout file whose dock state was damaged killed the program at every start, inside Qt,
  // before any window: the state is left out with one message naming the file, the bars stand
  // where they are made, and the file gets a state of its own at the end of the run, which the
  // next start takes.
  void aDamagedDockStateIsLeftOutAndWrittenAnew() {
    for (const char *state : {"AAAA/wAAAAD9ABAAAACPwAABAAAAAACPwPw", "AAAA/wAAAAD8IAAAAAAA", "AAAA/wAAAAD8f////wAA"}) {
      TTestEnv env;
      {
        QFile f("toolsettings.fil");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Horion toolbar layout 1\nstate ") + state);
      }
      QStringList messages;
      RecordMessages(messages);
      {
        THorionApp app;
        app.ShowMainWindow();
        QToolBar *help = app.FormZodiac->ToolBars()[3];
        QCOMPARE(app.FormZodiac->toolBarArea(help), Qt::TopToolBarArea);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains('"' + QDir::current().absoluteFilePath("toolsettings.fil") + '"'),
                 qPrintable(messages[0]));
        app.FormZodiac->addToolBar(Qt::BottomToolBarArea, help);
        app.FormZodiac->actExitExecute();
      }
      messages.clear();
      {
        THorionApp app;
        app.ShowMainWindow();
        QCOMPARE(app.FormZodiac->toolBarArea(app.FormZodiac->ToolBars()[3]), Qt::BottomToolBarArea);
      }
      MessageHook::SetHook({});
      QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
    }
  }

  // Closing the program wrote the toolbar layout over whatever a link in the layout file's place
  // led to. The link is asked about once (No the default): No leaves both as they are for the
  // run, Yes replaces the link with the layout file. The file it led to is never written.
  void theLayoutIsNeverWrittenThroughALink_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("link kept") << false;
    QTest::newRow("link replaced") << true;
  }
  void theLayoutIsNeverWrittenThroughALink() {
    QFETCH(bool, replace);
    TTestEnv env;
    const QString outside = env.Root() + "/important.txt";
    {
      QFile f(outside);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("the user's own");
    }
    QVERIFY(QFile::link(outside, "toolsettings.fil"));
    QStringList asked;
    const TConfirmAnswers answers([&](const QString &q) {
      asked << q;
      return replace;
    });
    {
      THorionApp app;
      app.ShowMainWindow();
      app.FormZodiac->hide();  // the chart view stands in: the layout is written
      app.FormZodiac->show();
      app.FormZodiac->actExitExecute();
    }
    QCOMPARE(asked, QStringList{LinkQuestion("toolsettings.fil", outside, "the toolbar layout")});
    QFile f(outside);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the user's own"));
    QCOMPARE(QFileInfo("toolsettings.fil").isSymLink(), !replace);
    if (replace) QVERIFY(ReadToolbarLayoutText(ReadFileWhole("toolsettings.fil", 1 << 20)).Ours);
  }

  // A toolsettings.fil that holds no layout (another program's file of that name) was replaced
  // without a word: it is kept aside under a free name and the user told where.
  void aFileThatHoldsNoLayoutIsKeptAside() {
    TTestEnv env;
    {
      QFile f("toolsettings.fil");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("notes of mine\n");
    }
    QStringList messages;
    RecordMessages(messages);
    {
      THorionApp app;
      app.ShowMainWindow();
      app.FormZodiac->actExitExecute();
    }
    MessageHook::SetHook({});
    const QString full = QDir::current().absoluteFilePath("toolsettings.fil");
    QCOMPARE(messages, QStringList{"\"" + full + "\" held no toolbar layout of Horion's, and it was not written over: it "
                                   "is kept as \"" + full + ".old\". The toolbar layout is written anew in its place."});
    QFile kept("toolsettings.fil.old");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("notes of mine\n"));
    QVERIFY(ReadToolbarLayoutText(ReadFileWhole("toolsettings.fil", 1 << 20)).Ours);
  }

  // The layout file reads with any line ends an editor leaves; a pipe in its place neither
  // hangs the start nor is replaced.
  void theLayoutFileReadsAnyLineEndsAndNeverAPipe() {
    for (const char *end : {"\r", "\n", "\r\n"}) {
      TTestEnv env;
      {
        QFile f("toolsettings.fil");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Horion toolbar layout 1") + end + "bar tbHelp actAbout:1 actContents:0" + end);
      }
      THorionApp app;
      app.ShowMainWindow();
      QToolBar *help = app.FormZodiac->ToolBars()[3];
      QStringList shown;
      for (QAction *a : help->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->objectName();
      QCOMPARE(shown.first(), QString("actAbout"));
      QVERIFY2(!shown.contains("actContents"), qPrintable(shown.join(' ')));
    }
    TTestEnv env;
    QCOMPARE(::mkfifo("toolsettings.fil", 0600), 0);
    QStringList messages;
    RecordMessages(messages);
    {
      THorionApp app;
      app.ShowMainWindow();
      QCOMPARE(app.FormZodiac->ToolBars()[0]->actions().size(), 9);
      app.FormZodiac->actExitExecute();
    }
    MessageHook::SetHook({});
    QVERIFY2(messages.join('|').contains("toolsettings.fil\". Not a regular file"), qPrintable(messages.join('|')));
    struct stat st {};
    QVERIFY(::stat("toolsettings.fil", &st) == 0 && S_ISFIFO(st.st_mode));
  }

  void clockDateFollowsTheDateOrder_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::newRow("European") << 0 << " Wednesday,  6 Oct, 2004  9:05:03 PM";
    QTest::newRow("American") << 1 << " Wednesday,  Oct 6, 2004  9:05:03 PM";
    QTest::newRow("Scientific") << 2 << " Wednesday,  2004, Oct 6  9:05:03 PM";
  }
  void clockDateFollowsTheDateOrder() {
    QFETCH(int, style);
    QFETCH(QString, text);
    TTestEnv env;
    TSettingsStore().WriteInteger("Options", "DateStyle", style);
    THorionApp app;
    app.ShowMainWindow();
    app.FormZodiac->ShowClockAt(QDateTime(QDate(2004, 10, 6), QTime(21, 5, 3)));
    QCOMPARE(app.FormZodiac->PanelText(0), text);
  }

  void clockShowsTheAnglesOfTheDefaultPlace() {
    TTestEnv env;
    TSettingsStore store;
    store.WriteString("DefLocation", "fLatitude", "40N43 0");
    store.WriteString("DefLocation", "fLongitude", "74W0 0");
    store.WriteString("DefLocation", "fTimeZone", "5");
    THorionApp app;
    app.ShowMainWindow();
    app.FormZodiac->ShowClockAt(QDateTime(QDate(2004, 10, 6), QTime(21, 5, 3)));
    // swetest -b7.10.2004 -ut2:05:03 -house-74,40.7166667,P: Ascendant 85.5522 (25 Ge 33.1),
    // MC 331.2957 (1 Pi 17.7); the clock takes the sidereal time of the chart's houses, so its
    // rounded minutes are swetest's.
    auto check = [](const QString &panel, const QString &head, int degree, const QString &sign, double minutes) {
      QVERIFY2(panel.startsWith(head), qPrintable(panel));
      const QStringList parts = panel.mid(head.size()).split(' ', Qt::SkipEmptyParts);
      QCOMPARE(parts.size(), 3);
      QCOMPARE(parts[0].toInt(), degree);
      QCOMPARE(parts[1], sign);
      QVERIFY2(std::abs(parts[2].toInt() - minutes) <= 0.5, qPrintable(panel));
    };
    check(app.FormZodiac->PanelText(1), " As: ", 25, "Ge", 33.1);
    check(app.FormZodiac->PanelText(2), " Mc: ", 1, "Pi", 17.7);
  }

  void clockSurvivesAJumpToADayTheMonthLacks() {
    TTestEnv env;
    TSettingsStore().WriteInteger("Options", "DateStyle", 0);
    THorionApp app;
    app.ShowMainWindow();
    QDateTime clock(QDate(2005, 2, 28), QTime(10, 0, 0));
    app.FormZodiac->ShowClockAt(clock);
    QCOMPARE(app.FormZodiac->PanelText(0), QString(" Monday,  28 Feb, 2005  10:00:00 AM"));
    clock = QDateTime(QDate(2005, 3, 31), QTime(10, 0, 1));
    app.FormZodiac->ShowClockAt(clock);
    QCOMPARE(app.FormZodiac->PanelText(0), QString(" Thursday,  31 Mar, 2005  10:00:01 AM"));
    clock = QDateTime(QDate(2005, 4, 1), QTime(0, 0, 0));
    app.FormZodiac->ShowClockAt(clock);
    QCOMPARE(app.FormZodiac->PanelText(0), QString(" Friday,  1 Apr, 2005  12:00:00 AM"));
  }

  void splashStartsTheClockAndShowsTips() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    QPointer<TFormSplash> splash = app.StartSplash.data();
    QVERIFY(splash && splash->isVisible());
    QVERIFY(!app.FormZodiac->ClockRunning());
    QVERIFY(SplashTimesOutNow(splash));
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
    QVERIFY(app.FormZodiac->ClockRunning());
    QVERIFY(app.FormTips->isVisible());
    // The clock's first tick, brought forward as the splash's was.
    QTimer *clock = app.FormZodiac->findChild<QTimer *>("StatusBarTimer");
    QVERIFY(clock && clock->isActive());
    QCOMPARE(clock->interval(), 1000);
    clock->start(1);
    QTRY_VERIFY_WITH_TIMEOUT(app.FormZodiac->PanelText(0).startsWith(" "), 2500);
  }

  void tipsWaitForAMessageOfTheStart() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    QMessageBox box(QMessageBox::Warning, "Horion", "Charts.ret: 1 of the 2 retained charts could not be read.");
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QPointer<TFormSplash> splash = app.StartSplash.data();
    QVERIFY(SplashTimesOutNow(splash));
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
    QVERIFY(!app.FormTips->isVisible());
    box.accept();
    QTRY_VERIFY_WITH_TIMEOUT(app.FormTips->isVisible(), 5000);
  }

  void untickedTipsStayAway() {
    TTestEnv env;
    TSettingsStore().WriteBool("Tips", "cbShowTips", false);
    THorionApp app;
    app.ShowMainWindow();
    QPointer<TFormSplash> splash = app.StartSplash.data();
    QVERIFY(SplashTimesOutNow(splash));
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
    QVERIFY(app.FormZodiac->ClockRunning());
    QVERIFY(!app.FormTips->isVisible());
  }

  void screenshot() {
    const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("HORION_SCREENSHOT_DIR not set");
    TTestEnv env;
    THorionApp app;
    TFormZodiac *w = app.FormZodiac;
    app.ShowMainWindow();
    AddChart(w, "Kepler");
    AddChart(w, "Current Transits");
    w->ShowClockAt(QDateTime(QDate(2004, 10, 6), QTime(21, 5, 3)));
    QTest::qWait(50);  // let the layouts settle as the event loop would
    QVERIFY(w->grab().save(QString(dir) + "/main-window.png"));
    w->findChild<QTabWidget *>("PageControl")->setCurrentIndex(1);
    QTest::qWait(50);
    QVERIFY(w->grab().save(QString(dir) + "/main-window-timelords.png"));
    w->actCustomizeExecute();
    app.CustomizeTools.data()->SelectToolBar(0);
    QTest::qWait(50);
    QVERIFY(app.CustomizeTools.data()->grab().save(QString(dir) + "/customize.png"));
    app.FormTips->show();
    w->actAboutExecute();
    QTest::qWait(50);
    QVERIFY(app.FormTips->grab().save(QString(dir) + "/tips.png"));
    QVERIFY(app.FormAbout->grab().save(QString(dir) + "/about.png"));
    QVERIFY(app.StartSplash->grab().save(QString(dir) + "/splash.png"));
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
