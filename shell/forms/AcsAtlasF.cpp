#include "shell/forms/AcsAtlasF.h"

#include "platform/forms/FormUtils.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ProgramOptions.h"
#include "platform/Atlas.h"
#include "platform/AtlasCityList.h"
#include "platform/AtlasLoader.h"
#include "platform/AtlasSearch.h"
#include "platform/Convert.h"
#include "platform/forms/MessageHook.h"

namespace {

// At most `room` bytes of the text, cut between UTF-8 characters.
std::string CutUtf8(const QString &text, size_t room) {
  std::string s = text.toStdString();
  if (s.size() <= room) return s;
  size_t n = room;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

QString FromAtlas(const char *text, size_t size) { return QString::fromUtf8(text, static_cast<qsizetype>(size)); }

QLineEdit *Edit(QWidget *parent, const char *name, bool readOnly) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(readOnly);
  return e;
}

QListWidget *List(QWidget *parent, const char *name) {
  auto *l = new QListWidget(parent);
  l->setObjectName(name);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  return l;
}

// The first line that begins with the text, without regard to case; -1 when none does.
int PrefixLine(const QAbstractItemModel *lines, const QString &text) {
  if (text.isEmpty()) return -1;
  for (int i = 0; i < lines->rowCount(); ++i)
    if (lines->index(i, 0).data().toString().startsWith(text, Qt::CaseInsensitive)) return i;
  return -1;
}

}  // namespace

// Every city line is one line of the list's font, as wide as the widest: the list lays out any
// number of them from one size, and the longest names still scroll into view.
class TCityLineDelegate : public QStyledItemDelegate {
public:
  TCityLineDelegate(const TAtlasCityList *lines, QObject *parent) : QStyledItemDelegate(parent), lines_(lines) {}
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    for (int row : lines_->LongestRows())
      size = size.expandedTo(QStyledItemDelegate::sizeHint(option, lines_->index(row, 0)));
    return size;
  }

private:
  const TAtlasCityList *lines_;
};

QString AtlasVersionText(const TAtlas *atlas) {
  const int version = atlas ? atlas->VersionNumber() : AtlasDataMissing;
  if (version < 0) return "Not Found";
  return QString::fromStdString(FloatToStr(version / 100.0));
}

TFormAcs::TFormAcs(TAtlas &atlas, QWidget *parent, const ProgramOptions *options)
    : TFormAcs(parent, options) {
  fixedAtlas_ = &atlas;
  ShowAtlasVersion();
}

TFormAcs::TFormAcs(TAtlasLoader &loader, QWidget *parent, const ProgramOptions *options)
    : TFormAcs(parent, options) {
  loader_ = &loader;
  connect(&loader, &TAtlasLoader::Loaded, this, [this] {
    ShowAtlasVersion();
    // A showing that came before the atlas fills the lists now.
    if (unseenPending_) ShowUnseen();
  });
  if (loader.Ready()) ShowAtlasVersion();
}

TFormAcs::TFormAcs(QWidget *parent, const ProgramOptions *options) : QDialog(parent), options_(options) {
  setObjectName("FormAcs");
  setWindowTitle(DefaultCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);

  EditCountry = Edit(this, "EditCountry", false);
  lbCountry = List(this, "lbCountry");
  lbCountry->setAccessibleName("Countries and US states");
  EditCity = Edit(this, "EditCity", false);
  cityLines_ = new TAtlasCityList(this);
  lbCity = new QListView(this);
  lbCity->setObjectName("lbCity");
  lbCity->setAccessibleName("Cities");
  lbCity->setSelectionMode(QAbstractItemView::SingleSelection);
  lbCity->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lbCity->setUniformItemSizes(true);
  lbCity->setModel(cityLines_);
  lbCity->setItemDelegate(new TCityLineDelegate(cityLines_, lbCity));
  EditLatitude = Edit(this, "EditLatitude", true);
  EditLatitude->setText("0N0 0");
  EditLongitude = Edit(this, "EditLongitude", true);
  EditLongitude->setText("0W0 0");
  EditCounty = Edit(this, "EditCounty", true);
  lblTZ = new QLabel("Time Zone:", this);
  lblTZ->setObjectName("lblTZ");
  CBTimeZone = new QComboBox(this);
  CBTimeZone->setObjectName("CBTimeZone");
  CBTimeZone->setEditable(false);
  CBTimeZone->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CBTimeZone->setMinimumContentsLength(28);
  EditTimeType = Edit(this, "EditTimeType", true);
  STDateTime = new QLabel(this);
  STDateTime->setObjectName("STDateTime");
  btnOk = new QPushButton("&OK", this);
  btnOk->setObjectName("btnOk");
  // Enter presses OK once the search has handed it the focus; Enter in the fields and lists
  // searches first (the event filter).
  btnOk->setAutoDefault(true);
  btnOk->setEnabled(false);  // until a search has taken a place with its zone

  actSetCityTimeZoneAction = new QAction(this);
  actSetCityTimeZoneAction->setObjectName("actSetCityTimeZone");
  actTransferZoneLatLongDataAction = new QAction("&OK", this);
  actTransferZoneLatLongDataAction->setObjectName("actTransferZoneLatLongData");

  auto label = [this](const QString &text, QWidget *buddy) {
    auto *l = new QLabel(text, this);
    l->setBuddy(buddy);
    return l;
  };
  auto *lists = new QGridLayout;
  lists->addWidget(label("Country or US State:", EditCountry), 0, 0);
  lists->addWidget(EditCountry, 1, 0);
  lists->addWidget(lbCountry, 2, 0);
  lists->addWidget(label("City:", EditCity), 0, 1);
  lists->addWidget(EditCity, 1, 1);
  lists->addWidget(lbCity, 2, 1);

  auto *fields = new QGridLayout;
  fields->addWidget(label("Latitude:", EditLatitude), 0, 0);
  fields->addWidget(EditLatitude, 0, 1);
  fields->addWidget(label("Longitude:", EditLongitude), 0, 2);
  fields->addWidget(EditLongitude, 0, 3);
  fields->addWidget(label("County:", EditCounty), 1, 0);
  fields->addWidget(EditCounty, 1, 1, 1, 3);
  lblTZ->setBuddy(CBTimeZone);
  fields->addWidget(lblTZ, 2, 0);
  fields->addWidget(CBTimeZone, 2, 1, 1, 3);
  fields->addWidget(label("Type:", EditTimeType), 3, 0);
  fields->addWidget(EditTimeType, 3, 1);
  fields->addWidget(new QLabel("Date and Time:", this), 4, 0);
  fields->addWidget(STDateTime, 4, 1, 1, 3);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  EditCountry->installEventFilter(this);
  EditCity->installEventFilter(this);
  lbCountry->installEventFilter(this);
  lbCity->installEventFilter(this);
  connect(EditCountry, &QLineEdit::textEdited, this, [this] { Guard([this] { EditCountryChange(); }); });
  connect(EditCity, &QLineEdit::textEdited, this, [this] { Guard([this] { EditCityChange(); }); });
  connect(lbCountry, &QListWidget::itemClicked, this, [this] { Guard([this] { lbCountryClick(); }); });
  connect(lbCity, &QListView::clicked, this, [this] { Guard([this] { actSetCityTimeZone(); }); });
  // Whatever makes a city line current (the arrow keys, typing in the city field, the list's own
  // type-ahead) searches it, so that the fields never show another city; a press of the mouse
  // waits for its click.
  connect(lbCity->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) { Guard([this, current] { CityLineChanged(current); }); });
  connect(CBTimeZone, &QComboBox::activated, this, [this](int index) { Guard([this, index] { CBTimeZoneChange(index); }); });
  connect(actSetCityTimeZoneAction, &QAction::triggered, this, [this] { Guard([this] { actSetCityTimeZone(); }); });
  connect(actTransferZoneLatLongDataAction, &QAction::triggered, this,
          [this] { Guard([this] { actTransferZoneLatLongData(); }); });
  connect(btnOk, &QPushButton::clicked, actTransferZoneLatLongDataAction, &QAction::trigger);

  ShowDateTime();
}

bool TFormAcs::AtlasReady() const { return fixedAtlas_ || !loader_ || loader_->Ready(); }

TAtlas &TFormAcs::Atlas() {
  TAtlas *atlas = fixedAtlas_ ? fixedAtlas_ : loader_ ? loader_->Atlas() : nullptr;
  if (!atlas) throw std::runtime_error("The atlas data could not be read.");
  return *atlas;
}

void TFormAcs::ShowAtlasVersion() {
  // The caption names the atlas version, unless the atlas is not to be called at all.
  if (UseOcx() || !AtlasReady()) return;
  setWindowTitle("ACS Atlas " + AtlasVersionText(fixedAtlas_ ? fixedAtlas_ : loader_ ? loader_->Atlas() : nullptr));
}

TFormAcs::~TFormAcs() = default;

bool TFormAcs::UseOcx() const { return options_ && options_->UseOcx; }

void TFormAcs::ReleaseAtlasPages() {
  // What the lists and searches read of the index is in the controls now.
  if (!AtlasReady()) return;
  if (TAtlas *atlas = fixedAtlas_ ? fixedAtlas_ : loader_ ? loader_->Atlas() : nullptr) atlas->ReleasePages();
}

void TFormAcs::ReadAtlasAgainWhenChanged() {
  if (UseOcx()) return;
  TAtlas &atlas = Atlas();
  if (!atlas.PlacesChanged()) return;
  ShowWarning(QString("The atlas's index of places (%1) was changed by another program while Horion was running. "
                      "Horion reads it again.")
                  .arg(QString::fromStdString(atlas.IndexPath())));
  atlas.ReadPlacesAgain();
  // Whatever the lists showed of the old index is gone with it.
  cityLines_->Show(&atlas, -1);
  FillCountryList();
}

void TFormAcs::ShowError(const QString &text) { MessageHook::ShowError(this, text); }

void TFormAcs::ShowWarning(const QString &text) { MessageHook::ShowWarning(this, text); }

// --- opening ---

void TFormAcs::SetCallerDateTime(int year, int month, int day, int hour, int minute) {
  year_ = static_cast<int16_t>(year);
  month_ = static_cast<int16_t>(month);
  day_ = static_cast<int16_t>(day);
  hour_ = static_cast<int16_t>(hour);
  minute_ = static_cast<int16_t>(minute);
  ShowDateTime();
}

void TFormAcs::CentreOnMainWindow() {
  QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
  adjustSize();
  if (!main) return;
  CenterOn(this, main);
}

void TFormAcs::ShowFor(TOpener opener) {
  // A mark left by a default-location opening that ended without OK must not send this
  // opener's OK to the default location.
  deliverToDefLoc_ = opener == aoDefaultLocation;
  if (!isVisible()) {
    CentreOnMainWindow();
    show();
  }
  raise();
  activateWindow();
}

void TFormAcs::ShowUnseen() {
  if (isVisible()) return;  // the user's open dialog keeps its lists and choice
  // Before the atlas is read the lists wait for it, rather than the main window.
  unseenPending_ = !AtlasReady();
  if (unseenPending_) return;
  deliverToDefLoc_ = false;
  Guard([this] { FormShow(); });
}

void TFormAcs::FillPendingLists() {
  if (!unseenPending_) return;
  unseenPending_ = false;
  if (!isVisible()) Guard([this] { FormShow(); });  // waits for the atlas
}

void TFormAcs::LookUpForChartEntry(const QString &placeText) {
  // The lists of a showing that came before the atlas, before they are searched.
  FillPendingLists();
  deliverToDefLoc_ = false;
  SetQuery(placeText);
  actSetCityTimeZone();
  ReleaseAtlasPages();
  if (!answered_) return;
  // One place whose zone the atlas knows goes straight to the chart entry; anything else waits
  // for the user's choice here.
  if (choiceNeeded_ || !btnOk->isEnabled()) ShowFor(aoChartEntry);
  else emit DeliverToChartEntry(result_);
}

void TFormAcs::SetQuery(const QString &query) {
  query_ = query;
  queryGiven_ = true;
}

void TFormAcs::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  Guard([this] { FormShow(); });
}

void TFormAcs::FormShow() {
  ReadAtlasAgainWhenChanged();
  unseenPending_ = false;
  queryGiven_ = false;
  if (UseOcx()) {
    lbCountry->clear();
    CBTimeZone->clear();
    CBTimeZone->setEnabled(false);
    lblTZ->setEnabled(false);
    ShowDateTime();
  } else {
    FillCountryList();
    CBTimeZone->setEnabled(true);
    lblTZ->setEnabled(true);
  }
  EditCountry->setFocus();
}

void TFormAcs::FillCountryList() {
  lbCountry->clear();
  const int n = Atlas().GetCountryCount();
  for (int i = 0; i < n; ++i) {
    char name[AtlasNameSize] = {};
    char abbrev[AtlasAbbrevSize] = {};
    const int length = Atlas().GetCountryAtIndexA(name, abbrev, i);
    const size_t written = std::min(static_cast<size_t>(std::max(length, 0)), std::strlen(name));
    lbCountry->addItem(FromAtlas(name, written));
  }
  FillZoneList();
}

void TFormAcs::FillZoneList() {
  // Every showing fills the list again; the zone chosen before stays chosen, so that the list
  // never shows another zone than the time type beside it.
  const QString chosen = CBTimeZone->currentText();
  CBTimeZone->clear();
  for (const std::string &name : zones_.Fill(Atlas())) CBTimeZone->addItem(QString::fromStdString(name));
  if (!chosen.isEmpty()) CBTimeZone->setCurrentIndex(std::max(0, CBTimeZone->findText(chosen)));
  ShowDateTime();
}

void TFormAcs::ShowDateTime() {
  TDateStyle style = model_.DateStyle();
  if (options_ && ProgramOptions::DateStyleOfItem(options_->DateStyle, style)) model_.SetDateStyle(style);
  const QString y = QString::number(year_), m = QString::number(month_), d = QString::number(day_);
  QString date;
  switch (model_.DateStyle()) {
    case dsEuropean: date = d + "." + m + "." + y; break;
    case dsScientific: date = y + "/" + m + "/" + d; break;
    default: date = m + "/" + d + "/" + y; break;
  }
  STDateTime->setText(date + ",  " + QString::number(hour_) + " h " + QString::number(minute_) + " m");
}

// --- country ---

void TFormAcs::EditCountryChange() {
  const QString typed = EditCountry->text();
  const int line = PrefixLine(lbCountry->model(), typed);
  if (line < 0) return;
  lbCountry->setCurrentRow(line);
  if (lbCountry->item(line)->text().size() == typed.size()) SetCountry();
}

void TFormAcs::EditCountryEnter() {
  SetCountry();
  EditCity->setFocus();
}

void TFormAcs::SetCountry() {
  if (UseOcx()) return;
  ReadAtlasAgainWhenChanged();
  const int index = Atlas().SetCountryByNameA(CutUtf8(EditCountry->text(), AtlasNameSize - 1).c_str());
  if (index >= 0 && index < lbCountry->count()) {
    lbCountry->setCurrentRow(index);
    EditCountry->setText(lbCountry->item(index)->text());
    FillCityList();
    return;
  }
  // An unknown country gives way silently to the line chosen before.
  if (QListWidgetItem *selected = lbCountry->currentItem(); selected && selected->isSelected())
    EditCountry->setText(selected->text());
}

void TFormAcs::lbCountryClick() {
  QListWidgetItem *item = lbCountry->currentItem();
  if (!item) return;
  const QString line = item->text();
  if (UseOcx()) {
    EditCountry->setText(line);
    return;
  }
  ReadAtlasAgainWhenChanged();
  if (Atlas().SetCountryByNameA(CutUtf8(line, AtlasNameSize - 1).c_str()) < 0) {
    ShowWarning("Country was not set (dll)");
    return;
  }
  EditCountry->setText(line);
  FillCityList();
}

void TFormAcs::FillCityList() {
  // The list of the country shown again keeps its line, and the fields the city they show; the
  // list of another country has no line chosen yet, and the fields no city.
  const int country = Atlas().CurrentCountry();
  const bool same = country == cityLines_->Country() && cityLines_->rowCount() > 0;
  const int line = same ? shownCityLine_ : -1;
  int refused = 0;
  {
    const QScopedValueRollback<bool> choosing(choosingCityLine_, true);
    refused = cityLines_->Show(&Atlas(), country);
    if (line >= 0 && line < cityLines_->rowCount())
      lbCity->selectionModel()->setCurrentIndex(cityLines_->index(line, 0), QItemSelectionModel::ClearAndSelect);
  }
  if (!same) ShowNoCity();
  // One box says it: the rest of the list would fail the same way.
  if (refused == -1 || refused == -2)
    ShowError(refused == -1 ? "Country was not set properly" : "City number is out of range");
}

std::vector<int> TFormAcs::SelectedCityLines() const {
  std::vector<int> selected;
  for (const QModelIndex &index : lbCity->selectionModel()->selectedRows()) selected.push_back(index.row());
  std::sort(selected.begin(), selected.end());
  return selected;
}

// --- city ---

void TFormAcs::EditCityChange() {
  const QString typed = EditCity->text();
  const int line = PrefixLine(cityLines_, typed);
  if (line < 0) return;
  const bool whole = cityLines_->Line(line).size() == typed.size();
  {
    // The line that the typing made current is searched at once, the typed text kept: the
    // fields never show another city than the list.
    const QScopedValueRollback<bool> typing(typingCity_, !whole);
    const QScopedValueRollback<bool> choosing(choosingCityLine_, whole);
    lbCity->selectionModel()->setCurrentIndex(cityLines_->index(line, 0), QItemSelectionModel::ClearAndSelect);
  }
  if (whole) actSetCityTimeZone();
}

void TFormAcs::CityLineChanged(const QModelIndex &current) {
  if (choosingCityLine_ || searching_ || !current.isValid() || current.row() == shownCityLine_) return;
  if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
  // Typing, the arrow keys, the list's own type-ahead or a click: the fields follow the line.
  if (!lbCity->selectionModel()->isSelected(current))
    lbCity->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
  actSetCityTimeZone(typingCity_);
}

void TFormAcs::ShowNoCity() {
  ClearDelivery();
  shownCityLine_ = -1;
  EditLatitude->setText("0N0 0");
  EditLongitude->setText("0W0 0");
  EditCounty->clear();
  btnOk->setEnabled(false);
}

void TFormAcs::EditCityEnter() {
  actSetCityTimeZone();
  btnOk->setFocus();
}

void TFormAcs::ClearDelivery() {
  result_ = TAtlasResult{};
  latitude_ = longitude_ = 0;
  zoneType_ = aztStandard;
  placeTaken_ = false;
}

void TFormAcs::actSetCityTimeZone(bool keepTypedCity) {
  if (UseOcx()) {
    answered_ = false;
    return;
  }
  if (searching_) return;
  ReadAtlasAgainWhenChanged();
  searching_ = true;
  struct TDone {
    bool &Flag;
    ~TDone() { Flag = false; }
  } done{searching_};

  const std::vector<int> selected = SelectedCityLines();
  const std::string city = selected.empty() ? EditCity->text().toStdString()
                                            : StripCityMarker(cityLines_->Line(selected.back()).toStdString());
  if (!selected.empty() && !keepTypedCity) EditCity->setText(QString::fromStdString(city));
  // A place given by the caller is not the list's line, unless its name is shared and the line
  // picks which.
  shownCityLine_ = selected.empty() || queryGiven_ ? -1 : selected.back();
  if (!queryGiven_) query_ = QString::fromStdString(AtlasOwnQuery(city, EditCountry->text().toStdString()));

  // Whatever this search does not find must not be delivered with the last place's values.
  // OK is set once, at the end, so that a click on it that ended the city field stands.
  ClearDelivery();
  bool complete = false;
  struct TEnable {
    QPushButton *Button;
    bool &Complete;
    ~TEnable() { Button->setEnabled(Complete); }
  } enable{btnOk, complete};
  const TAtlasSearch s =
      AtlasCitySearch(Atlas(), query_.toStdString(), selected, year_, month_, day_, hour_, minute_);
  query_ = QString::fromStdString(s.PlaceText);
  answered_ = s.Answered;
  choiceNeeded_ = s.ChoiceNeeded;
  searchResult_ = s.Result;
  if (s.Result < 0) {
    if (!isVisible()) {
      CentreOnMainWindow();
      show();
    }
    return;
  }
  for (const std::string &message : s.Messages) ShowError(QString::fromStdString(message));
  if (s.County) EditCounty->setText(QString::fromStdString(*s.County));
  if (!s.PlaceTaken) return;

  const TAtlasPlace &p = s.Place;
  latitude_ = p.LatitudeArcSeconds;
  longitude_ = p.LongitudeArcSeconds;
  result_.LatitudeText = QString::fromStdString(p.LatitudeText);
  result_.LongitudeText = QString::fromStdString(p.LongitudeText);
  result_.PlaceText = query_;
  EditLatitude->setText(result_.LatitudeText);
  EditLongitude->setText(result_.LongitudeText);
  placeTaken_ = true;
  // Without a zone the zone fields keep their texts, and OK waits for a zone picked by hand.
  if (!p.ZoneKnown) return;
  zoneType_ = p.ZoneType;
  result_.ZoneHours = p.ZoneHours;
  result_.ZoneInfo = QString::fromStdString(p.ZoneInfo);
  EditTimeType->setText(QString::fromStdString(p.Abbreviation));
  const int zone = zones_.Select(p.Offset, CBTimeZone->currentIndex());
  if (zone >= 0 && zone < CBTimeZone->count()) CBTimeZone->setCurrentIndex(zone);
  complete = true;
}

void TFormAcs::CBTimeZoneChange(int index) {
  if (UseOcx() || index < 0) return;
  char name[AtlasZoneNameSize] = {};
  const int offset = Atlas().GetZoneNameAtIndexA(name, index);
  const QString text = FromAtlas(name, std::strlen(name));
  result_.ZoneHours = offset / 900.0;
  result_.ZoneInfo = text;
  EditTimeType->setText(text);
  // The place of the last search with the zone chosen here is a whole result.
  if (placeTaken_) btnOk->setEnabled(true);
}

// --- OK ---

void TFormAcs::actTransferZoneLatLongData() {
  if (!btnOk->isEnabled()) return;
  if (deliverToDefLoc_) {
    emit DeliverToDefaultLocation(result_);
    deliverToDefLoc_ = false;
  } else {
    emit DeliverToChartEntry(result_);
  }
  hide();
}

// --- keys and focus ---

bool TFormAcs::eventFilter(QObject *watched, QEvent *event) {
  if ((watched == lbCountry || watched == lbCity) && event->type() == QEvent::KeyPress) {
    // Enter on a line of a list takes it as a click on the line would, and goes on as Enter in
    // its field does.
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == lbCountry) {
        Guard([this] { lbCountryClick(); });
        EditCity->setFocus();
      } else {
        Guard([this] { EditCityEnter(); });
      }
      return true;
    }
  }
  if (watched == EditCountry || watched == EditCity) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent *>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == EditCountry) Guard([this] { EditCountryEnter(); });
        else Guard([this] { EditCityEnter(); });
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && !searching_ && isVisible() && isActiveWindow()) {
      // Only a move inside the open dialog counts as leaving the field: not a message box, nor
      // the closing, whose failed search would show the dialog again.
      const auto reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        if (watched == EditCountry) Guard([this] { SetCountry(); });
        else Guard([this] { actSetCityTimeZone(); });
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
