#pragma once
// The atlas lookup: a place chosen by country and city, or found from a typed "city, country",
// with its coordinates and the zone in force at the opener's local date and time, handed on OK
// to the dialog that opened it (the chart entry or the default location).
#include <QDialog>
#include <QModelIndex>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/FormGuard.h"
#include "core/PXDateTime.h"
#include "platform/AtlasFormat.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class TAtlas;
class TAtlasLoader;
class TAtlasCityList;
struct ProgramOptions;

// What OK hands over; the receivers copy it into their own fields.
struct TAtlasResult {
  double ZoneHours = 0;  // west positive
  QString PlaceText;     // city, a comma and a blank, country
  QString ZoneInfo;      // "EST 5.00", or a zone's name picked by hand
  QString LatitudeText, LongitudeText;
};

// The atlas version as the program shows it: the version divided by 100 ("1.15" for 115), or
// "Not Found" when the atlas cannot answer.
QString AtlasVersionText(const TAtlas *atlas);

class TFormAcs : public QDialog {
  Q_OBJECT
public:
  static constexpr const char *DefaultCaption = "ACS Atlas Lookup";

  // Who shows the dialog: only the default location's OK goes back to the default location.
  enum TOpener { aoChartEntry, aoDefaultLocation, aoMainWindow };

  // The atlas outlives the dialog.
  explicit TFormAcs(TAtlas &atlas, QWidget *parent = nullptr, const ProgramOptions *options = nullptr);
  // The atlas as the loader reads it: the dialog waits for it only when it is used; the lists
  // of a showing before that are filled when it is read. The loader outlives the dialog.
  explicit TFormAcs(TAtlasLoader &loader, QWidget *parent = nullptr, const ProgramOptions *options = nullptr);
  ~TFormAcs() override;

  // The options are read at each use (date order, the atlas-component switch).
  void SetOptions(const ProgramOptions *options) { options_ = options; }


  // The opener's local date and time, for the time-change lookup and the date display.
  void SetCallerDateTime(int year, int month, int day, int hour, int minute);
  // Shows the dialog centred on the main window for an opener; the main window's showing fills
  // the lists without the dialog being seen.
  void ShowFor(TOpener opener);
  void ShowUnseen();
  // The chart entry's automatic lookup of its place text: one place with a known zone is
  // delivered at once; otherwise the dialog is shown for a choice (when the atlas answered).
  void LookUpForChartEntry(const QString &placeText);

  // The city search, with the query given (SetQuery) or built from the own fields: the city
  // list's selected line and the country. The city field takes that line's name unless the user
  // is typing in it (`keepTypedCity`).
  void actSetCityTimeZone(bool keepTypedCity = false);
  void actTransferZoneLatLongData();
  // The query marked as given by the caller.
  void SetQuery(const QString &query);

  // Results and flags.
  const QString &Query() const { return query_; }
  bool Answered() const { return answered_; }
  bool ChoiceNeeded() const { return choiceNeeded_; }
  bool DeliverToDefLoc() const { return deliverToDefLoc_; }
  int SearchResult() const { return searchResult_; }
  const TAtlasResult &Result() const { return result_; }
  double ZoneHours() const { return result_.ZoneHours; }
  int LatitudeArcSeconds() const { return latitude_; }
  int LongitudeArcSeconds() const { return longitude_; }
  int16_t ZoneType() const { return zoneType_; }
  TPXDateTime &Model() { return model_; }

  // Handlers of the controls, also run by tests.
  void FormShow();
  void EditCountryChange();
  void EditCountryEnter();
  void SetCountry();
  void lbCountryClick();
  void EditCityChange();
  void EditCityEnter();
  void CBTimeZoneChange(int index);

signals:
  // Where OK delivers (connected by the program block).
  void DeliverToChartEntry(const TAtlasResult &result);
  void DeliverToDefaultLocation(const TAtlasResult &result);

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TFormAcs(QWidget *parent, const ProgramOptions *options);
  bool AtlasReady() const;
  // Waits for the loader's atlas; raises when it could not be read.
  TAtlas &Atlas();
  void ShowAtlasVersion();
  void FillPendingLists();
  // Reads the atlas again, with a message, when another program changed its index since.
  void ReadAtlasAgainWhenChanged();
  bool UseOcx() const;
  void FillCountryList();
  void FillZoneList();
  void ShowDateTime();
  void FillCityList();
  // The selected lines of lbCity, in order.
  std::vector<int> SelectedCityLines() const;
  void CentreOnMainWindow();
  void ClearDelivery();
  void ShowError(const QString &text);
  void ShowWarning(const QString &text);
  // Runs a handler as a slot: its exceptions end in a message box.
  TFormGuard Guard{this, {}, [this] { ReleaseAtlasPages(); }};
  void ReleaseAtlasPages();

  TAtlas *fixedAtlas_ = nullptr;
  TAtlasLoader *loader_ = nullptr;
  bool unseenPending_ = false;
  const ProgramOptions *options_ = nullptr;
  TPXDateTime model_;
  TAtlasZoneTable zones_;

  QLineEdit *EditCountry;
  QListWidget *lbCountry;
  QLineEdit *EditCity;
  QListView *lbCity;
  TAtlasCityList *cityLines_;  // the cities of the country chosen last
  QLineEdit *EditLatitude;
  QLineEdit *EditLongitude;
  QLineEdit *EditCounty;
  QLabel *lblTZ;
  QComboBox *CBTimeZone;
  QLineEdit *EditTimeType;
  QLabel *STDateTime;
  QPushButton *btnOk;
  QAction *actSetCityTimeZoneAction;
  QAction *actTransferZoneLatLongDataAction;

  QString query_;
  bool queryGiven_ = false;
  bool answered_ = false;
  bool choiceNeeded_ = false;
  bool deliverToDefLoc_ = false;
  bool placeTaken_ = false;  // the last search took coordinates
  int searchResult_ = 0;
  int16_t year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0;
  int latitude_ = 0, longitude_ = 0;
  int16_t zoneType_ = aztStandard;
  TAtlasResult result_;
  bool searching_ = false;  // a search's message box must not start another search
  // The fields follow the city line made current by any means (typing, keys, a click): the line
  // they show, and a change of it that the code makes with its own search.
  int shownCityLine_ = -1;
  bool choosingCityLine_ = false;
  bool typingCity_ = false;  // the current line changes as the user types in the city field
  void CityLineChanged(const QModelIndex &current);
  // No city chosen: the fields show none, and OK waits for one.
  void ShowNoCity();

};
