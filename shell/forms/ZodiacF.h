#pragma once
// The main window: the chart list with its information panel, the settings summary, the
// menus and toolbars of every tool, and the status-bar clock of the default location.
#include <QDateTime>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ChartSession.h"
#include "core/PXBirthChart.h"
#include "core/PXBirthCharts.h"
#include "core/PXDateTime.h"

class QAction;
class QLabel;
class QListView;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolBar;
class TFormCustomizeTools;
class TImageList;
class TFormSplash;
class TFormChartInput;
class TFormDefLoc;
class TFormSwissEph;
class TChartFileActions;
class TAtlas;
class TAtlasLoader;
class QDialog;
class ChartViewState;
class QWidget;
struct ProgramOptions;

// The clock's date text of panel 0, by the options' date order (0 European, 1 American,
// 2 Scientific); month 1 is January.
QString ClockDateText(int dateStyle, const QString &weekday, int day, int month, int year, const QString &time);

// The other windows the main window shows, and the atlas, handed over by the program block;
// each may be gone by the time it is asked for.
struct TMainWindowLinks {
  // The atlas read beside the start: its version shows once it is read.
  QPointer<TAtlasLoader> AtlasLoader;
  // What the settings commands show.
  QPointer<QWidget> ChartDesign, Options, Chrema, TLSettings, HtmlOptions, Tips;
};

class TFormZodiac : public QMainWindow {
  Q_OBJECT
public:
  // The chart list is the session's; a main window made without one keeps its own.
  explicit TFormZodiac(QWidget *parent = nullptr, ChartSession *session = nullptr);
  ~TFormZodiac() override;

  // --- chart list ---
  TPXBirthCharts &PXCharts() { return charts_; }
  // The list box over the session's chart lines (`LBChartData`).
  QListView *ChartList() const { return LBChartData; }
  int GetDelChtCount() const { return deletedCount_; }
  // Appends the numbered line of a chart that was just added at the end of the chart list,
  // makes it the only selected line and shows it on the information panel.
  void AddChartLine(const QString &chartName);
  // While a batch is open, added lines are collected and join the list in one step when the
  // outermost batch ends, which then selects the last line (charts read from files).
  void BeginChartLines();
  void EndChartLines();
  void UnCheckSelections();
  // The first selected line and its chart leave the list.
  void DeleteCharts();
  // Every selected line and its chart leave the list, as DeleteCharts repeated until none is
  // selected would leave it, the selection read once.
  void DeleteSelectedCharts();
  void ClearList();
  void LBChartDataClick();
  static QString StripChartExtension(const QString &name);

  // --- chart entry, chart files and the default location ---
  // Hands the main window the dialogs it works with.
  void ConnectChartEntry(TFormChartInput *entry, TFormDefLoc *defLoc, TFormSwissEph *driver,
                         const ProgramOptions *options);
  TChartFileActions *ChartFileActions() const { return fileActions_.get(); }
  // Saves the chart on the current line; true when a file was written.
  bool SaveChartAs();
  // The chart view's Save As: the line becomes the current one, then SaveChartAs.
  void SaveChartAsLine(int row);
  void RestoreRetainedCharts();

  // --- the chart view ---
  // The chart view's state, whose operations show the charts of this window; without it the
  // view is not part of the program and its actions stay unavailable.
  void ConnectChartView(ChartViewState *state);
  // The bi-wheel setup, shown modally for "&Bi-Wheel ..."; without it the action is unavailable.
  void ConnectBiWheelSetup(QDialog *setup);
  void SetLinks(TMainWindowLinks links);
  void actViewBiWheelExecute();
  // Computes the first selected chart, prepares the view's wheel, shows the view, hides this.
  void actChartStatsExecute();
  // The list's double click and the Uni-Wheel action: the uni-wheel of the selected chart.
  void ViewSelectedChart();
  void actNewChtExecute();
  void actOpenChtExecute();
  void actEditExecute();
  void actRetainExecute();
  void actDefaultLocationExecute();

  // --- lifecycle and settings ---
  void RestoreMainProgramSettings();
  void SaveMainFormPosition();
  void SaveToolBarSettings();
  void RestoreToolBarSettings();
  void LoadVersionInfo();
  // "ACS Atlas Version:" of the summary, once the atlas is read.
  void ShowAtlasVersion();
  // Puts the glyph font and the glyph characters on the chart designer's samples and the chart
  // view's points, Capricorn in the designer's style.
  void AssignGlyphFont();
  std::vector<std::string> VersionLines() const;
  void ShowHintSB(const QString &hint);
  // Writes the glyph font to "quillfont.ttf" and registers it; false when that failed.
  bool GlyphFontRegistered() const { return fontInstalled_; }

  // --- actions ---
  QAction *Action(const QString &name) const;
  QList<QToolBar *> ToolBars() const { return toolBars_; }
  // The program's image list, which every window's actions take their images from.
  const TImageList &Images() const;
  // Whether the selection rule of an action allows it now, whatever else keeps it disabled.
  bool RuleEnables(const QAction *action) const;
  bool RuleEnables(const QAction *action, int selectedCount) const;
  // Brings every action's enabled state up to date.
  void UpdateActions();
  void actDeleteExecute();
  void actClearChtListExecute();
  void actClearRetainedExecute();
  void actExitExecute();
  void actCustomizeExecute();
  void CustomizeDlg1Close();
  void actEditOptionsExecute();
  void actChartDesignerExecute();
  void actBusyPlaceExecute();
  void actTimeLordsExecute();
  void actStartupTipsExecute();
  void actAboutExecute();
  void actContentsExecute();
  void actHtmlOptionsExecute();
  TFormCustomizeTools *CustomizeDialog() const { return customize_; }

  // The question asked before a list is changed; tests answer it themselves.
  std::function<bool(const QString &)> Confirm;

  // --- status-bar clock ---
  TPXDateTime &DefLocDateTime() { return defLocDateTime_; }
  // Puts the default location's place and zone on the clock's model: the default-location
  // window's, or the stored values while no such window is connected.
  void ApplyDefaultLocation();
  // The computer's local date and time; tests set a clock of their own.
  std::function<QDateTime()> Now;
  void StartClock();
  bool ClockRunning() const;
  void StatusBarTimer();
  QString PanelText(int panel) const;
  TFormSplash *StartSplash() const;

  // The toolbar layout file in the current directory.
  static QString ToolbarLayoutFile() { return "toolsettings.fil"; }

signals:
  // At every showing, in this order: the atlas lookup fills its lists unseen; the settings
  // windows take their stored values in the system's order (options, chart designer, time-lord
  // settings, chrematistic houses); and at its end the glyph font's characters go on the chart
  // designer's colour panels and on the chart view's points, Capricorn in the designer's style.
  void FillAtlasUnseen();
  void RestoreSettingsWindows();
  void GlyphFontAssigned();
  // The about box is asked for (made again when the user has closed it away).
  void AboutWanted();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

private:
  struct ToolBarLayout {
    QToolBar *Bar;
    QString Prefix;  // of its values in section "Options"
    QList<QAction *> Order;
    QList<bool> Shown;
  };
  friend class TFormCustomizeTools;

  void FormCreate();
  void FormShow();
  void FormHide();
  QString SaveAtClose();
  void BuildActions();
  void BuildMenus();
  void BuildToolBars();
  void BuildClient();
  void BuildStatusBar();
  void WriteGlyphFont();
  void RebuildToolBar(ToolBarLayout &layout);
  void SelectLastLine();
  // The list's current line is the chosen chart of the store; a chart chosen elsewhere (the
  // chart view) becomes the one selected line.
  void NoteCurrentLine();
  void SelectChosenLine(int index);
  void WriteToolbarLayoutFile() const;
  void ReadToolbarLayoutFile();
  // The toolbar layout file as this run last read or wrote it, and its time then: a layout that
  // has not changed is not written again at every hiding (every chart opened), unless the file
  // changed in between.
  mutable QByteArray toolbarFileBytes_;
  mutable long long toolbarFileTime_ = 0;  // nanoseconds
  void NoteToolbarFile(const QByteArray &bytes) const;
  int SelectedCount() const;
  int CurrentRow() const;
  void SetCurrentRow(int row, QItemSelectionModel::SelectionFlags command);
  // The selected rows in list order.
  std::vector<int> SelectedRows() const;
  QAction *MakeAction(const char *name, const char *caption, const QKeySequence &shortcut, const char *hint,
                      int image);

  ChartSession *session_;
  TMainWindowLinks links_;
  TSessionModel<TPXBirthCharts> chartsModel_;
  TPXBirthCharts &charts_ = *chartsModel_;
  TSessionModel<ChartListStore> linesModel_;
  ChartListStore &chartLines_ = *linesModel_;
  bool notingCurrentLine_ = false;  // the store's notice of the list's own current line
  bool selectingFromCode_ = false;  // a chart chosen elsewhere: the list's handlers stay still
  // The line whose chart Uni-Wheel has just computed, while the view it opens asks for that
  // chart's statistics again; -1 at any other time.
  int computedForView_ = -1;
  TPXDateTime defLocDateTime_;
  TPXBirthChart defLocChart_;
  QPointer<TFormChartInput> chartInput_;
  QPointer<TFormDefLoc> defLoc_;
  TFormSwissEph *driver_ = nullptr;
  const ProgramOptions *options_ = nullptr;
  std::unique_ptr<TChartFileActions> fileActions_;
  ChartViewState *viewState_ = nullptr;
  QPointer<QDialog> biWheelSetup_;
  int deletedCount_ = 0;
  int lineBatch_ = 0;
  QStringList pendingLines_;
  bool firstShow_ = true;
  bool savedAtClose_ = false;
  bool fontInstalled_ = false;
  bool atlasVersionShown_ = false;
  std::vector<std::string> versionLines_;

  QListView *LBChartData = nullptr;
  QTabWidget *PageControl = nullptr;
  QPlainTextEdit *MemoInfo = nullptr;
  QLabel *STName = nullptr, *STDate = nullptr, *STTime = nullptr, *STTimeZone = nullptr, *STPlaceName = nullptr,
         *STLatitude = nullptr, *STLongitude = nullptr, *ImageSaved = nullptr, *STAtlas = nullptr;
  QList<QLabel *> panels_;
  QTimer *clock_ = nullptr;
  TFormSplash *splash_ = nullptr;
  TFormCustomizeTools *customize_ = nullptr;
  QList<QAction *> actions_;
  QStringList unavailable_;  // actions whose window is not part of the program yet
  QList<QToolBar *> toolBars_;
  std::vector<ToolBarLayout> layouts_;
};
