#pragma once
// The graphic ephemeris: where the transiting bodies stand in the zodiac over a span of time,
// against lines at the natal positions of the chart the chart view shows, with the heliacal
// phases of the Moon and the five planets. Hovering reads date and degree off the graph and
// shows the hint of a phase mark; a click shows the transits of that moment as the chart view's
// bi-wheel and opens the transit stepper. The chart view makes one when it is opened and none
// exists; it frees itself when it closes.
//
// A drawing runs in slices on the message loop, never in a nested one: while it runs the window
// is busy, and Draw, Heliacal Phenomena, Clear, Options and clicks in the graph are refused; a
// close waits for the next slice, which ends the drawing and then closes the window.
#include <QImage>
#include <QMainWindow>
#include <memory>
#include <optional>

#include "core/ChartSession.h"
#include "platform/forms/FormGuard.h"
#include "core/PXDateTime.h"
#include "core/PXHeliacal.h"
#include "display/GraphEphDrawing.h"
#include "display/PXGlyphSeparation.h"
#include "display/PXGraphicEph.h"
#include "display/PXHints.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPrinter;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolBar;

class TFormEphemeris : public QMainWindow {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Graphic Ephemeris";
  static constexpr const char *NoViewerMessage =
      "No image viewer could be started to show the graph. It was written to:\r";
  static constexpr const char *SlowIntervalQuestion =
      "Warning: using this interval setting can cause drawing to go very slowly.  Are you sure you want this setting?";
  // The work of one slice of a drawing, before the window hands the message loop its turn.
  static constexpr int SliceMs = 15;

  // A window made without a session keeps one of its own.
  explicit TFormEphemeris(ChartSession *session = nullptr, QWidget *parent = nullptr);
  ~TFormEphemeris() override;

  // --- controls and components ---
  QLineEdit *EditDate = nullptr;
  QSpinBox *SETimeSpan = nullptr;
  QComboBox *CBTimeSpan = nullptr;
  QComboBox *CBInterval = nullptr;
  QComboBox *CBDial = nullptr;
  QWidget *GraphImg = nullptr;
  QWidget *GraphPnl = nullptr;
  QMenuBar *MainMenu = nullptr;
  QToolBar *tbFile = nullptr, *tbTools = nullptr, *tbHelp = nullptr;
  QStatusBar *SBEphemeris = nullptr;
  QLabel *StatusPanel(int i) const { return i >= 0 && i < 3 ? panels_[i] : nullptr; }
  QAction *Action(const QString &name) const;

  GraphEph::TPXGraphicEph Graph1;
  TPXDateTime StartDate, EndDate, NowDate;
  TPXGlyphSeparation PXGlyphSep;
  TPXHeliacal MoonH, MercuryH, VenusH, MarsH, JupiterH, SaturnH;
  TPXHints PXHints;
  bool GraphDrawn() const { return graphDrawn_; }
  // A drawing is under way.
  bool Busy() const { return drawing_ != nullptr; }
  // The graph as drawn so far.
  const QImage &GraphImage() const { return image_; }
  // A white picture of the graph's size for the screen the window is on.
  QImage GraphPicture() const;
  // Every text the drawings wrote, in order, where a test asks for it (null: none kept).
  void SetTextLog(std::vector<TTextRecord> *log) { textLog_ = log; }

  // Where Export Image writes the picture before the image viewer opens it: the working folder.
  static QString ExportImagePath();

  // --- actions and handlers ---
  void actDrawExecute();
  void actHeliacalExecute();
  void actNowExecute();
  void actClearExecute();
  void actOptionsExecute();
  void actSaveGifAsExecute();
  void actPrintExecute();
  void actExportImageExecute();
  void actInitGraphExecute();
  void DrawGraph();
  void CBDialChange();
  void EditDateExit();
  void GraphImgMouseMove(int x, int y);
  void GraphImgMouseUp(int x, int y);
  // The transit display of a moment (Julian day, UT): the click's, and each of the stepper's.
  void ShowTransitsAt(double jd);
  void ShowHintInStatusBar(const QString &hint);

signals:
  // The options dialog is asked for.
  void OptionsWanted();
  // A click on the graph: the transit stepper steps from the graph's moments now.
  void StepperClaimed();
  // A moment's transits are shown: the stepper comes to the front.
  void StepperWanted();
  // The window closes: the stepper is no longer the graph's.
  void StepperReleased();

public:
  // Runs the drawing's slices until it ends (tests, and whoever must wait for the graph).
  void FinishDrawing();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildActions();
  void BuildBars();
  void FormShow();
  void FormClose();
  void UpdateActions();
  void LayoutBars();
  QList<QWidget *> Bands() const;
  void SaveToolBarPositions();
  void RestoreToolBarPositions();
  void DrawSlice();
  void EndDrawing();
  void ApplyDateStyle();
  double SpanDays() const;
  int Dial() const;
  TPXHeliacal *HeliacalSet(int i);
  QAction *MakeAction(const char *name, const QString &caption, const QString &hint);
  // The graph drawn afresh at a size in pixels, for the printer.
  QImage PrintedGraph(QSize pixels);
  // The name of the chart whose graph the window draws; empty where there is none.
  QString ChartName() const;
  TFormGuard Guard{this};

  TSessionModel<ChartSession> session_;
  QLabel *panels_[3] = {};
  QList<QAction *> actions_;
  QImage image_;
  TPXDateTime hoverDate_;  // the moment under the mouse, apart from the one being drawn
  std::unique_ptr<GraphEph::TGraphEphDrawing> drawing_;
  // What the graph shown was drawn from, so that a print draws that graph whatever has changed.
  std::optional<GraphEph::TDrawingInputs> drawnInputs_;
  QTimer *sliceTimer_ = nullptr;
  std::vector<TTextRecord> *textLog_ = nullptr;
  bool graphDrawn_ = false;
  bool closeRequested_ = false;
  bool inFormShow_ = false;
  bool closing_ = false;
};
