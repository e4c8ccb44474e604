#pragma once
// The chart entry with its chart list and file actions, as the main window holds them, on the
// offscreen platform, in the process's own folder and settings: message boxes are answered Yes
// and kept, so that a target can tell which the reading showed.
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <memory>

#include "FuzzSupport.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"
#include "shell/ChartFiles.h"
#include "shell/forms/ChartFileActions.h"
#include "shell/forms/ChartInputF.h"

inline void StartOffscreenApplication() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_CONFIG_HOME", (FuzzFolder() + "/config").c_str(), 1);
  QDir::setCurrent(QString::fromStdString(FuzzFolder()));
  static int argc = 1;
  static char name[] = "horion-fuzz";
  static char *argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  TSettingsStore::SetNoticeHandler([](const std::string &) {});
}

struct TChartEntryRig {
  ProgramOptions Options;
  TPXBirthCharts Charts;
  TFormChartInput Entry;
  std::unique_ptr<TChartFileActions> Actions;
  QStringList Messages;

  TChartEntryRig() {
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons buttons) {
      Messages << text;
      return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    Entry.SetOptions(&Options);
    Entry.SetChartList(&Charts);
    Actions = std::make_unique<TChartFileActions>(&Charts, &Entry, &Options);
  }

  int Count() { return Charts.BirthChartSet()->Count(); }
  const TBirthChartItem &Item(int i) { return *Charts.BirthChartSet()->Items(i); }
  void Clear() {
    Charts.BirthChartSet()->Clear();
    Messages.clear();
  }
};

// What a chart is once in the list, its name aside (a file renames it), as one text to compare.
inline std::string ChartFields(const TBirthChartItem &c) {
  return c.Date() + "|" + c.Time() + "|" + c.PlaceName() + "|" + c.Latitude() + "|" + c.Longitude() + "|" +
         ChartFiles::ZoneText(c.TimeZone()) + "|" + c.ZoneInfo() + "|" + c.DateStyle();
}
