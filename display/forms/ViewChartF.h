#pragma once
// The chart view: the window that shows the current chart as a uni-wheel, a square chart or a
// bi-wheel, drawn by the view renderer onto its chart image with the chart-point labels moved
// over it, and the tools that work on the shown chart. It is made once at start and lives for
// the whole run; the main window shows it after computing a chart and hides itself, and
// closing it brings the main window back. What it shows is the session's view state: its lists
// mirror the state, a pick in them changes it, and every operation of the state that draws is
// carried out here. No other window touches its lists.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ChartSession.h"
#include "core/ChartViewState.h"
#include "platform/forms/FormGuard.h"
#include "core/PXDateTime.h"
#include "core/ProgramOptions.h"
#include "display/ChartRenderer.h"
#include "display/ViewChartPoints.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class ChartListStore;
class TFormSwissEph;
class TPXBirthCharts;
class TPXChartPoint;
struct ChartDesignSettings;

class TFormViewChart : public QMainWindow {
  Q_OBJECT
public:
  static constexpr const char *Caption = "View Chart";
  static constexpr const char *DateMessage =
      "Date must be in the form of x/y/z or x.y.z, where x, y, and z can be either days, months or years as "
      "numbers.  BC or BCE dates are shown by an optional (-) sign in front of the year.  For example, June 10, "
      "322 BC would be shown as 10/6/-321 European format.  The -321 (not -322) is needed because there is a zero "
      "year in the computerized date format, but there was no zero year in history.";
  // How long a drag's resizes must rest before the chart is sized and drawn again.
  static constexpr int ResizeSettleMs = 60;

  // The window works on the session's chart list and its lines (both chart combos show the lines,
  // line i being item i of the chart list, and a choice of chart here chooses it there), its
  // settings, its driver, its view state and its chart as displayed; a window made without a
  // session keeps one of its own.
  explicit TFormViewChart(ChartSession *session = nullptr, QWidget *parent = nullptr);
  ~TFormViewChart() override;
  // Puts the labels up to date with the chart's points before the window shows.
  void setVisible(bool visible) override;

  ChartSession &Session() const { return *session_; }
  ChartViewState &ViewState() { return *state_; }
  const ChartViewState &State() const { return *state_; }
  // The glyph font's characters on every point and sign label, Capricorn in the given style.
  void AssignGlyphCodes(bool euroCapricorn);

  // --- fields other windows use ---
  bool BiWheelShown() const { return renderer_.BiWheelShown(); }
  int TransitChartIndex() const { return State().TransitChartIndex(); }
  // Set by every transit display as it begins.
  void SetTransitChartIndex(int index) { ViewState().SetTransitChartIndex(index); }
  bool OpenedFromList() const { return State().OpenedFromList(); }
  bool PairFromBiWheelSetup() const { return State().PairFromBiWheelSetup(); }
  // The transit stepper's text of the transit moment, which the transit caption names.
  const QString &TransitMomentText() const { return transitMomentText_; }
  void SetTransitMomentText(const QString &text) { transitMomentText_ = text; }
  TPXUniWheel *ActiveUniWheel() const { return renderer_.ActiveUniWheel(); }
  TPXUniWheel *ActiveBiWheel() const { return renderer_.ActiveBiWheel(); }

  // --- the chart as displayed ---
  TViewChartPoints &ViewChartPoints() { return points_; }
  TChartRenderer &Renderer() { return renderer_; }
  // The label of a chart point or sign ("CPSun", "CPMc2", "CPAries"), nullptr for other names.
  TPXChartPoint *ChartPoint(const QString &name) const;
  QLabel *GlyphLabel(const QString &name) const;

  // --- controls ---
  QComboBox *CBView = nullptr;
  QComboBox *CBBaseChart = nullptr;
  QComboBox *CBOuterWheel = nullptr;
  QToolButton *bbDraw = nullptr, *bbSwap = nullptr, *bbNow = nullptr, *bbCurrentTL = nullptr;
  QLineEdit *EditDate = nullptr;
  QStatusBar *SBChart = nullptr;
  QWidget *ControlBar1 = nullptr, *Panel1 = nullptr;
  QToolBar *ChtPanel = nullptr, *DatePanel = nullptr, *tbTools = nullptr, *tbHelp = nullptr;
  QLabel *ChartImage = nullptr, *PBInner = nullptr, *PBOuter = nullptr;
  QAction *Action(const QString &name) const;
  // Actions whose window is not part of the program yet: shown, never enabled.
  QStringList UnavailableActions() const { return unavailable_; }
  // Brings the update handlers' enabled states up to date.
  void UpdateActions();

  // --- handlers and operations ---
  // The lists' change handlers, thin calls of the view state's operations (a pick in a list has
  // already changed the state).
  void CBViewChange();
  void CBBaseChartClick();
  void FillChartLists();
  void ApplyDesignColors();
  void ApplyDesignFontSizes();
  void HideUnusedGlyphLabels();
  void EnableOuterWheelChoice();
  // Options changed since the chart shown was computed: the chart is computed and drawn again as
  // the view's state says it was shown (a chart, a pair, transits).
  void FollowChangedOptions();
  void ShowHintInStatusBar(const QString &hint);
  void SaveFormBounds();
  void RestoreFormBounds();
  void SaveToolBarPositions();
  void RestoreToolBarPositions();
  void actBBDrawExecute();
  void actBBDrawUpdate();
  void actSwapExecute();
  void actSwapUpdate();
  void actDrawBiWheelExecute();
  // The last step of the chart designer's redraw. Over a bi-wheel the charts shown are prepared
  // and drawn again with their caption, whatever the lists hold; otherwise as the Draw button.
  void RedrawChart();
  void actExitExecute() { close(); }
  void actSaveAsExecute();
  void actReportsExecute() { emit ShowReports(); }
  void bbNowClick();
  void bbCurrentTLMouseMove();
  // Asks for the time lords in force on the date in the box for the chart shown.
  void bbCurrentTLClick();
  // Puts the chart's labels in the tab order round the zodiac.
  void ChainChartLabels();
  void EditDateExit();
  // Runs a resize that is still waiting to settle (tests, and before a drawing is read).
  void FlushPendingResize();
  // Sizes and draws the chart again when the window's screen has another device pixel ratio than
  // the picture was made for.
  void FollowDevicePixelRatio();
  int ResizeRuns() const { return resizeRuns_; }

  // --- the texts of signs, houses and points ---
  // The menu of the point labels, its items bound to the label last pressed.
  QMenu *PopupInfo = nullptr;
  QAction *SignInfo1 = nullptr, *HouseInfo1 = nullptr;
  // The labels' handlers: a sign label's click opens its sign text, its double click the text of
  // the house it occupies in the inner chart; a point label's click opens the point's text in
  // its own sign, its double click the text in its own house; any button going down on a point
  // label binds the menu items to that label's two handlers.
  void CPSignClick(int sign);
  void CPSignDblClick(int sign);
  void CPPointClick(TPXChartPoint *label);
  void CPPointDblClick(TPXChartPoint *label);
  void CPPointMouseDown(TPXChartPoint *label);
  // The sign-text and house-text methods shared by both rings: point is a text name ("Sun",
  // "NorthNode").
  void GetPointSignInfo(const QString &point, const TPXChartPoint *label);
  void GetPointHouseInfo(const QString &point, const TPXChartPoint *label);
  // The text name of a point label ("CPNn2" gives "NorthNode"); empty for a label with no texts.
  static QString TextPointName(const QString &labelName);

  // --- the renderer on this window ---
  void DrawChart();
  void PrepareUniWheel();
  void PrepareBiWheel();
  void ShowOuterRing();
  void ShowMinorBodies();
  void DrawBiWheel();

  // The bi-wheel's caption blocks: a pair of charts of the chart list, or a chart and its
  // transits, as the state's caption kind says.
  void CaptionChartPair();
  void CaptionTransit();
  void CaptionInsideChart();
  void CaptionOutsideChart();
  void CaptionInsideTransitBase();
  void CaptionOutsideTransit();
  void SizeChartImage();
  void ApplyEuroCapricorn(bool euro);
  // The chart image as the window shows it, the visible labels painted where they stand.
  QImage ShownChart() const;

  // The band positions inside ControlBar1, by band name (tests and the layout).
  QPoint BandPosition(const QString &band) const;
  void SetBandPosition(const QString &band, QPoint pos);

  // The date shown by bbNow: today in the options' date order, "/" between the fields.
  QString TodayText() const;

  // --- carrying out the view state's operations, as its signals ask ---
  void StateChanged();
  void PresentChart();
  void PresentView();
  void PresentComputedChart();
  void PresentBiWheel(bool show);
  void PresentRedraw();

signals:
  // What the window asks of the others, connected by the program block. ChartStats: the main
  // window's "compute the selected chart, prepare the view, show this window, hide yourself"
  // (with none connected the window computes the selected line itself).
  void ChartStats();
  // Shows the main window again (on close).
  void ShowMainWindow();
  // Reads the program options again from the settings store and applies them.
  void RestoreOptions();
  // The main window's Save As of the chart on a line of its list (with none connected Save As
  // stays disabled).
  void SaveChartAs(int row);
  // Opens a text of the chart's signs, houses and points in the Export Editor (a path such as
  // "Data/Aries.txt", relative to the working folder).
  void OpenTextInEditor(const QString &path);
  // The time-lord periods in force at noon (UT Julian day jd) of the date in the date box, as
  // the user wrote it, for the chart of that chart-list index (the TL button; with none
  // connected the button stays disabled).
  void TimeLordsInForceWanted(int chart, double jd, const QString &dateText);
  // Closes the tool windows that belong to the shown chart (time lords, sub-periods, Export
  // Editor, testimony wizard, reports, graphic ephemeris).
  void CloseChartTools();
  // Shows the time-lord view.
  void ViewTimeLords();
  // Creates the testimony wizard when none exists and shows it.
  void ShowTestimony();
  // Creates the reports window when none exists and shows it.
  void ShowReports();
  // Opens the graphic ephemeris, making one when none exists.
  void OpenEphemeris();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormResize();
  void FormClose();
  void BuildActions();
  void BuildControlBar();
  void BuildPanel();
  void LayoutControlBar();
  void LayoutPanel();
  void SyncChartControls();
  void SyncChartControlsNow();
  void ShowChartImage();
  void CalculateSelectedChart();
  void DrawView(int view);
  void ClearPlacements();
  void ForgetPlacements();
  // One caption block into PBInner or PBOuter: the heading, then lines of the chart-list item at
  // index (or the lines given in place of the item's name and moment).
  void WriteCaptionBlock(QLabel *block, const QString &heading, int index, const QString *nameAndMoment = nullptr);
  void ConnectTextHandlers();
  void OpenText(const QString &path);
  QToolBar *Band(const QString &name) const;
  QAction *MakeAction(const char *name, const QString &caption, const QString &hint);
  const ChartDesignSettings &Design() const;
  const ProgramOptions &Options() const;
  TDateStyle DateOrder() const;
  TFormGuard Guard{this};

  // The session's parts the window works on.
  TSessionModel<ChartSession> session_;
  TPXBirthCharts *charts_;
  ChartListStore *chartLines_;
  TFormSwissEph *driver_;
  const ChartDesignSettings *design_;
  const ProgramOptions *options_;
  ChartViewState *state_;
  TViewChartPoints &points_;

  void ConnectSession();
  // The driver published a chart into the points: the labels' hints follow, and the status bar
  // names what the ephemeris left out.
  void FollowPublishing(bool outer);
  TChartRenderer renderer_{ViewTarget};
  TPXDateTime NowDate;
  std::vector<TPXChartPoint *> innerPoints_, outerPoints_, signPoints_;
  std::vector<QLabel *> innerGlyphs_, outerGlyphs_;

  bool inFormShow_ = false;
  bool syncPending_ = false;  // the labels wait for the model until the window shows
  // Within a showing or a change of view the model changes several times over before the window
  // is painted: the labels take it once, when the outermost of them ends.
  int syncHeld_ = 0;
  class TSyncBatch {
  public:
    explicit TSyncBatch(TFormViewChart &view) : view_(view) { ++view_.syncHeld_; }
    ~TSyncBatch() {
      if (--view_.syncHeld_ == 0 && view_.syncPending_ && view_.isVisible()) view_.SyncChartControlsNow();
    }
    TSyncBatch(const TSyncBatch &) = delete;
    TSyncBatch &operator=(const TSyncBatch &) = delete;

  private:
    TFormViewChart &view_;
  };
  bool wasActive_ = false;

  QTimer *resizeTimer_ = nullptr;
  int resizeRuns_ = 0;
  QSize drawnSize_;  // the window's size at the last sizing of the chart
  bool drawPending_ = false;  // a drawing asked for while the size was settling
  QList<QAction *> actions_;
  QStringList unavailable_;
  TPXChartPoint *popupLabel_ = nullptr;
  QString transitMomentText_;  // the point label that PopupInfo's items open texts of
  std::optional<ProgramOptions> computedWith_;  // the options of the chart last published
};
