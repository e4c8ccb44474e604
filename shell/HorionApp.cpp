#include "shell/HorionApp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "core/SwissEph.h"
#include "display/forms/BiWheelSetupF.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/EphOptionsF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/HeliacalF.h"
#include "display/forms/Images.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/PublishedChart.h"
#include "display/forms/ViewChartF.h"
#include "platform/Atlas.h"
#include "platform/AtlasLoader.h"
#include "platform/SettingsStore.h"
#include "reports/forms/TestimonyF.h"
#include "reports/forms/ReportsF.h"
#include "shell/forms/AboutF.h"
#include "shell/forms/AcsAtlasF.h"
#include "shell/forms/ChartInputF.h"
#include "reports/forms/HtmlOptionsF.h"
#include "reports/forms/MetaCanvasF.h"
#include "shell/forms/DefLocF.h"
#include "shell/forms/HelpF.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/SplashF.h"
#include "shell/forms/TipsF.h"
#include "shell/forms/ZodiacF.h"
#include "timelords/forms/ChremaF.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TLSettingsF.h"
#include "timelords/forms/TimeLordsF.h"

THorionApp *THorionApp::instance_ = nullptr;

THorionApp *THorionApp::Instance() { return instance_; }

THorionApp::THorionApp() {
  instance_ = this;
  InstallHelpKey();
  QApplication::setApplicationName("Horion");
  QApplication::setApplicationDisplayName("Horion");
  // Every window, made now or later, carries it in its title bar and task bar.
  QApplication::setWindowIcon(TImageList::ProgramIcon());
  // The system's order of creation. Windows of later parts of the system (Export Editor,
  // bi-wheel setup, chart designer, atlas, transit stepper, time-lord views, HTML report and
  // options, graphic ephemeris options, heliacal options) join this list at their places.
  // The atlas is read beside the start, not before it; a failure shows as "Not Found".
  AtlasLoader = std::make_unique<TAtlasLoader>();
  FormZodiac = new TFormZodiac;
  FormViewChart = new TFormViewChart;  // a top-level window of its own
  FormChartInput = new TFormChartInput(FormZodiac);
  FormAbout = new TFormAbout(FormZodiac);
  FormChrema = new TFormChrema(FormZodiac);
  FormDefLoc = new TFormDefLoc(FormZodiac);
  FormExportEdit = new TFormExportEdit;
  FormOptions = new TFormOptions(FormZodiac);
  FormSplash = new TFormSplash(false);  // only the main window's own splash runs the timer
  // The driver reads the chart designer's settings once the designer exists, a few lines on.
  FormSwissEph = std::make_unique<TFormSwissEph>(&FormZodiac->PXCharts(), &FormOptions->Options(), nullptr);
  FormTLSettings = new TFormTLSettings(FormZodiac);
  FormBiWheelSetup = new TFormBiWheelSetup(FormZodiac);  // centred on the main window
  FormChartDesign = new TFormChartDesign;  // top-level, no owner
  FormSwissEph->SetDesign(&FormChartDesign->Settings());
  FormTips = new TFormTips(FormZodiac);
  FormAcs = new TFormAcs(*AtlasLoader, FormZodiac, &FormOptions->Options());
  ConnectAtlas();
  QObject::connect(AtlasLoader.get(), &TAtlasLoader::Loaded, FormZodiac, [this] { FormZodiac->ShowAtlasVersion(); });
  FormTLTransits = new TFormTLTransits;
  FormTimeLords = new TFormTimeLords;
  FormLevel3 = new TFormLevel3;
  FormMetaCanvas = new TFormMetaCanvas;  // top-level, no owner
  FormHtmlOptions = new TFormHtmlOptions(FormZodiac);
  FormEphOptions = new TFormEphOptions(FormZodiac);
  FormHeliacal = new TFormHeliacal(FormZodiac);
  FormZodiac->ConnectChartEntry(FormChartInput, FormDefLoc, FormSwissEph.get(), &FormOptions->Options());
  FormViewChart->SetChartList(&FormZodiac->PXCharts());
  FormViewChart->SetChartListBox(FormZodiac->ChartList());
  FormViewChart->SetDriver(FormSwissEph.get());
  FormViewChart->SetDesign(&FormChartDesign->Settings());
  FormChartDesign->SetChartView(FormViewChart);
  FormViewChart->SetOptions(&FormOptions->Options());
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
  FormZodiac->ConnectChartView(FormViewChart);
  ConnectMetaCanvas();
  ConnectBiWheelSetup();
  ConnectGraphicEphemeris();
}

void THorionApp::ConnectBiWheelSetup() {
  TFormBiWheelSetup *setup = FormBiWheelSetup;
  setup->SetChartListBox(FormZodiac->ChartList());
  setup->SetChartView(FormViewChart);
  setup->SetDriver(FormSwissEph.get());
  setup->HideMainWindow = [main = FormZodiac] { main->hide(); };
  FormViewChart->BiWheelSetupPair = [setup](int &inner, int &outer) {
    inner = setup->InnerChartIndex();
    outer = setup->OuterChartIndex();
  };
  FormZodiac->ConnectBiWheelSetup(setup);
}

void THorionApp::ConnectGraphicEphemeris() {
  FormTLTransits->SetDriver(FormSwissEph.get());
  FormTLTransits->SetOptions(&FormOptions->Options());
  FormTLTransits->EphemerisSource = [this](double jd) {
    if (FormEphemeris) FormEphemeris->ShowTransitsAt(jd);
  };
  FormViewChart->OpenEphemeris = [this] { OpenEphemeris(); };
  // The transit caption names the stepper's moment.
  FormViewChart->TransitMomentText = [this] { return FormTLTransits->TransitMomentText(); };
  ConnectTimeLordTransits();
}

void THorionApp::ConnectTimeLordTransits() {
  TFormTimeLords *tl = FormTimeLords;
  TFormLevel3 *l3 = FormLevel3;
  TFormTLTransits *stepper = FormTLTransits;
  tl->TransitsAvailable = [] { return true; };
  tl->InstallTransitCaption = [this] {
    FormViewChart->BiWheelCaptionHandler = [view = FormViewChart] { view->CaptionTransit(); };
  };
  // A time-lord view's transits are no graph's: the stepper's steps run that view again.
  tl->ShowStepper = [stepper](double jd) {
    stepper->SetFromEphemeris(false);
    stepper->SetTransitJD(jd);
    stepper->actLoadDate();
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
    links.View = FormViewChart;
    links.Driver = FormSwissEph.get();
    links.Charts = &FormZodiac->PXCharts();
    links.Options = &FormOptions->Options();
    links.EphOptions = FormEphOptions;
    links.Stepper = FormTLTransits;
    links.TransitCaption = [this] { FormViewChart->CaptionTransit(); };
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
  FormZodiac->ConnectChartView(nullptr);
  FormZodiac->ConnectBiWheelSetup(nullptr);
  FormViewChart->BiWheelSetupPair = nullptr;
  delete FormTimeLords;  // with the age calendar it made
  FormTimeLords = nullptr;
  delete FormLevel3;
  FormLevel3 = nullptr;
  // The viewer draws with the chart view's points and the designer's settings.
  delete FormMetaCanvas;
  FormMetaCanvas = nullptr;
  // The driver and the view read the designer's settings: the designer goes after them.
  FormSwissEph->SetDesign(nullptr);
  FormViewChart->SetDesign(nullptr);
  delete FormChartDesign;
  FormChartDesign = nullptr;
  delete FormViewChart;
  FormViewChart = nullptr;
  delete FormExportEdit;
  FormExportEdit = nullptr;
  FormSwissEph.reset();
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
  FormAcs = nullptr;
  AtlasLoader.reset();
  FormEphOptions = nullptr;
  FormHeliacal = nullptr;
  instance_ = nullptr;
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
  canvas->ChartSources = [this](TChartSources &s) {
    TBirthChartCollection *set = FormZodiac->PXCharts().BirthChartSet();
    const int i = FormViewChart->CBBaseChart->currentIndex();
    if (i < 0 || i >= set->Count()) return false;
    s = FormViewChart->Renderer().Sources();
    s.Html = &FormHtmlOptions->Settings();
    s.BaseChart = set->Items(i);
    s.View = FormViewChart->CBView->currentIndex();
    return true;
  };
  canvas->PublishChart = [this] { PublishedChart(*FormViewChart, *FormSwissEph); };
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
    FormReports->SetSources(FormSwissEph.get(), FormViewChart, &FormChartDesign->Settings());
  }
  FormReports->show();
  FormReports->raise();
}

void THorionApp::ShowTestimony() {
  if (!FormTestimony) {
    FormTestimony = new TFormTestimony;  // top-level, owned by no other window
    FormTestimony->ShownChart = [this]() -> TPXBirthChart & { return PublishedChart(*FormViewChart, *FormSwissEph); };
  }
  FormTestimony->show();
  FormTestimony->raise();
}

void THorionApp::ShowMainWindow() { FormZodiac->show(); }
