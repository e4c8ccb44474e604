#include "shell/forms/AcsAtlasF.h"

#include "platform/forms/FormUtils.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/ProgramOptions.h"
#include "platform/Atlas.h"
#include "platform/AtlasLoader.h"
#include "platform/AtlasSearch.h"
#include "platform/Convert.h"
#include "platform/forms/MessageHook.h"

namespace {

// The suffix the atlas appends to a name that several places of the country share; the list
// shows it trimmed to " *".
constexpr const char *SharedSuffix = " *      ";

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
int PrefixLine(const QListWidget *list, const QString &text) {
  if (text.isEmpty()) return -1;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) return i;
  return -1;
}

}  // namespace

// The city lines' sizes as the delegate works them out, kept by row. Laying out a large country's
// list is mostly the shaping of each line's text for its size; a list read again for the same
// country is laid out from the kept sizes, the same ones, in a fraction of the time.
class TKeptSizeDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The lines are new: no size is known.
  void Forget(int rows) { sizes_.assign(static_cast<size_t>(std::max(rows, 0)), QSize()); }
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    // Another font or style gives other sizes.
    if (option.font != font_ || option.widget != widget_ || (option.widget && option.widget->style() != style_)) {
      std::fill(sizes_.begin(), sizes_.end(), QSize());
      font_ = option.font;
      widget_ = option.widget;
      style_ = option.widget ? option.widget->style() : nullptr;
    }
    const size_t row = static_cast<size_t>(index.row());
    if (index.row() >= 0 && row < sizes_.size() && sizes_[row].isValid()) return sizes_[row];
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.row() >= 0 && row < sizes_.size()) sizes_[row] = size;
    return size;
  }

private:
  mutable std::vector<QSize> sizes_;
  mutable QFont font_;
  mutable const QWidget *widget_ = nullptr;
  mutable const QStyle *style_ = nullptr;
};

namespace {

// Gives the pages of freed heap memory back to the system: the heap keeps them resident
// otherwise, for the next allocations of the run.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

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
  EditCity = Edit(this, "EditCity", false);
  lbCity = List(this, "lbCity");
  citySizes_ = new TKeptSizeDelegate(lbCity);
  lbCity->setItemDelegate(citySizes_);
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
  btnOk->setAutoDefault(false);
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
  connect(EditCountry, &QLineEdit::textEdited, this, [this] { Guard([this] { EditCountryChange(); }); });
  connect(EditCity, &QLineEdit::textEdited, this, [this] { Guard([this] { EditCityChange(); }); });
  connect(lbCountry, &QListWidget::itemClicked, this, [this] { Guard([this] { lbCountryClick(); }); });
  connect(lbCity, &QListWidget::itemClicked, this, [this] { Guard([this] { actSetCityTimeZone(); }); });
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
  const QRect frame = main->frameGeometry();
  move(frame.center() - QPoint(width() / 2, height() / 2));
  KeepOnScreen(this);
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
  else if (DeliverToChartEntry) DeliverToChartEntry(result_);
}

void TFormAcs::SetQuery(const QString &query) {
  query_ = query;
  queryGiven_ = true;
}

void TFormAcs::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  Guard([this] {
    RestoreCityList();
    FormShow();
  });
}

void TFormAcs::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) ReleaseCityList();
}

void TFormAcs::FormShow() {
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
  const int line = PrefixLine(lbCountry, typed);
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
  if (Atlas().SetCountryByNameA(CutUtf8(line, AtlasNameSize - 1).c_str()) < 0) {
    ShowWarning("Country was not set (dll)");
    return;
  }
  EditCountry->setText(line);
  FillCityList();
}

void TFormAcs::FillCityList() {
  cityList_ = {};
  const int country = Atlas().CurrentCountry();
  citySizes_->Forget(Atlas().GetCityCountOf(country));
  if (FillCityLines(country)) cityList_.Country = country;
}

bool TFormAcs::FillCityLines(int country) {
  lbCity->clear();
  const int n = Atlas().GetCityCountOf(country);
  // Added at once: one insertion of the model instead of one for each line.
  QStringList lines;
  lines.reserve(n);
  for (int i = 0; i < n; ++i) {
    char city[AtlasNameSize] = {};
    const int r = Atlas().GetCityOfCountryAtIndexA(city, country, i, SharedSuffix);
    // One box says it: the rest of the list would fail the same way.
    if (r == -1 || r == -2) {
      lbCity->addItems(lines);
      ShowError(r == -1 ? "Country was not set properly" : "City number is out of range");
      return false;
    }
    lines.append(FromAtlas(city, std::strlen(city)).trimmed());
  }
  lbCity->addItems(lines);
  return true;
}

void TFormAcs::ReleaseCityList() {
  TCityListKept &k = cityList_;
  if (k.Country < 0 || k.Released || lbCity->count() == 0) return;
  k.Rows = lbCity->count();
  k.Selected = SelectedCityLines();
  k.LastSelected = k.Selected.empty() ? QString() : lbCity->item(k.Selected.back())->text();
  k.CurrentRow = lbCity->currentRow();
  k.VerticalScroll = lbCity->verticalScrollBar()->value();
  k.HorizontalScroll = lbCity->horizontalScrollBar()->value();
  lbCity->clear();
  k.Released = true;
  ReturnFreedMemory();
}

void TFormAcs::RestoreCityList() {
  if (!cityList_.Released) return;
  const TCityListKept k = std::move(cityList_);
  cityList_ = {};
  if (!FillCityLines(k.Country) || lbCity->count() != k.Rows) return;
  cityList_.Country = k.Country;
  QItemSelectionModel *selection = lbCity->selectionModel();
  if (k.CurrentRow >= 0) selection->setCurrentIndex(lbCity->model()->index(k.CurrentRow, 0), QItemSelectionModel::NoUpdate);
  for (int row : k.Selected) selection->select(lbCity->model()->index(row, 0), QItemSelectionModel::Select);
  // The scroll ranges come from the lines' layout, which would otherwise wait for the painting.
  lbCity->doItemsLayout();
  lbCity->verticalScrollBar()->setValue(k.VerticalScroll);
  lbCity->horizontalScrollBar()->setValue(k.HorizontalScroll);
}

std::vector<int> TFormAcs::SelectedCityLines() const {
  if (cityList_.Released) return cityList_.Selected;
  std::vector<int> selected;
  for (const QListWidgetItem *item : lbCity->selectedItems()) selected.push_back(lbCity->row(item));
  std::sort(selected.begin(), selected.end());
  return selected;
}

QString TFormAcs::CityLineText(int row) const {
  if (cityList_.Released) return !cityList_.Selected.empty() && row == cityList_.Selected.back() ? cityList_.LastSelected : QString();
  const QListWidgetItem *item = lbCity->item(row);
  return item ? item->text() : QString();
}

// --- city ---

void TFormAcs::EditCityChange() {
  RestoreCityList();
  const QString typed = EditCity->text();
  const int line = PrefixLine(lbCity, typed);
  if (line < 0) return;
  lbCity->setCurrentRow(line);
  if (lbCity->item(line)->text().size() == typed.size()) actSetCityTimeZone();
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

void TFormAcs::actSetCityTimeZone() {
  if (UseOcx()) {
    answered_ = false;
    return;
  }
  if (searching_) return;
  searching_ = true;
  struct TDone {
    bool &Flag;
    ~TDone() { Flag = false; }
  } done{searching_};

  const std::vector<int> selected = SelectedCityLines();
  if (!selected.empty()) EditCity->setText(QString::fromStdString(StripCityMarker(CityLineText(selected.back()).toStdString())));
  if (!queryGiven_) query_ = QString::fromStdString(AtlasOwnQuery(EditCity->text().toStdString(), EditCountry->text().toStdString()));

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
    if (DeliverToDefaultLocation) DeliverToDefaultLocation(result_);
    deliverToDefLoc_ = false;
  } else if (DeliverToChartEntry) {
    DeliverToChartEntry(result_);
  }
  hide();
}

// --- keys and focus ---

bool TFormAcs::eventFilter(QObject *watched, QEvent *event) {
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
