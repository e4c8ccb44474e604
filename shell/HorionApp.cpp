#include "shell/HorionApp.h"

#include <QApplication>

#include "shell/forms/AboutF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/SplashF.h"
#include "shell/forms/TipsF.h"
#include "shell/forms/ZodiacF.h"
#include "timelords/forms/ChremaF.h"
#include "timelords/forms/TLSettingsF.h"

THorionApp *THorionApp::instance_ = nullptr;

THorionApp *THorionApp::Instance() { return instance_; }

THorionApp::THorionApp() {
  instance_ = this;
  QApplication::setApplicationName("Horion");
  QApplication::setApplicationDisplayName("Horion");
  // The system's order of creation. Windows of later parts of the system (chart view, chart
  // entry, default location, Export Editor, ephemeris driver, bi-wheel setup, chart designer,
  // atlas, transit stepper, time-lord views, HTML report and options, graphic ephemeris
  // options, heliacal options) join this list at their places.
  FormZodiac = new TFormZodiac;
  FormAbout = new TFormAbout(FormZodiac);
  FormChrema = new TFormChrema(FormZodiac);
  FormOptions = new TFormOptions(FormZodiac);
  FormSplash = new TFormSplash(false);  // only the main window's own splash runs the timer
  FormTLSettings = new TFormTLSettings(FormZodiac);
  FormTips = new TFormTips(FormZodiac);
}

THorionApp::~THorionApp() {
  // Later windows go first, the main window last.
  delete FormSplash;
  FormSplash = nullptr;
  delete FormZodiac;  // owns the dialogs
  FormZodiac = nullptr;
  FormAbout = nullptr;
  FormChrema = nullptr;
  FormOptions = nullptr;
  FormTLSettings = nullptr;
  FormTips = nullptr;
  instance_ = nullptr;
}

void THorionApp::ShowMainWindow() { FormZodiac->show(); }
