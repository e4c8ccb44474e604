#include "shell/HorionApp.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <functional>

#include "core/ChartSession.h"
#include "core/SwissEph.h"
#include "core/forms/SENotesF.h"
#include "display/forms/BiWheelSetupF.h"
#include "display/forms/ChartImages.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/EphOptionsF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/HeliacalF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/PublishedChart.h"
#include "display/forms/ViewChartF.h"
#include "platform/Atlas.h"
#include "platform/AtlasLoader.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"
#include "reports/forms/TestimonyF.h"
#include "reports/forms/ReportsF.h"
#include "shell/forms/AboutF.h"
#include "shell/forms/AcsAtlasF.h"
#include "shell/forms/ChartInputF.h"
#include "reports/forms/HtmlOptionsF.h"
#include "reports/forms/MetaCanvasF.h"
#include "shell/forms/DefLocF.h"
#include "platform/forms/HelpF.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/SplashF.h"
#include "shell/forms/TipsF.h"
#include "shell/forms/ZodiacF.h"
#include "timelords/forms/ChremaF.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TLSettingsF.h"
#include "timelords/forms/TLFormUtils.h"
#include "timelords/forms/TimeLordsF.h"

namespace {
// Runs once from the message loop after the window's first paint: what the user does not see at
// start waits until the window is on the screen.
class TAfterFirstPaint : public QObject {
public:
  TAfterFirstPaint(QWidget *window, std::function<void()> run) : QObject(window), run_(std::move(run)) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        run_();
        deleteLater();
      });
    }
    return false;
  }

private:
  std::function<void()> run_;
};
}  // namespace

THorionApp::THorionApp() {
  InstallHelpKey();
  QApplication::setApplicationName("Horion");
  QApplication::setApplicationDisplayName("Horion");
  // Every window, made now or later, carries it in its title bar and task bar; and every
  // window's commands find their drawn images in the list.
  QApplication::setWindowIcon(ProgramIcon());
  AddChartImages(ProgramImages());
  // The system's order of creation. Windows of later parts of the system (Export Editor,
  // bi-wheel setup, chart designer, atlas, transit stepper, time-lord views, HTML report and
  // options, graphic ephemeris options, heliacal options) join this list at their places.
  // The atlas is read beside the start, once the main window is on the screen (the reading
  // slows every thread of the program while it maps its files), or when something needs it
  // before; a failure shows as "Not Found".
  AtlasLoader = std::make_unique<TAtlasLoader>(nullptr, false);
  // What the settings store has to tell on its own reaches the user, once a run each.
  TSettingsStore::SetNoticeHandler([](const std::string &text) {
    MessageHook::ShowWarningOnce(QApplication::activeWindow(), QString::fromStdString(text));
  });
  // The model first: every window is handed the session it reads.
  Session = std::make_unique<ChartSession>(Screen96Dpi());
  ChartSession *session = Session.get();
  FormZodiac = Made(new TFormZodiac(nullptr, session));
  new TAfterFirstPaint(FormZodiac, [loader = AtlasLoader.get()] { loader->Start(); });
  FormViewChart = Made(new TFormViewChart);  // a top-level window of its own
  FormChartInput = Made(new TFormChartInput(FormZodiac));
  FormAbout = Made(MakeAbout());
  FormChrema = Made(new TFormChrema(FormZodiac, session));
  FormDefLoc = Made(new TFormDefLoc(FormZodiac));
  FormExportEdit = Made(new TFormExportEdit);
  FormOptions = Made(new TFormOptions(FormZodiac, session));
  FormSplash = Made(new TFormSplash(false));  // only the main window's own splash runs the timer
  FormSplash->StartClock = [main = FormZodiac] { main->StartClock(); };
  // The driver is the session's; its window is the notes window, centred on the main window.
  FormSwissEph = &session->Driver();
  FormSENotes = Made(new TFormSENotes(FormZodiac));
  FormSENotes->Attach(*FormSwissEph);
  FormTLSettings = Made(new TFormTLSettings(FormZodiac, session));
  FormBiWheelSetup = Made(new TFormBiWheelSetup(FormZodiac));  // centred on the main window
  FormChartDesign = Made(new TFormChartDesign(nullptr, session));  // top-level, no owner
  FormTips = Made(new TFormTips(FormZodiac));
  FormAcs = Made(new TFormAcs(*AtlasLoader, FormZodiac, &Session->Options()));
  ConnectAtlas();
  QObject::connect(AtlasLoader.get(), &TAtlasLoader::Loaded, FormZodiac, [this] { FormZodiac->ShowAtlasVersion(); });
  FormTLTransits = Made(new TFormTLTransits);
  FormTimeLords = Made(new TFormTimeLords);
  FormLevel3 = Made(new TFormLevel3);
  FormMetaCanvas = Made(new TFormMetaCanvas);  // top-level, no owner
  FormHtmlOptions = Made(new TFormHtmlOptions(FormZodiac, session));
  FormEphOptions = Made(new TFormEphOptions(FormZodiac));
  FormHeliacal = Made(new TFormHeliacal(FormZodiac));
  FormZodiac->ConnectChartEntry(FormChartInput, FormDefLoc, FormSwissEph, &session->Options());
  FormViewChart->SetViewState(&session->ViewState());
  FormViewChart->SetChartList(&session->Charts());
  FormViewChart->SetChartLines(&session->ChartLines());
  FormViewChart->SetDriver(FormSwissEph);
  FormViewChart->SetDesign(&session->Design());
  FormChartDesign->SetChartView(FormViewChart);
  FormViewChart->SetOptions(&session->Options());
  FormViewChart->RestoreOptions = [this] { FormOptions->RestoreOptions(); };
  FormViewChart->OpenTextInEditor = [this](const QString &path) { FormExportEdit->OpenTextInEditor(path); };
  FormViewChart->CloseChartTools = [this] {
    if (FormExportEdit->isVisible()) FormExportEdit->close();
    if (FormTimeLords->isVisible()) FormTimeLords->close();
    if (FormLevel3->isVisible()) FormLevel3->close();
    if (FormReports && FormReports->isVisible()) FormReports->close();
    if (FormEphemeris) FormEphemeris->close();
    if (FormTestimony) FormTestimony->close();
  };
  FormViewChart->ViewTimeLords = [this] {
    FormTimeLords->show();
    FormTimeLords->raise();
    FormTimeLords->activateWindow();
  };
  FormViewChart->ShowReports = [this] { ShowReports(); };
  FormViewChart->ShowTestimony = [this] { ShowTestimony(); };
  ConnectChartView();
  ConnectMainWindow();
  ConnectMetaCanvas();
  ConnectBiWheelSetup();
  ConnectGraphicEphemeris();
}

void THorionApp::ConnectMainWindow() {
  TMainWindowLinks links;
  links.AtlasReady = [this] { return !AtlasLoader || AtlasLoader->Ready(); };
  links.Atlas = [this] { return Atlas(); };
  links.FillAtlasUnseen = [acs = FormAcs] { acs->ShowUnseen(); };
  links.RestoreSettingsWindows = [this] {
    FormOptions->RestoreOptions();
    FormChartDesign->RestoreOptions();
    FormTLSettings->LoadSettings();
    FormChrema->LoadHouses();
  };
  links.ChartDesign = FormChartDesign;
  links.AssignGlyphFont = [design = FormChartDesign, view = FormViewChart] {
    const bool euro = design->EuroCapricornChecked();
    design->ApplyGlyphFont(euro);
    view->AssignGlyphCodes(euro);
  };
  links.Options = FormOptions;
  links.Chrema = FormChrema;
  links.TLSettings = FormTLSettings;
  links.HtmlOptions = FormHtmlOptions;
  links.Tips = FormTips;
  links.About = [this]() -> QWidget * {
    if (!FormAbout) FormAbout = MakeAbout();
    return FormAbout;
  };
  FormZodiac->SetLinks(std::move(links));
  // The start's splash starts the clock and then may show the tips.
  if (TFormSplash *splash = FormZodiac->StartSplash()) {
    splash->StartClock = [main = FormZodiac] { main->StartClock(); };
    splash->ShowTips = [tips = FormTips] { tips->ShowAfterSplash(); };
  }
}

TFormAbout *THorionApp::MakeAbout() {
  auto *about = new TFormAbout(FormZodiac);
  about->VersionLines = [main = FormZodiac] { return main->VersionLines(); };
  about->StartClock = [main = FormZodiac] { main->StartClock(); };
  return about;
}

void THorionApp::ConnectChartView() {
  TFormZodiac *main = FormZodiac;
  TFormViewChart *view = FormViewChart;
  ChartViewState *state = &Session->ViewState();
  TChartViewLinks links;
  links.ShowChart = [state] { state->ShowComputedChart(); };
  links.ChooseUniWheelFromList = [state] { state->ChooseUniWheelFromList(); };
  links.ViewChanged = [state] { state->ChooseView(state->View()); };
  links.CaptionChartPair = [state] { state->SetCaption(bcChartPair); };
  main->ConnectChartView(std::move(links));
  view->ChartStats = [main] { main->actChartStatsExecute(); };
  view->ShowMainWindow = [main] { main->show(); };
  view->SaveChartAs = [main](int row) { main->SaveChartAsLine(row); };
}

void THorionApp::ConnectBiWheelSetup() {
  TFormBiWheelSetup *setup = FormBiWheelSetup;
  setup->SetChartLines(&Session->ChartLines());
  setup->SetViewState(&Session->ViewState());
  setup->HideMainWindow = [main = FormZodiac] { main->hide(); };
  FormZodiac->ConnectBiWheelSetup([setup] { setup->exec(); });
}

void THorionApp::ConnectGraphicEphemeris() {
  FormTLTransits->SetDriver(FormSwissEph);
  FormTLTransits->SetOptions(&Session->Options());
  Session->OnDateStyle([stepper = QPointer<TFormTLTransits>(FormTLTransits)](TDateStyle style) {
    if (stepper) stepper->PXDateTimeTr().SetDateStyle(style);
  });
  FormTLTransits->EphemerisSource = [this](double jd) {
    if (FormEphemeris) FormEphemeris->ShowTransitsAt(jd);
  };
  // Every transit display gives its moment to the stepper before it is drawn: the caption names it.
  Session->ViewState().OnTransitMoment([stepper = QPointer<TFormTLTransits>(FormTLTransits)](double jd) {
    if (!stepper) return;
    stepper->SetTransitJD(jd);
    stepper->actLoadDate();
  });
  FormViewChart->OpenEphemeris = [this] { OpenEphemeris(); };
  // The transit caption names the stepper's moment.
  FormViewChart->TransitMomentText = [this] { return FormTLTransits->TransitMomentText(); };
  ConnectTimeLordTransits();
}

void THorionApp::ConnectTimeLordTransits() {
  TFormTimeLords *tl = FormTimeLords;
  TFormLevel3 *l3 = FormLevel3;
  TFormTLTransits *stepper = FormTLTransits;
  TTimeLordLinks links;
  links.Session = Session.get();
  links.Level3 = l3;
  links.Export = [editor = FormExportEdit](const QString &caption, const std::vector<TExportLine> &lines) {
    return editor->ExportToEditor(caption, lines);
  };
  l3->ExportSink = links.Export;
  tl->SetLinks(std::move(links));
  tl->TransitsAvailable = [] { return true; };
  // A time-lord view's transits are no graph's: the stepper's steps run that view again.
  tl->ClaimStepper = [stepper] { stepper->SetFromEphemeris(false); };
  tl->ShowStepper = [stepper] {
    stepper->show();
    stepper->raise();
  };
  tl->JDFromStepper = [stepper] { return stepper->JDFromStepper(); };
  tl->CloseStepper = [stepper] {
    if (stepper->isVisible()) stepper->close();
  };
  l3->JDFromStepper = [stepper] { return stepper->JDFromStepper(); };
  l3->ShowTransits = [tl](int chartIndex, double jd) { tl->ShowTransitsAt(chartIndex, jd, false); };
  stepper->TimeLordSource = [tl, l3](double jd) {
    if (tl->TransitsFromList()) tl->ShowTransitsAt(tl->ListChartIndex(), jd, true);
    else l3->ShowTransits(l3->ChartIndex(), jd);
  };
}

TFormEphemeris *THorionApp::OpenEphemeris() {
  if (!FormEphemeris) {
    TEphemerisLinks links;
    links.ViewState = &Session->ViewState();
    links.View = FormViewChart;
    links.Driver = FormSwissEph;
    links.Charts = &Session->Charts();
    links.Options = &Session->Options();
    links.EphOptions = FormEphOptions;
    links.Stepper = FormTLTransits;
    links.TimeLordViewShowing = [this] { return FormTimeLords && FormTimeLords->isVisible(); };
    FormEphemeris = new TFormEphemeris(links);
  }
  FormEphemeris->show();
  FormEphemeris->raise();
  FormEphemeris->activateWindow();
  return FormEphemeris;
}

THorionApp::~THorionApp() {
  // The windows' last saves reach the settings file in one write.
  TSettingsBatch batch;
  // Later windows go first, the main window last.
  CloseHelpWindow();
  delete FormTestimony.data();
  delete FormReports.data();
  delete FormEphemeris.data();
  delete FormTLTransits;
  FormTLTransits = nullptr;
  delete FormSplash;
  FormSplash = nullptr;
  FormZodiac->ConnectChartEntry(nullptr, nullptr, nullptr, nullptr);
  FormZodiac->ConnectChartView({});
  FormViewChart->ChartStats = nullptr;
  FormViewChart->ShowMainWindow = nullptr;
  FormViewChart->SaveChartAs = nullptr;
  FormZodiac->SetLinks({});
  FormZodiac->ConnectBiWheelSetup(nullptr);
  delete FormTimeLords;  // with the age calendar it made
  FormTimeLords = nullptr;
  delete FormLevel3;
  FormLevel3 = nullptr;
  // The viewer draws with the chart view's points and the designer's settings.
  delete FormMetaCanvas;
  FormMetaCanvas = nullptr;
  delete FormChartDesign;
  FormChartDesign = nullptr;
  delete FormViewChart;
  FormViewChart = nullptr;
  delete FormExportEdit;
  FormExportEdit = nullptr;
  // The notes window goes with the main window; the driver stays with the session.
  FormSwissEph->SetOnNote(nullptr);
  delete FormZodiac;  // owns the dialogs
  FormZodiac = nullptr;
  FormAbout = nullptr;
  FormChrema = nullptr;
  FormChartInput = nullptr;
  FormDefLoc = nullptr;
  FormOptions = nullptr;
  FormTLSettings = nullptr;
  FormBiWheelSetup = nullptr;
  FormTips = nullptr;
  FormSENotes = nullptr;
  FormAcs = nullptr;
  AtlasLoader.reset();
  FormEphOptions = nullptr;
  FormHeliacal = nullptr;
}

void THorionApp::ConnectAtlas() {
  TFormAcs *acs = FormAcs;
  TFormChartInput *entry = FormChartInput;
  TFormDefLoc *defLoc = FormDefLoc;
  entry->OpenAtlas = [acs](int year, int month, int day, int hour, int minute) {
    acs->SetCallerDateTime(year, month, day, hour, minute);
    acs->ShowFor(TFormAcs::aoChartEntry);
  };
  entry->LookUpPlace = [acs](int year, int month, int day, int hour, int minute, const QString &place) {
    acs->SetCallerDateTime(year, month, day, hour, minute);
    acs->LookUpForChartEntry(place);
  };
  defLoc->OpenAtlas = [acs](int year, int month, int day, int hour, int minute) {
    acs->SetCallerDateTime(year, month, day, hour, minute);
    acs->ShowFor(TFormAcs::aoDefaultLocation);
  };
  acs->DeliverToChartEntry = [entry](const TAtlasResult &r) {
    entry->actGetACSAtlasData(r.ZoneHours, r.PlaceText, r.ZoneInfo, r.LatitudeText, r.LongitudeText);
    entry->CheckAngles();
  };
  acs->DeliverToDefaultLocation = [defLoc](const TAtlasResult &r) {
    defLoc->actGetACSAtlasData(r.ZoneHours, r.ZoneInfo, r.LatitudeText, r.LongitudeText);
  };
}

void THorionApp::ConnectMetaCanvas() {
  TFormMetaCanvas *canvas = FormMetaCanvas;
  // The report draws what the view state says is shown, from the session's model; the points
  // are the chart as the view published it.
  canvas->ChartSources = [this](TChartSources &s) {
    const ChartViewState &view = Session->ViewState();
    TBirthChartCollection *set = Session->Charts().BirthChartSet();
    const int i = view.InnerChart();
    if (i < 0 || i >= set->Count()) return false;
    s = TChartSources();
    s.Design = &Session->Design();
    s.Options = &Session->Options();
    s.Html = &Session->Html();
    SetDriverSources(s, FormSwissEph);
    s.Points = &FormViewChart->ViewChartPoints();
    s.BaseChart = set->Items(i);
    s.View = view.View();
    return true;
  };
  canvas->PublishChart = [this] { PublishedChart(Session->ViewState(), *FormSwissEph); };
  auto on = [this, canvas](const char *action, std::function<void()> run) {
    QObject::connect(FormViewChart->Action(action), &QAction::triggered, canvas,
                     [canvas, run] { canvas->Run(run); });
  };
  on("actEditHtml", [canvas] {
    canvas->show();
    canvas->raise();
    canvas->activateWindow();
  });
  on("actCreateHtmlReport", [canvas] { canvas->BuildHtmlReport(); });
  on("actPrint", [canvas] {
    canvas->actDrawAllExecute();
    canvas->actPrintExecute();
  });
  on("actCreatePdf", [canvas] {
    canvas->actDrawAllExecute();
    canvas->actCreatePdfExecute();
  });
}

TAtlas *THorionApp::Atlas() { return AtlasLoader ? AtlasLoader->Atlas() : nullptr; }
void THorionApp::ShowReports() {
  if (!FormReports) {
    FormReports = new TFormReports;  // the application's, not the chart view's
    FormReports->SetSources(FormSwissEph, FormViewChart, &Session->Design());
    FormReports->HeliacalValues = [heliacal = FormHeliacal](double julianDate, double latitude) {
      heliacal->SetJulianDateJan1(julianDate);
      heliacal->SetLatitude(latitude);
    };
  }
  FormReports->show();
  FormReports->raise();
}

void THorionApp::ShowTestimony() {
  if (!FormTestimony) {
    FormTestimony = new TFormTestimony;  // top-level, owned by no other window
    FormTestimony->ShownChart = [this]() -> TPXBirthChart & { return PublishedChart(Session->ViewState(), *FormSwissEph); };
  }
  FormTestimony->show();
  FormTestimony->raise();
}

void THorionApp::ShowMainWindow() { FormZodiac->show(); }
