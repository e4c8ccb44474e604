#include "shell/forms/ZodiacF.h"

#include <initializer_list>

#include "shell/ToolbarLayoutText.h"

#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/ReplaceQuestion.h"
#include "core/ChartViewState.h"
#include "core/YearCalendars.h"
#include "platform/AtlasLoader.h"

#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStringBuilder>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <ctime>

#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "core/TimeText.h"
#include "platform/Atlas.h"
#include "platform/AtlasLoader.h"
#include "platform/Convert.h"
#include "platform/FileWrite.h"
#include "platform/ReadFile.h"
#include "platform/SaveFile.h"
#include "platform/TextLines.h"
#include "platform/GlyphFont.h"
#include "platform/SelectionRows.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/CommandKeys.h"
#include "shell/ChartFiles.h"
#include "shell/VersionInfo.h"
#include "platform/HelpTopics.h"
#include "platform/forms/Help.h"

namespace {

const char *const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The summary's own words for the options' items (they differ from the options' lists).
// One field of a settings model as the store holds it: its default when nothing is stored.
// False when the stored text is not a value of the field.
template <class Model, class T>
bool StoredField(const TSettingsStore &store, T Model::*field, T &value) {
  Model m;
  const auto *row = Model::Table().FieldOf(m, m.*field);
  if (!row || TSettingsTable<Model>::Read(store, *row, m) == TSettingsTable<Model>::Rejected) return false;
  value = m.*field;
  return true;
}

// The stored item of a field among count items, or -1 when the stored text is none of them.
template <class Model>
int StoredItem(const TSettingsStore &store, int Model::*field, int count) {
  int value = -1;
  return StoredField(store, field, value) && value >= 0 && value < count ? value : -1;
}

template <class Model>
QString StoredText(const TSettingsStore &store, std::string Model::*field) {
  std::string text;
  StoredField(store, field, text);
  return QString::fromStdString(text);
}

void SetFromList(QLabel *label, int index, const QStringList &texts) {
  if (index >= 0 && index < texts.size()) label->setText(texts[index]);
}

void SetFromList(QLabel *label, int index, const char *const *items, int count) {
  if (index >= 0 && index < count) label->setText(items[index]);
}

// A line of the settings summary takes the room its text needs; the folder, which can be of any
// length, takes no less than a short one's.
// A row of the settings summary: its caption made first, so that a screen reader, which reads
// the window's texts in the order they were made, says the caption before the value.
QLabel *SummaryRow(QFormLayout *form, const char *caption, const char *name, QWidget *parent) {
  auto *captionLabel = new QLabel(caption, parent);
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  captionLabel->setBuddy(label);
  if (QLatin1StringView(name) == "STSwEphDir") label->setMinimumWidth(140);
  form->addRow(captionLabel, label);
  return label;
}

}  // namespace

QString ClockDateText(int dateStyle, const QString &w, int day, int month, int year, const QString &time) {
  const QString m = (month >= 1 && month <= 12) ? kMonths[month - 1] : QString();
  const QString d = QString::number(day);
  const QString y = QString::number(year);
  switch (dateStyle) {
    case 0: return " " + w + ",  " + d + " " + m + ", " + y + "  " + time;
    case 2: return " " + w + ",  " + y + ", " + m + " " + d + "  " + time;
    default: return " " + w + ",  " + m + " " + d + ", " + y + "  " + time;
  }
}

TFormZodiac::TFormZodiac(QWidget *parent, ChartSession *session)
    : QMainWindow(parent),
      session_(session) {
  // The summary shows what the settings windows saved.
  for (TSettingsNotices *model : std::initializer_list<TSettingsNotices *>{
           &session_->OptionsModel(), &session_->DesignModel(), &session_->TimeLordsModel()})
    connect(model, &TSettingsNotices::Saved, this, &TFormZodiac::RestoreMainProgramSettings);
  // The clock reads its date in the options' order.
  connect(session_.get(), &ChartSession::DateStyleChanged, this,
          [this](TDateStyle style) { defLocDateTime_.SetDateStyle(style); });
  connect(&chartLines_, &ChartListStore::ChartChosen, this, &TFormZodiac::SelectChosenLine);
  setObjectName("FormZodiac");
  setWindowTitle("Horion");
  BuildActions();
  BuildMenus();
  BuildToolBars();
  BuildClient();
  BuildStatusBar();
  FormCreate();
}

TFormZodiac::~TFormZodiac() {
  // FormDestroy: the bounds (written already when the window was closed), then the font leaves
  // the font table; its file stays.
  if (!savedAtClose_) {
    try {
      SaveMainFormPosition();
    } catch (const std::exception &e) {
      TSettingsStore::Notice(e.what());
    }
  }
  if (fontInstalled_) UninstallGlyphFont();
}

void TFormZodiac::FormCreate() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Numbers in files and settings are written with "." and ":" whatever the locale. Qt's
  // application object has taken LC_NUMERIC from the desktop; the C library's conversions, ours
  // and those of the libraries we call, go back to ".". Ours do not rely on it.
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");

  // The start's splash screen is up already: the program block shows it before it makes this
  // window, the first of all.
  deletedCount_ = 0;
  firstShow_ = true;
  // The application's hints reach panel 3 through the status-tip events (see event()).
  WriteGlyphFont();
}

void TFormZodiac::WriteGlyphFont() {
  QString error;
  fontInstalled_ = InstallGlyphFont(".", &error);
  if (!error.isEmpty()) {
    // The font still serves from the resource; the user learns why the file is missing, with
    // whatever else the start has to say.
    glyphFontNotice_ = error;
    return;  // the atlas version is skipped with it, as the start-up has always done
  }
  atlasVersionShown_ = true;
  ShowAtlasVersion();
}

void TFormZodiac::SetAtlasLoader(TAtlasLoader *loader) {
  atlasLoader_ = loader;
  ShowAtlasVersion();  // when the atlas was read before it was handed over
}

void TFormZodiac::ShowAtlasVersion() {
  // Skipped with the rest of the creation when the font file could not be written.
  if (!atlasVersionShown_) return;
  // No atlas handed over yet, or it is still being read: its version shows when it is.
  TAtlasLoader *loader = atlasLoader_;
  if (!loader || !loader->Ready()) return;
  // The atlas library's version divided by 100 (1.15 for 115), or "Not Found" when it fails.
  QString atlas = "Not Found";
  try {
    if (TAtlas *a = loader->Atlas()) {
      const int version = a->VersionNumber();
      if (version >= 0) atlas = QString::fromStdString(FloatToStr(version / 100.0));
      // Said once, here: the shorter list finds far fewer places, a list read in part some fewer.
      if (version >= 0 && !a->PlaceListNote().empty())
        atlas += " (" + QString::fromStdString(a->PlaceListNote()) + ")";
      // Without the whole list, missing or damaged, the summary names the command that fetches
      // it, on a line of its own, so that the command is not broken at a hyphen. Where only its
      // index could not be written, fetching it again would mend nothing.
      if (version >= 0 && a->PlaceListWanted()) atlas += "\n" + QString(FetchAtlasHint);
    }
  } catch (const std::exception &) {
  }
  if (STAtlas->text() == atlas) return;
  STAtlas->setText(atlas);
  // Come after the first paint, the new text is laid out in one round, and painted once.
  if (isVisible()) SettleLayout();
}

// ---------------------------------------------------------------------------------------------
// Actions, menus and toolbars

QAction *TFormZodiac::MakeAction(const char *name, const char *caption, const QKeySequence &shortcut,
                                 const char *hint, int image) {
  auto *action = new QAction(caption, this);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  const QString text = hint;
  const int bar = text.indexOf('|');
  action->setToolTip(bar < 0 ? text : text.left(bar));
  action->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
  SetActionImage(action, image);
  actions_.append(action);
  return action;
}

const TImageList &TFormZodiac::Images() const { return ProgramImages(); }

QAction *TFormZodiac::Action(const QString &name) const {
  for (QAction *a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

void TFormZodiac::BuildActions() {
  namespace I = ImageIndex;
  MakeAction("actNewCht", "&New ...", QKeySequence(Qt::Key_Insert), "New| Sets up a new birth chart", I::New);
  MakeAction("actOpenCht", "&Open ...", QKeySequence("Ctrl+O"), "Open| Opens a previously saved birth chart", I::Open);
  MakeAction("actSaveChtAs", "&Save As ...", QKeySequence("Ctrl+S"),
             "Save As| Saves the currently selected birth chart", I::SaveAs);
  MakeAction("actEdit", "&Edit ...", QKeySequence("Shift+Ins"), "Edit| Edit the details of the selected birth chart",
             I::Edit);
  MakeAction("actDelete", "&Delete", QKeySequence("Shift+Del"), "Delete| Deletes the currently selected charts", I::Delete);
  MakeAction("actClearChtList", "Clear &List", QKeySequence("Ctrl+L"),
             "Clear List| Clears the list box of all birth charts", I::Clear);
  MakeAction("actRetain", "&Retain", QKeySequence("Ctrl+R"),
             "Retain| Keeps the currently selected charts for your next program run", I::Retain);
  MakeAction("actClearRetained", "&Clear Retained", QKeySequence("Ctrl+Del"),
             "Clear Retained| Clears the retained charts file of preloaded charts", I::ClearRetained);
  MakeAction("actExit", "E&xit", QKeySequence(), "Exit| Shuts down the application", I::Exit);
  MakeAction("actCustomize", "&Customize tools ...", QKeySequence(),
             "Toolbar Settings| Set various options for the selection and appearance of your tool buttons", I::Customize);
  MakeAction("actEditOptions", "&Main Options ...", QKeySequence(Qt::Key_F3),
             "Main Options| Edit main program default options", I::MainOptions);
  MakeAction("actChartDesigner", "Chart &Designer ...", QKeySequence(Qt::Key_F2),
             "Chart Designer| View the chart designer to set glyph colors, visibility, size, etc...", I::ChartDesigner);
  MakeAction("actChartStats", "&Uni-Wheel", QKeySequence("Ctrl+U"), "View Chart| View currently selected chart", I::UniWheel);
  MakeAction("actViewBiWheel", "&Bi-Wheel ...", QKeySequence("Ctrl+B"),
             "View Bi-Wheel| Set up a bi-wheel from available charts", I::BiWheel);
  MakeAction("actBusyPlace", "&Chrematisticoi...", QKeySequence(Qt::Key_F4),
             "House Settings| Set the houses that are profitable / busy places", I::Chrematisticoi);
  MakeAction("actTimeLords", "&Time Lords...", QKeySequence(Qt::Key_F5),
             "Time Lord Settings| Display settings for time lords", ImageIndex::TimeLordSettings);
  MakeAction("actDefaultLocation", "&Default Location ...", QKeySequence(Qt::Key_F6),
             "Default Location| Set default location and time zone for current planet/angle calculations", I::DefaultLocation);
  MakeAction("actHtmlOptions", "&Html Options...", QKeySequence(Qt::Key_F7),
             "Html Report Options| Set your html report formatting options", I::HtmlOptions);
  MakeAction("actContents", "&Contents ...", QKeySequence(Qt::Key_F1),
             "Help Contents| View main help file for the application", ImageIndex::Help);
  MakeAction("actStartupTips", "&Tips ...", QKeySequence(), "Tips", I::Tips);
  MakeAction("actAbout", "&About ...", QKeySequence(), "About| Author and general program information", I::About);

  // The windows behind these are not part of the program yet: chart view and bi-wheel setup.
  auto on = [this](const char *name, void (TFormZodiac::*handler)(), bool active) {
    connect(Action(name), &QAction::triggered, this, [this, handler, active] {
      if (active && !isActiveWindow()) return;
      try {
        (this->*handler)();
      } catch (const std::exception &e) {
        ShowError(this, e);
      }
    });
  };
  on("actDelete", &TFormZodiac::actDeleteExecute, true);
  on("actClearChtList", &TFormZodiac::actClearChtListExecute, true);
  on("actClearRetained", &TFormZodiac::actClearRetainedExecute, true);
  on("actExit", &TFormZodiac::actExitExecute, true);
  on("actCustomize", &TFormZodiac::actCustomizeExecute, false);
  on("actEditOptions", &TFormZodiac::actEditOptionsExecute, false);
  on("actChartDesigner", &TFormZodiac::actChartDesignerExecute, false);
  on("actBusyPlace", &TFormZodiac::actBusyPlaceExecute, false);
  on("actTimeLords", &TFormZodiac::actTimeLordsExecute, false);
  on("actHtmlOptions", &TFormZodiac::actHtmlOptionsExecute, false);
  on("actStartupTips", &TFormZodiac::actStartupTipsExecute, false);
  on("actAbout", &TFormZodiac::actAboutExecute, false);
  on("actContents", &TFormZodiac::actContentsExecute, false);
  on("actNewCht", &TFormZodiac::actNewChtExecute, true);
  on("actChartStats", &TFormZodiac::ViewSelectedChart, true);
  on("actViewBiWheel", &TFormZodiac::actViewBiWheelExecute, false);
  on("actEdit", &TFormZodiac::actEditExecute, true);
  on("actDefaultLocation", &TFormZodiac::actDefaultLocationExecute, false);
  // Open and Retain need the main window shown, not active.
  auto shown = [this](const char *name, void (TFormZodiac::*handler)()) {
    connect(Action(name), &QAction::triggered, this, [this, handler] {
      if (!isVisible()) return;
      try {
        (this->*handler)();
      } catch (const std::exception &e) {
        ShowError(this, e);
      }
    });
  };
  shown("actOpenCht", &TFormZodiac::actOpenChtExecute);
  shown("actRetain", &TFormZodiac::actRetainExecute);
  connect(Action("actSaveChtAs"), &QAction::triggered, this, [this] {
    if (!isActiveWindow()) return;
    try {
      SaveChartAs();
    } catch (const std::exception &e) {
      ShowError(this, e);
    }
  });
  for (QAction *a : actions_) addAction(a);  // shortcuts work while the toolbars are hidden
  // The desktop's keys after the window's own.
  AddStandardKey(Action("actNewCht"), QKeySequence::New);
  AddStandardKey(Action("actSaveChtAs"), QKeySequence::SaveAs);
  AddStandardKey(Action("actExit"), QKeySequence::Quit);
  ShowKeysInToolTips(this);
}

void TFormZodiac::BuildMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName("MainMenuBar");
  auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
    for (const char *name : names) {
      if (QString(name) == "-") menu->addSeparator();
      else menu->addAction(Action(name));
    }
  };
  QMenu *chart = bar->addMenu("&Chart");
  add(chart, {"actNewCht", "actOpenCht", "-", "actSaveChtAs", "actEdit", "actDelete", "actClearChtList", "-",
              "actRetain"});
  // The same action, captioned apart in this menu.
  auto *clearRetained = new QAction("Cle&ar Retained", this);
  clearRetained->setObjectName("mnuClearRetained");
  QAction *act = Action("actClearRetained");
  clearRetained->setStatusTip(act->statusTip());
  clearRetained->setIcon(act->icon());
  // The key stays with the action itself (a second binding would make it ambiguous); the menu
  // shows it in its shortcut column all the same.
  clearRetained->setShortcut(QKeySequence());
  clearRetained->setText(clearRetained->text() + '\t' + act->shortcut().toString(QKeySequence::NativeText));
  connect(clearRetained, &QAction::triggered, act, &QAction::trigger);
  connect(act, &QAction::changed, clearRetained, [clearRetained, act] { clearRetained->setEnabled(act->isEnabled()); });
  chart->addAction(clearRetained);
  add(chart, {"-", "actExit"});
  add(bar->addMenu("&Edit"), {"actCustomize", "actEditOptions", "actChartDesigner"});
  add(bar->addMenu("&View"), {"actChartStats", "actViewBiWheel"});
  add(bar->addMenu("&Settings"), {"actBusyPlace", "actTimeLords", "actDefaultLocation", "actHtmlOptions"});
  add(bar->addMenu("&Help"), {"actContents", "actStartupTips", "-", "actAbout"});
  for (QMenu *menu : bar->findChildren<QMenu *>()) connect(menu, &QMenu::aboutToShow, this, &TFormZodiac::UpdateActions);
}

void TFormZodiac::BuildToolBars() {
  struct Def {
    const char *Name, *Title, *Prefix;
    std::initializer_list<const char *> Actions;
  };
  // In the order their settings are written.
  const Def defs[] = {
      {"tbFileOptions", "File Options Toolbar", "tbfo",
       {"actNewCht", "actOpenCht", "actSaveChtAs", "actEdit", "actDelete", "actClearChtList", "actRetain",
        "actClearRetained", "actExit"}},
      {"tbAppOptions", "Application Options Toolbar", "tbao", {"actChartDesigner", "actEditOptions", "actCustomize"}},
      {"tbSettings", "Settings Toolbar", "tbc", {"actBusyPlace", "actTimeLords", "actDefaultLocation", "actHtmlOptions"}},
      {"tbHelp", "Help Toolbar", "tbh", {"actContents", "actStartupTips", "actAbout"}},
      {"tbViews", "Views Toolbar", "tbv", {"actChartStats", "actViewBiWheel"}},
  };
  for (const Def &def : defs) {
    auto *bar = new QToolBar(def.Title, this);
    bar->setObjectName(def.Name);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(22, 22));
    addToolBar(Qt::TopToolBarArea, bar);
    toolBars_.append(bar);
    TToolBarLayout layout{bar, def.Prefix, {}, {}};
    for (const char *name : def.Actions) {
      layout.Order.append(Action(name));
      layout.Shown.append(true);
    }
    layouts_.push_back(layout);
    layouts_.back().Rebuild();
  }
}

// ---------------------------------------------------------------------------------------------
// The client area: chart list, settings summary, information panel

void TFormZodiac::BuildClient() {
  auto *splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("Splitter1");
  LBChartData = new QListView(splitter);
  LBChartData->setObjectName("LBChartData");
  LBChartData->setAccessibleName("Charts");
  LBChartData->setModel(&chartLines_);
  LBChartData->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LBChartData->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LBChartData->setMinimumWidth(80);
  // Every line is one line of the list's font: laying out a long list costs nothing per line.
  LBChartData->setUniformItemSizes(true);
  LBChartData->setToolTip("Double click charts in this list box to view them");
  LBChartData->setStatusTip("Double click charts in this list box to view them");
  connect(LBChartData->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (selectingFromCode_) return;
    LBChartDataClick();
    UpdateActions();
  });
  connect(LBChartData->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!selectingFromCode_) NoteCurrentLine();
  });
  connect(LBChartData, &QListView::doubleClicked, this, [this] {
    if (QAction *view = Action("actChartStats"); view->isEnabled()) view->trigger();
  });

  auto *right = new QWidget(splitter);
  auto *rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(4, 0, 0, 0);
  PageControl = new QTabWidget(right);
  PageControl->setObjectName("PageControl");
  rightLayout->addWidget(PageControl, 1);

  // Tab "Main Settings"
  auto *mainTab = new QWidget(PageControl);
  auto *mainLayout = new QVBoxLayout(mainTab);
  auto *group = new QGroupBox("Main Settings", mainTab);
  group->setObjectName("GBMainSettings");
  auto *form = new QFormLayout(group);
  SummaryRow(form, "Zodiac:", "STZodiac", group);
  SummaryRow(form, "Ayanamsa:", "STAyanamsa", group);
  SummaryRow(form, "Coordinates:", "STCoordinates", group);
  SummaryRow(form, "Dynamical Houses:", "STHouseSys", group);
  SummaryRow(form, "Nodes:", "STNodes", group);
  SummaryRow(form, "Swiss Ephemeris Dir:", "STSwEphDir", group);
  STAtlas = SummaryRow(form, "ACS Atlas Version:", "STAtlas", group);
  // A note on the place list follows the version: wrapped, it stays inside the window.
  STAtlas->setWordWrap(true);
  auto *dignities = new QLabel("Essential Dignities:", group);
  QFont bold = dignities->font();
  bold.setBold(true);
  dignities->setFont(bold);
  form->addRow(dignities);
  SummaryRow(form, "Trigons:", "STTrigonType", group);
  SummaryRow(form, "Limits:", "STBoundType", group);
  mainLayout->addWidget(group);
  MemoInfo = new QPlainTextEdit(mainTab);
  MemoInfo->setObjectName("MemoInfo");
  MemoInfo->setReadOnly(true);
  MemoInfo->hide();
  mainLayout->addWidget(MemoInfo);
  mainLayout->addStretch();
  // Each page scrolls where the screen has no room for all of it (a large font on a small screen).
  PageControl->addTab(ScrollingPage(mainTab), "Main Settings");

  // Tab "Time Lord Settings"
  auto *tlTab = new QWidget(PageControl);
  auto *tlLayout = new QGridLayout(tlTab);
  int groupCount = 0;
  auto addGroup = [&](const char *title, std::initializer_list<std::pair<const char *, const char *>> rows) {
    auto *box = new QGroupBox(title, tlTab);
    auto *boxForm = new QFormLayout(box);
    boxForm->setContentsMargins(6, 2, 6, 2);
    boxForm->setVerticalSpacing(1);
    for (const auto &[label, name] : rows) SummaryRow(boxForm, label, name, box);
    tlLayout->addWidget(box, groupCount % 3, groupCount / 3);
    ++groupCount;
  };
  addGroup("Ascensions / Circumambulations:", {{"Ascensional Type:", "STAscType"}, {"Limits Used:", "STAscLimits"}});
  addGroup("Profections:", {{"Profection Type:", "STProfType"},
                            {"Length of Year:", "STYearLength"},
                            {"Daily Prof Scaling:", "STDyScale"}});
  addGroup("Decennials:", {{"Calendar Type:", "STCalendar"}, {"Procedure:", "STDecProc"}});
  addGroup("Quarters of the Moon:", {{"Length of Year:", "STQtrYrLength"}, {"Major Period Length:", "STQtrMajPeriod"}});
  addGroup("129 Year System:", {{"Calendar Type:", "ST129Calendar"}, {"Procedure:", "ST129Proc"}});
  addGroup("Zodiacal Aphesis:", {{"Calendar Type:", "STAphesisType"}, {"Loose Bond in Major:", "STLBondType"}});
  tlLayout->setRowStretch(3, 1);
  PageControl->addTab(ScrollingPage(tlTab), "Time Lord Settings");

  // Information panel
  auto *info = new QFrame(right);
  info->setObjectName("PanelInfo");
  info->setFrameShape(QFrame::StyledPanel);
  auto *infoLayout = new QGridLayout(info);
  // The panel shows the user's own texts: never as markup, whatever they hold.
  STName = new QLabel(info);
  STName->setObjectName("STName");
  STName->setTextFormat(Qt::PlainText);
  STName->setFont(bold);
  infoLayout->addWidget(STName, 0, 0, 1, 2);
  auto named = [info](const char *name) {
    auto *label = new QLabel(info);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
  };
  // Each caption is made before its values, which a screen reader then reads after it.
  auto row = [&](int r, const char *caption, std::initializer_list<std::pair<QLabel **, const char *>> labels) {
    if (caption) infoLayout->addWidget(new QLabel(caption, info), r, 0);
    auto *line = new QHBoxLayout;
    for (const auto &[label, name] : labels) line->addWidget(*label = named(name));
    line->addStretch();
    infoLayout->addLayout(line, r, 1);
  };
  row(1, "Date:", {{&STDate, "STDate"}});
  row(2, "Time:", {{&STTime, "STTime"}, {&STTimeZone, "STTimeZone"}});
  row(3, "Location:", {{&STPlaceName, "STPlaceName"}});
  row(4, nullptr, {{&STLatitude, "STLatitude"}, {&STLongitude, "STLongitude"}});
  ImageSaved = named("ImageSaved");
  QPixmap disk(18, 18);
  disk.fill(Qt::transparent);
  {
    QPainter p(&disk);
    p.setBrush(QColor(40, 90, 160));
    p.setPen(QColor(20, 40, 90));
    p.drawRect(1, 1, 15, 15);
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 9, 5);
  }
  ImageSaved->setPixmap(disk);
  ImageSaved->setToolTip("This chart is saved");
  ImageSaved->setStatusTip("This chart is saved");
  ImageSaved->hide();
  infoLayout->addWidget(ImageSaved, 0, 2, Qt::AlignRight);
  infoLayout->setColumnStretch(1, 1);
  rightLayout->addWidget(info);

  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({220, 460});
  setCentralWidget(splitter);
}

void TFormZodiac::BuildStatusBar() {
  QStatusBar *bar = statusBar();
  bar->setObjectName("SBMain");
  bar->setSizeGripEnabled(true);
  const int widths[4] = {250, 90, 90, 300};
  // The clock's panels hold its widest texts in the desktop's font.
  const QString widest[3] = {ClockDateText(0, "Wednesday", 28, 9, 2026, QString::fromStdString(TimeToStr(0.99999))),
                             " As: " + QString::fromStdString(defLocChart_.FormatPosition(false, 268.99)),
                             " Mc: " + QString::fromStdString(defLocChart_.FormatPosition(false, 268.99))};
  for (int i = 0; i < 4; ++i) {
    auto *panel = new QLabel(bar);
    panel->setObjectName(QString("SBMainPanel%1").arg(i));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    if (i < 3)
      panel->setFixedWidth(std::max(widths[i], panel->fontMetrics().horizontalAdvance(widest[i] + "  ") +
                                                   2 * panel->frameWidth()));
    else {
      // The hints take what the clock leaves them, and give way on a narrow screen.
      panel->setMinimumWidth(std::min(widths[i], 12 * panel->fontMetrics().averageCharWidth()));
      panel->setWordWrap(true);  // a long hint takes a second line rather than being cut
      // and no more, so that the bar stays as low on a narrow window as on a wide one; a longer
      // hint shows its beginning
      panel->setMaximumHeight(2 * panel->fontMetrics().lineSpacing() + 2 * panel->frameWidth() + 2);
      panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    bar->addPermanentWidget(panel, i == 3 ? 1 : 0);
    panels_.append(panel);
  }
  panels_[3]->setText(" Application hints show here pertaining to the position of the mouse");
  clock_ = new QTimer(this);
  clock_->setObjectName("StatusBarTimer");
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, [this] {
    try {
      StatusBarTimer();
    } catch (const std::exception &e) {
      // A failed tick shows its message in the hint panel instead of a box every second.
      panels_[0]->setText(" " + QString::fromUtf8(e.what()));
    }
  });
}

QString TFormZodiac::PanelText(int panel) const {
  return panel >= 0 && panel < panels_.size() ? panels_[panel]->text() : QString();
}

void TFormZodiac::ShowHintSB(const QString &hint) { panels_[3]->setText(" " + hint); }

bool TFormZodiac::event(QEvent *event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHintSB(static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

// ---------------------------------------------------------------------------------------------
// Showing, hiding, closing

void TFormZodiac::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  try {
    FormShow();
  } catch (const std::exception &e) {
    ShowError(this, e);
  }
}

void TFormZodiac::hideEvent(QHideEvent *event) {
  QMainWindow::hideEvent(event);
  if (event->spontaneous()) return;
  try {
    FormHide();
  } catch (const std::exception &e) {
    ShowError(this, e);
  }
}

void TFormZodiac::closeEvent(QCloseEvent *event) {
  emit CustomizeToolsToClose();
  QMainWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  // Closing the main window ends the run: what it saves is written before the run ends, so that
  // a failure can still be told and answered. The box stays until the user chooses.
  for (;;) {
    const QString failure = SaveAtClose();
    if (failure.isEmpty()) break;
    const QMessageBox::StandardButton answer = MessageHook::AskRetryOrDiscard(
        this, "The settings could not be saved.\n\n" + failure +
                  "\n\nRetry to try again, close without saving, or cancel to stay in the program.");
    if (answer == QMessageBox::Retry) continue;
    if (answer != QMessageBox::Discard) {
      event->ignore();
      return;
    }
    break;
  }
  savedAtClose_ = true;  // the hiding and the destruction that follow write nothing more
  hide();
  // Closing the main window ends the run, whatever other windows are open.
  QCoreApplication::quit();
}

// The bounds and the toolbars in one write of the settings file; the reasons it failed, one a
// line, or empty.
QString TFormZodiac::SaveAtClose() {
  QStringList failures;
  TSettingsBatch batch;
  try {
    SaveMainFormPosition();
    SaveToolBarSettings(true);
  } catch (const std::exception &e) {
    failures << QString::fromStdString(e.what());
  }
  try {
    batch.Commit();
  } catch (const std::exception &e) {
    failures << QString::fromStdString(e.what());
  }
  return failures.join('\n');
}

void TFormZodiac::FormShow() {
  setWindowTitle("Horion");
  LoadVersionInfo();
  // The atlas lookup's lists are filled before its first lookup, without it being seen.
  emit FillAtlasUnseen();  // or when the atlas is read
  emit RestoreSettingsWindows();
  if (isSignalConnected(QMetaMethod::fromSignal(&TFormZodiac::DefaultLocationToRestore)))
    emit DefaultLocationToRestore();
  else
    ApplyStoredDefaultLocation();
  RestoreMainProgramSettings();
  RestoreToolBarSettings();
  if (firstShow_ && QFile::exists(ChartFiles::RetainedFileName)) RestoreRetainedCharts();
  firstShow_ = false;
  AssignGlyphFont();
  session_->ViewState().SetCaption(bcChartPair);
  UpdateActions();
  // The atlas read while the windows were made: its word of it is still on its way.
  ShowAtlasVersion();
  SettleLayout();
}

void TFormZodiac::SettleLayout() {
  // What the show changed (the summary's texts, the width for the widest page) climbs the
  // widgets one level a turn of the event loop, and the window would be painted again at each
  // level once it is on the screen: it is laid out whole now, before its first paint. A
  // level's request is handed on when the one below is handled, so there are as many rounds
  // as the window has levels.
  int levels = 0;
  for (const QWidget *w : findChildren<QWidget *>()) {
    int level = 0;
    for (const QWidget *up = w; up && up != this; up = up->parentWidget()) ++level;
    levels = std::max(levels, level);
  }
  for (int round = 0; round <= levels; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TFormZodiac::AssignGlyphFont() {
  emit GlyphFontAssigned();
}

void TFormZodiac::FormHide() {
  if (savedAtClose_) return;
  TSettingsBatch batch;  // the bounds and the toolbars in one write
  SaveMainFormPosition();
  SaveToolBarSettings();
  batch.Commit();
}

void TFormZodiac::LoadVersionInfo() {
  versionLines_ = VersionInfoLines();
  if (versionLines_.empty()) versionLines_.push_back("No version info");
  SetMemoLines(MemoInfo, versionLines_);
}

std::vector<std::string> TFormZodiac::VersionLines() const { return versionLines_; }

void TFormZodiac::SaveMainFormPosition() {
  TSettingsStore store;
  TSettingsBatch batch(store);
  // The outer bounds, the frame included, as they are read back.
  const QRect frame = WindowFrame(this);
  store.WriteInteger("MainForm", "MfTop", frame.y());
  store.WriteInteger("MainForm", "MfLeft", frame.x());
  store.WriteInteger("MainForm", "MfWidth", frame.width());
  store.WriteInteger("MainForm", "MfHeight", frame.height());
  batch.Commit();
}

void TFormZodiac::RestoreMainProgramSettings() {
  TSettingsStore store;
  RestoreMainBounds(store);
  ShowOptionsSummary(store);
  ShowTimeLordSummary(store);
  WidenForTheWidestPage();
}

QLabel *TFormZodiac::SummaryField(const char *name) const { return findChild<QLabel *>(name); }

void TFormZodiac::RestoreMainBounds(const TSettingsStore &store) {
  auto readInt = [&store](const char *section, const char *name, int deflt) {
    int value = deflt;
    return TryStrToInt(Trim(store.ReadString(section, name, std::to_string(deflt))), value) ? value : deflt;
  };
  const int top = readInt("MainForm", "MfTop", 0);
  const int left = readInt("MainForm", "MfLeft", 0);
  const int w = readInt("MainForm", "MfWidth", 800);
  const int h = readInt("MainForm", "MfHeight", 600);
  SetWindowFrame(this, UsableBounds(this, left, top, w, h, QRect(0, 0, 800, 600)));
}

// The options tab: the stored program options.
void TFormZodiac::ShowOptionsSummary(const TSettingsStore &store) {
  using O = ProgramOptions;
  const int zodiac = StoredItem(store, &O::Zodiac, O::ZodiacCount);
  if (zodiac >= 0) {
    SummaryField("STZodiac")->setText(O::SiderealModeOf(zodiac) == TZodiac::Tropical ? "Tropical" : "Sidereal");
    SummaryField("STAyanamsa")->setText(O::Zodiacs[zodiac].Summary);
  }
  SetFromList(SummaryField("STCoordinates"), StoredItem(store, &O::Coord, O::CoordCount), O::CoordItems, O::CoordCount);
  if (const int house = StoredItem(store, &O::HouseSys, O::HouseSysCount); house >= 0)
    SummaryField("STHouseSys")->setText(O::HouseSystems[house].Item);
  SetFromList(SummaryField("STNodes"), StoredItem(store, &O::NodeType, O::NodeTypeCount), O::NodeTypeItems,
              O::NodeTypeCount);
  // The folder the ephemeris driver uses when none is stored.
  SummaryField("STSwEphDir")->setText(StoredText(store, &O::EphPath));
  SetFromList(SummaryField("STTrigonType"), StoredItem(store, &O::TrigonType, O::TrigonTypeCount), O::TrigonTypeItems,
              O::TrigonTypeCount);
  SetFromList(SummaryField("STBoundType"), StoredItem(store, &O::BoundType, O::BoundTypeCount), O::BoundTypeItems,
              O::BoundTypeCount);

}

// The time-lord tab: the systems' live settings where the window holds them, the others as stored.
void TFormZodiac::ShowTimeLordSummary(const TSettingsStore &store) {
  TimeLordSettings live;
  live = session_->TimeLords();
  SummaryField("STAscType")->setText(QString(live.AscensionType == 0 ? "Dorothean " : "Ptolemaic ") +
                              (live.UseEclLat ? "w/ latitude" : "no latitude"));
  SetFromList(SummaryField("STAscLimits"), live.BoundType, {"Egyptian", "Ptolemy", "Valens"});
  using TL = TimeLordSettings;
  SetFromList(SummaryField("STProfType"), StoredItem(store, &TL::DayProfType, 2), {"Valens", "Lunar"});
  SummaryField("STYearLength")->setText(StoredText(store, &TL::ProfYrLength));
  SetFromList(SummaryField("STDyScale"), StoredItem(store, &TL::DyProfScale, 2), {"30/mo", "365/yr"});
  SummaryField("STCalendar")->setText(CalendarItem(PlanetaryCalendarItems, live.DateType).Summary);
  SummaryField("STDecProc")->setText(QString(live.Level34Dec == 0 ? "Valens " : "Hephastio ") +
                              (live.DecStart == 0 ? "w/ chrematistikos" : "w/o chrematistikos"));
  // The year length the quarters' engines use when none is stored.
  SummaryField("STQtrYrLength")->setText(StoredText(store, &TL::QtrYrLength) + " days");
  SummaryField("STQtrMajPeriod")->setText(StoredText(store, &TL::QtrMajPeriod) + " years");
  SummaryField("ST129Calendar")->setText(CalendarItem(PlanetaryCalendarItems, live.DateType129).Summary);
  SummaryField("ST129Proc")->setText(live.Start129 == 0 ? "By chrematistikos" : "By sect");
  const int aphesis = StoredItem(store, &TL::AphesisType, CalendarItemCount(AphesisCalendarItems));
  if (aphesis >= 0) SummaryField("STAphesisType")->setText(AphesisCalendarItems[aphesis].Summary);
  SetFromList(SummaryField("STLBondType"), StoredItem(store, &TL::LooseBondType, 2), {"Never", "Always"});

}

void TFormZodiac::WidenForTheWidestPage() {
  // A hidden page's texts reach the tab set's minimum only once the page is shown: they count
  // now, so that the window opens wide enough for its widest page with the chart list beside it.
  for (int i = 0; i < PageControl->count(); ++i) {
    QWidget *page = PageControl->widget(i);
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) box->updateGeometry();
    page->updateGeometry();
  }
  auto *splitter = static_cast<QSplitter *>(centralWidget());
  const int pages = splitter->widget(1)->minimumSizeHint().width();
  // The list keeps room for a short name; a longer one it shows cut, as its width is the user's.
  const int list = 16 * LBChartData->fontMetrics().averageCharWidth();
  const int need = splitter->handleWidth() + pages + list;
  if (width() < need) {
    const QRect room = screen()->availableGeometry();
    QRect frame = WindowFrame(this);
    frame.setWidth(std::min(room.width(), frame.width() + need - width()));
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width()));
    SetWindowFrame(this, frame);
    splitter->setSizes({list, width() - list});
  }
}

// ---------------------------------------------------------------------------------------------
// Toolbar layout

void TFormZodiac::SaveToolBarSettings(bool ending) {
  TSettingsStore store;
  TSettingsBatch batch(store);
  const char *opt = "Options";
  store.WriteInteger(opt, "tbmmTop", menuBar()->y());
  store.WriteInteger(opt, "tbmmLeft", menuBar()->x());
  for (const TToolBarLayout &layout : layouts_) {
    const std::string p = layout.Prefix.toStdString();
    store.WriteBool(opt, p + "Visible", layout.Bar->isVisibleTo(this));
    store.WriteInteger(opt, p + "Top", layout.Bar->y());
    store.WriteInteger(opt, p + "Left", layout.Bar->x());
  }
  // A working folder that cannot be written keeps the layout for the run only: told once, and
  // the settings are written all the same.
  try {
    WriteToolbarLayoutFile();
  } catch (const std::exception &e) {
    MessageHook::ShowWarningOnce(this, QString::fromStdString(e.what()) +
                                           (ending ? "\nThe toolbar layout of this run is not kept."
                                                   : "\nThe toolbar layout is kept until the program ends."));
  }
  batch.Commit();
}

void TFormZodiac::RestoreToolBarSettings() {
  ReadToolbarLayoutFile();
  TSettingsStore store;
  // The positions come with the layout file: docked bars are placed by the window, so the
  // stored Top and Left values are kept for the record only.
  for (TToolBarLayout &layout : layouts_) {
    const std::string p = layout.Prefix.toStdString();
    layout.Bar->setVisible(store.ReadBool("Options", p + "Visible", true));
  }
}

// The layout file, in a text form of our own (ToolbarLayoutText.h).
namespace {
TFileStamp StampOf(const QString &path) { return FileStampOf(QFile::encodeName(path).toStdString()); }
}  // namespace

void TFormZodiac::WriteToolbarLayoutFile() {
  // The start said the folder cannot be written, and the link the user kept stays as it is.
  if (folderReadOnly_ || toolbarLinkKept_) return;
  std::vector<TToolbarLayoutBar> bars;
  for (const TToolBarLayout &layout : layouts_) {
    TToolbarLayoutBar &bar = bars.emplace_back();
    bar.Name = layout.Bar->objectName().toStdString();
    for (int i = 0; i < layout.Order.size(); ++i)
      bar.Buttons.emplace_back(layout.Order[i]->objectName().toStdString(), layout.Shown[i]);
  }
  const QByteArray state = saveState();
  const QByteArray bytes = QByteArray::fromStdString(
      ToolbarLayoutText(bars, std::string_view(state.constData(), static_cast<size_t>(state.size()))));
  const TFileStamp file = StampOf(ToolbarLayoutFile());
  if (!toolbarFileBytes_.isNull() && bytes == toolbarFileBytes_ && file.Regular &&
      file.Size == static_cast<uint64_t>(bytes.size()) && file.Mtime == toolbarFileTime_)
    return;
  const QString full = QFileInfo(ToolbarLayoutFile()).absoluteFilePath();
  const std::string native = QFile::encodeName(full).toStdString();
  TWriteRules rules;
  rules.OwnFile = true;
  // In a folder that others may write, a link put there would have the layout written over
  // whatever it leads to.
  if (const std::optional<std::string> link = LinkAt(native)) {
    if (!MessageHook::ConfirmWarning(
            this, LinkQuestion(full, QFile::decodeName(QByteArray::fromStdString(*link)), "the toolbar layout"), true)) {
      toolbarLinkKept_ = true;
      return;
    }
    rules.ReplaceLink = true;
  }
  // A file of another kind under the layout's name is the user's: kept aside, not written over.
  QString keptAs;
  if (!rules.ReplaceLink && file.Regular && file.Size > 0) {
    bool ours = false;
    try {
      ours = ReadToolbarLayoutText(ReadFileWhole(native, 1 << 20)).Ours;
    } catch (const EFileReadError &) {
    }
    if (!ours) keptAs = QFile::decodeName(QByteArray::fromStdString(KeepFileAside(native, ".old")));
  }
  QString error;
  if (!WriteFileWhole(ToolbarLayoutFile(), bytes, error, rules)) throw EFileWriteError(error.toStdString());
  NoteToolbarFile(bytes);
  if (!keptAs.isEmpty())
    MessageHook::ShowWarning(this, "\"" + full + "\" held no toolbar layout of Horion's, and it was not written over: "
                                   "it is kept as \"" + keptAs + "\". The toolbar layout is written anew in its place.");
}

void TFormZodiac::NoteToolbarFile(const QByteArray &bytes) const {
  toolbarFileBytes_ = bytes;
  toolbarFileTime_ = StampOf(ToolbarLayoutFile()).Mtime;
}

void TFormZodiac::ReadToolbarLayoutFile() {
  // Only a regular file of a sound size: a pipe in its place would hang the start. Any line ends
  // read, as an editor may have left them.
  std::string text;
  try {
    text = ReadFileWhole(QFile::encodeName(ToolbarLayoutFile()).toStdString(), 1 << 20);
  } catch (const EFileReadError &) {
    return;  // none, or none to read: the bars as they are made
  }
  NoteToolbarFile(QByteArray::fromStdString(text));
  const TToolbarLayoutText file = ReadToolbarLayoutText(text);
  if (!file.Ours) return;  // not ours: start afresh
  for (const TToolbarLayoutBar &bar : file.Bars) {
    for (TToolBarLayout &layout : layouts_) {
      if (layout.Bar->objectName().toStdString() != bar.Name) continue;
      QList<QAction *> order;
      QList<bool> shown;
      for (const auto &[name, visible] : bar.Buttons) {
        const int at = layout.Order.indexOf(Action(QString::fromStdString(name)));
        if (at < 0 || order.contains(layout.Order[at])) continue;  // unknown or repeated names are dropped
        order.append(layout.Order[at]);
        shown.append(visible);
      }
      for (int i = 0; i < layout.Order.size(); ++i) {  // buttons the file does not name stay, at the end
        if (order.contains(layout.Order[i])) continue;
        order.append(layout.Order[i]);
        shown.append(layout.Shown[i]);
      }
      layout.Order = order;
      layout.Shown = shown;
      layout.Rebuild();
    }
  }
  // Qt takes the dock state on trust: a damaged one kills the program at every start, before
  // any window, and the file is never written again. Only a state with its checksum is handed on.
  if (file.StateRefused)
    MessageHook::ShowWarningOnce(
        this, "The toolbar places in \"" + QFileInfo(ToolbarLayoutFile()).absoluteFilePath() +
                  "\" are damaged or were not written by this program: they were left out, and the toolbars stand "
                  "where they are made. The file takes the present layout when the main window closes.");
  if (!file.State.empty()) restoreState(QByteArray::fromStdString(file.State));
}

// ---------------------------------------------------------------------------------------------
// Chart list

int TFormZodiac::SelectedCount() const { return SelectedRowCount(LBChartData->selectionModel()->selection()); }

std::vector<int> TFormZodiac::SelectedRows() const { return SelectedRowsOf(LBChartData->selectionModel()->selection()); }

QString TFormZodiac::StripChartExtension(const QString &name) {
  return name.endsWith(".cht", Qt::CaseSensitive) ? name.left(name.size() - 4) : name;
}

void TFormZodiac::AddChartLine(const QString &chartName) {
  const int n = deletedCount_ + chartLines_.Count() + static_cast<int>(pendingLines_.size()) + 1;
  // Made in one piece: a restore makes ten thousand of them.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const QString line = QLatin1StringView(digits, end - digits) % u' ' % chartName;
  if (lineBatch_ > 0) {
    pendingLines_.append(line);
    return;
  }
  chartLines_.AddLine(line);
  SelectLastLine();
}

void TFormZodiac::NoteCurrentLine() {
  const QScopedValueRollback<bool> noting(notingCurrentLine_, true);
  chartLines_.Choose(CurrentRow());
}

void TFormZodiac::SelectChosenLine(int index) {
  if (notingCurrentLine_) return;
  // Selected from code: neither the information panel nor the actions follow.
  const QScopedValueRollback<bool> fromCode(selectingFromCode_, true);
  QItemSelectionModel *selection = LBChartData->selectionModel();
  selection->clearSelection();
  if (index < chartLines_.Count()) {
    const QModelIndex line = chartLines_.index(index, 0);
    selection->setCurrentIndex(line, QItemSelectionModel::NoUpdate);
    selection->select(line, QItemSelectionModel::Select);
  }
}

void TFormZodiac::SelectLastLine() {
  UnCheckSelections();
  SetCurrentRow(chartLines_.Count() - 1, QItemSelectionModel::ClearAndSelect);
  LBChartDataClick();
  UpdateActions();
}

void TFormZodiac::BeginChartLines() { ++lineBatch_; }

void TFormZodiac::EndChartLines() {
  if (lineBatch_ > 0) --lineBatch_;
  if (lineBatch_ > 0 || pendingLines_.isEmpty()) return;
  chartLines_.AddLines(pendingLines_);
  pendingLines_.clear();
  SelectLastLine();
}

namespace {
// The main window's line batch for the span of one reading of chart files.
struct TLineBatch {
  TFormZodiac *Window;
  explicit TLineBatch(TFormZodiac *w) : Window(w) { Window->BeginChartLines(); }
  ~TLineBatch() { Window->EndChartLines(); }
};
}  // namespace

void TFormZodiac::actViewBiWheelExecute() { emit BiWheelSetupWanted(); }

void TFormZodiac::actChartStatsExecute() {
  const int first = FirstSelectedRow(LBChartData->selectionModel()->selection());
  if (first >= 0 && first != computedForView_) session_->Driver().CalculateChart(first, false);
  session_->ViewState().ShowComputedChart();
  hide();
}

void TFormZodiac::ViewSelectedChart() {
  ChartViewState &view = session_->ViewState();
  view.ChooseUniWheelFromList();
  actChartStatsExecute();
  // The view's showing of the chart comes back here for its statistics: nothing has changed the
  // chart since, so it is computed once.
  const QScopedValueRollback<int> computed(computedForView_, FirstSelectedRow(LBChartData->selectionModel()->selection()));
  view.ChooseView(view.View());
}

void TFormZodiac::SaveChartAs() { emit SaveChartWanted(CurrentRow()); }

void TFormZodiac::SaveChartAsLine(int row) {
  SetCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  SaveChartAs();
}

void TFormZodiac::RestoreRetainedCharts() {
  const TLineBatch batch(this);
  emit RetainedChartsWanted();
}

void TFormZodiac::actNewChtExecute() { emit NewChartWanted(); }

void TFormZodiac::actOpenChtExecute() {
  const TLineBatch batch(this);
  emit OpenChartsWanted();
}

void TFormZodiac::actEditExecute() {
  const int row = CurrentRow();
  if (row < 0 || row >= charts_.BirthChartSet()->Count()) return;
  emit EditChartWanted(row);
}

void TFormZodiac::actRetainExecute() {
  emit RetainWanted(SelectedRows());
  UpdateActions();
}

void TFormZodiac::actDefaultLocationExecute() { emit DefaultLocationWanted(); }

void TFormZodiac::UnCheckSelections() { LBChartData->clearSelection(); }

int TFormZodiac::CurrentRow() const { return LBChartData->currentIndex().row(); }

void TFormZodiac::SetCurrentRow(int row, QItemSelectionModel::SelectionFlags command) {
  LBChartData->selectionModel()->setCurrentIndex(chartLines_.index(row, 0), command);
}

void TFormZodiac::DeleteCharts() {
  const int row = FirstSelectedRow(LBChartData->selectionModel()->selection());
  if (row < 0) return;
  if (row < charts_.BirthChartSet()->Count()) charts_.BirthChartSet()->Delete(row);
  chartLines_.DeleteLine(row);
  ++deletedCount_;
  // The lines below moved up: the current one may have, too.
  NoteCurrentLine();
}

void TFormZodiac::DeleteSelectedCharts() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  {
    // The list's handlers run once the charts are gone, not at each run of them.
    const QScopedValueRollback<bool> fromCode(selectingFromCode_, true);
    // A selection left in place would be carried along through every removal, each range of it
    // at each run.
    LBChartData->selectionModel()->clearSelection();
    TBirthChartCollection *set = charts_.BirthChartSet();
    const auto listed = std::lower_bound(rows.begin(), rows.end(), set->Count());
    set->Delete(std::vector<int>(rows.begin(), listed));
    // No handler of the lines' removals reads the chart list: the lines follow in runs.
    chartLines_.DeleteLines(rows);
  }
  deletedCount_ += static_cast<int>(rows.size());
  // The lines below moved up: the current one may have, too.
  NoteCurrentLine();
}

void TFormZodiac::ClearList() {
  chartLines_.Clear();
  charts_.BirthChartSet()->Clear();
  SetCurrentRow(-1, QItemSelectionModel::NoUpdate);
  deletedCount_ = 0;
  LBChartDataClick();
  UpdateActions();
}

void TFormZodiac::LBChartDataClick() {
  TBirthChartCollection *set = charts_.BirthChartSet();
  // Of several selected lines the last one in list order stays on the panel: only it is shown.
  const int row = LastSelectedRow(LBChartData->selectionModel()->selection());
  if (row >= 0 && row < set->Count()) {
    const TBirthChartItem *item = set->Items(row);
    STName->setText(StripChartExtension(QString::fromStdString(item->ChartName())));
    STPlaceName->setText(QString::fromStdString(item->PlaceName()));
    STDate->setText(QString::fromStdString(item->Date()));
    STTime->setText(QString::fromStdString(item->Time()));
    STTimeZone->setText(QString::fromStdString(item->ZoneInfo()));
    STLatitude->setText(QString::fromStdString(item->Latitude()));
    STLongitude->setText(QString::fromStdString(item->Longitude()));
    ImageSaved->setVisible(item->Saved());
  } else if (set->Count() == 0) {
    // No chart is left: the panel names none, rather than the last one deleted.
    for (QLabel *label : {STName, STPlaceName, STDate, STTime, STTimeZone, STLatitude, STLongitude}) label->clear();
    ImageSaved->hide();
  }
}

// ---------------------------------------------------------------------------------------------
// Actions

bool TFormZodiac::RuleEnables(const QAction *action) const { return RuleEnables(action, SelectedCount()); }

bool TFormZodiac::RuleEnables(const QAction *action, int selected) const {
  const QString name = action->objectName();
  if (name == "actSaveChtAs" || name == "actEdit" || name == "actChartStats") return selected == 1;
  if (name == "actDelete" || name == "actClearChtList" || name == "actRetain") return selected >= 1;
  if (name == "actClearRetained") return QFile::exists("Charts.ret");
  if (name == "actViewBiWheel") return chartLines_.Count() > 1;
  return true;
}

void TFormZodiac::UpdateActions() {
  const int selected = SelectedCount();
  for (QAction *action : actions_)
    action->setEnabled(Heard(action) && RuleEnables(action, selected));
}

bool TFormZodiac::Heard(const QAction *action) const {
  static const std::pair<const char *, QMetaMethod> requests[] = {
      {"actNewCht", QMetaMethod::fromSignal(&TFormZodiac::NewChartWanted)},
      {"actOpenCht", QMetaMethod::fromSignal(&TFormZodiac::OpenChartsWanted)},
      {"actSaveChtAs", QMetaMethod::fromSignal(&TFormZodiac::SaveChartWanted)},
      {"actEdit", QMetaMethod::fromSignal(&TFormZodiac::EditChartWanted)},
      {"actRetain", QMetaMethod::fromSignal(&TFormZodiac::RetainWanted)},
      {"actClearRetained", QMetaMethod::fromSignal(&TFormZodiac::ClearRetainedWanted)},
      {"actDefaultLocation", QMetaMethod::fromSignal(&TFormZodiac::DefaultLocationWanted)},
      {"actViewBiWheel", QMetaMethod::fromSignal(&TFormZodiac::BiWheelSetupWanted)},
  };
  for (const auto &[name, signal] : requests)
    if (action->objectName() == QLatin1StringView(name)) return isSignalConnected(signal);
  return true;
}

bool TFormZodiac::Confirm(const QString &question) { return MessageHook::Confirm(this, question); }

void TFormZodiac::actDeleteExecute() {
  if (Confirm("Are you sure you wish to remove selected chart(s) from the list?")) DeleteSelectedCharts();
  if (chartLines_.Count() > 0) SetCurrentRow(chartLines_.Count() - 1, QItemSelectionModel::Select);
  LBChartDataClick();
  UpdateActions();
}

void TFormZodiac::actClearChtListExecute() {
  if (Confirm("Are you sure you wish to remove all charts from the list?")) ClearList();
}

void TFormZodiac::actClearRetainedExecute() {
  emit ClearRetainedWanted();
  UpdateActions();
}

void TFormZodiac::actExitExecute() { close(); }

void TFormZodiac::actCustomizeExecute() { emit CustomizeToolsWanted(); }

void TFormZodiac::CustomizeDlg1Close() {
  for (TToolBarLayout &layout : layouts_) layout.Bar->adjustSize();
  try {
    WriteToolbarLayoutFile();
  } catch (const std::exception &e) {
    ShowError(this, e);
  }
}

namespace {
}  // namespace

void TFormZodiac::actEditOptionsExecute() { emit OptionsWanted(); }

void TFormZodiac::actChartDesignerExecute() { emit ChartDesignerWanted(); }

void TFormZodiac::actBusyPlaceExecute() { emit ChremaWanted(); }

void TFormZodiac::actTimeLordsExecute() { emit TimeLordSettingsWanted(); }

void TFormZodiac::actHtmlOptionsExecute() { emit HtmlOptionsWanted(); }

void TFormZodiac::actStartupTipsExecute() { emit TipsWanted(); }

void TFormZodiac::actContentsExecute() { ShowHelp(Help::ContentsContext); }

void TFormZodiac::actAboutExecute() {
  emit AboutWanted();
}

// ---------------------------------------------------------------------------------------------
// Status-bar clock

void TFormZodiac::StartClock() { clock_->start(); }

bool TFormZodiac::ClockRunning() const { return clock_->isActive(); }

void TFormZodiac::ApplyDefaultLocation(const QString &latitude, const QString &longitude, double zoneHours) {
  defLocDateTime_.SetLatitude(latitude.toStdString());
  defLocDateTime_.SetLongitude(longitude.toStdString());
  defLocDateTime_.SetLLException(false);
  defLocDateTime_.SetTimeZone(zoneHours);
}

void TFormZodiac::ApplyStoredDefaultLocation() {
  TSettingsStore store;
  const char *section = "DefLocation";
  // Each value on its own: one that does not read, or a zone beyond any on Earth, leaves the
  // clock's value as it was.
  try {
    defLocDateTime_.SetLatitude(store.ReadString(section, "fLatitude", "0N0 0"));
  } catch (const std::exception &) {
  }
  try {
    defLocDateTime_.SetLongitude(store.ReadString(section, "fLongitude", "0W0 0"));
  } catch (const std::exception &) {
  }
  double zone = 0;
  if (TryStoredStrToFloat(Trim(store.ReadString(section, "fTimeZone", "5.0")), zone) && ZoneInRange(zone))
    defLocDateTime_.SetTimeZone(zone);
}

void TFormZodiac::StatusBarTimer() { ShowClockAt(QDateTime::currentDateTime()); }

void TFormZodiac::ShowClockAt(const QDateTime &now) {
  UpdateActions();
  const ProgramOptions &options = session_->Options();
  const int dateStyle = options.DateStyle;
  TDateStyle style = defLocDateTime_.DateStyle();
  if (ProgramOptions::DateStyleOfItem(dateStyle, style)) defLocDateTime_.SetDateStyle(style);
  // Date and time as one value: writing the day, month and year one after another passes
  // through dates that do not exist (31 February) when the computer's date jumps.
  const QDate d = now.date();
  const QTime t = now.time();
  const double timeOfDay = (t.hour() * 3600.0 + t.minute() * 60.0 + t.second()) / 86400.0;
  defLocDateTime_.SetLocalDateTime(d.year(), d.month(), TimeToStr(timeOfDay), d.day());
  defLocDateTime_.SetAllEntered(true);

  double asc = 0, mc = 0;
  {
    TFormSwissEph &driver = session_->Driver();
    driver.AnglesForMoment(options.ValidHouseSys(), defLocDateTime_.JulianDate(), defLocDateTime_.DecimalLatitude(),
                           defLocDateTime_.DirectionalLong());
    asc = driver.AnglesAscPos();
    mc = driver.AnglesMCPos();
  }
  defLocChart_.SetJulianDate(defLocDateTime_.JulianDate());
  defLocChart_.SetChartLocalTime(defLocDateTime_.TimeLMT());
  defLocChart_.SetAscPos(asc);
  defLocChart_.SetMCPos(mc);
  defLocChart_.SetEuroCapricorn(session_->Design().EuroCapricorn);

  panels_[0]->setText(ClockDateText(dateStyle, QString::fromStdString(defLocDateTime_.DayOfWeek()),
                                    defLocDateTime_.LocalDay(), defLocDateTime_.LocalMonth(),
                                    defLocDateTime_.LocalYear(), QString::fromStdString(defLocDateTime_.TimeLMT())));
  panels_[1]->setText(" As: " + QString::fromStdString(defLocChart_.FormatPosition(false, asc)));
  panels_[2]->setText(" Mc: " + QString::fromStdString(defLocChart_.FormatPosition(false, mc)));
}
