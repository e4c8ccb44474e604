#pragma once
// The application object: the one place that creates the windows that live for the whole
// run, in the system's order, and connects them; no window reaches another through it.
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

class ChartSession;
class TAtlas;
class TAtlasLoader;
class TFormZodiac;
class TFormAcs;
class TFormAbout;
class TFormChrema;
class TFormOptions;
class TFormSplash;
class TFormTLSettings;
class TFormTips;
class TFormChartInput;
class TFormDefLoc;
class TFormExportEdit;
class TFormSwissEph;
class TFormViewChart;
class TFormBiWheelSetup;
class TFormTLTransits;
class TFormEphOptions;
class TFormCustomizeTools;
class TFormHeliacal;
class TFormEphemeris;
class TFormReports;
class TFormChartDesign;
class TFormTimeLords;
class TFormLevel3;
class TFormCalendar;
class TFormHtmlOptions;
class TFormMetaCanvas;
class TFormTestimony;
class TFormSENotes;
class TChartFileActions;

class THorionApp {
public:
  // Creates the windows, each once, in the order of the program block; only the main
  // window is shown (by the caller, see Run).
  THorionApp();
  ~THorionApp();
  THorionApp(const THorionApp &) = delete;
  THorionApp &operator=(const THorionApp &) = delete;

  // Shows the main window; its first showing restores the settings.
  void ShowMainWindow();
  // Runs once from the message loop after the main window's first paint, when the window system
  // has the window and it has answered.
  void AfterFirstPaint(std::function<void()> run);

  // The model of the run, made before any window and handed to each.
  std::unique_ptr<ChartSession> Session;

  // The atlas, read in a worker thread from the start of the run. Atlas() waits for it (with
  // the busy cursor) and is null when its data could not be read.
  std::unique_ptr<TAtlasLoader> AtlasLoader;
  TAtlas *Atlas();

  // The windows in creation order. Windows that later parts of the system add take their
  // place in this list.
  TFormZodiac *FormZodiac = nullptr;
  TFormViewChart *FormViewChart = nullptr;
  TFormChartInput *FormChartInput = nullptr;
  QPointer<TFormAbout> FormAbout;  // created again when the user has closed it away
  TFormChrema *FormChrema = nullptr;
  TFormDefLoc *FormDefLoc = nullptr;
  TFormExportEdit *FormExportEdit = nullptr;  // a top-level window of its own
  TFormOptions *FormOptions = nullptr;
  TFormSplash *FormSplash = nullptr;
  // The main window's splash screen of the start, made before the main window, while it is up;
  // and the last one the about box asked for.
  QPointer<TFormSplash> StartSplash, AboutSplash;
  // The main window's tool bar customizer, made at its first asking.
  QPointer<TFormCustomizeTools> CustomizeTools;
  TFormTLSettings *FormTLSettings = nullptr;
  TFormBiWheelSetup *FormBiWheelSetup = nullptr;
  TFormTips *FormTips = nullptr;
  TFormAcs *FormAcs = nullptr;
  // The main window's chart-file commands, which feed the chart entry.
  TChartFileActions *ChartFiles = nullptr;
  TFormTLTransits *FormTLTransits = nullptr;  // a window of its own, above the others
  TFormEphOptions *FormEphOptions = nullptr;
  TFormHeliacal *FormHeliacal = nullptr;
  // Made by the chart view's Ephemeris action when none exists; frees itself on close.
  QPointer<TFormEphemeris> FormEphemeris;
  TFormEphemeris *OpenEphemeris();
  TFormSwissEph *FormSwissEph = nullptr;  // the session's driver
  TFormSENotes *FormSENotes = nullptr;     // the driver's notes window
  // The chart designer: a window of its own, owned by no other window.
  TFormChartDesign *FormChartDesign = nullptr;
  // The time-lord view and the sub-period view: top-level windows of their own.
  TFormTimeLords *FormTimeLords = nullptr;
  TFormLevel3 *FormLevel3 = nullptr;
  // The age calendar the time-lord view asked for, while it is open.
  QPointer<TFormCalendar> FormCalendar;
  TFormMetaCanvas *FormMetaCanvas = nullptr;    // the image and HTML viewer, a window of its own
  TFormHtmlOptions *FormHtmlOptions = nullptr;  // the printing and HTML options
  // The testimony wizard while one exists: made when the chart view first opens it, it frees
  // itself when it closes.
  QPointer<TFormTestimony> FormTestimony;
  void ShowTestimony();
  // The reports window while one exists: made when the chart view first opens it, it frees
  // itself when it closes.
  QPointer<TFormReports> FormReports;
  void ShowReports();

  // The windows made at start, in the order they were made (null for one closed away since).
  const std::vector<QPointer<QWidget>> &StartWindows() const { return startWindows_; }

private:
  template <class T>
  T *Made(T *window) {
    startWindows_.push_back(window);
    return window;
  }
  std::vector<QPointer<QWidget>> startWindows_;

  // What the main window shows, restores and reads of the other windows.
  void ConnectMainWindow();
  // The about box with the main window's version lines and clock.
  TFormAbout *MakeAbout();
  // The atlas lookup's openers and where its OK delivers.
  void ConnectAtlas();
  // The chart entry, the chart files and the default location: what the main window asks of
  // them, the zone picker and the decimal coordinates they ask for, and what they hand back.
  void ConnectChartEntry();
  // The transit stepper's sources and the chart view's graphic ephemeris.
  void ConnectGraphicEphemeris();
  // The image and HTML viewer's chart, and the chart view's commands that use it.
  void ConnectMetaCanvas();
  // What the main window asks of the chart view, and the view of the main window.
  void ConnectChartView();
  // The bi-wheel setup's charts, chart view and driver, and the main window's action.
  void ConnectBiWheelSetup();
  // The time-lord views' transits: the bi-wheel's transit caption and the transit stepper.
  void ConnectTimeLordTransits();
};
