#include "shell/HorionApp.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <initializer_list>
#include <functional>

#include "core/ChartSession.h"
#include "core/SwissEph.h"
#include "core/forms/SENotesF.h"
#include "display/PublishedPoints.h"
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
#include "platform/forms/ToolBarCustomizer.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/FormGuard.h"
#include "platform/forms/MessageHook.h"
#include "reports/forms/TestimonyF.h"
#include "reports/forms/ReportsF.h"
#include "shell/forms/AboutF.h"
#include "shell/forms/AcsAtlasF.h"
#include "shell/forms/ChartInputF.h"
#include "reports/forms/HtmlOptionsF.h"
#include "reports/forms/MetaCanvasF.h"
#include "shell/forms/DefLocF.h"
#include "shell/forms/ChartFileActions.h"
#include "shell/forms/MSDecCoord.h"
#include "shell/forms/TimeZoneF.h"
#include "platform/forms/Help.h"
#include "platform/forms/SharedKeys.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/SplashF.h"
#include "shell/forms/TipsF.h"
#include "shell/forms/ZodiacF.h"
#include "timelords/forms/CalendarF.h"
#include "timelords/forms/ChremaF.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TLSettingsF.h"
#include "platform/forms/FormUtils.h"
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
// A slot that shows its failure in the error box over window, as the window's own handlers do,
// so that no exception crosses a signal; stop runs first (a stepping that would fail again).
template <class F>
auto Guarded(QWidget *window, F run, std::function<void()> stop = {}) {
  return [window = QPointer<QWidget>(window), run = std::move(run), stop = std::move(stop)](auto &&...args) -> void {
    RunGuarded(window, [&] { run(args...); }, stop);
  };
}

// Shows a window in front of the others.
void ShowInFront(QWidget *window) {
  window->show();
  window->raise();
  window->activateWindow();
}
}  // namespace

THorionApp::THorionApp() {
  // Before the first bar is made.
  MakeBarArrowsWhenShown();
  InstallHelpKey();
  InstallAccessibleNames();
  QApplication::setApplicationName("Horion");
  QApplication::setApplicationDisplayName("Horion");
  // Every window, made now or later, carries it in its title bar and task bar; and every
  // window's commands find their drawn images in the list.
  QApplication::setWindowIcon(ProgramIcon());
  AddChartImages(ProgramImages());
  // The system's order of creation. Windows of later parts of the system (Export Editor,
  // bi-wheel setup, chart designer, atlas, transit stepper, time-lord views, HTML report and
  // options, graphic ephemeris options, heliacal options) join this list at their places.
  // The atlas is read beside the start, from its beginning: its index is mapped where it lies,
  // so the reading is done before the main window is first painted, and its version is painted
  // with the rest. A failure shows as "Not Found".
  AtlasLoader = std::make_unique<TAtlasLoader>(nullptr);
  // What the settings store has to tell on its own reaches the user, once a run each.
  TSettingsStore::SetNoticeHandler([](const std::string &text) {
    MessageHook::ShowWarningOnce(QApplication::activeWindow(), QString::fromStdString(text));
  });
  // The model first: every window is handed the session it reads.
  Session = std::make_unique<ChartSession>(Screen96Dpi());
  ChartSession *session = Session.get();
  // The main window's own splash screen comes up before the main window is made, and stays on top
  // while the other windows are made.
  StartSplash = new TFormSplash(true);
  StartSplash->setAttribute(Qt::WA_DeleteOnClose, false);
  StartSplash->ShowSplash();
  FormZodiac = Made(new TFormZodiac(nullptr, session));
  // The designer, the options, the time-lord settings and the HTML options are at hand from
  // every window, as the tips promise.
  ShareActionKeys(FormZodiac, {FormZodiac->Action("actChartDesigner"), FormZodiac->Action("actEditOptions"),
                               FormZodiac->Action("actTimeLords"), FormZodiac->Action("actHtmlOptions")});
  FormViewChart = Made(new TFormViewChart(session));  // a top-level window of its own
  FormChartInput = Made(new TFormChartInput(FormZodiac, session));
  FormAbout = Made(MakeAbout());
  FormChrema = Made(new TFormChrema(FormZodiac, session));
  FormDefLoc = Made(new TFormDefLoc(FormZodiac, session));
  FormExportEdit = Made(new TFormExportEdit);
  FormOptions = Made(new TFormOptions(FormZodiac, session));
  FormSplash = Made(new TFormSplash(false));  // only the main window's own splash runs the timer
  QObject::connect(FormSplash, &TFormSplash::StartClock, FormZodiac, &TFormZodiac::StartClock);
  // The driver is the session's; its window is the notes window, centred on the main window.
  FormSwissEph = &session->Driver();
  FormSENotes = Made(new TFormSENotes(FormZodiac));
  FormSENotes->Attach(*FormSwissEph);
  FormTLSettings = Made(new TFormTLSettings(FormZodiac, session));
  FormBiWheelSetup = Made(new TFormBiWheelSetup(FormZodiac, session));  // centred on the main window
  FormChartDesign = Made(new TFormChartDesign(nullptr, session));  // top-level, no owner
  FormTips = Made(new TFormTips(FormZodiac));
  FormAcs = Made(new TFormAcs(*AtlasLoader, FormZodiac, &Session->Options()));
  ConnectAtlas();
  QObject::connect(AtlasLoader.get(), &TAtlasLoader::Loaded, FormZodiac, &TFormZodiac::ShowAtlasVersion);
  FormTLTransits = Made(new TFormTLTransits);
  FormTimeLords = Made(new TFormTimeLords(nullptr, session));
  FormLevel3 = Made(new TFormLevel3);
  FormMetaCanvas = Made(new TFormMetaCanvas(session));  // top-level, no owner
  FormHtmlOptions = Made(new TFormHtmlOptions(FormZodiac, session));
  FormEphOptions = Made(new TFormEphOptions(FormZodiac, Session.get()));
  FormHeliacal = Made(new TFormHeliacal(FormZodiac));
  ConnectChartEntry();
  ConnectChartView();
  ConnectMainWindow();
  ConnectMetaCanvas();
  ConnectBiWheelSetup();
  ConnectGraphicEphemeris();
}

void THorionApp::ConnectMainWindow() {
  TFormZodiac *main = FormZodiac;
  main->SetAtlasLoader(AtlasLoader.get());
  // What the settings commands show.
  for (auto [request, window] : {std::pair{&TFormZodiac::OptionsWanted, static_cast<QWidget *>(FormOptions)},
                                 {&TFormZodiac::ChartDesignerWanted, FormChartDesign},
                                 {&TFormZodiac::ChremaWanted, FormChrema},
                                 {&TFormZodiac::TimeLordSettingsWanted, FormTLSettings},
                                 {&TFormZodiac::HtmlOptionsWanted, FormHtmlOptions},
                                 {&TFormZodiac::TipsWanted, FormTips}})
    QObject::connect(main, request, window, [shown = window] { ShowInFront(shown); });
  QObject::connect(main, &TFormZodiac::FillAtlasUnseen, FormAcs, &TFormAcs::ShowUnseen);
  QObject::connect(main, &TFormZodiac::RestoreSettingsWindows, FormOptions, &TFormOptions::RestoreOptions);
  QObject::connect(main, &TFormZodiac::RestoreSettingsWindows, FormChartDesign, &TFormChartDesign::RestoreOptions);
  QObject::connect(main, &TFormZodiac::RestoreSettingsWindows, FormTLSettings, &TFormTLSettings::LoadSettings);
  QObject::connect(main, &TFormZodiac::RestoreSettingsWindows, FormChrema, &TFormChrema::LoadHouses);
  QObject::connect(main, &TFormZodiac::GlyphFontAssigned, FormChartDesign,
                   [design = FormChartDesign] { design->ApplyGlyphFont(design->EuroCapricornChecked()); });
  QObject::connect(main, &TFormZodiac::CustomizeToolsWanted, main, [this, main] {
    if (!CustomizeTools) {
      CustomizeTools = new TFormCustomizeTools(main->ToolBarLayouts(), main);
      QObject::connect(CustomizeTools, &QDialog::finished, main, [this, main] {
        if (CustomizeTools) CustomizeTools->setProperty("tag", 0);
        main->CustomizeDlg1Close();
      });
    }
    CustomizeTools->Refresh();
    CustomizeTools->setProperty("tag", 1);
    CustomizeTools->show();
    CustomizeTools->raise();
  });
  QObject::connect(main, &TFormZodiac::CustomizeToolsToClose, main, [this] {
    if (!CustomizeTools) return;
    CustomizeTools->close();
    delete CustomizeTools.data();
  });
  QObject::connect(main, &TFormZodiac::AboutWanted, main, [this] {
    if (!FormAbout) FormAbout = MakeAbout();
    ShowInFront(FormAbout);
  });
  // The start's splash starts the clock and then may show the tips.
  if (TFormSplash *splash = StartSplash) {
    QObject::connect(splash, &TFormSplash::StartClock, main, &TFormZodiac::StartClock);
    QObject::connect(splash, &TFormSplash::ShowTips, FormTips, &TFormTips::ShowAfterSplash);
  }
}

TFormAbout *THorionApp::MakeAbout() {
  auto *about = new TFormAbout(FormZodiac);
  // Its splash stays until the user closes it; its "&X" starts the clock.
  QObject::connect(about, &TFormAbout::SplashWanted, FormZodiac, [this] {
    AboutSplash = new TFormSplash(false);
    QObject::connect(AboutSplash, &TFormSplash::StartClock, FormZodiac, &TFormZodiac::StartClock);
    AboutSplash->setAttribute(Qt::WA_DeleteOnClose);
    AboutSplash->ShowSplash();
    AboutSplash->KeepOpen();
  });
  return about;
}

void THorionApp::ConnectChartView() {
  TFormZodiac *main = FormZodiac;
  TFormViewChart *view = FormViewChart;
  QObject::connect(view, &TFormViewChart::ChartStats, main, &TFormZodiac::actChartStatsExecute);
  QObject::connect(view, &TFormViewChart::ShowMainWindow, main, Guarded(view, [main] { main->show(); }));
  QObject::connect(view, &TFormViewChart::SaveChartAs, main, &TFormZodiac::SaveChartAsLine);
  QObject::connect(view, &TFormViewChart::RestoreOptions, FormOptions,
                   Guarded(view, [options = FormOptions] { options->RestoreOptions(); }));
  QObject::connect(view, &TFormViewChart::OpenTextInEditor, FormExportEdit,
                   Guarded(view, [editor = FormExportEdit](const QString &path) { editor->OpenTextInEditor(path); }));
  // The TL button's listing of what is in force on the date goes to the Export Editor.
  QObject::connect(view, &TFormViewChart::TimeLordsInForceWanted, FormExportEdit,
                   Guarded(view, [editor = FormExportEdit, this](int chart, double jd, const QString &date) {
                     const std::vector<TExportLine> lines = TLForms::PeriodsInForceLines(*Session, chart, jd, date);
                     if (!lines.empty()) editor->ExportToEditor(TLForms::InForceCaption, lines);
                   }));
  QObject::connect(view, &TFormViewChart::CloseChartTools, view,
                   Guarded(view, [editor = QPointer<TFormExportEdit>(FormExportEdit),
                                  tl = QPointer<TFormTimeLords>(FormTimeLords),
                                  l3 = QPointer<TFormLevel3>(FormLevel3), this] {
                     for (QWidget *tool : std::initializer_list<QWidget *>{editor, tl, l3, FormReports})
                       if (tool && tool->isVisible()) tool->close();
                     if (FormEphemeris) FormEphemeris->close();
                     if (FormTestimony) FormTestimony->close();
                   }));
  QObject::connect(view, &TFormViewChart::ViewTimeLords, FormTimeLords,
                   Guarded(view, [tl = FormTimeLords] { ShowInFront(tl); }));
  QObject::connect(view, &TFormViewChart::ShowReports, view, Guarded(view, [this] { ShowReports(); }));
  QObject::connect(view, &TFormViewChart::ShowTestimony, view, Guarded(view, [this] { ShowTestimony(); }));
  QObject::connect(view, &TFormViewChart::OpenEphemeris, view, Guarded(view, [this] { OpenEphemeris(); }));
}

void THorionApp::ConnectBiWheelSetup() {
  TFormBiWheelSetup *setup = FormBiWheelSetup;
  QObject::connect(setup, &TFormBiWheelSetup::HideMainWindow, FormZodiac, &QWidget::hide);
  QObject::connect(FormZodiac, &TFormZodiac::BiWheelSetupWanted, setup, [setup] { setup->exec(); });
}

void THorionApp::ConnectGraphicEphemeris() {
  TFormTLTransits *stepper = FormTLTransits;
  stepper->SetDriver(FormSwissEph);
  stepper->SetOptions(&Session->Options());
  QObject::connect(Session.get(), &ChartSession::DateStyleChanged, stepper,
                   [stepper](TDateStyle style) { stepper->PXDateTimeTr().SetDateStyle(style); });
  // Every transit display gives its moment to the stepper before it is drawn: the caption names it.
  QObject::connect(&Session->ViewState(), &ChartViewState::TransitMoment, stepper, [stepper](double jd) {
    stepper->SetTransitJD(jd);
    stepper->actLoadDate();
  });
  QObject::connect(stepper, &TFormTLTransits::TransitMomentTextChanged, FormViewChart,
                   &TFormViewChart::SetTransitMomentText);
  ConnectTimeLordTransits();
}

void THorionApp::ConnectTimeLordTransits() {
  TFormTimeLords *tl = FormTimeLords;
  TFormLevel3 *l3 = FormLevel3;
  TFormTLTransits *stepper = FormTLTransits;
  TFormExportEdit *editor = FormExportEdit;
  tl->SetTransitsAvailable(true);
  // The lists go to the Export Editor.
  auto exportTo = [editor](const QString &caption, const std::vector<TExportLine> &lines) {
    editor->ExportToEditor(caption, lines);
  };
  QObject::connect(tl, &TFormTimeLords::ExportWanted, editor, exportTo);
  QObject::connect(l3, &TFormLevel3::ExportWanted, editor, exportTo);
  // The sub-period view shows the time-lord view's sub lists in its font, follows its transits
  // and closes with it; the time-lord view lists again at a change of font while it is up.
  QObject::connect(tl, &TFormTimeLords::SubPeriodsCleared, l3, &TFormLevel3::ClearRows);
  QObject::connect(tl, &TFormTimeLords::SubPeriodsListed, l3, &TFormLevel3::ShowList);
  QObject::connect(tl, &TFormTimeLords::TransitsShown, l3, &TFormLevel3::FollowTransits);
  QObject::connect(tl, &TFormTimeLords::ListFontChanged, l3, &TFormLevel3::SetListFont);
  QObject::connect(l3, &TFormLevel3::ShownChanged, tl, &TFormTimeLords::SetSubPeriodsShown);
  QObject::connect(tl, &TFormTimeLords::SubWindowsToClose, l3, [l3] {
    if (l3->isVisible()) l3->close();
  });
  QObject::connect(tl, &TFormTimeLords::SubWindowsToClose, tl, [this] {
    if (FormCalendar && FormCalendar->isVisible()) FormCalendar->close();
  });
  // The age calendar: made when first asked for, freed when closed; it counts from the chart
  // the time-lord view lists.
  QObject::connect(tl, &TFormTimeLords::CalendarWanted, tl, [this, tl, exportTo, editor](int chartIndex) {
    if (!FormCalendar) {
      FormCalendar = new TFormCalendar(Session.get());
      QObject::connect(FormCalendar, &TFormCalendar::ExportWanted, editor, exportTo);
      QObject::connect(tl, &TFormTimeLords::ListedChartChanged, FormCalendar, &TFormCalendar::SetChartIndex);
    }
    FormCalendar->SetChartIndex(chartIndex);
    FormCalendar->show();
    FormCalendar->raise();
  });
  // A time-lord view's transits are no graph's: the stepper's steps run that view again.
  QObject::connect(tl, &TFormTimeLords::ClaimStepper, stepper, [stepper] { stepper->SetFromEphemeris(false); });
  QObject::connect(tl, &TFormTimeLords::ShowStepper, stepper, [stepper] {
    stepper->show();
    stepper->raise();
  });
  QObject::connect(tl, &TFormTimeLords::CloseStepper, stepper, [stepper] {
    if (stepper->isVisible()) stepper->close();
  });
  QObject::connect(stepper, &TFormTLTransits::JDFromStepperChanged, tl, &TFormTimeLords::SetJDFromStepper);
  QObject::connect(stepper, &TFormTLTransits::JDFromStepperChanged, l3, &TFormLevel3::SetJDFromStepper);
  QObject::connect(l3, &TFormLevel3::ShowTransits, tl,
                   [tl](int chartIndex, double jd) { tl->ShowTransitsAt(chartIndex, jd, false); });
  QObject::connect(stepper, &TFormTLTransits::TimeLordSource, tl,
                   Guarded(stepper, [tl, l3](double jd) {
                     if (tl->TransitsFromList()) tl->ShowTransitsAt(tl->ListChartIndex(), jd, true);
                     else l3->ShowTransits(l3->ChartIndex(), jd);
                   }, [stepper] { stepper->bbStopClick(); }));
}

TFormEphemeris *THorionApp::OpenEphemeris() {
  if (!FormEphemeris) {
    FormEphemeris = new TFormEphemeris(Session.get());
    TFormEphemeris *eph = FormEphemeris;
    QObject::connect(eph, &TFormEphemeris::OptionsWanted, FormEphOptions, [o = FormEphOptions] { ShowInFront(o); });
    TFormTLTransits *stepper = FormTLTransits;
    QObject::connect(stepper, &TFormTLTransits::EphemerisSource, FormEphemeris,
                     Guarded(stepper, [eph](double jd) { eph->ShowTransitsAt(jd); },
                             [stepper] { stepper->bbStopClick(); }));
    QObject::connect(eph, &TFormEphemeris::StepperClaimed, stepper, [stepper] { stepper->SetFromEphemeris(true); });
    QObject::connect(eph, &TFormEphemeris::StepperWanted, stepper, [stepper] { stepper->show(); });
    // While the time-lord view shows, the stepper stays when the graph closes.
    QObject::connect(eph, &TFormEphemeris::StepperReleased, stepper, [this, stepper] {
      stepper->SetFromEphemeris(false);
      const bool timeLords = FormTimeLords && FormTimeLords->isVisible();
      if (stepper->isVisible() && !timeLords) stepper->close();
    });
  }
  ShowInFront(FormEphemeris);
  return FormEphemeris;
}

THorionApp::~THorionApp() {
  // The windows' last saves reach the settings file in one write.
  TSettingsBatch batch;
  // Later windows go first, the main window last; each takes its connections with it.
  CloseHelpWindow();
  delete FormTestimony.data();
  delete FormReports.data();
  delete FormEphemeris.data();
  delete FormTLTransits;
  delete FormSplash;
  delete FormCalendar.data();
  delete FormTimeLords;
  delete FormLevel3;
  // The viewer draws with the chart view's points and the designer's settings.
  delete FormMetaCanvas;
  delete FormChartDesign;
  delete FormViewChart;
  delete FormExportEdit;
  delete FormZodiac;  // owns the dialogs, the notes window with them; the driver stays with the session
  delete StartSplash.data();
  AtlasLoader.reset();
}

namespace {
// The zone picker over its opener, modal or not, its choice handed back to the opener; one picker
// at a time for each opener, brought up again with the longitude shown now.
template <class Opener>
void OpenZonePicker(Opener *opener, int secondsLongitude, bool modal) {
  auto *picker = qobject_cast<TFormTimeZone *>(opener->ZonePicker());
  if (!picker) {
    picker = new TFormTimeZone(opener);
    QObject::connect(picker, &TFormTimeZone::ZonePicked, opener, &Opener::ApplyPickedZone);
    // Every way of closing ends here: OK, Cancel, the close box and Escape.
    QObject::connect(picker, &QDialog::finished, opener, &Opener::ZonePickerClosed);
    opener->SetZonePicker(picker);
  }
  picker->SetSecondsLongitude(secondsLongitude);
  if (modal) picker->exec();
  else picker->show();
}

// The decimal-coordinates dialog over the opener's coordinate edits; the texts it writes go to
// the other dialog's edits as well.
template <class Opener, class Other>
void AskDecimalCoordinates(Opener *opener, Other *other) {
  TFormMSStreets dialog(opener);
  dialog.AddTarget(opener->LatitudeEdit(), opener->LongitudeEdit());
  QObject::connect(&dialog, &TFormMSStreets::Converted, other, &Other::SetCoordinateTexts);
  dialog.exec();
}
}  // namespace

void THorionApp::ConnectChartEntry() {
  TFormZodiac *main = FormZodiac;
  TFormChartInput *entry = FormChartInput;
  TFormDefLoc *defLoc = FormDefLoc;
  ChartFiles = new TChartFileActions(&Session->Charts(), &Session->Options(), main);
  TChartFileActions *files = ChartFiles;
  QObject::connect(files, &TChartFileActions::RecordsBegun, entry, &TFormChartInput::BeginRecords);
  QObject::connect(files, &TChartFileActions::RecordRead, entry, &TFormChartInput::LoadRecord);
  QObject::connect(files, &TChartFileActions::RecordsEnded, entry, &TFormChartInput::EndRecords);
  QObject::connect(entry, &TFormChartInput::ChartAdded, main, &TFormZodiac::AddChartLine);
  QObject::connect(main, &TFormZodiac::NewChartWanted, entry, &TFormChartInput::NewChart);
  QObject::connect(main, &TFormZodiac::EditChartWanted, entry, &TFormChartInput::EditListedChart);
  // The chart files' dialogs and messages stand over the main window.
  QObject::connect(main, &TFormZodiac::OpenChartsWanted, files, [files, main] { files->actOpenChtExecute(main); });
  QObject::connect(main, &TFormZodiac::SaveChartWanted, files, [files, main](int row) { files->SaveChartAs(row, main); });
  QObject::connect(main, &TFormZodiac::RetainWanted, files,
                   [files, main](const std::vector<int> &rows) { files->Retain(rows, main); });
  QObject::connect(main, &TFormZodiac::RetainedChartsWanted, files, [files, main] { files->RestoreRetainedCharts(main); });
  QObject::connect(main, &TFormZodiac::ClearRetainedWanted, files, [files, main] { files->ClearRetained(main); });
  QObject::connect(files, &TChartFileActions::ChartRenamed, main, &TFormZodiac::LBChartDataClick);
  QObject::connect(main, &TFormZodiac::DefaultLocationWanted, defLoc, &TFormDefLoc::ShowInFront);
  QObject::connect(main, &TFormZodiac::DefaultLocationToRestore, defLoc, &TFormDefLoc::RestoreAndPutInForce);
  QObject::connect(defLoc, &TFormDefLoc::LocationInForce, main, &TFormZodiac::ApplyDefaultLocation);
  QObject::connect(entry, &TFormChartInput::ZonePickerWanted, entry,
                   [entry](int seconds) { OpenZonePicker(entry, seconds, true); });
  QObject::connect(defLoc, &TFormDefLoc::ZonePickerWanted, defLoc,
                   [defLoc](int seconds) { OpenZonePicker(defLoc, seconds, false); });
  // Decimal coordinates given in either dialog reach both.
  QObject::connect(entry, &TFormChartInput::DecimalCoordinatesWanted, entry,
                   [entry, defLoc = QPointer<TFormDefLoc>(defLoc)] { AskDecimalCoordinates(entry, defLoc.data()); });
  QObject::connect(defLoc, &TFormDefLoc::DecimalCoordinatesWanted, defLoc,
                   [defLoc, entry = QPointer<TFormChartInput>(entry)] { AskDecimalCoordinates(defLoc, entry.data()); });
  main->UpdateActions();
}

void THorionApp::ConnectAtlas() {
  TFormAcs *acs = FormAcs;
  TFormChartInput *entry = FormChartInput;
  TFormDefLoc *defLoc = FormDefLoc;
  QObject::connect(entry, &TFormChartInput::OpenAtlas, acs, [acs](int year, int month, int day, int hour, int minute) {
    acs->SetCallerDateTime(year, month, day, hour, minute);
    acs->ShowFor(TFormAcs::aoChartEntry);
  });
  QObject::connect(entry, &TFormChartInput::LookUpPlace, acs,
                   Guarded(entry, [acs](int year, int month, int day, int hour, int minute, const QString &place) {
                     acs->SetCallerDateTime(year, month, day, hour, minute);
                     acs->LookUpForChartEntry(place);
                   }));
  QObject::connect(defLoc, &TFormDefLoc::OpenAtlas, acs, [acs](int year, int month, int day, int hour, int minute) {
    acs->SetCallerDateTime(year, month, day, hour, minute);
    acs->ShowFor(TFormAcs::aoDefaultLocation);
  });
  QObject::connect(acs, &TFormAcs::DeliverToChartEntry, entry, [entry](const TAtlasResult &r) {
    entry->actGetACSAtlasData(r.ZoneHours, r.PlaceText, r.ZoneInfo, r.LatitudeText, r.LongitudeText);
    entry->CheckAngles();
  });
  QObject::connect(acs, &TFormAcs::DeliverToDefaultLocation, defLoc, [defLoc](const TAtlasResult &r) {
    defLoc->actGetACSAtlasData(r.ZoneHours, r.ZoneInfo, r.LatitudeText, r.LongitudeText);
  });
}
void THorionApp::ConnectMetaCanvas() {
  TFormMetaCanvas *canvas = FormMetaCanvas;
  // The chart view's commands write the report's files: its status bar tells where they are.
  QObject::connect(canvas, &TFormMetaCanvas::FilesWritten, FormViewChart, &TFormViewChart::ShowHintInStatusBar);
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
    FormReports = new TFormReports(Session.get());  // the application's, not the chart view's
    QObject::connect(FormReports, &TFormReports::HeliacalValues, FormHeliacal,
                     [heliacal = FormHeliacal](double julianDate, double latitude) {
                       heliacal->SetJulianDateJan1(julianDate);
                       heliacal->SetLatitude(latitude);
                     });
  }
  FormReports->show();
  FormReports->raise();
}

void THorionApp::ShowTestimony() {
  if (!FormTestimony) {
    FormTestimony = new TFormTestimony(Session.get());  // top-level, owned by no other window
  }
  FormTestimony->show();
  FormTestimony->raise();
}

void THorionApp::ShowMainWindow() { FormZodiac->show(); }

void THorionApp::AfterFirstPaint(std::function<void()> run) { new TAfterFirstPaint(FormZodiac, std::move(run)); }
