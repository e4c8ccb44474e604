// Save As, Open, Retain and the restore of the retained charts, through the chart entry's OK.
#include <QDir>
#include <cerrno>
#include <cstring>
#include <QFile>
#include <sys/stat.h>
#include <QLineEdit>
#include <QtTest>

#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "shell/ChartFiles.h"
#include "shell/forms/ChartFileActions.h"
#include "shell/forms/ChartInputF.h"
#include "core/forms/EntryChecks.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/ReplaceQuestion.h"
#include "support/DesktopLocale.h"
#include "support/TestEnv.h"

namespace {
QByteArray Bytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString Fixture(const char *name) { return QString(HORION_TEST_DATA_DIR) + "/charts/" + name; }
// The records read go to the entry, as the program block connects them.
std::unique_ptr<TChartFileActions> FilesFeeding(TPXBirthCharts *charts, TFormChartInput *entry,
                                                const ProgramOptions *options) {
  auto files = std::make_unique<TChartFileActions>(charts, options);
  QObject::connect(files.get(), &TChartFileActions::RecordsBegun, entry, &TFormChartInput::BeginRecords);
  QObject::connect(files.get(), &TChartFileActions::RecordRead, entry, &TFormChartInput::LoadRecord);
  QObject::connect(files.get(), &TChartFileActions::RecordsEnded, entry, &TFormChartInput::EndRecords);
  return files;
}
}  // namespace

class TestChartFileActions : public QObject {
  Q_OBJECT
  QStringList messages_;
  QMessageBox::StandardButton answer_ = QMessageBox::Yes;
  std::unique_ptr<TTestEnv> env_;
  ChartSession session_;
  const ProgramOptions &options_ = session_.Options();
  TSettingsEdit<ProgramOptions> EditOptions() { return session_.OptionsModel().Editing(); }
  TPXBirthCharts &charts_ = session_.Charts();
  QStringList lines_;
  std::unique_ptr<TFormChartInput> entry_;
  std::unique_ptr<TChartFileActions> actions_;

  QLineEdit *Edit(const char *name) { return entry_->findChild<QLineEdit *>(name); }
  const TBirthChartItem *Item(int i) { return charts_.BirthChartSet()->Items(i); }
  void Type(const QString &name, const QString &date, double zone = -1, const QString &zoneInfo = "CET -1:00") {
    entry_->show();
    Edit("EditName")->setText(name);
    Edit("EditDate")->setText(date);
    Edit("EditTime")->setText("1:02:03 PM");
    Edit("EditPlace")->setText("Besançon");
    Edit("EditLatitude")->setText("47N14 0");
    Edit("EditLongitude")->setText("6E1 0");
    entry_->ApplyPickedZone(zone, zoneInfo);
    entry_->actLoadChart();
  }

private slots:
  void init() {
    env_ = std::make_unique<TTestEnv>();
    messages_.clear();
    lines_.clear();
    answer_ = QMessageBox::Yes;
    charts_.BirthChartSet()->Clear();
    session_.OptionsModel().Commit(ProgramOptions());
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons buttons) {
      messages_ << text;
      return buttons.testFlag(QMessageBox::Yes) ? answer_ : QMessageBox::Ok;
    });
    entry_ = std::make_unique<TFormChartInput>(nullptr, &session_);
    connect(entry_.get(), &TFormChartInput::ChartAdded, this, [this](const QString &name) { lines_ << name; });
    actions_ = FilesFeeding(&charts_, entry_.get(), &options_);
  }
  void cleanup() {
    actions_.reset();
    entry_.reset();
    MessageHook::SetHook({});
    env_.reset();
  }

  void savedUnderAmericanReadsBackInEveryOrder() {
    EditOptions()->DateStyle = 1;
    Type("Mars Return", "6/10/2004");
    QVERIFY(actions_->WriteChartFile(0, "MR1.cht", nullptr));
    QVERIFY(messages_.isEmpty());
    QCOMPARE(Bytes("MR1.cht"), QByteArray("MR1\r\n2004/6/10\r\n1:02:03 PM\r\nBesan\xE7on\r\n47N14 0\r\n6E1 0\r\n-1\r\n"
                                          "CET -1:00\r\n"));
    // Renamed after the file and saved; the list line keeps its text.
    QCOMPARE(Item(0)->ChartName(), std::string("MR1"));
    QVERIFY(Item(0)->Saved());
    QCOMPARE(lines_, QStringList{"Mars Return"});

    struct Case { int style; const char *date, *styleName; };
    for (const Case &c : {Case{0, "10.6.2004", "European"}, Case{2, "2004/6/10", "Scientific"}, Case{1, "6/10/2004", "American"}}) {
      EditOptions()->DateStyle = c.style;
      QCOMPARE(actions_->OpenChartFiles({"MR1.cht"}, nullptr), 1);
      const TBirthChartItem *item = Item(charts_.BirthChartSet()->Count() - 1);
      QCOMPARE(item->Date(), std::string(c.date));
      QCOMPARE(item->DateStyle(), std::string(c.styleName));
      QCOMPARE(item->ChartName(), std::string("MR1"));
      QCOMPARE(item->PlaceName(), std::string("Besançon"));
      QCOMPARE(item->TimeZone(), -1.0);
      QVERIFY(item->Saved());
    }
    QVERIFY(messages_.isEmpty());
  }

  void savingAfterTheOrderChangedKeepsDayAndMonth() {
    EditOptions()->DateStyle = 1;
    Type("Typed American", "6/10/2004");
    EditOptions()->DateStyle = 0;  // the user switches to European before saving
    QVERIFY(actions_->WriteChartFile(0, "later.cht", nullptr));
    QVERIFY(Bytes("later.cht").contains("\r\n2004/6/10\r\n"));
    QVERIFY(actions_->Retain({0}, nullptr));
    QVERIFY(Bytes("Charts.ret").contains("\r\n2004/6/10\r\n"));
  }

  void negativeYearsAndZonesRoundTrip() {
    EditOptions()->DateStyle = 0;
    QCOMPARE(actions_->OpenChartFiles({Fixture("Menard.cht")}, nullptr), 1);
    QCOMPARE(Item(0)->Date(), std::string("10.6.-321"));
    QCOMPARE(Item(0)->ChartName(), std::string("Zoé Ménard"));
    QCOMPARE(Item(0)->TimeZone(), -1.5);
    QVERIFY(actions_->WriteChartFile(0, "Zoé Ménard.cht", nullptr));
    QCOMPARE(Bytes("Zoé Ménard.cht"), Bytes(Fixture("Menard.cht")));
  }

  void legacyFilesThroughTheEntry() {
    EditOptions()->DateStyle = 1;
    QCOMPARE(actions_->OpenChartFiles({Fixture("Legacy.cht")}, nullptr), 1);
    QCOMPARE(Item(0)->Date(), std::string("6/10/2004"));
    QCOMPARE(Item(0)->TimeZone(), 4.0);
    QCOMPARE(Item(0)->ZoneInfo(), std::string("Zone +5"));
    QCOMPARE(Item(0)->Latitude(), std::string("40N42 51"));
    QCOMPARE(Item(0)->Longitude(), std::string("74W0 23"));
    QVERIFY(Item(0)->Saved());
    // Saved again, it takes the current layout.
    QVERIFY(actions_->WriteChartFile(0, "Old.cht", nullptr));
    QCOMPARE(Bytes("Old.cht"),
             QByteArray("Old\r\n2004/6/10\r\n4:15:00 PM\r\n\r\n40N42 51\r\n74W0 23\r\n4\r\nZone +5\r\n"));
  }

  void aBadZoneStopsTheReading() {
    const QStringList files{Fixture("Menard.cht"), Fixture("BadZone.cht"), Fixture("Legacy.cht")};
    QCOMPARE(actions_->OpenChartFiles(files, nullptr), 1);
    QCOMPARE(messages_, QStringList{"BadZone.cht, line 7: Zone: 'five' is not a valid floating point value\n"
                                    "The chart was not opened, nor the 1 after it."});
    QCOMPARE(charts_.BirthChartSet()->Count(), 1);
    QVERIFY(!entry_->isVisible());  // no half-filled dialog
    messages_.clear();
    QCOMPARE(actions_->OpenChartFiles({"missing.cht"}, nullptr), 0);
    QCOMPARE(messages_.size(), 1);
  }

  // A zone that is no finite number, and a place the chart entry cannot read, are named with their
  // file, line and text, and with what became of the chart.
  void aChartFilesUnreadableZoneOrPlaceIsNamedWithItsFile() {
    const auto write = [](const char *name, const QByteArray &latitude, const QByteArray &longitude,
                          const QByteArray &zone) {
      QFile f(name);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("Far\r\n2004/6/10\r\n12:00:00 PM\r\nHere\r\n" + latitude + "\r\n" + longitude + "\r\n" + zone +
              "\r\nCET\r\n");
    };
    for (const char *zone : {"nan", "inf", "-inf"}) {
      write("Zone.cht", "47N14 0", "6E1 0", zone);
      QCOMPARE(actions_->OpenChartFiles({"Zone.cht"}, nullptr), 0);
      QCOMPARE(messages_, QStringList{"Zone.cht, line 7: Zone: '" + QString(zone) +
                                      "' is not a valid floating point value\nThe chart was not opened."});
      messages_.clear();
    }
    write("Pole.cht", "91N0 0", "6E1 0", "-1");
    write("Date.cht", "47N14 0", "181E0 0", "-1");
    QFile legacy("Old.cht");
    QVERIFY(legacy.open(QIODevice::WriteOnly));
    legacy.write("Old\r\n\r\n4:15:00 PM\r\n10\r\n6\r\n2004\r\n5\r\n0\r\n91\r\nS\r\n0\r\n0\r\n74\r\nW\r\n0\r\n23\r\n");
    legacy.close();
    QCOMPARE(actions_->OpenChartFiles({"Pole.cht", "Date.cht", "Old.cht"}, nullptr), 3);
    const QString latitude = ": Latitude: \"%1\" is not a latitude (degrees to 90, N or S, minutes, a blank, seconds); "
                             "the chart was opened at 0N0 0.";
    QCOMPARE(messages_, QStringList{"Pole.cht, line 5" + latitude.arg("91N0 0") + "\n" +
                                    "Date.cht, line 6: Longitude: \"181E0 0\" is not a longitude (degrees to 180, E or W, "
                                    "minutes, a blank, seconds); the chart was opened at 0W0 0.\n" +
                                    "Old.cht, lines 9 to 12" + latitude.arg("91S0 0")});
    QCOMPARE(Item(0)->Latitude(), std::string("0N0 0"));
    QCOMPARE(Item(1)->Longitude(), std::string("0W0 0"));
    QCOMPARE(Item(1)->Latitude(), std::string("47N14 0"));
    QCOMPARE(Item(2)->Latitude(), std::string("0N0 0"));
    QCOMPARE(Item(2)->Longitude(), std::string("74W0 23"));
  }

  void openingKeepsWhatTheUserIsTyping() {
    entry_->show();
    Edit("EditName")->setText("Half typed");
    Edit("EditDate")->setText("1/2/1990");
    Edit("EditLatitude")->setText("10N0 0");
    entry_->ApplyPickedZone(7, "MST +7:00");
    QCOMPARE(actions_->OpenChartFiles({Fixture("Legacy.cht")}, nullptr), 1);
    QCOMPARE(Item(0)->ChartName(), std::string("Old Chart"));
    QVERIFY(entry_->isVisible());
    QCOMPARE(Edit("EditName")->text(), QString("Half typed"));
    QCOMPARE(Edit("EditDate")->text(), QString("1/2/1990"));
    QCOMPARE(Edit("EditLatitude")->text(), QString("10N0 0"));
    QCOMPARE(Edit("EditZone")->text(), QString("MST +7:00"));
    QCOMPARE(entry_->Model().TimeZone(), 7.0);
  }

  // A chart of a fractional zone saved and retained on a decimal-comma desktop keeps its zone and
  // moment; the files that builds writing the desktop's comma left ("-5,5") read as meant, and
  // the next Retain writes the point.
  void aFractionalZoneSurvivesADecimalCommaDesktop() {
    TDesktopLocale desktop;
    if (!desktop.Active()) QSKIP(TDesktopLocale::Missing);
    EditOptions()->DateStyle = 1;
    Type("Mumbai", "3/4/1990", -5.5, "IST -5:30");
    QCOMPARE(Item(0)->TimeZone(), -5.5);
    const double day = Item(0)->JulianDay();
    QVERIFY(actions_->WriteChartFile(0, "Mumbai.cht", nullptr));
    QVERIFY(actions_->Retain({0}, nullptr));
    QCOMPARE(ChartFiles::ReadLines("Mumbai.cht").at(6), std::string("-5.5"));
    QByteArray retained = Bytes("Charts.ret");
    QVERIFY(retained.contains("\r\n-5.5\r\n"));

    for (const char *file : {"Mumbai.cht", "Charts.ret"}) {
      const QByteArray old = Bytes(file).replace("\r\n-5.5\r\n", "\r\n-5,5\r\n");
      QVERIFY(old.contains("-5,5"));
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    charts_.BirthChartSet()->Clear();
    QCOMPARE(actions_->OpenChartFiles({"Mumbai.cht"}, nullptr), 1);
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 1);
    QVERIFY2(messages_.size() == 1, qPrintable(messages_.join('|')));  // the Retain question only
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(Item(i)->TimeZone(), -5.5);
      QCOMPARE(Item(i)->JulianDay(), day);
    }
    QVERIFY(actions_->Retain({0}, nullptr));
    QCOMPARE(Bytes("Charts.ret"), retained);
  }

  void retainThreeOfFiveAndRestore() {
    EditOptions()->DateStyle = 1;
    for (int i = 1; i <= 5; ++i) Type(QString("Chart %1").arg(i), QString("%1/10/2004").arg(i));
    const_cast<TBirthChartItem *>(Item(3))->SetSaved(true);
    answer_ = QMessageBox::No;
    QVERIFY(!actions_->Retain({1, 3, 4}, nullptr));
    QVERIFY(!QFile::exists("Charts.ret"));
    answer_ = QMessageBox::Yes;
    QVERIFY(actions_->Retain({1, 3, 4}, nullptr));
    QCOMPARE(messages_.last(), QString("Do you wish to retain selected chart(s) for your next session?\n"
                                       "(This will overwrite previously retained charts.)"));
    const auto lines = ChartFiles::ReadLines("Charts.ret");
    QCOMPARE(lines.size(), size_t(1 + 27));
    QCOMPARE(lines[0], std::string("3"));
    QCOMPARE(lines[9], std::string("False"));
    QCOMPARE(lines[18], std::string("True"));

    // The next run.
    charts_.BirthChartSet()->Clear();
    lines_.clear();
    EditOptions()->DateStyle = 2;
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 3);
    QCOMPARE(lines_, (QStringList{"Chart 2", "Chart 4", "Chart 5"}));
    QCOMPARE(Item(0)->Date(), std::string("2004/2/10"));
    QVERIFY(!Item(0)->Saved());
    QVERIFY(Item(1)->Saved());
  }

  void retainedFixtureAndABadCount() {
    QFile::copy(Fixture("Charts.ret"), "Charts.ret");
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 2);
    QVERIFY(Item(0)->Saved());
    QVERIFY(!Item(1)->Saved());  // "true" is not "True"
    QFile::remove("Charts.ret");
    ChartFiles::WriteLines("Charts.ret", {"x"});
    charts_.BirthChartSet()->Clear();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 0);
    QCOMPARE(messages_, QStringList{"Charts.ret, line 1: 'x' is not a valid integer value"});
  }

  // A first line that counts fewer charts than the file holds loses none: all are added, the
  // user is told, and the next Retain and start keep them all.
  void aShortCountLosesNoChart() {
    std::vector<std::string> lines{"1"};
    for (const char *name : {"A", "B", "C"})
      for (const std::string &l : {std::string(name), std::string("2004/10/6"), std::string("1:16:11 AM"),
                                   std::string("Here"), std::string("9S0 0"), std::string("2E21 8"), std::string("-1"),
                                   std::string("CET"), std::string("True")})
        lines.push_back(l);
    ChartFiles::WriteLines("Charts.ret", lines);
    entry_->hide();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 3);
    QCOMPARE(messages_, QStringList{"Charts.ret: its first line counts 1 chart; 3 were found and read."});
    QCOMPARE(lines_, (QStringList{"A", "B", "C"}));
    QVERIFY(actions_->Retain({0, 1, 2}, nullptr));
    QCOMPARE(ChartFiles::ReadLines("Charts.ret").front(), std::string("3"));
    charts_.BirthChartSet()->Clear();
    messages_.clear();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 3);
    QVERIFY(messages_.isEmpty());
  }

  // Retained charts from elsewhere: old Macintosh line ends and UTF-8 read as the charts they
  // are; a file that is no text says so, without its bytes, and adds nothing.
  void retainedChartsFromOtherEditors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("message");
    QTest::newRow("CR") << QByteArray("1\rA\r2004/10/6\r1:16:11 AM\rBesan\xE7on\r47N14 0\r6E1 0\r-1\rCET\rTrue\r")
                        << QString::fromUtf8("Besançon") << QString();
    QTest::newRow("UTF-8") << QByteArray("1\r\nA\r\n2004/10/6\r\n1:16:11 AM\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"
                                         "51N46 0\r\n19E27 0\r\n-1\r\nCET\r\nTrue\r\n")
                           << QString("Lodz") << QString();
    QTest::newRow("no text") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x02\0", 20) << QString()
                             << "The file \"Charts.ret\" is no chart list: it holds bytes that are not text.";
  }
  void retainedChartsFromOtherEditors() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, place);
    QFETCH(QString, message);
    {
      QFile f("Charts.ret");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    entry_->hide();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), place.isEmpty() ? 0 : 1);
    QCOMPARE(messages_, message.isEmpty() ? QStringList() : QStringList{message});
    if (!place.isEmpty()) QCOMPARE(QString::fromStdString(Item(0)->PlaceName()), place);
    QCOMPARE(Bytes("Charts.ret"), bytes);
  }

  void aHugeFieldGivesAShortMessage() {
    ChartFiles::WriteLines("huge.cht", {"Huge", "2004/6/10", "1:00 PM", "Paris", "48N51 24", "2E21 8",
                                        std::string(1 << 20, '5') + "x", "CET"});
    QCOMPARE(actions_->OpenChartFiles({"huge.cht"}, nullptr), 0);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].size() < 400, qPrintable(messages_[0].left(80)));
    QVERIFY(messages_[0].endsWith("...' is not a valid floating point value\nThe chart was not opened."));
  }

  void retainedChartsArriveAsTheirDialogWouldAddThem() {
    EditOptions()->DateStyle = 0;
    ChartFiles::WriteLines("Charts.ret", {"3",
                                          "A", "1985/6/15", "2:30:00 PM", "Paris", "48N51 24", "2E21 8", "-2", "CEST", "True",
                                          "B", "2004/10/6", "1:16:11 AM", "Nowhere", "9S0 0", "2E21 8", "-1", "CET", "False",
                                          "C", "-321/6/10", "6:00", "Babylon", "32N33 0", "44E25 0", "-3", "LMT", "True"});
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 3);
    QCOMPARE(lines_, (QStringList{"A", "B", "C"}));
    QVERIFY(messages_.isEmpty());
    QCOMPARE(Item(0)->Date(), std::string("15.6.1985"));
    QCOMPARE(Item(0)->TimeZone(), -2.0);
    QVERIFY(Item(0)->Saved());
    QCOMPARE(Item(0)->DateStyle(), std::string("European"));
    QCOMPARE(Item(1)->Latitude(), std::string("9S0 0"));
    QVERIFY(!Item(1)->Saved());
    QCOMPARE(Item(2)->Date(), std::string("10.6.-321"));
    QCOMPARE(Item(2)->ZoneInfo(), std::string("LMT"));
    // The dialog holds the last chart read, as if it had been typed.
    QCOMPARE(Edit("EditName")->text(), QString("C"));
    QCOMPARE(Edit("EditLatitude")->text(), QString("32N33 0"));
    QCOMPARE(Edit("EditZone")->text(), QString("LMT"));
    QCOMPARE(entry_->LastYear(), -321);
    // Its model holds the last chart's values too, though the file's check read the others.
    QCOMPARE(entry_->Model().TimeZone(), -3.0);
    QCOMPARE(entry_->Model().LocalMonth(), 6);
    QCOMPARE(entry_->Model().LatDeg(), 32);
    QCOMPARE(entry_->Model().LongMin(), 25);
  }

  // A retained chart with a field out of its range never comes back with another moment or
  // place: one message names the file, the line and the field, the charts before it stay, and
  // the file keeps what it held.
  void retainedChartsOutOfRangeAreRefused_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("zone") << 6 << "1e308" << "line 17: Zone: \"1e308\" is out of range";
    QTest::newRow("latitude") << 4 << "99N0 0" << "line 15: Latitude: \"99N0 0\" is not a latitude";
    QTest::newRow("time") << 2 << "31:00" << "line 13: Time: \"31:00\" is not a time of day.";
  }
  void retainedChartsOutOfRangeAreRefused() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    std::vector<std::string> lines{"2", "A", "1985/6/15", "2:30:00 PM", "Paris", "48N51 24", "2E21 8", "-2", "CEST", "True"};
    std::vector<std::string> bad{"B", "2004/10/6", "1:16:11 AM", "Here", "47N14 0", "6E1 0", "-1", "CET", "True"};
    bad[static_cast<size_t>(field)] = text.toStdString();
    lines.insert(lines.end(), bad.begin(), bad.end());
    ChartFiles::WriteLines("Charts.ret", lines);
    const QByteArray before = Bytes("Charts.ret");
    entry_->hide();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 1);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith("Charts.ret: 1 of the 2 retained charts could not be read and were left out; "
                                     "the other 1 were added.\n" + message),
             qPrintable(messages_[0]));
    QCOMPARE(lines_, QStringList{"A"});
    QCOMPARE(Item(0)->Date(), std::string("6/15/1985"));
    QCOMPARE(Bytes("Charts.ret"), before);
  }

  // Seventeen retained charts, one of them unreadable: sixteen come in with one message that
  // says so, and stay through a Retain and the next start.
  void aBadRecordCostsOnlyItself() {
    std::vector<std::string> lines{"17"};
    for (int i = 1; i <= 17; ++i)
      for (const std::string &l : {"C" + std::to_string(i), i == 7 ? std::string("1700/2/29") : "2004/1/" + std::to_string(i),
                                   std::string("12:00:00 PM"), std::string("Here"), std::string("1N0 0"),
                                   std::string("1W0 0"), std::string("5"), std::string("EST"), std::string("True")})
        lines.push_back(l);
    ChartFiles::WriteLines("Charts.ret", lines);
    entry_->hide();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 16);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith("Charts.ret: 1 of the 17 retained charts could not be read and were left out; the "
                                     "other 16 were added.\nline 57: Date: \"1700/2/29\""),
             qPrintable(messages_[0]));
    QCOMPARE(QString::fromStdString(Item(6)->ChartName()), QString("C8"));
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i) all[static_cast<size_t>(i)] = i;
    QVERIFY(actions_->Retain(all, nullptr));
    charts_.BirthChartSet()->Clear();
    messages_.clear();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 16);
    QVERIFY(messages_.isEmpty());
    QCOMPARE(QString::fromStdString(Item(15)->Date()), QString("1/17/2004"));
  }

  // A place chosen in the atlas comes in as a form the files can keep, with its coordinates and
  // zone; a chart that still holds such a text costs only itself at Retain, and is named.
  void placesTheFilesCannotKeep() {
    Type("Kept", "6/10/2004");
    entry_->actGetACSAtlasData(-2, "Łódź, Poland", "CEST -2.00", "51N46 0", "19E28 0");
    QCOMPARE(Edit("EditPlace")->text(), QString("Lodz, Poland"));
    QCOMPARE(Edit("EditLatitude")->text(), QString("51N46 0"));
    QCOMPARE(Edit("EditZone")->text(), QString("CEST -2.00"));
    QCOMPARE(entry_->Model().TimeZone(), -2.0);
    entry_->actLoadChart();
    QVERIFY(actions_->WriteChartFile(1, "Lodz.cht", nullptr));
    QVERIFY(messages_.isEmpty());

    Type("Third", "6/11/2004");
    const_cast<TBirthChartItem *>(Item(0))->SetPlaceName("Gdańsk");  // typed by hand
    QVERIFY(!actions_->Retain({0, 1, 2}, nullptr));
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_[1], QString("1 of the 3 selected charts hold characters that a chart file cannot keep and were "
                                   "not retained; the other 2 were:\n\"Kept\" (\"Gdańsk\")"));
    const auto lines = ChartFiles::ReadLines("Charts.ret");
    QCOMPARE(lines.size(), size_t(1 + 18));
    QCOMPARE(lines[4], std::string("Lodz, Poland"));
    QCOMPARE(lines[10], std::string("Third"));
  }

  // A chart took the name of the file it was saved as, line break and all, and Retain wrote the
  // break: at the next start that chart and every one after it were lost. Such a name is refused
  // at Save As, and a chart that holds a break all the same costs only itself at Retain.
  void aLineBreakInANameIsRefused() {
    EditOptions()->DateStyle = 1;
    for (int i = 1; i <= 3; ++i) Type(QString("Chart %1").arg(i), QString("%1/10/2004").arg(i));
    QVERIFY(!actions_->WriteChartFile(1, "Mars\nReturn.cht", nullptr));
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith("The file name \"Mars\\nReturn\" holds a line break"), qPrintable(messages_[0]));
    QVERIFY(!QFile::exists("Mars\nReturn.cht"));
    QCOMPARE(Item(1)->ChartName(), std::string("Chart 2"));
    QVERIFY(!Item(1)->Saved());

    const_cast<TBirthChartItem *>(Item(1))->SetChartName("Mars\r\nReturn");  // as an earlier build named it
    messages_.clear();
    QVERIFY(!actions_->Retain({0, 1, 2}, nullptr));
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_[1], QString("1 of the 3 selected charts hold a line break, which a chart file cannot hold, and "
                                   "were not retained; the other 2 were:\n\"Mars\\r\\nReturn\" (its name)"));
    charts_.BirthChartSet()->Clear();
    lines_.clear();
    messages_.clear();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 2);
    QCOMPARE(lines_, (QStringList{"Chart 1", "Chart 3"}));
    QVERIFY(messages_.isEmpty());
  }

  // A chart file or Charts.ret the user write-protected was replaced without a word: the user is
  // asked, No keeps the file as it was, Yes replaces it and it stays read-only.
  void writeProtectedFilesAreReplacedOnlyWhenTheUserSaysSo() {
    EditOptions()->DateStyle = 1;
    Type("Mars Return", "6/10/2004");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char *file : {"MR1.cht", "Charts.ret"}) {
      ChartFiles::WriteLines(file, {"old"});
      QVERIFY(QFile::setPermissions(file, readOnly));
    }
    QMessageBox::StandardButton replace = QMessageBox::No;
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons) {
      messages_ << text;
      return text.contains("is read-only") ? replace : QMessageBox::Yes;
    });
    const auto question = [](const char *file) {
      return "\"" + QDir::current().absoluteFilePath(file) + "\" is read-only.\nReplace it all the same? It stays read-only.";
    };
    QVERIFY(!actions_->WriteChartFile(0, "MR1.cht", nullptr));
    QVERIFY(!actions_->Retain({0}, nullptr));
    QCOMPARE(messages_.size(), 3);
    QCOMPARE(messages_[0], question("MR1.cht"));
    QCOMPARE(messages_[2], question("Charts.ret"));
    QCOMPARE(Bytes("MR1.cht"), QByteArray("old\r\n"));
    QCOMPARE(Bytes("Charts.ret"), QByteArray("old\r\n"));
    QCOMPARE(Item(0)->ChartName(), std::string("Mars Return"));

    replace = QMessageBox::Yes;
    QVERIFY(actions_->WriteChartFile(0, "MR1.cht", nullptr));
    QVERIFY(actions_->Retain({0}, nullptr));
    QVERIFY(Bytes("MR1.cht").startsWith("MR1\r\n2004/6/10\r\n"));
    QVERIFY(Bytes("Charts.ret").startsWith("1\r\nMR1\r\n"));
    for (const char *file : {"MR1.cht", "Charts.ret"}) QCOMPARE(QFile::permissions(file) & 0x7077, readOnly);  // the user's own bits are what the test may do
  }

  // Two instances: the later Retain replaced what the other retained meanwhile (250 charts gone
  // in one round), its question saying nothing of them. The question now says so and counts
  // them; No keeps the other's file, and a file this instance wrote itself asks nothing more.
  void aRetainOverAnotherInstancesChartsSaysSo() {
    EditOptions()->DateStyle = 1;
    Type("Mine", "6/10/2004");
    ChartSession otherSession;
    otherSession.OptionsModel().Commit(options_);
    TPXBirthCharts &otherCharts = otherSession.Charts();
    TFormChartInput otherEntry(nullptr, &otherSession);
    const auto otherFiles = FilesFeeding(&otherCharts, &otherEntry, &otherSession.Options());
    TChartFileActions &other = *otherFiles;
    for (int i = 1; i <= 3; ++i)
      otherCharts.BirthChartSet()->AddChart("Theirs " + std::to_string(i), "Here", "6/10/2004", "12:00:00 PM", 5, "EST",
                                            "1N0 0", "1W0 0", false, "American");
    QVERIFY(other.Retain({0, 1, 2}, nullptr));
    const QByteArray theirs = Bytes("Charts.ret");
    messages_.clear();
    answer_ = QMessageBox::No;
    QVERIFY(!actions_->Retain({0}, nullptr));
    QCOMPARE(messages_, QStringList{TChartFileActions::RetainQuestion() + "\n\n" +
                                    "Charts.ret was changed by another program since this one read it; it now holds 3 "
                                    "charts, which retaining replaces."});
    QCOMPARE(Bytes("Charts.ret"), theirs);
    answer_ = QMessageBox::Yes;
    QVERIFY(actions_->Retain({0}, nullptr));
    QVERIFY(Bytes("Charts.ret").startsWith("1\r\nMine\r\n"));
    messages_.clear();
    QVERIFY(actions_->Retain({0}, nullptr));
    QCOMPARE(messages_, QStringList{TChartFileActions::RetainQuestion()});
  }

  // Clear Retained deleted a write-protected Charts.ret, or one another instance had written,
  // after only its general question. It asks as Retain does: the other instance's charts are
  // counted in the question, a protected file gets the question of its own (No the default),
  // and No keeps the file.
  void clearRetainedAsksAsRetainDoes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("keep");  // No to the question of the file's own
    QTest::newRow("as this run left it") << "ours" << false;
    QTest::newRow("another instance's, removed") << "theirs" << false;
    QTest::newRow("another instance's, kept") << "theirs" << true;
    QTest::newRow("write-protected, removed") << "protected" << false;
    QTest::newRow("write-protected, kept") << "protected" << true;
  }
  void clearRetainedAsksAsRetainDoes() {
    QFETCH(QString, file);
    QFETCH(bool, keep);
    EditOptions()->DateStyle = 1;
    Type("Mine", "6/10/2004");
    QVERIFY(actions_->Retain({0}, nullptr));
    if (file == "theirs") {
      ChartSession other;
      other.OptionsModel().Commit(options_);
      TFormChartInput otherEntry(nullptr, &other);
      const auto otherFiles = FilesFeeding(&other.Charts(), &otherEntry, &other.Options());
      for (const char *name : {"Theirs 1", "Theirs 2"})
        other.Charts().BirthChartSet()->AddChart(name, "Here", "6/10/2004", "12:00:00 PM", 5, "EST", "1N0 0", "1W0 0",
                                                 false, "American");
      QVERIFY(otherFiles->Retain({0, 1}, nullptr));
    }
    if (file == "protected")
      QVERIFY(QFile::setPermissions("Charts.ret", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = Bytes("Charts.ret");
    const QString general = TChartFileActions::ClearRetainedQuestion();
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons) {
      messages_ << text;
      return keep && text != general ? QMessageBox::No : QMessageBox::Yes;
    });
    messages_.clear();
    QCOMPARE(actions_->ClearRetained(nullptr), !keep);
    QStringList asked{file == "theirs" ? general + "\n\nCharts.ret was changed by another program since this one read "
                                                  "it; it now holds 2 charts, which clearing removes."
                                       : general};
    if (file == "protected") asked << TChartFileActions::ReadOnlyClearQuestion();
    QCOMPARE(messages_, asked);
    QCOMPARE(Bytes("Charts.ret"), keep ? before : QByteArray());
    QCOMPARE(QFile::exists("Charts.ret"), keep);
  }

  // Charts.ret is the program's own: a link in its place (one another user put in a folder open
  // to others) is not written through. The question names it and where it leads, No the
  // default; Yes replaces the link with the file, and the file it led to stays as it was.
  void retainNeverWritesThroughALink() {
    EditOptions()->DateStyle = 1;
    Type("Mine", "6/10/2004");
    const QString outside = env_->Root() + "/important.txt";
    {
      QFile f(outside);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("the user's own");
    }
    QVERIFY(QFile::link(outside, "Charts.ret"));
    const QString question = LinkQuestion("Charts.ret", outside, "the retained charts");
    QVERIFY(question.startsWith("\"" + QDir::current().absoluteFilePath("Charts.ret") + "\" is a symbolic link to \"" +
                                outside + "\"."));
    QVERIFY(question.endsWith("No leaves both as they are, and the retained charts are not kept."));
    // Yes to Retain, No to the link.
    answer_ = QMessageBox::No;
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons) {
      messages_ << text;
      return text == question ? answer_ : QMessageBox::Yes;
    });
    messages_.clear();
    QVERIFY(!actions_->Retain({0}, nullptr));
    QCOMPARE(messages_, (QStringList{TChartFileActions::RetainQuestion(), question}));
    QVERIFY(QFileInfo("Charts.ret").isSymLink());
    QCOMPARE(Bytes(outside), QByteArray("the user's own"));
    answer_ = QMessageBox::Yes;
    QVERIFY(actions_->Retain({0}, nullptr));
    QVERIFY(!QFileInfo("Charts.ret").isSymLink());
    QVERIFY(Bytes("Charts.ret").startsWith("1\r\nMine\r\n"));
    QCOMPARE(Bytes(outside), QByteArray("the user's own"));
  }

  // A Charts.ret that is no file is refused with its name and the reason, without waiting for a
  // writer or reading without end.
  void retainedChartsThatAreNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("pipe") << "pipe" << "Not a regular file";
    QTest::newRow("link to a pipe") << "link" << "Not a regular file";
  }
  void retainedChartsThatAreNoFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == "folder") QVERIFY(QDir().mkdir("Charts.ret"));
    if (kind == "pipe") QCOMPARE(mkfifo("Charts.ret", 0600), 0);
    if (kind == "link") {
      QCOMPARE(mkfifo("charts.pipe", 0600), 0);
      QVERIFY(QFile::link("charts.pipe", "Charts.ret"));
    }
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 0);
    QCOMPARE(messages_, QStringList{"Cannot open file \"Charts.ret\". " + reason});
  }

  // The chart entry holds 50 characters of a name: a longer one read from a file is cut there,
  // and the user is told which, once for the reading.
  void aLongNameIsCutAndTold() {
    const std::string name(60, 'N');
    ChartFiles::WriteLines("Charts.ret", {"2", name, "2004/6/10", "12:00:00 PM", "Here", "1N0 0", "1W0 0", "5", "EST",
                                          "True", "Short", "2004/6/11", "12:00:00 PM", "Here", "1N0 0", "1W0 0", "5",
                                          "EST", "True"});
    entry_->hide();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 2);
    QCOMPARE(Item(0)->ChartName(), name.substr(0, 50));
    QCOMPARE(messages_, QStringList{"1 chart name(s) were longer than the 50 characters a chart name holds and were "
                                    "cut:\n\"" + QString::fromStdString(name) + "\" became \"" +
                                    QString::fromStdString(name.substr(0, 50)) + "\""});
  }

  void aFailedWriteChangesNothing() {
    Type("Łódź", "6/10/2004");  // a letter that code page 1252 cannot hold
    Edit("EditName");
    const_cast<TBirthChartItem *>(Item(0))->SetPlaceName("Łódź");
    ChartFiles::WriteLines("keep.cht", {"old"});
    QVERIFY(!actions_->WriteChartFile(0, "keep.cht", nullptr));
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(Bytes("keep.cht"), QByteArray("old\r\n"));
    QVERIFY(!Item(0)->Saved());
    QCOMPARE(Item(0)->ChartName(), std::string("Łódź"));
  }

  // A date that reads as numbers but is no day of the calendar never becomes another date: the
  // chart entry answers it naming the field, a chart file or the retained charts naming the file
  // and line, and what was loaded before stays.
  void impossibleDates_data() {
    QTest::addColumn<int>("style");  // the options' date order
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // year/month/day as a file holds it
    QTest::addColumn<QString>("reason");
    QTest::newRow("31 February") << 1 << "2/31/2004" << "2004/2/31" << "February 2004 has 29 days";
    QTest::newRow("month 13") << 1 << "13/45/2004" << "2004/13/45" << "there is no month 13";
    QTest::newRow("31 April") << 0 << "31.4.2001" << "2001/4/31" << "April 2001 has 30 days";
    QTest::newRow("Gregorian 1900") << 2 << "1900/2/29" << "1900/2/29" << "February 1900 has 28 days";
    QTest::newRow("Julian 1500 is leap") << 0 << "30/2/1500" << "1500/2/30" << "February 1500 has 29 days";
    QTest::newRow("day 0") << 1 << "6/0/2004" << "2004/6/0" << "June 2004 has 30 days";
    // Before the first year of the calendar, which came back as another day or as today.
    QTest::newRow("-5000") << 1 << "3/1/-5000" << "-5000/3/1" << TPXDateTime::NoSuchYear;
    QTest::newRow("-4713") << 0 << "31.12.-4713" << "-4713/12/31" << TPXDateTime::NoSuchYear;
  }
  void impossibleDates() {
    QFETCH(int, style);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, reason);
    EditOptions()->DateStyle = style;
    Type("Kept", style == 0 ? "10.6.2004" : style == 1 ? "6/10/2004" : "2004/6/10");
    QCOMPARE(charts_.BirthChartSet()->Count(), 1);
    messages_.clear();

    // The chart entry: the message names the field, and today's date takes the text's place.
    Edit("EditDate")->setText(typed);
    entry_->actDecodeDate();
    const bool noYear = reason == TPXDateTime::NoSuchYear;
    const QString entryMessage =
        noYear ? reason : "Date: \"" + typed + "\" is not a day of the calendar (" + reason + ").";
    const QString fileMessage = noYear ? "Date: \"" + stored + "\": " + reason + "."
                                       : "Date: \"" + stored + "\" is not a day of the calendar (" + reason + ").";
    QCOMPARE(messages_, QStringList{entryMessage});
    QCOMPARE(Edit("EditDate")->text(), EntryChecks::TodayText(style));
    messages_.clear();

    // A chart file: refused before the chart entry sees it.
    {
      QFile f("Bad.cht");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(("Bad\r\n" + stored + "\r\n12:00:00 PM\r\nHere\r\n47N14 0\r\n6E1 0\r\n-1\r\nCET\r\n").toLatin1());
    }
    QCOMPARE(actions_->OpenChartFiles({"Bad.cht"}, nullptr), 0);
    QCOMPARE(messages_, QStringList{"Bad.cht, line 2: " + fileMessage + "\nThe chart was not opened."});
    QCOMPARE(charts_.BirthChartSet()->Count(), 1);
    QCOMPARE(Item(0)->ChartName(), std::string("Kept"));
    messages_.clear();

    // The retained charts: the good one before it is read, the bad one named by its line.
    {
      QFile f("Charts.ret");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(("2\r\nGood\r\n2004/6/10\r\n12:00:00 PM\r\nHere\r\n47N14 0\r\n6E1 0\r\n-1\r\nCET\r\nTrue\r\n"
               "Bad\r\n" + stored + "\r\n12:00:00 PM\r\nHere\r\n47N14 0\r\n6E1 0\r\n-1\r\nCET\r\nTrue\r\n")
                  .toLatin1());
    }
    entry_->hide();
    QCOMPARE(actions_->RestoreRetainedCharts(nullptr), 1);
    QCOMPARE(messages_, QStringList{"Charts.ret: 1 of the 2 retained charts could not be read and were left out; the "
                                    "other 1 were added.\nline 12: " + fileMessage});
    QCOMPARE(charts_.BirthChartSet()->Count(), 2);
    QCOMPARE(Item(1)->ChartName(), std::string("Good"));
  }
};

QTEST_MAIN(TestChartFileActions)
#include "tst_ChartFileActions.moc"
