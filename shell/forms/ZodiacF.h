#pragma once
// The main window: the chart list with its information panel, the settings summary, the
// menus and toolbars of every tool, and the status-bar clock of the default location.
#include <QDateTime>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "core/ChartSession.h"
#include "core/PXBirthChart.h"
#include "core/PXBirthCharts.h"
#include "core/PXDateTime.h"
#include "platform/forms/ToolBarLayouts.h"

class QAction;
class QLabel;
class QListView;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolBar;
class TImageList;
class TAtlas;
class TAtlasLoader;
class TSettingsStore;
class QWidget;

// The clock's date text of panel 0, by the options' date order (0 European, 1 American,
// 2 Scientific); month 1 is January.
QString ClockDateText(int dateStyle, const QString &weekday, int day, int month, int year, const QString &time);

class TFormZodiac : public QMainWindow {
  Q_OBJECT
public:
  // The chart list, the settings and the view's state are the session's; a main window made
  // without one keeps a session of its own. Every other window it shows or asks is reached by
  // its signals, which the program block connects; a command whose signal nobody hears stays
  // unavailable.
  explicit TFormZodiac(QWidget *parent = nullptr, ChartSession *session = nullptr);
  ~TFormZodiac() override;

  // The line the settings summary adds below the atlas version while the atlas has only the
  // shorter list for want of the whole one: the command that fetches it.
  static constexpr const char *FetchAtlasHint = "Run horion-fetch-atlas for the full list.";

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
  // Saves the chart on the current line.
  void SaveChartAs();
  // The chart view's Save As: the line becomes the current one, then SaveChartAs.
  void SaveChartAsLine(int row);
  void RestoreRetainedCharts();

  // --- the chart view ---
  // The atlas read beside the start: its version shows once it is read.
  void SetAtlasLoader(TAtlasLoader *loader);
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
  // The toolbar positions to the settings and the layout to its file; `ending` when the run ends
  // with it, so that a failure says the layout is not kept.
  void SaveToolBarSettings(bool ending = false);
  // The start found the working folder not writable and said so: the layout file is not tried.
  void SetFolderReadOnly(bool readOnly) { folderReadOnly_ = readOnly; }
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
  // Why the glyph font file could not be written at the creation, or empty: told with the
  // other notices of the start, in one box, once the window is up.
  const QString &GlyphFontNotice() const { return glyphFontNotice_; }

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
  // The tool bar customizer has closed: the bars take their new buttons and the layout file is
  // written.
  void CustomizeDlg1Close();
  // The bars' layouts, which the tool bar customizer edits.
  TToolBarLayouts &ToolBarLayouts() { return layouts_; }
  void actEditOptionsExecute();
  void actChartDesignerExecute();
  void actBusyPlaceExecute();
  void actTimeLordsExecute();
  void actStartupTipsExecute();
  void actAboutExecute();
  void actContentsExecute();
  void actHtmlOptionsExecute();

  // --- status-bar clock ---
  TPXDateTime &DefLocDateTime() { return defLocDateTime_; }
  // Puts the default location's place and zone on the clock's model, as the default-location
  // window holds them.
  void ApplyDefaultLocation(const QString &latitude, const QString &longitude, double zoneHours);
  void StartClock();
  bool ClockRunning() const;
  // A tick of the clock at the computer's local date and time, or at the moment given.
  void StatusBarTimer();
  void ShowClockAt(const QDateTime &now);
  QString PanelText(int panel) const;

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
  // The default location's showing: the default-location window restores its place from the
  // settings store and puts it in force (ApplyDefaultLocation); with none connected the clock
  // takes the stored place itself.
  void DefaultLocationToRestore();
  // What the commands ask of the other windows. The chart entry: a new chart, or the chart on
  // row to edit. The chart files: Open, Save As of the chart on row, Retain of the rows
  // selected (list order), and the retained charts at the first showing. The windows of the
  // settings commands, the default location and the bi-wheel setup (modal).
  void NewChartWanted();
  void EditChartWanted(int row);
  void OpenChartsWanted();
  void SaveChartWanted(int row);
  void RetainWanted(const std::vector<int> &rows);
  void ClearRetainedWanted();
  void RetainedChartsWanted();
  void OptionsWanted();
  void ChartDesignerWanted();
  void ChremaWanted();
  void TimeLordSettingsWanted();
  void HtmlOptionsWanted();
  void TipsWanted();
  void DefaultLocationWanted();
  void BiWheelSetupWanted();
  // The tool bar customizer over this window's bars; it closes with the window.
  void CustomizeToolsWanted();
  void CustomizeToolsToClose();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

private:
  // The steps of RestoreMainProgramSettings: the bounds, the options' and the time lords'
  // summaries, then the width the widest tab page needs beside the chart list.
  void RestoreMainBounds(const TSettingsStore &store);
  void ShowOptionsSummary(const TSettingsStore &store);
  void ShowTimeLordSummary(const TSettingsStore &store);
  void WidenForTheWidestPage();
  QLabel *SummaryField(const char *name) const;
  void FormCreate();
  void FormShow();
  void SettleLayout();
  void FormHide();
  QString SaveAtClose();
  void BuildActions();
  void BuildMenus();
  void BuildToolBars();
  void BuildClient();
  void BuildStatusBar();
  void WriteGlyphFont();
  void SelectLastLine();
  // The list's current line is the chosen chart of the store; a chart chosen elsewhere (the
  // chart view) becomes the one selected line.
  void NoteCurrentLine();
  void SelectChosenLine(int index);
  // Writes the layout file when the layout or the file changed; raises EFileWriteError. A
  // symbolic link in its place is replaced only when the user says so (asked once a run), and a
  // file that holds no layout of ours is kept aside under another name, with a note.
  void WriteToolbarLayoutFile();
  void ReadToolbarLayoutFile();
  bool toolbarLinkKept_ = false;  // the user kept a link in the layout file's place: not written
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

  // Whether a command's request has a listener: a command nobody hears is unavailable.
  bool Heard(const QAction *action) const;
  void ApplyStoredDefaultLocation();
  bool Confirm(const QString &question);

  TSessionModel<ChartSession> session_;
  TPXBirthCharts &charts_ = session_->Charts();
  ChartListStore &chartLines_ = session_->ChartLines();
  QPointer<TAtlasLoader> atlasLoader_;
  bool notingCurrentLine_ = false;  // the store's notice of the list's own current line
  bool selectingFromCode_ = false;  // a chart chosen elsewhere: the list's handlers stay still
  // The line whose chart Uni-Wheel has just computed, while the view it opens asks for that
  // chart's statistics again; -1 at any other time.
  int computedForView_ = -1;
  TPXDateTime defLocDateTime_;
  TPXBirthChart defLocChart_;
  int deletedCount_ = 0;
  int lineBatch_ = 0;
  QStringList pendingLines_;
  bool firstShow_ = true;
  bool savedAtClose_ = false;
  bool folderReadOnly_ = false;
  bool fontInstalled_ = false;
  QString glyphFontNotice_;
  bool atlasVersionShown_ = false;
  std::vector<std::string> versionLines_;

  QListView *LBChartData = nullptr;
  QTabWidget *PageControl = nullptr;
  QPlainTextEdit *MemoInfo = nullptr;
  QLabel *STName = nullptr, *STDate = nullptr, *STTime = nullptr, *STTimeZone = nullptr, *STPlaceName = nullptr,
         *STLatitude = nullptr, *STLongitude = nullptr, *ImageSaved = nullptr, *STAtlas = nullptr;
  QList<QLabel *> panels_;
  QTimer *clock_ = nullptr;
  QList<QAction *> actions_;
  QList<QToolBar *> toolBars_;
  TToolBarLayouts layouts_;
};
