// The atlas dialog on its own, with fake receivers: its lists, typing and choosing a country and
// a city, the coordinate and zone texts, the search of a given place, OK and where it delivers.
// Places are checked against their published coordinates (Ulm 48.39841 N 9.99155 E; Frankenberg
// (Eder), Hesse 51.0589 N 8.8006 E; Frankenberg, Saxony 50.9130 N 13.0400 E) and zones against the
// German clock history (local mean time before April 1893, CET, CEST, the double summer time
// "CEMT" of May 11 to June 29, 1947).
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/ProgramOptions.h"
#include "platform/Atlas.h"
#include "platform/AtlasLoader.h"
#include "platform/AtlasSearch.h"
#include "shell/forms/AcsAtlasF.h"
#include "platform/forms/MessageHook.h"
#include "support/TestEnv.h"
#include "support/TestHome.h"
#include "support/ListRows.h"
#include "support/MessageRecorder.h"

namespace {
// The machine's places where it has them, else libgeonames' list.
TAtlas &SharedAtlas() {
  static TAtlas atlas(TAtlasTzDatabase::DefaultPath, MachineAtlasSource());
  return atlas;
}

QString CountryName(const TAtlas &atlas, int index) {
  char name[AtlasNameSize], abbrev[AtlasAbbrevSize];
  atlas.GetCountryAtIndexA(name, abbrev, index);
  return QString::fromUtf8(name);
}

int ZoneIndexNamed(const QComboBox *box, const QString &prefix) {
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i).startsWith(prefix)) return i;
  return -1;
}
}  // namespace

class TestAcsAtlasF : public QObject {
  Q_OBJECT
  QStringList messages_;
  std::unique_ptr<TTestEnv> env_;
  ProgramOptions options_;
  std::unique_ptr<TFormAcs> acs_;
  QList<TAtlasResult> toEntry_, toDefLoc_;

  template <class T = QLineEdit>
  T *Get(const char *name) {
    T *w = acs_->findChild<T *>(name);
    if (!w) qFatal("no control %s", name);
    return w;
  }
  QPushButton *Ok() { return Get<QPushButton>("btnOk"); }

  void Make(TAtlas &atlas) {
    acs_ = std::make_unique<TFormAcs>(atlas, nullptr, &options_);
    QObject::connect(acs_.get(), &TFormAcs::DeliverToChartEntry, acs_.get(), [this](const TAtlasResult &r) { toEntry_ << r; });
    QObject::connect(acs_.get(), &TFormAcs::DeliverToDefaultLocation, acs_.get(), [this](const TAtlasResult &r) { toDefLoc_ << r; });
  }
  void ShowActive() {
    acs_->ShowFor(TFormAcs::aoChartEntry);
    acs_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(acs_.get()));
  }
  // Chooses Germany and Ulm in the lists, as a user would by typing.
  void ChooseUlm() {
    Get("EditCountry")->clear();
    QTest::keyClicks(Get("EditCountry"), "germany");
    Get("EditCity")->clear();
    QTest::keyClicks(Get("EditCity"), "Ulm");
  }

private slots:
  void init() {
    env_ = std::make_unique<TTestEnv>();
    options_ = ProgramOptions();
    messages_.clear();
    toEntry_.clear();
    toDefLoc_.clear();
    RecordMessages(messages_);
    Make(SharedAtlas());
  }
  void cleanup() {
    acs_.reset();
    MessageHook::SetHook({});
    env_.reset();
  }

  void captionAndListsAfterRepeatedShowings() {
    QCOMPARE(acs_->windowTitle(), QString("ACS Atlas 1"));
    QCOMPARE(AtlasVersionText(&SharedAtlas()), QString("1"));
    QCOMPARE(AtlasVersionText(nullptr), QString("Not Found"));
    QCOMPARE(Get("EditLatitude")->text(), QString("0N0 0"));
    QCOMPARE(Get("EditLongitude")->text(), QString("0W0 0"));
    QVERIFY(!Ok()->isEnabled());
    for (int i = 0; i < 3; ++i) {
      acs_->ShowUnseen();
      QVERIFY(!acs_->isVisible());
    }
    acs_->ShowFor(TFormAcs::aoChartEntry);
    acs_->hide();
    acs_->ShowFor(TFormAcs::aoChartEntry);
    auto *countries = Get<QListWidget>("lbCountry");
    QCOMPARE(countries->count(), SharedAtlas().GetCountryCount());
    QSet<QString> distinct;
    for (int i = 0; i < countries->count(); ++i) distinct.insert(countries->item(i)->text());
    QCOMPARE(distinct.size(), countries->count());
    QCOMPARE(Get<QComboBox>("CBTimeZone")->count(), 47);
    QVERIFY(Get<QComboBox>("CBTimeZone")->isEnabled());
    QVERIFY(Get<QLabel>("lblTZ")->isEnabled());

    TAtlas missing(HORION_TEST_DATA_DIR "/no-such-tzdata.zi");
    TFormAcs without(missing);
    QCOMPARE(without.windowTitle(), QString("ACS Atlas Not Found"));
  }

  void dateAndTimeInEachDateOrder() {
    const std::pair<int, const char *> cases[] = {
        {0, "14.3.1879,  11 h 30 m"}, {1, "3/14/1879,  11 h 30 m"}, {2, "1879/3/14,  11 h 30 m"}};
    for (const auto &[style, text] : cases) {
      options_.DateStyle = style;
      acs_->SetCallerDateTime(1879, 3, 14, 11, 30);
      acs_->ShowUnseen();
      QCOMPARE(Get<QLabel>("STDateTime")->text(), QString(text));
    }
  }

  void typingChoosingAndLeavingACountry() {
    ShowActive();
    QLineEdit *country = Get("EditCountry");
    auto *countries = Get<QListWidget>("lbCountry");
    auto *cities = Get<QListView>("lbCity");
    // The first line with that beginning, in any case; a part of a name fills no city list.
    int first = -1;
    for (int i = 0; i < SharedAtlas().GetCountryCount() && first < 0; ++i)
      if (CountryName(SharedAtlas(), i).startsWith("ge", Qt::CaseInsensitive)) first = i;
    QTest::keyClicks(country, "gE");
    QCOMPARE(countries->currentRow(), first);
    QCOMPARE(RowCount(cities), 0);
    // The whole name sets the country.
    country->clear();
    QTest::keyClicks(country, "germany");
    QCOMPARE(country->text(), QString("Germany"));
    TAtlas &atlas = SharedAtlas();
    atlas.SetCountryByNameA("Germany");
    QCOMPARE(RowCount(cities), atlas.GetCityCount());
    // A country that the atlas does not know gives way silently to the chosen line.
    country->setText("Atlantis");
    Get("EditCity")->setFocus(Qt::TabFocusReason);
    QCOMPARE(country->text(), QString("Germany"));
    QVERIFY(messages_.isEmpty());
    // A click on a line sets that country.
    const auto france = countries->findItems("France", Qt::MatchExactly);
    QCOMPARE(france.size(), 1);
    countries->setCurrentItem(france[0]);
    acs_->lbCountryClick();
    QCOMPARE(country->text(), QString("France"));
    QVERIFY(RowTexts(cities).contains("Paris"));
    // Enter sets the country and moves to the city.
    country->setText("germany");
    country->setFocus();
    QTest::keyClick(country, Qt::Key_Return);
    QCOMPARE(country->text(), QString("Germany"));
    QVERIFY(Get("EditCity")->hasFocus());
    // Closing with a city that the atlas does not hold in the field closes.
    Get("EditCity")->setText("Nowhereville");
    acs_->close();
    QTest::qWait(20);
    QVERIFY(!acs_->isVisible());
  }

  void aCityGivesCoordinatesAndTheZoneOfTheMoment() {
    struct TCase {
      int Year, Month, Day, Hour, Minute;
      const char *Type, *ZoneInfo;
      double Hours;
      int16_t ZoneType;
    };
    const TCase cases[] = {
        {1990, 7, 1, 12, 0, "CEST ", "CEST -2.00", -2, aztDaylight},
        {1950, 1, 15, 12, 0, "CET ", "CET -1.00", -1, aztStandard},
        {1947, 6, 1, 12, 0, "CEMT ", "CEMT -3.00", -3, aztDoubleSummer},
        // the mean time of Ulm's own longitude, 9 59 30 east: 35970 / 54000 hours
        {1879, 3, 14, 11, 30, "LMT ", "LMT -0.67", -35970 / 54000.0, aztLocalMeanTime},
    };
    ShowActive();
    for (const TCase &c : cases) {
      acs_->SetCallerDateTime(c.Year, c.Month, c.Day, c.Hour, c.Minute);
      ChooseUlm();
      QCOMPARE(Get("EditCity")->text(), QString("Ulm"));
      QCOMPARE(Get("EditLatitude")->text(), QString("48N23 54"));
      QCOMPARE(Get("EditLongitude")->text(), QString("9E59 30"));
      QCOMPARE(Get("EditCounty")->text(), QString("Baden-Württemberg"));
      QCOMPARE(Get("EditTimeType")->text(), QString(c.Type));
      QCOMPARE(acs_->Result().ZoneInfo, QString(c.ZoneInfo));
      QCOMPARE(acs_->ZoneHours(), c.Hours);
      QCOMPARE(acs_->ZoneType(), c.ZoneType);
      QCOMPARE(acs_->Query(), QString("Ulm, Germany"));
      QVERIFY(acs_->Answered());
      QVERIFY(!acs_->ChoiceNeeded());
      QVERIFY(Ok()->isEnabled());
    }
    // Central European standard time is the zone selected for CET.
    acs_->SetCallerDateTime(1950, 1, 15, 12, 0);
    acs_->actSetCityTimeZone();
    QVERIFY(Get<QComboBox>("CBTimeZone")->currentText().startsWith("CET "));
    QCOMPARE(acs_->LatitudeArcSeconds(), 48 * 3600 + 23 * 60 + 54);
    QCOMPARE(acs_->LongitudeArcSeconds(), -(9 * 3600 + 59 * 60 + 30));

    // Leaving the city field searches the line its beginning chose.
    Get("EditCity")->setFocus();
    Get("EditCity")->clear();
    QTest::keyClicks(Get("EditCity"), "tro");
    Get("EditCountry")->setFocus(Qt::TabFocusReason);
    QVERIFY(Get("EditCity")->text().startsWith("Tro"));
    QCOMPARE(acs_->Query(), Get("EditCity")->text() + ", Germany");
    QVERIFY(acs_->SearchResult() >= 0);
    QVERIFY(Get("EditLatitude")->text() != "48N23 54");
    ChooseUlm();

    // Enter in the city field searches and moves to OK without delivering.
    Get("EditCity")->setFocus();
    QTest::keyClick(Get("EditCity"), Qt::Key_Return);
    QVERIFY(Ok()->hasFocus());
    QVERIFY(toEntry_.isEmpty());
    QTest::keyClick(Ok(), Qt::Key_Return);  // and Enter there delivers
    QCOMPARE(toEntry_.size(), 1);
    QCOMPARE(toEntry_[0].PlaceText, QString("Ulm, Germany"));
    QCOMPARE(toEntry_[0].ZoneInfo, QString("CET -1.00"));
    QCOMPARE(toEntry_[0].ZoneHours, -1.0);
    QCOMPARE(toEntry_[0].LatitudeText, QString("48N23 54"));
    QCOMPARE(toEntry_[0].LongitudeText, QString("9E59 30"));
    QVERIFY(!acs_->isVisible());
  }


  // With Ulm chosen, typing the beginning of another name made its line current while the
  // fields kept Ulm's values, which OK handed on: the fields follow the line shown current,
  // whatever made it so (typing, the arrow keys), and OK takes them; the typed text stays as it
  // is typed. Another country has no city chosen yet, and nothing to hand on.
  void theFieldsFollowTheCityShownCurrent() {
    ShowActive();
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    ChooseUlm();
    QCOMPARE(Get("EditLatitude")->text(), QString("48N23 54"));
    auto *cities = Get<QListView>("lbCity");
    // What the atlas itself gives for a line of the list, as its own search.
    const auto expected = [&](int row) {
      const std::string name = StripCityMarker(RowText(cities, row).toStdString());
      return AtlasCitySearch(SharedAtlas(), name + ", Germany", {row}, 1990, 7, 1, 12, 0);
    };
    const auto showsLine = [&](int row) {
      const TAtlasSearch s = expected(row);
      QVERIFY(s.PlaceTaken);
      QCOMPARE(Get("EditLatitude")->text(), QString::fromStdString(s.Place.LatitudeText));
      QCOMPARE(Get("EditLongitude")->text(), QString::fromStdString(s.Place.LongitudeText));
      QCOMPARE(acs_->Result().PlaceText, QString::fromStdString(s.PlaceText));
      QVERIFY(Ok()->isEnabled());
    };
    Get("EditCity")->setFocus();
    Get("EditCity")->selectAll();
    QTest::keyClicks(Get("EditCity"), "Trossi");
    QCOMPARE(Get("EditCity")->text(), QString("Trossi"));
    const int typed = CurrentRow(cities);
    QVERIFY(RowText(cities, typed).startsWith("Trossi"));
    showsLine(typed);
    QVERIFY(Get("EditLatitude")->text() != "48N23 54");
    QTest::keyClick(Ok(), Qt::Key_Space);
    QCOMPARE(toEntry_.size(), 1);
    QCOMPARE(toEntry_[0].LatitudeText, QString::fromStdString(expected(typed).Place.LatitudeText));

    ShowActive();
    cities->setFocus();
    QTest::keyClick(cities, Qt::Key_Down);
    QCOMPARE(CurrentRow(cities), typed + 1);
    showsLine(typed + 1);
    QCOMPARE(Get("EditCity")->text(), QString::fromStdString(StripCityMarker(RowText(cities, typed + 1).toStdString())));

    // The same country again keeps its line; another one has none, and OK waits.
    Get("EditCountry")->setFocus();
    Get("EditCity")->setFocus();
    showsLine(typed + 1);
    Get("EditCountry")->clear();
    QTest::keyClicks(Get("EditCountry"), "france");
    QCOMPARE(Get("EditLatitude")->text(), QString("0N0 0"));
    QCOMPARE(Get("EditLongitude")->text(), QString("0W0 0"));
    QVERIFY(!Ok()->isEnabled());
  }

  // Reopened, the dialog keeps the zone of its last place beside its time type.
  void theZoneListKeepsItsChoiceWhenReopened() {
    ShowActive();
    acs_->SetCallerDateTime(1950, 1, 15, 12, 0);
    ChooseUlm();
    QCOMPARE(Get("EditTimeType")->text(), QString("CET "));
    const QString zone = Get<QComboBox>("CBTimeZone")->currentText();
    QVERIFY(Get<QComboBox>("CBTimeZone")->currentIndex() > 0);
    acs_->hide();
    acs_->ShowUnseen();
    ShowActive();
    QCOMPARE(Get<QComboBox>("CBTimeZone")->currentText(), zone);
    QCOMPARE(Get("EditTimeType")->text(), QString("CET "));
  }

  void aSharedNameIsSearchedWithoutItsMarker() {
    ShowActive();
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    QTest::keyClicks(Get("EditCountry"), "germany");
    auto *cities = Get<QListView>("lbCity");
    const QModelIndexList shared =
        cities->model()->match(cities->model()->index(0, 0), Qt::DisplayRole, "Frankenberg *", -1, Qt::MatchExactly);
    QCOMPARE(shared.size(), 2);
    struct TPlace {
      QString Latitude, Longitude, County;
    };
    QList<TPlace> places;
    for (const QModelIndex &line : shared) {
      cities->setCurrentIndex(line);
      acs_->actSetCityTimeZone();
      QCOMPARE(Get("EditCity")->text(), QString("Frankenberg"));
      QVERIFY(acs_->ChoiceNeeded());
      QVERIFY(Ok()->isEnabled());
      places << TPlace{Get("EditLatitude")->text(), Get("EditLongitude")->text(), Get("EditCounty")->text()};
    }
    std::sort(places.begin(), places.end(), [](const TPlace &a, const TPlace &b) { return a.County < b.County; });
    QCOMPARE(places[0].Latitude, QString("51N3 32"));
    QCOMPARE(places[0].Longitude, QString("8E48 3"));
    QCOMPARE(places[0].County, QString("Hesse"));
    QCOMPARE(places[1].Latitude, QString("50N54 47"));
    QCOMPARE(places[1].Longitude, QString("13E2 24"));
    QCOMPARE(places[1].County, QString("Saxony"));
  }

  // The arrow keys move the coordinates with the current line, as a click does; the lines of a
  // shared name tell their places apart in their tooltips and to a screen reader.
  void theArrowKeysTakeEachLineAndSharedNamesSayTheirPlaces() {
    ShowActive();
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    QTest::keyClicks(Get("EditCountry"), "germany");
    QTest::keyClick(Get("EditCountry"), Qt::Key_Return);
    auto *cities = Get<QListView>("lbCity");
    QList<int> rows;
    for (int row = 0; row < RowCount(cities); ++row)
      if (RowText(cities, row) == "Frankenberg *") rows << row;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1], rows[0] + 1);
    SetCurrentRow(cities, rows[0] - 1);
    cities->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cities->hasFocus());
    QStringList places;
    for (int row : rows) {
      QTest::keyClick(cities, Qt::Key_Down);
      QCOMPARE(CurrentRow(cities), row);
      QCOMPARE(Get("EditCity")->text(), QString("Frankenberg"));
      QVERIFY(Ok()->isEnabled());
      const QString place = Get("EditCounty")->text() + ", " + Get("EditLatitude")->text() + ", " +
                            Get("EditLongitude")->text();
      places << place;
      const QModelIndex line = cities->model()->index(row, 0);
      QCOMPARE(line.data(Qt::ToolTipRole).toString(), place);
      QAccessibleInterface *list = QAccessible::queryAccessibleInterface(cities);
      QAccessibleInterface *cell = list->tableInterface()->cellAt(row, 0);
      QVERIFY(cell);
      QCOMPARE(cell->text(QAccessible::Name), "Frankenberg, " + place);
    }
    places.sort();
    QCOMPARE(places, QStringList({"Hesse, 51N3 32, 8E48 3", "Saxony, 50N54 47, 13E2 24"}));
    // A name of one place has no tooltip and is read as it is shown.
    QTest::keyClick(cities, Qt::Key_Up);
    QTest::keyClick(cities, Qt::Key_Up);
    const QModelIndex before = cities->currentIndex();
    QCOMPARE(before.row(), rows[0] - 1);
    QVERIFY(!before.data(Qt::ToolTipRole).isValid());
    QCOMPARE(before.data(Qt::AccessibleTextRole).toString(), before.data().toString());
    QCOMPARE(Get("EditCity")->text(), before.data().toString());
    // A line chosen by typing waits for the whole name.
    Get("EditCity")->setFocus();
    Get("EditCity")->clear();
    QTest::keyClicks(Get("EditCity"), "Fran");
    QCOMPARE(Get("EditCity")->text(), QString("Fran"));
  }

  // Reopened, the dialog shows the same city list, line and scroll position, even after a search
  // that made another country current while it was hidden.
  void theCityListComesBackWhenReopened() {
    if (!SharedAtlas().FullPlaceList()) QSKIP("a country of more than 1000 places needs cities500");
    ShowActive();
    acs_->SetCallerDateTime(2000, 1, 1, 12, 0);
    QTest::keyClicks(Get("EditCountry"), "france");
    QTest::keyClicks(Get("EditCity"), "Paris");
    auto *cities = Get<QListView>("lbCity");
    QCOMPARE(cities->currentIndex().data().toString(), QString("Paris"));
    const QStringList lines = RowTexts(cities);
    QVERIFY(lines.size() > 1000);
    const int row = CurrentRow(cities);
    QTRY_VERIFY(cities->verticalScrollBar()->maximum() > row + 200);
    cities->verticalScrollBar()->setValue(row + 200);
    cities->horizontalScrollBar()->setValue(cities->horizontalScrollBar()->maximum());
    const int vertical = cities->verticalScrollBar()->value(), horizontal = cities->horizontalScrollBar()->value();
    const QImage shown = cities->grab().toImage();

    acs_->hide();
    acs_->LookUpForChartEntry("Ulm, Germany");
    QCOMPARE(toEntry_.size(), 1);
    QVERIFY(!acs_->isVisible());

    ShowActive();
    QCOMPARE(RowTexts(cities), lines);
    QCOMPARE(CurrentRow(cities), row);
    QCOMPARE(SelectedRows(cities), QList<int>{row});
    QCOMPARE(RowText(cities, row), QString("Paris"));
    QCOMPARE(cities->verticalScrollBar()->value(), vertical);
    QCOMPARE(cities->horizontalScrollBar()->value(), horizontal);
    QCOMPARE(cities->grab().toImage(), shown);
  }

  // A search of a shared name while the dialog is hidden takes the line chosen in its list.
  void aHiddenSearchTakesTheLineChosenBefore() {
    ShowActive();
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    QTest::keyClicks(Get("EditCountry"), "germany");
    auto *cities = Get<QListView>("lbCity");
    QList<int> rows;
    for (int row = 0; row < RowCount(cities); ++row)
      if (RowText(cities, row) == "Frankenberg *") rows << row;
    QCOMPARE(rows.size(), 2);
    for (int row : rows) {
      SetCurrentRow(cities, row);
      acs_->actSetCityTimeZone();
      const QString latitude = Get("EditLatitude")->text();
      acs_->hide();
      Get("EditCity")->clear();
      Get("EditLatitude")->clear();
      acs_->LookUpForChartEntry("Frankenberg, Germany");
      QVERIFY(acs_->ChoiceNeeded());
      QVERIFY(acs_->isVisible());
      QCOMPARE(Get("EditCity")->text(), QString("Frankenberg"));
      QCOMPARE(Get("EditLatitude")->text(), latitude);
      QCOMPARE(CurrentRow(cities), row);
    }
  }

  void theChartEntrysLookupOfAGivenPlace() {
    acs_->ShowUnseen();  // as the main window's showing does
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    acs_->LookUpForChartEntry("ulm, germany");
    QVERIFY(!acs_->isVisible());
    QCOMPARE(toEntry_.size(), 1);
    QCOMPARE(toEntry_[0].PlaceText, QString("Ulm, Germany"));
    QCOMPARE(toEntry_[0].ZoneInfo, QString("CEST -2.00"));
    QCOMPARE(toEntry_[0].ZoneHours, -2.0);
    QCOMPARE(toEntry_[0].LatitudeText, QString("48N23 54"));
    QVERIFY(Ok()->isEnabled());
    // An offset of 0 selects the zone named for it.
    acs_->SetCallerDateTime(1950, 1, 15, 12, 0);
    acs_->LookUpForChartEntry("London, United Kingdom");
    QCOMPARE(toEntry_.size(), 2);
    QCOMPARE(toEntry_[1].ZoneInfo, QString("GMT 0.00"));
    QVERIFY(Get<QComboBox>("CBTimeZone")->currentText().startsWith("GMT "));
    toEntry_.removeLast();

    // Several places of the name: shown for a choice, nothing delivered.
    acs_->LookUpForChartEntry("Springfield, USA");
    QVERIFY(acs_->Answered());
    QVERIFY(acs_->ChoiceNeeded());
    QVERIFY(acs_->isVisible());
    QCOMPARE(toEntry_.size(), 1);
    acs_->hide();

    // A place the atlas does not hold, after one that it did: OK is off and delivers nothing of
    // the place before.
    acs_->LookUpForChartEntry("Ulm, Germany");
    QCOMPARE(toEntry_.size(), 2);
    acs_->LookUpForChartEntry("Nowhereville, Germany");
    QVERIFY(acs_->isVisible());
    QVERIFY(acs_->Answered());
    QVERIFY(acs_->ChoiceNeeded());
    QVERIFY(acs_->SearchResult() < 0);
    QCOMPARE(acs_->Query(), QString("Nowhereville, Germany"));
    QVERIFY(!Ok()->isEnabled());
    QCOMPARE(acs_->Result().ZoneInfo, QString());
    QCOMPARE(acs_->Result().LatitudeText, QString());
    QCOMPARE(acs_->ZoneHours(), 0.0);
    acs_->actTransferZoneLatLongData();
    QCOMPARE(toEntry_.size(), 2);
    QVERIFY(acs_->isVisible());
    // A zone picked by hand does not make a place out of a failed search.
    acs_->CBTimeZoneChange(0);
    QVERIFY(!Ok()->isEnabled());
  }

  void withoutAtlasDataNothingIsCopied() {
    TAtlas missing(HORION_TEST_DATA_DIR "/no-such-tzdata.zi");
    Make(missing);
    acs_->LookUpForChartEntry("Ulm, Germany");
    QVERIFY(!acs_->Answered());
    QVERIFY(acs_->isVisible());
    QVERIFY(toEntry_.isEmpty());
    QVERIFY(!Ok()->isEnabled());
  }

  // Another program cut the index while the dialog had it open: the next search says so, reads the
  // index again and finds the place, where it once killed the program with SIGBUS.
  void anIndexCutByAnotherProgramIsToldAndReadAgain() {
    QTemporaryDir folder;
    const QString source = folder.filePath("cities500.txt");
    QVERIFY(QFile::copy(HORION_TEST_DATA_DIR "/atlas/cities500-fixture.txt", source));
    TAtlas own(TAtlasTzDatabase::DefaultPath, source.toStdString());
    QVERIFY(own.FullPlaceList());
    Make(own);
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    ShowActive();
    ChooseUlm();
    QCOMPARE(Get("EditLatitude")->text(), QString("48N23 54"));
    QVERIFY(QFile::resize(QString::fromStdString(own.IndexPath()), 0));
    Get("EditLatitude")->clear();
    acs_->SetQuery("Ulm, Germany");
    acs_->actSetCityTimeZone();
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].contains("was changed by another program"), qPrintable(messages_[0]));
    QVERIFY(messages_[0].contains(QString::fromStdString(own.IndexPath())));
    QCOMPARE(Get("EditLatitude")->text(), QString("48N23 54"));
    QVERIFY(Ok()->isEnabled());
    QCOMPARE(Get<QListWidget>("lbCountry")->count(), own.GetCountryCount());
    acs_->actSetCityTimeZone();
    QCOMPARE(messages_.size(), 1);  // said once: the index read again serves
  }

  void aPlaceWithoutAKnownZoneWaitsForAZonePickedByHand() {
    // A zone database that knows Berlin's zone only: Paris has no zone.
    TAtlas berlinOnly(HORION_TEST_DATA_DIR "/atlas/berlin-only.zi");
    Make(berlinOnly);
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    acs_->ShowFor(TFormAcs::aoChartEntry);
    acs_->SetQuery("Ulm, Germany");
    acs_->actSetCityTimeZone();
    QVERIFY(Ok()->isEnabled());
    QCOMPARE(Get("EditTimeType")->text(), QString("CET "));
    acs_->SetQuery("Paris, France");
    acs_->actSetCityTimeZone();
    QCOMPARE(Get("EditLatitude")->text(), QString("48N51 12"));
    QCOMPARE(Get("EditLongitude")->text(), QString("2E20 56"));
    QCOMPARE(Get("EditTimeType")->text(), QString("CET "));  // the zone fields keep their texts
    QVERIFY(!Ok()->isEnabled());
    QCOMPARE(acs_->Result().ZoneInfo, QString());
    // The automatic lookup shows the dialog for the zone instead of delivering.
    acs_->hide();
    acs_->LookUpForChartEntry("Paris, France");
    QVERIFY(acs_->isVisible());
    QVERIFY(toEntry_.isEmpty());

    auto *zones = Get<QComboBox>("CBTimeZone");
    const int cet = ZoneIndexNamed(zones, "CET ");
    QVERIFY(cet >= 0);
    acs_->CBTimeZoneChange(cet);
    QCOMPARE(Get("EditTimeType")->text(), zones->itemText(cet));
    QVERIFY(Ok()->isEnabled());
    acs_->actTransferZoneLatLongData();
    QCOMPARE(toEntry_.size(), 1);
    QCOMPARE(toEntry_[0].PlaceText, QString("Paris, France"));
    QCOMPARE(toEntry_[0].LatitudeText, QString("48N51 12"));
    QCOMPARE(toEntry_[0].ZoneHours, -1.0);
    QCOMPARE(toEntry_[0].ZoneInfo, zones->itemText(cet));
  }

  void theDefaultLocationsMarkLastsOnlyForItsOwnOpening() {
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    // Its own opening ends in OK: the default location receives, and the mark is gone.
    acs_->ShowFor(TFormAcs::aoDefaultLocation);
    QVERIFY(acs_->DeliverToDefLoc());
    acs_->SetQuery("Ulm, Germany");
    acs_->actSetCityTimeZone();
    Ok()->click();
    QCOMPARE(toDefLoc_.size(), 1);
    QCOMPARE(toDefLoc_[0].LatitudeText, QString("48N23 54"));
    QVERIFY(!acs_->DeliverToDefLoc());
    QVERIFY(toEntry_.isEmpty());

    // Closed without OK, then shown by another opener: the next OK goes to the chart entry.
    const std::function<void()> others[] = {
        [this] { acs_->ShowFor(TFormAcs::aoChartEntry); },
        [this] { acs_->ShowUnseen(); acs_->ShowFor(TFormAcs::aoChartEntry); },
        [this] { acs_->LookUpForChartEntry("Springfield, USA"); acs_->SetQuery("Ulm, Germany"); acs_->actSetCityTimeZone(); },
    };
    int delivered = 0;
    for (const auto &otherOpener : others) {
      acs_->ShowFor(TFormAcs::aoDefaultLocation);
      acs_->close();
      otherOpener();
      QVERIFY(!acs_->DeliverToDefLoc());
      QVERIFY(Ok()->isEnabled());
      Ok()->click();
      QCOMPARE(toEntry_.size(), ++delivered);
      QCOMPARE(toDefLoc_.size(), 1);
    }
  }

  void theComponentSwitchMakesNoAtlasCalls() {
    options_.UseOcx = true;
    Make(SharedAtlas());
    QCOMPARE(acs_->windowTitle(), QString("ACS Atlas Lookup"));
    acs_->ShowFor(TFormAcs::aoChartEntry);
    QCOMPARE(Get<QListWidget>("lbCountry")->count(), 0);
    QCOMPARE(Get<QComboBox>("CBTimeZone")->count(), 0);
    QVERIFY(!Get<QComboBox>("CBTimeZone")->isEnabled());
    QVERIFY(!Get<QLabel>("lblTZ")->isEnabled());
    acs_->LookUpForChartEntry("Ulm, Germany");
    QVERIFY(!acs_->Answered());
    QVERIFY(toEntry_.isEmpty());
    QCOMPARE(Get("EditLatitude")->text(), QString("0N0 0"));
    QVERIFY(!Ok()->isEnabled());
  }

  void screenshotWithACityFound() {
    acs_->SetCallerDateTime(1990, 7, 1, 12, 0);
    ShowActive();
    ChooseUlm();
    QVERIFY(Ok()->isEnabled());
    const QString file = QDir(QString::fromUtf8(qgetenv("HORION_SCREENSHOT_DIR"))).filePath("atlas-dialog.png");
    if (!qEnvironmentVariableIsEmpty("HORION_SCREENSHOT_DIR")) QVERIFY(acs_->grab().save(file));
  }

  // The atlas read beside the start: a showing before it is ready fills the lists when it is,
  // and a lookup before it is ready waits for it.
  void theAtlasArrivesFromItsLoader() {
    QSemaphore gate;
    TAtlasLoader loader([&gate] {
      gate.acquire();
      return std::make_unique<TAtlas>(TAtlasTzDatabase::DefaultPath, MachineAtlasSource());
    });
    TFormAcs early(loader, nullptr, &options_);
    QObject::connect(&early, &TFormAcs::DeliverToChartEntry, &early, [this](const TAtlasResult &r) { toEntry_ << r; });
    early.ShowUnseen();
    QVERIFY(!loader.Ready());
    QCOMPARE(early.findChild<QListWidget *>("lbCountry")->count(), 0);
    QCOMPARE(early.windowTitle(), QString("ACS Atlas Lookup"));
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(loader.Ready(), 20000);
    QTRY_COMPARE(early.findChild<QListWidget *>("lbCountry")->count(), SharedAtlas().GetCountryCount());
    QCOMPARE(early.windowTitle(), QString("ACS Atlas 1"));

    QSemaphore later;
    TAtlasLoader slow([&later] {
      later.acquire();
      return std::make_unique<TAtlas>(TAtlasTzDatabase::DefaultPath, MachineAtlasSource());
    });
    TFormAcs waiting(slow, nullptr, &options_);
    QObject::connect(&waiting, &TFormAcs::DeliverToChartEntry, &waiting, [this](const TAtlasResult &r) { toEntry_ << r; });
    waiting.ShowUnseen();  // as the main window's showing does, before the atlas is read
    waiting.SetCallerDateTime(1990, 7, 1, 12, 0);
    std::thread opener([&later] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      later.release();
    });
    waiting.LookUpForChartEntry("Ulm, Germany");
    opener.join();
    QVERIFY(slow.Ready());
    QCOMPARE(toEntry_.size(), 1);
    QCOMPARE(toEntry_[0].PlaceText, QString("Ulm, Germany"));
    QCOMPARE(toEntry_[0].ZoneInfo, QString("CEST -2.00"));
    QVERIFY(!waiting.isVisible());
    QVERIFY(messages_.isEmpty());
  }

  // A loader told to wait reads nothing until it is started, or until something needs the atlas:
  // then the first user waits for the reading rather than taking a missing atlas.
  void aWaitingLoaderReadsWhenStartedOrNeeded() {
    std::atomic<int> reads{0};
    auto load = [&reads] {
      ++reads;
      return std::make_unique<TAtlas>(TAtlasTzDatabase::DefaultPath, MachineAtlasSource());
    };
    TAtlasLoader started(load, nullptr, false);
    QTest::qWait(50);
    QCOMPARE(reads.load(), 0);
    QVERIFY(!started.Ready());
    started.Start();
    started.Start();
    QTRY_VERIFY_WITH_TIMEOUT(started.Ready(), 20000);
    QCOMPARE(reads.load(), 1);

    TAtlasLoader needed(load, nullptr, false);
    TFormAcs acs(needed, nullptr, &options_);
    QVERIFY(needed.Atlas());
    QVERIFY(needed.Ready());
    QCOMPARE(reads.load(), 2);
    QTRY_COMPARE(acs.windowTitle(), QString("ACS Atlas 1"));
  }

  // An atlas that could not be built answers as missing, and a lookup says so.
  void aFailedLoadShowsNotFound() {
    TAtlasLoader loader([] { return std::unique_ptr<TAtlas>(); });
    TFormAcs acs(loader, nullptr, &options_);
    QTRY_VERIFY(loader.Ready());
    QTRY_COMPARE(acs.windowTitle(), QString("ACS Atlas Not Found"));
    QCOMPARE(loader.Atlas(), nullptr);
    acs.ShowUnseen();
    QCOMPARE(messages_, QStringList{"The atlas data could not be read."});
  }
};

QTEST_MAIN(TestAcsAtlasF)
#include "tst_AcsAtlasF.moc"
