#pragma once
// The chart entry dialog: the birth data of one chart typed or edited field by field, each field
// checked when the user leaves it, the Ascendant and Midheaven previewed in glyphs, and OK as the
// one road into the chart list (the chart files and the retained charts fill it and run OK too).
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/ChartSession.h"
#include "core/PXDateTime.h"
#include "core/PXLongConverter.h"
#include "shell/ChartFiles.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TPXUrlBitBtn;
class TFilteredEdit;
class TBirthChartItem;
struct TChartFileRecord;

class TFormChartInput : public QDialog {
  Q_OBJECT
public:
  static constexpr const char *NewCaption = "Input New Birth Data:";
  static constexpr const char *EditCaption = "Edit Birth Chart Info:";
  static constexpr const char *Section = "Location";
  // The most characters a chart name holds.
  static constexpr int NameLength = ChartFiles::NameLength;

  // The dialog adds its charts to the session's chart list, reads the session's options and
  // previews the angles with the session's driver; a dialog made without a session keeps one of
  // its own.
  explicit TFormChartInput(QWidget *parent = nullptr, ChartSession *session = nullptr);
  ~TFormChartInput() override;

  // The texts of the default location's decimal coordinates, put into the coordinate edits.
  void SetCoordinateTexts(const QString &latitude, const QString &longitude);
  // The coordinate edits, which the decimal-coordinates dialog writes.
  QLineEdit *LatitudeEdit() const;
  QLineEdit *LongitudeEdit() const;

  TPXDateTime &Model() { return model_; }

  // New: the dialog, captioned for a new chart, is shown in front.
  void NewChart();
  // Edit: the dialog, captioned for editing, shows the texts and the zone of a chart of the list.
  void EditChart(const TBirthChartItem &item);
  // The same for chart index of the list (nothing outside it).
  void EditListedChart(int index);

  // --- actions ---
  void actLoadChart();
  void actDecodeDate();
  void actDecodeTime();
  bool actDecodeLatitude();
  bool actDecodeLongitude();
  void actSaveDefaultLocation();
  void actRestoreDefaultLocation();
  void CheckAngles();
  void BtnNowClick();
  void BtnZoneClick();
  void SBStreetsClick();

  // Adds a chart read from a file or the retained charts, with its date text already in the
  // current order, through OK. When the dialog is open with the user's typing, what the user
  // typed is kept: the fields are put back as they were after the chart is added.
  // `dateStyle` is the order (a date-style item) `dateText` is written in, for a record whose
  // fields the file's check has read; -1 otherwise.
  void LoadRecord(const TChartFileRecord &record, const std::string &dateText, int dateStyle = -1);
  // Many records in a row (a file of retained charts): while the dialog is closed, a record
  // whose texts the checks take is added as OK adds it without passing through the edits one
  // by one; the last record's texts reach the edits when the outermost batch ends.
  void BeginRecords();
  void EndRecords();

  // The zone picker's choice and its closing; the picker open for this dialog, if any.
  void ApplyPickedZone(double hours, const QString &zoneText);
  void ZonePickerClosed();
  QDialog *ZonePicker() const { return picker_; }
  void SetZonePicker(QDialog *picker) { picker_ = picker; }

  // The atlas dialog's result copied into the fields.
  void actGetACSAtlasData(double zoneHours, const QString &placeText, const QString &zoneInfo,
                          const QString &latitude, const QString &longitude);
  void SBAcsAtlasClick();
  // Runs only while the automatic lookup is ticked.
  void AutoLookup();

  // The last decoded local date and time, handed to the atlas lookup.
  int LastYear() const { return year_; }
  int LastMonth() const { return month_; }
  int LastDay() const { return day_; }
  int LastHour() const { return hour_; }
  int LastMinute() const { return minute_; }

signals:
  // The atlas lookup (connected by the program block): the atlas button opens it with the
  // decoded local date and time; the automatic lookup hands it the place text as well.
  void OpenAtlas(int year, int month, int day, int hour, int minute);
  void LookUpPlace(int year, int month, int day, int hour, int minute, const QString &place);
  // A chart was added at the end of the chart list: the main window appends its numbered line
  // and shows it.
  void ChartAdded(const QString &chartName);
  // The zone button asks for the zone picker, modal, with local mean time at the longitude shown
  // (arc seconds, west positive); the street-map button for the decimal-coordinates dialog over
  // the coordinate edits, whose texts the default location takes as well.
  void ZonePickerWanted(int secondsLongitude);
  void DecimalCoordinatesWanted();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The dialog's making: its controls, their layout, then their handlers.
  void BuildControls();
  void LayOutControls();
  void ConnectControls();
  QGroupBox *GBDefaults = nullptr;
  struct TFields;
  struct TRecordTexts;
  TFields SaveFields() const;
  void RestoreFields(const TFields &fields);
  void PutTexts(const TFields &fields);  // into the edits only
  void ApplyDateStyle();
  int DateStyleIndex() const;
  void AddChart();
  void ShowError(const QString &text);

  TFilteredEdit *EditName;
  QGroupBox *GBBirthData;
  TFilteredEdit *EditDate;
  QLineEdit *EditTime;
  QPushButton *BtnNow;
  QLineEdit *EditPlace;
  QCheckBox *CBAutoLookup;
  TFilteredEdit *EditLatitude;
  TFilteredEdit *EditLongitude;
  QToolButton *SBAcsAtlas;
  QToolButton *SBStreets;
  TPXUrlBitBtn *UrlBtnLocation;
  QLineEdit *EditZone;
  QPushButton *BtnZone;
  QLabel *STAscMc;
  QPushButton *BtnSaveDefault;
  QPushButton *BtnRestoreDefault;
  QPushButton *BtnHelp;
  QPushButton *BtnLoadCht;
  QPushButton *BtnCancel;
  QCheckBox *CBSaved;

  TPXDateTime model_;
  TPXLongConverter Asc, Mc;
  TSessionModel<ChartSession> session_;
  QPointer<QDialog> picker_;
  bool AddRecordDirectly(const TChartFileRecord &record, const std::string &dateText, int dateStyle);
  // OK's checks of a record's texts, leaving their values in the model; false at the first refusal.
  bool ReadRecordTexts(const TRecordTexts &texts);
  bool modelBehind_ = false;  // the model does not yet hold the last record's values
  int recordBatch_ = 0;
  std::unique_ptr<TRecordTexts> lastRecord_;  // texts not yet in the edits
  std::string styleName_;  // the chart list's name of the date order styleNameOf_
  int styleNameOf_ = -1;
  bool checking_ = false;  // a field check's message box must not start another check
  int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0;
};
